#pragma once
// Exact search for a way to win a level, using the game's own pouring rules.
//
// Positions are keyed with the order of the tubes ignored. The search is A* on the number
// of pours with a lower bound that never overestimates (see LowerBound), so the first win
// it takes out of the queue is a shortest one. When the exact search has stored
// `exactStateLimit` positions without finishing, it starts again with the bound weighted,
// which finds a win far sooner but can no longer promise it is shortest. Either search
// stops with BudgetReached when its positions would take more than `memoryBudgetBytes`.
//
// Prunings: a complete tube is never poured from (the game corks it); a tube of one colour
// is never poured into an empty one, and of several empty targets only the first is tried
// (both give the same position); undoing the previous pour leads back to a position
// already stored, so it is never searched again.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "solver/PourRules.h"

struct SolverLimits {
  size_t exactStateLimit = 200'000;           // positions the exact search may store
  size_t memoryBudgetBytes = 192u << 20;      // bytes either search may hold
  int capacity = PourRules::kTubeSlots;       // layers per tube (MaxCellLiquidTube)
  bool wantMoves = true;                      // false: only whether a win exists (no `moves`)
};

// One pour: tube indices in board order, from 0.
struct Move {
  int from = 0;
  int to = 0;
  bool operator==(const Move&) const = default;
};

enum class ESolveStatus {
  Solved,         // `moves` wins the level
  Unsolvable,     // every reachable position was searched: no win
  BudgetReached,  // the memory budget ran out first; nothing is known
};

struct Solution {
  ESolveStatus status = ESolveStatus::Unsolvable;
  std::vector<Move> moves;
  bool shortest = false;     // proven: no shorter win exists
  size_t statesExplored = 0;  // positions expanded, over both searches
  size_t statesStored = 0;    // positions stored by the search that ended
  size_t peakBytes = 0;       // memory held by the largest search
};

Solution Solve(std::span<const PourRules::Tube> board, const SolverLimits& limits = {});

// Solve in slices, for a thread that must keep its frames: Step searches until the solve
// ends or `deadline` passes, and the next Step goes on from where that one stopped. The
// result is Solve's, however the work is sliced. Each Step takes at least a few positions
// out of the queue, so a deadline already past still makes progress. A `stop` flag,
// raised from any thread, pauses a Step as its deadline does (a search whose answer is no
// longer wanted ends at once).
class SolverRun {
 public:
  using Clock = std::chrono::steady_clock;

  SolverRun(std::span<const PourRules::Tube> board, const SolverLimits& limits);
  ~SolverRun();
  SolverRun(const SolverRun&) = delete;
  SolverRun& operator=(const SolverRun&) = delete;

  // True once the solve has ended; then Result() is its answer.
  bool Step(Clock::time_point deadline = Clock::time_point::max(), const std::atomic<bool>* stop = nullptr);
  const Solution& Result() const;

 private:
  struct Progress;
  std::unique_ptr<Progress> _progress;
};

// Fewest pours any win can take from `board`: every boundary between two colours inside a
// tube needs a pour to break it, and every tube more than a colour needs at the end that
// holds it at the bottom needs a pour to empty it. One pour removes at most one of these.
int LowerBound(std::span<const PourRules::Tube> board, int capacity);
