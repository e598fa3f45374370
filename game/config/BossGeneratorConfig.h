// How many zombies wait at the finish of each level.
#pragma once

#include "game/config/FieldReader.h"

#include <vector>

/// Levels MinLv … MaxLv have MinCount … MaxCount finish zombies.
struct GeneratorProbability {
    /// The most finish zombies a level may have (the shipped levels have up to 30).
    static constexpr int kMaxZombies = 500;

    int MinLv = 0;
    int MaxLv = 0;
    int MinCount = 0;
    int MaxCount = 0;

    /// A uniform draw from MinCount to MaxCount, both included.
    [[nodiscard]] int GetCount() const;
    void ReadFields(Config::Internal::FieldReader& reader);
};

class BossGeneratorConfig {
public:
    std::vector<GeneratorProbability> mBossGeneratorInfo;

    /// The finish-zombie count of level `id`, drawn from its range (the last range when none
    /// matches; 0 when there are no ranges).
    [[nodiscard]] int GetGeneratorInfo(int id) const;

    void ReadFields(Config::Internal::FieldReader& reader);
};
