#include "puzzle/DeadEndWatch.h"

#include <utility>

#include "platform/services/BackgroundWorker.h"
#include "platform/services/Log.h"

DeadEndWatch::DeadEndWatch(BackgroundWorker& worker) : _worker(worker) {}

DeadEndWatch::~DeadEndWatch() {
  if (_stale) _stale->store(true);  // nobody will read its answer
}

void DeadEndWatch::Search(std::vector<PourRules::Tube> tubes, int capacity) {
  Forget();
  _state->searching = true;
  _stale = std::make_shared<std::atomic<bool>>(false);
  // The search is made at its first slice, so posting it costs the frame nothing.
  _worker.Post([watch = std::weak_ptr<State>(_state), stale = _stale, tubes = std::move(tubes), capacity,
                search = std::shared_ptr<DeadEndSearch>()](BackgroundWorker::Clock::time_point deadline) mutable -> std::optional<BackgroundWorker::Delivery> {
    // A board that changed again before its search ended is searched no further.
    if (stale->load()) return BackgroundWorker::Delivery{};
    if (!search) search = std::make_shared<DeadEndSearch>(tubes, capacity);
    const std::optional<DeadEndAnswer> answer = search->Step(deadline, stale.get());
    if (!answer) return std::nullopt;  // out of time, or stale: the next call tells which
    return [watch, stale, answer = *answer] { Take(watch, stale, answer); };
  });
}

void DeadEndWatch::Forget() {
  if (_stale) _stale->store(true);
  _state->dead = false;
  _state->searching = false;
  _state->verdict.reset();
}

void DeadEndWatch::Take(const std::weak_ptr<State>& watch, const StaleFlag& stale, DeadEndAnswer answer) {
  const std::shared_ptr<State> state = watch.lock();
  if (!state || stale->load()) return;  // stale: the board has changed since
  state->searching = false;
  state->verdict = answer.verdict;
  state->dead = answer.verdict == EDeadEnd::Dead;
  if (state->dead) Log::Info("board: dead end proven after %zu positions", answer.statesExplored);
  if (answer.verdict == EDeadEnd::Unknown) Log::Info("board: dead-end search out of budget after %zu positions", answer.statesExplored);
}
