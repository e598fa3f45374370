/*
 * Checks the random number streams: exact values for a fixed seed, restarting from a seed, the
 * bounds of integer and float ranges, and the spread of the draws. Apart from the system seed
 * test, the streams start from fixed seeds, so even the statistical checks give the same result on
 * each run. The shared engine stream is also compared with a separate stream of the same seed,
 * which ties the two interfaces to one sequence.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

namespace {

using engine::RandomStream;

// Replays and seeded test runs rely on these exact numbers on every compiler, library and
// machine; a change here breaks every recorded seed.
TEST(Random, ASeedGivesTheSameNumbersEverywhere) {
    // All draws below come from this one stream, so adding, removing or reordering a call shifts
    // the numbers that follow it.
    RandomStream random(20240611);
    EXPECT_EQ(random.Range(0, 100), 53);
    EXPECT_EQ(random.Range(0, 100), 81);
    EXPECT_EQ(random.Range(0, 100), 21);
    EXPECT_EQ(random.Range(0, 100), 90);
    EXPECT_EQ(random.Range(-1000000, 1000000), 517566);
    EXPECT_EQ(random.value(), 0.215314761f);
    EXPECT_EQ(random.Range(-5.0f, 5.0f), -2.73259926f);
    EXPECT_EQ(random.insideUnitSphere(), engine::Vector3(0.272375345f, -0.385403097f, -0.0794778466f));
    EXPECT_EQ(random.insideUnitCircle(), engine::Vector2(-0.363216817f, 0.410320759f));
    EXPECT_EQ(random.onUnitSphere(), engine::Vector3(0.898090959f, -0.104256004f, 0.427274257f));
    // The span here is 4294967295, more than a signed int can hold.
    EXPECT_EQ(random.Range(INT_MIN, INT_MAX), 125887072);
}

TEST(Random, TheEngineStreamRestartsFromItsSeed) {
    // Mixes integer, float and point draws, 150 values in all, so a restart is compared across
    // different kinds of draw.
    const auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 50; ++i) {
            values.push_back(static_cast<float>(engine::Random::Range(0, 1000)));
            values.push_back(engine::Random::Range(-1.0f, 1.0f));
            values.push_back(engine::Random::onUnitSphere().x);
        }
        return values;
    };
    engine::Random::InitState(7);
    const auto first = draw();
    engine::Random::InitState(8);
    const auto other = draw();
    engine::Random::InitState(7);
    EXPECT_EQ(draw(), first);
    // Without this, a stream that ignored its seed and always restarted the same way would pass
    // the check above.
    EXPECT_NE(other, first);

    RandomStream stream(7);
    engine::Random::InitState(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(engine::Random::value(), stream.value());
}

TEST(Random, IntegerRangesExcludeTheirMaximumAndReachEveryOtherValue) {
    struct Case {
        int min, max;
    };
    // A single value, ranges below and across zero, and ranges touching both ends of int, where
    // careless arithmetic would overflow.
    const Case cases[] = {{0, 1}, {0, 2}, {-3, 4}, {-10, -5}, {INT_MAX - 3, INT_MAX}, {INT_MIN, INT_MIN + 3}};
    RandomStream random(1);
    for (const auto& [min, max] : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int value = random.Range(min, max);
            ASSERT_GE(value, min) << min << ".." << max;
            ASSERT_LT(value, max) << min << ".." << max;
            seen.insert(value);
        }
        // The number of distinct values must equal the width: -3 to 4 gives 7, from -3 up to 3.
        // Widening to long long before subtracting keeps the width from overflowing.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(static_cast<long long>(max) - min)) << min << ".." << max;
    }
    // The full range is too wide to visit every value, so only the excluded maximum is checked.
    for (int i = 0; i < 2000; ++i) {
        const int value = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
    }
}

TEST(Random, AnEmptyIntegerRangeGivesItsMinimumWithoutDrawing) {
    RandomStream random(5), untouched(5);
    EXPECT_EQ(random.Range(3, 3), 3);
    EXPECT_EQ(random.Range(9, 2), 9);
    // Both streams share a seed, so their next values agree only if the two empty ranges consumed
    // nothing. Reversed bounds count as empty and give the first argument, 9.
    EXPECT_EQ(random.value(), untouched.value());
}

TEST(Random, IntegerRangesAreUniform) {
    RandomStream random(99);
    int counts[6] = {};
    constexpr int kDraws = 60000;
    for (int i = 0; i < kDraws; ++i) ++counts[random.Range(0, 6)];
    // Each of the six values is expected 10000 times, give or take 500.
    for (int count : counts) EXPECT_NEAR(count, kDraws / 6, kDraws / 6 / 20);  // within 5 %
}

TEST(Random, FloatRangesStayWithinBothBoundsInEitherOrder) {
    struct Case {
        float a, b;
    };
    // Includes equal bounds, reversed bounds, a span whose difference overflows float, and two
    // neighbouring floats with nothing between them.
    const Case cases[] = {{0, 1}, {-2.5f, 7.25f}, {3, 3}, {5, -5}, {-FLT_MAX, FLT_MAX}, {1e-3f, std::nextafter(1e-3f, 1.0f)}};
    RandomStream random(3);
    for (const auto& [a, b] : cases) {
        const float lo = std::min(a, b), hi = std::max(a, b);
        // Each starts at the opposite end, so the first draw replaces it or equals it.
        float least = hi, most = lo;
        for (int i = 0; i < 5000; ++i) {
            const float value = random.Range(a, b);
            ASSERT_TRUE(value >= lo && value <= hi) << value << " outside " << a << ", " << b;
            least = std::min(least, value);
            most = std::max(most, value);
        }
        // The draws spread over the whole range rather than bunching at one end.
        EXPECT_LE(least, lo + (hi - lo) * 0.01f) << a << ", " << b;
        // For -2.5 to 7.25 the span is 9.75, so the largest draw must reach at least 7.1525.
        EXPECT_GE(most, hi - (hi - lo) * 0.01f) << a << ", " << b;
    }
    for (int i = 0; i < 5000; ++i) {
        const float value = random.value();
        ASSERT_TRUE(value >= 0.0f && value <= 1.0f) << value;
    }
}

TEST(Random, PointsFallInsideOrOnTheUnitShapesAndFillThem) {
    RandomStream random(11);
    std::set<int> octants;
    float longest = 0;
    for (int i = 0; i < 4000; ++i) {
        const engine::Vector3 inside = random.insideUnitSphere();
        ASSERT_LE(glm::length(inside), 1.0f + 1e-6f);
        longest = std::max(longest, glm::length(inside));
        // Each coordinate's sign becomes one bit, numbering the octants 0 to 7: x and z positive
        // with y negative gives 1 + 4 = 5.
        octants.insert((inside.x > 0) | (inside.y > 0) << 1 | (inside.z > 0) << 2);

        ASSERT_LE(glm::length(random.insideUnitCircle()), 1.0f + 1e-6f);
        ASSERT_NEAR(glm::length(random.onUnitSphere()), 1.0f, 1e-6f);
    }
    EXPECT_EQ(octants.size(), 8u);
    // About 3 % of a ball's volume lies beyond radius 0.99, so 4000 evenly spread points should
    // put over a hundred there.
    EXPECT_GT(longest, 0.99f);
}

TEST(Random, CryptoSeedsDiffer) {
    std::set<std::uint32_t> seeds;
    // The set keeps distinct seeds only. Asking for more than one, not for eight, tolerates a
    // chance repeat.
    for (int i = 0; i < 8; ++i) seeds.insert(engine::CryptoSeed());
    // Eight equal draws from the system's source would mean it is not read at all.
    EXPECT_GT(seeds.size(), 1u);
}

}  // namespace
