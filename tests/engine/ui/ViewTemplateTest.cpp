/*
 * Writes JSON view templates into a temporary resource folder, loads them as prefabs and
 * instantiates them under the canvas. The first test checks that the fields arrive in the right
 * components and that the resulting widgets react to taps, frames and animation. The second copies
 * a node and checks which references move to the copy. The last feeds in bad values and expects a
 * precise error for each while the rest of the view still loads.
 */
#include "UiFixture.h"

#include "engine/core/Log.h"
#include "engine/prefs/TempFolder.h"
#include "engine/render/Image.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Prefab.h"

namespace uitest {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Resources;
using testing_support::TempFolder;
using testing_support::WriteFile;

// References to other nodes are paths that start at the node holding the component: "." is the
// node itself, ".." its parent and "Viewport/ContentGroup" a descendant. Sprites are named by
// their path below the resource root, without an extension. Colours appear both as hex strings and
// as lists of numbers. The tests below look up nodes by these names and compare these numbers, so
// a change here has to be carried over to them.
constexpr const char* kShopTemplate = R"json({
  "name": "ShopUI",
  "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
  "components": [ { "type": "Canvas" }, { "type": "GraphicRaycaster" },
                  { "type": "CanvasGroup", "alpha": 0.5 },
                  { "type": "Animator", "defaultState": "Idle",
                    "clips": [ { "name": "Close", "length": 0.2,
                                 "curves": [ { "path": "Content", "property": "localScale", "keys": [[0, 1], [0.2, 0]] } ] } ],
                    "states": [ { "name": "Idle" }, { "name": "Close", "clip": "Close" } ] } ],
  "children": [
    { "name": "Content", "rect": { "sizeDelta": [600, 900] },
      "children": [
        { "name": "BtnBuy",
          "rect": { "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "sizeDelta": [240, 90], "anchoredPosition": [0, 40] },
          "components": [
            { "type": "Image", "sprite": "Image/btn_yellow", "imageType": "Sliced", "color": "#FFCC00" },
            { "type": "Button", "targetGraphic": ".", "colors": { "pressedColor": [0.7, 0.7, 0.7], "fadeDuration": 0 } } ],
          "children": [
            { "name": "TextBuyCoinNum", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
              "components": [
                { "type": "Text", "text": "500", "fontSize": 40, "bold": true, "alignment": "MiddleRight", "raycastTarget": false },
                { "type": "Outline", "effectColor": "#000000FF", "effectDistance": [2, -2] } ] } ] },
        { "name": "ImgProgress", "rect": { "sizeDelta": [400, 30], "anchoredPosition": [0, 300] },
          "components": [ { "type": "Image", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.3, "grey": true } ] },
        { "name": "Toggle", "rect": { "sizeDelta": [600, 80], "anchoredPosition": [0, 400] },
          "components": [ { "type": "ToggleGroup" } ],
          "children": [
            { "name": "Weapon", "rect": { "anchoredPosition": [-200, 0] },
              "components": [ { "type": "Image" }, { "type": "Toggle", "group": "..", "isOn": true, "graphic": "Check" } ],
              "children": [ { "name": "Check", "rect": { "sizeDelta": [40, 40] }, "components": [ { "type": "Image", "raycastTarget": false } ] } ] },
            { "name": "Skin", "rect": { "anchoredPosition": [0, 0] },
              "components": [ { "type": "Image" }, { "type": "Toggle", "group": "..", "isOn": true } ] } ] },
        { "name": "ScrollView", "rect": { "sizeDelta": [500, 300] },
          "components": [ { "type": "ScrollRect", "content": "Viewport/ContentGroup", "viewport": "Viewport", "vertical": false,
                            "movementType": "Clamped" } ],
          "children": [ { "name": "Viewport", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
                          "components": [ { "type": "RectMask2D" }, { "type": "Image" } ],
                          "children": [ { "name": "ContentGroup", "rect": { "sizeDelta": [1500, 300] },
                                          "components": [ { "type": "HorizontalLayoutGroup", "spacing": 10,
                                                            "padding": { "left": 5 } } ] } ] } ] } ] } ]
})json";

struct ViewTemplateTest : UiFixture {
    TempFolder folder;

    ViewTemplateTest() {
        std::filesystem::create_directories(folder.path() / "Prefabs/UI");
        std::filesystem::create_directories(folder.path() / "Image");
        // This is the engine's pixel buffer, not the UI component that plain Image means elsewhere
        // in these tests. It needs four bytes for each pixel, and its 48 × 24 size is unusual
        // enough to recognise the sprite again.
        engine::Image png;
        png.width = 48;
        png.height = 24;
        png.rgba.assign(48 * 24 * 4, 200);
        EXPECT_TRUE(engine::WritePng(png, folder.path() / "Image/btn_yellow.png"));
        // The root is shared by the whole process, so the destructor has to set it back for the
        // tests that follow. Its body runs before the folder member is destroyed, so the root
        // never points at a folder already gone.
        Resources::SetRoot(folder.path());
    }
    ~ViewTemplateTest() override { Resources::SetRoot(CROWDRUNNER_ASSET_DIR); }

    // The name serves both as the file name and as the load path, which leaves out ".json". The
    // file has to be written before Load looks for it.
    GameObject* Show(const char* name, const std::string& json) {
        WriteFile(folder.path() / "Prefabs/UI" / (std::string(name) + ".json"), json);
        return engine::Instantiate(Resources::Load<engine::Prefab>(std::string("Prefabs/UI/") + name), root);
    }
};

TEST_F(ViewTemplateTest, AViewTemplateBindsEveryFieldOfItsWidgets) {
    // Capturing starts before the view is loaded, so that errors from parsing and binding are
    // counted too.
    LogCapture capture;
    GameObject* view = Show("ShopUI", kShopTemplate);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    engine::Transform* t = view->transform();

    auto* buy = t->Find("Content/BtnBuy")->GetComponent<Button>();
    auto* buyImage = t->Find("Content/BtnBuy")->GetComponent<Image>();
    ASSERT_NE(buy, nullptr);
    ASSERT_NE(buyImage, nullptr);
    ASSERT_NE(buyImage->sprite(), nullptr);
    EXPECT_EQ(buyImage->sprite()->width, 48);
    EXPECT_EQ(buyImage->type, engine::ImageType::Sliced);
    // CC is 204, and 204 / 255 = 0.8; a colour without an alpha part comes out opaque.
    EXPECT_EQ(buyImage->color(), (engine::Color{1, 0.8f, 0, 1}));
    EXPECT_EQ(buy->targetGraphic.Get(), buyImage);
    EXPECT_FLOAT_EQ(buy->colors.pressedColor.r, 0.7f);
    EXPECT_EQ(AsRect(buy->transform())->anchoredPosition(), (Vector2{0, 40}));

    auto* label = t->Find("Content/BtnBuy/TextBuyCoinNum")->GetComponent<Text>();
    EXPECT_EQ(label->text(), "500");
    EXPECT_EQ(label->fontSize, 40);
    EXPECT_TRUE(label->bold);
    EXPECT_EQ(label->alignment, engine::TextAnchor::MiddleRight);
    EXPECT_FALSE(label->raycastTarget);
    // The label is stretched over its parent with no size delta, so it takes the button's width of
    // 240.
    EXPECT_EQ(label->rectTransform()->rect().width, 240);

    auto* progress = t->Find("Content/ImgProgress")->GetComponent<Image>();
    EXPECT_EQ(progress->fillMethod, engine::FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(progress->fillAmount(), 0.3f);
    EXPECT_TRUE(progress->grey());

    // Both tabs were authored on; the one enabled last stays on.
    auto* weapon = t->Find("Content/Toggle/Weapon")->GetComponent<Toggle>();
    auto* skin = t->Find("Content/Toggle/Skin")->GetComponent<Toggle>();
    // The group settles which of its toggles stays on by the end of this frame, so the states are
    // read after it.
    app.Advance(1);
    EXPECT_EQ(weapon->group(), t->Find("Content/Toggle")->GetComponent<ToggleGroup>());
    EXPECT_FALSE(weapon->isOn());
    EXPECT_TRUE(skin->isOn());
    EXPECT_EQ(weapon->graphic.Get(), t->Find("Content/Toggle/Weapon/Check")->GetComponent<Image>());

    auto* scroll = t->Find("Content/ScrollView")->GetComponent<ScrollRect>();
    EXPECT_EQ(scroll->content.Get(), AsRect(t->Find("Content/ScrollView/Viewport/ContentGroup")));
    EXPECT_EQ(scroll->movementType, MovementType::Clamped);
    EXPECT_FALSE(scroll->vertical);
    auto* layout = t->Find("Content/ScrollView/Viewport/ContentGroup")->GetComponent<HorizontalLayoutGroup>();
    EXPECT_EQ(layout->spacing, 10);
    EXPECT_EQ(layout->padding.left, 5);

    // The widgets work: the label passes the tap to its button.
    int clicks = 0;
    buy->onClick.Add(this, [&clicks] { ++clicks; });
    // Asking for the node's centre on screen spares the test from working it out through the
    // nested anchors. The tap comes before the Close animation, which shrinks the content.
    Tap(EventSystem::ScreenCenterOf(*AsRect(buy->transform())));
    EXPECT_EQ(clicks, 1);

    auto* animator = view->GetComponent<Animator>();
    animator->Play("Close");
    app.AdvanceSeconds(0.1f);
    // The curve runs from 1 at 0 seconds to 0 at 0.2, so after 0.1 seconds the scale is about 0.5.
    EXPECT_NEAR(t->Find("Content")->localScale().x, 0.5f, 0.02f);
}

TEST_F(ViewTemplateTest, ACopiedCellKeepsItsFieldsAndPointsIntoItself) {
    GameObject* view = Show("ShopUI", kShopTemplate);
    engine::Transform* tabs = view->transform()->Find("Content/Toggle");
    GameObject* original = tabs->Find("Weapon")->gameObject();
    // A parent outside the tab group, so the copy can only keep its group through the copied
    // reference and not through its place in the tree.
    RectTransform* elsewhere = Node("Elsewhere", {0, -400}, {300, 300});

    auto* source = original->GetComponent<Toggle>();
    // Skin was authored on as well and may have switched this toggle off, so it is turned on
    // explicitly before it is copied.
    source->SetIsOn(true);
    GameObject* copy = engine::Instantiate(original, elsewhere);
    auto* toggle = copy->GetComponent<Toggle>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FALSE(source->isOn());  // the copy arrived on, in the same group
    // A reference to a node inside the copied tree is redirected to the matching node of the copy,
    // while the group, which lies outside that tree, stays shared.
    EXPECT_EQ(toggle->graphic.Get(), copy->transform()->Find("Check")->GetComponent<Image>());  // its own checkmark
    EXPECT_EQ(toggle->group(), tabs->GetComponent<ToggleGroup>());  // the same group as the original
    // The template gives this toggle no targetGraphic, yet the copy ends up with the image on its
    // own node and not the original's.
    EXPECT_EQ(toggle->targetGraphic.Get(), copy->GetComponent<Image>());
    // The anchored position is copied as it is, although the new parent has another size and
    // place.
    EXPECT_EQ(AsRect(copy->transform())->anchoredPosition(), (Vector2{-200, 0}));
    EXPECT_EQ(AsRect(copy->transform()->Find("Check"))->sizeDelta(), (Vector2{40, 40}));
}

TEST_F(ViewTemplateTest, BadValuesAreReportedWithFileNodeAndFieldAndLeftAtTheirDefaults) {
    LogCapture capture;
    // One node carries five separate mistakes: a list that is too short, an unknown enum name,
    // text where a number belongs, a missing sprite and a path to no node. Each must be reported
    // by itself, so one bad field may not hide the next.
    GameObject* view = Show("BadUI", R"json({
      "name": "BadUI",
      "children": [ { "name": "Icon", "rect": { "sizeDelta": [10] },
                      "components": [ { "type": "Image", "imageType": "Tiled", "fillAmount": "full", "sprite": "Image/none" },
                                      { "type": "Button", "targetGraphic": "Nowhere" } ] } ]
    })json");
    // Bad fields do not stop the view from being created.
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error,
                                 "Prefabs/UI/BadUI.json: node \"BadUI/Icon\": Image.imageType: unknown ImageType "
                                 "\"Tiled\" (one of Simple, Sliced, Filled)"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error,
                                 "Prefabs/UI/BadUI.json: node \"BadUI/Icon\": Image.fillAmount: expected a number"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "node \"BadUI/Icon\": Image.sprite: no sprite at \"Image/none\""));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "node \"BadUI/Icon\": Button.targetGraphic: no node at \"Nowhere\""));
    EXPECT_TRUE(capture.Contains(LogLevel::Error,
                                 "node \"BadUI/Icon\": RectTransform.sizeDelta: expected a list of 2 numbers"));

    auto* image = view->transform()->Find("Icon")->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    // A rejected field leaves the component as if it had not been written: a simple image,
    // completely filled, on a node of the default 100 × 100 size.
    EXPECT_EQ(image->type, engine::ImageType::Simple);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
    EXPECT_EQ(AsRect(image->transform())->sizeDelta(), (Vector2{100, 100}));
    // The button still found its own graphic.
    EXPECT_EQ(image->GetComponent<Button>()->targetGraphic.Get(), image);
}

}  // namespace
}  // namespace uitest
