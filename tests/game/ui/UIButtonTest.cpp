/*
 * Follows a button's clicks through its sound, its handler and its cooldown. The fixture replaces
 * the sound player with one that writes into the same list as the click handler, so a single
 * comparison checks both what happened and in which order. Taps go through the event system and
 * can be blocked, whereas onClick.Invoke() calls the handlers directly. The cooldown blocks taps
 * by switching off raycastTarget on the button's image, and the tests watch that flag.
 */
#include "ViewTestFixture.h"

#include "engine/core/Log.h"
#include "engine/ui/UI.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIManager.h"
#include "game/ui/UISound.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

class ButtonTest : public viewtest::ViewFixture {
protected:
    ButtonTest() {
        UISound::SetPlayer([this](std::string_view sound, int priority) {
            events.push_back(std::string(sound) + ":" + std::to_string(priority));
        });
    }
    // The player is shared by all buttons and captures this fixture, so it must be reset before
    // the fixture is gone.
    ~ButtonTest() override { UISound::SetPlayer(nullptr); }

    /// A 200 × 100 button in the middle of the middle canvas, with a handler that records clicks.
    UIButton* MakeButton(bool withImage = true) {
        auto* node = engine::GameObject::CreateWith<engine::ui::RectTransform>("Btn", UIManager::Instance().MiddleCanvas());
        engine::ui::AsRect(node->transform())->SetSizeDelta({200, 100});
        // Without an image the button has nothing for a tap to hit and nothing for the cooldown to
        // switch off.
        if (withImage) node->AddComponent<engine::ui::Image>();
        auto* button = node->AddComponent<UIButton>();
        button->onClick.Add(this, [this] { events.push_back("click"); });
        return button;
    }

    std::vector<std::string> events;
};

TEST_F(ButtonTest, AClickPlaysItsSoundThenIgnoresTapsForTheCooldown) {
    UIButton* button = MakeButton();
    Tap("/UIRoot/MiddleCanvas/Btn");
    EXPECT_THAT(events, ElementsAre("ButtonSound:1", "click"));
    EXPECT_FALSE(button->image()->raycastTarget);

    Seconds(0.2f);
    Tap("/UIRoot/MiddleCanvas/Btn");  // inside the cooldown: the tap never reaches the button
    EXPECT_EQ(events.size(), 2u);

    // About 0.55 seconds after the first click, by which time the cooldown is over.
    Seconds(0.35f);
    Tap("/UIRoot/MiddleCanvas/Btn");
    EXPECT_THAT(events, ElementsAre("ButtonSound:1", "click", "ButtonSound:1", "click"));
}

TEST_F(ButtonTest, ANewClickRestartsTheCooldownFromItself) {
    UIButton* button = MakeButton();
    button->onClick.Invoke();
    Seconds(0.3f);
    button->onClick.Invoke();  // a click from code inside the cooldown
    // Now 0.6 seconds after the first click but only 0.3 after the second. Had the first timer
    // survived, it would have switched the image back on by now.
    Seconds(0.3f);
    EXPECT_FALSE(button->image()->raycastTarget);  // the first timer was cancelled
    Seconds(0.25f);
    EXPECT_TRUE(button->image()->raycastTarget);
}

TEST_F(ButtonTest, TheCooldownComesAndGoesWithItsTime) {
    UIButton* button = MakeButton();
    // The cooldown is itself a handler on onClick, so the count tells whether it is attached.
    const std::size_t withCooldown = button->onClick.Count();
    button->SetCDTimer(0);
    EXPECT_EQ(button->onClick.Count(), withCooldown - 1);
    // A second zero finds no handler left and must not remove another one, such as the sound.
    button->SetCDTimer(0);
    EXPECT_EQ(button->onClick.Count(), withCooldown - 1);
    Tap("/UIRoot/MiddleCanvas/Btn");
    // Both taps count although no time passes between them.
    Tap("/UIRoot/MiddleCanvas/Btn");
    EXPECT_EQ(std::count(events.begin(), events.end(), "click"), 2);
    EXPECT_TRUE(button->image()->raycastTarget);

    button->SetCDTimer(0.5f);
    // Going from one cooldown to another must leave a single handler attached.
    button->SetCDTimer(0.8f);
    EXPECT_EQ(button->onClick.Count(), withCooldown);
}

TEST_F(ButtonTest, SoundCanBeChangedOrSwitchedOff) {
    UIButton* button = MakeButton();
    button->SetBtnSound("coin", true);
    button->AddSoundListener();  // never twice
    button->onClick.Invoke();
    button->SetBtnNeedSound(false);
    Seconds(0.6f);
    button->onClick.Invoke();
    // The first click plays the new sound once; after the switch-off only the handler answers.
    EXPECT_THAT(events, ElementsAre("coin:1", "click", "click"));
}

TEST_F(ButtonTest, AButtonWithoutAGraphicWarnsOnEveryClickAndStaysClickable) {
    UIButton* button = MakeButton(false);
    engine::LogCapture log;
    button->onClick.Invoke();
    // Follows at once and still gets through, because no image exists whose raycastTarget could
    // hold it back.
    button->onClick.Invoke();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("按钮的碰撞检测图片为空，可能导致按钮CD控制失败"));
    EXPECT_EQ(std::count(events.begin(), events.end(), "click"), 2);
}

TEST_F(ButtonTest, HoverAndPressAreReported) {
    UIButton* button = MakeButton();
    button->onHover = [this](bool in) { events.push_back(in ? "hover" : "leave"); };
    button->onPress = [this](bool down) { events.push_back(down ? "down" : "up"); };
    Tap("/UIRoot/MiddleCanvas/Btn");
    // The release is reported before the click, so the sound and the handler run after "up".
    EXPECT_THAT(events, ElementsAre("hover", "down", "up", "ButtonSound:1", "click", "leave"));
}

}  // namespace
