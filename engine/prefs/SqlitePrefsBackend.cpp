#include "engine/prefs/SqlitePrefsBackend.h"

#include "engine/core/Log.h"
#include "engine/prefs/MoveAside.h"
#include "engine/prefs/SqliteMemory.h"

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <map>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

namespace {

struct DbCloser {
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
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

constexpr std::size_t kSpareEntries = 32;
constexpr std::size_t kSpareKeyLength = 64;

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
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column))) : std::string();
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

}  // namespace

struct SqlitePrefsBackend::Impl {
    explicit Impl(std::filesystem::path path) : file(std::move(path)) {}

    Outcome Connect(std::string& reason);
    Outcome Load(std::string& reason);
    void ReadRow(sqlite3_stmt* row);
    Outcome Failure(int code, std::string& reason) const;
    Outcome QueryText(const char* sql, std::string& text, std::string& reason);
    Outcome Prepare(const char* sql, Statement& statement, std::string& reason);
    /// Closes without folding the journal into the file, so a damaged set is kept as found.
    void CloseAsFound();
    /// Runs a bound write statement; an error log tells when it did not commit, naming what
    /// it did ("save", "delete") and the key.
    void Write(sqlite3_stmt* statement, std::string_view what, std::string_view key);

    using Entries = std::map<std::string, PrefValue, std::less<>>;
    /// Keeps `kSpareEntries` made entries, with room for a long key, for keys written the first
    /// time during play (a first victory's keys): taking one allocates nothing.
    void MakeSpareEntries();
    void Store(std::string_view key, const PrefValue& value);

    std::filesystem::path file;
    Db db;  // declared before the statements, which must be finalized first
    Statement upsert, erase, eraseAll;
    Entries entries;
    std::vector<Entries::node_type> spares;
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
        return;
    }
    Entries::node_type entry = std::move(spares.back());
    spares.pop_back();
    entry.key().assign(key);
    entry.mapped() = value;
    entries.insert(std::move(entry));
}

Outcome SqlitePrefsBackend::Impl::Failure(int code, std::string& reason) const {
    reason = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(code);
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Outcome::Damaged : Outcome::Unusable;
}

Outcome SqlitePrefsBackend::Impl::QueryText(const char* sql, std::string& text, std::string& reason) {
    Statement statement;
    if (Outcome outcome = Prepare(sql, statement, reason); outcome != Outcome::Ok) return outcome;
    const int rc = sqlite3_step(statement.get());
    if (rc == SQLITE_ROW) text = ColumnText(statement.get(), 0);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Failure(rc, reason);
    return Outcome::Ok;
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
    const int opened = sqlite3_open_v2(file.c_str(), &raw,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE, nullptr);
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
    if (Outcome outcome = QueryText("PRAGMA quick_check", check, reason); outcome != Outcome::Ok) return outcome;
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
    }
    return QueryText(wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL", ignored, reason);
}

Outcome SqlitePrefsBackend::Impl::Load(std::string& reason) {
    Statement select;
    if (Outcome outcome = Prepare(kSelectAll, select, reason); outcome != Outcome::Ok) return outcome;
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) ReadRow(select.get());
    return rc == SQLITE_DONE ? Outcome::Ok : Failure(rc, reason);
}

void SqlitePrefsBackend::Impl::ReadRow(sqlite3_stmt* row) {
    const std::string key = ColumnText(row, 0);
    const auto skip = [&](std::string_view why) {
        Log::Error("prefs: {}: skipped key \"{}\": {}; the row is left in the file as it is", file.string(), key, why);
    };
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return skip("the key is not text");

    const std::string type = ColumnText(row, 1);
    const int valueType = sqlite3_column_type(row, 2);
    const auto expect = [&](int wanted) {
        if (valueType == wanted) return true;
        skip(fmt::format("its {} value is stored as {}, not {}", type, SqliteTypeName(valueType), SqliteTypeName(wanted)));
        return false;
    };
    if (type == "int") {
        if (!expect(SQLITE_INTEGER)) return;
        const sqlite3_int64 value = sqlite3_column_int64(row, 2);
        if (value < INT_MIN || value > INT_MAX) return skip(fmt::format("the int {} is out of range", value));
        entries.emplace(key, static_cast<int>(value));
    } else if (type == "float") {
        if (!expect(SQLITE_FLOAT)) return;
        const double value = sqlite3_column_double(row, 2);
        if (std::isfinite(value) && std::fabs(value) > FLT_MAX)
            return skip(fmt::format("the float {} is out of range", value));
        entries.emplace(key, static_cast<float>(value));
    } else if (type == "string") {
        if (!expect(SQLITE_TEXT)) return;
        entries.emplace(key, ColumnText(row, 2));
    } else {
        skip(fmt::format("unknown type \"{}\"", type));
    }
}

void SqlitePrefsBackend::Impl::CloseAsFound() {
    upsert.reset();
    erase.reset();
    eraseAll.reset();
    if (db) sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    db.reset();
}

void SqlitePrefsBackend::Impl::Write(sqlite3_stmt* statement, std::string_view what, std::string_view key) {
    if (sqlite3_step(statement) != SQLITE_DONE) {
        if (key.empty()) Log::Error("prefs: could not {} in {}: {}", what, file.string(), sqlite3_errmsg(db.get()));
        else Log::Error("prefs: could not {} key \"{}\" in {}: {}", what, key, file.string(), sqlite3_errmsg(db.get()));
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

SqlitePrefsOpenResult SqlitePrefsBackend::Open(const std::filesystem::path& dataFolder) {
    UseRecyclingSqliteMemory();
    const std::filesystem::path file = dataFolder / kFileName;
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
        Log::Error("prefs: the save file {} is damaged ({}); moved it to {}{}; starting with empty preferences",
                   file.string(), reason, moved.movedTo.string(), companions);
        impl = std::make_unique<Impl>(file);
        outcome = impl->Connect(reason);
    }
    if (outcome != Outcome::Ok) return {nullptr, fmt::format("cannot use the save file {}: {}", file.string(), reason)};
    Log::Info("prefs: opened {} with {} entries", file.string(), impl->entries.size());
    impl->MakeSpareEntries();
    return {std::unique_ptr<SqlitePrefsBackend>(new SqlitePrefsBackend(std::move(impl))), {}};
}

SqlitePrefsBackend::SqlitePrefsBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SqlitePrefsBackend::~SqlitePrefsBackend() = default;

std::size_t SqlitePrefsBackend::size() const { return impl_->entries.size(); }

std::optional<PrefValue> SqlitePrefsBackend::Get(std::string_view key) const {
    auto it = impl_->entries.find(key);
    if (it == impl_->entries.end()) return std::nullopt;
    return it->second;
}

void SqlitePrefsBackend::Set(std::string_view key, const PrefValue& value) {
    if (const float* number = std::get_if<float>(&value); number && std::isnan(*number)) {
        Log::Error("prefs: key \"{}\": a float that is not a number cannot be saved; the key keeps its value", key);
        return;
    }
    sqlite3_stmt* statement = impl_->upsert.get();
    BindText(statement, 1, key);
    std::visit(
        [statement](const auto& typed) {
            using T = std::decay_t<decltype(typed)>;
            if constexpr (std::is_same_v<T, int>) {
                BindText(statement, 2, "int");
                sqlite3_bind_int64(statement, 3, typed);
            } else if constexpr (std::is_same_v<T, float>) {
                BindText(statement, 2, "float");
                sqlite3_bind_double(statement, 3, typed);
            } else {
                BindText(statement, 2, "string");
                BindText(statement, 3, typed);
            }
        },
        value);
    impl_->Write(statement, "save", key);
    // The game goes on with the value it set even if the disk refused it; the error is logged.
    impl_->Store(key, value);
}

void SqlitePrefsBackend::Delete(std::string_view key) {
    BindText(impl_->erase.get(), 1, key);
    impl_->Write(impl_->erase.get(), "delete", key);
    if (auto it = impl_->entries.find(key); it != impl_->entries.end()) impl_->entries.erase(it);
}

void SqlitePrefsBackend::DeleteAll() {
    impl_->Write(impl_->eraseAll.get(), "delete all keys", {});
    impl_->entries.clear();
}

void SqlitePrefsBackend::Save() {
    impl_->MakeSpareEntries();
    const int rc = sqlite3_wal_checkpoint_v2(impl_->db.get(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc == SQLITE_BUSY)
        Log::Warning("prefs: {} is in use by another program; its entries are committed, the flush to disk waits",
                     impl_->file.string());
    else if (rc != SQLITE_OK)
        Log::Error("prefs: could not flush {} to disk: {}", impl_->file.string(), sqlite3_errmsg(impl_->db.get()));
}

}  // namespace engine
