/*
 * Drives an Animator through its states, triggers and clips and reads the result from the nodes it
 * animates. The fixture builds a gift with a panel below it, fills in clips and states while the
 * gift is inactive, then activates it. Tests change state with SetTrigger, which takes effect on a
 * frame, or with Play, which acts at once, and then advance time. The expected numbers are curve
 * values at 60 frames a second. The last test feeds in broken data and expects each mistake to be
 * logged while the sound parts still play.
 */
#include "UiFixture.h"

#include "engine/core/Log.h"

namespace uitest {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// Builds one animated property. The path is relative to the animator's node, with an empty path
// meaning that node itself, and each key is a time in seconds and a value.
AnimatedProperty Curve(std::string path, std::string property, std::vector<Vector2> keys,
                       CurveInterpolation interpolation = CurveInterpolation::Linear) {
    return {std::move(path), std::move(property), std::move(keys), interpolation};
}

/// A gift icon with a panel below it, and an animator with a pop-in, a fade-out and a swing.
struct AnimatorTest : UiFixture {
    Image* gift = ImageNode("Gift", nullptr);
    // Must stay declared after gift, because members are initialised in the order of declaration
    // and this one needs gift's transform as its parent.
    RectTransform* panel = Node("Panel", gift->rectTransform());
    Animator* animator = nullptr;

    AnimatorTest() {
        // 0.8 is neither end of the Pop curve, so a test can tell the restored setup value from
        // one the clip left behind.
        panel->SetLocalScale({0.8f, 0.8f, 0.8f});
        GameObject* object = gift->gameObject();
        object->SetActive(false);  // set up the animator before it wakes, as a prefab would
        animator = object->AddComponent<Animator>();
        // Pop and Fade give 0 as their length and last until their final key, 0.5 s and 0.2 s.
        // Swing states its length of 1 s and loops.
        animator->clips = {
            {"Pop", 0, false, {Curve("Panel", "localScale", {{0, 0}, {0.5f, 1}})}},
            {"Fade", 0, false, {Curve("", "color.a", {{0, 1}, {0.2f, 0}})}},
            {"Swing",
             1,
             true,
             {Curve("Panel", "localEulerAngles.z", {{0, -30}, {0.5f, 30}, {1, -30}}),
              Curve("Panel", "active", {{0, 1}, {0.9f, 0}}, CurveInterpolation::Step)}},
        };
        // Idle plays no clip. Pop's only transition has no trigger and leaves for Idle at exit
        // time 1, the end of its clip; Fade and Swing have no way out of their own.
        animator->states = {
            {"Idle", "", 1, {}},
            {"Pop", "Pop", 1, {{"", true, 1, "Idle"}}},
            {"Fade", "Fade", 1, {}},
            {"Swing", "Swing", 1, {}},
        };
        // These transitions apply in whichever state the animator is.
        animator->anyState = {{"Open", false, 1, "Pop"}, {"Close", false, 1, "Fade"}};
        object->SetActive(true);
    }
    float PanelScale() const { return panel->localScale().x; }
};

TEST_F(AnimatorTest, ATriggerEntersAStateWhoseClipPlaysAndLeavesAtItsEnd) {
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->SetTrigger("Open");
    app.Advance(1);
    EXPECT_EQ(animator->currentStateName(), "Pop");
    EXPECT_FALSE(animator->IsTriggerSet("Open"));  // consumed
    // The frame that enters the state shows the clip at time 0 and uses up none of it. The counts
    // below rely on this: 15 frames are 0.25 s, half of Pop's 0.5 s, and 15 more reach the end.
    EXPECT_FLOAT_EQ(PanelScale(), 0);

    app.Advance(15);
    EXPECT_NEAR(PanelScale(), 0.5f, 1e-4f);
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-4f);

    app.Advance(15);  // the clip's end: back to Idle, which puts the panel back as it was set up
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(PanelScale(), 0.8f);
}

TEST_F(AnimatorTest, PlayStartsAStateAtOnceAndAnEndedClipLetsGo) {
    animator->SetTrigger("Close");
    // Triggers are only looked at on a frame, so one taken back before the next frame has no
    // effect.
    animator->ResetTrigger("Close");
    app.Advance(1);
    EXPECT_TRUE(animator->IsInState("Idle"));

    animator->Play("Fade");
    EXPECT_FLOAT_EQ(gift->color().a, 1);
    app.AdvanceSeconds(0.1f);
    EXPECT_NEAR(gift->color().a, 0.5f, 0.01f);
    // 0.4 s into a 0.2 s clip the last key's value, 0, is in place.
    app.AdvanceSeconds(0.3f);
    EXPECT_FLOAT_EQ(gift->color().a, 0);
    gift->SetColor({1, 1, 1, 1});  // the clip has ended: code may take the property over
    app.Advance(3);
    EXPECT_FLOAT_EQ(gift->color().a, 1);
    // Fade has no transition out, so the state stays and its time goes on counting past the end of
    // the clip.
    EXPECT_GT(animator->normalizedTime(), 1);
}

TEST_F(AnimatorTest, LoopingClipsRepeatAndSpeedZeroPausesThem) {
    animator->Play("Swing");
    app.AdvanceSeconds(0.25f);
    // A quarter second is halfway between the keys -30 and 30. The swing covers 120 degrees a
    // second, or 2 degrees a frame, so the tolerance of 0.5 would catch a single frame too many.
    EXPECT_NEAR(panel->localEulerAngles().z, 0, 0.5f);
    app.AdvanceSeconds(0.25f);
    EXPECT_NEAR(panel->localEulerAngles().z, 30, 0.5f);
    app.AdvanceSeconds(0.45f);  // 0.95 s: stepped "active" has switched the panel off
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    app.AdvanceSeconds(0.3f);  // 1.25 s: the loop came round
    // The curve can switch the panel on again because the animator sits on the gift, which stays
    // active.
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_NEAR(panel->localEulerAngles().z, 0, 0.5f);

    animator->speed = 0;
    const float held = panel->localEulerAngles().z;
    app.AdvanceSeconds(0.3f);
    EXPECT_EQ(panel->localEulerAngles().z, held);
    animator->speed = 1;
    animator->Play("Swing");  // from the start again
    // Checked without advancing a frame, since Play applies the first key at once. The angle -30
    // reads back as 330.
    EXPECT_NEAR(panel->localEulerAngles().z, 330, 0.5f);
}

// Disabling in the middle of Pop leaves the panel at some scale below 0.8. Enabling must undo
// that, return to Idle and drop a trigger set while the object was inactive.
TEST_F(AnimatorTest, EnablingAgainRestartsInTheDefaultState) {
    animator->Play("Pop");
    app.AdvanceSeconds(0.1f);
    gift->gameObject()->SetActive(false);
    animator->SetTrigger("Open");
    gift->gameObject()->SetActive(true);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_FALSE(animator->IsTriggerSet("Open"));
    EXPECT_FLOAT_EQ(PanelScale(), 0.8f);
}

TEST_F(AnimatorTest, BadDataIsReportedWithTheNodeAndTheRestStillPlays) {
    // Has to exist before the object is activated below, because that is when the data is checked
    // and the messages are logged.
    LogCapture capture;
    GameObject* object = ImageNode("Needle", nullptr)->gameObject();
    object->SetActive(false);
    auto* needle = object->AddComponent<Animator>();
    // Three curves cannot be bound: an unknown property, a missing node and an alpha without a
    // canvas group. The fourth only has its keys in the wrong order and is kept.
    needle->clips = {{"Go",
                      0,
                      false,
                      {Curve("", "colour.a", {{0, 1}}), Curve("Missing", "localScale", {{0, 1}}),
                       Curve("", "alpha", {{0, 1}}), Curve("", "localScale", {{0.5f, 2}, {0, 1}})}}};
    // The first transition has neither a trigger nor an exit time, and the second leads to a state
    // that does not exist.
    needle->states = {{"Go", "Go", 1, {{"", false, 1, "Go"}, {"Tick", false, 1, "Nowhere"}}}, {"Lost", "Gone", 1, {}}};
    needle->defaultState = "Start";
    object->SetActive(true);

    EXPECT_TRUE(capture.Contains(
        LogLevel::Error, "Animator on \"/Canvas/Needle\": clip \"Go\": \"colour.a\" of \"\": unknown property"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "\"localScale\" of \"Missing\": no node at that path"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "\"alpha\" of \"\": the node has no canvas group"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "keys are not in time order; they are sorted"));
    EXPECT_TRUE(
        capture.Contains(LogLevel::Error, "the transition from \"Go\" to \"Go\" needs a trigger or an exit time"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "goes to \"Nowhere\", which is not a state"));
    EXPECT_TRUE(
        capture.Contains(LogLevel::Error, "state \"Lost\" plays the clip \"Gone\", which is not among its clips"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "the default state \"Start\" is not a state; \"Go\" is used"));

    EXPECT_TRUE(needle->IsInState("Go"));
    app.AdvanceSeconds(0.25f);
    // Sorted, the keys run from 1 at 0 s to 2 at 0.5 s, which gives 1.5 at 0.25 s.
    EXPECT_NEAR(object->transform()->localScale().x, 1.5f, 0.02f);  // the sorted curve plays

    // Mistakes in later calls are reported as well, here as a warning for a trigger that no
    // transition knows.
    needle->SetTrigger("Jump");
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "no transition uses the trigger \"Jump\""));
    needle->Play("Fly");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Play(\"Fly\"): no such state"));
}

}  // namespace
}  // namespace uitest
