// What a save costs: one committed, synced write per Set on the SQLite store, against the
// memory store and against SQLite with the cheaper sync level that the store does not use.
// The files go to $OUTPOST_BENCH_DIR (default: the temp directory); a RAM-backed directory
// there would hide the cost of the syncs.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

class BenchDir {
 public:
  BenchDir() {
    const char* base = std::getenv("OUTPOST_BENCH_DIR");
    std::string pattern =
        ((base != nullptr ? fs::path(base) : fs::temp_directory_path()) / "outpost-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

std::unique_ptr<engine::KeyValueStore> OpenOrSkip(benchmark::State& state, const BenchDir& dir) {
  auto opened = engine::OpenSqliteStore(dir.path());
  if (opened.store == nullptr) state.SkipWithError(opened.error.c_str());
  return std::move(opened.store);
}

void BM_SqliteSetInt(benchmark::State& state) {
  BenchDir dir;
  auto store = OpenOrSkip(state, dir);
  if (store == nullptr) return;
  int value = 0;
  for (auto _ : state) store->SetInt("Money", ++value);
}
BENCHMARK(BM_SqliteSetInt)->UseRealTime();

// The per-item keys the shop writes, spread over a hundred rows.
void BM_SqliteSetIntManyKeys(benchmark::State& state) {
  BenchDir dir;
  auto store = OpenOrSkip(state, dir);
  if (store == nullptr) return;
  std::vector<std::string> keys;
  for (int id = 100; id < 200; ++id) keys.push_back("GunLevel" + std::to_string(id));
  size_t i = 0;
  for (auto _ : state) {
    store->SetInt(keys[i % keys.size()], static_cast<int>(i));
    ++i;
  }
}
BENCHMARK(BM_SqliteSetIntManyKeys)->UseRealTime();

void BM_SqliteGetInt(benchmark::State& state) {
  BenchDir dir;
  auto store = OpenOrSkip(state, dir);
  if (store == nullptr) return;
  store->SetInt("Money", 1500);
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("Money", 0));
}
BENCHMARK(BM_SqliteGetInt);

void BM_MemorySetInt(benchmark::State& state) {
  auto store = engine::MakeMemoryStore();
  int value = 0;
  for (auto _ : state) store->SetInt("Money", ++value);
}
BENCHMARK(BM_MemorySetInt);

// Start-up: open an existing save of 300 keys, including its integrity check.
void BM_OpenSqliteStore(benchmark::State& state) {
  BenchDir dir;
  {
    auto store = OpenOrSkip(state, dir);
    if (store == nullptr) return;
    for (int i = 0; i < 300; ++i) store->SetInt("Key" + std::to_string(i), i);
  }
  for (auto _ : state) {
    auto opened = engine::OpenSqliteStore(dir.path());
    benchmark::DoNotOptimize(opened.store.get());
  }
}
BENCHMARK(BM_OpenSqliteStore)->UseRealTime();

// The same write through a plain connection in WAL mode, at synchronous NORMAL (1) and
// FULL (2), to show what the per-commit sync of FULL costs.
void BM_RawSqliteWalSetInt(benchmark::State& state) {
  BenchDir dir;
  const std::string file = dir.path() + "/raw.db";
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  const std::string setup = "PRAGMA journal_mode = WAL; PRAGMA synchronous = " + std::to_string(state.range(0)) +
                            "; CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
                            "WITHOUT ROWID;";
  if (sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_close(db);
    return;
  }
  sqlite3_stmt* set = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO entries VALUES ('Money', 0, ?1)", -1, &set, nullptr);
  int value = 0;
  for (auto _ : state) {
    sqlite3_bind_int(set, 1, ++value);
    sqlite3_step(set);
    sqlite3_reset(set);
  }
  sqlite3_finalize(set);
  sqlite3_close(db);
}
BENCHMARK(BM_RawSqliteWalSetInt)->Arg(1)->Arg(2)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
