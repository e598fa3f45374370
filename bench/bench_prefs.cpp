// What a saved value costs the frame that writes it: the game's SQLite store in a fresh folder,
// written as a level writes (a few dozen keys rewritten over and over), each write timed alone.
// Goal: every committed write, the worst included, at most 1/50 of a 16.7 ms frame (333 us) on
// the game's thread; the journal is folded into the file only by Save, which the game calls
// behind the loading cover and on quit. The store hands each write to a thread of its own,
// which commits it; the game's thread only notes it.
//
//   prefs/writes/game           the store as the game opens it: no checkpoint inside a write
//   prefs/writes/levels         the same store written as the game writes it: a level's worth
//                               of writes, then Save at the screen change, twenty-five times;
//                               only the writes are timed
//   prefs/handover              each write followed by WaitUntilWritten, both timed: how long a
//                               change waits in memory before the writer has committed it, the
//                               most a game killed right after a write can lose
//   prefs/writes/autocheckpoint the same writes on a connection left at SQLite's default, which
//                               checkpoints inside every thousandth commit (the store before)
//   prefs/save                  Save after a level's worth of writes: the checkpoint itself
//   prefs/locking/shared, prefs/locking/exclusive
//                               the store's statement and settings on a plain connection,
//                               written as the levels are (a passive checkpoint between them),
//                               with SQLite's file locks taken and dropped in every write (as
//                               the game's store does, so that other programs can read the
//                               save while the game runs) and held for the connection's life
//                               (locking_mode=EXCLUSIVE: no lock calls and no shared journal
//                               index, but no other program can open the save meanwhile)
//
// Counters: p50_us, p99_us, max_us of the single writes; over_budget, the writes above 333 us;
// checkpoints_in_writes, the writes that changed the main file (the journal folded in them);
// allocations_per_write (the game's store: 0 once every key exists). For the game's store also
// the processor time of the writes (this thread's): cpu_p99_us, cpu_max_us, and worst_cpu_us,
// the processor time of the slowest write. A slow write that used little processor time waited
// for the machine (another process had the core, or the disk), not for work of the store's:
// over_budget_preempted counts the slow writes during which the thread was switched out against
// its will (another process took the core), over_budget_blocked those during which it slept in
// the kernel (waiting for the disk or a lock).
#include "engine/core/AllocationCounter.h"
#include "engine/prefs/SqlitePrefsBackend.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kKeys = 40;
constexpr int kWrites = 5000;
constexpr double kBudgetUs = 1e6 / 60.0 / 50.0;

std::filesystem::path FreshFolder(const char* name) {
    const auto folder = std::filesystem::temp_directory_path() / fmt::format("bench_prefs_{}_{}", name, getpid());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back(fmt::format("LevelProgressKey{}", i));
    return keys;
}

double ThreadCpuUs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

/// The main file's size and time of change: a write that changes them folded the journal in.
struct FileStamp {
    off_t size = 0;
    timespec changed{};
    explicit FileStamp(const std::filesystem::path& file) {
        struct stat info {};
        if (stat(file.c_str(), &info) == 0) size = info.st_size, changed = info.st_mtim;
    }
    friend bool operator==(const FileStamp& a, const FileStamp& b) {
        return a.size == b.size && a.changed.tv_sec == b.changed.tv_sec && a.changed.tv_nsec == b.changed.tv_nsec;
    }
};

/// The thread's context switches so far: voluntary (it slept in the kernel) and involuntary
/// (it was switched out for another process).
struct Switches {
    long voluntary = 0, involuntary = 0;
    static Switches Now() {
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        return {usage.ru_nvcsw, usage.ru_nivcsw};
    }
};

/// Each write's wall and processor time and context switches, the allocations of all of them,
/// and the writes that changed the main file (a checkpoint inside the write).
struct TimedWrites {
    std::vector<double> wall, cpu;
    int preempted = 0, blocked = 0;  // writes above the budget switched out / asleep
    long allocations = 0;
    int checkpoints = 0;
    std::filesystem::path mainFile;

    TimedWrites(std::size_t count, std::filesystem::path file) : mainFile(std::move(file)) {
        wall.reserve(count);
        cpu.reserve(count);
    }
    template <typename WriteOne>
    void Time(WriteOne&& write) {
        const FileStamp stamp(mainFile);
        const long before = engine::AllocationCounter::Count();
        const Switches switchesStart = Switches::Now();
        engine::AllocationCounter::Start();
        const double cpuStart = ThreadCpuUs();
        const auto start = Clock::now();
        write();
        const auto end = Clock::now();
        const double cpuEnd = ThreadCpuUs();
        engine::AllocationCounter::Stop();
        const Switches switchesEnd = Switches::Now();
        allocations += engine::AllocationCounter::Count() - before;
        wall.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        cpu.push_back(cpuEnd - cpuStart);
        if (wall.back() > kBudgetUs) {
            preempted += switchesEnd.involuntary > switchesStart.involuntary;
            blocked += switchesEnd.voluntary > switchesStart.voluntary;
        }
        if (!(FileStamp(mainFile) == stamp)) ++checkpoints;
    }
    void Write(engine::PrefsBackend& store, const std::string& key, int value) {
        Time([&] { store.Set(key, value); });
    }
};

void Report(benchmark::State& state, std::vector<double>& us) {
    std::sort(us.begin(), us.end());
    const auto at = [&](double q) { return us[static_cast<std::size_t>(q * static_cast<double>(us.size() - 1))]; };
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = us.back();
    state.counters["over_budget"] =
        static_cast<double>(us.end() - std::upper_bound(us.begin(), us.end(), kBudgetUs));
}

void Report(benchmark::State& state, TimedWrites& writes) {
    const auto worst = std::max_element(writes.wall.begin(), writes.wall.end()) - writes.wall.begin();
    state.counters["worst_cpu_us"] = writes.cpu[static_cast<std::size_t>(worst)];
    state.counters["checkpoints_in_writes"] = writes.checkpoints;
    state.counters["allocations_per_write"] = static_cast<double>(writes.allocations) / static_cast<double>(writes.wall.size());
    std::sort(writes.cpu.begin(), writes.cpu.end());
    state.counters["cpu_p99_us"] = writes.cpu[static_cast<std::size_t>(0.99 * static_cast<double>(writes.cpu.size() - 1))];
    state.counters["cpu_max_us"] = writes.cpu.back();
    state.counters["over_budget_preempted"] = writes.preempted;
    state.counters["over_budget_blocked"] = writes.blocked;
    Report(state, writes.wall);
}

/// The game's store in `folder` holding every key once, so that the timed writes replace values as
/// the game's do; null, with the case skipped, when it cannot be opened.
std::unique_ptr<engine::SqlitePrefsBackend> WarmStore(benchmark::State& state, const std::filesystem::path& folder,
                                                      const std::vector<std::string>& keys) {
    auto store = engine::SqlitePrefsBackend::Open(folder);
    if (!store.backend) {
        state.SkipWithError(store.error.c_str());
        return nullptr;
    }
    for (const std::string& key : keys) store.backend->Set(key, 0);
    return std::move(store.backend);
}

}  // namespace

static void BM_GameWrites(benchmark::State& state) {
    const auto folder = FreshFolder("game");
    const std::vector<std::string> keys = Keys();
    for (auto _ : state) {
        const auto store = WarmStore(state, folder, keys);
        if (!store) return;
        TimedWrites writes(kWrites, folder / engine::SqlitePrefsBackend::kFileName);
        for (int i = 0; i < kWrites; ++i) writes.Write(*store, keys[static_cast<std::size_t>(i % kKeys)], i);
        Report(state, writes);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GameWrites)->Name("prefs/writes/game")->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_LevelWrites(benchmark::State& state) {
    const auto folder = FreshFolder("levels");
    const std::vector<std::string> keys = Keys();
    constexpr int kLevels = 25;
    constexpr int kWritesPerLevel = kWrites / kLevels;
    for (auto _ : state) {
        const auto store = WarmStore(state, folder, keys);
        if (!store) return;
        store->Save();
        TimedWrites writes(kWrites, folder / engine::SqlitePrefsBackend::kFileName);
        for (int level = 0, value = 0; level < kLevels; ++level) {
            for (int i = 0; i < kWritesPerLevel; ++i, ++value)
                writes.Write(*store, keys[static_cast<std::size_t>(value % kKeys)], value);
            store->Save();
        }
        Report(state, writes);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LevelWrites)->Name("prefs/writes/levels")->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_Handover(benchmark::State& state) {
    const auto folder = FreshFolder("handover");
    const std::vector<std::string> keys = Keys();
    for (auto _ : state) {
        const auto store = WarmStore(state, folder, keys);
        if (!store) return;
        store->Save();
        TimedWrites writes(kWrites, folder / engine::SqlitePrefsBackend::kFileName);
        for (int i = 0; i < kWrites; ++i)
            writes.Time([&] {
                store->Set(keys[static_cast<std::size_t>(i % kKeys)], i);
                store->WaitUntilWritten();
            });
        Report(state, writes);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Handover)->Name("prefs/handover")->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_AutoCheckpointWrites(benchmark::State& state) {
    const auto folder = FreshFolder("auto");
    const std::vector<std::string> keys = Keys();
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open((folder / "prefs.sqlite3").c_str(), &db);
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* upsert = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO prefs(key, type, value) VALUES(?1, 'int', ?2) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, &upsert, nullptr);
        std::vector<double> us;
        us.reserve(kWrites);
        int checkpoints = 0;
        for (int i = 0; i < kWrites; ++i) {
            const std::string& key = keys[static_cast<std::size_t>(i % kKeys)];
            const FileStamp stamp(folder / "prefs.sqlite3");
            const auto start = Clock::now();
            sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_int(upsert, 2, i);
            sqlite3_step(upsert);
            sqlite3_reset(upsert);
            const auto end = Clock::now();
            us.push_back(std::chrono::duration<double, std::micro>(end - start).count());
            if (!(FileStamp(folder / "prefs.sqlite3") == stamp)) ++checkpoints;
        }
        state.counters["checkpoints_in_writes"] = checkpoints;
        sqlite3_finalize(upsert);
        sqlite3_close(db);
        Report(state, us);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AutoCheckpointWrites)->Name("prefs/writes/autocheckpoint")->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_Save(benchmark::State& state) {
    const auto folder = FreshFolder("save");
    const std::vector<std::string> keys = Keys();
    auto store = engine::SqlitePrefsBackend::Open(folder);
    if (!store.backend) {
        state.SkipWithError(store.error.c_str());
        return;
    }
    std::vector<double> us;
    int value = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // About what one level writes.
        for (int i = 0; i < 200; ++i) store.backend->Set(keys[static_cast<std::size_t>(i % kKeys)], ++value);
        state.ResumeTiming();
        const auto start = Clock::now();
        store.backend->Save();
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    Report(state, us);
    store.backend.reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Save)->Name("prefs/save")->Unit(benchmark::kMillisecond)->Iterations(50);

static void BM_Locking(benchmark::State& state) {
    const bool exclusive = state.range(0) != 0;
    const auto folder = FreshFolder(exclusive ? "exclusive" : "shared");
    const std::vector<std::string> keys = Keys();
    constexpr int kLevels = 25;
    constexpr int kWritesPerLevel = kWrites / kLevels;
    for (auto _ : state) {
        const auto file = folder / engine::SqlitePrefsBackend::kFileName;
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        // Set before the journal switch, so that the journal's index lives in the process.
        if (exclusive) sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
        sqlite3_exec(db,
                     "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
                     "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; PRAGMA journal_size_limit=4194304;"
                     "PRAGMA synchronous=NORMAL;",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* upsert = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, &upsert, nullptr);
        const auto write = [upsert](const std::string& key, int value) {
            sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_text(upsert, 2, "int", 3, SQLITE_STATIC);
            sqlite3_bind_int64(upsert, 3, value);
            sqlite3_step(upsert);
            sqlite3_reset(upsert);
            sqlite3_clear_bindings(upsert);
        };
        for (const std::string& key : keys) write(key, 0);
        const auto checkpoint = [db] {
            sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        };
        checkpoint();
        TimedWrites writes(kWrites, file);
        for (int level = 0, value = 0; level < kLevels; ++level) {
            for (int i = 0; i < kWritesPerLevel; ++i, ++value)
                writes.Time([&] { write(keys[static_cast<std::size_t>(value % kKeys)], value); });
            checkpoint();
        }
        sqlite3_finalize(upsert);
        sqlite3_close(db);
        Report(state, writes);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Locking)->Name("prefs/locking/shared")->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Locking)->Name("prefs/locking/exclusive")->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
