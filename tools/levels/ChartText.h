#pragma once
// Lettering for the level tool's pictures: DejaVu Sans as the game's font baker renders it,
// set at any pixel size onto a picture whose rows run from the top.

#include <functional>
#include <string_view>

#include "platform/render/FontAtlas.h"

class ChartText {
 public:
  // Receives each covered pixel of a line: x, y (down from the top) and coverage 0..1.
  using Plot = std::function<void(int x, int y, float coverage)>;

  // False when no DejaVu Sans is installed.
  bool Load() { return _font.Load() && _font.loaded(); }
  // Width in pixels of `text` set at `size` pixels.
  int Width(std::string_view text, float size, bool bold = false) const;
  // Sets `text` with its left end at x and its baseline at row y.
  void Draw(std::string_view text, float size, int x, int y, const Plot& plot, bool bold = false) const;

 private:
  // Mean coverage of the glyph picture over one target pixel, sampled on a small grid.
  float Coverage(const Glyph& glyph, bool bold, float scale, float left, float top) const;

  FontAtlas _font;
};
