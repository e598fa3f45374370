// What a saved value costs the frame that writes it: the game's SQLite store in a fresh folder,
// written as a level writes (a few dozen keys rewritten over and over), each write timed alone.
// Goal: every committed write, the worst included, at most 1/50 of a 16.7 ms frame (333 us);
// the journal is folded into the file only by Save, which the game calls behind the loading
// cover and on quit.
//
//   prefs/writes/game           the store as the game opens it: no checkpoint inside a write
//   prefs/writes/autocheckpoint the same writes on a connection left at SQLite's default, which
//                               checkpoints inside every thousandth commit (the store before)
//   prefs/save                  Save after a level's worth of writes: the checkpoint itself
//
// Counters: p50_us, p99_us, max_us of the single writes; over_budget, the writes above 333 us;
// allocations_per_write (the game's store: 0 once every key exists).
#include "engine/core/AllocationCounter.h"
#include "engine/prefs/SqlitePrefsBackend.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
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

void Report(benchmark::State& state, std::vector<double>& us) {
    std::sort(us.begin(), us.end());
    const auto at = [&](double q) { return us[static_cast<std::size_t>(q * static_cast<double>(us.size() - 1))]; };
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = us.back();
    state.counters["over_budget"] =
        static_cast<double>(us.end() - std::upper_bound(us.begin(), us.end(), kBudgetUs));
}

}  // namespace

static void BM_GameWrites(benchmark::State& state) {
    const auto folder = FreshFolder("game");
    const std::vector<std::string> keys = Keys();
    for (auto _ : state) {
        auto store = engine::SqlitePrefsBackend::Open(folder);
        if (!store.backend) {
            state.SkipWithError(store.error.c_str());
            return;
        }
        for (const std::string& key : keys) store.backend->Set(key, 0);
        std::vector<double> us;
        us.reserve(kWrites);
        long allocations = 0;
        for (int i = 0; i < kWrites; ++i) {
            const long before = engine::AllocationCounter::Count();
            engine::AllocationCounter::Start();
            const auto start = Clock::now();
            store.backend->Set(keys[static_cast<std::size_t>(i % kKeys)], i);
            const auto end = Clock::now();
            engine::AllocationCounter::Stop();
            allocations += engine::AllocationCounter::Count() - before;
            us.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
        Report(state, us);
        state.counters["allocations_per_write"] = static_cast<double>(allocations) / kWrites;
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GameWrites)->Name("prefs/writes/game")->Unit(benchmark::kMillisecond)->Iterations(1);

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
        for (int i = 0; i < kWrites; ++i) {
            const std::string& key = keys[static_cast<std::size_t>(i % kKeys)];
            const auto start = Clock::now();
            sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_int(upsert, 2, i);
            sqlite3_step(upsert);
            sqlite3_reset(upsert);
            const auto end = Clock::now();
            us.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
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

BENCHMARK_MAIN();
