#pragma once
// The board's dead-end warning: after each change of the board, whether it can still be
// won is searched on the background worker (DeadEndSearch; in slices where the worker has
// no thread), so no frame waits for it. The warning stands only on a proof that no win is
// left; an answer that arrives after the board changed again is dropped, a search whose
// board changed (or whose watch is gone) stops within a few positions, and a change takes
// the warning down at once.
//
// An answer is delivered by the worker's Pump on the main thread. The delivery holds the
// watch's state only weakly, so a board that is gone (a restart, leaving the level) just
// lets its late answers fall.

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "solver/DeadEnd.h"
#include "solver/PourRules.h"

class BackgroundWorker;

class DeadEndWatch {
 public:
  explicit DeadEndWatch(BackgroundWorker& worker);
  ~DeadEndWatch();
  DeadEndWatch(const DeadEndWatch&) = delete;
  DeadEndWatch& operator=(const DeadEndWatch&) = delete;

  // The board is now `tubes`: any earlier answer is stale; the new board is searched.
  void Search(std::vector<PourRules::Tube> tubes, int capacity);
  // The board changed and is not searched (it is won, or it is being left).
  void Forget();

  bool IsDead() const { return _state->dead; }
  bool IsSearching() const { return _state->searching; }
  // The answer for the board now standing; none while it is searched or not searched.
  std::optional<EDeadEnd> Verdict() const { return _state->verdict; }

 private:
  struct State {  // main thread only
    bool dead = false;
    bool searching = false;
    std::optional<EDeadEnd> verdict;
  };
  // Raised once the board a search was posted for has changed: the worker's search stops
  // at its next check, and an answer already on its way is dropped.
  using StaleFlag = std::shared_ptr<std::atomic<bool>>;

  static void Take(const std::weak_ptr<State>& watch, const StaleFlag& stale, DeadEndAnswer answer);

  BackgroundWorker& _worker;
  std::shared_ptr<State> _state = std::make_shared<State>();
  StaleFlag _stale;  // of the search posted last; none before the first
};
