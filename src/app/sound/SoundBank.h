#pragma once
// Every sound of the game, made by the program at start: the effect clips and the music,
// each under the name the sound service plays it by ("ws_Btn", "ws_BGM", ...).

#include <cstddef>
#include <memory>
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

// The music made as it plays, a block at a time: the same samples as SynthesiseMusic, round
// and round the loop, holding only the notes sounding and the reverb's ring. Each note is
// made once per round, where it sounds.
class MusicMaker {
 public:
  MusicMaker();  // goes once round the loop to find its loudest sample, keeping nothing
  ~MusicMaker();
  MusicMaker(const MusicMaker&) = delete;
  MusicMaker& operator=(const MusicMaker&) = delete;

  std::size_t LoopFrames() const { return _loopFrames; }
  // Writes the loop's next `frames` frames (interleaved), scaled as SynthesiseMusic scales
  // the whole loop; after its last frame comes its first again.
  void Next(float* stereo, std::size_t frames);
  void Rewind();  // the next frame is the loop's first again

 private:
  struct Sounding;
  struct Playhead;
  void Make(Playhead& at, float* stereo, std::size_t frames);     // with the reverb, unscaled
  void MakeDry(Playhead& at, float* stereo, std::size_t frames);  // up to the loop's end at most
  static void StartBars(Playhead& at, std::size_t end);  // the bars that start before `end` sound

  std::size_t _loopFrames;
  float _gain = 1.0f;
  std::unique_ptr<Playhead> _start;  // at the loop's start, its end still ringing
  std::unique_ptr<Playhead> _now;
};

// The names of the effect clips, in the order SynthesiseEffects returns them.
std::vector<std::string> EffectNames();

inline constexpr const char* kMusicName = "ws_BGM";
