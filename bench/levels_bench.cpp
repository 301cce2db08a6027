// Solve time of every packaged level with the level tool's solver (its default limits):
// median, 99th percentile and maximum per level, positions expanded per second, and the
// memory held by the largest search. Goals: median under 1 ms, maximum under 200 ms,
// memory under 200 MB.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "solver/PackedBoard.h"
#include "solver/Solver.h"
#include "state/Level.h"
#include "tools/levels/LevelFiles.h"

namespace {

// Loads the boards once, outside the timed loop, then solves the whole set in each iteration,
// timing each board separately. Times and totals are overwritten on every pass, so the search
// counters describe the last pass alone. Percentile turns the per-board times into the reported
// figures.
constexpr int kColours = 14;

std::vector<std::vector<PourRules::Tube>> PackagedBoards() {
  std::vector<std::vector<PourRules::Tube>> boards;
  const std::filesystem::path dir = std::filesystem::path(DECANT_ASSETS_DIR) / "levels";
  // Numbering starts at 1 and loading ends at the first file that can't be read or parsed, so
  // levels numbered after it are not measured.
  for (int32_t n = 1;; ++n) {
    const auto text = ReadTextFile(dir / LevelFileName(n));
    if (!text) break;
    const LevelParseResult parsed = ParseLevel(*text, kColours);
    if (!parsed.level) break;
    boards.push_back(*BoardFromLevel(*parsed.level).tubes);
  }
  return boards;
}

// Takes a copy, so sorting leaves the caller's level order intact. The index rounds down: 200
// values at share 0.99 give 0.99 * 199 = 197.01, so element 197. The list must not be empty, or
// size() - 1 wraps around; the benchmark returns early when there are no boards.
double Percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(share * static_cast<double>(values.size() - 1))];
}

void BM_SolveEveryPackagedLevel(benchmark::State& state) {
  const auto boards = PackagedBoards();
  if (boards.empty()) {
    state.SkipWithError("no packaged levels found");
    return;
  }
  std::vector<double> milliseconds(boards.size());
  size_t explored = 0, peakBytes = 0, unsolved = 0;
  double seconds = 0;
  for (auto _ : state) {
    // Reset together with seconds, so states_per_s divides work and time from the same pass.
    explored = peakBytes = unsolved = 0;
    seconds = 0;
    for (size_t i = 0; i < boards.size(); ++i) {
      const auto start = std::chrono::steady_clock::now();
      const Solution solution = Solve(boards[i]);
      const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      benchmark::DoNotOptimize(solution.moves.data());
      milliseconds[i] = elapsed * 1000;
      seconds += elapsed;
      explored += solution.statesExplored;
      peakBytes = std::max(peakBytes, solution.peakBytes);
      // Any status other than Solved adds one, including a search that gave up.
      unsolved += solution.status != ESolveStatus::Solved;
    }
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["levels"] = static_cast<double>(boards.size());
  state.counters["unsolved"] = static_cast<double>(unsolved);
  state.counters["median_ms"] = Percentile(milliseconds, 0.5);
  state.counters["p99_ms"] = Percentile(milliseconds, 0.99);
  state.counters["max_ms"] = Percentile(milliseconds, 1.0);
  state.counters["states_per_s"] = static_cast<double>(explored) / seconds;
  state.counters["peak_search_MB"] = static_cast<double>(peakBytes) / (1 << 20);
  // Linux gives ru_maxrss in kilobytes. It is the peak of the whole process, loaded boards
  // included, whereas peak_search_MB covers the largest single search.
  state.counters["max_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_SolveEveryPackagedLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
