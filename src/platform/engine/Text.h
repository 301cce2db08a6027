#pragma once
// A UI text label.

#include <string>

#include "platform/engine/Graphic.h"

enum class ETextAlignment { Left, Center, Right };

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }  // labels let taps through to their button

  std::string text;
  float fontSize = 36;  // canvas units
  ETextAlignment alignment = ETextAlignment::Center;
  bool bold = false;
};
