#pragma once
// Steps the running routines once per frame, each after its wait is over, in pooled
// storage so a steady frame allocates nothing.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/engine/Clock.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SlotPool.h"

class Component;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(std::size_t reserve) : _pool(reserve) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Component& owner, Routine routine, const Clock& clock);
  RoutineHandle Start(Component& owner, std::function<bool(float)> step, ETimeKind stepClock, const Clock& clock);
  // Stops one routine of `owner`; other owners' handles are ignored.
  void Stop(const Component& owner, RoutineHandle routine);
  void StopAll(Component& owner);
  bool Running(const Component& owner, RoutineHandle routine);
  std::size_t liveCount() const { return _pool.liveCount(); }

  // Resumes every routine whose wait is over.
  void Tick(const Clock& clock);

 private:
  struct Record {
    Component* owner = nullptr;
    Routine::Handle root;                    // a coroutine routine, or
    std::function<bool(float)> step;         // a per-frame step
    ETimeKind stepClock = ETimeKind::Game;
    std::int64_t startedFrame = 0;           // a step is first repeated on the next frame
    bool running = false;                    // its step is on the stack now
    bool stopRequested = false;              // stopped while it was running
  };

  static bool WaitOver(const RoutineWait& wait, const Clock& clock);
  // Runs one step of slot `index`; answers whether the routine has ended.
  bool StepSlot(std::size_t index, const Clock& clock);
  // Resumes the innermost nested routine of `root` if its wait is over.
  static void ResumeLeaf(Routine::Handle root, const Clock& clock);
  void Finish(std::size_t index);
  RoutineHandle Track(Component& owner, Record record);

  SlotPool<Record, struct RoutineTag> _pool;
};
