#include "solver/DeadEnd.h"

DeadEndAnswer SearchDeadEnd(std::span<const PourRules::Tube> board, int capacity, size_t budgetBytes) {
  // No exact phase: any win settles the question.
  const SolverLimits limits{.exactStateLimit = 0, .memoryBudgetBytes = budgetBytes, .capacity = capacity};
  const Solution solution = Solve(board, limits);
  switch (solution.status) {
    case ESolveStatus::Solved: return {EDeadEnd::Winnable, solution.statesExplored};
    case ESolveStatus::Unsolvable: return {EDeadEnd::Dead, solution.statesExplored};
    case ESolveStatus::BudgetReached: break;
  }
  return {EDeadEnd::Unknown, solution.statesExplored};
}
