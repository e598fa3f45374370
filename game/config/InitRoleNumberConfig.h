// The number of the crowd's first soldier at the start of each level.
#pragma once

#include "game/config/FieldReader.h"

#include <vector>

/// Covers every level up to MinLevelID (the first entry at or above a level applies).
struct InitRoleNumberInfo {
    int MinLevelID = 0;
    int number = 0;

    void ReadFields(Config::Internal::FieldReader& reader);
};

class InitRoleNumberConfig {
public:
    std::vector<InitRoleNumberInfo> mData;

    /// The `number` of the first entry whose MinLevelID is `levelID` or more; 2 when none is.
    [[nodiscard]] int GetDataByLevelID(int levelID) const;

    void ReadFields(Config::Internal::FieldReader& reader);
};
