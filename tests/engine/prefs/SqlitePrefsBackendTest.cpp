/*
 * Exercises the SQLite preference store from two sides: through SqlitePrefsBackend, as the game
 * uses it, and through Query, which reads or plants rows over a second connection. The fixture
 * gives each test a fresh folder, and closing a store and opening another there shows what reached
 * the file. Writes are committed by a separate writer, so a test that looks for fresh values in
 * the file of an open store first calls WaitUntilWritten or Save. The later tests start from
 * damaged, empty, linked or unusable files and check what is salvaged, moved aside, logged or
 * refused.
 */
#include "engine/prefs/SqlitePrefsBackend.h"

#include "engine/core/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/prefs/TempFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <fstream>
#include <limits>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::PrefValue;
using engine::SqlitePrefsBackend;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

using Rows = std::vector<std::vector<std::string>>;

/// Runs `sql` on the file through a connection of its own, as the sqlite3 shell would.
Rows Query(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // SQLITE_OPEN_CREATE lets the damage writers below build a database where no file exists yet.
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
    Rows rows;
    char* error = nullptr;
    // sqlite3_exec runs each statement in the string, and the callback adds one row of text per
    // result row; returning 0 lets it go on. An SQL NULL becomes the text "NULL", so a query that
    // must tell the two apart uses typeof or quote.
    sqlite3_exec(
        db, sql,
        [](void* out, int columns, char** values, char**) {
            auto& table = *static_cast<Rows*>(out);
            table.emplace_back();
            for (int i = 0; i < columns; ++i) table.back().emplace_back(values[i] ? values[i] : "NULL");
            return 0;
        },
        &rows, &error);
    EXPECT_EQ(error, nullptr) << sql << ": " << error;
    sqlite3_free(error);
    // Closing the last connection to a database in WAL mode folds the journal in and removes it.
    // While a store has the file open, this close leaves the journal alone.
    sqlite3_close(db);
    return rows;
}

/// Equal in type and value; floats bit for bit, so -0 and 0 differ.
bool Same(const PrefValue& a, const PrefValue& b) {
    // The index is compared first because std::get would throw if b held another type.
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

// Matches by prefix, so a moved "-wal" journal is listed as well as the database it belongs to.
// directory_iterator has no fixed order; after sorting, a database comes before its own journal,
// because its name is the shorter one with the same beginning.
std::vector<std::filesystem::path> MovedAside(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("prefs.sqlite3.corrupt-")) found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

// GoogleTest builds a new fixture for each test, so no test sees another's file. OpenStore may be
// called several times in one test, and each call opens the same folder.
class SqlitePrefs : public ::testing::Test {
protected:
    // A function that returns a value cannot use ASSERT, so a failed open is recorded here and the
    // caller receives a null pointer.
    std::unique_ptr<SqlitePrefsBackend> OpenStore() {
        auto result = SqlitePrefsBackend::Open(folder.path());
        EXPECT_TRUE(result.backend) << result.error;
        EXPECT_EQ(result.error, "");
        return std::move(result.backend);
    }
    [[nodiscard]] std::filesystem::path File() const { return folder.path() / SqlitePrefsBackend::kFileName; }

    TempFolder folder;
};

TEST_F(SqlitePrefs, EntriesSurviveReopeningWithTheirTypeAndExactValue) {
    // The values sit at the edges of each type: the int limits, the smallest denormal float,
    // negative zero, and text with a zero byte inside, which needs the explicit length 3 to
    // survive construction.
    const std::vector<std::pair<std::string, PrefValue>> entries = {
        {"int.zero", 0},
        {"int.negative", -42},
        {"int.min", INT_MIN},
        {"int.max", INT_MAX},
        {"float.tenth", 0.1f},
        {"float.negative", -2.75f},
        {"float.max", FLT_MAX},
        {"float.smallest", std::numeric_limits<float>::denorm_min()},
        {"float.negative-zero", -0.0f},
        {"float.infinity", std::numeric_limits<float>::infinity()},
        {"float.third", 1.0f / 3.0f},
        {"string.empty", std::string()},
        {"string.chinese", std::string("关卡7 资金不足 广告未观看完成")},
        {"string.embedded-nul", std::string("a\0b", 3)},
        {"string.json", std::string(R"({"ids":[3,1,2],"name":"x"})")},
        {"changes.type", 5},
    };
    {
        // The block destroys this store before the next one opens, so the values below come from
        // the file and not from memory.
        auto store = OpenStore();
        for (const auto& [key, value] : entries) store->Set(key, value);
        store->Set("changes.type", std::string("now text"));
    }
    auto store = OpenStore();
    // "changes.type" is set twice, first to 5 and then to text; the equal sizes show that the
    // second Set replaced the entry and added none.
    EXPECT_EQ(store->size(), entries.size());
    for (const auto& [key, value] : entries) {
        const PrefValue expected = key == "changes.type" ? PrefValue(std::string("now text")) : value;
        const auto read = store->Get(key);
        ASSERT_TRUE(read) << key;
        EXPECT_TRUE(Same(*read, expected)) << key;
    }
}

TEST_F(SqlitePrefs, DeletionsPersist) {
    {
        auto store = OpenStore();
        store->Set("a", 1);
        store->Set("b", 2.5f);
        store->Set("c", std::string("three"));
        store->Delete("b");
        // Deleting an absent key must leave the other entries alone.
        store->Delete("never-set");
    }
    {
        auto store = OpenStore();
        EXPECT_TRUE(store->Get("a"));
        EXPECT_FALSE(store->Get("b"));
        EXPECT_TRUE(store->Get("c"));
        store->DeleteAll();
        // The store is empty at once; the reopening below shows that the file is too.
        EXPECT_EQ(store->size(), 0u);
    }
    auto store = OpenStore();
    EXPECT_EQ(store->size(), 0u);
    EXPECT_EQ(Query(File(), "SELECT count(*) FROM prefs"), (Rows{{"0"}}));
}

TEST_F(SqlitePrefs, EveryWriteIsCommittedWithoutASaveInOneTableOfNativelyTypedValues) {
    auto store = OpenStore();
    store->Set("coins", 1999999999);
    store->Set("volume", 0.5f);
    store->Set("name", std::string("玩家"));

    // Read while the game still has the file open and has not saved: once the writer has caught
    // up, the rows are committed.
    store->WaitUntilWritten();
    EXPECT_EQ(Query(File(), "SELECT key, type, typeof(value), value FROM prefs ORDER BY key"),
              (Rows{{"coins", "int", "integer", "1999999999"},
                    {"name", "string", "text", "玩家"},
                    {"volume", "float", "real", "0.5"}}));
    // SQLite creates the index itself to enforce the TEXT primary key, and such an automatic index
    // has no SQL text, hence the NULL.
    EXPECT_EQ(Query(File(), "SELECT type, name, sql FROM sqlite_master"),
              (Rows{{"table", "prefs", "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)"},
                    {"index", "sqlite_autoindex_prefs_1", "NULL"}}));
    EXPECT_EQ(Query(File(), "PRAGMA journal_mode"), (Rows{{"wal"}}));
}

TEST_F(SqlitePrefs, SaveFoldsTheJournalIntoTheFile) {
    auto store = OpenStore();
    const std::filesystem::path wal = File().string() + "-wal";
    store->Set("level", 7);
    store->WaitUntilWritten();
    ASSERT_TRUE(std::filesystem::exists(wal));
    // The commit is in the journal at this point, so the copy made after Save can only hold the
    // row if Save moved it.
    EXPECT_GT(std::filesystem::file_size(wal), 0u);

    store->Save();

    // The file alone, without its journal, now holds the entry.
    const std::filesystem::path copy = folder.path() / "copy.sqlite3";
    // SQLite looks for a journal named after the database it opens. The copy has none, so the
    // query sees the main file's content alone.
    std::filesystem::copy_file(File(), copy);
    EXPECT_EQ(Query(copy, "SELECT key, value FROM prefs"), (Rows{{"level", "7"}}));

    // The journal keeps its room: the next level's writes overwrite it rather than growing a file.
    // Each write is committed alone, as when the writer keeps up with the game.
    const auto writeOneByOne = [&store](int first) {
        for (int i = first; i < first + 200; ++i) {
            store->Set("level", i);
            store->WaitUntilWritten();
        }
    };
    writeOneByOne(0);
    store->Save();
    // The size is taken after one full round of 200 commits; a second round of the same length
    // must fit in the same room.
    const auto kept = std::filesystem::file_size(wal);
    writeOneByOne(1000);
    EXPECT_EQ(std::filesystem::file_size(wal), kept);
    store->Save();
    // copy_file without options fails if the target exists, so the earlier copy goes first.
    std::filesystem::remove(copy);
    std::filesystem::copy_file(File(), copy);
    // The second round runs from 1000 to 1199, and the last write wins.
    EXPECT_EQ(Query(copy, "SELECT key, value FROM prefs"), (Rows{{"level", "1199"}}));
}

TEST_F(SqlitePrefs, WritesNeitherFoldTheJournalNorAllocateOnceTheStoreIsWarm) {
    auto store = OpenStore();
    // The keys are formatted ahead of time so that building them does not count as an allocation
    // of the store.
    std::vector<std::string> keys;
    for (int i = 0; i < 40; ++i) keys.push_back(fmt::format("progress.of.level.{}", i));
    // Wraps around the 40 keys: the write with i = 41 goes to key 1, so 1500 writes leave 40
    // entries.
    const auto key = [&keys](int i) -> const std::string& { return keys[static_cast<std::size_t>(i) % keys.size()]; };
    // Well past SQLite's own checkpoint every 1,000 commits.
    for (int i = 0; i < 1500; ++i) store->Set(key(i), i);
    store->WaitUntilWritten();

    // The file alone, without its journal, still holds none of them: no write checkpointed.
    const std::filesystem::path copy = folder.path() / "copy.sqlite3";
    // The count can only answer 0 if the table itself is already in the main file while its rows
    // are still in the journal.
    std::filesystem::copy_file(File(), copy);
    EXPECT_EQ(Query(copy, "SELECT count(*) FROM prefs"), (Rows{{"0"}}));

    // The game saves at each screen change, which also makes entries ready for new keys.
    store->Save();
    // Counting starts after Save, since the claim is about a warm store; the opening, the first
    // writes and the fold are left out of it.
    engine::AllocationCounter::Reset();
    engine::AllocationCounter::Start();
    for (int i = 0; i < 200; ++i) store->Set(key(i), 7 * i);

    store->Set("a.key.written.the.first.time", 1);

    store->Set("another.new.key", 2.5f);
    // Counting stops before the check, so allocations made by the test framework are not charged
    // to the store.
    engine::AllocationCounter::Stop();
    EXPECT_EQ(engine::AllocationCounter::Count(), 0) << "rewrites and new keys, SQLite's work included";

    store->Save();
    std::filesystem::remove(copy);
    std::filesystem::copy_file(File(), copy);
    // The 40 rewritten keys and the two new ones make 42 rows.
    EXPECT_EQ(Query(copy, "SELECT count(*) FROM prefs"), (Rows{{"42"}})) << "Save folded the journal in";
    EXPECT_TRUE(Same(*store->Get("a.key.written.the.first.time"), PrefValue(1)));
}

TEST_F(SqlitePrefs, KeysAreStoredLiterallyWhateverTheyContain) {
    // Each key would mean something else if it were pasted into SQL or matched as a pattern. The
    // empty string is a key like the others.
    const std::vector<std::string> keys = {
        "'); DROP TABLE prefs; --", "\"double\"", "it's", "%", "_", "?1", "a key with spaces", "关卡", "",
    };
    {
        auto store = OpenStore();
        for (std::size_t i = 0; i < keys.size(); ++i) store->Set(keys[i], static_cast<int>(i));
        store->Delete("%");  // must not act as a pattern
    }
    auto store = OpenStore();
    // Nine keys went in and one was deleted. Had "%" worked as a pattern, it would have matched
    // the other eight as well.
    EXPECT_EQ(store->size(), keys.size() - 1);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == "%") continue;
        const auto read = store->Get(keys[i]);
        ASSERT_TRUE(read) << keys[i];
        EXPECT_TRUE(Same(*read, static_cast<int>(i))) << keys[i];
    }
    // Inside an SQL literal two quotes stand for one, so this looks up the first key, whose value
    // is its position, 0.
    EXPECT_EQ(Query(File(), "SELECT value FROM prefs WHERE key = '''); DROP TABLE prefs; --'"), (Rows{{"0"}}));
}

TEST_F(SqlitePrefs, NotANumberIsRefusedAndTheKeyKeepsItsValue) {
    {
        auto store = OpenStore();
        store->Set("speed", 1.5f);
        LogCapture log;
        // SQLite turns a NaN bound to a statement into NULL, which would leave a row with no
        // number in it; the store has to refuse the value beforehand.
        store->Set("speed", std::numeric_limits<float>::quiet_NaN());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "key \"speed\""));
        EXPECT_TRUE(Same(*store->Get("speed"), 1.5f));
    }
    EXPECT_TRUE(Same(*OpenStore()->Get("speed"), 1.5f));
}

TEST_F(SqlitePrefs, UnreadableRowsAreLoggedOnceAndKeptAsTheyWereInATableOfTheirOwn) {
    {
        auto store = OpenStore();
        store->Set("good", 5);
    }
    // The value column has no declared type, so SQLite keeps what is given: '12' stays text and 2
    // stays an integer, each at odds with its type column. 4294967296 is 2^32, too big for an int,
    // and 1e300 is beyond FLT_MAX. The last two rows have a NULL and a blob as key, which SQLite
    // allows in a TEXT primary key.
    const char* insert =
        "INSERT INTO prefs(key, type, value) VALUES"
        "('bool.flag', 'bool', 1),"
        "('int.as.text', 'int', '12'),"
        "('float.as.integer', 'float', 2),"
        "('string.as.blob', 'string', x'00ff'),"
        "('int.null', 'int', NULL),"
        "('int.too.big', 'int', 4294967296),"
        "('float.too.big', 'float', 1e300),"
        "(NULL, 'int', 3),"
        "(x'6b6579', 'int', 4)";
    Query(File(), insert);
    // IS NOT keeps the row whose key is NULL; with <> the comparison would yield NULL and drop it.
    // quote makes blobs, text and NULL distinguishable, and the order by rowid lets the result be
    // compared with the second table row by row.
    const Rows before =
        Query(File(), "SELECT quote(key), type, typeof(value), quote(value) FROM prefs WHERE key IS NOT 'good' ORDER BY rowid");
    const std::vector<std::string> badKeys = {"bool.flag",  "int.as.text", "float.as.integer", "string.as.blob",
                                              "int.null",   "int.too.big", "float.too.big"};
    {
        LogCapture log;
        auto store = OpenStore();
        EXPECT_EQ(store->size(), 1u);
        EXPECT_TRUE(Same(*store->Get("good"), 5));
        // Seven errors for the rows that can be named by key, and two for the rows whose key is
        // NULL or a blob.
        EXPECT_EQ(log.Count(LogLevel::Error), static_cast<int>(badKeys.size()) + 2);
        for (const auto& key : badKeys) {
            EXPECT_FALSE(store->Get(key)) << key;
            EXPECT_TRUE(log.Contains(LogLevel::Error, "\"" + key + "\"")) << key;
        }
        EXPECT_TRUE(log.Contains(LogLevel::Error, File().string()));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "kept in the table prefs_unreadable"));
        // The store stays usable after setting rows aside: the good entry can still be changed and
        // saved.
        store->Set("good", 6);
        store->Save();
    }
    EXPECT_EQ(Query(File(), "SELECT key, type, typeof(value), quote(value) FROM prefs"),
              (Rows{{"good", "int", "integer", "6"}}));
    EXPECT_EQ(Query(File(), "SELECT quote(key), type, typeof(value), quote(value) FROM prefs_unreadable ORDER BY rowid"),
              before);
    // Each of the nine rows that were set aside must say why and what was found.
    EXPECT_EQ(Query(File(), "SELECT count(*) FROM prefs_unreadable WHERE reason <> '' AND found <> ''"),
              (Rows{{std::to_string(before.size())}}));
    // Reported once: the next start finds nothing to complain about.
    LogCapture log;
    EXPECT_EQ(OpenStore()->size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SqlitePrefs, AnEmptySaveFileIsSaidAndStartsFresh) {
    WriteFile(File(), "");
    LogCapture log;
    auto store = OpenStore();
    EXPECT_EQ(store->size(), 0u);
    // SQLite takes a file of zero bytes for a new database and opens it without complaint, so this
    // warning has to come from the store.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, File().string() + " is empty (0 bytes)"));
    store->Set("fresh", 1);
    store->WaitUntilWritten();
    // The first store is still open here, so the second one reads the row as committed by the
    // writer, not as left by a close.
    EXPECT_TRUE(Same(*OpenStore()->Get("fresh"), 1));
}

TEST_F(SqlitePrefs, ASaveFileThatIsALinkIsNotOpenedThroughIt) {
    const auto target = folder.path() / "target";
    WriteFile(target, "not the game's");
    std::filesystem::create_symlink(target, File());
    LogCapture log;
    // Open is called directly because OpenStore expects success.
    const auto result = SqlitePrefsBackend::Open(folder.path());
    EXPECT_FALSE(result.backend);
    EXPECT_NE(result.error.find(File().string()), std::string::npos) << result.error;
    EXPECT_EQ(ReadFile(target), "not the game's");
    // The link is refused, not treated as damage, so nothing is renamed.
    EXPECT_TRUE(MovedAside(folder.path()).empty());
}

// How a save file can be found damaged: what to write before the game opens it.
struct Damage {
    const char* name;
    void (*make)(const std::filesystem::path& file);
    int salvaged;  // rows the fresh store gets back; -1: as many as could be read
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

void WriteGarbage(const std::filesystem::path& file) {
    std::string bytes;
    // The pattern is the same on each run and starts with 7, 138, 13, which cannot be the text
    // header of an SQLite file.
    for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 131 + 7) % 256);
    WriteFile(file, bytes);
    WriteFile(file.string() + "-wal", "not a journal either");
}

void WriteTruncatedDatabase(const std::filesystem::path& file) {
    // The page size has to be set before the first table is created, since it is fixed from then
    // on. 400 rows of 100 characters take over 40,000 bytes, far more than the cut below leaves.
    Query(file, "PRAGMA page_size=1024; CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
                "INSERT INTO prefs SELECT 'key' || i, 'string', printf('%.100c', 'x') FROM n;");
    // Leaves 3172 bytes: three whole pages and 100 bytes of a fourth. How many rows can still be
    // read depends on the page layout, so this case expects -1.
    std::filesystem::resize_file(file, 3 * 1024 + 100);
}

// Only a full check finds a broken index: reading the table alone does not touch it. The journal
// still holds a commit, which closing the file normally folds into it.
void WriteBrokenIndexWithPendingJournal(const std::filesystem::path& file) {
    Query(file, "PRAGMA page_size=1024; CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
                "CREATE TABLE notes(text);"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)"
                "INSERT INTO prefs SELECT 'key' || i, 'int', i FROM n;");
    // Pages are numbered from 1, so a root page of 3 would start at byte 2 * 1024 = 2048. The page
    // size set above must match the 1024 used here.
    const int indexPage =
        std::stoi(Query(file, "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_prefs_1'").at(0).at(0));
    {
        std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
        out.seekp(static_cast<std::streamoff>(indexPage - 1) * 1024);
        out << std::string(1024, '\xab');
    }
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // The pending row goes into notes, because an insert into prefs would have to go through the
    // broken index.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; INSERT INTO notes VALUES('pending');", nullptr, nullptr, nullptr);
    // Without this setting, the close below would fold the journal into the file and delete it,
    // and the case would lose its pending commit.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
    ASSERT_GT(std::filesystem::file_size(file.string() + "-wal"), 0u);
}

void WriteForeignLayout(const std::filesystem::path& file) {
    // A sound database whose prefs table has other columns: the file can be read, but no row fits
    // the store, so 0 are salvaged.
    Query(file, "CREATE TABLE prefs(name, data); INSERT INTO prefs VALUES('a', 1);");
}

// Joins the folder and helpers of SqlitePrefs with a Damage parameter, so one test body runs once
// per kind of damage.
class DamagedSave : public SqlitePrefs, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedSave, IsMovedAsideWholeAndAnEmptyStoreOpens) {
    GetParam().make(File());
    // The bytes are read after the damage is done and before the store opens, as the reference for
    // the moved files.
    const std::string original = ReadFile(File());
    const std::filesystem::path wal = File().string() + "-wal";
    const bool hadWal = std::filesystem::exists(wal);
    const std::string originalWal = hadWal ? ReadFile(wal) : std::string();

    {
        LogCapture log;
        auto store = OpenStore();
        ASSERT_TRUE(store);
        if (GetParam().salvaged >= 0) {
            // Checked before "fresh" is set, so the size is the number of salvaged rows; the log
            // message below is compared with it for the same reason.
            EXPECT_EQ(store->size(), static_cast<std::size_t>(GetParam().salvaged));
        }
        EXPECT_TRUE(log.Contains(LogLevel::Error, fmt::format("; {} rows salvaged into a fresh save, ", store->size())))
            << log.Lines().back().text;
        if (std::string(GetParam().name) == "BrokenIndex") {
            // Every row of a file whose index alone broke comes back, with its value.
            for (int i = 1; i <= 200; ++i) EXPECT_TRUE(Same(*store->Get("key" + std::to_string(i)), i)) << i;
            EXPECT_TRUE(log.Contains(LogLevel::Error, "0 rows lost"));
        }
        store->Set("fresh", 1);

        const auto moved = MovedAside(folder.path());
        ASSERT_FALSE(moved.empty());
        // The list is sorted, so the first entry is the database and its journal, if there is one,
        // follows.
        const std::filesystem::path& aside = moved.front();
        EXPECT_TRUE(ReadFile(aside) == original) << "the moved file differs from the damaged one";
        if (hadWal) {
            ASSERT_TRUE(std::filesystem::exists(aside.string() + "-wal"));
            EXPECT_TRUE(ReadFile(aside.string() + "-wal") == originalWal) << "the moved journal differs";
        }
        // The damage, the new name and the salvage count must come in one message, not one for
        // each row or file.
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, File().string() + " is damaged"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, aside.string()));
    }
    EXPECT_TRUE(Same(*OpenStore()->Get("fresh"), 1));
}

// The last argument names each case after its Damage, so a failure shows "Truncated" and not an
// index. GoogleTest accepts only letters, digits and underscores in these names.
INSTANTIATE_TEST_SUITE_P(SqlitePrefs, DamagedSave,
                         ::testing::Values(Damage{"Garbage", WriteGarbage, 0}, Damage{"Truncated", WriteTruncatedDatabase, -1},
                                           Damage{"BrokenIndex", WriteBrokenIndexWithPendingJournal, 200},
                                           Damage{"ForeignLayout", WriteForeignLayout, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePrefs, AFolderThatCannotHoldTheFileIsAnErrorAndNothingIsMoved) {
    WriteFile(folder.path() / "plain-file", "x");
    // A folder takes the place of the save file, so the path exists but cannot be opened as a
    // database.
    std::filesystem::create_directories(folder.path() / "occupied" / SqlitePrefsBackend::kFileName);
    const std::vector<std::filesystem::path> unusable = {
        folder.path() / "plain-file" / "save",  // under a regular file
        folder.path() / "missing",              // the store does not create folders
        folder.path() / "occupied",             // prefs.sqlite3 is a folder
    };
    for (const auto& dataFolder : unusable) {
        LogCapture log;
        const auto result = SqlitePrefsBackend::Open(dataFolder);
        EXPECT_FALSE(result.backend) << dataFolder;
        // The error must name the full path of the file, not just the folder, so that the player
        // can find it.
        EXPECT_NE(result.error.find((dataFolder / SqlitePrefsBackend::kFileName).string()), std::string::npos)
            << result.error;
    }
    // A location that cannot be used is not a damaged save: nothing may be renamed, and the folder
    // in the file's place must still be there.
    EXPECT_TRUE(MovedAside(folder.path()).empty());
    EXPECT_TRUE(MovedAside(folder.path() / "occupied").empty());
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "occupied" / SqlitePrefsBackend::kFileName));
}

}  // namespace
