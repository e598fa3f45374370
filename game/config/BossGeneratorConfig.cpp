/*
 * Draws how many zombies a level gets at its finish, from a list of level ranges read from the
 * configuration.
 */
#include "game/config/BossGeneratorConfig.h"

#include "game/core/CommonFunction.h"

// A range of 2 to 4 becomes Next(2, 5).
int GeneratorProbability::GetCount() const { return CommonFunction::Random.Next(MinCount, MaxCount + 1); }

void GeneratorProbability::ReadFields(Config::Internal::FieldReader& reader) {
    reader.ReadRange("MinLv", MinLv, "MaxLv", MaxLv);
    reader.ReadRange("MinCount", MinCount, "MaxCount", MaxCount, 0, kMaxZombies);
}

int BossGeneratorConfig::GetGeneratorInfo(int id) const {
    if (mBossGeneratorInfo.empty()) return 0;
    // Where ranges overlap, the first match in list order wins.
    for (const GeneratorProbability& range : mBossGeneratorInfo)
        if (range.MinLv <= id && id <= range.MaxLv) return range.GetCount();
    // With ranges 1-5 and 6-10, id 12 draws from 6-10.
    return mBossGeneratorInfo.back().GetCount();
}

void BossGeneratorConfig::ReadFields(Config::Internal::FieldReader& reader) {
    if (reader.ReadList("mBossGeneratorInfo", mBossGeneratorInfo) && mBossGeneratorInfo.empty())
        reader.Complain("mBossGeneratorInfo is empty; levels have no finish zombies");
}
