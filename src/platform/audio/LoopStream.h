#pragma once
// A looping clip played as it is made, so that the whole loop is never held: a producer
// thread of its own keeps the next pieces (in the device's 16-bit format) in a couple of
// slots, and the audio callback reads from them. Reading never makes a sample and never
// waits: when the producer has fallen behind, the reader gets fewer samples than it asked
// for and plays silence for the rest. The loop's first piece is kept, so that a restart
// plays at once while the producer makes the pieces after it. The producer sleeps until a
// slot is free: it wakes once per piece.
//
//   LoopStream music([maker](bool fromStart, std::vector<short>& piece) { ... the next piece; });
//   audio callback:  std::size_t got = music.Read(out, count);  // then silence from got on
//   main thread:     music.Restart();  // the loop's start next, what was queued is dropped

#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

class LoopStream {
 public:
  // Makes the loop's next piece (interleaved samples) into `piece`, whose storage it may
  // keep using; `fromStart` asks for its first piece again. Runs on the producer thread only.
  using PieceMaker = std::function<void(bool fromStart, std::vector<short>& piece)>;

  explicit LoopStream(PieceMaker makePiece);  // the producer starts at once, at the loop's start
  ~LoopStream();                              // stops the producer after its current piece
  LoopStream(const LoopStream&) = delete;
  LoopStream& operator=(const LoopStream&) = delete;

  // The samples read from now on begin at the loop's start (once made). Any thread.
  void Restart();
  // Copies up to `count` samples that follow the ones read before; answers how many. The
  // reader's (one thread at a time, the audio callback).
  std::size_t Read(short* out, std::size_t count);

 private:
  // A piece after the first, in the order the producer made them.
  struct Slot {
    std::vector<short> samples;
    unsigned generation = 0;        // the Restart count the piece was made after
    std::atomic<bool> full{false};  // the reader's when set, the producer's when clear
  };
  static constexpr std::size_t kSlots = 2;

  void Produce();
  void Release(Slot& slot);
  void Wake();

  PieceMaker _makePiece;
  std::vector<short> _first;  // the loop's first piece: the producer's until `_firstMade`
  std::atomic<bool> _firstMade{false};
  std::array<Slot, kSlots> _slots;
  std::atomic<unsigned> _generation{0};
  // The reader's: the Restart it plays after, in the first piece or in a slot.
  unsigned _readGeneration = 0;
  bool _inFirst = true;
  std::size_t _readSlot = 0;
  std::size_t _readAt = 0;
  std::atomic<unsigned> _wakes{0};  // changed (and waited on) whenever the producer may go on
  std::atomic<bool> _stop{false};
  std::thread _producer;
};
