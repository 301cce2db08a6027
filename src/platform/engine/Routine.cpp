/*
 * Passes control between a routine and the one it awaits, and records what a suspended routine
 * waits for. Awaiting links parent and child in both directions and starts the child at once; the
 * child's end undoes the parent's link and continues the parent. The time and frame waits only
 * fill in the promise's wait record, which RoutineScheduler checks on its ticks.
 */
#include "platform/engine/Routine.h"

#include <cstdio>
#include <exception>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle self) noexcept {
  const Handle parent = self.promise().parent;
  // A root routine returns control to whoever resumed it and stays suspended at its end, so done()
  // can still be asked before the frame is destroyed.
  if (!parent) return std::noop_coroutine();
  // Cleared before the parent runs on, or the scheduler would follow a link to a finished child.
  parent.promise().child = {};
  return parent;  // the parent continues in the same step
}

void Routine::promise_type::unhandled_exception() const noexcept {
  std::fprintf(stderr, "[Error] exception escaped a routine\n");
  std::terminate();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
  child.promise().parent = parent;
  parent.promise().child = child;
  return child;  // runs now, up to its first wait
}

// The awaiter lives in the parent's frame and owns the child, so destroying a parent in mid-wait
// destroys the whole chain below it.
Routine::NestedAwaiter::~NestedAwaiter() {
  if (child) child.destroy();
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (_handle) _handle.destroy();
    _handle = std::exchange(other._handle, {});
  }
  return *this;
}

Routine::~Routine() {
  if (_handle) _handle.destroy();
}

std::int64_t RoutineFrameCount() { return Engine::Current().clock().frameCount(); }

namespace {

void WaitFor(Routine::Handle self, RoutineWait::EKind kind, ETimeKind clock, float seconds) {
  const Clock& now = Engine::Current().clock();
  RoutineWait& wait = self.promise().wait;
  // Drops any predicate and context left from an earlier wait.
  wait = RoutineWait{};
  wait.kind = kind;
  wait.suspendedFrame = now.frameCount();
  wait.clock = clock;
  wait.until_s = now.Now(clock) + seconds;
}

}  // namespace

void NextFrame::await_suspend(Routine::Handle self) const noexcept {
  WaitFor(self, RoutineWait::EKind::NextFrame, ETimeKind::Game, 0);
}

void WaitForSeconds::await_suspend(Routine::Handle self) const noexcept {
  WaitFor(self, RoutineWait::EKind::Seconds, ETimeKind::Game, seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle self) const noexcept {
  WaitFor(self, RoutineWait::EKind::Seconds, ETimeKind::Real, seconds);
}
