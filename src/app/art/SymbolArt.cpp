/*
 * Builds each colour mark as a distance shape in a 64 x 64 frame and gives the sprite library a
 * function that paints it. PaintSymbol maps target pixels back into that frame, so one outline
 * serves both the registered sprites and the small marks painted into other pictures.
 */
#include "app/art/SymbolArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/art/Painter.h"
#include "platform/render/SpriteLibrary.h"

namespace {

constexpr float kC = 32;  // centre of the 64 x 64 picture

// The remainder wraps larger ids, so 16 gives the circle of 0 again; 15 falls to the default. No
// mark reaches more than 21 units from the centre along either axis, which leaves room in the
// frame for the dark edge.
Sdf Shape(int id) {
  const Vector2 c{kC, kC};
  switch (id % kSymbolCount) {
    case 0: return Circle(c, 17);
    case 1: return RoundBox(c, {15, 15}, 3);
    case 2: return Polygon({{kC, kC + 20}, {kC + 19, kC - 13}, {kC - 19, kC - 13}});
    case 3: return Polygon({{kC, kC + 21}, {kC + 17, kC}, {kC, kC - 21}, {kC - 17, kC}});
    case 4: return Star(c, 21, 9, 5);
    case 5: return Union(Union(Circle({kC - 8, kC + 5}, 10), Circle({kC + 8, kC + 5}, 10)),
                         Polygon({{kC - 17, kC + 1}, {kC + 17, kC + 1}, {kC, kC - 19}}));
    case 6: return Union(Capsule({kC - 14, kC - 14}, {kC + 14, kC + 14}, 5), Capsule({kC - 14, kC + 14}, {kC + 14, kC - 14}, 5));
    case 7: return Union(RoundBox(c, {18, 6}, 2), RoundBox(c, {6, 18}, 2));
    case 8: return Outline(Circle(c, 14), 5);
    case 9: return Subtract(Circle(c, 18), Circle({kC + 9, kC + 5}, 15));
    case 10: return Polygon({{kC + 18, kC}, {kC + 9, kC + 16}, {kC - 9, kC + 16}, {kC - 18, kC}, {kC - 9, kC - 16}, {kC + 9, kC - 16}});
    case 11: return Union(Circle({kC, kC - 6}, 13), Polygon({{kC - 11, kC - 1}, {kC + 11, kC - 1}, {kC, kC + 21}}));
    case 12: return Polygon({{kC + 4, kC + 21}, {kC - 12, kC - 2}, {kC, kC - 2}, {kC - 4, kC - 21}, {kC + 12, kC + 2}, {kC, kC + 2}});
    case 13: return Union(Union(Circle({kC, kC + 9}, 8), Circle({kC, kC - 9}, 8)), Union(Circle({kC + 9, kC}, 8), Circle({kC - 9, kC}, 8)));
    case 14: return Union(Polygon({{kC, kC + 20}, {kC + 16, kC + 2}, {kC - 16, kC + 2}}), RoundBox({kC, kC - 8}, {6, 12}, 2));
    default: return Union(RoundBox(c, {18, 5}, 2), Union(RoundBox({kC, kC + 12}, {18, 4}, 2), RoundBox({kC, kC - 12}, {18, 4}, 2)));
  }
}

// A third of a layer's height at most across, so that it reads on the smallest tubes of a
// full board and still sits inside its layer.
constexpr float kPixelsPerUnit = 380;

SpriteArt Symbol(int id) {
  Bitmap b = Bitmap::Blank(64, 64);
  Painter p(b);
  PaintSymbol(p, id, {kC, kC}, 64);
  return {std::move(b), kPixelsPerUnit, {0.5f, 0.5f}, {}};
}

}  // namespace

void PaintSymbol(Painter& painter, int id, Vector2 centre, float size) {
  const float scale = size / (2 * kC);
  const Sdf mark = Shape(id);
  // Dividing by `scale` enters the 64-unit frame; multiplying the result by it turns the distance
  // back into target pixels, which the edge widths below rely on. `size` must be above zero.
  const Sdf shape = [=](Vector2 at) { return mark({(at.x - centre.x) / scale + kC, (at.y - centre.y) / scale + kC}) * scale; };
  const Rect around{centre.x - size / 2, centre.y - size / 2, size, size};
  // The grown dark mark goes first, so the white one leaves a rim of it showing: at size 34, 3.5 *
  // 0.53, about 1.9 pixels.
  painter.FillWithin(around, Grow(shape, 3.5f * scale), Rgb(20, 24, 40, 0.75f), std::max(2 * scale, 1.0f));
  painter.FillWithin(around, shape, Color::white().WithAlpha(0.95f), std::max(scale, 0.8f));
}

void RegisterSymbolArt() {
  for (int id = 0; id < kSymbolCount; ++id) {
    SpriteLibrary::Register("Symbol/" + std::to_string(id), [id] { return Symbol(id); });
  }
}
