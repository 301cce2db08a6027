/*
 * Serves one audio callback: reads from the stream, scales that in place and fills the rest with
 * silence.
 */
#include "platform/audio/StreamedMusic.h"

#include <algorithm>

#include "platform/audio/LoopStream.h"

void StreamedMusic::Fill(short* out, std::size_t count) {
  LoopStream* playing = stream.load();
  std::size_t got = 0;
  if (playing != nullptr && !paused.load()) got = playing->Read(out, count);
  const int gain = volume.load();
  if (gain != kFullVolume) {
    // At gain 64 a sample of 1000 becomes 500.
    std::transform(out, out + got, out, [gain](short s) { return static_cast<short>(s * gain / kFullVolume); });
  }
  std::fill(out + got, out + count, short{0});
}
