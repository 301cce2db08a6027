#pragma once
// A UI text label.

#include <string>

#include "platform/engine/Graphic.h"

enum class ETextAlignment { Left, Center, Right };

class Text : public Graphic {
 public:
  Text() : Graphic(EGraphicKind::Text) { raycastTarget = false; }  // labels let taps through to their button

  std::string text;
  float fontSize = 36;  // canvas units
  ETextAlignment alignment = ETextAlignment::Center;
  bool bold = false;
  // A rim drawn around every glyph, so the text reads on light and dark ground alike
  // (a caption over a bar's fill and its track). Its width is a share of the font size;
  // 0 draws none.
  float outlineWidth = 0;
  Color outlineColor = Color{0.08f, 0.1f, 0.25f, 1};
};
