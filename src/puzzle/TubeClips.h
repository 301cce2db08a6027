#pragma once
// The keyframe clips of a tube's effects and of the board's celebration title. A clip
// drives the child "Art" of the object it is played on (so the object itself keeps its
// place), except the titles, which drive the child of their own name.

#include <string_view>

#include "platform/engine/AnimationClip.h"

// The child that carries an effect's picture.
inline constexpr const char* kEffectArtPath = "Art";

AnimationClip MakeSmokeClip();       // "animation": the burst when a tube closes
AnimationClip MakeSmokeRestClip();   // "default": the burst's resting pose
AnimationClip MakeSplashClip();      // "animation": a splash where the stream lands
AnimationClip MakeWaterLoopClip();   // "animation": the ripple while liquid flows, looped
// "great", "fantastic" or "awesome": the child of that name pops in, holds and shrinks away.
AnimationClip MakeCelebrationClip(std::string_view name);
// "tap": the tutorial hand pressing down and up, looped.
AnimationClip MakeHandTapClip();
