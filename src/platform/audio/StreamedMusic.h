#pragma once
// What the mixer's music hook plays: the current loop stream (none when stopped), paused
// or not, at a volume. The main thread sets the fields; the audio callback calls Fill.

#include <atomic>
#include <cstddef>

class LoopStream;

struct StreamedMusic {
  static constexpr int kFullVolume = 128;  // the mixer's MIX_MAX_VOLUME

  std::atomic<LoopStream*> stream{nullptr};
  std::atomic<bool> paused{false};  // holds the stream where it is
  std::atomic<int> volume{kFullVolume};  // 0 (muted) .. kFullVolume

  // Writes `count` interleaved samples: the stream's next ones at the volume, or silence
  // when stopped, paused, or where the stream's producer has fallen behind.
  void Fill(short* out, std::size_t count);
};
