/*
 * Finds a level's hit-point multiplier by scanning the entries from the front.
 */
#include "game/config/TargetHPPreConfig.h"

void TargetRolePre::ReadFields(Config::Internal::FieldReader& reader) {
    reader.Read("MaxLevelID", MaxLevelID);
    reader.ReadAtLeast("Pre", Pre, 1);
}

int TargetHPPreConfig::GetDataByLevelID(int levelID) const {
    if (mData.empty()) return 1;
    // The first match wins, so entries need ascending MaxLevelID: with 10 and 20, level 11 takes
    // the second.
    for (const TargetRolePre& entry : mData)
        if (entry.MaxLevelID >= levelID) return entry.Pre;
    return mData.back().Pre;
}

void TargetHPPreConfig::ReadFields(Config::Internal::FieldReader& reader) {
    if (reader.ReadList("mData", mData) && mData.empty()) reader.Complain("mData is empty; the multiplier is 1");
}
