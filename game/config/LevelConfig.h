// Road length and difficulty of each level.
#pragma once

#include "game/config/FieldReader.h"

#include <vector>

/// Which road-segment pool a level draws from ("Easy", "Medium", "Hard").
enum class LevelDifficulty : int { Normal = 0, Medium = 1, Higher = 2 };

/// Levels MinLv … MaxLv have MinCount … MaxCount road segments (the empty first one included).
struct LevelProbability {
    int MinLv = 0;
    int MaxLv = 0;
    int MinCount = 0;
    int MaxCount = 0;

    /// A uniform draw from MinCount to MaxCount, both included.
    [[nodiscard]] int GetCount() const;
    void ReadFields(Config::Internal::FieldReader& reader);
};

/// Weights of the three difficulties for levels MinLv … MaxLv.
struct LevelDifficultyInfo {
    int MinLv = 0;
    int MaxLv = 0;
    int Normal = 0;
    int Medium = 0;
    int Higher = 0;

    /// Each difficulty scores its weight plus a fresh draw in [0, sum of weights) plus 1; the
    /// highest score wins, the easier difficulty on a tie.
    [[nodiscard]] LevelDifficulty GetDifficulty() const;
    void ReadFields(Config::Internal::FieldReader& reader);
};

class LevelConfig {
public:
    /// The most road segments a level may have: the shipped levels use up to 9, and every
    /// segment is built when the level loads.
    static constexpr int kMaxSegments = 200;

    int mMinSpecialLevelID = 0;
    int mSpecialLvIntervalCount = 1;  // at least 1; 1 means no special levels
    int mSpecialCount = 0;
    std::vector<LevelProbability> mLevelsInfo;
    std::vector<LevelDifficultyInfo> mLevelDifficultyInfo;

    /// The difficulty of level `id`, drawn from its range's weights (the last range when none
    /// matches; Normal when there are no ranges).
    [[nodiscard]] LevelDifficulty GetDifficultType(int id) const;
    /// The number of road segments of level `id`: mSpecialCount on special levels (id at least
    /// mMinSpecialLevelID and id modulo mSpecialLvIntervalCount equal to 1), otherwise a draw from
    /// its range (the last range when none matches; 1 when there are no ranges).
    [[nodiscard]] int GetLevelLength(int id) const;

    void ReadFields(Config::Internal::FieldReader& reader);
};
