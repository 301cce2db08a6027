#pragma once
// A small stereo room reverb (four comb filters and two all-pass filters per side, the
// classic Schroeder layout). It gives the chimes and the music their soft space.

#include <cstddef>
#include <memory>

#include "app/sound/AudioBuffer.h"

struct ReverbDesc {
  float mix = 0.25f;      // wet share of the output, 0..1
  float roomSize = 0.8f;  // comb feedback, 0..0.95; larger rings longer
  float damping = 0.4f;   // high-frequency loss in the tail, 0..1
};

// A reverb whose filters keep ringing from one buffer to the next, so that a long clip
// made in pieces sounds as if it had been made whole.
class Reverb {
 public:
  explicit Reverb(const ReverbDesc& desc);
  ~Reverb();
  Reverb(const Reverb& other);  // the same filters, ringing the same
  Reverb& operator=(const Reverb& other);

  // Runs the filters over the (interleaved) samples without changing them: what rings on
  // into the next.
  void Listen(const float* stereo, std::size_t frames);
  // Mixes the reverb into the samples, in place.
  void Apply(float* stereo, std::size_t frames);

  // How long a loop's end is listened to before its start, so that it rings on into it.
  static constexpr float kLoopWarm_s = 4.0f;

 private:
  struct Sides;
  ReverbDesc _desc;
  std::unique_ptr<Sides> _sides;
};

// Processes the buffer in place. For a wrapping (looping) buffer the filters are first
// run over its last seconds, so that the tail of its end rings on into its start.
void ApplyReverb(AudioBuffer& buffer, const ReverbDesc& desc);
