#pragma once
// Routines: step sequences that run across frames, written as C++20 coroutines so that
// "fly, then drain, then fly back" reads top to bottom:
//
//   Routine TubeController::AsyncPour() {
//     for (float t = 0; t <= T1; t += Time::deltaTime()) { ...; co_await NextFrame{}; }
//     co_await AsyncDrain();                 // a nested routine runs to its end first
//     co_await WaitForSecondsRealtime{0.2f}; // waits on real time, even at time scale 0
//   }
//   StartRoutine(AsyncPour());               // Component member; runs to its first wait now
//
// A routine belongs to the component that started it and stops (its frame destroyed, its
// locals with it) when that component is disabled or destroyed, or by StopRoutine /
// StopAllRoutines. Every wait lasts at least until the next frame. Exceptions escaping a
// routine end the program.

#include "platform/engine/Coroutine.h"
#include <cstdint>
#include <utility>

#include "platform/engine/Clock.h"
#include "platform/engine/SlotPool.h"

using RoutineHandle = SlotHandle<struct RoutineTag>;

// What a suspended routine waits for before its next step.
struct RoutineWait {
  enum class EKind { None, NextFrame, Seconds, Until };
  EKind kind = EKind::None;
  std::int64_t suspendedFrame = 0;  // never resumed within this frame
  double until_s = 0;               // Seconds: resume when the clock reaches this
  ETimeKind clock = ETimeKind::Game;
  bool (*predicate)(void* context) = nullptr;  // Until: resume when it answers true
  void* context = nullptr;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  // Resumes the awaiting parent when a nested routine ends.
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle self) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineWait wait;
    Handle parent;  // the routine awaiting this one, if nested
    Handle child;   // the nested routine this one awaits, if any

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    [[noreturn]] void unhandled_exception() const noexcept;
  };

  // Awaiting a routine runs it nested: the parent continues when the child has ended.
  struct NestedAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
    ~NestedAwaiter();
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  NestedAwaiter operator co_await() && noexcept { return {std::exchange(_handle, {})}; }
  // Hands the coroutine frame to the scheduler.
  Handle Release() { return std::exchange(_handle, {}); }

 private:
  explicit Routine(Handle handle) : _handle(handle) {}
  Handle _handle;
};

// The running engine's frame count (what waits compare against).
std::int64_t RoutineFrameCount();

// co_await NextFrame{}: continue on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle self) const noexcept;
  void await_resume() const noexcept {}
};

// co_await WaitForSeconds{s}: continue once `seconds` of game time have passed.
struct WaitForSeconds {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle self) const noexcept;
  void await_resume() const noexcept {}
};

// co_await WaitForSecondsRealtime{s}: the same on real time (time scale ignored).
struct WaitForSecondsRealtime {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle self) const noexcept;
  void await_resume() const noexcept {}
};

// co_await WaitUntil{[&] { return done; }}: checked once per frame from the next frame on.
template <class Predicate>
struct WaitUntil {
  Predicate predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle self) noexcept {
    RoutineWait& wait = self.promise().wait;
    wait = RoutineWait{};
    wait.kind = RoutineWait::EKind::Until;
    wait.suspendedFrame = RoutineFrameCount();
    wait.predicate = [](void* context) { return static_cast<bool>((*static_cast<Predicate*>(context))()); };
    wait.context = &predicate;
  }
  void await_resume() const noexcept {}
};
template <class Predicate>
WaitUntil(Predicate) -> WaitUntil<Predicate>;
