// Internal to the prefs folder: the thread that takes the store's writes off the game's thread.
// The game's thread notes each change in a list shared with the writer (PrefsChanges: one entry
// per key, under a lock held only to note one change or to swap two lists) and goes on; the
// writer swaps the list for an empty one and commits it in one transaction, so writes made
// while it was busy reach the file together. The game's thread never waits for the lock: when
// the writer holds it, the change waits on the game's side until the next change or Poll.
// Nothing the game's thread does waits for the disk, except Save and Wait, which wait for the
// writer to have tried everything noted.
//
// A batch (Begin .. Commit) is kept on the game's thread until it ends and handed over whole, so
// the file only ever holds states the game held. A commit the disk refuses is kept by the writer
// and tried again, merged with whatever came since, at the next hand-over or Save; the writer
// reports the start of such a run of failures and its end as news, which the game's thread
// collects (TakeNews) and acts on, so that logs and handlers run on the game's thread only.
#pragma once

#include "engine/prefs/PrefsChanges.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class PrefsWriter {
public:
    /// Commits `changes` as one transaction; false, with `why`, when the disk refused them (the
    /// file is then as it was). Runs on the writer's thread.
    using CommitFn = std::function<bool(const PrefsChanges& changes, std::string& why)>;
    /// What a checkpoint did: nothing to say (empty), or a line for the log.
    struct CheckpointReport {
        bool error = false;  // else a warning
        std::string text;
    };
    /// Folds the journal into the file. Runs on the writer's thread.
    using CheckpointFn = std::function<CheckpointReport()>;

    struct News {
        bool failed;       // a run of refused writes began (else: it ended, everything written)
        std::string what;  // for a failure: what was refused and why
    };

    PrefsWriter(CommitFn commit, CheckpointFn checkpoint, std::size_t keys);
    ~PrefsWriter();
    PrefsWriter(const PrefsWriter&) = delete;
    PrefsWriter& operator=(const PrefsWriter&) = delete;

    // The game's thread:
    void Set(std::string_view key, const PrefValue& value);
    void Delete(std::string_view key);
    void DeleteAll();
    void Begin();
    void Commit();
    /// Hands over what waits on this side (see HandOver); once a frame.
    void Poll();
    /// Waits until everything noted has been committed or refused.
    void Wait();
    /// Wait, then, if everything went through, the checkpoint; what it had to say.
    CheckpointReport Save();
    /// Makes room for `keys` changed keys in every list, so that noting them allocates nothing.
    void Reserve(std::size_t keys);
    /// Moves the news since the last call into `news` (emptied first); cheap when there is none.
    void TakeNews(std::vector<News>& news);
    /// Hands over an open batch, commits everything that waits (one more try of what the disk
    /// refused) and stops the thread; its news can still be taken. The destructor closes too.
    void Close();

private:
    /// Notes a change (`note` applied to a list) in the shared list, or, when the writer holds
    /// the lock, in `waiting_`, without waiting.
    template <typename Note>
    void HandOver(const Note& note);
    /// Under the lock: moves `waiting_` to the shared list.
    void HandOverWaiting();
    void Run();
    /// The writer's thread: commits `taken_` with whatever was refused before; whether it went.
    bool Write(std::string& why);

    CommitFn commit_;
    CheckpointFn checkpoint_;

    std::mutex mutex_;
    std::condition_variable wake_;  // the writer: work or stop
    std::condition_variable done_;  // the game's thread: a round ended
    PrefsChanges shared_;           // handed over, not yet taken (under mutex_)
    std::uint64_t handedOver_ = 0;  // hand-overs so far (under mutex_)
    std::uint64_t tried_ = 0;       // hand-overs the writer has tried (under mutex_)
    std::uint64_t saveWanted_ = 0;  // Save calls so far (under mutex_)
    std::uint64_t saveDone_ = 0;    // Save calls answered (under mutex_)
    CheckpointReport saveReport_;   // the last answered Save's (under mutex_)
    std::size_t room_ = 0;          // keys every list makes room for (under mutex_)
    std::vector<News> news_;        // under mutex_
    std::atomic<bool> hasNews_{false};  // set under mutex_; read without it
    bool stop_ = false;             // under mutex_

    // The game's thread only.
    PrefsChanges batch_;
    PrefsChanges waiting_;  // noted while the writer held the lock
    int batchDepth_ = 0;

    // The writer's thread only.
    PrefsChanges taken_;
    PrefsChanges refused_;  // changes the disk refused, to be tried again: not empty while failing

    std::thread thread_;  // started once everything above is made
};

}  // namespace engine
