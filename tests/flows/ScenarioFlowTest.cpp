// Whole sessions scripted in tests/flows/scenarios/*.scenario: each runs from boot on a fresh
// data folder through the real views, as `crowdrunner --headless --scenario FILE --seed 1`.
#include "app/GameApp.h"
#include "app/ScenarioRunner.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/TempFolder.h"
#include "engine/resources/ProjectSettings.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/core/CommonFunction.h"
#include "game/level/LevelController.h"
#include "game/level/MoveControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Built from the path the compiler saw for this source, so the scripts are read from the source
// tree, which must still be there when the tests run.
std::filesystem::path ScenarioFolder() { return std::filesystem::path(__FILE__).parent_path() / "scenarios"; }

// Called while the tests are being registered. The error code keeps a folder that cannot be opened
// from throwing there; the list is then empty.
std::vector<std::string> ScenarioFiles() {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(ScenarioFolder(), ec))
        if (entry.path().extension() == ".scenario") files.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so sorting keeps the order of the tests stable.
    std::sort(files.begin(), files.end());
    return files;
}

class ScenarioFlow : public ::testing::TestWithParam<std::string> {};

TEST_P(ScenarioFlow, PlaysThroughWithEveryExpectationHeld) {
    testing_support::TempFolder temp;
    app::Options options;
    options.headless = true;
    options.seed = 1;
    options.dataDir = (temp.path() / "save").string();
    options.scenario = (ScenarioFolder() / GetParam()).string();
    engine::LogCapture log;
    const int exitCode = app::RunGame(options);
    std::string errors;
    // Logged errors only explain a failure below; on their own they do not fail the test.
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Error) errors += line.text + "\n";
    EXPECT_EQ(exitCode, 0) << errors;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "commands passed")) << errors;
}

// GoogleTest accepts only letters, digits and underscores here, so "lose-twice.scenario" becomes
// "lose_twice". Names must be unique: two scripts that differ only in punctuation would clash.
std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = std::filesystem::path(info.param).stem().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScenarioFlow, ::testing::ValuesIn(ScenarioFiles()), TestName);

// Boots the game by hand instead of through RunGame, because the crowd's position has to be read
// between scripts while the same level keeps running.
TEST(ScenarioDrag, ADragToEitherSideSteersTheRunningCrowdThatWay) {
    engine::Resources::SetRoot(CROWDRUNNER_ASSET_DIR);
    engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
    engine::Input::Reset();
    engine::Random::InitState(1);
    CommonFunction::SetRandomSeed(1);
    auto application = std::make_unique<engine::Application>();
    ASSERT_TRUE(engine::LoadProjectSettings());
    ASSERT_TRUE(engine::SceneManager::Current().LoadScene("Boot"));

    const auto anchorX = [] {
        const LevelController* level = LevelController::Instance();
        const MoveControl* control = level ? level->mMoveControl.Get() : nullptr;
        return control && control->TargetTransform() ? control->TargetTransform()->localPosition().x : 0.0f;
    };
    // Plays one script on the running game for at most 3600 frames and returns the runner's
    // failure text, which is empty after a pass.
    const auto run = [&](const std::string& script) {
        app::ScenarioParse parsed = app::ParseScenario(script, "drag.scenario");
        EXPECT_TRUE(parsed.scenario) << parsed.error;
        if (!parsed.scenario) return std::string("bad script");
        app::ScenarioRunner runner(std::move(*parsed.scenario), nullptr);
        runner.quitWhenDone = false;
        runner.Attach(*application);
        for (int frame = 0; frame < 60 * 60 && !runner.Passed() && !runner.Failed(); ++frame) application->Advance(1);
        // The runner is local to this call, so the frame hook is cleared before a later Advance
        // could reach it.
        application->beforeFrame = nullptr;
        return runner.Failure();
    };
    // Claims the sign-in and closes the start offer first, since the crowd can be steered only
    // once the level runs.
    ASSERT_EQ(run("wait-view SignInUI\nwait-gone LoadingUI\nwait 0.5\ntap SignInUI/Content/BtnOne\nwait-gone SignInUI\n"
                  "tap MenuUI/ClickStart\nwait-view StartGameAwardUI\nwait 0.5\ntap StartGameAwardUI/BG/Close\n"
                  "wait-view GameUI\nwait 0.5\n"),
              "");
    const float start = anchorX();
    ASSERT_EQ(run("drag 120 0.3\n"), "");
    const float right = anchorX();
    EXPECT_GT(right, start + 0.5f) << "a drag to the right moves the crowd right";
    ASSERT_EQ(run("drag -240 0.3\n"), "");
    // The bound is measured from where the right drag ended: from 1.5 the crowd must get below
    // 0.5. The left drag is twice as long because it first has to undo the other.
    EXPECT_LT(anchorX(), right - 1.0f) << "and one to the left moves it back past where it was";
    application.reset();
    engine::Input::Reset();
}

}  // namespace
