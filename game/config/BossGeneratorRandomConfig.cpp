/*
 * Picks a hit-point ratio for the finish zombies: choose a range, then draw within it. Reading a
 * range checks that its weight and bounds make sense.
 */
#include "game/config/BossGeneratorRandomConfig.h"

#include "game/core/CommonFunction.h"

#include <fmt/format.h>

void GeneratorRandomProbability::ReadFields(Config::Internal::FieldReader& reader) {
    reader.ReadAtLeast("Weight", Weight, 0);
    // The bounds are compared only when both were read, so one bad field does not cause a second,
    // misleading message.
    if (reader.Read("MinRatio", MinRatio) && reader.Read("MaxRatio", MaxRatio)) {
        if (MinRatio < 0) reader.Fail(fmt::format("MinRatio {} is below 0", MinRatio));
        else if (MinRatio > MaxRatio) reader.Fail(fmt::format("MinRatio {} is above MaxRatio {}", MinRatio, MaxRatio));
    }
}

float BossGeneratorRandomConfig::GetRatio(bool loss) const {
    const GeneratorRandomProbability* range =
        loss ? (mBossGeneratorRandomInfo.empty() ? nullptr : &mBossGeneratorRandomInfo.front())
             : Extend::RandomTool::RandomHelper::GetRandomOne_TrueRatio(mBossGeneratorRandomInfo);
    if (!range) return 1;
    return CommonFunction::Random.Range(range->MinRatio, range->MaxRatio);
}

void BossGeneratorRandomConfig::ReadFields(Config::Internal::FieldReader& reader) {
    if (reader.ReadList("mBossGeneratorRandomInfo", mBossGeneratorRandomInfo) && mBossGeneratorRandomInfo.empty())
        reader.Complain("mBossGeneratorRandomInfo is empty; the ratio is 1");
}
