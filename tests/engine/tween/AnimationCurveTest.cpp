/*
 * Checks curve evaluation against values worked out by hand, then the JSON reader. A key is
 * written as time, value, incoming tangent, outgoing tangent. Evaluation picks the segment around
 * the time and blends its two values and the tangents facing into it. The reader either fills the
 * curve or logs an error and leaves it as it was.
 */
#include "engine/tween/AnimationCurve.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;

TEST(AnimationCurve, EvaluatesHermiteSegmentsWithTangentsScaledBySegmentLength) {
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_NEAR(line.Evaluate(0.5f), 1.0f, 1e-6f);
    EXPECT_NEAR(line.Evaluate(1.5f), 3.0f, 1e-6f);

    const AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // With flat tangents a segment is 3u² - 2u³: at u = 0.25 that is 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-6f);

    // Leaves rising at slope 1 and arrives falling at slope 1 over two seconds: a bump of
    // height 0.5 at the middle (0.25 if tangents ignored the segment's length).
    const AnimationCurve bump{{{0, 0, 0, 1}, {2, 0, -1, 0}}};
    // At the middle the tangent weights are 0.125 and -0.125, and the slopes 1 and -1 become 2 and
    // -2 over two seconds: 0.25 + 0.25 = 0.5.
    EXPECT_NEAR(bump.Evaluate(1.0f), 0.5f, 1e-6f);

    // Three keys: each segment is its own smooth step, and a key's time hits its value.
    const AnimationCurve hill{{{0, 0, 0, 0}, {1, 1, 0, 0}, {3, 0, 0, 0}}};
    EXPECT_FLOAT_EQ(hill.Evaluate(1.0f), 1.0f);
    EXPECT_NEAR(hill.Evaluate(2.0f), 0.5f, 1e-6f);
    // The second segment runs from 1 to 3, so time 1.5 is u = 0.25 and the value has dropped by
    // 0.15625 from 1.
    EXPECT_NEAR(hill.Evaluate(1.5f), 1.0f - 0.15625f, 1e-6f);
}

TEST(AnimationCurve, HoldsItsEndValuesOutsideTheKeys) {
    // The steep tangents of 5 would show at once if the curve were extended past its keys instead
    // of held.
    const AnimationCurve hill{{{1, 2, 5, 5}, {2, 3, 5, 5}}};
    EXPECT_EQ(hill.Evaluate(-10.0f), 2.0f);
    EXPECT_EQ(hill.Evaluate(1.0f), 2.0f);
    EXPECT_EQ(hill.Evaluate(2.0f), 3.0f);
    EXPECT_EQ(hill.Evaluate(10.0f), 3.0f);

    EXPECT_EQ(AnimationCurve{}.Evaluate(0.5f), 0.0f);
    // One key forms no segment, so its value applies at every time.
    const AnimationCurve single{{{0.5f, 7, 0, 0}}};
    EXPECT_EQ(single.Evaluate(0.0f), 7.0f);
    EXPECT_EQ(single.Evaluate(9.0f), 7.0f);
}

TEST(AnimationCurve, ReadsKeysFromJsonWithTangentsDefaultingToZero) {
    const auto json = nlohmann::json::parse(R"({"keys": [
        {"time": 0, "value": 0, "outTangent": 2},
        {"time": 1, "value": 1, "inTangent": 0.5, "outTangent": 0.5}
    ]})");
    AnimationCurve curve;
    ASSERT_TRUE(ReadAnimationCurve(json, "Config/Spin.json: curve", curve));
    ASSERT_EQ(curve.keys.size(), 2u);
    // The first key gives no "inTangent", so this is the default and not a value from the JSON.
    EXPECT_EQ(curve.keys[0].inTangent, 0.0f);
    EXPECT_EQ(curve.keys[0].outTangent, 2.0f);
    EXPECT_EQ(curve.keys[1].time, 1.0f);
    EXPECT_EQ(curve.keys[1].inTangent, 0.5f);
}

TEST(AnimationCurve, MalformedJsonIsLoggedWithItsPlaceAndLeavesTheCurveAlone) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Tangents may be left out but not be null, and key times must strictly increase, so two keys
    // at time 1 are refused.
    const Case cases[] = {
        {R"([0, 1])", "Spin.json: curve: a curve must be an object with a \"keys\" array"},
        {R"({"keys": 3})", "a curve must be an object with a \"keys\" array"},
        {R"({"keys": [5]})", "curve key 0 must be an object"},
        {R"({"keys": [{"value": 1}]})", "curve key 0 has no \"time\""},
        {R"({"keys": [{"time": 0, "value": 0}, {"time": 1, "value": "high"}]})",
         "curve key 1 field \"value\" must be a number, not \"high\""},
        {R"({"keys": [{"time": 0, "value": 0, "inTangent": null}]})", "curve key 0 field \"inTangent\" must be a number"},
        {R"({"keys": [{"time": 1, "value": 0}, {"time": 1, "value": 1}]})",
         "curve key 1 has time 1 but must come after the previous key's time 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Starts with recognisable values: in the "high" case key 0 is valid with value 0, so a
        // reader that stored keys as it went would overwrite the 5.
        AnimationCurve curve = AnimationCurve::Linear(0, 5, 1, 6);
        LogCapture log;
        EXPECT_FALSE(ReadAnimationCurve(nlohmann::json::parse(c.json), "Config/Spin.json: curve", curve));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
        ASSERT_EQ(curve.keys.size(), 2u);
        EXPECT_EQ(curve.keys[0].value, 5.0f);
    }
}
