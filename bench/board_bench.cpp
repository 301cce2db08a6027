// Cost of the board's frames and heap allocations of a pour, on the headless engine with
// the packaged settings (curves, palette, tube templates).
//   BM_BoardFrame21Tubes10Pours  one frame of a 21-tube board with 10 pours in flight
//                                (goal under 20 us); pours that end are started again
//                                outside the timing, so the board stays this busy. The
//                                argument is the engine's reserve of routine, tween and
//                                delayed-call slots: 0 is the game's default (4096); 512
//                                is roomy for one board and shows the board's own cost
//                                apart from the engine's per-frame walk over its slots;
//                                p99, p99.9 and the slowest frame too (the slowest is the
//                                machine's: another process taking the core). The dead-end searches
//                                the restarted pours start are let finish outside the timing
//   BM_BoardFrame21Tubes10PoursWhileSearching  the same frames while a dead-end search runs
//                                without pause on a worker thread beside them (goal: no frame
//                                above the frames without it)
//   BM_PourAllocations           heap allocations of one pour: its first frame (tap,
//                                snapshot, pour sequence, the dead-end search it starts,
//                                on its worker) and every frame after it (goal 0)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

#include "alloc_counter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "puzzle/LevelManager.h"
#include "puzzle/LevelScene.h"
#include "puzzle/TubeController.h"
#include "solver/DeadEnd.h"
#include "state/DataManager.h"
#include "platform/engine/GameObject.h"
#include "state/AudioManager.h"
#include "platform/audio/AudioOutput.h"
#include "state/DontDestroyManager.h"
#include "state/GameSettingScriptable.h"

namespace {

constexpr double kFrame_s = 1.0 / 60.0;

// A level scene on a headless engine, built from the given columns.
class BenchBoard {
 public:
  explicit BenchBoard(const std::vector<std::vector<int32_t>>& columns, int reserve = 0) {
    _dir = std::filesystem::temp_directory_path() / ("decant_board_bench_" + std::to_string(::getpid()));
    _services = std::make_unique<ScopedServices>(
        ServicesDesc{.dataDir = _dir, .assetsDir = DECANT_ASSETS_DIR, .seed = 1, .headless = true});
    const auto text = Services::Assets().Load("GameSettingScriptable");
    auto settings = GameSettingsFromJson(text.value_or(""));
    if (!settings.value) Log::Error("board bench: settings asset unreadable: %s", settings.error.c_str());
    GameSettingScriptable::SetInstance(settings.value.value_or(GameSettingScriptable{}));
    _engine = std::make_unique<Engine>(EngineDesc{.reserve = reserve});
    ::Level level;
    level.no = 50;
    for (const auto& values : columns) level.map.push_back({values});
    DontDestroyManager::LoadGameData.Level = level;
    SceneManager::Register("Main", [](Scene& scene) {
      GameObject::Create("DataManager")->AddComponent<DataManager>();  // the board reads the record
      auto* audio = GameObject::Create("AudioManager")->AddComponent<AudioManager>();  // and plays sounds
      audio->sfxSource = &ActiveAudioOutput().Sfx();
      audio->musicSource = &ActiveAudioOutput().Music();
      BuildLevelScene(scene);
    });
    SceneManager::LoadScene("Main");
    Frames(2);
  }
  ~BenchBoard() {
    _engine.reset();
    _services.reset();
    std::filesystem::remove_all(_dir);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) _engine->StepFrame(kFrame_s);
  }
  LevelManager& board() { return *LevelManager::Instance(); }
  TubeController& Tube(int i) { return *board().Holders()[static_cast<size_t>(i)]; }
  bool Idle(int i) { return Tube(i).StateTube() == EStateTube::None; }
  // Pours the filled tube of a pair into the empty one.
  void PourPair(int a, int b) {
    const int from = Tube(a).IsEmpty() ? b : a;
    board().OnClickHolder(Tube(from));
    board().OnClickHolder(Tube(from == a ? b : a));
  }

 private:
  std::filesystem::path _dir;
  std::unique_ptr<ScopedServices> _services;
  std::unique_ptr<Engine> _engine;
};

// Ten pairs (two layers beside an empty tube) and one more tube.
std::vector<std::vector<int32_t>> TenPairs() {
  std::vector<std::vector<int32_t>> columns;
  for (int32_t c = 0; c < 10; ++c) {
    columns.push_back({c, c});
    columns.push_back({});
  }
  columns.push_back({10});
  return columns;
}

void BM_BoardFrame21Tubes10Pours(benchmark::State& state) {
  BenchBoard bench(TenPairs(), static_cast<int>(state.range(0)));
  for (int p = 0; p < 10; ++p) {
    bench.PourPair(2 * p, 2 * p + 1);
    bench.Frames(3);  // staggered, so phases differ between pairs
  }
  std::uint64_t allocs = 0;
  std::int64_t steadyFrames = 0;
  std::int64_t inFlight = 0;
  std::vector<float> frame_us;
  frame_us.reserve(1 << 21);  // before the timing: recording a frame never allocates
  for (auto _ : state) {
    const std::uint64_t before = AllocCounter::count();
    const auto start = std::chrono::steady_clock::now();
    bench.Frames(1);
    if (frame_us.size() < frame_us.capacity()) {
      frame_us.push_back(std::chrono::duration<float, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    const std::uint64_t made = AllocCounter::count() - before;
    inFlight += bench.board().CountTubeTransfer();
    bool restarted = false;
    for (int p = 0; p < 10; ++p) {
      if (!bench.Idle(2 * p) || !bench.Idle(2 * p + 1)) continue;
      if (!restarted) state.PauseTiming();
      restarted = true;
      bench.PourPair(2 * p, 2 * p + 1);
    }
    if (restarted) {
      Services::Worker().WaitIdle();
      state.ResumeTiming();
    } else {
      allocs += made;
      ++steadyFrames;
    }
  }
  state.counters["pours_in_flight"] = benchmark::Counter(static_cast<double>(inFlight) / static_cast<double>(state.iterations()));
  state.counters["allocs_per_steady_frame"] =
      benchmark::Counter(steadyFrames > 0 ? static_cast<double>(allocs) / static_cast<double>(steadyFrames) : 0);
  std::sort(frame_us.begin(), frame_us.end());
  if (!frame_us.empty()) {
    state.counters["p99_frame_us"] = frame_us[frame_us.size() * 99 / 100];
    state.counters["p999_frame_us"] = frame_us[frame_us.size() * 999 / 1000];
    state.counters["max_frame_us"] = frame_us.back();
  }
}
BENCHMARK(BM_BoardFrame21Tubes10Pours)->Arg(0)->Arg(512)->Unit(benchmark::kMicrosecond);

// A dead board whose proof takes a few thousand positions, searched over and over on a
// worker of its own for as long as the load lives.
class SearchLoad {
 public:
  SearchLoad() {
    _worker.Post([this](BackgroundWorker::Clock::time_point) -> std::optional<BackgroundWorker::Delivery> {
      const std::vector<std::vector<int32_t>> columns = {
          {2, 7, 3, 4}, {8, 7, 5}, {0, 1, 9, 9},  {7, 6, 0, 1}, {7, 10}, {3, 6, 3, 3},  {2, 6, 5, 4},
          {0, 8, 0},    {1, 10, 4, 1}, {2, 4}, {5, 2, 9}, {8, 8, 5}, {10, 10, 6, 9}};
      std::vector<PourRules::Tube> board(columns.size());
      for (size_t i = 0; i < columns.size(); ++i) {
        for (int32_t id : columns[i]) board[i].slots[board[i].count++] = id;
      }
      while (!_stop.load()) {
        benchmark::DoNotOptimize(SearchDeadEnd(board, PourRules::kTubeSlots).verdict);
        _searches.fetch_add(1);
      }
      return BackgroundWorker::Delivery{};
    });
  }
  ~SearchLoad() {
    _stop = true;
    _worker.WaitIdle();
  }
  size_t Searches() const { return _searches.load(); }

 private:
  std::atomic<bool> _stop{false};
  std::atomic<size_t> _searches{0};
  BackgroundWorker _worker;
};

void BM_BoardFrame21Tubes10PoursWhileSearching(benchmark::State& state) {
  SearchLoad load;
  BM_BoardFrame21Tubes10Pours(state);
  state.counters["searches"] = static_cast<double>(load.Searches());
  state.counters.erase("allocs_per_steady_frame");  // would count the search's own, on its thread
}
BENCHMARK(BM_BoardFrame21Tubes10PoursWhileSearching)->Arg(0)->Unit(benchmark::kMicrosecond);

// One pour from tap to rest; `completes` pours the last layer into a tube of three, so the
// cork, smoke and lock sequence runs too.
void PourAllocations(benchmark::State& state, bool completes) {
  BenchBoard bench(completes ? std::vector<std::vector<int32_t>>{{1, 1, 1}, {1}, {2, 3}}
                             : std::vector<std::vector<int32_t>>{{2, 2}, {}, {}});
  const int from = completes ? 1 : 0;
  const int to = completes ? 0 : 1;
  std::uint64_t first = 0;
  std::uint64_t after = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Back to the start: undo every pour, so each iteration plays the same pour.
    while (bench.board().LoadLastSession()) {
    }
    bench.Frames(2);
    Services::Worker().WaitIdle();  // the searches the undos started
    state.ResumeTiming();
    const std::uint64_t start = AllocCounter::count();
    bench.board().OnClickHolder(bench.Tube(from));
    bench.board().OnClickHolder(bench.Tube(to));
    bench.Frames(1);
    Services::Worker().WaitIdle();  // the pour's dead-end search belongs to its first frame
    const std::uint64_t afterFirst = AllocCounter::count();
    for (int frame = 0; frame < 300 && bench.board().LockActionButton(); ++frame) bench.Frames(1);
    bench.Frames(20);
    first += afterFirst - start;
    after += AllocCounter::count() - afterFirst;
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["allocs_first_frame"] = benchmark::Counter(static_cast<double>(first) / n);
  state.counters["allocs_after_first_frame"] = benchmark::Counter(static_cast<double>(after) / n);
}

void BM_PourAllocations(benchmark::State& state) { PourAllocations(state, false); }
void BM_PourAllocationsCompletingATube(benchmark::State& state) { PourAllocations(state, true); }
BENCHMARK(BM_PourAllocations)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_PourAllocationsCompletingATube)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
