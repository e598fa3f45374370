// The multiplier of the soldier targets' hit points, by level.
#pragma once

#include "game/config/FieldReader.h"

#include <vector>

/// Covers every level up to MaxLevelID (the first entry at or above a level applies).
struct TargetRolePre {
    int MaxLevelID = 0;
    int Pre = 0;

    void ReadFields(Config::Internal::FieldReader& reader);
};

class TargetHPPreConfig {
public:
    std::vector<TargetRolePre> mData;

    /// The `Pre` of the first entry whose MaxLevelID is `levelID` or more, else of the last
    /// entry; 1 when there are no entries.
    [[nodiscard]] int GetDataByLevelID(int levelID) const;

    void ReadFields(Config::Internal::FieldReader& reader);
};
