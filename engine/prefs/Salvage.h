// Reading what can still be read out of a damaged save before it is moved aside. The work is
// done on a copy, so the kept file stays byte for byte as it was found: the copy's indexes are
// rebuilt (a broken index alone makes a file fail its check although every row reads), then
// its prefs table is read row by row until the end or the first page that cannot be read.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// One row of the prefs table exactly as stored: each column keeps its SQLite type.
struct SalvagedValue {
    int type = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    double real = 0;
    std::string bytes;  // TEXT or BLOB
};

struct SalvagedRow {
    SalvagedValue key, type, value;
};

struct SalvageResult {
    std::vector<SalvagedRow> rows;
    std::optional<std::int64_t> lost;  // rows the table counts but that could not be read; unknown when it cannot count
    std::string note;                  // why nothing or not everything could be read; empty when all went well
};

/// The readable rows of the prefs table of `file` (with its "-wal" journal, if any).
[[nodiscard]] SalvageResult SalvageRows(const std::filesystem::path& file);

/// Binds a salvaged column to parameter `index` of `statement`, with its own type.
void BindSalvaged(sqlite3_stmt* statement, int index, const SalvagedValue& value);

}  // namespace engine
