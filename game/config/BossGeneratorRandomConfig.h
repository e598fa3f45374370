// The ranges of the finish zombies' hit-point ratio. The first range is the gentle one given
// after repeated losses; the others are picked by weight.
#pragma once

#include "game/config/FieldReader.h"
#include "game/core/IRandomObject.h"

#include <vector>

struct GeneratorRandomProbability : Extend::RandomTool::IRandomObject {
    float MinRatio = 0;
    float MaxRatio = 0;

    void ReadFields(Config::Internal::FieldReader& reader);
};

class BossGeneratorRandomConfig {
public:
    std::vector<GeneratorRandomProbability> mBossGeneratorRandomInfo;

    /// A uniform draw between MinRatio and MaxRatio (both included) of the first range when
    /// `loss`, otherwise of a range picked by weight; 1 when there are no ranges.
    [[nodiscard]] float GetRatio(bool loss) const;

    void ReadFields(Config::Internal::FieldReader& reader);
};
