// Cost of the persistent counters on a real store file: 10,000 writes (each journaled and
// committed as its own transaction by the writer thread) and 10,000 reads, as the game's counters use them, with the
// heap allocations of each (C++ operator new and SQLite's own malloc; steady-frame reads
// must make none). And the latency of every single write on the main thread.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>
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
  Database& Db() { return *_db; }
  const std::filesystem::path& Dir() const { return _dir; }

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

double Percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(share * static_cast<double>(values.size() - 1))];
}

// Writes as the game makes them, a counter and the record of a few kilobytes in turn, in
// bursts of five a frame (more than the game ever makes); each write's wall time on the
// calling thread. The store's writer thread commits them (and checkpoints the WAL) beside
// it; writer_catch_up_ms is how long it still needs after the last write.
void BM_WriteLatency(benchmark::State& state) {
  constexpr int kWrites = 5000, kBurst = 5;
  constexpr std::chrono::milliseconds kFrame{8};
  std::vector<double> micros;
  micros.reserve(kWrites);
  double walMB = 0, catchUpMs = 0;
  for (auto _ : state) {
    BenchStore bench;
    KeyValueStore prefs(bench.Db(), "prefs");
    micros.clear();
    const std::string record(3000, 'r');
    for (int i = 0; i < kWrites; ++i) {
      const auto start = std::chrono::steady_clock::now();
      const bool ok = i % 2 == 0 ? bench.Store().SetInt("Coin", i) : prefs.SetString("PlayerData", record);
      micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
      benchmark::DoNotOptimize(ok);
      if (i % kBurst == kBurst - 1) std::this_thread::sleep_for(kFrame);
    }
    const auto flushStart = std::chrono::steady_clock::now();
    bench.Db().Flush();
    catchUpMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - flushStart).count();
    walMB = static_cast<double>(std::filesystem::file_size(bench.Dir() / "decant.db-wal")) / (1 << 20);
  }
  const auto over = [&micros](double limit) {
    return static_cast<double>(std::count_if(micros.begin(), micros.end(), [limit](double us) { return us > limit; }));
  };
  state.counters["p50_us"] = Percentile(micros, 0.5);
  state.counters["p99_us"] = Percentile(micros, 0.99);
  state.counters["p999_us"] = Percentile(micros, 0.999);
  state.counters["max_us"] = Percentile(micros, 1.0);
  state.counters["over_1ms"] = over(1000);
  state.counters["over_2ms"] = over(2000);
  state.counters["writer_catch_up_ms"] = catchUpMs;
  state.counters["wal_MB"] = walMB;
}
BENCHMARK(BM_WriteLatency)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  CountSqliteAllocations();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
