#include "platform/audio/LoopStream.h"

#include <algorithm>
#include <cstring>

LoopStream::LoopStream(PieceMaker makePiece) : _makePiece(std::move(makePiece)), _producer([this] { Produce(); }) {}

LoopStream::~LoopStream() {
  _stop = true;
  Wake();
  _producer.join();
}

void LoopStream::Restart() {
  _generation.fetch_add(1);
  Wake();
}

void LoopStream::Wake() {
  _wakes.fetch_add(1, std::memory_order_release);
  _wakes.notify_one();
}

void LoopStream::Produce() {
  // Every round after a restart begins with the first piece: the reader has it already,
  // so the producer makes the pieces after it.
  unsigned madeAfter = _generation.load();
  _makePiece(true, _first);
  _firstMade.store(true, std::memory_order_release);
  std::size_t writeSlot = 0;
  while (!_stop.load()) {
    const unsigned wakes = _wakes.load(std::memory_order_acquire);
    Slot& slot = _slots[writeSlot];
    if (slot.full.load(std::memory_order_acquire)) {
      _wakes.wait(wakes, std::memory_order_acquire);  // returns at once if a wake came meanwhile
      continue;
    }
    const unsigned generation = _generation.load();
    if (generation != madeAfter) _makePiece(true, slot.samples);  // the first piece again, not kept
    _makePiece(false, slot.samples);
    madeAfter = generation;
    slot.generation = generation;
    slot.full.store(true, std::memory_order_release);
    writeSlot = (writeSlot + 1) % kSlots;
  }
}

void LoopStream::Release(Slot& slot) {
  _readAt = 0;
  _readSlot = (_readSlot + 1) % kSlots;
  slot.full.store(false, std::memory_order_release);
  Wake();
}

std::size_t LoopStream::Read(short* out, std::size_t count) {
  if (!_firstMade.load(std::memory_order_acquire)) return 0;
  const unsigned wanted = _generation.load();
  if (wanted != _readGeneration) {  // restarted: the first piece again
    _readGeneration = wanted;
    // The pieces made before go now, so that the producer makes the ones after the first
    // while it plays.
    while (_slots[_readSlot].full.load(std::memory_order_acquire) && _slots[_readSlot].generation != wanted) {
      Release(_slots[_readSlot]);
    }
    _inFirst = true;
    _readAt = 0;
  }
  std::size_t copied = 0;
  while (copied < count) {
    const std::vector<short>* samples = &_first;
    if (!_inFirst) {
      Slot& slot = _slots[_readSlot];
      if (!slot.full.load(std::memory_order_acquire)) break;  // the producer is behind
      if (slot.generation != wanted) {  // made before a Restart
        Release(slot);
        continue;
      }
      samples = &slot.samples;
    }
    const std::size_t n = std::min(count - copied, samples->size() - _readAt);
    std::memcpy(out + copied, samples->data() + _readAt, n * sizeof(short));
    copied += n;
    _readAt += n;
    if (_readAt < samples->size()) continue;
    if (_inFirst) {
      _inFirst = false;
      _readAt = 0;
    } else {
      Release(_slots[_readSlot]);
    }
  }
  return copied;
}
