// The window game as a player starts it, measured from outside the process: the decant
// binary of this build, run in a window (SDL's offscreen driver when there is no
// display; `xvfb-run -a` gives a real X11 window), one fresh process per run.
//
//   BM_WindowFirstFrame/<audio>  process start to the first frame on screen (the game
//                                logs "window: first frame drawn" after its first swap);
//                                audio 0: a sound device (SDL's dummy driver), 1: a device
//                                that fails to open (ALSA, no such device), 2: no audio;
//                                with a sound device also when every clip is ready;
//                                the machine's load average before and after the runs;
//                                with DECANT_BASELINE, the older build's beside it
//                                (older builds swapped an empty frame first: their
//                                loading screen came with the second)
//   BM_WindowStill/<screen>      process CPU while the screen stands still, as a share of
//                                one core and in ms per 1/60 s; screen 0: the menu (second
//                                start), 1: level 1 with the tutorial hand moving (first
//                                start); then the process's peak memory and what the game
//                                holds (heap, anonymous) beside the GL driver's libraries;
//                                game_anon_MB is the anonymous memory above the driver's
//                                floor (gl_floor: a bare window and context of the same
//                                size, cleared and swapped, measured in the same run);
//                                with DECANT_BASELINE set to another decant binary (an
//                                older build), the same figures of that one beside them
//
//   xvfb-run -a build/bench/window_bench
//   DECANT_BASELINE=../old/build/decant xvfb-run -a build/window_bench --benchmark_filter=Still
//   DECANT_BASELINE=../old/build/decant xvfb-run -a build/window_bench --benchmark_filter=First
//   LP_NUM_THREADS=2 build/bench/window_bench      # offscreen, two raster threads
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kFramePeriod_s = 1.0 / 60.0;

fs::path BenchDir() {
  static const fs::path dir = fs::temp_directory_path() / ("decant_window_bench_" + std::to_string(getpid()));
  return dir;
}

// The decant binary of the same build: beside this benchmark, or in the app's folder.
fs::path DecantBinary() {
  const fs::path here = fs::read_symlink("/proc/self/exe").parent_path();
  for (const fs::path& candidate : {here / "decant", here.parent_path() / "decant", here.parent_path() / "src/app/decant"})
    if (fs::exists(candidate)) return candidate;
  return {};
}

// The bare GL program built beside this benchmark (bench/gl_floor.cpp).
fs::path FloorBinary() {
  const fs::path here = fs::read_symlink("/proc/self/exe").parent_path();
  for (const fs::path& candidate : {here / "gl_floor", here / "bench/gl_floor"})
    if (fs::exists(candidate)) return candidate;
  return {};
}

// The environment of the child: this one, plus the video driver when there is no display
// and the given audio driver settings.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  if (std::getenv("DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr)
    env.emplace_back("SDL_VIDEODRIVER=offscreen");
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// One running decant: stdout to /dev/null, stderr to a file that is watched for lines.
class Child {
 public:
  Child(std::vector<std::string> args, std::vector<std::string> env, const fs::path& log) : _log(log) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv = Pointers(args), envp = Pointers(env);
    started = Clock::now();
    if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) _pid = 0;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Child() { Stop(); }

  bool running() const { return _pid != 0; }
  // Waits until stderr holds `text`; answers when it appeared, or nothing after `limit_s`.
  std::optional<Clock::time_point> WaitForLine(const std::string& text, double limit_s) {
    const Clock::time_point end = started + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limit_s));
    while (Clock::now() < end) {
      std::ifstream in(_log);
      const std::string all{std::istreambuf_iterator<char>(in), {}};
      if (all.find(text) != std::string::npos) return Clock::now();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return std::nullopt;
  }
  // User and system CPU of the whole process (every thread), seconds.
  double CpuSeconds() const {
    std::ifstream in("/proc/" + std::to_string(_pid) + "/stat");
    std::string text{std::istreambuf_iterator<char>(in), {}};
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; fields >> field && i <= 15; ++i)
      if (i == 14 || i == 15) ticks += std::stod(field);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
  }
  // A field of /proc/<pid>/status in kB ("VmHWM", "RssAnon", ...).
  double StatusKb(const std::string& name) const {
    std::ifstream in("/proc/" + std::to_string(_pid) + "/status");
    for (std::string line; std::getline(in, line);)
      if (line.rfind(name + ":", 0) == 0) return std::stod(line.substr(name.size() + 1));
    return 0;
  }
  // Resident kB of the mappings whose path holds one of `parts` ("[heap]", "libLLVM", ...).
  double MappedKb(const std::vector<std::string>& parts) const {
    std::ifstream in("/proc/" + std::to_string(_pid) + "/smaps");
    double kb = 0;
    bool counted = false;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 16) {
        counted = std::any_of(parts.begin(), parts.end(), [&](const std::string& p) { return line.find(p) != std::string::npos; });
      } else if (counted && line.rfind("Rss:", 0) == 0) {
        kb += std::stod(line.substr(4));
      }
    }
    return kb;
  }
  void Stop() {
    if (_pid == 0) return;
    kill(_pid, SIGTERM);  // SDL turns it into a quit: the game closes as when the window is closed
    int status = 0;
    waitpid(_pid, &status, 0);
    _pid = 0;
  }

  Clock::time_point started;

 private:
  fs::path _log;
  pid_t _pid = 0;
};

std::vector<std::string> WindowArgs(const fs::path& decant, const fs::path& dataDir) {
  return {decant.string(), "--data-dir", dataDir.string(), "--assets", DECANT_ASSETS_DIR, "--seed", "1"};
}

std::vector<std::string> AudioEnvironment(int audio) {
  switch (audio) {
    case 0: return {"SDL_AUDIODRIVER=dummy"};
    case 1: return {"SDL_AUDIODRIVER=alsa", "AUDIODEV=decant_bench_no_such_device"};
    default: return {"SDL_AUDIODRIVER=decant_bench_none"};
  }
}

// The machine's load average over the last minute: start-up times follow it closely.
double LoadAverage() {
  std::ifstream in("/proc/loadavg");
  double load = 0;
  in >> load;
  return load;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

struct StartTimes {
  double firstFrame_ms = 0;
  std::optional<double> soundsReady_ms;  // every clip ready ("audio: every clip ready")
};

// Starts one decant on a fresh data dir and times its first frame (and, with a sound
// device, its sounds) from process start.
std::optional<StartTimes> MeasureStart(const fs::path& decant, const fs::path& dir, int audio) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  Child child(WindowArgs(decant, dir / "data"), ChildEnvironment(AudioEnvironment(audio)), dir / "stderr.txt");
  const auto shown = child.WaitForLine("window: first frame drawn", 20.0);
  if (!shown) return std::nullopt;
  StartTimes times;
  times.firstFrame_ms = std::chrono::duration<double, std::milli>(*shown - child.started).count();
  if (audio == 0) {
    if (const auto ready = child.WaitForLine("audio: every clip ready", 10.0))
      times.soundsReady_ms = std::chrono::duration<double, std::milli>(*ready - child.started).count();
  }
  child.Stop();
  fs::remove_all(dir);
  return times;
}

void BM_WindowFirstFrame(benchmark::State& state) {
  const fs::path decant = DecantBinary();
  if (decant.empty()) return state.SkipWithError("decant binary not built");
  const char* baseline = std::getenv("DECANT_BASELINE");
  const int audio = static_cast<int>(state.range(0));
  std::vector<double> times_ms, ready_ms, baseline_ms;
  state.counters["load_before"] = LoadAverage();
  for (auto _ : state) {
    // The baseline starts right before each run of this build, so both see the same load.
    if (baseline != nullptr) {
      const std::optional<StartTimes> old = MeasureStart(baseline, BenchDir() / "first_baseline", audio);
      if (!old) {
        state.SkipWithError("the baseline drew no first frame within 20 s");
        break;
      }
      baseline_ms.push_back(old->firstFrame_ms);
    }
    const std::optional<StartTimes> now = MeasureStart(decant, BenchDir() / "first", audio);
    if (!now) {
      state.SkipWithError("no first frame within 20 s (no display?)");
      break;
    }
    times_ms.push_back(now->firstFrame_ms);
    if (now->soundsReady_ms) ready_ms.push_back(*now->soundsReady_ms);
    state.SetIterationTime(now->firstFrame_ms / 1000.0);
  }
  state.counters["load_after"] = LoadAverage();
  state.counters["median_ms"] = Median(times_ms);
  state.counters["min_ms"] = times_ms.empty() ? 0 : *std::min_element(times_ms.begin(), times_ms.end());
  state.counters["max_ms"] = times_ms.empty() ? 0 : *std::max_element(times_ms.begin(), times_ms.end());
  if (!ready_ms.empty()) state.counters["sounds_ready_median_ms"] = Median(ready_ms);
  if (!baseline_ms.empty()) {
    state.counters["baseline_median_ms"] = Median(baseline_ms);
    state.counters["baseline_min_ms"] = *std::min_element(baseline_ms.begin(), baseline_ms.end());
    state.counters["baseline_max_ms"] = *std::max_element(baseline_ms.begin(), baseline_ms.end());
  }
}
BENCHMARK(BM_WindowFirstFrame)->Arg(0)->Arg(1)->Arg(2)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

// A data dir in which level 1 is won: the next start shows the menu.
bool PrepareMenuStart(const fs::path& decant, const fs::path& dataDir) {
  const fs::path script = BenchDir() / "win_level_1.txt";
  std::ofstream(script) << "wait 9\ntap-tube 1\ntap-tube 0\nwait 8\npress UIWinPopup.nextLevel\nwait 3\nlifecycle quit\n";
  const std::string command = decant.string() + " --headless --data-dir " + dataDir.string() + " --assets " +
                              DECANT_ASSETS_DIR + " --seed 1 --script " + script.string() + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

struct MemoryFigures {
  double peak_MB = 0, anon_MB = 0, heap_MB = 0, driverLibs_MB = 0, file_MB = 0;
};

struct StillFigures {
  double cpu_s = 0, wall_s = 0;
  MemoryFigures memory;
};

MemoryFigures MeasureMemory(const Child& child) {
  MemoryFigures f;
  f.peak_MB = child.StatusKb("VmHWM") / 1024.0;
  f.anon_MB = child.StatusKb("RssAnon") / 1024.0;
  f.heap_MB = child.MappedKb({"[heap]"}) / 1024.0;
  f.driverLibs_MB =
      child.MappedKb({"libLLVM", "libgallium", "_dri.so", "libGLES", "libEGL", "libGLX", "libglapi", "libdrm"}) / 1024.0;
  f.file_MB = child.StatusKb("RssFile") / 1024.0;
  return f;
}

// The driver's floor: gl_floor's memory once it has drawn a few seconds of frames.
std::optional<MemoryFigures> MeasureFloor(const fs::path& log) {
  const fs::path floor = FloorBinary();
  if (floor.empty()) return std::nullopt;
  Child child({floor.string()}, ChildEnvironment(AudioEnvironment(0)), log);
  if (!child.WaitForLine("window: first frame drawn", 20.0)) return std::nullopt;
  std::this_thread::sleep_for(std::chrono::seconds(3));
  return MeasureMemory(child);
}

// Runs one decant until its screen has stood still, then measures it.
std::optional<StillFigures> MeasureStill(const fs::path& decant, const fs::path& dataDir, const fs::path& log) {
  constexpr double kSettle_s = 14.0, kMeasure_s = 10.0;  // the loading screen lasts 8 s
  Child child(WindowArgs(decant, dataDir), ChildEnvironment(AudioEnvironment(0)), log);
  if (!child.WaitForLine("window: first frame drawn", 20.0)) return std::nullopt;
  std::this_thread::sleep_for(std::chrono::duration<double>(kSettle_s));
  const double cpuBefore = child.CpuSeconds();
  const Clock::time_point from = Clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(kMeasure_s));
  StillFigures f;
  f.cpu_s = child.CpuSeconds() - cpuBefore;
  f.wall_s = std::chrono::duration<double>(Clock::now() - from).count();
  f.memory = MeasureMemory(child);
  return f;
}

void Report(benchmark::State& state, const std::string& prefix, const StillFigures& f,
            const std::optional<MemoryFigures>& floor) {
  state.counters[prefix + "cpu_percent_of_core"] = 100.0 * f.cpu_s / f.wall_s;
  state.counters[prefix + "cpu_ms_per_frame"] = 1000.0 * f.cpu_s / (f.wall_s / kFramePeriod_s);
  const MemoryFigures& m = f.memory;
  state.counters[prefix + "peak_MB"] = m.peak_MB;
  state.counters[prefix + "anon_MB"] = m.anon_MB;
  state.counters[prefix + "heap_MB"] = m.heap_MB;
  state.counters[prefix + "driver_libs_MB"] = m.driverLibs_MB;
  state.counters[prefix + "file_MB"] = m.file_MB;
  if (floor) {
    state.counters[prefix + "game_anon_MB"] = m.anon_MB - floor->anon_MB;
    state.counters[prefix + "game_peak_MB"] = m.peak_MB - floor->peak_MB;
  }
}

void BM_WindowStill(benchmark::State& state) {
  const fs::path decant = DecantBinary();
  if (decant.empty()) return state.SkipWithError("decant binary not built");
  const char* baseline = std::getenv("DECANT_BASELINE");
  const fs::path dir = BenchDir() / ("still_" + std::to_string(state.range(0)));
  fs::remove_all(dir);
  fs::create_directories(dir);
  if (state.range(0) == 0 && !PrepareMenuStart(decant, dir / "data")) return state.SkipWithError("cannot win level 1");
  for (auto _ : state) {
    const std::optional<MemoryFigures> floor = MeasureFloor(dir / "floor_stderr.txt");
    if (floor) {
      state.counters["floor_anon_MB"] = floor->anon_MB;
      state.counters["floor_peak_MB"] = floor->peak_MB;
    }
    // The baseline runs on a copy of the same data, so that both start on the same screen.
    if (baseline != nullptr) {
      fs::remove_all(dir / "baseline_data");
      if (fs::exists(dir / "data")) fs::copy(dir / "data", dir / "baseline_data", fs::copy_options::recursive);
      const std::optional<StillFigures> old = MeasureStill(baseline, dir / "baseline_data", dir / "baseline_stderr.txt");
      if (!old) {
        state.SkipWithError("the baseline drew no first frame within 20 s");
        break;
      }
      Report(state, "baseline_", *old, floor);
    }
    const std::optional<StillFigures> now = MeasureStill(decant, dir / "data", dir / "stderr.txt");
    if (!now) {
      state.SkipWithError("no first frame within 20 s (no display?)");
      break;
    }
    state.SetIterationTime(now->wall_s);
    Report(state, "", *now, floor);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_WindowStill)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
