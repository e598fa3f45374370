// Every way a save file has been found broken, on the real SQLite file and the real start-up:
// the game starts anyway (exit 1 for the error it logs), keeps what it cannot read beside the
// save, loses no more than the damage took, and the start after that is clean.
#include "app/GameApp.h"

#include "engine/core/Log.h"
#include "engine/prefs/TempFolder.h"
#include "support/HeadlessOptions.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>
#include <string>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using testing_support::TempFolder;

// Past the boot's reading behind the cover: the menu and the sign-in are up, and have read their
// saved records.
app::Options Start(const std::filesystem::path& dataDir) { return testsupport::HeadlessOptions(dataDir, 20, 5); }

// Runs one or more statements on the save over a connection of its own, which is closed again
// before the game opens the file. A failing statement is reported with its text and the SQLite
// message.
void Sql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << sql << ": " << (error ? error : "");
    // The message is null when nothing failed, and sqlite3_free does nothing with null.
    sqlite3_free(error);
    sqlite3_close(db);
}

/// The saved int of `key` as the sqlite3 shell would read it; nullopt when absent or no int.
std::optional<long long> Int(const std::filesystem::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<long long> value;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* row = nullptr;
        // typeof looks at how the value is really stored, not at the type column next to it. A row
        // marked 'int' that holds the text 'lots' therefore counts as no int.
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1 AND typeof(value) = 'integer'", -1, &row, nullptr);
        sqlite3_bind_text(row, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // The statement stays null when it could not be prepared, for example when the table is
        // missing, and the result then stays empty.
        if (row && sqlite3_step(row) == SQLITE_ROW) value = sqlite3_column_int64(row, 0);
        sqlite3_finalize(row);
    }
    sqlite3_close(db);
    return value;
}

void Overwrite(const std::filesystem::path& file, std::uintmax_t offset, const std::string& bytes) {
    // Opening with both in and out keeps the existing bytes. With out alone the file would be
    // emptied first, and the damage would no longer be a local one.
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(static_cast<std::streamoff>(offset));
    out << bytes;
}

// Bytes that look random but depend only on their position, so a failing case fails the same way
// again. Byte 0 is 0 and byte 1 is 2654435761 >> 13 = 324027, whose low eight bits are 187.
std::string Noise(std::size_t size) {
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>((i * 2654435761u >> 13) & 0xff);
    return bytes;
}

// Builds one good save, then gives each kind of damage its own copy and starts the game on it
// twice. The first start has to report the damage and the second must find nothing left to report.
TEST(SaveCorruption, EveryKindOfDamageStartsTheGameKeepsWhatItCannotReadAndTheNextStartIsClean) {
    TempFolder temp;
    // A player on level 9 with 819 coins and damage 12, as a real start writes the file.
    const auto base = temp.path() / "base";
    ASSERT_EQ(app::RunGame(Start(base)), 0);
    // The checkpoint moves the new rows from the journal into the main file. The cases damage that
    // file directly, so rows still waiting in a journal could escape them.
    Sql(base / "prefs.sqlite3",
        "INSERT OR REPLACE INTO prefs VALUES('LevelID1', 'int', 9), ('key_SceneLevel', 'int', 9), ('Gold', 'int', 819),"
        "('DamageLv', 'int', 12), ('key_Signin', 'string', '{\"CurSignIn\":[\"2026-12-30\"],\"StartTime\":\"2026-12-30\"}');"
        "PRAGMA wal_checkpoint(TRUNCATE);");

    // The values expected in the save after the second start, in the order LevelID1, Gold,
    // DamageLv.
    struct Expect {
        long long level, gold, damage;
    };
    // For damage that must cost none of the three values.
    constexpr Expect kKept{9, 819, 12};
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& file)> damage;
        std::string logged;           // a fragment of the first start's error (empty: none is logged)
        std::optional<Expect> after;  // the values the second start finds, when the damage spares them
    };
    // Finds the page where the index behind the key column starts, so that a case can ruin the
    // index and leave the table's rows intact. SQLite counts pages from 1, so page n begins at
    // byte (n - 1) * 4096 with the 4096-byte pages used here.
    const auto indexPage = [](const std::filesystem::path& file) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_stmt* row = nullptr;
        sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_prefs_1'", -1, &row, nullptr);
        const int page = sqlite3_step(row) == SQLITE_ROW ? sqlite3_column_int(row, 0) : 0;
        sqlite3_finalize(row);
        sqlite3_close(db);
        return page;
    };
    // The brackets are balanced, so the depth of 100000 is the only thing wrong with this JSON;
    // the limit named in the log is 128.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // An entry that cannot be read falls back to its default alone: Gold as 'lots' ends as 0 while
    // level 9 and damage 12 stay. A readable number outside its range is pulled to the nearest
    // limit instead, so level 2147483647 becomes 999999 and level -5 becomes 1. The last two cases
    // log nothing: a journal of noise is ignored, and an empty file counts as a new save.
    const std::vector<Case> cases{
        {"truncated to half", [](const auto& f) { std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2); },
         "is damaged", std::nullopt},
        {"random bytes over the table", [](const auto& f) { Overwrite(f, 4096, Noise(4096)); }, "is damaged",
         std::nullopt},
        {"random bytes over the header", [](const auto& f) { Overwrite(f, 0, Noise(100)); }, "is damaged", std::nullopt},
        {"broken index, every row readable",
         [&](const auto& f) { Overwrite(f, static_cast<std::uintmax_t>(indexPage(f) - 1) * 4096, std::string(4096, '\xab')); },
         "0 rows lost", kKept},
        {"wrong type", [](const auto& f) { Sql(f, "UPDATE prefs SET value = 'lots' WHERE key = 'Gold'"); },
         "skipped key \"Gold\"", Expect{9, 0, 12}},
        {"a row without a key", [](const auto& f) { Sql(f, "INSERT INTO prefs VALUES(NULL, 'int', 3)"); },
         "the key is not text", kKept},
        {"bad JSON", [](const auto& f) { Sql(f, "UPDATE prefs SET value = '{\"CurSignIn\":[' WHERE key = 'key_Signin'"); },
         "Saved record [key_Signin] is unreadable", kKept},
        {"a number beyond a double", [](const auto& f) { Sql(f, "INSERT INTO prefs VALUES('key_skin', 'string', '{\"WeaponUnlcok\":[1e400]}')"); },
         "Saved record [key_skin] is unreadable", kKept},
        {"nested past any stack", [&](const auto& f) { Sql(f, "INSERT INTO prefs VALUES('key_skin', 'string', '" + deep + "')"); },
         "nest deeper than 128 levels", kKept},
        {"level at the int limit", [](const auto& f) { Sql(f, "UPDATE prefs SET value = 2147483647 WHERE key = 'LevelID1'"); },
         "[LevelID1] is 2147483647", Expect{999999, 819, 12}},
        {"negative levels", [](const auto& f) { Sql(f, "UPDATE prefs SET value = -5 WHERE key IN ('LevelID1', 'key_SceneLevel')"); },
         "[key_SceneLevel] is -5", Expect{1, 819, 12}},
        {"damage at the lower limit", [](const auto& f) { Sql(f, "UPDATE prefs SET value = -2147483648 WHERE key = 'DamageLv'"); },
         "[DamageLv] is -2147483648", Expect{9, 819, 1}},
        {"an int beyond 32 bits", [](const auto& f) { Sql(f, "UPDATE prefs SET value = 4294967296 WHERE key = 'Gold'"); },
         "the int 4294967296 is out of range", Expect{9, 0, 12}},
        {"a left-over journal of nothing", [](const auto& f) { testing_support::WriteFile(f.string() + "-wal", Noise(5000)); }, "",
         kKept},
        {"an empty file", [](const auto& f) { std::filesystem::resize_file(f, 0); }, "", Expect{1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dataDir = temp.path() / c.name;
        // Every case starts from the undamaged save, so no damage carries over to the next one.
        std::filesystem::copy(base, dataDir, std::filesystem::copy_options::recursive);
        const auto file = dataDir / "prefs.sqlite3";
        c.damage(file);
        {
            LogCapture log;
            // The game plays on after a damaged save, but a logged error makes the run exit with
            // 1. Cases without an expected message must exit with 0.
            EXPECT_EQ(app::RunGame(Start(dataDir)), c.logged.empty() ? 0 : 1);
            if (!c.logged.empty()) {
                EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged))
                    << (log.Lines().empty() ? "" : log.Lines().back().text);
            }
        }
        // Created after the first capture has gone out of scope, so it counts only the errors of
        // the second start.
        LogCapture log;
        EXPECT_EQ(app::RunGame(Start(dataDir)), 0);
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines().back().text);
        // Cases without expected values are those where the damage may take any row, so only the
        // clean second start is required of them.
        if (c.after) {
            // A key missing from the file stands for its default: 1 for the level, 0 for the coins
            // and 1 for the damage. That is how the empty file meets its expected {1, 0, 1}.
            EXPECT_EQ(Int(file, "LevelID1").value_or(1), c.after->level);
            EXPECT_EQ(Int(file, "Gold").value_or(0), c.after->gold);
            EXPECT_EQ(Int(file, "DamageLv").value_or(1), c.after->damage);
        }
    }
}

}  // namespace
