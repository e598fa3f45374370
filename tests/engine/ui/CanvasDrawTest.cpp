/*
 * Checks what the UI hands to the renderer, without looking at pixels. Each test builds nodes
 * under the fixture's canvas, advances a frame so that the draw list is made, and reads it back
 * through Quads or Drawn. A change to a node shows in the list only after another frame. The tests
 * cover draw order, inherited alpha, image settings, sprite sizes, mask clipping and text sizes.
 * Expected screen positions come from a screen of 720 by 1280 with its centre at (360, 640),
 * except where a test sets another size.
 */
#include "UiFixture.h"

#include "engine/render/Font.h"

#include <memory>

namespace uitest {
namespace {

using CanvasDrawTest = UiFixture;
using engine::Color;
using engine::DrawList2D;

// Makes an opaque white sprite. The buffer holds four bytes per pixel, so it matches the size the
// sprite claims to have.
std::shared_ptr<engine::Sprite> MakeSprite(int width, int height) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->width = width;
    sprite->height = height;
    sprite->pixels.assign(static_cast<std::size_t>(width * height * 4), 255);
    return sprite;
}

TEST_F(CanvasDrawTest, NodesDrawInSiblingOrderAndCanvasesBySortingOrder) {
    // Enabled after the fixture's canvas, but sorted below it.
    GameObject* bottomObject = GameObject::CreateWith<RectTransform>("Bottom");
    // The order -1 against 1 must win over the order in which the canvases were enabled.
    bottomObject->AddComponent<Canvas>()->sortingOrder = -1;
    canvas->sortingOrder = 1;
    ImageNode("Backdrop", AsRect(bottomObject->transform()))->SetColor({1, 0, 0, 1});
    Image* back = ImageNode("Back", nullptr);
    back->SetColor({0, 1, 0, 1});
    Image* front = ImageNode("Front", nullptr);
    front->SetColor({0, 0, 1, 1});
    // An inactive node must add no quad, which is why three are expected from four images.
    ImageNode("Hidden", nullptr)->gameObject()->SetActive(false);
    back->transform()->SetAsLastSibling();  // now drawn after Front

    app.Advance(1);
    const auto quads = Quads();
    ASSERT_EQ(quads.size(), 3u);
    // Red comes from the lower canvas. Then Front's blue precedes Back's green, because Back was
    // moved to the end of its siblings.
    EXPECT_EQ(quads[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(quads[1].color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(quads[2].color, (Color{0, 1, 0, 1}));
}

// The tree has two branches below one panel at 0.5. Inner multiplies its own 0.5 into that, while
// Own ignores its parents and starts afresh.
TEST_F(CanvasDrawTest, CanvasGroupAlphaMultipliesDownTheTreeUnlessAGroupIgnoresItsParents) {
    RectTransform* panel = Node("Panel");
    panel->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    RectTransform* inner = Node("Inner", panel);
    inner->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Image* image = ImageNode("Image", inner);
    image->SetColor({1, 1, 1, 0.8f});
    RectTransform* own = Node("Own", panel);
    auto* ownGroup = own->gameObject()->AddComponent<CanvasGroup>();
    ownGroup->SetAlpha(0.9f);
    ownGroup->SetIgnoreParentGroups(true);
    ImageNode("OwnImage", own);

    app.Advance(1);
    auto quads = Quads();
    ASSERT_EQ(quads.size(), 2u);
    // The image's own 0.8 and the two groups above it multiply to 0.2.
    EXPECT_FLOAT_EQ(quads[0].color.a, 0.8f * 0.5f * 0.5f);
    // OwnImage takes only its nearest group's 0.9; with the panel counted in it would be 0.45.
    EXPECT_FLOAT_EQ(quads[1].color.a, 0.9f);

    // A group at 0 hides everything below it.
    panel->GetComponent<CanvasGroup>()->SetAlpha(0);
    app.Advance(1);
    // This includes OwnImage: ignoring the parent groups keeps their alpha out of the product, but
    // does not save a node from a parent at 0.
    EXPECT_TRUE(Quads().empty());
}

// The settings are given values that can be told apart in the quad, so one that is lost on the way
// to the draw list shows up.
TEST_F(CanvasDrawTest, FilledAndGreyImagesCarryTheirSettingsToTheDrawList) {
    Image* ring = ImageNode("Ring", nullptr);
    ring->SetSprite(MakeSprite(64, 64));
    ring->type = engine::ImageType::Filled;
    ring->fillMethod = engine::FillMethod::Radial360;
    ring->fillOrigin = 2;
    ring->fillClockwise = false;
    ring->SetFillAmount(1.7f);  // clamped
    ring->SetGrey(true);

    app.Advance(1);
    auto quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].type, engine::ImageType::Filled);
    EXPECT_EQ(quads[0].fillMethod, engine::FillMethod::Radial360);
    EXPECT_EQ(quads[0].fillOrigin, 2);
    EXPECT_FALSE(quads[0].fillClockwise);
    // SetFillAmount limited the 1.7 to 1, so the renderer gets a fraction within 0..1.
    EXPECT_FLOAT_EQ(quads[0].fillAmount, 1.0f);
    EXPECT_TRUE(quads[0].grey);
    // The quad refers to the very sprite the image holds, not to a copy of it.
    EXPECT_EQ(quads[0].sprite, ring->sprite().get());

    ring->SetFillAmount(0.25f);
    app.Advance(1);
    EXPECT_FLOAT_EQ(Quads()[0].fillAmount, 0.25f);

    ring->SetFillAmount(0);  // an empty bar draws nothing
    app.Advance(1);
    EXPECT_TRUE(Quads().empty());
}

TEST_F(CanvasDrawTest, NativeSizeAndPreservedAspectFollowTheSprite) {
    RectTransform* hidden = Node("Hidden");
    hidden->gameObject()->SetActive(false);
    // The icon starts at 10 by 10 below an inactive parent, so SetNativeSize has to work on an
    // image that has not woken up.
    Image* icon = ImageNode("Icon", hidden, {0, 0}, {10, 10});  // not awake yet
    icon->SetSprite(MakeSprite(120, 60));
    icon->SetNativeSize();
    EXPECT_EQ(icon->rectTransform()->rect().width, 120);
    EXPECT_EQ(icon->rectTransform()->rect().height, 60);
    hidden->gameObject()->SetActive(true);

    icon->rectTransform()->SetSizeDelta({100, 100});
    icon->preserveAspect = true;
    app.Advance(1);
    const auto quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    // The 2:1 sprite fits into the 100 by 100 rectangle at full width and half height. The 50
    // units left over are split evenly, so y starts at -25 instead of -50.
    EXPECT_EQ(quads[0].rect, (Rect{-50, -25, 100, 50}));
}

TEST_F(CanvasDrawTest, MasksClipWhatLiesBelowThemAndCullWhatIsOutside) {
    RectTransform* viewport = Node("Viewport", {0, 0}, {200, 100});
    viewport->gameObject()->AddComponent<RectMask2D>();
    ImageNode("Inside", viewport, {0, 0}, {50, 50});
    // The viewport spans x from -100 to 100 and this image from 375 to 425, so no part of it can
    // show.
    ImageNode("Outside", viewport, {400, 0}, {50, 50});
    ImageNode("After", nullptr);

    app.Advance(1);
    const DrawList2D& list = Drawn();
    // Three images give two commands, since the one outside the mask is dropped rather than drawn
    // clipped.
    ASSERT_EQ(list.commands().size(), 2u);
    // Must hold before the next check, which uses the command's clip to look up the rectangle.
    ASSERT_GE(list.commands()[0].clip, 0);
    // The clip is in screen pixels: 360 - 100 = 260 and 640 - 50 = 590, with the viewport's size
    // unchanged at this scale.
    EXPECT_EQ(list.clip(list.commands()[0]), (Rect{260, 590, 200, 100}));
    // -1 stands for no clip. After is a sibling of the viewport, so the mask must not reach it.
    EXPECT_EQ(list.commands()[1].clip, -1);
}

TEST_F(CanvasDrawTest, TextIsDrawnAtTheSizeItAppearsOnScreen) {
    // Twice the usual width and height, so the canvas is shown at scale 2 and every size in canvas
    // units must double on the screen.
    engine::Input::screenWidth = 1440;
    engine::Input::screenHeight = 2560;
    RectTransform* label = Node("Label", {0, 0}, {300, 60});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->SetText("关卡7");
    text->fontSize = 30;
    text->alignment = engine::TextAnchor::MiddleLeft;
    text->SetColor({1, 0.5f, 0, 1});
    auto* outline = label->gameObject()->AddComponent<Outline>();
    outline->effectDistance = {2, -2};
    outline->effectColor = {0, 0, 0, 1};

    app.Advance(1);
    const DrawList2D& list = Drawn();
    // The outline travels in the text's style and adds no command of its own.
    ASSERT_EQ(list.commands().size(), 1u);
    const engine::TextCommand& command = list.text(list.commands()[0]);
    EXPECT_EQ(list.TextOf(command), "关卡7");
    // Glyphs are asked for at their final size, 30 * 2 = 60, instead of being made at 30 and
    // stretched. The outline's distance of 2 becomes 4 in the same way.
    EXPECT_EQ(command.style.fontSize, 60);
    EXPECT_EQ(command.style.outlineWidth, 4);
    EXPECT_EQ(command.style.alignment, engine::TextAnchor::MiddleLeft);
    EXPECT_EQ(command.color, (Color{1, 0.5f, 0, 1}));
    const Rect onScreen = ScreenRectOf(command.transform, command.rect);
    // The label is centred at 720 and its 300 units cover 600 pixels, so its left edge is 300
    // pixels left of the centre.
    EXPECT_NEAR(onScreen.x, 720 - 300, 1e-3f);
    EXPECT_NEAR(onScreen.width, 600, 1e-3f);
}

TEST_F(CanvasDrawTest, BestFitPicksTheLargestSizeThatFits) {
    if (!engine::FontLibrary::Default().ready()) GTEST_SKIP() << "no font to measure text with";
    RectTransform* label = Node("Label", {0, 0}, {160, 50});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->SetText("广告未观看完成");
    // Without wrapping the text stays on one line, so its width limits the size and the plain
    // Measure calls below are comparable.
    text->wrap = false;
    text->bestFit = true;
    text->minSize = 10;
    text->maxSize = 60;
    const int size = text->resolvedFontSize();
    // A size strictly between the limits shows that the fit decided it and not minSize or maxSize.
    EXPECT_GT(size, 10);
    EXPECT_LT(size, 60);
    engine::TextStyle style;
    style.fontSize = size;
    EXPECT_LE(engine::FontLibrary::Default().Measure(text->text(), style).width, 160);
    // One step larger must break at least one side of the 160 by 50 rectangle, which proves that
    // the chosen size is the largest that fits.
    style.fontSize = size + 1;
    const engine::TextSize larger = engine::FontLibrary::Default().Measure(text->text(), style);
    EXPECT_TRUE(larger.width > 160 || larger.height > 50);

    text->SetText("完成");
    // Two characters instead of seven leave room for a larger size, and the new text must count
    // without a frame in between.
    EXPECT_GT(text->resolvedFontSize(), size);
    app.Advance(1);
    // At scale 1 the size sent to the renderer is the resolved size itself.
    EXPECT_EQ(Drawn().text(Drawn().commands()[0]).style.fontSize, text->resolvedFontSize());
}

}  // namespace
}  // namespace uitest
