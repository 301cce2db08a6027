/*
 * Turns a solver run into a verdict: each Step drives the run on, and once it has ended the
 * solver's status is mapped to an answer that also carries the search's figures.
 */
#include "solver/DeadEnd.h"

namespace {

// No exact phase and no line to the win: any win settles the question.
SolverLimits DeadEndLimits(int capacity, size_t budgetBytes) {
  // With a limit of 0 the exact search ends at the first new position it stores after the start,
  // and the weighted one takes over.
  return {.exactStateLimit = 0, .memoryBudgetBytes = budgetBytes, .capacity = capacity, .wantMoves = false};
}

}  // namespace

DeadEndSearch::DeadEndSearch(std::span<const PourRules::Tube> board, int capacity, size_t budgetBytes)
    : _run(board, DeadEndLimits(capacity, budgetBytes)) {}

std::optional<DeadEndAnswer> DeadEndSearch::Step(SolverRun::Clock::time_point deadline, const std::atomic<bool>* stop) {
  if (!_run.Step(deadline, stop)) return std::nullopt;
  const Solution& solution = _run.Result();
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

DeadEndAnswer SearchDeadEnd(std::span<const PourRules::Tube> board, int capacity, size_t budgetBytes) {
  // With no deadline and no stop flag the run cannot pause, so the optional holds an answer.
  return *DeadEndSearch(board, capacity, budgetBytes).Step();
}
