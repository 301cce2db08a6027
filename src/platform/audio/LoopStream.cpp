#include "platform/audio/LoopStream.h"

#include <algorithm>
#include <chrono>
#include <cstring>

LoopStream::LoopStream(PieceMaker makePiece) : _makePiece(std::move(makePiece)), _producer([this] { Produce(); }) {}

LoopStream::~LoopStream() {
  _stop = true;
  _wake.notify_all();
  _producer.join();
}

void LoopStream::Restart() {
  _generation.fetch_add(1);
  _wake.notify_all();
}

void LoopStream::Produce() {
  std::size_t writeSlot = 0;
  bool anyMade = false;
  unsigned madeAfter = 0;
  while (!_stop.load()) {
    Slot& slot = _slots[writeSlot];
    if (slot.full.load(std::memory_order_acquire)) {
      // The reader frees slots from the audio callback without the lock, so a wake-up can
      // be missed: the timeout bounds the wait (a piece lasts seconds).
      std::unique_lock lock(_mutex);
      _wake.wait_for(lock, std::chrono::milliseconds(20));
      continue;
    }
    const unsigned generation = _generation.load();
    std::vector<short> piece = _makePiece(!anyMade || generation != madeAfter);
    anyMade = true;
    madeAfter = generation;
    slot.samples = std::move(piece);
    slot.generation = generation;
    slot.full.store(true, std::memory_order_release);
    writeSlot = (writeSlot + 1) % kSlots;
  }
}

void LoopStream::Release(Slot& slot) {
  _readAt = 0;
  _readSlot = (_readSlot + 1) % kSlots;
  slot.full.store(false, std::memory_order_release);
  _wake.notify_one();
}

std::size_t LoopStream::Read(short* out, std::size_t count) {
  const unsigned wanted = _generation.load();
  std::size_t copied = 0;
  while (copied < count) {
    Slot& slot = _slots[_readSlot];
    if (!slot.full.load(std::memory_order_acquire)) break;  // the producer is behind
    if (slot.generation != wanted) {  // made before a Restart
      Release(slot);
      continue;
    }
    const std::size_t n = std::min(count - copied, slot.samples.size() - _readAt);
    std::memcpy(out + copied, slot.samples.data() + _readAt, n * sizeof(short));
    copied += n;
    _readAt += n;
    if (_readAt == slot.samples.size()) Release(slot);
  }
  return copied;
}
