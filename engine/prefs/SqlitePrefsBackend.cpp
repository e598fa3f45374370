#include "engine/prefs/SqlitePrefsBackend.h"

#include "engine/core/Log.h"
#include "engine/prefs/MoveAside.h"
#include "engine/prefs/PrefsWriter.h"
#include "engine/prefs/Salvage.h"
#include "engine/prefs/SqliteMemory.h"

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cstdint>
#include <cmath>
#include <map>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

namespace {

struct DbCloser {
    // sqlite3_close refuses with SQLITE_BUSY while a statement on the connection is not finalized,
    // so every Statement has to go before its Db.
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Another program (the sqlite3 shell, a second game) may hold the file briefly.
constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kCreateTable =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
    "COMMIT;";
constexpr const char* kSelectAll = "SELECT key, type, value, rowid FROM prefs";
// Rows the game cannot read go here, as they were, so they are reported once and kept.
constexpr const char* kCreateUnreadable =
    "CREATE TABLE IF NOT EXISTS prefs_unreadable(key, type, value, reason TEXT, found TEXT)";
constexpr const char* kMoveUnreadable =
    "INSERT INTO prefs_unreadable SELECT key, type, value, ?2, datetime('now') FROM prefs WHERE rowid = ?1";
constexpr const char* kDeleteRow = "DELETE FROM prefs WHERE rowid = ?1";
// A damaged file can hold one key twice (its index no longer kept them apart): the first wins.
constexpr const char* kRestoreRow = "INSERT OR IGNORE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)";
// How much of an integrity report reaches the log.
constexpr std::size_t kMaxReport = 4000;
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

constexpr std::size_t kSpareEntries = 32;
constexpr std::size_t kSpareKeyLength = 64;

// Damaged makes Open rename the file and start empty; Unusable makes it give up and leave the file
// where it is. A passing trouble such as a lock must therefore never be reported as Damaged, or a
// good save would be set aside.
enum class Outcome { Ok, Damaged, Unusable };

std::string_view SqliteTypeName(int type) {
    switch (type) {
        case SQLITE_INTEGER: return "INTEGER";
        case SQLITE_FLOAT: return "REAL";
        case SQLITE_TEXT: return "TEXT";
        case SQLITE_BLOB: return "BLOB";
        default: return "NULL";
    }
}

std::string ColumnText(sqlite3_stmt* row, int column) {
    // The text is fetched before its length because sqlite3_column_text may convert the value, and
    // sqlite3_column_bytes then counts the converted form. A NULL column gives an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column))) : std::string();
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_STATIC makes SQLite keep the pointer instead of copying the text, so the caller's
    // text must outlive the step. Write clears the bindings before the pointer can go stale.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

}  // namespace

struct SqlitePrefsBackend::Impl {
    explicit Impl(std::filesystem::path path) : file(std::move(path)) {}

    Outcome Connect(std::string& reason);
    Outcome Load(std::string& reason);
    /// False (with the row noted in `unreadable`) for a row the game cannot read.
    bool ReadRow(sqlite3_stmt* row);
    /// Moves the unreadable rows to prefs_unreadable in one transaction.
    Outcome MoveUnreadable(std::string& reason);
    Outcome Failure(int code, std::string& reason) const;
    Outcome QueryText(const char* sql, std::string& text, std::string& reason);
    /// Every row's first column joined with "; ", cut at kMaxReport characters.
    Outcome QueryLines(const char* sql, std::string& text, std::string& reason);
    /// Puts salvaged rows into this (fresh) store in one transaction and reads them in; the
    /// number that went in.
    std::size_t Restore(const std::vector<SalvagedRow>& rows);
    Outcome Prepare(const char* sql, Statement& statement, std::string& reason);
    /// Closes without folding the journal into the file, so a damaged set is kept as found.
    void CloseAsFound();
    /// Binds the upsert or the deletion of a changed key; the statement to run.
    sqlite3_stmt* BindWrite(const PrefsChanges::Change& change);
    /// Runs a bound write statement and clears it; whether it went through.
    bool Step(sqlite3_stmt* statement);
    /// The writer's thread: commits `changes` in one transaction, or leaves the file as it was.
    bool CommitChanges(const PrefsChanges& changes, std::string& why);
    /// The writer's thread: folds the journal into the file.
    PrefsWriter::CheckpointReport Checkpoint();
    /// Starts the writer; the connection and its statements are the writer's from then on.
    void StartWriter();
    /// Logs and reports what the writer found since the last call: the first refused write of
    /// a run of them, and the write that ended it.
    void DeliverNews();

    std::filesystem::path file;
    Db db;  // declared before the statements, which must be finalized first
    Statement upsert, erase, eraseAll;
    using Entries = std::map<std::string, PrefValue, std::less<>>;
    /// Keeps `kSpareEntries` made entries, with room for a long key, for keys written the first
    /// time during play (a first victory's keys): taking one allocates nothing.
    void MakeSpareEntries();
    void Store(std::string_view key, const PrefValue& value);
    Entries entries;
    std::vector<Entries::node_type> spares;
    struct Unreadable {
        sqlite3_int64 rowid;
        std::string reason;
    };
    std::vector<Unreadable> unreadable;
    std::vector<PrefsWriter::News> news;
    // Declared last, so that its thread stops before the statements and the connection go.
    std::unique_ptr<PrefsWriter> writer;
};

void SqlitePrefsBackend::Impl::MakeSpareEntries() {
    spares.reserve(kSpareEntries);
    Entries maker;
    while (spares.size() < kSpareEntries) {
        auto made = maker.extract(maker.emplace(std::string(), 0).first);
        made.key().reserve(kSpareKeyLength);
        spares.push_back(std::move(made));
    }
}

void SqlitePrefsBackend::Impl::Store(std::string_view key, const PrefValue& value) {
    // A key already held keeps its string, so rewriting a value allocates nothing.
    if (auto it = entries.find(key); it != entries.end()) {
        it->second = value;
        return;
    }
    if (spares.empty() || key.size() > kSpareKeyLength) {
        entries.emplace(std::string(key), value);
        // The hand-over grows with the store, in the write that allocates anyway.
        writer->Reserve(entries.size() + spares.size());
        return;
    }
    Entries::node_type entry = std::move(spares.back());
    spares.pop_back();
    entry.key().assign(key);
    entry.mapped() = value;
    entries.insert(std::move(entry));
}

Outcome SqlitePrefsBackend::Impl::Failure(int code, std::string& reason) const {
    // The connection's message is more specific than the generic one for the code, but it needs a
    // handle, and a failed open may not leave one.
    reason = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(code);
    // Connect asks for extended result codes, which carry the primary code in the low byte:
    // SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff is 11, SQLITE_CORRUPT. Comparing the full code
    // would miss such variants.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Outcome::Damaged : Outcome::Unusable;
}

Outcome SqlitePrefsBackend::Impl::QueryText(const char* sql, std::string& text, std::string& reason) {
    Statement statement;
    if (Outcome outcome = Prepare(sql, statement, reason); outcome != Outcome::Ok) return outcome;
    // Only the first row is read. A statement that returns no row is still Ok and leaves `text` as
    // the caller passed it.
    const int rc = sqlite3_step(statement.get());
    if (rc == SQLITE_ROW) text = ColumnText(statement.get(), 0);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Failure(rc, reason);
    return Outcome::Ok;
}

Outcome SqlitePrefsBackend::Impl::QueryLines(const char* sql, std::string& text, std::string& reason) {
    Statement statement;
    if (Outcome outcome = Prepare(sql, statement, reason); outcome != Outcome::Ok) return outcome;
    text.clear();
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        if (!text.empty()) text += "; ";
        text += ColumnText(statement.get(), 0);
        if (text.size() > kMaxReport) {
            text.resize(kMaxReport);
            text += " …";
            return Outcome::Ok;
        }
    }
    if (rc != SQLITE_DONE) return Failure(rc, reason);
    return Outcome::Ok;
}

std::size_t SqlitePrefsBackend::Impl::Restore(const std::vector<SalvagedRow>& rows) {
    Statement insert;
    std::string reason;
    if (rows.empty() || Prepare(kRestoreRow, insert, reason) != Outcome::Ok) return 0;
    std::size_t restored = 0;
    sqlite3_exec(db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const SalvagedRow& row : rows) {
        BindSalvaged(insert.get(), 1, row.key);
        BindSalvaged(insert.get(), 2, row.type);
        BindSalvaged(insert.get(), 3, row.value);
        if (sqlite3_step(insert.get()) == SQLITE_DONE && sqlite3_changes(db.get()) == 1) ++restored;
        sqlite3_reset(insert.get());
        sqlite3_clear_bindings(insert.get());
    }
    if (sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        return 0;
    }
    entries.clear();
    unreadable.clear();
    if (Load(reason) != Outcome::Ok) Log::Error("prefs: cannot read the salvaged rows back from {}: {}", file.string(), reason);
    return restored;
}

Outcome SqlitePrefsBackend::Impl::Prepare(const char* sql, Statement& statement, std::string& reason) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db.get(), sql, -1, &raw, nullptr);
    statement.reset(raw);
    if (rc == SQLITE_OK) return Outcome::Ok;
    // A plain SQL error here means the file holds a prefs table of some other layout.
    if ((rc & 0xff) == SQLITE_ERROR) {
        reason = fmt::format("its prefs table has another layout: {}", sqlite3_errmsg(db.get()));
        return Outcome::Damaged;
    }
    return Failure(rc, reason);
}

Outcome SqlitePrefsBackend::Impl::Connect(std::string& reason) {
    sqlite3* raw = nullptr;
    // A file that is a link is refused: writing through it would change whatever it points at.
    const int opened = sqlite3_open_v2(file.c_str(), &raw,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE |
                                           SQLITE_OPEN_NOFOLLOW,
                                       nullptr);
    db.reset(raw);
    if (opened != SQLITE_OK) return Failure(opened, reason);
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        reason = "the game may not write it";
        return Outcome::Unusable;
    }
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

    // Everything up to the journal switch only reads, so a file found damaged here is moved
    // aside exactly as it was. A damaged index would otherwise only show up later, as failing
    // writes in the middle of a game.
    std::string check;
    if (Outcome outcome = QueryLines("PRAGMA quick_check(100)", check, reason); outcome != Outcome::Ok) return outcome;
    if (check != "ok") {
        reason = fmt::format("integrity check: {}", check);
        return Outcome::Damaged;
    }
    // An immediate transaction takes the write lock, so a file the game cannot write fails here,
    // at start-up, rather than at the first save. It writes only to a new file.
    if (const int rc = sqlite3_exec(db.get(), kCreateTable, nullptr, nullptr, nullptr); rc != SQLITE_OK)
        return Failure(rc, reason);
    const std::pair<const char*, Statement*> writes[] = {{kUpsert, &upsert}, {kDelete, &erase}, {kDeleteAll, &eraseAll}};
    for (auto [sql, statement] : writes)
        if (Outcome outcome = Prepare(sql, *statement, reason); outcome != Outcome::Ok) return outcome;
    if (Outcome outcome = Load(reason); outcome != Outcome::Ok) return outcome;

    std::string mode;
    if (Outcome outcome = QueryText("PRAGMA journal_mode=WAL", mode, reason); outcome != Outcome::Ok) return outcome;
    const bool wal = mode == "wal";
    if (!wal) Log::Warning("prefs: {} cannot use a WAL journal here; it keeps a \"{}\" journal", file.string(), mode);
    // In WAL mode a commit reaches the journal at once and a checkpoint syncs it (Save); a
    // rollback journal has no checkpoint, so there every commit syncs. SQLite would otherwise
    // checkpoint by itself inside every thousandth commit, an fsync in the middle of a frame:
    // only Save does, when the game changes screens or quits.
    std::string ignored;
    if (wal) {
        if (Outcome outcome = QueryText("PRAGMA wal_autocheckpoint=0", ignored, reason); outcome != Outcome::Ok)
            return outcome;
        // The journal's file is kept between saves (Save); this much of it at most.
        if (Outcome outcome = QueryText("PRAGMA journal_size_limit=4194304", ignored, reason); outcome != Outcome::Ok)
            return outcome;
    }
    return QueryText(wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL", ignored, reason);
}

Outcome SqlitePrefsBackend::Impl::Load(std::string& reason) {
    Statement select;
    if (Outcome outcome = Prepare(kSelectAll, select, reason); outcome != Outcome::Ok) return outcome;
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW)
        if (!ReadRow(select.get())) unreadable.back().rowid = sqlite3_column_int64(select.get(), 3);
    if (rc != SQLITE_DONE) return Failure(rc, reason);
    select.reset();
    return MoveUnreadable(reason);
}

Outcome SqlitePrefsBackend::Impl::MoveUnreadable(std::string& reason) {
    if (unreadable.empty()) return Outcome::Ok;
    Statement move, erase;
    if (Outcome outcome = Prepare(kCreateUnreadable, move, reason); outcome != Outcome::Ok) return outcome;
    if (const int rc = sqlite3_step(move.get()); rc != SQLITE_DONE) return Failure(rc, reason);
    if (Outcome outcome = Prepare(kMoveUnreadable, move, reason); outcome != Outcome::Ok) return outcome;
    if (Outcome outcome = Prepare(kDeleteRow, erase, reason); outcome != Outcome::Ok) return outcome;
    if (const int rc = sqlite3_exec(db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); rc != SQLITE_OK)
        return Failure(rc, reason);
    for (const Unreadable& row : unreadable) {
        sqlite3_bind_int64(move.get(), 1, row.rowid);
        BindText(move.get(), 2, row.reason);
        sqlite3_bind_int64(erase.get(), 1, row.rowid);
        const int moved = sqlite3_step(move.get());
        const int erased = moved == SQLITE_DONE ? sqlite3_step(erase.get()) : moved;
        sqlite3_reset(move.get());
        sqlite3_reset(erase.get());
        if (erased != SQLITE_DONE) {
            const Outcome outcome = Failure(erased, reason);
            sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            return outcome;
        }
    }
    if (const int rc = sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        const Outcome outcome = Failure(rc, reason);
        sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        return outcome;
    }
    return Outcome::Ok;
}

bool SqlitePrefsBackend::Impl::ReadRow(sqlite3_stmt* row) {
    // The type first: reading a column as text converts it, after which its type is unknown.
    const bool textKey = sqlite3_column_type(row, 0) == SQLITE_TEXT;
    const std::string key = ColumnText(row, 0);
    const auto skip = [&](std::string_view why) {
        Log::Error("prefs: {}: skipped key \"{}\": {}; the row is kept in the table prefs_unreadable", file.string(),
                   key, why);
        unreadable.push_back({0, std::string(why)});
        return false;
    };
    if (!textKey) return skip("the key is not text");

    const std::string type = ColumnText(row, 1);
    const int valueType = sqlite3_column_type(row, 2);
    const auto expect = [&](int wanted) {
        if (valueType == wanted) return true;
        skip(fmt::format("its {} value is stored as {}, not {}", type, SqliteTypeName(valueType), SqliteTypeName(wanted)));
        return false;
    };
    if (type == "int") {
        if (!expect(SQLITE_INTEGER)) return false;
        const sqlite3_int64 value = sqlite3_column_int64(row, 2);
        if (value < INT_MIN || value > INT_MAX) return skip(fmt::format("the int {} is out of range", value));
        entries.emplace(key, static_cast<int>(value));
    } else if (type == "float") {
        if (!expect(SQLITE_FLOAT)) return false;
        const double value = sqlite3_column_double(row, 2);
        if (std::isfinite(value) && std::fabs(value) > FLT_MAX)
            return skip(fmt::format("the float {} is out of range", value));
        entries.emplace(key, static_cast<float>(value));
    } else if (type == "string") {
        if (!expect(SQLITE_TEXT)) return false;
        entries.emplace(key, ColumnText(row, 2));
    } else {
        return skip(fmt::format("unknown type \"{}\"", type));
    }
    return true;
}

// The statements go first, or the close would be refused. Closing the last connection normally
// checkpoints the WAL into the database and deletes it, so that is switched off to leave the -wal
// file for MoveFileAside.
void SqlitePrefsBackend::Impl::CloseAsFound() {
    upsert.reset();
    erase.reset();
    eraseAll.reset();
    if (db) sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    db.reset();
}

sqlite3_stmt* SqlitePrefsBackend::Impl::BindWrite(const PrefsChanges::Change& change) {
    using Kind = PrefsChanges::Kind;
    if (change.kind == Kind::Delete) {
        BindText(erase.get(), 1, change.key);
        return erase.get();
    }
    sqlite3_stmt* statement = upsert.get();
    BindText(statement, 1, change.key);
    switch (change.kind) {
        case Kind::Int:
            BindText(statement, 2, "int");
            sqlite3_bind_int64(statement, 3, change.number);
            break;
        case Kind::Float:
            BindText(statement, 2, "float");
            sqlite3_bind_double(statement, 3, change.real);
            break;
        default:
            BindText(statement, 2, "string");
            BindText(statement, 3, change.text);
            break;
    }
    return statement;
}

bool SqlitePrefsBackend::Impl::Step(sqlite3_stmt* statement) {
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
}

bool SqlitePrefsBackend::Impl::CommitChanges(const PrefsChanges& changes, std::string& why) {
    const auto list = changes.Changes();
    if (list.size() == 1 && !changes.DeletesAll()) {
        // The usual case: one statement, committed on its own.
        if (Step(BindWrite(list.front()))) return true;
        why = fmt::format("could not save key \"{}\": {}", list.front().key, sqlite3_errmsg(db.get()));
        return false;
    }
    bool ok = sqlite3_exec(db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    const bool began = ok;
    if (ok && changes.DeletesAll()) ok = Step(eraseAll.get());
    for (auto it = list.begin(); ok && it != list.end(); ++it) ok = Step(BindWrite(*it));
    if (ok) ok = sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok) return true;
    why = fmt::format("could not save {} changed keys: {}", list.size() + (changes.DeletesAll() ? 1 : 0),
                      sqlite3_errmsg(db.get()));
    if (began && !sqlite3_get_autocommit(db.get())) sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

PrefsWriter::CheckpointReport SqlitePrefsBackend::Impl::Checkpoint() {
    // The journal keeps its file: the writes after it overwrite room already on disk, where a
    // journal cut to nothing grows again with each of them, and a write that grows a file can
    // take many times the budget of one. A passive checkpoint never waits for other programs.
    int logged = 0, folded = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db.get(), "main", SQLITE_CHECKPOINT_PASSIVE, &logged, &folded);
    if (rc == SQLITE_BUSY || (rc == SQLITE_OK && folded < logged))
        return {false, fmt::format("prefs: {} is in use by another program; its entries are committed, the flush to "
                                   "disk waits",
                                   file.string())};
    if (rc != SQLITE_OK)
        return {true, fmt::format("prefs: could not flush {} to disk: {}", file.string(), sqlite3_errmsg(db.get()))};
    return {};
}

void SqlitePrefsBackend::Impl::StartWriter() {
    writer = std::make_unique<PrefsWriter>(
        [this](const PrefsChanges& changes, std::string& why) { return CommitChanges(changes, why); },
        [this] { return Checkpoint(); }, entries.size() + kSpareEntries);
}

void SqlitePrefsBackend::Impl::DeliverNews() {
    writer->TakeNews(news);
    for (const PrefsWriter::News& item : news) {
        if (!item.failed) {
            Log::Info("prefs: {} is written again; nothing was lost", file.string());
            continue;
        }
        Log::Error("prefs: {} in {}; the game goes on with the values it holds and writes them with the next change",
                   item.what, file.string());
        PlayerPrefs::ReportWriteFailure(item.what);
    }
}

SqlitePrefsOpenResult SqlitePrefsBackend::Open(const std::filesystem::path& dataFolder) {
    UseRecyclingSqliteMemory();
    const std::filesystem::path file = dataFolder / kFileName;
    // SQLite takes an empty file for a new store; a crash during the very first start leaves
    // one, and so does a tool that truncated a save, so it is said rather than passed over.
    if (std::error_code ec; std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) == 0 && !ec)
        Log::Warning("prefs: the save file {} is empty (0 bytes); starting with empty preferences", file.string());
    auto impl = std::make_unique<Impl>(file);
    std::string reason;
    Outcome outcome = impl->Connect(reason);
    if (outcome == Outcome::Damaged) {
        impl->CloseAsFound();
        const MoveAsideResult moved = MoveFileAside(file, {"-wal", "-shm"});
        if (!moved.error.empty())
            return {nullptr, fmt::format("the save file {} is damaged ({}), and {}", file.string(), reason, moved.error)};
        std::string companions;
        for (const auto& companion : moved.companions) companions += fmt::format(", {}", companion.string());
        const SalvageResult salvage = SalvageRows(moved.movedTo);
        const std::string damage = std::move(reason);
        impl = std::make_unique<Impl>(file);
        outcome = impl->Connect(reason);
        const std::size_t saved = outcome == Outcome::Ok ? impl->Restore(salvage.rows) : 0;
        // Rows read but not restored repeat a key the damaged file held twice.
        const auto repeated = static_cast<std::int64_t>(salvage.rows.size() - saved);
        const std::string lost =
            salvage.lost ? fmt::format("{} rows lost", *salvage.lost + repeated) : "the rows lost cannot be counted";
        Log::Error("prefs: the save file {} is damaged ({}); moved it to {}{}; {} rows salvaged into a fresh save, {}{}",
                   file.string(), damage, moved.movedTo.string(), companions, saved, lost,
                   salvage.note.empty() ? std::string() : fmt::format(" ({})", salvage.note));
    }
    if (outcome != Outcome::Ok) return {nullptr, fmt::format("cannot use the save file {}: {}", file.string(), reason)};
    Log::Info("prefs: opened {} with {} entries", file.string(), impl->entries.size());
    impl->MakeSpareEntries();
    impl->StartWriter();
    return {std::unique_ptr<SqlitePrefsBackend>(new SqlitePrefsBackend(std::move(impl))), {}};
}

SqlitePrefsBackend::SqlitePrefsBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SqlitePrefsBackend::~SqlitePrefsBackend() {
    if (!impl_) return;
    impl_->writer->Close();
    impl_->DeliverNews();
}

std::size_t SqlitePrefsBackend::size() const { return impl_->entries.size(); }

std::optional<PrefValue> SqlitePrefsBackend::Get(std::string_view key) const {
    auto it = impl_->entries.find(key);
    if (it == impl_->entries.end()) return std::nullopt;
    return it->second;
}

std::vector<std::pair<std::string, PrefValue>> SqlitePrefsBackend::List() const {
    return {impl_->entries.begin(), impl_->entries.end()};
}

void SqlitePrefsBackend::Set(std::string_view key, const PrefValue& value) {
    impl_->DeliverNews();
    if (const float* number = std::get_if<float>(&value); number && std::isnan(*number)) {
        Log::Error("prefs: key \"{}\": a float that is not a number cannot be saved; the key keeps its value", key);
        return;
    }
    // The game goes on with the value it set even if the disk refuses it.
    impl_->Store(key, value);
    impl_->writer->Set(key, value);
}

void SqlitePrefsBackend::Delete(std::string_view key) {
    impl_->DeliverNews();
    if (auto it = impl_->entries.find(key); it != impl_->entries.end()) impl_->entries.erase(it);
    impl_->writer->Delete(key);
}

void SqlitePrefsBackend::DeleteAll() {
    impl_->DeliverNews();
    impl_->entries.clear();
    impl_->writer->DeleteAll();
}

void SqlitePrefsBackend::Begin() { impl_->writer->Begin(); }

void SqlitePrefsBackend::Commit() {
    impl_->writer->Commit();
    impl_->DeliverNews();
}

void SqlitePrefsBackend::Poll() {
    impl_->writer->Poll();
    impl_->DeliverNews();
}

void SqlitePrefsBackend::WaitUntilWritten() {
    impl_->writer->Wait();
    impl_->DeliverNews();
}

void SqlitePrefsBackend::Save() {
    impl_->MakeSpareEntries();
    impl_->writer->Reserve(impl_->entries.size() + kSpareEntries);
    const PrefsWriter::CheckpointReport report = impl_->writer->Save();
    impl_->DeliverNews();
    if (report.text.empty()) return;
    if (report.error) Log::Error("{}", report.text);
    else Log::Warning("{}", report.text);
}

}  // namespace engine
