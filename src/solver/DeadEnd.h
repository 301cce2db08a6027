#pragma once
// Can the board, as it stands, still be won with the pours the game allows? The answer
// the board's dead-end warning rests on: only a search that has seen every position
// reachable from the board, and no win among them, calls it dead. A search that runs out
// of its budget knows nothing, and says so.
//
// A win is looked for with the weighted search at once (no shortest line is needed), in
// a memory budget small enough for a phone game to hold beside the board.

#include <atomic>
#include <cstddef>
#include <optional>
#include <span>

#include "solver/PourRules.h"
#include "solver/Solver.h"

enum class EDeadEnd {
  Winnable,  // a win was found
  Dead,      // every reachable position was searched: no win
  Unknown,   // the budget ran out first
};

// The budget of the game's search.
inline constexpr size_t kDeadEndBudgetBytes = 8u << 20;

struct DeadEndAnswer {
  EDeadEnd verdict = EDeadEnd::Unknown;
  size_t statesExplored = 0;
  size_t peakBytes = 0;  // memory the search held at most
};

DeadEndAnswer SearchDeadEnd(std::span<const PourRules::Tube> board, int capacity,
                            size_t budgetBytes = kDeadEndBudgetBytes);

// The same search in slices (see SolverRun), for a main thread that must keep its frames:
// the answer is SearchDeadEnd's, however it is sliced.
class DeadEndSearch {
 public:
  DeadEndSearch(std::span<const PourRules::Tube> board, int capacity, size_t budgetBytes = kDeadEndBudgetBytes);

  // Searches on until the answer is known (then it), or `deadline` passes or `stop` is
  // raised (then nothing; a later Step goes on).
  std::optional<DeadEndAnswer> Step(SolverRun::Clock::time_point deadline = SolverRun::Clock::time_point::max(),
                                    const std::atomic<bool>* stop = nullptr);

 private:
  SolverRun _run;
};
