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

class Reverb;

// The music made a piece at a time: the same samples as SynthesiseMusic, with never more
// than one piece (a few bars) held as floats. Pieces follow each other round the loop:
// after its last piece comes its first again.
class MusicMaker {
 public:
  MusicMaker();  // goes once round the loop to find its loudest sample, keeping nothing
  ~MusicMaker();
  MusicMaker(const MusicMaker&) = delete;
  MusicMaker& operator=(const MusicMaker&) = delete;

  std::size_t LoopFrames() const { return _loopFrames; }
  std::size_t PieceCount() const;
  AudioBuffer Next();  // the next piece, scaled as SynthesiseMusic scales the whole loop
  void Rewind() { _next = 0; }  // the next piece is the first again

 private:
  AudioBuffer Reverberated(std::size_t piece);

  std::size_t _loopFrames;
  std::size_t _pieceFrames;
  std::size_t _next = 0;
  float _gain = 1.0f;
  std::unique_ptr<Reverb> _reverb;  // carried from piece to piece
};

// The names of the effect clips, in the order SynthesiseEffects returns them.
std::vector<std::string> EffectNames();

inline constexpr const char* kMusicName = "ws_BGM";
