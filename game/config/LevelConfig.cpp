/*
 * Picks a level's segment count and difficulty from tables of level ranges. Both lookups share one
 * range search and then draw at random within the range found, so asking twice about the same
 * level can give different answers. Reading clamps the special-level settings and reports empty
 * lists, while the lookups keep their own fallbacks for a table without ranges.
 */
#include "game/config/LevelConfig.h"

#include "game/core/CommonFunction.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <climits>

namespace {
// The first match wins where ranges overlap. An id in a gap or below the first range also gets the
// last entry, not just one past the end. The pointer is valid only while the vector is unchanged.
template <typename Range>
const Range* FindRange(const std::vector<Range>& ranges, int id) {
    for (const Range& range : ranges)
        if (range.MinLv <= id && id <= range.MaxLv) return &range;
    return ranges.empty() ? nullptr : &ranges.back();
}
}  // namespace

// Next excludes its upper bound, hence the + 1; the segment limit applied on reading keeps that
// sum from overflowing.
int LevelProbability::GetCount() const { return CommonFunction::Random.Next(MinCount, MaxCount + 1); }

void LevelProbability::ReadFields(Config::Internal::FieldReader& reader) {
    reader.ReadRange("MinLv", MinLv, "MaxLv", MaxLv);
    reader.ReadRange("MinCount", MinCount, "MaxCount", MaxCount, 1, LevelConfig::kMaxSegments);
}

// Each difficulty scores its weight plus a draw from 1 to the sum, and the highest score wins.
// With weights 70, 20 and 10, Normal scores 71 to 170 and Medium 21 to 120, so the weights shift
// the odds but are not percentages. A tie keeps the easier one.
LevelDifficulty LevelDifficultyInfo::GetDifficulty() const {
    // Wide sums and scores: weights near the int range must not overflow.
    const long long sum = static_cast<long long>(Normal) + Medium + Higher;
    const int drawBound = static_cast<int>(std::min<long long>(sum, INT_MAX));
    Extend::RandomTool::Random random(static_cast<std::uint32_t>(Extend::RandomTool::RandomHelper::GetRandomSeed()));
    const std::array<int, 3> weights{Normal, Medium, Higher};
    long long bestScore = 0;
    LevelDifficulty best = LevelDifficulty::Normal;
    for (int i = 0; i < 3; ++i) {
        const long long score = static_cast<long long>(weights[static_cast<std::size_t>(i)]) + random.Next(0, drawBound) + 1;
        if (i == 0 || score > bestScore) {
            bestScore = score;
            best = static_cast<LevelDifficulty>(i);
        }
    }
    return best;
}

void LevelDifficultyInfo::ReadFields(Config::Internal::FieldReader& reader) {
    reader.ReadRange("MinLv", MinLv, "MaxLv", MaxLv);
    reader.ReadAtLeast("Normal", Normal, 0);
    reader.ReadAtLeast("Medium", Medium, 0);
    reader.ReadAtLeast("Higher", Higher, 0);
}

LevelDifficulty LevelConfig::GetDifficultType(int id) const {
    const LevelDifficultyInfo* range = FindRange(mLevelDifficultyInfo, id);
    return range ? range->GetDifficulty() : LevelDifficulty::Normal;
}

int LevelConfig::GetLevelLength(int id) const {
    // With an interval of 5, levels 6, 11 and 16 are special once the minimum ID is reached. An
    // interval of 1 matches nothing, because id % 1 is 0.
    if (mSpecialLvIntervalCount >= 1 && id >= mMinSpecialLevelID && id % mSpecialLvIntervalCount == 1) return mSpecialCount;
    const LevelProbability* range = FindRange(mLevelsInfo, id);
    return range ? range->GetCount() : 1;
}

void LevelConfig::ReadFields(Config::Internal::FieldReader& reader) {
    reader.Read("mMinSpecialLevelID", mMinSpecialLevelID);
    if (reader.Read("mSpecialLvIntervalCount", mSpecialLvIntervalCount) && mSpecialLvIntervalCount < 1) {
        reader.Complain(fmt::format("mSpecialLvIntervalCount is {}, below 1; no level is special", mSpecialLvIntervalCount));
        // 1 switches special levels off and also keeps the modulo away from zero.
        mSpecialLvIntervalCount = 1;
    }
    if (reader.Read("mSpecialCount", mSpecialCount) && mSpecialCount < 1) {
        reader.Complain(fmt::format("mSpecialCount is {}, below 1; special levels get 1 segment", mSpecialCount));
        mSpecialCount = 1;
    }
    // Stands outside the read above, so the limit holds for whatever value the member has by now.
    if (mSpecialCount > kMaxSegments) {
        reader.Complain(fmt::format("mSpecialCount is {}, above the limit {}; special levels get {} segments",
                                    mSpecialCount, kMaxSegments, kMaxSegments));
        mSpecialCount = kMaxSegments;
    }
    if (reader.ReadList("mLevelsInfo", mLevelsInfo) && mLevelsInfo.empty())
        reader.Complain("mLevelsInfo is empty; every level gets 1 segment");
    if (reader.ReadList("mLevelDifficultyInfo", mLevelDifficultyInfo) && mLevelDifficultyInfo.empty())
        reader.Complain("mLevelDifficultyInfo is empty; every level is Normal");
}
