// A file layer under SQLite for tests that need the disk to misbehave. While it lives it is
// SQLite's default, so every store the test opens goes through it. It can
//  - refuse writes as a full disk does (SQLITE_FULL), until told otherwise;
//  - stand in for a power cut: it remembers what each file held at its last sync, counts every
//    write and sync, and at a chosen count stops the disk dead (every later call fails); Crash()
//    then puts every file back to its last synced bytes, as the disk would hold them after the
//    power came back.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace testsupport {

class FaultVfs {
public:
    FaultVfs();
    ~FaultVfs();
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    /// Whether a sync reaches the disk; a crash model needs only the record of it, and skipping
    /// the real one spares a busy disk's wait.
    void SetRealSyncs(bool real) { _realSyncs = real; }
    [[nodiscard]] bool RealSyncs() const { return _realSyncs; }
    /// While true, every write and truncation fails as on a full disk.
    void SetDiskFull(bool full) { _diskFull = full; }
    /// Writes and syncs so far.
    [[nodiscard]] std::int64_t Operations() const { return _operations; }
    /// The disk stops dead at operation `count` (1 = the next one); nullopt: never.
    void StopAt(std::optional<std::int64_t> count) { _stopAt = count; }
    [[nodiscard]] bool Stopped() const { return _stopped; }
    /// Called before each counted write or sync, with the layer paused: what the hook itself
    /// writes through SQLite is neither counted nor hooked.
    std::function<void()> beforeOperation;
    /// Each file's bytes as of its last sync (nullopt: the file did not exist then).
    [[nodiscard]] const std::map<std::string, std::optional<std::string>>& Durable() const { return _durable; }
    /// Puts every file written through this layer back to its bytes at the last sync (a file
    /// never synced goes back to what it held when first opened, or away), drops SQLite's
    /// shared-memory files, and starts the disk again with a fresh count.
    void Crash();

    // The layer's entry points, called by SQLite.
    struct File;
    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags);
    static int Delete(sqlite3_vfs* vfs, const char* name, int syncDir);
    [[nodiscard]] bool Failing();
    /// Counts one write or sync; false once the disk has stopped.
    bool Count();
    void Synced(const std::string& path);
    void Opened(const std::string& path);
    [[nodiscard]] sqlite3_vfs* Real() const { return _real; }

private:
    sqlite3_vfs _vfs{};
    sqlite3_vfs* _real = nullptr;
    bool _diskFull = false;
    bool _realSyncs = true;
    std::int64_t _operations = 0;
    std::optional<std::int64_t> _stopAt;
    bool _stopped = false;
    bool _inHook = false;
    // Each file's bytes at its last sync; nullopt: it did not exist then.
    std::map<std::string, std::optional<std::string>> _durable;
};

}  // namespace testsupport
