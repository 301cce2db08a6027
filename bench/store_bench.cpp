// Cost of the persistent counters on a real store file: 10,000 writes (each its own
// committed transaction) and 10,000 reads, as the game's counters use them, with the
// heap allocations of each (C++ operator new and SQLite's own malloc; steady-frame reads
// must make none).

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "alloc_counter.h"
#include "platform/services/Database.h"
#include "platform/services/KeyValueStore.h"

namespace {

constexpr int kOperations = 10000;

// SQLite's allocator, wrapped to count its calls.
sqlite3_mem_methods gSqliteMemory;
std::atomic<uint64_t> gSqliteAllocations{0};

void* CountedMalloc(int bytes) {
  ++gSqliteAllocations;
  return gSqliteMemory.xMalloc(bytes);
}

void* CountedRealloc(void* memory, int bytes) {
  ++gSqliteAllocations;
  return gSqliteMemory.xRealloc(memory, bytes);
}

void CountSqliteAllocations() {
  sqlite3_config(SQLITE_CONFIG_GETMALLOC, &gSqliteMemory);
  sqlite3_mem_methods counted = gSqliteMemory;
  counted.xMalloc = CountedMalloc;
  counted.xRealloc = CountedRealloc;
  sqlite3_config(SQLITE_CONFIG_MALLOC, &counted);
}

// A store file in a fresh temp directory, removed afterwards.
class BenchStore {
 public:
  BenchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "decant-bench-XXXXXX").string();
    _dir = mkdtemp(pattern.data());
    _db = Database::Open(_dir / "decant.db");
    _store = std::make_unique<KeyValueStore>(*_db, "store2");
  }
  ~BenchStore() {
    _store.reset();
    _db.reset();
    std::filesystem::remove_all(_dir);
  }
  KeyValueStore& Store() { return *_store; }

 private:
  std::filesystem::path _dir;
  std::unique_ptr<Database> _db;
  std::unique_ptr<KeyValueStore> _store;
};

// Reports allocations per operation over the timed loop.
class AllocationReport {
 public:
  AllocationReport() : _heap(AllocCounter::count()), _sqlite(gSqliteAllocations.load()) {}
  void Finish(benchmark::State& state) const {
    const double operations = static_cast<double>(state.iterations()) * kOperations;
    state.counters["heap_allocs_per_op"] = static_cast<double>(AllocCounter::count() - _heap) / operations;
    state.counters["sqlite_allocs_per_op"] = static_cast<double>(gSqliteAllocations.load() - _sqlite) / operations;
    state.SetItemsProcessed(static_cast<int64_t>(operations));
  }

 private:
  uint64_t _heap;
  uint64_t _sqlite;
};

const char* const kCounterKeys[] = {"Coin", "Hint", "Undo", "AddTube", "ThemeCurrent", "TubeCurrent", "KeySfx"};
constexpr int kCounterKeyCount = 7;

void BM_CounterWrites(benchmark::State& state) {
  BenchStore bench;
  for (const char* key : kCounterKeys) bench.Store().SetInt(key, 0);
  int32_t value = 0;
  const AllocationReport report;
  for (auto _ : state) {
    for (int i = 0; i < kOperations; ++i) {
      benchmark::DoNotOptimize(bench.Store().SetInt(kCounterKeys[i % kCounterKeyCount], ++value));
    }
  }
  report.Finish(state);
}
BENCHMARK(BM_CounterWrites)->Unit(benchmark::kMillisecond);

void BM_CounterReads(benchmark::State& state) {
  BenchStore bench;
  for (const char* key : kCounterKeys) bench.Store().SetInt(key, 5);
  const AllocationReport report;
  for (auto _ : state) {
    int64_t sum = 0;
    for (int i = 0; i < kOperations; ++i) sum += bench.Store().GetInt(kCounterKeys[i % kCounterKeyCount], 0);
    benchmark::DoNotOptimize(sum);
  }
  report.Finish(state);
}
BENCHMARK(BM_CounterReads)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  CountSqliteAllocations();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
