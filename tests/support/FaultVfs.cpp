/*
 * Puts a forwarding layer between SQLite and the default VFS found at construction. Open builds a
 * File whose method table leads to the functions below, which pass calls on to the real handle
 * stored right behind it. Writes, truncations and syncs first go through Count, which runs the
 * hook and decides whether the disk has stopped. Opened, Synced and Delete keep the map of durable
 * bytes that Crash writes back to disk.
 */
#include "support/FaultVfs.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace testsupport {

namespace {

FaultVfs* Layer(sqlite3_vfs* vfs) { return static_cast<FaultVfs*>(vfs->pAppData); }

// Nullopt means the file could not be opened, which callers record as absent; an empty file gives
// an empty string instead.
std::optional<std::string> ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// The real file's handle follows this header in the memory SQLite gives us.
struct FaultVfs::File {
    // Must stay the first member: SQLite holds a sqlite3_file pointer and Of casts that same
    // address back to File.
    sqlite3_file base;
    FaultVfs* layer;
    std::string path;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

namespace {

using File = FaultVfs::File;
File* Of(sqlite3_file* file) { return reinterpret_cast<File*>(file); }

// SQLite releases the handle as raw memory, so the string that Open built in place has to be
// destroyed by hand here.
int Close(sqlite3_file* f) {
    File* file = Of(f);
    const int rc = file->real()->pMethods ? file->real()->pMethods->xClose(file->real()) : SQLITE_OK;
    file->path.~basic_string();
    return rc;
}
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    File* file = Of(f);
    if (file->layer->Stopped()) return SQLITE_IOERR_READ;
    return file->real()->pMethods->xRead(file->real(), data, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    File* file = Of(f);
    // With a full disk Count is not reached, so refused writes neither run the hook nor raise the
    // count. The error is picked after Count because this very write may be the one that stops the
    // disk.
    if (file->layer->Failing() || !file->layer->Count()) return file->layer->Stopped() ? SQLITE_IOERR_WRITE : SQLITE_FULL;
    return file->real()->pMethods->xWrite(file->real(), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    File* file = Of(f);
    if (file->layer->Failing() || !file->layer->Count()) return file->layer->Stopped() ? SQLITE_IOERR_TRUNCATE : SQLITE_FULL;
    return file->real()->pMethods->xTruncate(file->real(), size);
}
int Sync(sqlite3_file* f, int flags) {
    File* file = Of(f);
    if (file->layer->Stopped() || !file->layer->Count()) return SQLITE_IOERR_FSYNC;
    // With real syncs off the sync still counts as done: Synced reads the file back through the
    // system, which already shows the written bytes.
    const int rc = file->layer->RealSyncs() ? file->real()->pMethods->xSync(file->real(), flags) : SQLITE_OK;
    if (rc == SQLITE_OK) file->layer->Synced(file->path);
    return rc;
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Of(f)->real()->pMethods->xFileSize(Of(f)->real(), size); }
int Lock(sqlite3_file* f, int level) { return Of(f)->real()->pMethods->xLock(Of(f)->real(), level); }
int Unlock(sqlite3_file* f, int level) { return Of(f)->real()->pMethods->xUnlock(Of(f)->real(), level); }
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Of(f)->real()->pMethods->xCheckReservedLock(Of(f)->real(), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) { return Of(f)->real()->pMethods->xFileControl(Of(f)->real(), op, arg); }
int SectorSize(sqlite3_file* f) { return Of(f)->real()->pMethods->xSectorSize(Of(f)->real()); }
// No promise of atomic or ordered writes: SQLite must not rely on either.
int DeviceCharacteristics(sqlite3_file*) { return 0; }
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return Of(f)->real()->pMethods->xShmMap(Of(f)->real(), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Of(f)->real()->pMethods->xShmLock(Of(f)->real(), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Of(f)->real()->pMethods->xShmBarrier(Of(f)->real()); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Of(f)->real()->pMethods->xShmUnmap(Of(f)->real(), deleteFlag); }

// Version 2 includes the shared-memory calls that WAL mode needs. The two null entries are the
// memory-mapping calls of version 3, so page reads keep coming through Read.
const sqlite3_io_methods kMethods = {
    2,         Close,  Read,        Write,     Truncate,          Sync,     FileSize, Lock, Unlock, CheckReservedLock,
    FileControl, SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, nullptr, nullptr,
};

int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    sqlite3_vfs* real = Layer(vfs)->Real();
    return real->xAccess(real, name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    sqlite3_vfs* real = Layer(vfs)->Real();
    return real->xFullPathname(real, name, size, out);
}
int Randomness(sqlite3_vfs* vfs, int size, char* out) {
    sqlite3_vfs* real = Layer(vfs)->Real();
    return real->xRandomness(real, size, out);
}
int Sleep(sqlite3_vfs* vfs, int micro) {
    sqlite3_vfs* real = Layer(vfs)->Real();
    return real->xSleep(real, micro);
}
int CurrentTime(sqlite3_vfs* vfs, double* out) {
    sqlite3_vfs* real = Layer(vfs)->Real();
    return real->xCurrentTime(real, out);
}
int GetLastError(sqlite3_vfs* vfs, int size, char* out) {
    sqlite3_vfs* real = Layer(vfs)->Real();
    return real->xGetLastError(real, size, out);
}

}  // namespace

int FaultVfs::Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    sqlite3_vfs* real = Layer(vfs)->Real();
    File* file = Of(f);
    // Stays null until the real open succeeds, which tells SQLite whether there is anything to
    // close.
    file->base.pMethods = nullptr;
    file->layer = Layer(vfs);
    // The memory from SQLite holds no constructed string yet, so assigning to it would be
    // undefined. Temporary files come with a null name and get an empty path.
    new (&file->path) std::string(name ? name : "");
    // Before the real open, which may create the file: a new file is then recorded as absent, and
    // a crash without a sync removes it.
    if (name) file->layer->Opened(file->path);
    const int rc = real->xOpen(real, name, file->real(), flags, outFlags);
    // SQLite calls xClose only when pMethods is set, so a failed open cleans up here.
    if (rc != SQLITE_OK) {
        file->path.~basic_string();
        return rc;
    }
    file->base.pMethods = &kMethods;
    return SQLITE_OK;
}

int FaultVfs::Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    FaultVfs* layer = Layer(vfs);
    if (layer->Stopped()) return SQLITE_IOERR_DELETE;
    sqlite3_vfs* real = Layer(vfs)->Real();
    const int rc = real->xDelete(real, name, syncDir);
    // A deleted journal stays deleted: the layer counts it as synced away.
    if (rc == SQLITE_OK && !layer->_inHook) layer->_durable[name] = std::nullopt;
    return rc;
}

bool FaultVfs::Failing() { return _diskFull || _stopped; }

// With StopAt(3) on a fresh count, operations 1 and 2 pass and the third already fails, as does
// each one after it. The hook runs before the count is raised and compared, so a stop it sets can
// hit the current operation.
bool FaultVfs::Count() {
    if (_stopped) return false;
    // SQLite calls made by the hook come back in here; passing them at once keeps the hook from
    // calling itself.
    if (_inHook) return true;
    if (beforeOperation) {
        _inHook = true;
        beforeOperation();
        _inHook = false;
    }
    ++_operations;
    if (_stopAt && _operations >= *_stopAt) _stopped = true;
    return !_stopped;
}

void FaultVfs::Synced(const std::string& path) {
    if (!_inHook) _durable[path] = ReadWhole(path);
}

void FaultVfs::Opened(const std::string& path) {
    // Only the first open sets the starting bytes; a later one would overwrite the synced record
    // with bytes that were never synced.
    if (!_inHook && !_durable.contains(path)) _durable[path] = ReadWhole(path);
}

void FaultVfs::Crash() {
    for (const auto& [path, bytes] : _durable) {
        std::error_code ec;
        if (!bytes) {
            std::filesystem::remove(path, ec);
            continue;
        }
        std::ofstream(path, std::ios::binary | std::ios::trunc) << *bytes;
    }
    // The -shm file is an index of the WAL and no longer matches once the WAL is rolled back;
    // SQLite rebuilds it. For "a.db-wal" the last 4 characters are cut and "a.db-shm" is removed.
    for (const auto& [path, bytes] : _durable) {
        std::error_code ec;
        if (path.ends_with("-wal")) std::filesystem::remove(path.substr(0, path.size() - 4) + "-shm", ec);
    }
    // The restored files are the new starting point, recorded again when each is next opened.
    _durable.clear();
    _operations = 0;
    _stopAt.reset();
    _stopped = false;
}

FaultVfs::FaultVfs() {
    // Looked up before this layer registers itself as default, or it would find itself and forward
    // calls in a circle.
    _real = sqlite3_vfs_find(nullptr);
    _vfs.iVersion = 1;
    // SQLite allocates this many bytes per open file: the File header, then the room the real VFS
    // asks for its own handle.
    _vfs.szOsFile = static_cast<int>(sizeof(File)) + _real->szOsFile;
    _vfs.mxPathname = _real->mxPathname;
    _vfs.zName = "crowdrunner-fault";
    _vfs.pAppData = this;
    _vfs.xOpen = &FaultVfs::Open;
    _vfs.xDelete = &FaultVfs::Delete;
    _vfs.xAccess = Access;
    _vfs.xFullPathname = FullPathname;
    _vfs.xRandomness = Randomness;
    _vfs.xSleep = Sleep;
    _vfs.xCurrentTime = CurrentTime;
    _vfs.xGetLastError = GetLastError;
    sqlite3_vfs_register(&_vfs, 1);
}

FaultVfs::~FaultVfs() {
    // SQLite keeps a pointer to _vfs, so it must be withdrawn before this object goes; the real
    // VFS then becomes the default again.
    sqlite3_vfs_unregister(&_vfs);
    sqlite3_vfs_register(_real, 1);
}

}  // namespace testsupport
