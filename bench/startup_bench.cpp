// Start-up of the headless game with every packaged level loaded: from a fresh process's
// first call to the first frame of the first scene (first run: the record is made and
// stored), against a plain read of the same files; and the whole process (exec, start,
// one frame, exit) with its peak memory.
//
//   build/bench/startup_bench
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/FirstScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"

namespace fs = std::filesystem;

namespace {

fs::path FreshDataDir() {
  static int run = 0;
  fs::path dir = fs::temp_directory_path() / ("decant_startup_bench_" + std::to_string(getpid()) + "_" +
                                              std::to_string(run++));
  fs::remove_all(dir);
  return dir;
}

// Services, engine, the first scene built and its first frame stepped.
void StartToFirstFrame(const fs::path& dataDir) {
  ServicesDesc desc;
  desc.dataDir = dataDir;
  desc.assetsDir = DECANT_ASSETS_DIR;
  desc.seed = 1;
  desc.headless = true;
  Services::Start(desc);
  {
    Engine engine;
    SceneManager::Register("Loading", [](Scene& scene) { BuildFirstScene(scene); });
    SceneManager::Register("MainMenu", [](Scene&) {});
    SceneManager::Register("Main", [](Scene&) {});
    SceneManager::LoadScene("Loading");
    engine.StepFrame(1.0 / 60);  // the scene is built at the end of this frame
    engine.StepFrame(1.0 / 60);  // its first frame
  }
  Services::Stop();
}

void BM_StartToFirstFrame(benchmark::State& state) {
  LogCapture quiet;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path dir = FreshDataDir();
    state.ResumeTiming();
    StartToFirstFrame(dir);
    state.PauseTiming();
    fs::remove_all(dir);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same packaged files read into memory and nothing else: the floor of a start-up.
void BM_PlainReadOfTheSameFiles(benchmark::State& state) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(DECANT_ASSETS_DIR))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  size_t bytes = 0;
  for (auto _ : state) {
    for (const fs::path& file : files) {
      std::ifstream in(file, std::ios::binary);
      std::string text{std::istreambuf_iterator<char>(in), {}};
      bytes += text.size();
      benchmark::DoNotOptimize(text.data());
    }
  }
  state.counters["files"] = static_cast<double>(files.size());
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_PlainReadOfTheSameFiles)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The decant binary of the same build: beside this benchmark, or in the app's folder.
fs::path DecantBinary() {
  const fs::path here = fs::read_symlink("/proc/self/exe").parent_path();
  for (const fs::path& candidate : {here / "decant", here.parent_path() / "src/app/decant"})
    if (fs::exists(candidate)) return candidate;
  return {};
}

// The whole process: exec, start-up, one frame, exit.
void BM_WholeProcessOneFrame(benchmark::State& state) {
  const fs::path decant = DecantBinary();
  if (decant.empty()) {
    state.SkipWithError("decant binary not built");
    return;
  }
  const fs::path script = fs::temp_directory_path() / ("decant_startup_bench_" + std::to_string(getpid()) + ".txt");
  std::ofstream(script) << "frames 1\n";
  long peakKb = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path dir = FreshDataDir();
    const std::string dataDir = dir.string(), scriptPath = script.string(), binary = decant.string();
    std::vector<std::string> args{binary, "--headless", "--data-dir", dataDir, "--assets", DECANT_ASSETS_DIR,
                                  "--seed", "1", "--script", scriptPath};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    state.ResumeTiming();
    pid_t pid = 0;
    if (posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("cannot start decant");
      break;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    state.PauseTiming();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("decant failed");
    peakKb = std::max(peakKb, usage.ru_maxrss);
    fs::remove_all(dir);
    state.ResumeTiming();
  }
  fs::remove(script);
  state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
}
BENCHMARK(BM_WholeProcessOneFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
