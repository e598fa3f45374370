/*
 * Drives simulated pointer input through the event system and checks which components hear of it
 * and in what order. Recorders on the nodes append to one log held by the fixture, so a single
 * list shows the order of events across several nodes. A test builds its nodes, presses, moves and
 * releases at canvas points converted by Screen, then compares the log, a click count or a
 * button's state. The log keeps growing between gestures, so it is cleared before the next one is
 * checked.
 */
#include "UiFixture.h"

#include <gmock/gmock.h>

namespace uitest {
namespace {

using ::testing::ElementsAre;

struct EventSystemTest : UiFixture {
    std::vector<std::string> log;

    // The image gives the pointer something to hit, and the recorder beside it writes to the
    // fixture's log. The rectangle is returned so that the node can serve as a parent or take more
    // components.
    RectTransform* Recorded(const char* name, RectTransform* parent, Vector2 anchored, Vector2 size = {100, 100}) {
        Image* image = ImageNode(name, parent, anchored, size);
        image->gameObject()->AddComponent<EventRecorder>()->log = &log;
        return image->rectTransform();
    }
};

TEST_F(EventSystemTest, AClickIsAPressAndAReleaseOnTheSameNode) {
    Recorded("A", root, {-100, 0});
    Recorded("B", root, {100, 0});

    Tap(Screen({-100, 0}));
    EXPECT_THAT(log, ElementsAre("A:enter", "A:down", "A:up", "A:click", "A:exit"));

    log.clear();
    // A spans x -150 to -50 and B 50 to 150, so the release lands on another node than the press.
    // The up event still goes to A, which took the press, but no click follows.
    Press(Screen({-100, 0}));
    MoveTo(Screen({100, 0}));
    Release(Screen({100, 0}));
    EXPECT_THAT(log, ElementsAre("A:enter", "A:down", "A:exit", "B:enter", "A:up", "B:exit"));

    log.clear();
    Tap(Screen({0, 300}));  // nothing there
    EXPECT_TRUE(log.empty());
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlerAndEnterReachesTheWholeChain) {
    RectTransform* panel = Recorded("Panel", root, {0, 0}, {400, 400});
    RectTransform* label = Node("Label", panel, {0, 0}, {50, 50});
    label->gameObject()->AddComponent<Image>();  // a target without handlers of its own

    Press(Screen({0, 0}));
    // The label reaches 25 units from the centre and the panel 200, so the graphic under the
    // pointer changes while the handler that bubbling finds stays the same. That is why the panel
    // still gets a click, and why it sees no second enter.
    MoveTo(Screen({150, 150}));  // off the label, still on the panel
    Release(Screen({150, 150}));
    EXPECT_THAT(log, ElementsAre("Panel:enter", "Panel:down", "Panel:up", "Panel:click", "Panel:exit"));
    EXPECT_EQ(EventSystem::ClickTargetAt(Screen({0, 0}))->name(), "Panel");
}

TEST_F(EventSystemTest, ButtonsClickOnlyWhileInteractable) {
    RectTransform* node = Node("Button");
    auto* image = node->gameObject()->AddComponent<Image>();
    auto* button = node->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add(this, [&clicks] { ++clicks; });
    // The button was given no graphic: it found the image already on its own object.
    EXPECT_EQ(button->targetGraphic.Get(), image);

    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
    app.AdvanceSeconds(0.2f);  // the tint fades
    EXPECT_EQ(image->tint(), button->colors.disabledColor);

    button->SetInteractable(true);
    // The group sits on an ancestor, so the button's own flag stays true while its state still
    // becomes Disabled.
    auto* group = root->gameObject()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Disabled);

    group->SetInteractable(true);
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, APressedButtonFadesToItsPressedTint) {
    RectTransform* node = Node("Button");
    auto* image = node->gameObject()->AddComponent<Image>();
    auto* button = node->gameObject()->AddComponent<Button>();
    button->colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    button->colors.fadeDuration = 0.1f;

    Press(Screen({0, 0}));
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Pressed);
    // Twice the fade duration, so the tint has reached its end value and can be compared exactly.
    app.AdvanceSeconds(0.2f);
    EXPECT_EQ(image->tint(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(image->color(), engine::Color::White());  // the authored colour is untouched

    Release(Screen({0, 0}));
    app.AdvanceSeconds(0.2f);
    EXPECT_EQ(image->tint(), button->colors.normalColor);
}

// Counts drags from the same object as the ScrollRect, to show that the scroll view does not keep
// them to itself.
struct ScrollEvents : IBeginDragHandler, IEndDragHandler, engine::Component {
    int begins = 0, ends = 0;
    void OnBeginDrag(PointerEventData&) override { ++begins; }
    void OnEndDrag(PointerEventData&) override { ++ends; }
};

TEST_F(EventSystemTest, DraggingAScrollViewNeverClicksTheButtonsInIt) {
    RectTransform* view = Node("View", {0, 0}, {300, 300});
    view->gameObject()->AddComponent<Image>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    auto* pager = view->gameObject()->AddComponent<ScrollEvents>();
    RectTransform* content = Node("Content", view, {0, 0}, {900, 300});
    scroll->content = content;
    scroll->vertical = false;
    RectTransform* item = Recorded("Item", content, {0, 0});
    auto* button = item->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add(this, [&clicks] { ++clicks; });

    // A wobble below the drag threshold is still a tap.
    Press(Screen({0, 0}));
    // Five units from the press, by 3-4-5.
    MoveTo(Screen({4, 3}));
    Release(Screen({4, 3}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(pager->begins, 0);

    log.clear();
    Press(Screen({0, 0}));
    MoveTo(Screen({-30, 0}));
    // The content is 600 units wider than the view, so a shift of 120 stays within its scrolling
    // range.
    MoveTo(Screen({-120, 0}));
    EXPECT_NEAR(content->anchoredPosition().x, -120, 1e-3f);  // under the finger all along
    Release(Screen({-120, 0}));
    EXPECT_EQ(clicks, 1);
    // The drag takes the press over: the item is released at once and never clicked.
    ASSERT_GE(log.size(), 3u);
    EXPECT_THAT(std::vector<std::string>(log.begin(), log.begin() + 3),
                ElementsAre("Item:enter", "Item:down", "Item:up"));
    EXPECT_EQ(std::count(log.begin(), log.end(), "Item:click"), 0);
    EXPECT_EQ(pager->begins, 1);  // other components on the scroll view hear the drag too
    EXPECT_EQ(pager->ends, 1);
}

}  // namespace
}  // namespace uitest
