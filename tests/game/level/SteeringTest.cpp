#include "LevelFixture.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/level/ForwardMovement.h"
#include "game/level/LevelController.h"
#include "game/level/MoveControl.h"
#include "game/level/MoveInput.h"

namespace {

class SteeringTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        input->OnInit();
        Frame();
        input->OnStart();
        control->OnStart();
    }
    void Touch(int finger, bool down, float x) { engine::Input::SetPointer(finger, down, {x, 300}); }
    // The steering may run before the input in a frame, so a sample reaches the anchor by the
    // end of the next one.
    void Sample() {
        Frame();
        Frame();
    }
    [[nodiscard]] float AnchorX() const { return anchor->localPosition().x; }
    // Dividing by the move factor means a drag of Pixels(2) should carry the anchor 2 units,
    // whatever the factor is.
    [[nodiscard]] float Pixels(float units) const { return units / input->MoveFactor(); }
};

}  // namespace

TEST_F(SteeringTest, InputIsArmedOneTickAfterInitialisation) {
    // The set-up has already armed the input, so it is stopped and initialised again to observe
    // the unarmed state.
    input->OnStop();
    input->OnInit();
    EXPECT_FALSE(input->IsLevelStart());
    input->OnStart();
    Touch(0, true, 100);
    app->Advance(1);
    Touch(0, true, 100 + Pixels(2));
    app->Advance(2);
    EXPECT_FALSE(input->IsActive());
    EXPECT_FLOAT_EQ(AnchorX(), 0) << "not armed before the next tick";
    Frame();
    EXPECT_TRUE(input->IsActive());
    // A drag that began before the input was armed does not steer; the next touch does.
    Touch(0, true, 100 + Pixels(4));
    Sample();
    EXPECT_FLOAT_EQ(AnchorX(), 0);
    Touch(0, false, 100);
    Sample();
    Touch(0, true, 100);
    Sample();
    Touch(0, true, 100 + Pixels(1));
    Sample();
    EXPECT_NEAR(AnchorX(), 1, 1e-3);
}

TEST_F(SteeringTest, DragsMoveTheCrowdByTheDragDistance) {
    Touch(0, true, 100);
    Sample();
    Touch(0, true, 100 + Pixels(1.5f));
    Sample();
    EXPECT_NEAR(AnchorX(), 1.5f, 1e-3);
    // Going back from 1.5 to 1.0 puts the crowd at 1: the finger's offset from its landing point
    // counts, not the length of its path.
    Touch(0, true, 100 + Pixels(1.0f));
    Sample();
    EXPECT_NEAR(AnchorX(), 1.0f, 1e-3);
    // A new touch far away starts a new drag from where it lands: the crowd does not jump.
    Touch(0, false, 100 + Pixels(1.0f));
    Sample();
    Touch(0, true, 600);
    Sample();
    EXPECT_NEAR(AnchorX(), 1.0f, 1e-3);
    // The second drag adds to where the crowd stood: 1.0 - 2 = -1.0.
    Touch(0, true, 600 - Pixels(2));
    Sample();
    EXPECT_NEAR(AnchorX(), -1.0f, 1e-3);
}

TEST_F(SteeringTest, AResizedPictureSteersAsFarForTheSameShareOfIt) {
    const int width = engine::Input::screenWidth;
    Touch(0, true, 100);
    Sample();
    Touch(0, true, 100 + static_cast<float>(width) / 8);
    Sample();
    const float eighth = AnchorX();
    EXPECT_GT(eighth, 0.5f);
    // Half as wide a picture: an eighth of it is half as many pixels and steers as far.
    engine::Input::screenWidth = width / 2;
    Touch(0, true, 100 + static_cast<float>(width) / 8 + static_cast<float>(width) / 16);
    Sample();
    engine::Input::screenWidth = width;
    EXPECT_NEAR(AnchorX(), 2 * eighth, 1e-3);
}

TEST_F(SteeringTest, OnlyTheFirstTouchSteers) {
    Touch(0, true, 300);
    Sample();
    Touch(1, true, 100);
    Sample();
    Touch(1, true, 100 + Pixels(2));
    Sample();
    EXPECT_NEAR(AnchorX(), 0, 1e-3);
}

TEST_F(SteeringTest, PausedTimeAndAStoppedLevelIgnoreDrags) {
    Touch(0, true, 300);
    Sample();
    engine::Time::timeScale = 0;
    Touch(0, true, 300 + Pixels(2));
    Sample();
    Touch(0, true, 300 + Pixels(4));
    Sample();
    EXPECT_NEAR(AnchorX(), 0, 1e-3);
    // Time runs again before the next move, so a still anchor after it is owed to OnStop alone.
    engine::Time::timeScale = 1;
    input->OnStop();
    Touch(0, true, 300 + Pixels(6));
    Sample();
    EXPECT_NEAR(AnchorX(), 0, 1e-3);
}

TEST_F(SteeringTest, TheAnchorStopsInsideTheRoadLessTheMargin) {
    struct Case {
        float drag, expected;
    };
    for (const Case c : {Case{100, 4.9f}, Case{-100, -4.9f}, Case{3, 3}}) {
        SCOPED_TRACE(c.drag);
        // Each case starts from the centre with the control enabled again, so a clamped position
        // does not carry over.
        anchor->SetLocalPosition({0, 0, 0});
        control->OnEnable();
        Touch(0, true, 360);
        Sample();
        Touch(0, true, 360 + Pixels(c.drag));
        Sample();
        EXPECT_NEAR(AnchorX(), c.expected, 1e-3);
        Touch(0, false, 360 + Pixels(c.drag));
        Sample();
    }
    EXPECT_FLOAT_EQ(anchor->localPosition().y, 0);
    EXPECT_FLOAT_EQ(anchor->localPosition().z, 0);
}

TEST_F(SteeringTest, ACornerTurnHoldsTheRigForTwoSecondsAndEndsOnTheTarget) {
    engine::Transform* corner = engine::GameObject::Create("Corner")->transform();
    corner->SetPosition({10, 0, 30});
    corner->SetEulerAngles({0, 90, 0});
    forward->OnStart();
    forward->DoRotation(corner);
    EXPECT_FALSE(forward->IsMoving());
    Run(1.9f);
    EXPECT_FALSE(forward->IsMoving());
    // The turn may end some frames after 1.9 seconds; the limit of 20 frames keeps a turn that
    // never ends from hanging the test.
    for (int frame = 0; frame < 20 && !forward->IsMoving(); ++frame) Frame();
    EXPECT_TRUE(forward->IsMoving());
    // Within one frame's run of the target: the turn ended exactly on it.
    EXPECT_NEAR(glm::length(rig->position() - corner->position()), 0, forward->MoveSpeed / 60 + 1e-3f);
    EXPECT_NEAR(glm::dot(rig->forward(), corner->forward()), 1, 1e-3);
}
