/*
 * Reads whatever rows a damaged SQLite store still yields, working on a temporary copy so that the
 * given file is not written to. SalvageRows makes the copy, tries to rebuild its indexes, walks
 * the table and then estimates how many rows were missed. Each value keeps its SQLite storage
 * type, so BindSalvaged can bind it to another statement unchanged.
 */
#include "engine/prefs/Salvage.h"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

namespace engine {

namespace {

SalvagedValue Column(sqlite3_stmt* row, int column) {
    SalvagedValue value;
    // The type is asked for first, since SQLite leaves it undefined once a column has been
    // converted.
    value.type = sqlite3_column_type(row, column);
    switch (value.type) {
        case SQLITE_INTEGER: value.integer = sqlite3_column_int64(row, column); break;
        case SQLITE_FLOAT: value.real = sqlite3_column_double(row, column); break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const void* data = value.type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(row, column))
                                                         : sqlite3_column_blob(row, column);
            // Asked after the text or blob call, so the size belongs to the representation just
            // fetched. A zero-length blob comes back as null and leaves bytes empty.
            const int size = sqlite3_column_bytes(row, column);
            if (data) value.bytes.assign(static_cast<const char*>(data), static_cast<std::size_t>(size));
            break;
        }
        default: break;
    }
    return value;
}

/// A copy of the damaged set under a name of its own, removed with this.
class Copy {
public:
    explicit Copy(const std::filesystem::path& file) : path_(file) {
        path_ += ".salvage";
        // Leftovers of an interrupted run must go: copy_file refuses an existing target, and
        // SQLite would take an old journal for this copy's.
        Remove();
        std::filesystem::copy_file(file, path_, ec_);
        std::filesystem::path wal = file;
        wal += "-wal";
        std::error_code ignored;
        // SQLite finds the log by name, so for "p.db" it must become "p.db.salvage-wal". Commits
        // not yet folded into the main file exist only there.
        if (!ec_ && std::filesystem::exists(wal, ignored)) std::filesystem::copy_file(wal, Companion("-wal"), ec_);
    }
    ~Copy() { Remove(); }
    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    [[nodiscard]] const std::error_code& error() const { return ec_; }

private:
    [[nodiscard]] std::filesystem::path Companion(const char* suffix) const {
        std::filesystem::path companion = path_;
        companion += suffix;
        return companion;
    }
    void Remove() {
        std::error_code ignored;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(Companion(suffix), ignored);
    }

    std::filesystem::path path_;
    std::error_code ec_;
};

}  // namespace

SalvageResult SalvageRows(const std::filesystem::path& file) {
    SalvageResult result;
    // Declared before the database handle is opened, so its files are removed only after
    // sqlite3_close on every return.
    const Copy copy(file);
    if (copy.error()) {
        result.note = fmt::format("no copy to read from: {}", copy.error().message());
        return result;
    }
    sqlite3* db = nullptr;
    // Opened for writing because REINDEX changes the copy.
    if (sqlite3_open_v2(copy.path().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        result.note = sqlite3_errmsg(db);
        // A failed open usually still yields a handle, which carries the message and has to be
        // closed.
        sqlite3_close(db);
        return result;
    }
    // Rebuilding may fail on a badly broken file; the rows are read whatever it did.
    sqlite3_exec(db, "REINDEX", nullptr, nullptr, nullptr);
    sqlite3_stmt* select = nullptr;
    // NOT INDEXED makes SQLite walk the table itself, so a broken index cannot hide or misdirect
    // rows.
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs NOT INDEXED", -1, &select, nullptr) == SQLITE_OK) {
        int rc;
        // Rows read before an error are kept; any ending other than SQLITE_DONE only adds a note.
        while ((rc = sqlite3_step(select)) == SQLITE_ROW)
            result.rows.push_back({Column(select, 0), Column(select, 1), Column(select, 2)});
        if (rc != SQLITE_DONE) result.note = fmt::format("reading stopped at a damaged page: {}", sqlite3_errmsg(db));
    } else {
        result.note = sqlite3_errmsg(db);
    }
    sqlite3_finalize(select);
    sqlite3_stmt* count = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs NOT INDEXED", -1, &count, nullptr) == SQLITE_OK &&
        sqlite3_step(count) == SQLITE_ROW) {
        const auto saved = static_cast<sqlite3_int64>(result.rows.size());
        // If the count says 50 and 40 rows were read, 10 are lost. A count below the rows read
        // gives 0, and a count that fails leaves the field untouched.
        result.lost = std::max<sqlite3_int64>(sqlite3_column_int64(count, 0) - saved, 0);
    }
    // Finalizing a null statement does nothing, so a failed prepare needs no branch. Both
    // statements must be finalized before the close, which would otherwise refuse.
    sqlite3_finalize(count);
    sqlite3_close(db);
    return result;
}

// SQLITE_STATIC makes SQLite keep a pointer to the bytes instead of copying them, so the value
// must stay alive and unchanged until the statement has run or is bound anew. Parameter indexes
// start at 1.
void BindSalvaged(sqlite3_stmt* statement, int index, const SalvagedValue& value) {
    switch (value.type) {
        case SQLITE_INTEGER: sqlite3_bind_int64(statement, index, value.integer); break;
        case SQLITE_FLOAT: sqlite3_bind_double(statement, index, value.real); break;
        case SQLITE_TEXT:
            sqlite3_bind_text(statement, index, value.bytes.data(), static_cast<int>(value.bytes.size()), SQLITE_STATIC);
            break;
        case SQLITE_BLOB:
            // data() is not null even for an empty string, so an empty blob is bound as an empty
            // blob and not as NULL.
            sqlite3_bind_blob(statement, index, value.bytes.data(), static_cast<int>(value.bytes.size()), SQLITE_STATIC);
            break;
        default: sqlite3_bind_null(statement, index); break;
    }
}

}  // namespace engine
