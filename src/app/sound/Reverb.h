#pragma once
// A small stereo room reverb (four comb filters and two all-pass filters per side, the
// classic Schroeder layout). It gives the chimes and the music their soft space.

#include "app/sound/AudioBuffer.h"

struct ReverbDesc {
  float mix = 0.25f;      // wet share of the output, 0..1
  float roomSize = 0.8f;  // comb feedback, 0..0.95; larger rings longer
  float damping = 0.4f;   // high-frequency loss in the tail, 0..1
};

// Processes the buffer in place. For a wrapping (looping) buffer the filters are first
// run over its last seconds, so that the tail of its end rings on into its start.
void ApplyReverb(AudioBuffer& buffer, const ReverbDesc& desc);
