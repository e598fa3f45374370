/*
 * Drives the view manager through the life of a view: load, show, bring to front, close, reuse and
 * destroy. Small test controllers, registered by class name, write each callback they get into one
 * shared list, and the tests compare that list with the expected order. They also read the node
 * tree, the manager's own answers and the log. Time moves only when a test advances frames, so a
 * check straight after a call sees what happened at once, and one after a wait sees what an
 * animation finished.
 */
#include "ViewTestFixture.h"

#include "engine/core/Log.h"
#include "engine/ui/UI.h"
#include "game/ui/PopAnimUIBase.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIManager_GetUIClass.h"
#include "support/TestTypes.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// Shared by all the controllers, so entries from different views keep their true order. It
// outlives a test, which is why the fixture's constructor clears it.
std::vector<std::string> calls;

// Templated on the base, so the same recording works for plain views and for animated pop-ups.
template <typename Base>
class Recording : public Base {
public:
    explicit Recording(std::string name) : name_(std::move(name)) {}
    void OnInitialize(engine::Transform* root) override {
        // The base's own setup runs before the entry is written.
        Base::OnInitialize(root);
        calls.push_back(name_ + ":init");
    }
    void OnShow(const UIArgs& paras) override {
        // Shown with {1} the plain view records "plain:show:1", without arguments "plain:show".
        // The first argument must be an int, as any_cast throws on another type.
        calls.push_back(name_ + ":show" + (paras.empty() ? "" : ":" + std::to_string(std::any_cast<int>(paras[0]))));
    }
    void OnClose() override { calls.push_back(name_ + ":close"); }
    void OnDestory() override { calls.push_back(name_ + ":destroy"); }

private:
    std::string name_;
};

class TestPlainUI : public Recording<UIBase> {
public:
    TestPlainUI() : Recording("plain") {}
};
class TestPopUI : public Recording<PopAnimUIBase> {
public:
    TestPopUI() : Recording("pop") {}
    // On a canvas of its own, apart from the other test views, which sit on the middle one; the
    // canvas filter and draw order tests depend on this.
    [[nodiscard]] EUICanvas GetUICanvas() const override { return EUICanvas::Top; }
};
class TestFlatPopUI : public Recording<PopAnimUIBase> {
public:
    TestFlatPopUI() : Recording("flat") {}
};
/// Registered, with no template.
class TestMissingUI : public Recording<UIBase> {
public:
    TestMissingUI() : Recording("missing") {}
};

// Ties the class to its name, the string that ShowGameUI looks it up by.
TEST_UI_CLASS(TestPlainUI);
TEST_UI_CLASS(TestPopUI);
TEST_UI_CLASS(TestFlatPopUI);
TEST_UI_CLASS(TestMissingUI);

class ViewManager : public viewtest::ViewFixture {
protected:
    ViewManager() : ViewFixture(viewtest::FixtureAssets()) { calls.clear(); }
    UIManager& ui = UIManager::Instance();

    engine::Transform* Panel() { return engine::GameObject::Find("/UIRoot/TopCanvas/TestPopUI/Panel")->transform(); }
    // The callback holds a reference, so the counter must live until a pending close has finished.
    std::function<void()> Count(int& counter) {
        return [&counter] { ++counter; };
    }
};

TEST_F(ViewManager, ASecondShowOnlyBringsTheViewToTheFront) {
    ui.ShowGameUI("TestPlainUI", {1});
    ui.ShowGameUI("TestFlatPopUI");
    engine::Transform* middle = ui.MiddleCanvas();
    ASSERT_EQ(middle->childCount(), 2);
    EXPECT_EQ(middle->GetChild(1)->gameObject()->name(), "TestFlatPopUI");

    // The view is already showing, so the argument 2 never reaches OnShow; the view only moves to
    // the last child, which is the front.
    ui.ShowGameUI("TestPlainUI", {2});
    EXPECT_THAT(calls, ElementsAre("plain:init", "plain:show:1", "flat:init", "flat:show"));
    EXPECT_EQ(middle->GetChild(1)->gameObject()->name(), "TestPlainUI");
    EXPECT_EQ(ui.CurrentView_Name(), "TestPlainUI");
    EXPECT_THAT(ui.ShowingViews(), ElementsAre("TestPlainUI", "TestFlatPopUI"));
}

TEST_F(ViewManager, AClosedViewStaysLoadedAndIsReusedWithoutASecondInitialize) {
    ui.ShowGameUI("TestPlainUI", {1});
    UIBase* controller = ui.GetUIByName("TestPlainUI");
    engine::GameObject* node = engine::GameObject::Find("/UIRoot/MiddleCanvas/TestPlainUI");
    int closed = 0;
    ui.CloseGameUI("TestPlainUI", Count(closed));
    // True without a frame in between: a plain view has no animation to wait for.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(node->activeSelf());
    EXPECT_FALSE(ui.IsTheUIShowing("TestPlainUI"));
    // Hidden but still held by the manager, which is what lets the next show skip OnInitialize.
    EXPECT_TRUE(ui.IsUIOpened("TestPlainUI"));

    ui.ShowGameUI("TestPlainUI", {3});
    EXPECT_TRUE(node->activeSelf());
    EXPECT_EQ(ui.GetUIByName("TestPlainUI"), controller);
    EXPECT_THAT(calls, ElementsAre("plain:init", "plain:show:1", "plain:close", "plain:show:3"));
}

TEST_F(ViewManager, APreloadedViewIsBuiltHiddenAndItsFirstShowOnlyShowsIt) {
    ui.PreloadGameUI("TestPlainUI");
    engine::Transform* found = ui.MiddleCanvas()->Find("TestPlainUI");
    ASSERT_NE(found, nullptr);
    engine::GameObject* node = found->gameObject();
    EXPECT_FALSE(node->activeSelf());
    EXPECT_FALSE(ui.IsTheUIShowing("TestPlainUI"));
    EXPECT_THAT(calls, ElementsAre("plain:init"));

    // The first preload has already recorded the init, so this one must add neither a call nor a
    // second child.
    ui.PreloadGameUI("TestPlainUI");  // already there: nothing again
    ui.ShowGameUI("TestPlainUI", {4});
    EXPECT_TRUE(node->activeSelf());
    EXPECT_EQ(ui.MiddleCanvas()->childCount(), 1);
    EXPECT_THAT(calls, ElementsAre("plain:init", "plain:show:4"));
}

TEST_F(ViewManager, ClosingAViewThatIsNotShowingNeverCallsBack) {
    int closed = 0;
    ui.CloseGameUI("TestPlainUI", Count(closed));  // never shown
    ui.ShowGameUI("TestPlainUI");
    ui.CloseGameUI("TestPlainUI");
    ui.CloseGameUI("TestPlainUI", Count(closed));  // hidden
    // Half a second of frames gives a wrongly delayed callback the time to show itself.
    Frames(30);
    EXPECT_EQ(closed, 0);
    EXPECT_THAT(calls, ElementsAre("plain:init", "plain:show", "plain:close"));
}

TEST_F(ViewManager, APopUpScalesInAndOutAndHidesOnlyWhenItsCloseAnimationEnds) {
    ui.ShowGameUI("TestPopUI");
    engine::Transform* panel = Panel();
    // Scaled to zero by the show call itself, so the panel is not seen at full size before the
    // first step.
    EXPECT_EQ(panel->localScale(), engine::Vector3(0));
    Seconds(0.15f);
    // The animation takes 0.3 s. With the usual overshoot of 1.70158, OutBack is at about 1.09
    // after half of it.
    EXPECT_GT(panel->localScale().x, 0.5f);  // OutBack is past half way at half time
    Seconds(0.2f);
    EXPECT_EQ(panel->localScale(), engine::Vector3(1));

    int closed = 0;
    ui.CloseGameUI("TestPopUI", Count(closed));
    Seconds(0.15f);
    EXPECT_EQ(closed, 0);
    // A view counts as showing until its close animation ends.
    EXPECT_TRUE(ui.IsTheUIShowing("TestPopUI"));
    // Mirrors the opening: half way through, the scale is again about 1.09 before it drops to
    // zero.
    EXPECT_GT(panel->localScale().x, 1.0f);  // InBack first swells a little
    Seconds(0.2f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(panel->localScale(), engine::Vector3(0));
    EXPECT_FALSE(ui.IsTheUIShowing("TestPopUI"));
    // The view's root node is what gets switched off, not just the panel.
    EXPECT_FALSE(panel->parent()->gameObject()->activeSelf());
}

TEST_F(ViewManager, ClosingAgainDuringTheCloseAnimationWaitsForIt) {
    ui.ShowGameUI("TestPopUI");
    Seconds(0.4f);
    std::vector<int> order;
    ui.CloseGameUI("TestPopUI", [&order] { order.push_back(1); });
    Seconds(0.1f);
    ui.CloseGameUI("TestPopUI", [&order] { order.push_back(2); });
    // 0.35 s after the first close, past its 0.3 s. An animation restarted by the second close
    // would run until 0.4 s. Both callbacks run, in the order given, but OnClose is recorded once.
    Seconds(0.25f);  // the first animation has ended; a restarted one would still run
    EXPECT_THAT(order, ElementsAre(1, 2));
    EXPECT_THAT(calls, ElementsAre("pop:init", "pop:show", "pop:close"));
    EXPECT_FALSE(ui.IsTheUIShowing("TestPopUI"));
}

TEST_F(ViewManager, ShowingDuringTheCloseAnimationOnlyBringsToFrontAndTheViewStillHides) {
    ui.ShowGameUI("TestPopUI");
    Seconds(0.4f);
    ui.CloseGameUI("TestPopUI");
    Seconds(0.1f);
    // The view still counts as showing, so this takes the bring-to-front path: the 7 is dropped
    // and the running close is not cancelled.
    ui.ShowGameUI("TestPopUI", {7});
    EXPECT_EQ(ui.CurrentView_Name(), "TestPopUI");
    Seconds(0.3f);
    EXPECT_FALSE(ui.IsTheUIShowing("TestPopUI"));
    EXPECT_THAT(calls, ElementsAre("pop:init", "pop:show", "pop:close"));
}

TEST_F(ViewManager, APopUpWithoutAPanelShowsAndClosesAtOnce) {
    ui.ShowGameUI("TestFlatPopUI");
    int closed = 0;
    ui.CloseGameUI("TestFlatPopUI", Count(closed));
    // With no panel to animate, the close completes inside the call.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ui.IsTheUIShowing("TestFlatPopUI"));
}

TEST_F(ViewManager, CloseAllEmptiesTheShowingListAsAnimationsFinish) {
    ui.ShowGameUI("TestPlainUI");
    ui.ShowGameUI("TestPopUI");
    Seconds(0.4f);
    ui.CloseAllGameUI();
    // The plain view left the list at once; the pop-up stays until its animation ends.
    EXPECT_THAT(ui.ShowingViews(), ElementsAre("TestPopUI"));
    Seconds(0.4f);
    EXPECT_EQ(ui.ShowingViewCount(), 0);
}

TEST_F(ViewManager, CanvasFiltersReachOnlyTheirCanvas) {
    ui.ShowGameUI("TestPlainUI");
    ui.ShowGameUI("TestFlatPopUI");
    ui.ShowGameUI("TestPopUI");
    // Both middle views close without an animation, so only the pop-up is left with no frame run.
    ui.CloseAllGameUIInCanvas(EUICanvas::Middle);
    EXPECT_THAT(ui.ShowingViews(), ElementsAre("TestPopUI"));
    // The pop-up is showing, so it animates out before it is unloaded. The plain view is closed by
    // now but must stay loaded.
    ui.DestroyAllGameUIInCanvas(EUICanvas::Top);
    Seconds(0.4f);
    EXPECT_FALSE(ui.IsUILoad("TestPopUI"));
    EXPECT_TRUE(ui.IsUILoad("TestPlainUI"));
}

TEST_F(ViewManager, DestroyingAShowingViewClosesItFirst) {
    ui.ShowGameUI("TestPopUI");
    Seconds(0.4f);
    ui.DestoryGameUI("TestPopUI");
    EXPECT_TRUE(ui.IsUILoad("TestPopUI"));  // still animating out
    Seconds(0.4f);
    EXPECT_FALSE(ui.IsUILoad("TestPopUI"));
    EXPECT_EQ(ui.GetUIByName("TestPopUI"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("/UIRoot/TopCanvas/TestPopUI"), nullptr);
    // OnClose comes before OnDestory, and each is called once.
    EXPECT_THAT(calls, ElementsAre("pop:init", "pop:show", "pop:close", "pop:destroy"));

    ui.ShowGameUI("TestPopUI");  // loads afresh
    EXPECT_THAT(calls, ElementsAre("pop:init", "pop:show", "pop:close", "pop:destroy", "pop:init", "pop:show"));
}

TEST_F(ViewManager, MistakesAreLoggedAndNothingIsRecorded) {
    struct Case {
        const char* name;
        std::vector<std::string> errors;
        bool opened;
    };
    // The two fail at different steps. NoSuchUI has no class, so no controller is made;
    // TestMissingUI gets a controller that the manager keeps, but no template to load.
    const Case cases[] = {
        {"NoSuchUI", {"Can't find ui type with name :NoSuchUI", "The name of the UIClass [ NoSuchUI ] is not exist"}, false},
        {"TestMissingUI", {"The Game view/ui [ TestMissingUI ] is not exist"}, true},
    };
    for (const Case& c : cases) {
        LogCapture log;
        ui.ShowGameUI(c.name);
        for (const std::string& error : c.errors) EXPECT_TRUE(log.Contains(LogLevel::Error, error)) << error;
        EXPECT_FALSE(ui.IsTheUIShowing(c.name));
        EXPECT_FALSE(ui.IsUILoad(c.name));
        EXPECT_EQ(ui.GetUIByName(c.name) != nullptr, c.opened) << c.name;
    }
    LogCapture log;
    ui.DestoryGameUI("TestPlainUI");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "TestPlainUI"));
    // Even the controller that was made never had OnInitialize called, as there was no tree to
    // give it.
    EXPECT_TRUE(calls.empty());
}

TEST_F(ViewManager, AControllerWhoseTreeWasDestroyedElsewhereIsReplaced) {
    ui.ShowGameUI("TestPlainUI");
    // Removes the node without telling the manager, which still holds the controller. The frame
    // after it lets the destruction take effect.
    engine::Destroy(engine::GameObject::Find("/UIRoot/MiddleCanvas/TestPlainUI"));
    Frames(1);
    LogCapture log;
    ui.ShowGameUI("TestPlainUI", {4});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "The conflict in viewDic&uiDic.Skip..."));
    // The stale controller gets OnDestory but no OnClose, then a new one starts from OnInitialize
    // and receives the 4.
    EXPECT_THAT(calls, ElementsAre("plain:init", "plain:show", "plain:destroy", "plain:init", "plain:show:4"));
    EXPECT_TRUE(ui.IsTheUIShowing("TestPlainUI"));
}

// The pop-up is shown first on purpose: if show order decided, the plain view would lie on top.
TEST_F(ViewManager, ViewsFillTheirCanvasAndTheLaterCanvasDrawsAbove) {
    ui.ShowGameUI("TestPopUI");
    ui.ShowGameUI("TestPlainUI");
    engine::ui::Canvas::ForceUpdateCanvases();
    auto* rect = engine::ui::AsRect(engine::GameObject::Find("/UIRoot/MiddleCanvas/TestPlainUI")->transform());
    // Anchors from corner to corner stretch the view to its canvas, here the full 720 × 1280.
    EXPECT_EQ(rect->anchorMin(), engine::Vector2(0, 0));
    EXPECT_EQ(rect->anchorMax(), engine::Vector2(1, 1));
    EXPECT_EQ(rect->rect().width, 720);
    EXPECT_EQ(rect->rect().height, 1280);
    EXPECT_NE(rect->gameObject()->GetComponent<engine::ui::Canvas>(), nullptr);
    // Lets the panel grow from zero to full size, so there is something to hit at the centre.
    Seconds(0.4f);
    // The pop-up's panel on the top canvas covers the centre even though the plain view came last.
    EXPECT_EQ(engine::ui::EventSystem::TopmostAt({360, 640})->name(), "Panel");
}

}  // namespace
