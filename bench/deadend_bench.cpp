// The board's dead-end search (SearchDeadEnd, the game's own budget) over the packaged
// levels, each played along the line the level tool's solver finds for it.
//   BM_DeadEndAfterEveryPour  one search on the board after each pour of every level's
//                             line: median, 99th percentile and maximum time; boards whose
//                             search ran out of budget (the game says nothing there), and
//                             boards called dead (must be 0: each is on a winning line),
//                             and the most memory one search held
//   BM_DeadOnWrongPour        how forgiving the levels are: for the first five pours of
//                             each line, every other pour the player could make instead is
//                             tried; counted are the levels where one such pour leaves a
//                             board with no win (also per block of 500 levels), and those
//                             pours
//   BM_StaleSearchStops       the slowest board of those lines searched on the game's
//                             worker thread, its board changed 1 ms into the search: the
//                             time from the change until the next board's answer is in
//                             (median and most of 20), beside the slowest search whole
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/services/BackgroundWorker.h"
#include "puzzle/DeadEndWatch.h"
#include "solver/DeadEnd.h"
#include "solver/PackedBoard.h"
#include "solver/Solver.h"
#include "state/Level.h"
#include "tools/levels/LevelFiles.h"

namespace {

constexpr int kColours = 14;
constexpr int kCapacity = PourRules::kTubeSlots;
constexpr size_t kEarlyPours = 5;

using Board = std::vector<PourRules::Tube>;

// A packaged level and the winning line the solver finds for it.
struct PlayedLevel {
  Board start;
  std::vector<Move> line;
};

std::vector<PlayedLevel> PackagedLevels() {
  std::vector<PlayedLevel> levels;
  const std::filesystem::path dir = std::filesystem::path(DECANT_ASSETS_DIR) / "levels";
  for (int32_t n = 1;; ++n) {
    const auto text = ReadTextFile(dir / LevelFileName(n));
    if (!text) break;
    const LevelParseResult parsed = ParseLevel(*text, kColours);
    if (!parsed.level) break;
    Board board = *BoardFromLevel(*parsed.level).tubes;
    Solution solution = Solve(board);
    levels.push_back({std::move(board), std::move(solution.moves)});
  }
  return levels;
}

void Pour(Board& board, Move move) {
  const int amount = PourRules::PourAmount(board[move.from].layers(), board[move.to].layers(), kCapacity);
  PourRules::ApplyPour(board[move.from], board[move.to], amount);
}

double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(share * static_cast<double>(values.size() - 1))];
}

void BM_DeadEndAfterEveryPour(benchmark::State& state) {
  const std::vector<PlayedLevel> levels = PackagedLevels();
  if (levels.empty()) {
    state.SkipWithError("no packaged levels found");
    return;
  }
  std::vector<double> milliseconds;
  size_t unknown = 0, dead = 0, peakBytes = 0;
  for (auto _ : state) {
    milliseconds.clear();
    unknown = dead = peakBytes = 0;
    for (const PlayedLevel& level : levels) {
      Board board = level.start;
      for (const Move move : level.line) {
        Pour(board, move);
        const auto start = std::chrono::steady_clock::now();
        const DeadEndAnswer answer = SearchDeadEnd(board, kCapacity);
        milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        unknown += answer.verdict == EDeadEnd::Unknown;
        dead += answer.verdict == EDeadEnd::Dead;
        peakBytes = std::max(peakBytes, answer.peakBytes);
      }
    }
  }
  state.counters["boards"] = static_cast<double>(milliseconds.size());
  state.counters["median_ms"] = Percentile(milliseconds, 0.5);
  state.counters["p99_ms"] = Percentile(milliseconds, 0.99);
  state.counters["max_ms"] = Percentile(milliseconds, 1.0);
  state.counters["out_of_budget"] = static_cast<double>(unknown);
  state.counters["called_dead"] = static_cast<double>(dead);
  state.counters["peak_search_MB"] = static_cast<double>(peakBytes) / (1 << 20);
}
BENCHMARK(BM_DeadEndAfterEveryPour)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every pour the rules allow on `board` other than `taken`.
std::vector<Move> OtherPours(const Board& board, Move taken) {
  std::vector<Move> pours;
  for (int from = 0; from < static_cast<int>(board.size()); ++from) {
    if (PourRules::IsComplete(board[from].layers(), kCapacity)) continue;  // corked
    for (int to = 0; to < static_cast<int>(board.size()); ++to) {
      const Move move{from, to};
      if (from != to && move != taken &&
          PourRules::PourAmount(board[from].layers(), board[to].layers(), kCapacity) > 0) {
        pours.push_back(move);
      }
    }
  }
  return pours;
}

void BM_DeadOnWrongPour(benchmark::State& state) {
  const std::vector<PlayedLevel> levels = PackagedLevels();
  constexpr size_t kBlock = 500;
  size_t deadLevels = 0, deadPours = 0, triedPours = 0, unknown = 0;
  std::vector<size_t> deadByBlock;
  for (auto _ : state) {
    deadLevels = deadPours = triedPours = unknown = 0;
    deadByBlock.assign((levels.size() + kBlock - 1) / kBlock, 0);
    for (size_t n = 0; n < levels.size(); ++n) {
      const PlayedLevel& level = levels[n];
      Board board = level.start;
      bool deadHere = false;
      for (size_t i = 0; i < std::min(kEarlyPours, level.line.size()); ++i) {
        for (const Move wrong : OtherPours(board, level.line[i])) {
          Board tried = board;
          Pour(tried, wrong);
          const EDeadEnd verdict = SearchDeadEnd(tried, kCapacity).verdict;
          ++triedPours;
          unknown += verdict == EDeadEnd::Unknown;
          deadPours += verdict == EDeadEnd::Dead;
          deadHere = deadHere || verdict == EDeadEnd::Dead;
        }
        Pour(board, level.line[i]);
      }
      deadLevels += deadHere;
      deadByBlock[n / kBlock] += deadHere;
    }
  }
  state.counters["levels"] = static_cast<double>(levels.size());
  state.counters["levels_dead_in_5"] = static_cast<double>(deadLevels);
  state.counters["wrong_pours"] = static_cast<double>(triedPours);
  state.counters["dead_pours"] = static_cast<double>(deadPours);
  state.counters["out_of_budget"] = static_cast<double>(unknown);
  for (size_t b = 0; b < deadByBlock.size(); ++b) {
    state.counters["dead_in_5_from_" + std::to_string(b * kBlock + 1)] = static_cast<double>(deadByBlock[b]);
  }
}
BENCHMARK(BM_DeadOnWrongPour)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StaleSearchStops(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const std::vector<PlayedLevel> levels = PackagedLevels();
  if (levels.empty()) {
    state.SkipWithError("no packaged levels found");
    return;
  }
  Board slowest, next = levels.front().start;
  double slowest_ms = 0;
  for (const PlayedLevel& level : levels) {
    Board board = level.start;
    for (const Move move : level.line) {
      Pour(board, move);
      const Clock::time_point start = Clock::now();
      SearchDeadEnd(board, kCapacity);
      const double took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      if (took > slowest_ms) {
        slowest_ms = took;
        slowest = board;
      }
    }
  }
  BackgroundWorker worker;
  DeadEndWatch watch(worker);
  std::vector<double> milliseconds;
  for (auto _ : state) {
    for (int round = 0; round < 20; ++round) {
      watch.Search(slowest, kCapacity);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      const Clock::time_point changed = Clock::now();
      watch.Search(next, kCapacity);
      while (watch.IsSearching()) {
        std::this_thread::sleep_for(std::chrono::microseconds(50));
        worker.Pump();
      }
      milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - changed).count());
    }
  }
  state.counters["slowest_whole_ms"] = slowest_ms;
  state.counters["next_answer_median_ms"] = Percentile(milliseconds, 0.5);
  state.counters["next_answer_max_ms"] = Percentile(milliseconds, 1.0);
}
BENCHMARK(BM_StaleSearchStops)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
