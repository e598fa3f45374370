/*
 * Taps toggles on the canvas and compares their state, their checkmark's alpha and the log of
 * change callbacks. The fixture creates one ToggleGroup, and Tab builds a toggle that joins it and
 * writes each notified change to the shared log. Tests clear the log between steps, so every
 * expectation covers only the latest action.
 */
#include "UiFixture.h"

#include <gmock/gmock.h>

namespace uitest {
namespace {

using ::testing::ElementsAre;

struct ToggleTest : UiFixture {
    std::vector<std::string> changes;
    ToggleGroup* group = Node("Tabs", {0, 0}, {600, 100})->gameObject()->AddComponent<ToggleGroup>();

    Toggle* Tab(const char* name, float x, bool on) {
        Image* background = ImageNode(name, AsRect(group->transform()), {x, 0});
        auto* toggle = background->gameObject()->AddComponent<Toggle>();
        Image* check = ImageNode("Check", background->rectTransform(), {0, 0}, {40, 40});
        // The pointer passes through the checkmark to the background that holds the toggle.
        check->raycastTarget = false;
        toggle->graphic = check;
        // Without a fade the checkmark's alpha is exactly 0 or 1 right after a tap.
        toggle->toggleTransition = ToggleTransition::None;
        // The state is set silently, and the listener is added last, so building a tab leaves
        // nothing in the log.
        toggle->SetIsOnWithoutNotify(on);
        toggle->SetGroup(group);
        toggle->onValueChanged.Add(
            this, [this, toggle](bool value) { changes.push_back(toggle->name() + (value ? ":on" : ":off")); });
        return toggle;
    }
};

TEST_F(ToggleTest, TogglesOfAGroupExcludeEachOther) {
    Toggle* weapon = Tab("Weapon", -200, true);
    Toggle* skin = Tab("Skin", 0, false);
    Toggle* special = Tab("Special", 200, false);

    Tap(Screen({0, 0}));
    // The order matters: the old toggle is switched off before the new one announces itself.
    EXPECT_THAT(changes, ElementsAre("Weapon:off", "Skin:on"));
    EXPECT_FALSE(weapon->isOn());
    EXPECT_TRUE(skin->isOn());
    EXPECT_EQ(weapon->graphic->fadeAlpha(), 0);
    EXPECT_EQ(skin->graphic->fadeAlpha(), 1);

    // Without allowSwitchOff the toggle that is on stays on, and nobody is told.
    changes.clear();
    Tap(Screen({0, 0}));
    EXPECT_TRUE(skin->isOn());
    EXPECT_TRUE(changes.empty());

    group->allowSwitchOff = true;
    Tap(Screen({0, 0}));
    EXPECT_THAT(changes, ElementsAre("Skin:off"));
    EXPECT_FALSE(group->AnyTogglesOn());

    changes.clear();
    special->SetIsOn(true);
    EXPECT_THAT(changes, ElementsAre("Special:on"));
    EXPECT_EQ(group->GetFirstActiveToggle(), special);
}

TEST_F(ToggleTest, AToggleJoiningOnSwitchesTheOthersOffAndAnEmptyGroupTurnsItsFirstOn) {
    Toggle* first = Tab("First", -200, false);
    Toggle* second = Tab("Second", 0, true);
    Toggle* third = Tab("Third", 200, true);
    app.Advance(1);  // the group starts
    EXPECT_FALSE(first->isOn());
    EXPECT_FALSE(second->isOn());
    // Second and Third both joined while on, and the later one wins.
    EXPECT_TRUE(third->isOn());

    // This can empty the group even though allowSwitchOff is false; EnsureValidState then restores
    // the rule by turning on the first toggle.
    group->SetAllTogglesOff(false);
    EXPECT_FALSE(group->AnyTogglesOn());
    group->EnsureValidState();
    EXPECT_TRUE(first->isOn());
}

TEST_F(ToggleTest, AToggleAloneFlipsAndFadesItsCheckmark) {
    Toggle* sound = Tab("Sound", 0, true);
    // Outside a group nothing stops the toggle from being tapped off.
    sound->SetGroup(nullptr);
    sound->toggleTransition = ToggleTransition::Fade;
    Tap(Screen({0, 0}));
    EXPECT_FALSE(sound->isOn());
    EXPECT_GT(sound->graphic->fadeAlpha(), 0);  // fading out
    app.AdvanceSeconds(0.2f);
    EXPECT_EQ(sound->graphic->fadeAlpha(), 0);
    sound->SetInteractable(false);
    Tap(Screen({0, 0}));
    EXPECT_FALSE(sound->isOn());
    // The tap on the disabled toggle added no second entry.
    EXPECT_THAT(changes, ElementsAre("Sound:off"));
}

}  // namespace
}  // namespace uitest
