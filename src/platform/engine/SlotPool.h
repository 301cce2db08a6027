#pragma once
// Storage for short-lived records (routines, delayed calls, tweens) that is made once and
// reused: freed slots go on a free list, so a steady frame never allocates, and records
// never move, so a callback stored in one may start new records while it runs. A handle
// names a slot together with the slot's generation, so a handle to a finished record
// never reaches the record that reused its slot.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

template <class Tag>
struct SlotHandle {
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  std::uint32_t index = kNone;
  std::uint32_t generation = 0;

  bool valid() const { return index != kNone; }
  bool operator==(const SlotHandle&) const = default;
};

template <class T, class Tag>
class SlotPool {
 public:
  using Handle = SlotHandle<Tag>;

  explicit SlotPool(std::size_t reserve) : _slots(reserve) {
    _free.reserve(reserve);
    for (std::size_t i = reserve; i > 0; --i) _free.push_back(static_cast<std::uint32_t>(i - 1));
  }

  // Stores a record and answers its handle. Grows only when every slot is in use.
  Handle Add(T record) {
    if (_free.empty()) {
      _free.push_back(static_cast<std::uint32_t>(_slots.size()));
      _slots.emplace_back();
    }
    const std::uint32_t index = _free.back();
    _free.pop_back();
    Slot& slot = _slots[index];
    slot.record = std::move(record);
    slot.live = true;
    ++_liveCount;
    if (index >= _extent) _extent = index + 1;
    return {index, slot.generation};
  }

  // The record, or nullptr when the handle is stale or empty.
  T* Get(Handle handle) {
    if (!handle.valid() || handle.index >= _slots.size()) return nullptr;
    Slot& slot = _slots[handle.index];
    return slot.live && slot.generation == handle.generation ? &slot.record : nullptr;
  }

  // Frees the slot; the record is reset to a default value so captured state dies now.
  void Remove(Handle handle) {
    if (Get(handle) == nullptr) return;
    Slot& slot = _slots[handle.index];
    slot.live = false;
    ++slot.generation;
    _free.push_back(handle.index);
    --_liveCount;
    slot.record = T{};
    while (_extent > 0 && !_slots[_extent - 1].live) --_extent;
  }

  // Slots by index, for the per-frame pass over 0 .. extent() - 1: Live(i) tells whether
  // slot i holds a record. Every live slot lies below extent(), so the pass walks up to the
  // highest slot in use, not the whole reserve.
  std::size_t extent() const { return _extent; }
  bool Live(std::size_t i) const { return _slots[i].live; }
  T& At(std::size_t i) { return _slots[i].record; }
  Handle HandleAt(std::size_t i) const { return {static_cast<std::uint32_t>(i), _slots[i].generation}; }
  std::size_t liveCount() const { return _liveCount; }

 private:
  struct Slot {
    T record{};
    std::uint32_t generation = 0;
    bool live = false;
  };
  std::deque<Slot> _slots;
  std::vector<std::uint32_t> _free;
  std::size_t _extent = 0;  // one past the highest live slot
  std::size_t _liveCount = 0;
};
