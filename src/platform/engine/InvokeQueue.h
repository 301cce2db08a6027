#pragma once
// Delayed calls of components, on game or real time, in pooled storage. Calls due in
// one frame run in order of due time, then of scheduling.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Component.h"
#include "platform/engine/SlotPool.h"

class InvokeQueue {
 public:
  explicit InvokeQueue(std::size_t reserve) : _pool(reserve) { _due.reserve(reserve); }

  InvokeHandle Schedule(Component& owner, float delay_s, std::function<void()> call, ETimeKind kind,
                        const Clock& clock);
  void Cancel(const Component& owner, InvokeHandle call);
  void CancelAll(Component& owner);
  bool Pending(const Component& owner, InvokeHandle call);
  std::size_t liveCount() const { return _pool.liveCount(); }

  // Runs every call due by now; calls scheduled while running wait for a later frame.
  void RunDue(const Clock& clock);

 private:
  struct Record {
    Component* owner = nullptr;
    double due_s = 0;
    ETimeKind kind = ETimeKind::Game;
    std::uint64_t sequence = 0;
    std::function<void()> call;
  };
  struct Due {
    InvokeHandle handle;
    double due_s;
    std::uint64_t sequence;
  };

  void Free(InvokeHandle handle);

  SlotPool<Record, InvokeTag> _pool;
  std::vector<Due> _due;  // scratch list of one frame's due calls
  std::uint64_t _nextSequence = 0;
};
