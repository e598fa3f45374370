/*
 * Checks number formatting, the hit points of columns and bosses, damage, and the random float
 * helper against worked values. The Formulas fixture supplies the upgrade levels and boss ratio
 * ranges that the formulas read from shared state, and empties them again afterwards. Tests assign
 * damageLv and fireRateLv directly, and the next formula call sees the new values. That a call
 * draws no random number is shown by comparing the next output of a generator with that of a copy.
 */
#include "game/config/ScriptConfigManager.h"
#include "game/core/CommonFunction.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

using Extend::RandomTool::Random;

namespace {

struct Formulas : ::testing::Test {
    int damageLv = 1;
    int fireRateLv = 1;

    void SetUp() override {
        CommonFunction::SetRandomSeed(3);
        // The lambdas read the fields through this at the time of each call, so TearDown has to
        // remove them before the fixture is destroyed.
        CommonFunction::SetUpgradeLevels({[this] { return damageLv; }, [this] { return fireRateLv; }});
        // Both ends of each range are equal, which fixes the ratio: the boss cases below get 0.5
        // when the loss flag is set and 1.25 otherwise.
        UseRatios({{{0}, 0.5f, 0.5f}, {{1}, 1.25f, 1.25f}});
    }
    void TearDown() override {
        CommonFunction::SetUpgradeLevels({});
        ScriptConfigManager::Instance().BossGeneratorRandomConfig = {};
        Extend::RandomTool::RandomHelper::UseReproducibleSeeds(std::nullopt);
    }
    static void UseRatios(std::vector<GeneratorRandomProbability> ranges) {
        ScriptConfigManager::Instance().BossGeneratorRandomConfig.mBossGeneratorRandomInfo = std::move(ranges);
    }
};

/// Whether `call` left the shared generator where it was.
bool DrawsNothing(const auto& call) {
    // The copy and the shared generator each advance once in the comparison, so the shared one
    // moves on by one step even when the call drew nothing.
    Random before = CommonFunction::Random;
    call();
    return before.NextUInt() == CommonFunction::Random.NextUInt();
}

}  // namespace

TEST(CommonFunction, NumberCommonSolutionShortensLargeNumbers) {
    struct Case {
        double value;
        const char* text;
    };
    // Shortening starts at 10000, and whole multiples lose their decimals: 20000 gives 20K but
    // 12500 gives 12.50K. 999999 stays in thousands and rounds up to 1000.00K, and negative
    // numbers are written out in full.
    const std::vector<Case> cases{
        {0, "0"},          {9999, "9999"},       {10000, "10K"},     {12500, "12.50K"}, {15500, "15.50K"},
        {20000, "20K"},    {999999, "1000.00K"}, {1000000, "1M"},    {1500000, "1.50M"}, {2000000, "2M"},
        {1e9, "1B"},       {2345678901, "2.35B"}, {-20000, "-20000"},
    };
    for (const Case& c : cases) EXPECT_EQ(CommonFunction::NumberCommonSolution(c.value), c.text) << c.value;
}

TEST_F(Formulas, ColumnHpOfTheFirstLevelsAndFirstColumnsIsFixed) {
    struct Case {
        int lv;
        int order;
        int hp;
    };
    // From level 3 on, the first column has 10 × level hit points: 3 gives 30, 7 gives 70 and 40
    // gives 400.
    const std::vector<Case> cases{{1, 1, 4}, {1, 4, 19}, {2, 1, 4}, {2, 3, 16}, {3, 1, 30}, {7, 1, 70}, {40, 1, 400}};
    for (const Case& c : cases) {
        int hp = 0;
        EXPECT_TRUE(DrawsNothing([&] { hp = CommonFunction::GetColumnHp(c.lv, c.order); })) << c.lv << "/" << c.order;
        EXPECT_EQ(hp, c.hp) << c.lv << "/" << c.order;
    }
}

TEST_F(Formulas, ColumnHpOfLaterColumnsIsSometimesTheEasyValue) {
    struct Case {
        int lv;
        int order;
        std::set<int> outcomes;
    };
    // The smaller outcome of each pair is the easy value, 10 × level, for example 30 at level 3;
    // the larger one is the full value for that level and column.
    const std::vector<Case> cases{
        {3, 4, {30, 201}}, {4, 2, {40, 132}}, {5, 3, {50, 320}}, {6, 2, {60, 426}}, {9, 5, {90, 1524}},
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        int easy = 0;
        constexpr int kDraws = 2000;
        for (int i = 0; i < kDraws; ++i) {
            const int hp = CommonFunction::GetColumnHp(c.lv, c.order);
            seen.insert(hp);
            easy += hp == 10 * c.lv;
        }
        EXPECT_EQ(seen, c.outcomes) << c.lv;
        // With 2000 draws the standard deviation of the share is about 0.01, so the tolerance of
        // 0.04 is roughly four of them.
        EXPECT_NEAR(easy / double(kDraws), 0.29, 0.04) << c.lv;
    }
}

TEST_F(Formulas, BossHpIsTheRatioTimesTheLevelsBase) {
    struct Case {
        int lv;
        int sumColumnNum;
        int bossNumber;
        bool loss;
        int damageLv;
        int fireRateLv;
        int hp;
    };
    // The two level 3 rows differ only in the loss flag: the base of 96 gives 1.25 × 96 = 120 or
    // 0.5 × 96 = 48.
    const std::vector<Case> cases{
        {1, 9, 3, false, 5, 5, 250},   // 1.25 × 200 whatever the crowd and the upgrades
        {1, 9, 3, true, 5, 5, 100},    // 0.5 × 200 after repeated losses
        {2, 0, 1, false, 1, 1, 500},   // 1.25 × 400
        {3, 4, 2, false, 1, 1, 120},   // 1.25 × (4 × 24 + 24) × 1 × 2 × 0.8 / 2 = 1.25 × 96
        {3, 4, 2, true, 1, 1, 48},
        {8, 10, 5, false, 3, 2, 475},  // 1.25 × 264 × 3 × 3 × 0.8 / 5 = 475.2
        {8, 10, 0, false, 1, 1, 528},  // no zombie count: counted as one
    };
    for (const Case& c : cases) {
        damageLv = c.damageLv;
        fireRateLv = c.fireRateLv;
        EXPECT_EQ(CommonFunction::GetBossHp(c.lv, c.sumColumnNum, c.bossNumber, c.loss), c.hp) << c.lv;
    }
}

TEST_F(Formulas, BossHpOfHugeCrowdsSaturatesInsteadOfWrapping) {
    damageLv = 2000;
    fireRateLv = 150;
    const int hp = CommonFunction::GetBossHp(90, 100000, 1, false);
    EXPECT_GT(hp, 0);
    // The ratio goes up from 1.25 to 5 with the same crowd and levels, and here the exact cap is
    // expected instead of just a positive number.
    UseRatios({{{1}, 5.0f, 5.0f}});
    EXPECT_EQ(CommonFunction::GetBossHp(90, 100000, 1, false), INT_MAX);
}

TEST_F(Formulas, DamageIsTwiceTheDamageLevelMinusTwo) {
    for (auto [level, damage] : std::vector<std::pair<int, int>>{{1, 0}, {2, 2}, {5, 8}, {2000, 3998}}) {
        damageLv = level;
        EXPECT_EQ(CommonFunction::GetDamage(), damage) << level;
    }
}

TEST(CommonFunction, NextFloatWithAnEmptyRangeDrawsNothing) {
    struct Case {
        float vMin;
        float vMax;
        float value;
    };
    // 0.125 and 0.375 lie exactly on a half hundredth: they round to the even neighbour.
    const std::vector<Case> cases{{1.5f, 1.5f, 1.5f}, {2.0f, 1.0f, 2.0f}, {0.125f, 0.125f, 0.12f}, {0.375f, 0.375f, 0.38f}};
    for (const Case& c : cases) {
        // When min is not below max the result is min rounded to hundredths, so the reversed range
        // (2.0, 1.0) gives 2.0.
        Random random(11);
        Random untouched = random;
        EXPECT_FLOAT_EQ(CommonFunction::NextFloat(random, c.vMin, c.vMax), c.value) << c.vMin;
        EXPECT_EQ(random.NextUInt(), untouched.NextUInt()) << c.vMin;
    }
}

TEST(CommonFunction, NextFloatDrawsHundredthsFromMinUpToBelowMax) {
    Random random(5);
    std::set<int> hundredths;
    // There are 100 possible values, so 2000 draws almost surely reach every one of them, and the
    // fixed seed makes the outcome repeatable.
    for (int i = 0; i < 2000; ++i) {
        const float value = CommonFunction::NextFloat(random, -0.5f, 0.5f);
        // Most hundredths have no exact float form, hence the small tolerance and the rounding
        // before the conversion to int.
        const float scaled = value * 100.0f;
        EXPECT_NEAR(scaled, std::round(scaled), 1e-3f);
        hundredths.insert(static_cast<int>(std::lround(scaled)));
    }
    EXPECT_EQ(*hundredths.begin(), -50);
    // The upper bound itself is excluded: -50 to 49 makes exactly 100 different values.
    EXPECT_EQ(*hundredths.rbegin(), 49);
    EXPECT_EQ(hundredths.size(), 100u);
}
