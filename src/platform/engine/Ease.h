#pragma once
// Easing curves of the tween service: each maps progress 0..1 to eased progress, with
// f(0) = 0 and f(1) = 1 (OutBack overshoots above 1 on the way).

enum class Ease {
  Default,  // the service's default: OutQuad for tweens, Linear for sequences
  Linear,
  OutQuad,
  OutCirc,
  OutBack,
  OutQuart,
  InSine,
};

// Eased progress of `ease` at t, with t clamped to 0..1. Default evaluates as OutQuad.
float Evaluate(Ease ease, float t);
