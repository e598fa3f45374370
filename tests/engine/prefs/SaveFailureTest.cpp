// What the save does when the disk lets it down: a full disk refuses writes, the power goes at
// any write or sync, the game is killed between any two of them. Whatever happens, the file
// opens whole and holds one of the states the game committed, never half of a batch.
#include "engine/prefs/SqlitePrefsBackend.h"

#include "engine/core/Log.h"
#include "engine/prefs/TempFolder.h"
#include "support/FaultVfs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::PrefValue;
using engine::SqlitePrefsBackend;
using testing_support::TempFolder;
using State = std::map<std::string, PrefValue>;

std::unique_ptr<SqlitePrefsBackend> Open(const std::filesystem::path& folder) {
    auto result = SqlitePrefsBackend::Open(folder);
    EXPECT_TRUE(result.backend) << result.error;
    return std::move(result.backend);
}

bool Holds(const SqlitePrefsBackend& store, const State& state) {
    if (store.size() != state.size()) return false;
    for (const auto& [key, value] : state)
        if (store.Get(key) != value) return false;
    return true;
}

/// The saves of one level as the game makes them: coins for every kill and pick-up, an
/// upgrade bought (price and level in one batch), the won level and the level reached in one
/// batch, a box opened, and the flushes of a pause and of quitting. The store commits on a
/// thread of its own: each change is noted before it is handed over and waited for afterwards,
/// so that the last state in `committed` is the one under way whenever the disk is touched.
struct LevelSaves {
    State state;                  // what the game holds
    std::vector<State> committed;  // every state the file may be found in, oldest first
    int kills = 450;

    void Commit() { committed.push_back(state); }
    void Set(SqlitePrefsBackend& store, const std::string& key, PrefValue value) {
        state[key] = value;
        Commit();
        store.Set(key, value);
        store.WaitUntilWritten();
    }
    void Batch(SqlitePrefsBackend& store, const std::vector<std::pair<std::string, PrefValue>>& values) {
        for (const auto& [key, value] : values) state[key] = value;
        Commit();
        store.Begin();
        for (const auto& [key, value] : values) store.Set(key, value);
        store.Commit();
        store.WaitUntilWritten();
    }
    void Play(SqlitePrefsBackend& store) {
        Set(store, "LevelID1", 7);
        Set(store, "Gold", 500);
        Batch(store, {{"Gold", 430}, {"FireRateLv", 2}, {"ShootSpeed", 1.0f / 3}});
        for (int kill = 1; kill <= kills; ++kill) {
            Set(store, "Gold", 430 + 7 * kill);
            if (kill % 25 == 0) store.Save();  // the window lost focus now and then
        }
        Set(store, "PlayerLossCount", 0);
        Batch(store, {{"LevelID1", 8}, {"key_SceneLevel", 8}});
        Batch(store, {{"key_OpenBoxCount", 1}, {"Gold", 430 + 7 * kills + 88}});
        store.Save();  // quitting
    }
};

TEST(SaveFailure, AWriteTheDiskRefusesLeavesTheFileAsItWasAndGoesWithTheNextChange) {
    TempFolder folder;
    testsupport::FaultVfs vfs;
    auto store = Open(folder.path());
    store->Set("Gold", 100);
    store->Set("FireRateLv", 1);
    // The disk changes only while the writer is idle, as between two of the game's frames.
    store->WaitUntilWritten();
    int reports = 0;
    // The store writes on a thread of its own; the game is told on its own thread.
    engine::PlayerPrefs::SetWriteFailureHandler([&reports, game = std::this_thread::get_id()](std::string_view) {
        EXPECT_EQ(std::this_thread::get_id(), game);
        ++reports;
    });

    LogCapture log;
    vfs.SetDiskFull(true);
    store->Begin();
    store->Set("Gold", 30);
    store->Set("FireRateLv", 2);
    store->Commit();
    for (int coin = 31; coin < 60; ++coin) store->Set("Gold", coin);
    store->Save();
    EXPECT_EQ(reports, 1) << "the player is told once, not at every coin";
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, (folder.path() / "prefs.sqlite3").string()));
    EXPECT_TRUE(Holds(*store, {{"Gold", 59}, {"FireRateLv", 2}})) << "the game plays on with what it holds";
    EXPECT_TRUE(Holds(*Open(folder.path()), {{"Gold", 100}, {"FireRateLv", 1}})) << "the file keeps the last whole state";

    vfs.SetDiskFull(false);
    store->Set("HighScore", 9);
    store->WaitUntilWritten();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "is written again"));
    EXPECT_TRUE(Holds(*Open(folder.path()), {{"Gold", 59}, {"FireRateLv", 2}, {"HighScore", 9}}));
    vfs.SetDiskFull(true);
    store->Set("HighScore", 10);
    store->WaitUntilWritten();
    EXPECT_EQ(reports, 2) << "a new run of failures is told again";
    engine::PlayerPrefs::SetWriteFailureHandler(nullptr);
}

// Every write and sync of a level is a crash point, in two ways: the power goes (what was not
// synced is gone) or the game is killed (the system keeps what was written). Each crash state
// is opened as the game opens its save and must be one the game committed; a killed game must
// also keep every commit that had returned.
TEST(SaveFailure, EveryCrashPointOfALevelOpensWholeWithACommittedState) {
    TempFolder folder;
    const std::filesystem::path save = folder.path() / "save", check = folder.path() / "check";
    std::filesystem::create_directories(save);
    testsupport::FaultVfs vfs;
    vfs.SetRealSyncs(false);
    LevelSaves level;
    { Open(save)->Set("Gold", 500); }
    level.state = {{"Gold", 500}};
    level.Commit();

    int points = 0, powerCuts = 0, kills = 0;
    const auto reopen = [&](const std::map<std::string, std::optional<std::string>>& files, std::size_t oldest,
                            std::size_t newest) {
        std::filesystem::remove_all(check);
        std::filesystem::create_directories(check);
        for (const auto& [path, bytes] : files) {
            const std::filesystem::path name = std::filesystem::path(path).filename();
            if (bytes && !name.string().ends_with("-shm")) testing_support::WriteFile(check / name, *bytes);
        }
        LogCapture log;
        auto store = Open(check);
        ASSERT_TRUE(store);
        EXPECT_FALSE(log.Contains(LogLevel::Error, "damaged")) << "crash point " << points;
        bool found = false;
        for (std::size_t k = oldest; k <= newest && k < level.committed.size() && !found; ++k)
            found = Holds(*store, level.committed[k]);
        EXPECT_TRUE(found) << "crash point " << points << ": not a committed state from " << oldest << " to " << newest;
    };
    auto store = Open(save);
    // The synced bytes change only at a sync: a power cut that finds the same bytes as the one
    // before opens the same way, so it is opened once.
    std::map<std::string, std::optional<std::string>> lastCut;
    vfs.beforeOperation = [&] {
        ++points;
        // The last state in `committed` is under way and may or may not land; the others are in.
        const std::size_t done = level.committed.size() - 2;
        if (vfs.Durable() != lastCut) {
            lastCut = vfs.Durable();
            reopen(lastCut, 0, done + 1);
        }
        ++powerCuts;
        std::map<std::string, std::optional<std::string>> written;
        for (const char* name : {"prefs.sqlite3", "prefs.sqlite3-wal"}) {
            const std::filesystem::path file = save / name;
            if (std::filesystem::exists(file)) written[file.string()] = testing_support::ReadFile(file);
        }
        reopen(written, done, done + 1);
        ++kills;
    };
    level.Play(*store);
    store.reset();
    vfs.beforeOperation = nullptr;
    EXPECT_GE(points, 1000);
    std::printf("crash points %d: power cuts %d, kills %d\n", points, powerCuts, kills);
    EXPECT_EQ(powerCuts, points);
    EXPECT_EQ(kills, points);
    EXPECT_TRUE(Holds(*Open(save), level.committed.back()));
}

}  // namespace
