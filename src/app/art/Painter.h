#pragma once
// Painting of the game's procedural art. Shapes are signed distance functions (pixels,
// negative inside), so their edges come out anti-aliased and they combine by min/max;
// paints give the colour at each pixel (solid, gradients). Coordinates are pixels with
// the origin at the bitmap's lower-left corner, y up.

#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector.h"
#include "platform/render/Bitmap.h"

using Sdf = std::function<float(Vector2)>;
using Paint = std::function<Color(Vector2)>;

// --- shapes ---------------------------------------------------------------------
Sdf Circle(Vector2 centre, float radius);
Sdf Ellipse(Vector2 centre, Vector2 radii);  // approximate distance, exact on the axes
// Axis-aligned box from its centre and half size, corners rounded by `radius`.
Sdf RoundBox(Vector2 centre, Vector2 halfSize, float radius);
// A thick line from a to b with round ends.
Sdf Capsule(Vector2 a, Vector2 b, float radius);
// A closed polygon (any winding, may be concave).
Sdf Polygon(std::vector<Vector2> points);
// A regular star with `points` tips.
Sdf Star(Vector2 centre, float outer, float inner, int points, float rotation_deg = 90);

// The shape measured once over a width x height picture (on a grid of every other
// pixel) and then read back bilinearly: a costly shape used many times over one picture
// is worked out only once.
Sdf Baked(const Sdf& shape, int width, int height);

Sdf Union(Sdf a, Sdf b);
Sdf Intersect(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);             // a without b
Sdf Grow(Sdf shape, float by);          // outward by `by` pixels (negative shrinks)
Sdf Outline(Sdf shape, float halfWidth);  // a band of 2 * halfWidth around the edge
Sdf Moved(Sdf shape, Vector2 by);
Sdf Rotated(Sdf shape, Vector2 centre, float degrees);  // counterclockwise

// --- paints ---------------------------------------------------------------------
struct ColorStop {
  float at;  // 0..1 along the gradient
  Color color;
};
Paint Solid(Color color);
Paint Linear(Vector2 from, Vector2 to, std::vector<ColorStop> stops);
Paint Radial(Vector2 centre, float radius, std::vector<ColorStop> stops);

// A colour from 0..255 channels (and alpha 0..1), as art colours are easiest written.
constexpr Color Rgb(int r, int g, int b, float a = 1.0f) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}
// Mixes towards white (amount > 0) or black (amount < 0).
Color Shade(Color c, float amount);

// --- painting -------------------------------------------------------------------
class Painter {
 public:
  explicit Painter(Bitmap& target) : _target(target) {}

  // Paints `paint` where `shape` covers, over what is there. `softness` widens the edge
  // (1 is a crisp anti-aliased edge; larger values give soft glows and shadows).
  void Fill(const Sdf& shape, const Paint& paint, float softness = 1.0f);
  void Fill(const Sdf& shape, Color color, float softness = 1.0f) { Fill(shape, Solid(color), softness); }
  // The same, looking only at pixels within `bounds` (a speed-up for small shapes on
  // large pictures; nothing outside it is painted).
  void FillWithin(const Rect& bounds, const Sdf& shape, const Paint& paint, float softness = 1.0f);
  void FillWithin(const Rect& bounds, const Sdf& shape, Color color, float softness = 1.0f) {
    FillWithin(bounds, shape, Solid(color), softness);
  }
  // Paints the whole bitmap.
  void Flood(const Paint& paint);

  // Multiplies every pixel's alpha by the coverage of `shape` (cuts a picture to a shape).
  void Clip(const Sdf& shape);

  Bitmap& target() { return _target; }

 private:
  Bitmap& _target;
};
