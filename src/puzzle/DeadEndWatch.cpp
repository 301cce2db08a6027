#include "puzzle/DeadEndWatch.h"

#include <utility>

#include "platform/services/BackgroundWorker.h"
#include "platform/services/Log.h"

DeadEndWatch::DeadEndWatch(BackgroundWorker& worker) : _worker(worker) {}

void DeadEndWatch::Search(std::vector<PourRules::Tube> tubes, int capacity) {
  Forget();
  _state->searching = true;
  const uint64_t board = _state->board.load();
  _worker.Post([watch = std::weak_ptr<State>(_state), board, tubes = std::move(tubes), capacity]() {
    const std::shared_ptr<State> state = watch.lock();
    // A board changed again before its search began is not searched at all.
    const bool current = state && state->board.load() == board;
    const DeadEndAnswer answer = current ? SearchDeadEnd(tubes, capacity) : DeadEndAnswer{};
    return [watch, board, answer] { Take(watch, board, answer); };
  });
}

void DeadEndWatch::Forget() {
  _state->board.fetch_add(1);
  _state->dead = false;
  _state->searching = false;
  _state->verdict.reset();
}

void DeadEndWatch::Take(const std::weak_ptr<State>& watch, uint64_t board, DeadEndAnswer answer) {
  const std::shared_ptr<State> state = watch.lock();
  if (!state || state->board.load() != board) return;  // stale: the board has changed since
  state->searching = false;
  state->verdict = answer.verdict;
  state->dead = answer.verdict == EDeadEnd::Dead;
  if (state->dead) Log::Info("board: dead end proven after %zu positions", answer.statesExplored);
  if (answer.verdict == EDeadEnd::Unknown) Log::Info("board: dead-end search out of budget after %zu positions", answer.statesExplored);
}
