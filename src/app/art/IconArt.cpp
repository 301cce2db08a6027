/*
 * Draws the screens' icons by combining signed distance shapes around the middle of a 128-pixel
 * square and registers their painting functions with SpriteLibrary. A name leads through Table to
 * a function that builds its shape, and WhiteIcon paints that shape in white over a soft shadow.
 * Padlocks need several colours, so PaintPadlock fills the bitmap itself and they have no row in
 * the table. IconShape, IconNames and RegisterIconArt read the same table, so one new row adds a
 * white icon everywhere.
 */
#include "app/art/IconArt.h"

#include <cmath>
#include <map>

namespace {

constexpr int kSize = 128;
constexpr float kC = kSize / 2.0f;
constexpr float kPi = 3.14159265f;

Vector2 Polar(Vector2 c, float r, float degrees) {
  return {c.x + r * std::cos(degrees * kPi / 180), c.y + r * std::sin(degrees * kPi / 180)};
}

// An arc of a ring: from `fromDeg` counterclockwise to `toDeg`.
Sdf Arc(Vector2 c, float radius, float halfWidth, float fromDeg, float toDeg) {
  return [=](Vector2 p) {
    float a = std::atan2(p.y - c.y, p.x - c.x) * 180 / kPi;
    float span = toDeg - fromDeg;
    // atan2 gives -180..180; adding 720 keeps the argument of fmod positive for the angles used
    // here, and rel is how far the point lies counterclockwise past fromDeg. For an arc from -50
    // to 50, a point at -30 gives 20, within the span of 100, while a point at 180 gives 230 and
    // is measured to the ends.
    float rel = std::fmod(a - fromDeg + 720.0f, 360.0f);
    if (rel <= span) {
      return std::fabs(std::hypot(p.x - c.x, p.y - c.y) - radius) - halfWidth;
    }
    // Outside the span the nearest part of the arc is one of its end points, which gives it round
    // caps of radius halfWidth.
    const float d0 = std::hypot(p.x - Polar(c, radius, fromDeg).x, p.y - Polar(c, radius, fromDeg).y);
    const float d1 = std::hypot(p.x - Polar(c, radius, toDeg).x, p.y - Polar(c, radius, toDeg).y);
    return std::min(d0, d1) - halfWidth;
  };
}

Sdf Triangle(Vector2 a, Vector2 b, Vector2 c) { return Polygon({a, b, c}); }

// A curved arrow: an arc with a head at its end (counterclockwise when `ccw`).
Sdf CurvedArrow(Vector2 c, float r, float fromDeg, float toDeg, bool headAtEnd) {
  const float headAt = headAtEnd ? toDeg : fromDeg;
  const float dir = headAtEnd ? 1.0f : -1.0f;
  // The tip lies 14 degrees past the arc's end and the base 4 degrees before it, so head and arc
  // overlap without a gap. For "restart" (radius 34, end at 330) the tip is at 344 degrees and the
  // base corners at 326, on radii 51 and 17.
  const Vector2 tip = Polar(c, r, headAt + dir * 14);
  const Vector2 outer = Polar(c, r + 17, headAt - dir * 4);
  const Vector2 inner = Polar(c, r - 17, headAt - dir * 4);
  return Union(Arc(c, r, 7, fromDeg, toDeg), Triangle(tip, outer, inner));
}

Sdf Gear() {
  Sdf teeth = Circle({kC, kC}, 34);
  for (int i = 0; i < 8; ++i) {
    teeth = Union(teeth, Rotated(RoundBox({kC, kC + 40}, {9, 12}, 3), {kC, kC}, 45.0f * i));
  }
  return Subtract(teeth, Circle({kC, kC}, 15));
}

Sdf Speaker() {
  return Union(RoundBox({kC - 26, kC}, {12, 14}, 3),
               Polygon({{kC - 22, kC - 14}, {kC + 4, kC - 36}, {kC + 4, kC + 36}, {kC - 22, kC + 14}}));
}

Sdf SoundOn() {
  return Union(Speaker(), Union(Arc({kC + 4, kC}, 20, 5, -50, 50), Arc({kC + 4, kC}, 38, 5, -50, 50)));
}

Sdf Slash() { return Capsule({kC - 42, kC - 42}, {kC + 42, kC + 42}, 7); }

Sdf Note() {
  return Union(Union(Ellipse({kC - 22, kC - 30}, {17, 13}), Ellipse({kC + 26, kC - 20}, {17, 13})),
               Union(Union(Capsule({kC - 7, kC - 30}, {kC - 7, kC + 36}, 5), Capsule({kC + 41, kC - 20}, {kC + 41, kC + 46}, 5)),
                     Polygon({{kC - 12, kC + 30}, {kC + 46, kC + 42}, {kC + 46, kC + 54}, {kC - 12, kC + 42}})));
}

Sdf Phone() {
  return Subtract(RoundBox({kC, kC}, {20, 36}, 7), RoundBox({kC, kC + 2}, {13, 26}, 2));
}

Sdf Vibrate() {
  Sdf waves = Phone();
  for (float side : {-1.0f, 1.0f}) {
    // The left waves cross 180 degrees, where atan2 jumps to -180. The range 152..208 still works
    // because Arc wraps: a point at -170 comes out 38 degrees past 152, within the span of 56.
    waves = Union(waves, Arc({kC, kC}, 34, 4, side > 0 ? -28 : 152, side > 0 ? 28 : 208));
    waves = Union(waves, Arc({kC, kC}, 48, 4, side > 0 ? -24 : 156, side > 0 ? 24 : 204));
  }
  return waves;
}

// Four of the colour symbols in a square: a circle, a triangle, a square and a star.
Sdf Symbols() {
  return Union(Union(Circle({kC - 22, kC + 22}, 17), Polygon({{kC + 22, kC + 41}, {kC + 41, kC + 6}, {kC + 3, kC + 6}})),
               Union(RoundBox({kC - 22, kC - 22}, {15, 15}, 3), Star({kC + 22, kC - 22}, 20, 9, 5)));
}

Sdf Bulb() {
  return Union(Union(Circle({kC, kC + 14}, 30), Polygon({{kC - 17, kC - 6}, {kC + 17, kC - 6}, {kC + 12, kC - 24}, {kC - 12, kC - 24}})),
               Union(RoundBox({kC, kC - 32}, {13, 4}, 3), RoundBox({kC, kC - 42}, {9, 4}, 3)));
}

Sdf TubePlus() {
  // The inner box reaches 6 pixels above the outer one, which opens the mouth, and stops 6 pixels
  // above its bottom, which leaves the tube a floor.
  const Sdf tube = Subtract(RoundBox({kC - 14, kC - 4}, {17, 44}, 16), RoundBox({kC - 14, kC + 2}, {9, 44}, 9));
  const Sdf plus = Union(RoundBox({kC + 30, kC + 22}, {18, 6}, 3), RoundBox({kC + 30, kC + 22}, {6, 18}, 3));
  return Union(tube, plus);
}

Sdf Cross() {
  return Union(Capsule({kC - 30, kC - 30}, {kC + 30, kC + 30}, 10), Capsule({kC - 30, kC + 30}, {kC + 30, kC - 30}, 10));
}

Sdf Check() {
  return Union(Capsule({kC - 34, kC + 2}, {kC - 10, kC - 24}, 10), Capsule({kC - 10, kC - 24}, {kC + 36, kC + 28}, 10));
}

Sdf Home() {
  return Union(Triangle({kC - 46, kC + 4}, {kC + 46, kC + 4}, {kC, kC + 46}),
               Subtract(RoundBox({kC, kC - 18}, {30, 26}, 4), RoundBox({kC, kC - 28}, {10, 18}, 3)));
}

Sdf Bag() {
  return Union(RoundBox({kC, kC - 12}, {38, 34}, 8), Arc({kC, kC + 22}, 18, 5, 0, 180));
}

Sdf Trophy() {
  return Union(Union(Polygon({{kC - 32, kC + 40}, {kC + 32, kC + 40}, {kC + 22, kC - 2}, {kC - 22, kC - 2}}),
                     Union(Arc({kC - 32, kC + 22}, 14, 4, 90, 270), Arc({kC + 32, kC + 22}, 14, 4, -90, 90))),
               Union(RoundBox({kC, kC - 14}, {6, 12}, 2), RoundBox({kC, kC - 34}, {26, 7}, 3)));
}

Sdf Play() { return Triangle({kC - 22, kC - 34}, {kC - 22, kC + 34}, {kC + 34, kC}); }

Sdf Video() {
  return Union(RoundBox({kC - 10, kC}, {32, 24}, 7), Triangle({kC + 18, kC}, {kC + 46, kC + 22}, {kC + 46, kC - 22}));
}

Sdf Plus() { return Union(RoundBox({kC, kC}, {38, 10}, 5), RoundBox({kC, kC}, {10, 38}, 5)); }

Sdf WifiOff() {
  Sdf s = Circle({kC, kC - 30}, 8);
  for (float r : {26.0f, 44.0f}) {
    s = Union(s, Arc({kC, kC - 30}, r, 6, 45, 135));
  }
  return Union(s, Slash());
}

Sdf Menu() {
  Sdf s = RoundBox({kC, kC}, {36, 6}, 4);
  for (float dy : {-20.0f, 20.0f}) s = Union(s, RoundBox({kC, kC + dy}, {36, 6}, 4));
  return s;
}

Sdf Back() {
  return Union(Capsule({kC - 28, kC}, {kC + 28, kC}, 8),
               Union(Capsule({kC - 30, kC}, {kC - 4, kC + 26}, 8), Capsule({kC - 30, kC}, {kC - 4, kC - 26}, 8)));
}

Sdf Question() {
  // The stem starts where the hook ends: 22 pixels from the arc's centre at -60 degrees is about
  // (kC + 11, kC + 1). Changing the arc's centre, radius or start angle means moving this point
  // too.
  return Union(Union(Arc({kC, kC + 20}, 22, 9, -60, 200), Capsule({kC + 11, kC + 1}, {kC, kC - 12}, 9)),
               Circle({kC, kC - 38}, 10));
}

// Rows hold functions, so a shape is built anew when its icon is asked for. The map sorts by name,
// which makes IconNames alphabetical whatever the order of the rows.
const std::map<std::string, Sdf (*)()>& Table() {
  static const std::map<std::string, Sdf (*)()> table = {
      {"back", Back},
      {"next", [] { return Rotated(Back(), {kC, kC}, 180); }},
      {"restart", [] { return CurvedArrow({kC, kC}, 34, 40, 330, true); }},
      {"settings", Gear},
      {"undo", [] { return CurvedArrow({kC, kC - 6}, 32, 0, 200, true); }},
      {"hint", Bulb},
      {"addtube", TubePlus},
      {"sound_on", SoundOn},
      {"sound_off", [] { return Union(Speaker(), Slash()); }},
      {"music_on", Note},
      {"music_off", [] { return Union(Note(), Slash()); }},
      {"vibrate_on", Vibrate},
      {"vibrate_off", [] { return Union(Phone(), Slash()); }},
      {"symbols_on", Symbols},
      {"symbols_off", [] { return Union(Symbols(), Slash()); }},
      {"close", Cross},
      {"check", Check},
      {"play", Play},
      {"home", Home},
      {"shop", Bag},
      {"challenge", Trophy},
      {"video", Video},
      {"plus", Plus},
      {"nowifi", WifiOff},
      {"menu", Menu},
      {"question", Question},
  };
  return table;
}

SpriteArt WhiteIcon(const Sdf& shape) {
  Bitmap bitmap = Bitmap::Blank(kSize, kSize);
  Painter painter(bitmap);
  // The shadow goes first because a later fill lands on top of what is there.
  painter.Fill(Moved(shape, {0, -4}), Color::black().WithAlpha(0.28f), 5.0f);
  painter.Fill(shape, Color::white());
  return {std::move(bitmap), 100, {0.5f, 0.5f}, {}};
}

}  // namespace

// Lengths are written for a size of 100 and scaled by s, soft edges included, so the padlock keeps
// its look at other sizes.
void PaintPadlock(Painter& painter, Vector2 centre, float size, bool open) {
  const float s = size / 100.0f;
  const float lift = open ? 30 * s : 0;  // the open shackle rises, its right leg out of the body
  const Sdf shackle = Arc({centre.x, centre.y + 12 * s + lift}, 24 * s, 8 * s, 0, 180);
  // Opening lengthens the left leg and lifts the right one whole. At size 100, measured from the
  // centre, the body's top is at 8: closed legs span -6..14 and sink into it, while the open left
  // leg spans -6..44 and the right one 24..44, clear of the body.
  const Sdf legs = Union(RoundBox({centre.x - 24 * s, centre.y + 4 * s + lift / 2}, {8 * s, 10 * s + lift / 2}, 2 * s),
                         RoundBox({centre.x + 24 * s, centre.y + 4 * s + lift}, {8 * s, 10 * s}, 2 * s));
  const Sdf body = RoundBox({centre.x, centre.y - 24 * s}, {40 * s, 32 * s}, 9 * s);
  painter.Fill(Moved(Union(Union(shackle, legs), body), {0, -3 * s}), Color::black().WithAlpha(0.3f), 4 * s);
  painter.Fill(Union(shackle, legs), Linear({0, centre.y}, {0, centre.y + 40 * s}, {{0, Rgb(150, 160, 180)}, {1, Rgb(220, 228, 240)}}));
  // Painted after the shackle so that the body hides the lower ends of the legs.
  painter.Fill(body, Linear({0, centre.y - 56 * s}, {0, centre.y + 8 * s}, {{0, Rgb(230, 150, 20)}, {1, Rgb(255, 210, 70)}}));
  painter.Fill(Union(Circle({centre.x, centre.y - 18 * s}, 8 * s), RoundBox({centre.x, centre.y - 30 * s}, {3.5f * s, 10 * s}, 3 * s)),
               Rgb(120, 70, 10));
}

Sdf IconShape(const std::string& name) {
  const auto found = Table().find(name);
  // Calling the empty function throws std::bad_function_call, so test the result before painting
  // if the name may be unknown.
  return found == Table().end() ? Sdf{} : found->second();
}

const std::vector<std::string>& IconNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const auto& entry : Table()) all.push_back(entry.first);
    return all;
  }();
  return names;
}

void RegisterIconArt() {
  for (const std::string& name : IconNames()) {
    // The name is captured by value, so the function keeps its own copy; shape and bitmap are made
    // when it is called.
    SpriteLibrary::Register("icon/" + name, [name] { return WhiteIcon(IconShape(name)); });
  }
  SpriteLibrary::Register("icon/lock", [] {
    Bitmap bitmap = Bitmap::Blank(kSize, kSize);
    Painter painter(bitmap);
    PaintPadlock(painter, {kC, kC + 12}, 110);
    return SpriteArt{std::move(bitmap), 100, {0.5f, 0.5f}, {}};
  });
  SpriteLibrary::Register("icon/unlock", [] {
    Bitmap bitmap = Bitmap::Blank(kSize, kSize);
    Painter painter(bitmap);
    PaintPadlock(painter, {kC, kC + 4}, 100, true);
    return SpriteArt{std::move(bitmap), 100, {0.5f, 0.5f}, {}};
  });
}
