/*
 * Checks the notice views by tapping nodes, letting time pass and looking at what is on screen. A
 * badge built by the test opens and closes the age notice, HidePanel is tried by call and by tap,
 * and three templates are loaded in turn to measure their buttons and texts. Showing and closing
 * are animated, so the tests wait 0.4 s before they rely on a settled view.
 */
#include "game/ui/ViewTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UI.h"
#include "game/screens/AgeTip.h"
#include "game/screens/HidePanel.h"
#include "game/ui/Gradient.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIManager.h"

#include <string>

namespace {

using engine::GameObject;
using namespace engine::ui;

class Notices : public viewtest::ViewFixture {
protected:
    /// A node on the bottom canvas, as a menu would hold it.
    static GameObject* MenuNode(const char* name, engine::Vector2 position, engine::Transform* parent = nullptr) {
        // Without a parent the node goes on the bottom canvas, which must already exist because
        // the result of Find is used unchecked.
        if (!parent) parent = GameObject::Find("/UIRoot/BottomCanvas")->transform();
        GameObject* node = GameObject::CreateWith<RectTransform>(name, parent);
        auto* rect = AsRect(node->transform());
        rect->SetSizeDelta({120, 120});
        rect->SetAnchoredPosition(position);
        // Gives the node a graphic that a tap can hit; Cover below has no button of its own.
        node->AddComponent<Image>();
        return node;
    }
};

TEST_F(Notices, TheAgeBadgeOpensTheAgeNoticeAndItsCloseButtonClosesIt) {
    GameObject* badge = MenuNode("AgeBadge", {-280, 560});
    badge->AddComponent<UIButton>();
    badge->AddComponent<AgeTip>();

    Tap("/UIRoot/BottomCanvas/AgeBadge");
    ASSERT_TRUE(UIManager::Instance().IsTheUIShowing("AgeTipUI"));
    GameObject* panel = GameObject::Find("/UIRoot/MiddleCanvas/AgeTipUI/content");
    ASSERT_NE(panel, nullptr);
    // Has to be checked before any waiting, while the panel is still smaller than its full scale
    // of 1.
    EXPECT_LT(panel->transform()->localScale().x, 1) << "the panel grows in";
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1);

    Tap("/UIRoot/MiddleCanvas/AgeTipUI/content/BtnClose");
    EXPECT_TRUE(UIManager::Instance().IsTheUIShowing("AgeTipUI")) << "it shrinks away first";
    Seconds(0.4f);
    EXPECT_FALSE(UIManager::Instance().IsTheUIShowing("AgeTipUI"));

    // Together with the wait above, the second tap comes 1.0 s after the one on the close button.
    Seconds(0.6f);
    Tap("/UIRoot/BottomCanvas/AgeBadge");
    EXPECT_TRUE(UIManager::Instance().IsTheUIShowing("AgeTipUI")) << "and opens again";
}

// Hiding must stay with the node that carries the component: the parent remains active when the
// child hides itself.
TEST_F(Notices, HidePanelHidesOnlyItsOwnNodeOnACallOrATap) {
    GameObject* cover = MenuNode("Cover", {0, 0});
    GameObject* inner = MenuNode("Inner", {0, 0}, cover->transform());
    auto* hide = inner->AddComponent<HidePanel>();
    hide->DeActive();
    EXPECT_FALSE(inner->activeSelf());
    EXPECT_TRUE(cover->activeSelf());

    // Inner has the same place and size as Cover, so it could have taken this tap. It is already
    // hidden by the call above, which leaves Cover to receive it.
    cover->AddComponent<HidePanel>();
    Tap("/UIRoot/BottomCanvas/Cover");
    EXPECT_FALSE(cover->activeSelf());
}

TEST_F(Notices, EachTemplateLoadsCleanlyOnItsCanvasWithReadableTextsAndFingerSizedButtons) {
    struct Case {
        const char* name;
        const char* canvas;
    };
    for (const Case c : {Case{"SettingUI", "TopCanvas"}, Case{"PrivacyUI", "MiddleCanvas"}, Case{"AgeTipUI", "MiddleCanvas"}}) {
        // A new capture for each template, made before the view is shown, so that messages from
        // loading are counted and charged to the right one.
        engine::LogCapture log;
        UIManager::Instance().ShowGameUI(c.name);
        Seconds(0.4f);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << c.name;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << c.name;
        GameObject* view = GameObject::Find(std::string("/UIRoot/") + c.canvas + "/" + c.name);
        ASSERT_NE(view, nullptr) << c.name;
        // Brings the layout up to date, since the sizes measured below depend on it.
        Canvas::ForceUpdateCanvases();
        for (Button* button : view->GetComponentsInChildren<Button>(true)) {
            const engine::Rect r = AsRect(button->transform())->rect();
            // The shorter side counts: a button of 200 by 80 would fail.
            EXPECT_GE(std::min(r.width, r.height), 90) << c.name << " " << button->transform()->Path();
        }
        for (Text* text : view->GetComponentsInChildren<Text>(true)) {
            const engine::Rect r = AsRect(text->transform())->rect();
            // One unit is allowed for rounding, so a text 41 high still passes in a rect 40 high.
            EXPECT_LE(text->preferredHeight(), r.height + 1) << c.name << " " << text->transform()->Path() << " overflows";
            // A wrapping text breaks its lines to fit the width, so only its height can overflow.
            // Text on a single line has to fit in width as well.
            if (!text->wrap) {
                EXPECT_LE(text->preferredWidth(), r.width + 1) << c.name << " " << text->transform()->Path();
            }
        }
        UIManager::Instance().CloseGameUI(c.name);
    }

    // The titles' gradients come from their templates' colour texts.
    UIManager::Instance().ShowGameUI("SettingUI");
    const auto* title = GameObject::Find("/UIRoot/TopCanvas/SettingUI")->transform()->Find("BG/Title/Text");
    ASSERT_NE(title, nullptr);
    const Gradient* gradient = title->gameObject()->GetComponent<Gradient>();
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->topColor, (Gradient::Color32{255, 255, 255, 255}));
    EXPECT_EQ(gradient->bottomColor, (Gradient::Color32{255, 227, 138, 255}));
}

}  // namespace
