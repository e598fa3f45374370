/*
 * Finds a level's starting number by a first-match scan over upper bounds, so entries belong in
 * ascending MinLevelID order: with bounds 10 and 20, level 11 takes the second entry.
 */
#include "game/config/InitRoleNumberConfig.h"

void InitRoleNumberInfo::ReadFields(Config::Internal::FieldReader& reader) {
    reader.Read("MinLevelID", MinLevelID);
    reader.ReadAtLeast("number", number, 1);
}

int InitRoleNumberConfig::GetDataByLevelID(int levelID) const {
    for (const InitRoleNumberInfo& entry : mData)
        if (entry.MinLevelID >= levelID) return entry.number;
    return 2;
}

void InitRoleNumberConfig::ReadFields(Config::Internal::FieldReader& reader) {
    if (reader.ReadList("mData", mData) && mData.empty()) reader.Complain("mData is empty; every level starts with a 2");
}
