/*
 * Stores delayed calls in a slot pool and runs those whose time has come. Each live record is
 * counted on its owner, so scheduling and freeing must keep that count in step. Running works from
 * a list of handles, because a call may cancel others that are due in the same frame.
 */
#include "platform/engine/InvokeQueue.h"

#include <algorithm>
#include <utility>

InvokeHandle InvokeQueue::Schedule(Component& owner, float delay_s, std::function<void()> call, ETimeKind kind,
                                   const Clock& clock) {
  if (!call) return {};
  ++owner._invokeCount;
  return _pool.Add(Record{&owner, clock.Now(kind) + delay_s, kind, _nextSequence++, std::move(call)});
}

void InvokeQueue::Free(InvokeHandle handle) {
  Record* record = _pool.Get(handle);
  if (record == nullptr) return;
  --record->owner->_invokeCount;
  _pool.Remove(handle);
}

void InvokeQueue::Cancel(const Component& owner, InvokeHandle call) {
  const Record* record = _pool.Get(call);
  if (record != nullptr && record->owner == &owner) Free(call);
}

void InvokeQueue::CancelAll(Component& owner) {
  // The owner's count ends the scan as soon as its last call is freed.
  for (std::size_t i = 0; i < _pool.extent() && owner._invokeCount > 0; ++i) {
    if (_pool.Live(i) && _pool.At(i).owner == &owner) Free(_pool.HandleAt(i));
  }
}

bool InvokeQueue::Pending(const Component& owner, InvokeHandle call) {
  const Record* record = _pool.Get(call);
  return record != nullptr && record->owner == &owner;
}

void InvokeQueue::RunDue(const Clock& clock) {
  _due.clear();
  for (std::size_t i = 0; i < _pool.extent(); ++i) {
    if (!_pool.Live(i)) continue;
    const Record& record = _pool.At(i);
    if (clock.Now(record.kind) >= record.due_s) _due.push_back({_pool.HandleAt(i), record.due_s, record.sequence});
  }
  std::sort(_due.begin(), _due.end(), [](const Due& a, const Due& b) {
    // Due times 2.0, 2.0 and 1.5 with sequences 5, 3 and 9 run in the order 9, 3, 5.
    return a.due_s != b.due_s ? a.due_s < b.due_s : a.sequence < b.sequence;
  });
  for (const Due& due : _due) {
    Record* record = _pool.Get(due.handle);
    if (record == nullptr) continue;  // cancelled by an earlier call
    // The function is moved out and its record freed before it runs, so it is no longer pending
    // during its own call and can schedule itself again.
    std::function<void()> call = std::move(record->call);
    Free(due.handle);
    call();
  }
}
