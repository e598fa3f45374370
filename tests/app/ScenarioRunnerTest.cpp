// The scenario runner against a small screen of its own: a panel view with a counting button
// and a cover view that can be laid over it, on a headless 720 × 1280 UI root.
#include "app/ScenarioRunner.h"

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UI.h"
#include "game/core/MessageCenter.h"
#include "game/core/Scheduler.h"
#include "game/persistence/PlayerData.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIManager.h"
#include "support/TestTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using engine::GameObject;
using engine::LogLevel;

/// Counts the presses of "Panel/Go" in "Panel/Count".
class ScenarioPanelUI : public UIBase {
public:
    [[nodiscard]] EUICanvas GetUICanvas() const override { return EUICanvas::Bottom; }
    void OnInitialize(engine::Transform* root) override {
        // The paths are relative to the view's root, so the prefab among the test fixtures must
        // have the nodes Panel/Count and Panel/Go.
        count = root->Find("Panel/Count")->gameObject()->GetComponent<engine::ui::Text>();
        button = root->Find("Panel/Go")->gameObject()->GetComponent<UIButton>();
        // Registered with this as the owner, which is what lets OnDestory take off this listener
        // and leave others in place.
        button->onClick.Add(this, [this] { count->SetText(std::to_string(++presses)); });
    }
    void OnDestory() override {
        // The button may already be gone when the view is torn down, so the reference is checked
        // before it is used.
        if (UIButton* b = button.Get()) b->onClick.RemoveAll(this);
    }
    engine::Ref<engine::ui::Text> count;
    engine::Ref<UIButton> button;
    int presses = 0;
};

/// A full-screen mask on the top canvas.
class ScenarioCoverUI : public UIBase {
public:
    [[nodiscard]] EUICanvas GetUICanvas() const override { return EUICanvas::Top; }
};

TEST_UI_CLASS(ScenarioPanelUI);
TEST_UI_CLASS(ScenarioCoverUI);

// Drives the Scheduler once a frame from inside the engine's update. Nothing else in this fixture
// does so, and work queued there would stand still without it.
class Ticker : public engine::Component {
public:
    void Update() override { Scheduler::Instance().Update(); }
};

// Builds the least scene in which the UIManager can show views and the EventSystem can deliver
// taps. Much of the state is global, such as resources, saved values, input and messages, so the
// constructor sets it and the destructor resets it for the tests that follow.
class ScenarioRunnerTest : public ::testing::Test {
protected:
    ScenarioRunnerTest() {
        // Views load from the fixtures folder beside this source file, so the root must change
        // before the first view is shown.
        engine::Resources::SetRoot(std::filesystem::path(__FILE__).parent_path() / "fixtures");
        engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
        engine::Input::Reset();
        engine::Input::screenWidth = 720;
        engine::Input::screenHeight = 1280;
        GameObject* root = GameObject::Create("UIRoot");
        engine::DontDestroyOnLoad(root);
        const char* names[] = {"BottomCanvas", "MiddleCanvas", "TopCanvas"};
        // The sorting order rises from 0 at the bottom to 2 at the top. This is what puts the
        // cover view over the panel.
        for (int i = 0; i < 3; ++i) {
            GameObject* node = GameObject::CreateWith<engine::ui::RectTransform>(names[i], root->transform());
            node->AddComponent<engine::ui::Canvas>()->sortingOrder = i;
            node->AddComponent<engine::ui::CanvasScaler>();
            // Without a raycaster on its canvas a node cannot be hit by a tap.
            node->AddComponent<engine::ui::GraphicRaycaster>();
        }
        GameObject::Create("UICamera", root->transform())->AddComponent<engine::Camera>()->orthographic = true;
        GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        GameObject::Create("Ticker")->AddComponent<Ticker>();
        // Runs only after the canvases, the camera and the event system exist, and before the
        // first view is asked for.
        UIManager::Instance().Initialize();
        UIManager::Instance().ShowGameUI("ScenarioPanelUI");
    }
    ~ScenarioRunnerTest() override {
        UIManager::Instance().Initialize();
        MessageCenter::Clear();
        engine::Input::Reset();
        // Other tests in the same program expect the game's own assets, so the root has to leave
        // the fixtures again.
        engine::Resources::SetRoot(CROWDRUNNER_ASSET_DIR);
        engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
    }

    /// Runs `script` to its end or its first failure; the failure message, empty when it passed.
    std::string Run(const std::string& script) {
        app::ScenarioParse parsed = app::ParseScenario(script, "test.scenario");
        EXPECT_TRUE(parsed.scenario) << parsed.error;
        if (!parsed.scenario) return parsed.error;
        app::ScenarioRunner runner(std::move(*parsed.scenario), nullptr);
        // The application goes on after the script ends, because one test may run several scripts
        // on it.
        runner.quitWhenDone = false;
        runner.Attach(app);
        // Gives up after 3600 frames, which is 60 seconds of game time at 60 frames a second, so a
        // script that hangs fails its test and does not block the whole run.
        for (int frame = 0; frame < 60 * 60 && !runner.Passed() && !runner.Failed(); ++frame) app.Advance(1);
        // The runner is a local object, so the application must not keep a hook into it after this
        // function returns.
        app.beforeFrame = nullptr;
        EXPECT_TRUE(runner.Passed() || runner.Failed()) << "the script neither passed nor failed";
        return runner.Failure();
    }

    // Both members exist before the constructor body runs, so the log also holds what building the
    // scene wrote. It collects over all Run calls of one test, so a Contains check may match a
    // line from an earlier script.
    engine::Application app;
    engine::LogCapture log;
};

// The second tap aims at the label inside the button, and the count still goes up, so a click on a
// child reaches the button above it. The wait comes first because a tap during the cooldown would
// fail. The nine commands reported do not include the comment line.
TEST_F(ScenarioRunnerTest, ATapPressesTheButtonThroughTheEventSystemAndExpectationsHold) {
    EXPECT_EQ(Run("expect-text ScenarioPanelUI/Panel/Count 0\n"
                  "tap ScenarioPanelUI/Panel/Go\n"
                  "expect-text ScenarioPanelUI/Panel/Count 1\n"
                  "# past the button's cooldown\n"
                  "wait 0.6\n"
                  "tap ScenarioPanelUI/Panel/Go/Label\n"
                  "expect-text ScenarioPanelUI/Panel/Go/Label 开始\n"
                  "expect-text ScenarioPanelUI/Panel/Count 2\n"
                  "expect-view ScenarioPanelUI shown\n"
                  "expect-view ScenarioCoverUI hidden\n"),
              "");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "scenario test.scenario: all 9 commands passed"));
}

TEST_F(ScenarioRunnerTest, ATapThatCannotReachItsNodeFailsAndSaysWhatIsInTheWay) {
    struct Case {
        std::string script;
        std::string failure;
    };
    // Only the first tap of the first case presses the button. The second tap meets the cooldown
    // that the first one started, and the other cases fail on a node that is hidden, off screen,
    // not clickable or missing, or on a view that is not shown.
    const Case cases[] = {
        {"tap ScenarioPanelUI/Panel/Go\ntap ScenarioPanelUI/Panel/Go\n",
         "test.scenario:2: tap ScenarioPanelUI/Panel/Go: ScenarioPanelUI/Panel/Go is in its click cooldown (the tap would "
         "land on ScenarioPanelUI/Panel)"},
        {"tap ScenarioPanelUI/Panel/Off\n", "test.scenario:1: tap ScenarioPanelUI/Panel/Off: ScenarioPanelUI/Panel/Off is hidden"},
        {"tap ScenarioPanelUI/Panel/Away\n", "ScenarioPanelUI/Panel/Away is off screen"},
        {"tap ScenarioPanelUI/Panel/Count\n", "ScenarioPanelUI/Panel/Count takes no click"},
        {"tap ScenarioPanelUI/Panel/Gone\n", "the view ScenarioPanelUI has no node \"Panel/Gone\""},
        {"tap ScenarioCoverUI/Mask\n", "the view ScenarioCoverUI is not showing"},
    };
    for (const Case& c : cases) {
        const std::string failure = Run(c.script);
        EXPECT_NE(failure.find(c.failure), std::string::npos) << c.script << " -> " << failure;
        // Past any cooldown before the next case.
        app.AdvanceSeconds(0.6f);
    }

    UIManager::Instance().ShowGameUI("ScenarioCoverUI");
    EXPECT_EQ(Run("wait-view ScenarioCoverUI\ntap ScenarioPanelUI/Panel/Go\n"),
              "test.scenario:2: tap ScenarioPanelUI/Panel/Go: ScenarioPanelUI/Panel/Go is covered by ScenarioCoverUI/Mask");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "covered by ScenarioCoverUI/Mask"));
    auto* panel = static_cast<ScenarioPanelUI*>(UIManager::Instance().GetUIByName("ScenarioPanelUI"));
    // Proves that a refused tap is not delivered anyway: the count would be higher if any failing
    // case had still clicked the button.
    EXPECT_EQ(panel->presses, 1) << "only the very first tap got through";
}

TEST_F(ScenarioRunnerTest, AFailedExpectationGivesItsLineWhatWasExpectedAndWhatWasFound) {
    // One saved value of each type, plus 40 coins, for the cases below to compare with.
    engine::PlayerPrefs::SetInt("LevelID1", 2);
    engine::PlayerPrefs::SetFloat("ShootSpeed", 0.5f);
    engine::PlayerPrefs::SetString("key_skin", "{}");
    PlayerData::Instance().Gold.SetValue(40);
    struct Case {
        std::string script;
        std::string failure;  // empty: passes
    };
    // Floats are compared with some tolerance, so 0.50001 matches a saved 0.5 while 0.6 does not.
    // A signed coin count is measured from an earlier balance: with 40 coins, "+10" asks for 50
    // and finds a change of +0. Both "+0" and "-0" pass because nothing has changed.
    const Case cases[] = {
        {"expect-pref LevelID1 2\nexpect-pref ShootSpeed 0.50001\nexpect-pref key_skin {}\nexpect-coins 40\n", ""},
        {"wait 0\nexpect-text ScenarioPanelUI/Panel/Count 5\n",
         "test.scenario:2: expect-text ScenarioPanelUI/Panel/Count 5: expected \"5\", found \"0\""},
        {"expect-text ScenarioPanelUI/Panel 5\n", "ScenarioPanelUI/Panel has no text label"},
        {"expect-pref LevelID1 3\n", "test.scenario:1: expect-pref LevelID1 3: expected \"3\", found int 2"},
        {"expect-pref LevelID1 two\n", "expected \"two\", found int 2"},
        {"expect-pref ShootSpeed 0.6\n", "expected \"0.6\", found float 0.5"},
        {"expect-pref key_skin []\n", "expected \"[]\", found string \"{}\""},
        {"expect-pref Nothing 1\n", "expect-pref Nothing 1: expected \"1\", found no saved value"},
        {"expect-coins 41\n", "test.scenario:1: expect-coins 41: expected 41 coins, found 40"},
        {"expect-coins +0\nexpect-coins -0\n", ""},
        {"expect-coins +10\n", "test.scenario:1: expect-coins +10: expected +10 coins (50 from 40), found +0 (40)"},
        {"expect-view ScenarioCoverUI shown\n", "expect-view ScenarioCoverUI shown: ScenarioCoverUI is hidden"},
        {"wait-view ScenarioCoverUI 0.5\n",
         "test.scenario:1: wait-view ScenarioCoverUI 0.5: ScenarioCoverUI still not shown after 0.5 s"},
        {"wait-gone ScenarioPanelUI 0.25\n", "wait-gone ScenarioPanelUI 0.25: ScenarioPanelUI still shown after 0.25 s"},
        {"autosteer 1\n", "test.scenario:1: autosteer 1: no level is loaded"},
    };
    for (const Case& c : cases) {
        const std::string failure = Run(c.script);
        if (c.failure.empty()) EXPECT_EQ(failure, "") << c.script;
        else EXPECT_NE(failure.find(c.failure), std::string::npos) << c.script << " -> " << failure;
    }
}

// A script without commands is valid and must pass, not wait for a first command until the frame
// limit in Run.
TEST_F(ScenarioRunnerTest, AScriptOfOnlyCommentsPassesAtOnce) {
    EXPECT_EQ(Run("# nothing to do\n\n"), "");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "scenario test.scenario: all 0 commands passed"));
}

TEST_F(ScenarioRunnerTest, WaitsCountGameTimeAndPrefsAreWrittenBeforeTheGameStarts) {
    const float before = engine::Time::time;
    EXPECT_EQ(Run("wait 1.5\n"), "");
    // The wait can only end on a frame boundary, so two frames of 1/60 s, about 0.033 s, are
    // allowed as the difference.
    EXPECT_NEAR(engine::Time::time - before, 1.5f, 2.0f / 60);

    app::ScenarioParse parsed =
        app::ParseScenario("set-pref LevelID1 int 7\nset-pref ShootSpeed float 0.25\nset-pref Name string 小兵 一号\n", "p");
    ASSERT_TRUE(parsed.scenario) << parsed.error;
    // Called without a runner or a frame, since the values have to be saved before the game starts
    // and reads them.
    app::ScenarioRunner::ApplyPrefs(*parsed.scenario);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LevelID1"), 7);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("ShootSpeed"), 0.25f);
    // The space in the name shows that the whole rest of the line is written, not just its first
    // word.
    EXPECT_EQ(engine::PlayerPrefs::GetString("Name"), "小兵 一号");
}

}  // namespace
