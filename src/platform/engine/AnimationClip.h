#pragma once
// Keyframe clips, standing in for skeletal animations: a named clip moves, turns and
// scales child transforms and tints child sprites or images over time. Values between
// keys are interpolated linearly; before the first key and after the last the end keys
// hold.

#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector.h"

struct TransformKey {
  float time_s = 0;
  Vector3 localPosition = {};
  float localRotationZ = 0;  // degrees
  Vector3 localScale = Vector3::one();
};

// Drives the local transform of the object at `path` below the animated object ("" is
// the animated object itself).
struct TransformTrack {
  std::string path = {};
  std::vector<TransformKey> keys = {};  // sorted by time
};

struct ColorKey {
  float time_s = 0;
  Color color = {};
};

// Drives the colour of the SpriteRenderer (or else Image) at `path`.
struct ColorTrack {
  std::string path = {};
  std::vector<ColorKey> keys = {};  // sorted by time
};

struct AnimationClip {
  std::string name = {};
  float duration_s = 0;  // one play; a looping clip restarts after it
  std::vector<TransformTrack> transforms = {};
  std::vector<ColorTrack> colors = {};
};
