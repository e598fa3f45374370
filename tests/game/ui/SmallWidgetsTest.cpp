/*
 * Tries out small UI components one at a time on nodes built in code, without view templates. A
 * test builds its nodes under the middle canvas, wires the component's public fields, then
 * switches the node on and off or taps it by path, and checks positions, colours, sizes or which
 * children are active. Where a component acts when its node is shown, the node is switched off
 * first, so that the fields are filled in before that happens.
 */
#include "ViewTestFixture.h"

#include "engine/ui/UI.h"
#include "game/core/CommonFunction.h"
#include "game/ui/Empty4Raycast.h"
#include "engine/resources/Resources.h"
#include "engine/render/Sprite.h"
#include "game/ui/Random2BtnPos.h"
#include "game/ui/RandomLoadIcon.h"
#include "game/ui/ToogleHelper.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIText.h"

#include <gtest/gtest.h>

using namespace engine::ui;

namespace {

class SmallWidgets : public viewtest::ViewFixture {
protected:
    // Without a parent the node goes straight under the middle canvas, which is why the tap paths
    // below start with /UIRoot/MiddleCanvas.
    RectTransform* Node(const char* name, engine::Transform* parent = nullptr, engine::Vector2 at = {0, 0}) {
        auto* node =
            engine::GameObject::CreateWith<RectTransform>(name, parent ? parent : UIManager::Instance().MiddleCanvas());
        RectTransform* rect = AsRect(node->transform());
        rect->SetSizeDelta({200, 100});
        rect->SetAnchoredPosition(at);
        return rect;
    }
};

TEST_F(SmallWidgets, TwoButtonsTakeOneOfTwoArrangementsEachTimeTheyShow) {
    // A fixed seed gives the same run of arrangements each time, so the counts at the end are
    // repeatable.
    CommonFunction::SetRandomSeed(7);
    RectTransform* panel = Node("Panel");
    panel->gameObject()->SetActive(false);
    RectTransform* left = Node("Left", panel, {-150, 0});
    RectTransform* right = Node("Right", panel, {150, 0});
    auto* swapper = panel->gameObject()->AddComponent<Random2BtnPos>();
    swapper->Btns = {left, right};
    int swapped = 0;
    for (int i = 0; i < 400; ++i) {
        panel->gameObject()->SetActive(true);
        // Left starts at -150, so a positive x means the two were exchanged. Right must then hold
        // the other place, never the same one.
        const bool isSwapped = left->anchoredPosition().x > 0;
        EXPECT_EQ(right->anchoredPosition().x, isSwapped ? -150 : 150);
        swapped += isSwapped ? 1 : 0;
        panel->gameObject()->SetActive(false);
    }
    // With an even chance, 400 shows give about 200 swaps with a standard deviation of 10, so the
    // limits lie four deviations away on either side.
    EXPECT_GT(swapped, 160);
    EXPECT_LT(swapped, 240);
}

TEST_F(SmallWidgets, AGreyLabelReturnsToItsOwnColourWithItsOutline) {
    RectTransform* node = Node("Price");
    auto* outline = node->gameObject()->AddComponent<Outline>();
    outline->effectColor = {0, 0, 1, 1};
    auto* text = node->gameObject()->AddComponent<UIText>();
    text->SetColor({1, 0, 0, 1});
    // The outline has a grey of its own, apart from the label's colorGray.
    text->outlineColor.Gray = {0.3f, 0.3f, 0.3f, 1};
    text->SetGray(true);
    EXPECT_EQ(text->color(), text->colorGray);
    EXPECT_EQ(outline->effectColor, engine::Color(0.3f, 0.3f, 0.3f, 1));
    // Turning grey twice must not store the grey as the colour to return to; if it did, the red
    // and the blue below would be lost.
    text->SetGray(true);
    text->SetGray(false);
    EXPECT_EQ(text->color(), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(outline->effectColor, engine::Color(0, 0, 1, 1));
}

TEST_F(SmallWidgets, AnInvisibleAreaTakesTapsAndDrawsNothing) {
    RectTransform* node = Node("Area");
    // Stands in for an Image as the thing a tap can hit.
    node->gameObject()->AddComponent<Empty4Raycast>();
    auto* button = node->gameObject()->AddComponent<UIButton>();
    int clicks = 0;
    button->onClick.Add(this, [&clicks] { ++clicks; });
    Tap("/UIRoot/MiddleCanvas/Area");
    EXPECT_EQ(clicks, 1);
    Frames(1);
    // A frame has been drawn by now, and the empty list shows that the area added nothing to it.
    EXPECT_TRUE(app.renderer().canvasDrawList().commands().empty());
}

TEST_F(SmallWidgets, TheVideoTickFlipsWhatShowsOnEveryTap) {
    RectTransform* panel = Node("Offer");
    RectTransform* tick = Node("Tick", panel, {0, -200});
    tick->gameObject()->AddComponent<Image>();
    auto* toggleButton = tick->gameObject()->AddComponent<UIButton>();
    // The two taps below follow each other without a wait, and with a cooldown the second would
    // not reach the button.
    toggleButton->SetCDTimer(0);
    RectTransform* claim = Node("Claim", panel, {0, 100});
    RectTransform* close = Node("Close", panel, {0, 200});
    RectTransform* sign = Node("Sign", tick);
    panel->gameObject()->SetActive(false);
    auto* helper = panel->gameObject()->AddComponent<ToogleHelper>();
    helper->BtnClaim = claim->gameObject();
    helper->BtnClose = close->gameObject();
    helper->ObjSign = sign->gameObject();
    helper->BtnToggle = toggleButton;
    // Set while the panel is still off, so the first show already has to follow it: claim visible,
    // close hidden.
    helper->IsSelected = true;
    panel->gameObject()->SetActive(true);
    EXPECT_TRUE(claim->gameObject()->activeSelf());
    EXPECT_FALSE(close->gameObject()->activeSelf());

    Tap("/UIRoot/MiddleCanvas/Offer/Tick");
    EXPECT_FALSE(helper->GetIsSelected());
    EXPECT_FALSE(claim->gameObject()->activeSelf());
    EXPECT_TRUE(close->gameObject()->activeSelf());
    EXPECT_FALSE(sign->gameObject()->activeSelf());
    Tap("/UIRoot/MiddleCanvas/Offer/Tick");
    EXPECT_TRUE(helper->GetIsSelected());
    EXPECT_TRUE(sign->gameObject()->activeSelf());
}

TEST_F(SmallWidgets, ALoadingPictureIsDrawnAnewAtItsOwnSizeEachTimeItShows) {
    RectTransform* node = Node("Picture");
    node->gameObject()->SetActive(false);
    auto* image = node->gameObject()->AddComponent<Image>();
    auto* picker = node->gameObject()->AddComponent<RandomLoadIcon>();
    picker->Img_Icon = image;
    picker->IconSprites = {engine::Resources::Load<engine::Sprite>("Image/t_qian_1"),
                           engine::Resources::Load<engine::Sprite>("Image/icon_coin")};
    // Stops the test here if a picture is missing, because the loop reads the width of whichever
    // one is shown.
    ASSERT_TRUE(picker->IconSprites[0] && picker->IconSprites[1]);
    int first = 0;
    for (int i = 0; i < 200; ++i) {
        node->gameObject()->SetActive(true);
        const engine::Sprite* shown = image->sprite().get();
        ASSERT_TRUE(shown == picker->IconSprites[0].get() || shown == picker->IconSprites[1].get());
        // The node was made 200 wide, so a matching width shows that the picture's own size was
        // applied.
        EXPECT_EQ(node->sizeDelta().x, static_cast<float>(shown->width));
        first += shown == picker->IconSprites[0].get() ? 1 : 0;
        node->gameObject()->SetActive(false);
    }
    // This test sets no seed, so the limits are wide: about 100 of 200 are expected, and 40 either
    // way is more than five standard deviations.
    EXPECT_GT(first, 60);
    EXPECT_LT(first, 140);
}

}  // namespace
