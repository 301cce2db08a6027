#pragma once
// How every test fixture runs the engine: whole frames at the headless rate, and a span
// of seconds rounded to whole frames.

#include "platform/engine/Engine.h"

// The whole frames that cover `seconds` at the headless rate, rounded to the nearest.
inline int FramesIn(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5); }

// Steps `engine` `count` frames; `beforeFrame()` runs at the start of each (for example
// the services' pump, as the game's loop does).
template <class BeforeFrame>
void StepFrames(Engine& engine, int count, BeforeFrame beforeFrame) {
  for (int i = 0; i < count; ++i) {
    beforeFrame();
    engine.StepFrame(Engine::kFixedStep_s);
  }
}

inline void StepFrames(Engine& engine, int count) {
  StepFrames(engine, count, [] {});
}
