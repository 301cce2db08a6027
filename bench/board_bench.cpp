// Cost of the board's frames and heap allocations of a pour, on the headless engine with
// the packaged settings (curves, palette, tube templates).
//   BM_BoardFrame21Tubes10Pours  one frame of a 21-tube board with 10 pours in flight
//                                (goal under 20 us); pours that end are started again
//                                outside the timing, so the board stays this busy. The
//                                argument is the engine's reserve of routine, tween and
//                                delayed-call slots: 0 is the game's default (4096); 512
//                                is roomy for one board and shows the board's own cost
//                                apart from the engine's per-frame walk over its slots
//   BM_PourAllocations           heap allocations of one pour: its first frame (tap,
//                                snapshot, pour sequence) and every frame after it (goal 0)
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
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
  for (auto _ : state) {
    const std::uint64_t before = AllocCounter::count();
    bench.Frames(1);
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
      state.ResumeTiming();
    } else {
      allocs += made;
      ++steadyFrames;
    }
  }
  state.counters["pours_in_flight"] = benchmark::Counter(static_cast<double>(inFlight) / static_cast<double>(state.iterations()));
  state.counters["allocs_per_steady_frame"] =
      benchmark::Counter(steadyFrames > 0 ? static_cast<double>(allocs) / static_cast<double>(steadyFrames) : 0);
}
BENCHMARK(BM_BoardFrame21Tubes10Pours)->Arg(0)->Arg(512)->Unit(benchmark::kMicrosecond);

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
    state.ResumeTiming();
    const std::uint64_t start = AllocCounter::count();
    bench.board().OnClickHolder(bench.Tube(from));
    bench.board().OnClickHolder(bench.Tube(to));
    bench.Frames(1);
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
