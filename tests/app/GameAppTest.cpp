/*
 * Runs the whole game through RunGame with different data folders, seeds and screenshot requests,
 * and judges it by exit code, log and files left behind. The exit codes separate the outcomes: 0
 * for a clean run, 1 for an unusable folder or an error logged while running, 2 for a save that is
 * refused. The "random seed" log line serves as the mark that start-up got past its checks, so its
 * absence shows that the game never began.
 */
#include "app/GameApp.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/TempFolder.h"
#include "support/HeadlessOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sqlite3.h>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using testing_support::TempFolder;

// The 7 is the seed that the tests below look for in the log and give to their own RandomStream.
app::Options Headless(const std::filesystem::path& dataDir) { return testsupport::HeadlessOptions(dataDir, 600, 7); }

TEST(GameApp, AHeadlessRunLeavesTheSaveInTheDataFolderAndExitsZero) {
    TempFolder temp;
    // Two nested folders that the test does not create, so the run has to make both.
    const auto dataDir = temp.path() / "new" / "saves";
    LogCapture log;
    EXPECT_EQ(app::RunGame(Headless(dataDir)), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "random seed 7"));

    // The store was closed and its journal folded in: the file alone is the whole save.
    const auto file = dataDir / "prefs.sqlite3";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "SELECT key, type, value FROM prefs", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    // RunGame must put a memory backend back when it ends, or later code in this process would
    // still use the file store of the finished run.
    EXPECT_NE(dynamic_cast<engine::MemoryPrefsBackend*>(&engine::PlayerPrefs::Backend()), nullptr);
}

TEST(GameApp, TheSeedDecidesTheEngineRandomNumbers) {
    TempFolder temp;
    app::Options options = Headless(temp.path());
    // With no frames to play, the game's own use of random numbers does not move the generator on.
    // The next value must then be the first one of a fresh stream with seed 7.
    options.frames = 0;
    app::RunGame(options);
    engine::RandomStream expected(7);
    EXPECT_EQ(engine::Random::value(), expected.value());

    // Without a seed the run has to choose one and log how to repeat it.
    options.seed.reset();
    LogCapture log;
    EXPECT_EQ(app::RunGame(options), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "run again with --seed"));
}

TEST(GameApp, AnUnusableDataFolderStopsTheGameBeforeItStarts) {
    TempFolder temp;
    // A plain file stands where a parent folder is needed, so "saves" cannot be created below it.
    testing_support::WriteFile(temp.path() / "file", "x");
    LogCapture log;
    EXPECT_EQ(app::RunGame(Headless(temp.path() / "file" / "saves")), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, (temp.path() / "file" / "saves").string()));
    EXPECT_FALSE(log.Contains("random seed"));
}

TEST(GameApp, ASaveFileThatIsALinkIsRefusedAndWhatItPointsAtIsLeftAlone) {
    TempFolder temp;
    const auto elsewhere = temp.path() / "elsewhere.txt";
    testing_support::WriteFile(elsewhere, "someone's file");
    std::filesystem::create_directories(temp.path() / "save");
    std::filesystem::create_symlink(elsewhere, temp.path() / "save" / "prefs.sqlite3");
    LogCapture log;
    EXPECT_EQ(app::RunGame(Headless(temp.path() / "save")), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is a symbolic link"));
    // The exit code alone would not show whether the link was followed, so the target's content is
    // compared as well.
    EXPECT_EQ(testing_support::ReadFile(elsewhere), "someone's file");
    EXPECT_FALSE(log.Contains("random seed"));
}

TEST(GameApp, AnErrorDuringAHeadlessRunExitsOne) {
    TempFolder temp;
    // 2048 equal bytes have no SQLite header. Unlike the unusable folder above, this damage does
    // not stop the start: the game runs and the logged error turns the exit code into 1.
    testing_support::WriteFile(temp.path() / "prefs.sqlite3", std::string(2048, '\x5a'));
    LogCapture log;
    EXPECT_EQ(app::RunGame(Headless(temp.path())), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is damaged"));
    EXPECT_TRUE(log.Contains("random seed 7"));  // the game did run
}

TEST(GameApp, AHeadlessScreenshotRendersOffscreenWritesThePngAndQuits) {
    TempFolder temp;
    app::Options options = Headless(temp.path());
    // Lifts the frame limit, so it is the screenshot that has to end the run.
    options.frames = -1;
    options.screenshot = (temp.path() / "shot.png").string();
    options.screenshotAfter = 0.1f;
    LogCapture log;
    const int code = app::RunGame(options);
    // Only a window that cannot be opened skips the test. Any other non-zero code goes on to fail
    // the check below.
    if (code != 0 && log.Contains(LogLevel::Error, "cannot open the game window"))
        GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
    EXPECT_EQ(code, 0);
    EXPECT_GT(std::filesystem::file_size(options.screenshot), 0u);
}

TEST(GameApp, AHeadlessScenarioTakesItsScreenshotsOffscreen) {
    TempFolder temp;
    const auto shot = temp.path() / "menu.png";
    testing_support::WriteFile(temp.path() / "shot.scenario", "wait 0.2\nscreenshot " + shot.string() + "\nwait 0.1\n");
    app::Options options = Headless(temp.path());
    options.frames = -1;
    options.scenario = (temp.path() / "shot.scenario").string();
    LogCapture log;
    const int code = app::RunGame(options);
    // Holds without an OpenGL context too: a scenario then skips its screenshots with a warning
    // and still passes, whereas the --screenshot run above gives up.
    EXPECT_EQ(code, 0);
    if (log.Contains(LogLevel::Warning, "the scenario's screenshots are skipped")) {
        EXPECT_TRUE(log.Contains(LogLevel::Warning, shot.string() + " is not written"));
        GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
    }
    EXPECT_GT(std::filesystem::file_size(shot), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "all 3 commands passed"));
}

}  // namespace
