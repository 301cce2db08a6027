#include "puzzle/DeadEndWatch.h"

#include <utility>

#include "platform/services/BackgroundWorker.h"
#include "platform/services/Log.h"

DeadEndWatch::DeadEndWatch(BackgroundWorker& worker) : _worker(worker) {}

void DeadEndWatch::Search(std::vector<PourRules::Tube> tubes, int capacity) {
  Forget();
  _state->searching = true;
  const uint64_t board = _state->board.load();
  // The search is made at its first slice, so posting it costs the frame nothing.
  _worker.Post([watch = std::weak_ptr<State>(_state), board, tubes = std::move(tubes), capacity,
                search = std::shared_ptr<DeadEndSearch>()](BackgroundWorker::Clock::time_point deadline) mutable -> std::optional<BackgroundWorker::Delivery> {
    const std::shared_ptr<State> state = watch.lock();
    // A board that changed again before its search ended is searched no further.
    if (!state || state->board.load() != board) return BackgroundWorker::Delivery{};
    if (!search) search = std::make_shared<DeadEndSearch>(tubes, capacity);
    const std::optional<DeadEndAnswer> answer = search->Step(deadline);
    if (!answer) return std::nullopt;
    return [watch, board, answer = *answer] { Take(watch, board, answer); };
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
