#pragma once
// A UI image: a named sprite, tinted, optionally shown only in part (bars and radial timers).

#include <string>

#include "platform/engine/Graphic.h"

enum class EImageType { Simple, Sliced, Filled };
enum class EFillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  Image() : Graphic(EGraphicKind::Image) {}

  std::string sprite;                  // sprite name; empty draws a plain rectangle
  EImageType type = EImageType::Simple;
  EFillMethod fillMethod = EFillMethod::Horizontal;
  int fillOrigin = 0;                  // 0 left/bottom/top-of-circle, 1 right/top
  bool fillClockwise = true;
  bool preserveAspect = false;

  float fillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);  // clamped to 0..1; NaN becomes 0

 private:
  float _fillAmount = 1;
};
