/*
 * Starts tweens on UI components, advances the clock and reads the properties back halfway and
 * after the end. It also checks that a tween is bound to its component, so killing or destroying
 * the node ends it without a completion call, and that a null target yields an inactive tween and
 * a logged error.
 */
#include "UiFixture.h"

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"

namespace uitest {
namespace {

using UITweenTest = UiFixture;
using engine::Ease;

TEST_F(UITweenTest, UIPropertiesGlideToTheirTargets) {
    Image* image = ImageNode("Image", nullptr);
    image->SetColor({1, 0, 0, 1});
    auto* group = image->gameObject()->AddComponent<CanvasGroup>();
    RectTransform* rect = image->rectTransform();

    DOFade(image, 0, 0.2f).SetEase(Ease::Linear);
    DOFade(group, 0.5f, 0.2f).SetEase(Ease::Linear);
    DOFillAmount(image, 0.5f, 0.2f).SetEase(Ease::Linear);
    DOAnchorPos(rect, {100, -50}, 0.2f).SetEase(Ease::Linear);
    DOSizeDelta(rect, {300, 100}, 0.2f).SetEase(Ease::Linear);
    app.AdvanceSeconds(0.1f);
    // Half of the 0.2 seconds has passed, so each linear tween is at its midpoint: the group's
    // alpha goes from 1 to 0.5 and stands at 0.75, the width from 100 to 300 and stands at 200.
    // The tolerances absorb the frame step.
    EXPECT_NEAR(image->color().a, 0.5f, 0.02f);
    EXPECT_EQ(image->color().r, 1);  // a fade keeps the colour
    EXPECT_NEAR(group->alpha(), 0.75f, 0.02f);
    EXPECT_NEAR(image->fillAmount(), 0.75f, 0.02f);
    EXPECT_NEAR(rect->anchoredPosition().x, 50, 1);
    EXPECT_NEAR(rect->sizeDelta().x, 200, 1);
    app.AdvanceSeconds(0.15f);
    // Past the end the values must equal their targets exactly.
    EXPECT_EQ(image->color().a, 0);
    EXPECT_EQ(group->alpha(), 0.5f);
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{100, -50}));
    EXPECT_EQ(rect->sizeDelta(), (Vector2{300, 100}));
}

TEST_F(UITweenTest, TweensBelongToTheirComponentAndEndWithIt) {
    Image* image = ImageNode("Image", nullptr);
    bool completed = false;
    DOFade(image, 0, 0.5f).OnComplete([&completed] { completed = true; });
    DOAnchorPosX(image->rectTransform(), 200, 0.5f);
    app.AdvanceSeconds(0.1f);
    // The fade belongs to the image and the move to its RectTransform, which makes two.
    EXPECT_EQ(engine::tween::Kill(image->gameObject()), 2);  // the node's kill covers its parts
    const float alpha = image->color().a;
    app.AdvanceSeconds(0.5f);
    EXPECT_EQ(image->color().a, alpha);
    EXPECT_FALSE(completed);

    DOFade(image, 0, 0.5f).OnComplete([&completed] { completed = true; });
    engine::Destroy(image->gameObject());
    app.AdvanceSeconds(0.6f);
    EXPECT_FALSE(completed);

    engine::LogCapture capture;
    EXPECT_FALSE(DOFillAmount(nullptr, 1, 0.1f).IsActive());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "DOFillAmount: the target is null"));
}

TEST_F(UITweenTest, AScrollPositionTweensToAPage) {
    RectTransform* view = Node("View", {0, 0}, {300, 300});
    RectTransform* content = Node("Content", view, {0, 0}, {1200, 300});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->SetHorizontalNormalizedPosition(0);
    DOHorizontalNormalizedPos(scroll, 2.0f / 3.0f, 0.3f);
    app.AdvanceSeconds(0.35f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 2.0f / 3.0f, 1e-4f);
    // The range is 1200 - 300 = 900. At position 0 the left edges meet, which puts the content's
    // centre at 600 - 150 = 450; two thirds of the range moves it 600 to the left.
    EXPECT_NEAR(content->anchoredPosition().x, 450 - 600, 0.05f);
}

}  // namespace
}  // namespace uitest
