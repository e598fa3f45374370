/*
 * Compares the calls a state machine makes on its states with an expected sequence. The recording
 * states write to one shared log, so the order across states is checked as well as the calls
 * themselves. Two further tests call concrete states directly, without a machine: one stores the
 * time of entry, the other opens the loading overlay.
 */
#include "game/core/GameStates.h"
#include "game/core/StateMachine.h"
#include "game/ui/UIManager.h"
#include "game/ui/ViewTestFixture.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Assets::Script::Common::StateMachine;

namespace {

struct Recording : State {
    std::string name;
    std::vector<std::string>* log;
    Recording(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    void Create() override { log->push_back(name + ".Create"); }
    // The expected logs contain no Enter, so a state change that called it would fail the test.
    void Enter() override { log->push_back(name + ".Enter"); }
    void Exit() override { log->push_back(name + ".Exit"); }
    void OnLoad() override { log->push_back(name + ".OnLoad"); }
    void Update() override { log->push_back(name + ".Update"); }
};

}  // namespace

TEST(StateMachine, ChangesRunExitThenOnLoadAndAMissingStateIsAnError) {
    std::vector<std::string> log;
    Recording menu("menu", &log), game("game", &log), other("other", &log), global("global", &log);
    StateMachine machine;
    {
        engine::LogCapture capture;
        EXPECT_FALSE(machine.RevertToPreviousState());
        EXPECT_FALSE(machine.ChangeState("MenuState"));
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2);
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "状态不存在"));
    }
    EXPECT_EQ(machine.AddState("MenuState", &menu), &menu);
    // The call returns the state passed in although the name is taken. "other" gets no Create, and
    // the name still finds "menu".
    EXPECT_EQ(machine.AddState("MenuState", &other), &other);  // the first registration stays
    machine.AddState("GameState", &game);
    machine.AddState("GlobalState", &global);
    EXPECT_EQ(machine.FindState("MenuState"), &menu);
    EXPECT_EQ(log, (std::vector<std::string>{"menu.Create", "game.Create", "global.Create"}));

    log.clear();
    machine.SetGlobalStateState("GlobalState");
    // An unknown name leaves the global state as it was, which the later "global.Update" confirms.
    machine.SetGlobalStateState("Unknown");
    EXPECT_TRUE(machine.ChangeState("MenuState"));
    EXPECT_TRUE(machine.ChangeState("GameState"));
    // Reverting is a change like the others: "game" exits, "menu" loads, and "game" becomes the
    // previous state. The very first change had no state to exit, so it logged only OnLoad.
    EXPECT_TRUE(machine.RevertToPreviousState());
    machine.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"global.OnLoad", "menu.OnLoad", "menu.Exit", "game.OnLoad", "game.Exit",
                                             "menu.OnLoad", "global.Update", "menu.Update"}));
    EXPECT_EQ(machine.CurrentState(), &menu);
    EXPECT_EQ(machine.PreviousState(), &game);
}

TEST(StateMachine, GlobalStateRemembersWhenItWasEntered) {
    engine::Application app;
    // Moves the clock off zero, so that a stored time can be told from an unset one.
    app.AdvanceSeconds(0.5f);
    GlobalState global;
    global.Enter();
    EXPECT_FLOAT_EQ(global.currentTime, engine::Time::time);
    EXPECT_GT(global.currentTime, 0.4f);
}

namespace {
struct InitStateTest : viewtest::ViewFixture {};
}  // namespace

TEST_F(InitStateTest, LoadingTheInitialStateShowsTheLoadingOverlay) {
    InitState init;
    init.OnLoad();
    EXPECT_TRUE(UIManager::Instance().IsTheUIShowing("LoadingUI"));
}
