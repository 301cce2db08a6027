/*
 * Sets text by resampling glyph pictures from the font atlas, which are baked at one size, to the
 * size asked for. Draw walks the text with a pen, finds the pixel box of each glyph and asks
 * Coverage how much of each pixel it fills; the caller's Plot does the painting, so no picture is
 * touched here.
 */
#include "tools/levels/ChartText.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSamples = 4;  // per side of a target pixel

}  // namespace

int ChartText::Width(std::string_view text, float size, bool bold) const {
  return static_cast<int>(std::ceil(_font.Measure(text, bold) * size / FontAtlas::kBakeSize));
}

float ChartText::Coverage(const Glyph& g, bool bold, float scale, float left, float top) const {
  const CoveragePicture& picture = _font.Picture(bold);
  float sum = 0;
  for (int sy = 0; sy < kSamples; ++sy) {
    for (int sx = 0; sx < kSamples; ++sx) {
      // Bake pixels from the glyph's pen position, y up from the baseline.
      const float bx = (left + (sx + 0.5f) / kSamples) / scale;
      // Rows run down while the glyph's own y runs up, hence the sign.
      const float by = -(top + (sy + 0.5f) / kSamples) / scale;
      // A sample outside the glyph adds nothing but still counts in the divisor, which softens the
      // edges.
      if (bx < g.left || bx >= g.right || by < g.bottom || by >= g.top) continue;
      const float u = g.u0 + (bx - g.left) / (g.right - g.left) * (g.u1 - g.u0);
      const float v = g.v0 + (by - g.bottom) / (g.top - g.bottom) * (g.v1 - g.v0);
      // Rounding may put a sample on the far edge of the picture; the clamp keeps the index inside
      // it.
      const int px = std::clamp(static_cast<int>(u * picture.width), 0, picture.width - 1);
      const int py = std::clamp(static_cast<int>(v * picture.height), 0, picture.height - 1);
      sum += picture.coverage[static_cast<std::size_t>(py) * picture.width + px] / 255.0f;
    }
  }
  return sum / (kSamples * kSamples);
}

void ChartText::Draw(std::string_view text, float size, int x, int y, const Plot& plot, bool bold) const {
  const float scale = size / FontAtlas::kBakeSize;
  float pen = static_cast<float>(x);
  char32_t previous = 0;
  for (size_t at = 0; at < text.size();) {
    // Moves `at` on; the loop has no other step.
    const char32_t code = NextCodePoint(text, at);
    const Glyph* g = _font.Find(code, bold);
    // A character without a glyph takes no room, and `previous` stays at the last one drawn.
    if (g == nullptr) continue;
    pen += previous ? _font.Kerning(previous, code, bold) * scale : 0;
    const int x0 = static_cast<int>(std::floor(pen + g->left * scale));
    const int x1 = static_cast<int>(std::ceil(pen + g->right * scale));
    const int y0 = static_cast<int>(std::floor(y - g->top * scale));
    const int y1 = static_cast<int>(std::ceil(y - g->bottom * scale));
    for (int py = y0; py < y1; ++py) {
      for (int px = x0; px < x1; ++px) {
        const float coverage = Coverage(*g, bold, scale, static_cast<float>(px) - pen, static_cast<float>(py - y));
        if (coverage > 0) plot(px, py, coverage);
      }
    }
    pen += g->advance * scale;
    previous = code;
  }
}
