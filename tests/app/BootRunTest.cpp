/*
 * Boots the game headless twice on the same new data folder and compares the SQLite save left by
 * each run. The first run must log no error, report its managers as initialised and write exactly
 * three keys. The second must leave every entry as it found it. The save is read over a separate
 * read-only connection after RunGame has returned, so the test sees what reached the disk.
 */
#include "app/GameApp.h"

#include "engine/core/Log.h"
#include "engine/prefs/TempFolder.h"
#include "support/HeadlessOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sqlite3.h>
#include <string>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using testing_support::TempFolder;

/// Every entry of the save file as "type:value", by key.
std::map<std::string, std::string> ReadSave(const std::filesystem::path& dataDir) {
    std::map<std::string, std::string> entries;
    sqlite3* db = nullptr;
    const auto file = dataDir / "prefs.sqlite3";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file;
        // SQLite usually hands back a handle even when opening fails, so this path has to close it
        // as well.
        sqlite3_close(db);
        return entries;
    }
    sqlite3_stmt* rows = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &rows, nullptr), SQLITE_OK);
    while (rows && sqlite3_step(rows) == SQLITE_ROW) {
        const auto text = [&](int column) {
            const auto* value = sqlite3_column_text(rows, column);
            // A NULL column comes back as a null pointer, which std::string cannot be built from,
            // so it reads as empty text.
            return value ? std::string(reinterpret_cast<const char*>(value)) : std::string();
        };
        entries[text(0)] = text(1) + ":" + text(2);
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return entries;
}

app::Options Boot(const std::filesystem::path& dataDir) { return testsupport::HeadlessOptions(dataDir, 300, 11); }

}  // namespace

TEST(BootRun, AFirstStartSavesOnlyWhatTheGameWritesAndASecondStartReadsItBackUnchanged) {
    TempFolder temp;
    const auto dataDir = temp.path() / "save";
    {
        LogCapture log;
        EXPECT_EQ(app::RunGame(Boot(dataDir)), 0);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        for (const char* step : {"Main: ConfigManger initialised", "Main: ScriptConfigManager initialised",
                                 "Main: LevelManager initialised"})
            EXPECT_TRUE(log.Contains(LogLevel::Info, step)) << step;
    }
    const auto first = ReadSave(dataDir);
    std::map<std::string, std::string> keys;
    // Blanks the values so that the next check compares the key set alone.
    for (const auto& [key, value] : first) keys[key] = "";
    // The fire rate of a fresh save, the start of idle income and the level the road was built for.
    EXPECT_EQ(keys, (std::map<std::string, std::string>{{"OnhookIncome", ""}, {"ShootSpeed", ""}, {"currentLevelID", ""}}));
    ASSERT_TRUE(first.count("ShootSpeed"));
    // Skips the type and the colon of "type:value" so that std::stod gets only the number.
    EXPECT_DOUBLE_EQ(std::stod(first.at("ShootSpeed").substr(first.at("ShootSpeed").find(':') + 1)), 0.5);

    {
        LogCapture log;
        EXPECT_EQ(app::RunGame(Boot(dataDir)), 0);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
    EXPECT_EQ(ReadSave(dataDir), first);
}
