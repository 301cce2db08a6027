#pragma once
// The win popup's three stars and their clips: "start" pops them in one after another,
// "idle" lets them breathe, looping.
#include <array>

#include "platform/engine/AnimationClip.h"
#include "platform/engine/Vector.h"

struct WinStarPlace {
  const char* name;
  Vector2 position;  // canvas units, from the star group's centre
  Vector2 size;
};

const std::array<WinStarPlace, 3>& WinStarPlaces();
AnimationClip MakeWinStarStartClip();
AnimationClip MakeWinStarIdleClip();
