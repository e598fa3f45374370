/*
 * Fills configuration objects by hand, with no files involved, and checks what their lookups
 * answer for a level or a difficulty. Fixed answers are compared directly, while random ones are
 * drawn many times through Outcomes and compared as a set. The Seeded fixture sets a fixed random
 * seed before a test body runs and passes std::nullopt afterwards, so the draws repeat from run to
 * run. Many expectations sit on a range's edge, past the last range, or on an empty configuration,
 * because those cases fix the fallback rules.
 */
#include "game/config/BossGeneratorConfig.h"
#include "game/config/BossGeneratorRandomConfig.h"
#include "game/config/InitRoleNumberConfig.h"
#include "game/config/LevelConfig.h"
#include "game/config/LevelDiffIDsConfig.h"
#include "game/config/TargetHPPreConfig.h"
#include "game/config/TargetRoleDataConfig.h"
#include "game/core/CommonFunction.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace {
// With three equally likely values, the chance that 300 draws miss a given one is (2/3)^300, so a
// value absent from the set points to the lookup and not to bad luck.
constexpr int kDraws = 300;

struct Seeded : ::testing::Test {
    void SetUp() override { CommonFunction::SetRandomSeed(42); }
    void TearDown() override { Extend::RandomTool::RandomHelper::UseReproducibleSeeds(std::nullopt); }
};

// The set drops order and repeats. Comparing it for equality therefore checks two things at once:
// no unexpected value was drawn, and each expected value turned up at least once.
std::set<int> Outcomes(const auto& draw) {
    std::set<int> seen;
    for (int i = 0; i < kDraws; ++i) seen.insert(draw());
    return seen;
}
}  // namespace

using AssetConfigLookups = Seeded;

// The all-zero row gives three equal scores and must yield only 0, which fixes the tie rule. The
// 1/1/1 row must yield all three results, so equal weights still leave the choice to the draw.
TEST_F(AssetConfigLookups, DifficultyScoresWeightPlusADrawAndTiesGoToTheEasier) {
    struct Case {
        LevelDifficultyInfo weights;
        std::set<int> expected;
    };
    const std::vector<Case> cases{
        {{.Normal = 0, .Medium = 0, .Higher = 0}, {0}},      // every score is 1
        {{.Normal = 100, .Medium = 0, .Higher = 0}, {0}},    // Normal scores above 100, the others at most 100
        {{.Normal = 0, .Medium = 100, .Higher = 0}, {1}},
        {{.Normal = 0, .Medium = 0, .Higher = 100}, {2}},
        {{.Normal = 1, .Medium = 1, .Higher = 1}, {0, 1, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Outcomes([&] { return static_cast<int>(c.weights.GetDifficulty()); }), c.expected)
            << c.weights.Normal << "/" << c.weights.Medium << "/" << c.weights.Higher;
}

TEST_F(AssetConfigLookups, DifficultyComesFromTheLevelsRangeOrTheLastOne) {
    LevelConfig config;
    // Each range carries a single weight of 1, so one call per level is enough to tell which range
    // was used. Levels 3 and 4 sit on the two sides of the border, which makes both range ends
    // inclusive. Level 50 lies past both ranges and takes the last one.
    config.mLevelDifficultyInfo = {{.MinLv = 1, .MaxLv = 3, .Normal = 1}, {.MinLv = 4, .MaxLv = 10, .Higher = 1}};
    EXPECT_EQ(config.GetDifficultType(3), LevelDifficulty::Normal);
    EXPECT_EQ(config.GetDifficultType(4), LevelDifficulty::Higher);
    EXPECT_EQ(config.GetDifficultType(50), LevelDifficulty::Higher);
    EXPECT_EQ(LevelConfig{}.GetDifficultType(5), LevelDifficulty::Normal);
}

TEST_F(AssetConfigLookups, LevelLengthIsSpecialEveryIntervalFromTheFirstSpecialLevel) {
    LevelConfig config;
    config.mMinSpecialLevelID = 10;
    config.mSpecialLvIntervalCount = 5;
    config.mSpecialCount = 12;
    config.mLevelsInfo = {{.MinLv = 1, .MaxLv = 10, .MinCount = 3, .MaxCount = 3},
                          {.MinLv = 11, .MaxLv = 30, .MinCount = 5, .MaxCount = 5}};
    // With a minimum of 10 and an interval of 5, the special levels are 11, 16 and 21. Level 6
    // comes too early, 10 itself still has its range's 3, 12 falls between two special levels, and
    // 99 is past the last range but keeps that range's 5.
    const std::map<int, int> expected{{1, 3}, {6, 3}, {10, 3}, {11, 12}, {12, 5}, {16, 12}, {21, 12}, {99, 5}};
    for (auto [level, length] : expected) EXPECT_EQ(config.GetLevelLength(level), length) << level;

    // An interval of 1 does not turn level 11 special: it gets the 5 of its range instead of the
    // 12 it had before.
    config.mSpecialLvIntervalCount = 1;
    EXPECT_EQ(config.GetLevelLength(11), 5);
}

TEST_F(AssetConfigLookups, CountsAreDrawnFromBothEndsOfTheirRange) {
    LevelConfig level;
    level.mLevelsInfo = {{.MinLv = 1, .MaxLv = 9, .MinCount = 4, .MaxCount = 6}};
    EXPECT_EQ(Outcomes([&] { return level.GetLevelLength(2); }), (std::set<int>{4, 5, 6}));

    // Level 2 is the upper end of the first range, level 40 is past the last range and draws from
    // it, and a configuration without ranges answers 0.
    BossGeneratorConfig zombies;
    zombies.mBossGeneratorInfo = {{.MinLv = 1, .MaxLv = 2, .MinCount = 0, .MaxCount = 1},
                                  {.MinLv = 3, .MaxLv = 9, .MinCount = 7, .MaxCount = 8}};
    EXPECT_EQ(Outcomes([&] { return zombies.GetGeneratorInfo(2); }), (std::set<int>{0, 1}));
    EXPECT_EQ(Outcomes([&] { return zombies.GetGeneratorInfo(40); }), (std::set<int>{7, 8}));
    EXPECT_EQ(BossGeneratorConfig{}.GetGeneratorInfo(1), 0);
}

TEST_F(AssetConfigLookups, SegmentIdsComeWithReplacementFromTheDifficultysPool) {
    LevelDiffIDsConfig pools{.mNormal = {1, 2}, .mMedium = {11, 12, 13}, .mHigher = {21}};
    const std::map<LevelDifficulty, std::set<int>> expected{
        {LevelDifficulty::Normal, {1, 2}}, {LevelDifficulty::Medium, {11, 12, 13}}, {LevelDifficulty::Higher, {21}}};
    for (const auto& [type, pool] : expected) {
        // Asking for 300 ids from pools of one to three entries can only be met by repeating them.
        const std::vector<int> ids = pools.GetDIffIDs(type, kDraws);
        ASSERT_EQ(ids.size(), static_cast<std::size_t>(kDraws));
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()), pool);
    }
    EXPECT_TRUE(pools.GetDIffIDs(LevelDifficulty::Normal, 0).empty());

    // An emptied pool falls back to the Normal one. Twenty draws from two ids miss one of them
    // about once in 500,000 seeds.
    pools.mHigher.clear();
    const std::vector<int> fallback = pools.GetDIffIDs(LevelDifficulty::Higher, 20);
    EXPECT_EQ(std::set<int>(fallback.begin(), fallback.end()), (std::set<int>{1, 2}));
}

TEST_F(AssetConfigLookups, RatioAfterLossesIsTheFirstRangeOtherwiseByWeight) {
    BossGeneratorRandomConfig config;
    // Only the middle range has a weight above 0, so GetRatio(false) must answer 2 each time.
    // GetRatio(true) ignores weights and takes the first range although its weight is 0.
    config.mBossGeneratorRandomInfo = {{{0}, 0.5f, 0.5f}, {{3}, 2.0f, 2.0f}, {{0}, 9.0f, 9.0f}};
    for (int i = 0; i < 50; ++i) {
        EXPECT_FLOAT_EQ(config.GetRatio(true), 0.5f);
        EXPECT_FLOAT_EQ(config.GetRatio(false), 2.0f);
    }
    config.mBossGeneratorRandomInfo = {{{1}, 1.0f, 1.2f}};
    for (int i = 0; i < kDraws; ++i) {
        const float ratio = config.GetRatio(false);
        EXPECT_GE(ratio, 1.0f);
        EXPECT_LE(ratio, 1.2f);
    }
    EXPECT_FLOAT_EQ(BossGeneratorRandomConfig{}.GetRatio(true), 1.0f);
}

TEST_F(AssetConfigLookups, PerLevelEntriesApplyUpToTheirLevel) {
    InitRoleNumberConfig start{.mData = {{5, 3}, {20, 6}}};
    TargetHPPreConfig multiplier{.mData = {{10, 1}, {50, 2}}};
    TargetRoleDataConfig soldiers{.mData = {{5, {{{0}, 1}, {{4}, 8}}}, {20, {{{1}, 16}}}}};
    struct Case {
        int level;
        int startNumber;
        int hpMultiplier;
        int targetSoldier;
    };
    // Level 5 still uses the entry that ends at 5, and level 6 moves on to the next. Past the last
    // entry, at 21, the start number and the target soldier both drop to 2, while the multiplier
    // at 60 keeps the last entry's 2. The soldier numbered 1 has weight 0 and is never expected.
    const std::vector<Case> cases{
        {1, 3, 1, 8}, {5, 3, 1, 8}, {6, 6, 1, 16}, {10, 6, 1, 16}, {11, 6, 2, 16}, {21, 2, 2, 2}, {60, 2, 2, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(start.GetDataByLevelID(c.level), c.startNumber) << c.level;
        EXPECT_EQ(multiplier.GetDataByLevelID(c.level), c.hpMultiplier) << c.level;
        EXPECT_EQ(soldiers.GetDataByLevelID(c.level), c.targetSoldier) << c.level;
    }
    EXPECT_EQ(TargetHPPreConfig{}.GetDataByLevelID(3), 1);
}
