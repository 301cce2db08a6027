#include "app/art/AppIcon.h"

#include <algorithm>

#include "app/art/Painter.h"

namespace {

constexpr float kDesign = 256;  // the icon is laid out on a 256-pixel square, then scaled

// A shape laid out on the design square, measured on a picture of `scale` times its size.
Sdf Scaled(const Sdf& shape, float scale) {
  return [shape, scale](Vector2 at) { return shape({at.x / scale, at.y / scale}) * scale; };
}

}  // namespace

Bitmap PaintAppIcon(int size) {
  Bitmap b = Bitmap::Blank(size, size);
  Painter p(b);
  const float k = static_cast<float>(size) / kDesign;
  const float soft = std::max(0.6f, k);  // edges stay smooth at the smallest sizes
  p.Fill(Scaled(RoundBox({128, 128}, {120, 120}, 52), k),
         Linear({0, 0}, {0, static_cast<float>(size)}, {{0, Rgb(46, 72, 170)}, {1, Rgb(86, 170, 236)}}), soft);
  const Color liquids[3][2] = {{Rgb(236, 64, 90), Rgb(255, 204, 40)},
                               {Rgb(255, 204, 40), Rgb(76, 200, 96)},
                               {Rgb(76, 200, 96), Rgb(236, 64, 90)}};
  for (int i = 0; i < 3; ++i) {
    const float x = 68 + 60 * i, tilt = (i - 1) * -10.0f;
    // A test tube: round at the bottom, cut flat at its open top, with a rim there.
    const Sdf flatTop = [](Vector2 at) { return at.y - 198; };
    const Sdf cavity = Rotated(Intersect(RoundBox({x, 134}, {20, 88}, 20), flatTop), {x, 124}, tilt);
    const Sdf rim = Rotated(RoundBox({x, 199}, {27, 6}, 5), {x, 124}, tilt);
    p.Fill(Scaled(Union(Grow(cavity, 8), Grow(rim, 3)), k), Color::black().WithAlpha(0.22f), 5 * k);
    p.Fill(Scaled(cavity, k), Color::white().WithAlpha(0.18f), soft);
    for (int band = 0; band < 2; ++band) {
      const float y0 = band == 0 ? 0.0f : 96.0f, y1 = band == 0 ? 96.0f : 150.0f;
      const Sdf level = Rotated([=](Vector2 at) { return std::max(y0 - at.y, at.y - y1); }, {x, 124}, tilt);
      p.Fill(Scaled(Intersect(cavity, level), k), liquids[i][band], soft);
    }
    p.Fill(Scaled(Subtract(Grow(cavity, 6), cavity), k), Color::white().WithAlpha(0.9f), soft);
    p.Fill(Scaled(rim, k), Color::white(), soft);
    p.Fill(Scaled(Intersect(cavity, Rotated(Capsule({x - 9, 70}, {x - 9, 180}, 3.5f), {x, 124}, tilt)), k),
           Color::white().WithAlpha(0.45f), soft);
  }
  return b;
}
