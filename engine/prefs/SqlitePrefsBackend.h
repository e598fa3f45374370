// The preference store on disk: the file prefs.sqlite3 in the player's data folder, one table
//
//     prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)
//
// where `type` is "int", "float" or "string" and `value` holds the entry in SQLite's own type
// (INTEGER, REAL, TEXT), so a save can be read with the sqlite3 shell. The file uses a WAL
// journal. Reads come from a copy loaded at open; a write changes the copy and is handed to the
// store's writer thread (PrefsWriter.h), which commits it at once, together with whatever else
// was handed over meanwhile, so that no frame waits for the disk. Save() waits until everything
// handed over is committed, then checkpoints the journal to make it durable against power loss.
// Only Save does: SQLite's own checkpoint inside every thousandth commit is off. Closing the
// store commits what waits.
//
// What a crash can lose: a game killed (the system still running) loses only the changes the
// writer had not yet committed, those of the last moment before it died: a change is committed
// as soon as the writer thread gets a processor, typically tens of microseconds after the call
// that made it, a few milliseconds on a machine loaded far beyond its cores (in the rare instant
// the writer holds the hand-over, the change follows with the next change or the next frame's
// Poll), and never later than the next Save or WaitUntilWritten. While the disk refuses writes,
// every change since the first refused one waits in memory. A power cut loses what was
// committed since the last Save.
//
// Once a key is held, writing it allocates nothing on the game's thread (the hand-over keeps
// its room, SQLite's blocks are recycled, see SqliteMemory.h, and a few entries for new keys are
// made ahead). Rows the game cannot read are logged once and moved, exactly as they were, to the
// table prefs_unreadable(key, type, value, reason, found) of the same file.
#pragma once

#include "engine/prefs/PlayerPrefs.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class SqlitePrefsBackend;

struct SqlitePrefsOpenResult {
    std::unique_ptr<SqlitePrefsBackend> backend;  // null when the store cannot be used
    std::string error;                            // then: why, naming the file or folder
};

class SqlitePrefsBackend final : public PrefsBackend {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    /// Opens or creates `dataFolder`/prefs.sqlite3. A damaged file is moved aside (see
    /// MoveFileAside) and a fresh store opens in its place with every row that could still be
    /// read from it (see Salvage.h); one error line gives the integrity report, where the file
    /// went and how many rows were saved and lost. A folder or file the game cannot write, or a
    /// save file that is a symbolic link, is an error.
    [[nodiscard]] static SqlitePrefsOpenResult Open(const std::filesystem::path& dataFolder);

    ~SqlitePrefsBackend() override;
    SqlitePrefsBackend(const SqlitePrefsBackend&) = delete;
    SqlitePrefsBackend& operator=(const SqlitePrefsBackend&) = delete;

    std::optional<PrefValue> Get(std::string_view key) const override;
    std::vector<std::pair<std::string, PrefValue>> List() const override;
    /// A float that is not a number cannot be stored in SQLite; it is refused with an error log.
    void Set(std::string_view key, const PrefValue& value) override;
    void Delete(std::string_view key) override;
    void DeleteAll() override;
    /// Waits until everything written is committed (or refused) and folds the journal into the
    /// file.
    void Save() override;
    /// The writes of a batch reach the file in one transaction when it ends. A write the disk
    /// refuses (full, read-only, failing) leaves the file as it was: the value is kept in memory,
    /// the first failure is logged and reported (PlayerPrefs::SetWriteFailureHandler) on the
    /// game's thread at its next call into the store, and the next write or Save tries again
    /// with everything still waiting.
    void Begin() override;
    void Commit() override;
    void Poll() override;
    /// Waits until everything written so far is committed or refused, without a checkpoint:
    /// for whoever reads the file behind the store's back.
    void WaitUntilWritten();

    [[nodiscard]] std::size_t size() const;

private:
    struct Impl;
    explicit SqlitePrefsBackend(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
