#pragma once
// Every sound of the game, made by the program at start: the effect clips and the music,
// each under the name the sound service plays it by ("ws_Btn", "ws_BGM", ...).

#include <string>
#include <vector>

#include "app/sound/AudioBuffer.h"

struct NamedClip {
  std::string name;
  AudioBuffer buffer;
};

// The effect clips, one per effect name, in a fixed order.
std::vector<NamedClip> SynthesiseEffects();

// The background music "ws_BGM": a seamless loop (its buffer wraps).
NamedClip SynthesiseMusic();

// The names of the effect clips, in the order SynthesiseEffects returns them.
std::vector<std::string> EffectNames();

inline constexpr const char* kMusicName = "ws_BGM";
