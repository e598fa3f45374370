/*
 * Checks which object a screen point hits when images overlap, belong to different canvases or are
 * transformed. The first test runs a table of cases: each builds a fresh stack of two images,
 * applies one change and asks for the topmost hit at a fixed point. The others compare the full
 * hit list and single queries at points chosen to fall inside some rectangles and outside others.
 * The queries are made directly, without pressing the pointer.
 */
#include "UiFixture.h"

#include <functional>

namespace uitest {
namespace {

using RaycastTest = UiFixture;

/// A 200 × 200 image "Back" and a 100 × 100 image "Front" over it, both at the canvas centre,
/// in a container of their own.
struct Stack {
    RectTransform* container;
    Image* back;
    Image* front;
};

struct HitCase {
    const char* name;
    // Run on a newly built stack just before the query, with no frame in between, so the change
    // has to count at once.
    std::function<void(Stack&)> change;
    const char* expected;  // null: nothing
};

TEST_F(RaycastTest, TheTopmostTargetIsTheLastDrawnThatTakesHits) {
    const HitCase cases[] = {
        {"both take hits", [](Stack&) {}, "Front"},
        {"front is no raycast target", [](Stack& s) { s.front->raycastTarget = false; }, "Back"},
        {"front is inactive", [](Stack& s) { s.front->gameObject()->SetActive(false); }, "Back"},
        {"front's image is disabled", [](Stack& s) { s.front->SetEnabled(false); }, "Back"},
        {"a group above front lets hits through",
         [](Stack& s) {
             // The lambdas capture nothing, so the helper is called as a static member through the
             // fixture's name.
             RectTransform* group = UiFixture::Node("Group", s.container);
             group->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
             // Passing false keeps the local placement instead of the world one. The group comes
             // after Back in the container, so Front would still win if its hits were not let
             // through.
             s.front->transform()->SetParent(group, false);
         },
         "Back"},
        {"a group that is only not interactable still blocks",
         [](Stack& s) { s.front->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false); }, "Front"},
        {"front is masked away",
         [](Stack& s) {
             // The mask covers x 250 to 350 in the container, while Front is shifted back over the
             // centre. The queried point is inside the image but outside the mask.
             RectTransform* mask = UiFixture::Node("Mask", s.container, {300, 0}, {100, 100});
             mask->gameObject()->AddComponent<RectMask2D>();
             s.front->transform()->SetParent(mask, false);
             AsRect(s.front->transform())->SetAnchoredPosition({-300, 0});  // still over the point
         },
         "Back"},
        {"front's own canvas has no raycaster", [](Stack& s) { s.front->gameObject()->AddComponent<Canvas>(); },
         "Back"},
        {"front is scaled to nothing",
         [](Stack& s) {
             s.front->transform()->SetLocalScale({0, 0, 0});
         },
         "Back"},
        {"back is being destroyed too",
         [](Stack& s) {
             // Front is taken out first, so that Back is the one candidate left. Its destruction
             // has been requested but no frame has passed, and it must already be skipped.
             s.front->raycastTarget = false;
             engine::Destroy(s.back->gameObject());
         },
         nullptr},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* container = Node("Container", {0, 0}, {400, 400});
        Stack stack{container, ImageNode("Back", container, {0, 0}, {200, 200}), ImageNode("Front", container)};
        c.change(stack);
        // Off centre, but well inside both images, which reach 50 and 100 units from the centre.
        GameObject* hit = EventSystem::TopmostAt(Screen({10, 10}));
        if (c.expected) {
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(hit->name(), c.expected);
        } else {
            EXPECT_EQ(hit, nullptr);
        }
        engine::Destroy(container->gameObject());
        // Lets the destruction take effect before the next case, so that images from this one
        // cannot be hit there.
        app.Advance(1);
    }
}

TEST_F(RaycastTest, HigherCanvasesAreSearchedFirstAndAllHitsComeTopmostFirst) {
    ImageNode("Lower", nullptr, {0, 0}, {300, 300});
    GameObject* topObject = GameObject::CreateWith<RectTransform>("TopCanvas");
    // Sorting order 2 puts this canvas in front, so Upper comes before Last although Last is
    // created later.
    topObject->AddComponent<Canvas>()->sortingOrder = 2;
    topObject->AddComponent<GraphicRaycaster>();
    ImageNode("Upper", AsRect(topObject->transform()), {0, 0}, {50, 50});
    ImageNode("Last", nullptr, {0, 0}, {200, 200});  // drawn last on the lower canvas

    std::vector<RaycastResult> hits;
    RaycastAll(Screen({0, 0}), hits);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject->name(), "Upper");
    EXPECT_EQ(hits[1].gameObject->name(), "Last");
    EXPECT_EQ(hits[2].gameObject->name(), "Lower");
    // Upper reaches 25 units from the centre, Last 100 and Lower 150. The three points therefore
    // drop one image after another, until nothing is left at x 200.
    EXPECT_EQ(EventSystem::TopmostAt(Screen({80, 80}))->name(), "Last");
    EXPECT_EQ(EventSystem::TopmostAt(Screen({140, 140}))->name(), "Lower");
    EXPECT_EQ(EventSystem::TopmostAt(Screen({200, 0})), nullptr);
}

TEST_F(RaycastTest, RotatedAndScaledNodesAreHitWhereTheyAreDrawn) {
    Image* bar = ImageNode("Bar", nullptr, {0, 0}, {200, 20});
    bar->transform()->SetLocalEulerAngles({0, 0, 90});  // now tall and thin
    // The scale acts along the bar's own length, before the rotation: 200 becomes 300, now
    // upright. It reaches 150 up and down but 10 to either side, so 140 hits, 160 misses, and (60,
    // 0), which the unrotated bar would cover, misses too.
    bar->transform()->SetLocalScale({1.5f, 1, 1});
    EXPECT_NE(EventSystem::TopmostAt(Screen({0, 140})), nullptr);
    EXPECT_EQ(EventSystem::TopmostAt(Screen({0, 160})), nullptr);
    EXPECT_EQ(EventSystem::TopmostAt(Screen({60, 0})), nullptr);
}

}  // namespace
}  // namespace uitest
