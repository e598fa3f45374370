/*
 * Checks the easing functions at their ends, at chosen points inside and over their whole range,
 * then the conversion between eases and names. Expected values come from the closed formulas, and
 * a sampling helper finds how far a curve leaves the range from 0 to 1.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using namespace engine;

namespace {
// Drives the loops over all eases below; an ease left out here escapes the endpoint and name
// checks.
constexpr std::array kAllEases{Ease::Linear, Ease::OutQuad, Ease::OutBack, Ease::InBack, Ease::InOutSine};

// Samples 1001 evenly spaced points, both ends included. The starting value of -10 or 10 lies far
// outside the curves, so the first sample replaces it.
float Extreme(Ease ease, bool highest) {
    float best = highest ? -10.0f : 10.0f;
    for (int i = 0; i <= 1000; ++i) {
        const float v = EvaluateEase(ease, static_cast<float>(i) / 1000.0f);
        best = highest ? std::max(best, v) : std::min(best, v);
    }
    return best;
}
}  // namespace

TEST(Ease, EveryEasingStartsAtZeroEndsAtOneAndClampsOutside) {
    for (Ease ease : kAllEases) {
        SCOPED_TRACE(EaseName(ease));
        // Exact equality is intended: an eased value has to land on its end, not merely near it.
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f);
        EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.0f);
    }
}

TEST(Ease, InteriorValuesFollowEachCurve) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // OutQuad is 1 - (1 - t)², so 0.25 gives 1 - 0.5625 = 0.4375. InBack mirrors OutBack, hence 1
    // - 1.0876975 = -0.0876975 at one half.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::InBack, 0.9f, 0.591172f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << EaseName(c.ease) << " at " << c.t);
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f);
    }
}

// OutBack may pass 1 but never drops below 0; InBack dips below 0 but never passes 1.
TEST(Ease, BackEasingsOvershootOnTheirOwnSide) {
    EXPECT_GT(Extreme(Ease::OutBack, true), 1.09f);
    EXPECT_GE(Extreme(Ease::OutBack, false), 0.0f);
    EXPECT_LT(Extreme(Ease::InBack, false), -0.09f);
    EXPECT_LE(Extreme(Ease::InBack, true), 1.0f);
    for (Ease smooth : {Ease::Linear, Ease::OutQuad, Ease::InOutSine}) {
        EXPECT_LE(Extreme(smooth, true), 1.0f);
        EXPECT_GE(Extreme(smooth, false), 0.0f);
    }
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRejected) {
    for (Ease ease : kAllEases) EXPECT_EQ(ParseEase(EaseName(ease)), ease);
    EXPECT_FALSE(ParseEase("outback").has_value());
    EXPECT_FALSE(ParseEase("").has_value());
}
