// The numbers of the neutral soldiers standing in the soldier targets, by level.
#pragma once

#include "game/config/FieldReader.h"
#include "game/core/IRandomObject.h"

#include <vector>

struct NumberInfo : Extend::RandomTool::IRandomObject {
    int number = 0;

    void ReadFields(Config::Internal::FieldReader& reader);
};

/// Covers every level up to MinLevelID (the first entry at or above a level applies).
struct TargetRoleInfo {
    int MinLevelID = 0;
    std::vector<NumberInfo> Info;

    void ReadFields(Config::Internal::FieldReader& reader);
};

class TargetRoleDataConfig {
public:
    std::vector<TargetRoleInfo> mData;

    /// A soldier number for a target of level `levelID`, picked by weight from the first entry
    /// whose MinLevelID is `levelID` or more; 2 when no entry covers the level.
    [[nodiscard]] int GetDataByLevelID(int levelID) const;

    void ReadFields(Config::Internal::FieldReader& reader);
};
