#pragma once
// Records of the tween service: how a tween runs (TweenDesc, zero means default) and the
// handle that names a running tween or sequence.

#include <functional>

#include "platform/engine/Clock.h"
#include "platform/engine/Ease.h"
#include "platform/engine/SlotPool.h"

class GameObject;

using TweenHandle = SlotHandle<struct TweenTag>;

enum class ELoopType { Restart, Yoyo };

struct TweenDesc {
  float duration_s = 0;  // length of one play; 0 jumps to the end value on the first step
  Ease ease = Ease::Default;  // Default: OutQuad (Linear for sequences)
  float delay_s = 0;          // wait before the first play; the start value is read after it
  int loops = 0;              // plays in all: 0 or 1 once, -1 forever (never completes)
  ELoopType loopType = ELoopType::Restart;  // Yoyo plays every second loop backwards
  ETimeKind clock = ETimeKind::Game;        // Real ignores the time scale
  bool relative = false;      // the end value is added to the start value
  // The object whose destruction kills the tween, and which KillAll finds it by. Tweens
  // of a transform, sprite, image or text take that object when this is left empty.
  const GameObject* target = nullptr;
  std::function<void()> onComplete = {};  // after the last loop; not called when killed
};
