#include "solver/DeadEnd.h"

DeadEndAnswer SearchDeadEnd(std::span<const PourRules::Tube> board, int capacity, size_t budgetBytes) {
  // No exact phase: any win settles the question.
  const SolverLimits limits{.exactStateLimit = 0, .memoryBudgetBytes = budgetBytes, .capacity = capacity};
  const Solution solution = Solve(board, limits);
  const auto answer = [&solution](EDeadEnd verdict) {
    return DeadEndAnswer{verdict, solution.statesExplored, solution.peakBytes};
  };
  switch (solution.status) {
    case ESolveStatus::Solved: return answer(EDeadEnd::Winnable);
    case ESolveStatus::Unsolvable: return answer(EDeadEnd::Dead);
    case ESolveStatus::BudgetReached: break;
  }
  return answer(EDeadEnd::Unknown);
}
