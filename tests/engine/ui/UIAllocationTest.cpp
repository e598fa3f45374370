/*
 * Builds one screen of mixed widgets, runs the same touch session on it three times and counts
 * heap allocations during the third. The first two sessions let buffers and caches grow to their
 * working size, so the session must stay identical each time.
 */
#include "UiFixture.h"

#include "support/AllocationCounter.h"

namespace uitest {
namespace {

using UIAllocationTest = UiFixture;

// A screen with every kind of widget, warmed up, then drawn and touched for a while: drawing
// and event routing must not allocate once their storage has grown.
TEST_F(UIAllocationTest, DrawingAndPointerEventsAllocateNothingOnceWarm) {
    RectTransform* panel = Node("Panel", {0, 0}, {600, 1000});
    panel->gameObject()->AddComponent<Image>()->SetColor({0.2f, 0.2f, 0.3f, 1});
    panel->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.9f);

    RectTransform* title = Node("Title", panel, {0, 400}, {400, 80});
    auto* text = title->gameObject()->AddComponent<Text>();
    text->SetText("关卡7");
    title->gameObject()->AddComponent<Outline>();

    RectTransform* buttonNode = Node("Button", panel, {0, -300}, {240, 90});
    buttonNode->gameObject()->AddComponent<Image>();
    int clicks = 0;
    buttonNode->gameObject()->AddComponent<Button>()->onClick.Add(this, [&clicks] { ++clicks; });

    RectTransform* view = Node("View", panel, {0, 0}, {500, 300});
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = Node("Content", view, {0, 0}, {1500, 300});
    auto* row = content->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 10;
    for (int i = 0; i < 12; ++i) {
        Image* cell = ImageNode("Cell", content, {0, 0}, {110, 110});
        cell->type = engine::ImageType::Filled;
        cell->SetFillAmount(0.5f);
    }
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;

    // One tap on the button, a 200 unit drag across the scroll view, then 30 frames in which the
    // content can glide on. The button lies below the view, so the two gestures do not touch each
    // other's target.
    auto session = [this] {
        Tap(Screen({0, -300}));
        Press(Screen({100, 0}));
        for (int i = 1; i <= 10; ++i) MoveTo(Screen({100.0f - 20.0f * static_cast<float>(i), 0}));
        Release(Screen({-100, 0}));
        app.Advance(30);
    };
    session();
    session();

    testsupport::AllocationCount count;
    session();
    // Counting ends here, before the expectations, which may allocate themselves.
    const long allocations = count.Stop();
    EXPECT_EQ(allocations, 0);
    // One click for each session proves that the taps reached the button, and the draw list check
    // below that there was something to draw.
    EXPECT_EQ(clicks, 3);
    EXPECT_FALSE(Drawn().empty());
}

}  // namespace
}  // namespace uitest
