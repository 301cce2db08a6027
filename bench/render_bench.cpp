// Drawing the busiest board: 21 tubes with 10 pours in flight, with the game's art and
// packaged settings, at 540 x 960 in an offscreen GL context (Mesa's llvmpipe where
// there is no GPU). Pours that end are started again outside the timing.
//   BM_RenderBusiestBoard  one whole frame: engine step, drawing, and waiting for the GL
//                          to finish; "fps" is frames per second of real time (goal: at
//                          least 60), "CPU" the main thread's time per frame (llvmpipe
//                          rasterises on worker threads of its own), "process_cpu_ms" the
//                          whole process's CPU per frame, every thread (run with
//                          LP_NUM_THREADS=2 for two raster threads). Nothing is copied
//                          to a window (the offscreen display shows nothing), as in an
//                          X11 window that shows part of its back buffer; a window that
//                          swaps costs one more copy of the whole frame
//   BM_DrawBusiestBoard    the drawing alone (no engine step), with its allocations
//   BM_FirstLandscapeFrames  the same board turned from 540 x 960 to 1280 x 720 once for
//                          each theme (its backdrop never shown wide before): whole
//                          frames (services' pump, engine step, drawing, GL finish),
//                          paced at 60 Hz, from the turn until 10 after the wide
//                          painting shows; "worst_ms" the slowest of them all,
//                          "median_worst_ms" the median of each theme's slowest,
//                          "first_frame_worst_ms" the slowest first frame after a turn
//                          (everything drawn again at the new size), "wide_frame_worst_ms"
//                          the slowest frame that first showed a wide painting, and
//                          "frames_to_wide" the most frames any theme took to show it
// Counters: fps, draw_calls and quads of a frame, allocs_per_frame of the drawing.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "alloc_counter.h"
#include "app/art/ArtLibrary.h"
#include "app/art/ThemeArt.h"
#include "app/art/ThemeBackdrop.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "platform/window/Display.h"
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

class BusiestBoard {
 public:
  BusiestBoard() {
    _dir = std::filesystem::temp_directory_path() / ("decant_render_bench_" + std::to_string(::getpid()));
    _services = std::make_unique<ScopedServices>(
        ServicesDesc{.dataDir = _dir, .assetsDir = DECANT_ASSETS_DIR, .seed = 1, .headless = true});
    auto settings = GameSettingsFromJson(Services::Assets().Load("GameSettingScriptable").value_or(""));
    if (!settings.value) Log::Error("render bench: settings unreadable: %s", settings.error.c_str());
    GameSettingScriptable::SetInstance(settings.value.value_or(GameSettingScriptable{}));
    _engine = std::make_unique<Engine>();
    RegisterGameArt();
    ::Level level;
    level.no = 50;
    for (int32_t c = 0; c < 10; ++c) {  // ten pairs: two layers beside an empty tube
      level.map.push_back({{c, c}});
      level.map.push_back({{}});
    }
    level.map.push_back({{10, 11, 12, 13}});
    DontDestroyManager::LoadGameData.Level = level;
    SceneManager::Register("Main", [](Scene& scene) {
      GameObject::Create("DataManager")->AddComponent<DataManager>();  // the board reads the record
      auto* audio = GameObject::Create("AudioManager")->AddComponent<AudioManager>();  // and plays sounds
      audio->sfxSource = &ActiveAudioOutput().Sfx();
      audio->musicSource = &ActiveAudioOutput().Music();
      BuildLevelScene(scene);
      MakeThemeBackdrop(118);
    });
    SceneManager::LoadScene("Main");
    Frames(2);
    _display = Display::Open({.title = "decant", .width = Screen::width(), .height = Screen::height(), .offscreen = true, .vsync = false});
    for (int p = 0; p < 10; ++p) {
      RestartPour(p);
      Frames(3);  // staggered, so the pairs are in different phases
    }
    Draw();  // packs every sprite into the atlas before timing
  }
  ~BusiestBoard() {
    Display::Close();
    _engine.reset();
    _services.reset();
    std::filesystem::remove_all(_dir);
  }

  bool ready() const { return _display != nullptr; }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) _engine->StepFrame(kFrame_s);
  }
  void Draw() {
    _display->Render();
    _display->Finish();
  }
  const FrameStats& stats() const { return _display->stats(); }
  ThemeBackdrop& backdrop() const {
    return *SceneManager::GetActiveScene().Find("ThemeBackdrop")->GetComponent<ThemeBackdrop>();
  }
  // Starts again the pours that have ended; answers whether any had.
  bool RestartEnded() {
    bool any = false;
    for (int p = 0; p < 10; ++p) {
      if (Idle(2 * p) && Idle(2 * p + 1)) {
        RestartPour(p);
        any = true;
      }
    }
    return any;
  }
  int inFlight() const { return LevelManager::Instance()->CountTubeTransfer(); }

 private:
  TubeController& Tube(int i) const { return *LevelManager::Instance()->Holders()[static_cast<size_t>(i)]; }
  bool Idle(int i) const { return Tube(i).StateTube() == EStateTube::None; }
  void RestartPour(int pair) {
    const int a = 2 * pair, b = 2 * pair + 1;
    const int from = Tube(a).IsEmpty() ? b : a;
    LevelManager::Instance()->OnClickHolder(Tube(from));
    LevelManager::Instance()->OnClickHolder(Tube(from == a ? b : a));
  }

  std::filesystem::path _dir;
  std::unique_ptr<ScopedServices> _services;
  std::unique_ptr<Engine> _engine;
  Display* _display = nullptr;
};

void Report(benchmark::State& state, const BusiestBoard& board, double inFlight) {
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = board.stats().drawCalls;
  state.counters["quads"] = board.stats().quads;
  state.counters["pours_in_flight"] = inFlight / static_cast<double>(state.iterations());
}

// User and system CPU of the whole process so far, seconds.
double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_RenderBusiestBoard(benchmark::State& state) {
  BusiestBoard board;
  if (!board.ready()) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  double inFlight = 0;
  const double cpuBefore = ProcessCpuSeconds();
  for (auto _ : state) {
    board.Frames(1);
    board.Draw();
    inFlight += board.inFlight();
    state.PauseTiming();
    board.RestartEnded();
    state.ResumeTiming();
  }
  state.counters["process_cpu_ms"] = 1000.0 * (ProcessCpuSeconds() - cpuBefore) / static_cast<double>(state.iterations());
  Report(state, board, inFlight);
}
BENCHMARK(BM_RenderBusiestBoard)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void BM_DrawBusiestBoard(benchmark::State& state) {
  BusiestBoard board;
  if (!board.ready()) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  double inFlight = 0;
  std::uint64_t allocs = 0;
  for (auto _ : state) {
    const std::uint64_t before = AllocCounter::count();
    board.Draw();
    allocs += AllocCounter::count() - before;
    inFlight += board.inFlight();
    state.PauseTiming();
    board.Frames(1);
    board.RestartEnded();
    state.ResumeTiming();
  }
  Report(state, board, inFlight);
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DrawBusiestBoard)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void BM_FirstLandscapeFrames(benchmark::State& state) {
  constexpr int kFramesAfterWide = 10, kMostFrames = 600;
  using Clock = std::chrono::steady_clock;
  BusiestBoard board;
  if (!board.ready()) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  for (auto _ : state) {
    double worst = 0, framesToWide = 0, firstFrames = 0, wideFrames = 0;
    std::vector<double> themeWorst;
    for (const int theme : ThemeIds()) {
      Engine::Current().SetScreenSize(540, 960);
      board.backdrop().theme->sprite = "Backgrounds/" + std::to_string(theme);
      for (int i = 0; i < 3; ++i) {  // its portrait picture painted and drawn
        board.Frames(1);
        board.Draw();
      }
      Engine::Current().SetScreenSize(1280, 720);
      double slowest = 0;
      int untilWide = 0;
      for (int frame = 1; frame <= kMostFrames && (untilWide == 0 || frame <= untilWide + kFramesAfterWide); ++frame) {
        const Clock::time_point start = Clock::now();
        Services::Pump(kFrame_s);
        board.Frames(1);
        board.Draw();
        const double took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        slowest = std::max(slowest, took);
        if (frame == 1) firstFrames = std::max(firstFrames, took);
        if (untilWide == 0 && board.backdrop().shown->sprite.starts_with("Wide")) {
          untilWide = frame;
          wideFrames = std::max(wideFrames, took);
        }
        state.PauseTiming();
        board.RestartEnded();
        state.ResumeTiming();
        std::this_thread::sleep_until(start + std::chrono::microseconds(16667));  // as a 60 Hz window paces
      }
      themeWorst.push_back(slowest);
      worst = std::max(worst, slowest);
      framesToWide = std::max(framesToWide, static_cast<double>(untilWide));
    }
    std::sort(themeWorst.begin(), themeWorst.end());
    state.counters["worst_ms"] = worst;
    state.counters["median_worst_ms"] = themeWorst[themeWorst.size() / 2];
    state.counters["first_frame_worst_ms"] = firstFrames;
    state.counters["frames_to_wide"] = framesToWide;
    state.counters["wide_frame_worst_ms"] = wideFrames;
  }
}
BENCHMARK(BM_FirstLandscapeFrames)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
