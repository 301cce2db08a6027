/*
 * Turns shapes and paints into pixels. The builders return functions of a point, and combining
 * shapes wraps the inner functions, so distances are worked out when a fill asks for them; Baked
 * differs in measuring its shape at once. Fill goes through FillWithin, which takes the distance
 * at a pixel's centre, turns it into coverage and lets Blend mix in the paint's colour. Paints
 * give straight alpha while the bitmap holds premultiplied colour, a form that Blend and Clip both
 * have to keep.
 */
#include "app/art/Painter.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr float kPi = 3.14159265f;

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

// Stops must be in ascending order. Outside their range the nearest end colour holds, and two
// stops at one position make a hard step. With stops at 0, 0.4 and 1, t = 0.7 falls halfway
// between the last two.
Color StopsAt(const std::vector<ColorStop>& stops, float t) {
  if (stops.empty()) return Color::clear();
  if (t <= stops.front().at) return stops.front().color;
  for (std::size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].at) {
      const float span = std::max(1e-6f, stops[i].at - stops[i - 1].at);
      return Color::Lerp(stops[i - 1].color, stops[i].color, (t - stops[i - 1].at) / span);
    }
  }
  return stops.back().color;
}

// Source-over of a straight-alpha colour at `coverage` onto a premultiplied pixel.
void Blend(std::uint8_t* px, Color c, float coverage) {
  const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
  if (a <= 0.0f) return;
  const float keep = 1.0f - a;
  // Half-transparent white on opaque black: a is 0.5, each colour becomes 127.5 + 0 + 0.5 = 128,
  // and alpha stays 255. The added half rounds to nearest, where the cast alone would round down.
  const float src[3] = {c.r * a, c.g * a, c.b * a};
  for (int i = 0; i < 3; ++i) {
    px[i] = static_cast<std::uint8_t>(std::clamp(src[i] * 255.0f + px[i] * keep + 0.5f, 0.0f, 255.0f));
  }
  px[3] = static_cast<std::uint8_t>(std::clamp(a * 255.0f + px[3] * keep + 0.5f, 0.0f, 255.0f));
}

}  // namespace

Sdf Circle(Vector2 centre, float radius) {
  return [=](Vector2 p) { return Length(p - centre) - radius; };
}

Sdf Ellipse(Vector2 centre, Vector2 radii) {
  return [=](Vector2 p) {
    const Vector2 q{(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
    const float k = Length(q);
    // Scaling by the smaller radius keeps the value from exceeding the true distance, which
    // FillWithin relies on to skip pixels. Both radii must be above zero.
    return (k - 1.0f) * std::min(radii.x, radii.y);
  };
}

Sdf RoundBox(Vector2 centre, Vector2 halfSize, float radius) {
  return [=](Vector2 p) {
    // Measured from an inner box shrunk by `radius`, which must not exceed the smaller half size.
    // With half size 10 and radius 3, a point 14 away on both axes gives 7 and 7, length 9.9,
    // distance 6.9.
    const float qx = std::fabs(p.x - centre.x) - halfSize.x + radius;
    const float qy = std::fabs(p.y - centre.y) - halfSize.y + radius;
    const float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
  };
}

Sdf Capsule(Vector2 a, Vector2 b, float radius) {
  return [=](Vector2 p) {
    const Vector2 pa = p - a, ba = b - a;
    // Holding h to 0..1 makes the ends round; the floor under the divisor lets a equal b, which
    // gives a circle.
    const float h = std::clamp(Dot(pa, ba) / std::max(1e-6f, Dot(ba, ba)), 0.0f, 1.0f);
    return Length(pa - ba * h) - radius;
  };
}

Sdf Polygon(std::vector<Vector2> points) {
  return [pts = std::move(points)](Vector2 p) {
    float best = 1e30f;
    bool inside = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const Vector2 e = pts[j] - pts[i], w = p - pts[i];
      const float h = std::clamp(Dot(w, e) / std::max(1e-9f, Dot(e, e)), 0.0f, 1.0f);
      best = std::min(best, Dot(w - e * h, w - e * h));
      // Each edge that a ray to the right crosses flips the side. Comparing both ends this way
      // counts a shared corner once and skips level edges, so the divisor is never zero.
      if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
          p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x) {
        inside = !inside;
      }
    }
    return inside ? -std::sqrt(best) : std::sqrt(best);
  };
}

Sdf Star(Vector2 centre, float outer, float inner, int points, float rotation_deg) {
  std::vector<Vector2> pts;
  for (int i = 0; i < points * 2; ++i) {
    const float angle = (rotation_deg + 180.0f * i / points) * kPi / 180.0f;
    const float r = i % 2 == 0 ? outer : inner;
    pts.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
  }
  return Polygon(std::move(pts));
}

Sdf Baked(const Sdf& shape, int width, int height) {
  // Measured every other pixel: distances of smooth shapes interpolate well, and the
  // picture's own pixels are still read exactly where the shape is flat.
  constexpr int kStep = 2;
  const int w = width / kStep + 2, h = height / kStep + 2;
  // Copying an Sdf copies its captures, so the grid sits behind a shared pointer and combined
  // shapes read one field.
  auto field = std::make_shared<std::vector<float>>(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      (*field)[static_cast<std::size_t>(y) * w + x] = shape({static_cast<float>(x * kStep), static_cast<float>(y * kStep)});
    }
  }
  return [field, w, h](Vector2 p) {
    const float fx = std::clamp(p.x / kStep, 0.0f, w - 1.0f), fy = std::clamp(p.y / kStep, 0.0f, h - 1.0f);
    // Held to the last but one sample so that x0 + 1 and y0 + 1 stay in the grid; at the far edge
    // the fraction becomes 1.
    const int x0 = std::min(static_cast<int>(fx), w - 2), y0 = std::min(static_cast<int>(fy), h - 2);
    const float tx = fx - x0, ty = fy - y0;
    auto at = [&](int x, int y) { return (*field)[static_cast<std::size_t>(y) * w + x]; };
    const float inside = (at(x0, y0) * (1 - tx) + at(x0 + 1, y0) * tx) * (1 - ty) +
                         (at(x0, y0 + 1) * (1 - tx) + at(x0 + 1, y0 + 1) * tx) * ty;
    // Beyond the measured grid the shape only gets farther away.
    return inside + Length({p.x - fx * kStep, p.y - fy * kStep});
  };
}

// The operands are copied into the new function, so `s = Union(s, t)` wraps the old s instead of
// calling itself. Each wrap adds calls per measured pixel.
Sdf Union(Sdf a, Sdf b) {
  return [=](Vector2 p) { return std::min(a(p), b(p)); };
}
Sdf Intersect(Sdf a, Sdf b) {
  return [=](Vector2 p) { return std::max(a(p), b(p)); };
}
Sdf Subtract(Sdf a, Sdf b) {
  return [=](Vector2 p) { return std::max(a(p), -b(p)); };
}
Sdf Grow(Sdf shape, float by) {
  return [=](Vector2 p) { return shape(p) - by; };
}
Sdf Outline(Sdf shape, float halfWidth) {
  return [=](Vector2 p) { return std::fabs(shape(p)) - halfWidth; };
}
Sdf Moved(Sdf shape, Vector2 by) {
  return [=](Vector2 p) { return shape(p - by); };
}
Sdf Rotated(Sdf shape, Vector2 centre, float degrees) {
  // The point is turned backwards and the shape read there. For 90 degrees, a point above the
  // centre reads the shape to the right of it, so the right side ends up on top.
  const float c = std::cos(-degrees * kPi / 180.0f), s = std::sin(-degrees * kPi / 180.0f);
  return [=](Vector2 p) {
    const Vector2 d = p - centre;
    return shape({centre.x + d.x * c - d.y * s, centre.y + d.x * s + d.y * c});
  };
}

Paint Solid(Color color) {
  return [=](Vector2) { return color; };
}

Paint Linear(Vector2 from, Vector2 to, std::vector<ColorStop> stops) {
  const Vector2 axis = to - from;
  const float lengthSq = std::max(1e-6f, Dot(axis, axis));
  return [=, stops = std::move(stops)](Vector2 p) {
    // Distance across the axis has no effect: from (0, 16) to (0, 112), a pixel at y 40 gives 0.25
    // whatever its x.
    return StopsAt(stops, std::clamp(Dot(p - from, axis) / lengthSq, 0.0f, 1.0f));
  };
}

Paint Radial(Vector2 centre, float radius, std::vector<ColorStop> stops) {
  return [=, stops = std::move(stops)](Vector2 p) {
    return StopsAt(stops, std::clamp(Length(p - centre) / std::max(radius, 1e-6f), 0.0f, 1.0f));
  };
}

Color Shade(Color c, float amount) {
  const Color towards = amount >= 0 ? Color::white() : Color::black();
  return Color::Lerp(c, towards.WithAlpha(c.a), std::fabs(amount));
}

void Painter::Fill(const Sdf& shape, const Paint& paint, float softness) {
  FillWithin({0, 0, static_cast<float>(_target.width), static_cast<float>(_target.height)}, shape, paint,
             softness);
}

void Painter::FillWithin(const Rect& bounds, const Sdf& shape, const Paint& paint, float softness) {
  const float width = std::max(softness, 1e-3f);
  // Clipping to the bitmap makes bounds that lie wholly outside it an empty loop.
  const int x0 = std::max(0, static_cast<int>(std::floor(bounds.x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(bounds.y)));
  const int x1 = std::min(_target.width, static_cast<int>(std::ceil(bounds.x + bounds.width)));
  const int y1 = std::min(_target.height, static_cast<int>(std::ceil(bounds.y + bounds.height)));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1;) {
      const Vector2 p{x + 0.5f, y + 0.5f};
      const float d = shape(p);
      // A distance says how far the edge is at least, so the pixels up to there share this
      // one's side: outside they are skipped, inside they are fully covered. (0.8: some
      // shapes here are only nearly true distances.)
      const int sure = std::max(1, static_cast<int>((std::fabs(d) - width) * 0.8f));
      const int run = std::min(sure, x1 - x);
      if (d >= width) {
        x += run;
        continue;
      }
      if (d <= -width) {
        for (int i = 0; i < run; ++i) Blend(_target.Pixel(x + i, y), paint({x + i + 0.5f, y + 0.5f}), 1.0f);
        x += run;
        continue;
      }
      // The ramp is `width` pixels wide and centred on the edge: with softness 4, a pixel 1
      // outside gets 0.25.
      Blend(_target.Pixel(x, y), paint(p), std::clamp(0.5f - d / width, 0.0f, 1.0f));
      ++x;
    }
  }
}

void Painter::Flood(const Paint& paint) {
  for (int y = 0; y < _target.height; ++y) {
    for (int x = 0; x < _target.width; ++x) {
      Blend(_target.Pixel(x, y), paint({x + 0.5f, y + 0.5f}), 1.0f);
    }
  }
}

void Painter::Clip(const Sdf& shape) {
  for (int y = 0; y < _target.height; ++y) {
    for (int x = 0; x < _target.width; ++x) {
      const float coverage = std::clamp(0.5f - shape({x + 0.5f, y + 0.5f}), 0.0f, 1.0f);
      std::uint8_t* px = _target.Pixel(x, y);
      for (int i = 0; i < 4; ++i) {
        // Colour is scaled along with alpha because it is premultiplied; fading alpha alone would
        // leave it too bright.
        px[i] = static_cast<std::uint8_t>(px[i] * coverage + 0.5f);
      }
    }
  }
}
