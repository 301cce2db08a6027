#pragma once
// An axis-aligned rectangle: lower-left corner and size (y grows upward).

#include "platform/engine/Vector.h"

struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  constexpr bool operator==(const Rect&) const = default;
  constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
  // Edges count as inside, so a tap on a control's border still hits it.
  constexpr bool Contains(Vector2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
};
