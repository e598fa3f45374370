// The save writes on a thread of its own: the game's calls never wait for the disk, changes
// made while the writer is busy reach the file together and as the game left them, and a game
// killed at any moment leaves a file that holds one of the states the game held.
#include "engine/prefs/SqlitePrefsBackend.h"

#include "engine/prefs/TempFolder.h"
#include "support/FaultVfs.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <algorithm>
#include <vector>

namespace {

using engine::PrefValue;
using engine::SqlitePrefsBackend;
using testing_support::TempFolder;
using State = std::map<std::string, PrefValue>;
using Files = std::map<std::string, std::string>;  // file name: bytes

std::unique_ptr<SqlitePrefsBackend> Open(const std::filesystem::path& folder) {
    auto result = SqlitePrefsBackend::Open(folder);
    EXPECT_TRUE(result.backend) << result.error;
    return std::move(result.backend);
}

State Held(const SqlitePrefsBackend& store) {
    State state;
    for (const auto& [key, value] : store.List()) state[key] = value;
    return state;
}

/// A disk that can be made to stop the writer inside its next write until released, and that
/// keeps what a killed game would leave (the save's files as written) at every write and sync.
class HeldDisk {
public:
    explicit HeldDisk(std::filesystem::path folder) : folder_(std::move(folder)) {
        vfs_.SetRealSyncs(false);
        vfs_.beforeOperation = [this] { Operation(); };
    }
    ~HeldDisk() { vfs_.beforeOperation = nullptr; }

    void Hold() {
        const std::lock_guard lock(mutex_);
        held_ = true;
    }
    /// Returns once the writer is stopped inside a write.
    void WaitUntilStuck() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return stuck_; });
    }
    /// Lets the writer go on; from now on every write and sync leaves a kill state.
    void Release() {
        const std::lock_guard lock(mutex_);
        held_ = false;
        recording_ = true;
        changed_.notify_all();
    }
    /// The files a kill at each write or sync since Release would have left; the recording
    /// ends. Taken once the writer is idle (after WaitUntilWritten).
    std::vector<Files> TakeKills() {
        const std::lock_guard lock(mutex_);
        recording_ = false;
        return std::move(kills_);
    }

private:
    void Operation() {
        std::unique_lock lock(mutex_);
        if (held_) {
            stuck_ = true;
            changed_.notify_all();
            changed_.wait(lock, [this] { return !held_; });
            stuck_ = false;
        }
        if (!recording_) return;
        Files files;
        for (const char* name : {"prefs.sqlite3", "prefs.sqlite3-wal"})
            if (std::filesystem::exists(folder_ / name)) files[name] = testing_support::ReadFile(folder_ / name);
        kills_.push_back(std::move(files));
    }

    std::filesystem::path folder_;
    testsupport::FaultVfs vfs_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false, stuck_ = false, recording_ = false;
    std::vector<Files> kills_;
};

/// What the game finds on starting again from a kill state.
State Reopened(const Files& files, const std::filesystem::path& folder) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : files) testing_support::WriteFile(folder / name, bytes);
    auto store = Open(folder);
    return store ? Held(*store) : State{};
}

TEST(BackgroundWrites, ChangesMadeWhileTheDiskIsBusyWaitForNothingAndReachTheFileTogether) {
    TempFolder folder;
    const std::filesystem::path save = folder.path() / "save";
    std::filesystem::create_directories(save);
    HeldDisk disk(save);
    auto store = Open(save);
    store->Set("Gold", 1);
    store->WaitUntilWritten();

    disk.Hold();
    store->Set("Gold", 2);  // the writer takes it and stops inside its write
    disk.WaitUntilStuck();
    // None of these may wait for the stopped writer: the test would hang.
    store->Set("Kills", 1);
    store->Delete("Kills");
    store->Set("Kills", 3);
    store->Set("Box", 1);
    store->Delete("Box");
    store->Set("Name", std::string("a name longer than any room kept for a text, so that it has to grow: ") +
                           std::string(200, 'x'));
    store->Begin();
    store->Set("Gold", 430);
    store->Set("FireRateLv", 2);
    store->Commit();
    store->Begin();
    store->Set("Unfinished", 1);  // a batch still open when the writer goes on
    const State played = Held(*store);
    EXPECT_EQ(played.at("Gold"), PrefValue(430)) << "the game reads what it wrote at once";
    EXPECT_FALSE(played.contains("Box"));

    disk.Release();
    store->WaitUntilWritten();
    const std::vector<Files> kills = disk.TakeKills();
    State whole = played;
    whole.erase("Unfinished");
    const std::vector<State> states = {{{"Gold", 1}}, {{"Gold", 2}}, whole};
    EXPECT_EQ(Reopened({{"prefs.sqlite3", testing_support::ReadFile(save / "prefs.sqlite3")},
                        {"prefs.sqlite3-wal", testing_support::ReadFile(save / "prefs.sqlite3-wal")}},
                       folder.path() / "now"),
              whole)
        << "what waited went in one transaction, the open batch not with it";
    ASSERT_FALSE(kills.empty());
    for (std::size_t k = 0; k < kills.size(); ++k) {
        const State found = Reopened(kills[k], folder.path() / "kill");
        EXPECT_TRUE(std::find(states.begin(), states.end(), found) != states.end()) << "kill state " << k;
    }

    store->Commit();
    store->WaitUntilWritten();
    store.reset();
    EXPECT_EQ(Held(*Open(save)), played);
}

// Deletions of everything keep their place among the changes around them, in a batch or not.
TEST(BackgroundWrites, DeletingEverythingKeepsItsPlaceAmongTheChangesThatWaitWithIt) {
    struct Case {
        const char* name;
        void (*play)(SqlitePrefsBackend& store);
        State after;
    };
    const Case cases[] = {
        {"between writes",
         [](SqlitePrefsBackend& store) {
             store.Set("A", 1);
             store.DeleteAll();
             store.Set("B", 2);
         },
         {{"B", 2}}},
        {"in a batch",
         [](SqlitePrefsBackend& store) {
             store.Set("A", 1);
             store.Begin();
             store.Set("C", 3);
             store.DeleteAll();
             store.Set("D", 4);
             store.Commit();
             store.Set("E", 5);
         },
         {{"D", 4}, {"E", 5}}},
        {"last", [](SqlitePrefsBackend& store) {
             store.Set("A", 1);
             store.Delete("Gold");
             store.DeleteAll();
         },
         {}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        HeldDisk disk(folder.path());
        auto store = Open(folder.path());
        store->Set("Gold", 1);
        store->WaitUntilWritten();
        disk.Hold();
        store->Set("Gold", 2);
        disk.WaitUntilStuck();
        c.play(*store);
        EXPECT_EQ(Held(*store), c.after) << c.name;
        disk.Release();
        store.reset();
        EXPECT_EQ(Held(*Open(folder.path())), c.after) << c.name;
    }
}

}  // namespace
