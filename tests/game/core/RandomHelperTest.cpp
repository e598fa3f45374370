/*
 * Checks the weighted pick, the source of seeds and the number generator. Weight lists become
 * objects tagged with their position, and thousands of picks are counted by tag and compared with
 * the expected shares, after a fixed seed so that the outcome does not vary between runs. The seed
 * tests change shared state and end by passing std::nullopt, which hands seeding back to the
 * system.
 */
#include "game/core/CommonFunction.h"
#include "game/core/RandomHelper.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <vector>

using namespace Extend::RandomTool;

namespace {
struct Weighted : IRandomObject {
    int tag = 0;
};

std::vector<Weighted> WithWeights(const std::vector<int>& weights) {
    std::vector<Weighted> list;
    // The size is read before the push, so the tag equals the index: weights {3, 0, 1} get tags 0,
    // 1 and 2.
    for (int weight : weights) list.push_back({{weight}, static_cast<int>(list.size())});
    return list;
}

std::map<int, int> Picks(const std::vector<int>& weights, int draws) {
    const std::vector<Weighted> list = WithWeights(weights);
    std::map<int, int> counts;
    // The pick is dereferenced unchecked, so the weights must not be empty: an empty list gives
    // nullptr. Tags that are not drawn get no entry.
    for (int i = 0; i < draws; ++i) ++counts[RandomHelper::GetRandomOne_TrueRatio(list)->tag];
    return counts;
}

std::vector<int> Seeds(int count) {
    std::vector<int> seeds;
    for (int i = 0; i < count; ++i) seeds.push_back(RandomHelper::GetRandomSeed());
    return seeds;
}
}  // namespace

TEST(RandomHelper, WeightedPickFollowsTheWeightsAndNeverPicksAZeroWeight) {
    CommonFunction::SetRandomSeed(1);
    struct Case {
        std::vector<int> weights;
        std::map<int, double> shares;
    };
    const std::vector<Case> cases{
        {{0, 5, 5}, {{1, 0.5}, {2, 0.5}}},
        {{3, 0, 1}, {{0, 0.75}, {2, 0.25}}},
        {{0, 0}, {{1, 1.0}}},  // nothing has a weight: the last one
        {{0, 0, 7}, {{2, 1.0}}},
        {{4}, {{0, 1.0}}},
    };
    constexpr int kDraws = 4000;
    for (const Case& c : cases) {
        const std::map<int, int> counts = Picks(c.weights, kDraws);
        for (const auto& [tag, count] : counts) {
            // Shares list only the tags that may come up, so picking a zero weight, such as tag 1
            // in {3, 0, 1}, stops the test here.
            ASSERT_TRUE(c.shares.contains(tag)) << "picked " << tag << " of weight " << c.weights[tag];
            EXPECT_NEAR(count / double(kDraws), c.shares.at(tag), 0.03) << tag;
        }
    }
    EXPECT_EQ(RandomHelper::GetRandomOne_TrueRatio(std::vector<Weighted>{}), nullptr);
}

TEST(RandomHelper, SeedsComeFromTheSystemUnlessMadeReproducible) {
    RandomHelper::UseReproducibleSeeds(99);
    const std::vector<int> first = Seeds(4);
    RandomHelper::UseReproducibleSeeds(99);
    EXPECT_EQ(Seeds(4), first);

    RandomHelper::UseReproducibleSeeds(std::nullopt);
    const std::vector<int> system = Seeds(4);
    EXPECT_NE(system, Seeds(4));
    EXPECT_NE(system, first);
}

TEST(RandomHelper, SeedingTheGameRepeatsItsDraws) {
    const auto run = [] {
        CommonFunction::SetRandomSeed(2024);
        // A braced list is evaluated from left to right, so the two kinds of draw interleave in a
        // fixed order.
        std::vector<int> draws{CommonFunction::Random.Next(0, 1000), RandomHelper::GetRandomSeed(),
                               CommonFunction::Random.Next(0, 1000), RandomHelper::GetRandomSeed()};
        return draws;
    };
    EXPECT_EQ(run(), run());
    // SetRandomSeed made the seeds repeatable too, and later tests should not inherit that.
    RandomHelper::UseReproducibleSeeds(std::nullopt);
}

TEST(Random, SameSeedSameSequenceAndDrawsStayInRange) {
    Random a(7);
    Random b(7);
    Random c(8);
    std::vector<std::uint32_t> fromA, fromB, fromC;
    for (int i = 0; i < 8; ++i) {
        fromA.push_back(a.NextUInt());
        fromB.push_back(b.NextUInt());
        fromC.push_back(c.NextUInt());
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);

    struct Case {
        int min;
        int max;
    };
    for (const Case& r : std::vector<Case>{{0, 3}, {-3, 2}, {10, 11}, {INT_MIN, INT_MAX}, {-5, 1 << 30}}) {
        std::set<int> seen;
        for (int i = 0; i < 500; ++i) {
            const int v = a.Next(r.min, r.max);
            ASSERT_GE(v, r.min);
            ASSERT_LT(v, r.max);
            seen.insert(v);
        }
        // The width is taken in long long because INT_MAX - INT_MIN overflows int. Only narrow
        // ranges must be seen in full: {-3, 2} has to give all five values from -3 to 1.
        if (static_cast<long long>(r.max) - r.min <= 5) {
            EXPECT_EQ(seen.size(), static_cast<std::size_t>(r.max - r.min));
        }
    }
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(a.Next(5, 5), 5);
    EXPECT_EQ(a.Next(5, 2), 5);
}

TEST(Random, RangeIncludesBothEnds) {
    Random random(3);
    for (int i = 0; i < 1000; ++i) {
        const float v = random.Range(0.25f, 0.75f);
        ASSERT_GE(v, 0.25f);
        ASSERT_LE(v, 0.75f);
    }
    EXPECT_FLOAT_EQ(random.Range(1.5f, 1.5f), 1.5f);
}
