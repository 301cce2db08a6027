/*
 * Holds each routine as a pooled record and steps it, either by resuming a coroutine or by calling
 * a step function with the clock's delta. Start runs the first step at once and Tick the later
 * ones; a routine that has ended or was stopped during its own step then goes to Finish, which
 * frees the frame and the slot. The owner's _routineCount rises in Track and falls in Finish.
 * Because a step may start other routines and so move the records, they are looked up again by
 * index afterwards.
 */
#include "platform/engine/RoutineScheduler.h"

#include <utility>

#include "platform/engine/Component.h"

RoutineScheduler::~RoutineScheduler() {
  for (std::size_t i = 0; i < _pool.extent(); ++i) {
    if (_pool.Live(i) && _pool.At(i).root) _pool.At(i).root.destroy();
  }
}

RoutineHandle RoutineScheduler::Track(Component& owner, Record record) {
  ++owner._routineCount;
  return _pool.Add(std::move(record));
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, const Clock& clock) {
  Routine::Handle root = routine.Release();
  if (!root) return {};
  Record record{&owner, root, {}, ETimeKind::Game, clock.frameCount(), true, false};
  // Tracked before the first resume and already marked running, so a Stop or StopAll from inside
  // that first step finds the record and only flags it, instead of destroying a frame that is
  // executing.
  const RoutineHandle handle = Track(owner, std::move(record));
  root.resume();  // up to its first wait
  Record& started = _pool.At(handle.index);
  started.running = false;
  if (started.stopRequested || root.done()) {
    Finish(handle.index);
    return {};
  }
  return handle;
}

RoutineHandle RoutineScheduler::Start(Component& owner, std::function<bool(float)> step, ETimeKind stepClock,
                                      const Clock& clock) {
  if (!step) return {};
  const RoutineHandle handle =
      Track(owner, Record{&owner, {}, std::move(step), stepClock, clock.frameCount(), false, false});
  if (StepSlot(handle.index, clock)) {
    Finish(handle.index);
    return {};
  }
  return handle;
}

void RoutineScheduler::Stop(const Component& owner, RoutineHandle routine) {
  Record* record = _pool.Get(routine);
  if (record == nullptr || record->owner != &owner) return;
  if (record->running) {
    record->stopRequested = true;  // its frame is on the stack; finished when it yields
    return;
  }
  Finish(routine.index);
}

void RoutineScheduler::StopAll(Component& owner) {
  // The count allows an early exit once the owner has no routines left. A running one is only
  // flagged and still counted, so the scan then goes on to the last slot.
  for (std::size_t i = 0; i < _pool.extent() && owner._routineCount > 0; ++i) {
    if (_pool.Live(i) && _pool.At(i).owner == &owner) Stop(owner, _pool.HandleAt(i));
  }
}

bool RoutineScheduler::Running(const Component& owner, RoutineHandle routine) {
  const Record* record = _pool.Get(routine);
  return record != nullptr && record->owner == &owner && !record->stopRequested;
}

bool RoutineScheduler::WaitOver(const RoutineWait& wait, const Clock& clock) {
  // Checked before the kind, so even a wait of 0 seconds set in frame 10 ends in frame 11 at the
  // earliest, and a predicate is not called in the frame that set it.
  if (clock.frameCount() <= wait.suspendedFrame) return false;
  switch (wait.kind) {
    case RoutineWait::EKind::None:
    case RoutineWait::EKind::NextFrame:
      return true;
    case RoutineWait::EKind::Seconds:
      return clock.Now(wait.clock) >= wait.until_s;
    case RoutineWait::EKind::Until:
      return wait.predicate(wait.context);
  }
  return true;
}

// Only the innermost routine has a wait that matters; its parents are suspended on their children.
// If it ends during this resume, FinalAwaiter continues the parent within the same call.
void RoutineScheduler::ResumeLeaf(Routine::Handle root, const Clock& clock) {
  Routine::Handle leaf = root;
  while (leaf.promise().child) leaf = leaf.promise().child;
  if (!WaitOver(leaf.promise().wait, clock)) return;
  // Reset before resuming, because the routine writes its next wait while it runs; a reset
  // afterwards would erase it.
  leaf.promise().wait = RoutineWait{};
  leaf.resume();
}

bool RoutineScheduler::StepSlot(std::size_t index, const Clock& clock) {
  Record& record = _pool.At(index);
  record.running = true;
  bool ended;
  if (record.root) {
    const Routine::Handle root = record.root;  // the record may move while the routine runs
    ResumeLeaf(root, clock);
    ended = root.done();
  } else {
    // The step may start routines (the pool may grow), so it runs from a local.
    std::function<bool(float)> step = std::move(record.step);
    // The step answers true to be called again, so false means it has ended.
    ended = !step(clock.Delta(record.stepClock));
    _pool.At(index).step = std::move(step);
  }
  Record& after = _pool.At(index);
  after.running = false;
  return ended || after.stopRequested;
}

void RoutineScheduler::Tick(const Clock& clock) {
  for (std::size_t i = 0; i < _pool.extent(); ++i) {
    if (!_pool.Live(i)) continue;
    const Record& record = _pool.At(i);
    // A routine whose owner is being destroyed never runs again: it is finished with its
    // owner at the end of the frame, so an answer that arrives meanwhile is dropped.
    if (record.owner->_destroying) continue;
    // Start has already run a step function once in this frame, so it is skipped until the next.
    // Coroutines need no such check, as their own wait holds them back.
    if (!record.root && record.startedFrame >= clock.frameCount()) continue;
    if (StepSlot(i, clock)) Finish(i);
  }
}

void RoutineScheduler::Finish(std::size_t index) {
  Record& record = _pool.At(index);
  // Destroyed first, while the record still holds the handle; the owner's count follows, and the
  // slot goes last because both steps read the record.
  if (record.root) record.root.destroy();  // nested routines go with their parent's frame
  --record.owner->_routineCount;
  _pool.Remove(_pool.HandleAt(index));
}
