#pragma once
// A CPU-side picture: RGBA, 8 bits a channel, premultiplied alpha (colour channels are
// already multiplied by alpha, which filters and blends without dark fringes). Rows go
// bottom to top, as GL textures and the engine's y-up coordinates do.

#include <cstdint>
#include <vector>

#include "platform/engine/Color.h"

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4, row 0 at the bottom

  static Bitmap Blank(int width, int height) {
    return {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 0)};
  }
  bool empty() const { return width <= 0 || height <= 0; }
  std::uint8_t* Pixel(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
  const std::uint8_t* Pixel(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
  // The pixel as a straight-alpha colour (0..1 channels).
  Color ColorAt(int x, int y) const {
    const std::uint8_t* p = Pixel(x, y);
    if (p[3] == 0) return Color::clear();
    const float a = p[3] / 255.0f;
    return {p[0] / 255.0f / a, p[1] / 255.0f / a, p[2] / 255.0f / a, a};
  }
};
