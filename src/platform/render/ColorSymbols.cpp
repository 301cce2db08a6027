/*
 * Holds one palette for the whole program, with a ready-made sprite name for each entry, and finds
 * the name that belongs to a layer's colour. The lookup finds nothing until a palette is set and
 * the marks are switched on.
 */
#include "platform/render/ColorSymbols.h"

#include <cmath>

namespace {

struct Palette {
  std::vector<Color> colors;
  std::vector<std::string> sprites;  // made once, so a frame looks names up without allocating
  bool shown = false;
};

Palette& ThePalette() {
  static Palette palette;
  return palette;
}

int Byte(float v) { return static_cast<int>(std::lround(v * 255.0f)); }

// Alpha is not compared. Red 0.5 and 0.502 both round to 128 and match.
bool SameBytes(Color a, Color b) {
  return Byte(a.r) == Byte(b.r) && Byte(a.g) == Byte(b.g) && Byte(a.b) == Byte(b.b);
}

}  // namespace

void SetColorSymbolPalette(const std::vector<Color>& palette) {
  Palette& p = ThePalette();
  p.colors = palette;
  p.sprites.clear();
  for (std::size_t i = 0; i < palette.size(); ++i) {
    p.sprites.push_back("Symbol/" + std::to_string(i));
  }
}

const std::vector<Color>& ColorSymbolPalette() { return ThePalette().colors; }

void ShowColorSymbols(bool shown) { ThePalette().shown = shown; }
bool ColorSymbolsShown() { return ThePalette().shown; }

const std::string* ColorSymbolFor(Color layer) {
  const Palette& p = ThePalette();
  if (!p.shown) return nullptr;
  for (std::size_t i = 0; i < p.colors.size(); ++i) {
    // Points into the palette, so it holds only until the next SetColorSymbolPalette. Of equal
    // colours, the first entry wins.
    if (SameBytes(p.colors[i], layer)) return &p.sprites[i];
  }
  return nullptr;
}
