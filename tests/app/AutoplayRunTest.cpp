// The game as `crowdrunner --headless --autoplay` runs it: the real SQLite save in a fresh
// folder, vibration on, the bot taking a skill at each pick-up from the second level on and
// spending it. Once a level has played its first frames nothing may allocate until its
// result: the coin flights, the damage popups, the skills and their effects, the infected
// soldiers' zombies, the saved values all come from what was made before.
#include "app/GameApp.h"

#include "engine/prefs/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AutoplayRun, ThreeLevelsOnTheRealSaveAllocateNothingAfterTheirFirstFrames) {
    testing_support::TempFolder temp;
    app::Options options;
    options.headless = true;
    options.autoplay = true;
    options.levels = 3;
    options.seed = 1;
    options.date = "2027-01-01";
    options.dataDir = (temp.path() / "save").string();
    // No log capture: keeping the log's lines would be allocations of the test's own.
    ::testing::internal::CaptureStdout();
    const int exitCode = app::RunGame(options);
    const std::string output = ::testing::internal::GetCapturedStdout();

    EXPECT_EQ(exitCode, 0) << output;
    int skills = 0;
    for (std::size_t at = output.find(", skills "); at != std::string::npos; at = output.find(", skills ", at + 1))
        skills += std::stoi(output.substr(at + 9));
    EXPECT_GT(skills, 0) << "the bot spends the skills it takes:\n" << output;
    EXPECT_NE(output.find("autoplay: 3 levels played, 3 victories"), std::string::npos) << output;
    EXPECT_NE(output.find("allocations after warm-up: 0\n"), std::string::npos) << output;
}

}  // namespace
