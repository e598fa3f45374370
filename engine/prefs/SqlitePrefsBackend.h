// The preference store on disk: the file prefs.sqlite3 in the player's data folder, one table
//
//     prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)
//
// where `type` is "int", "float" or "string" and `value` holds the entry in SQLite's own type
// (INTEGER, REAL, TEXT), so a save can be read with the sqlite3 shell. The file uses a WAL
// journal; every write is its own committed transaction, so a crash of the game loses nothing,
// and Save() checkpoints the journal to make it durable against power loss. Only Save does:
// SQLite's own checkpoint inside every thousandth commit is off, so no write waits for a sync.
// Once a key is held, writing it allocates nothing (SQLite's blocks are recycled, see
// SqliteMemory.h, and a few entries for new keys are made ahead). Reads come from a
// copy loaded at open. Rows the game cannot read are logged and left in the file untouched.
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
    /// MoveFileAside) with an error log and an empty store opens in its place; a folder or file
    /// the game cannot write is an error.
    [[nodiscard]] static SqlitePrefsOpenResult Open(const std::filesystem::path& dataFolder);

    ~SqlitePrefsBackend() override;
    SqlitePrefsBackend(const SqlitePrefsBackend&) = delete;
    SqlitePrefsBackend& operator=(const SqlitePrefsBackend&) = delete;

    std::optional<PrefValue> Get(std::string_view key) const override;
    /// A float that is not a number cannot be stored in SQLite; it is refused with an error log.
    void Set(std::string_view key, const PrefValue& value) override;
    void Delete(std::string_view key) override;
    void DeleteAll() override;
    void Save() override;

    [[nodiscard]] std::size_t size() const;

private:
    struct Impl;
    explicit SqlitePrefsBackend(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
