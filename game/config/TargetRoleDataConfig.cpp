/*
 * Picks a soldier number in two steps: the level selects an entry, then the weights inside that
 * entry select the number.
 */
#include "game/config/TargetRoleDataConfig.h"

#include "game/core/RandomHelper.h"

void NumberInfo::ReadFields(Config::Internal::FieldReader& reader) {
    reader.ReadAtLeast("Weight", Weight, 0);
    reader.ReadAtLeast("number", number, 1);
}

void TargetRoleInfo::ReadFields(Config::Internal::FieldReader& reader) {
    reader.Read("MinLevelID", MinLevelID);
    if (reader.ReadList("Info", Info) && Info.empty()) reader.Fail("Info is empty");
}

int TargetRoleDataConfig::GetDataByLevelID(int levelID) const {
    for (const TargetRoleInfo& entry : mData) {
        // MinLevelID acts as an upper bound here. With ascending entries 5 and 10, level 6 skips
        // the first and uses the second, while level 11 falls through to 2.
        if (entry.MinLevelID < levelID) continue;
        const NumberInfo* pick = Extend::RandomTool::RandomHelper::GetRandomOne_TrueRatio(entry.Info);
        return pick ? pick->number : 2;
    }
    return 2;
}

void TargetRoleDataConfig::ReadFields(Config::Internal::FieldReader& reader) {
    if (reader.ReadList("mData", mData) && mData.empty()) reader.Complain("mData is empty; every target holds a 2");
}
