/*
 * Paints the theme backgrounds from gradients, wavy hills and scattered shapes. A theme id picks a
 * scene, and the scene gets the picture's width, so one function paints both the portrait and the
 * wide version; the locked picture is the portrait one shrunk, darkened and given a padlock.
 * Scenes paint from back to front, with y running upwards, so the order of their calls decides
 * what covers what. Scattered shapes draw their places from a seeded dice, so adding or moving a
 * draw shifts the shapes that come after it.
 */
#include "app/art/ThemeArt.h"

#include <cmath>
#include <string>

#include "app/art/IconArt.h"
#include "app/art/Painter.h"

namespace {

// Every picture is kH pixels tall; the portrait one is kW wide, the wide one kWideW (16:9).
// A wide picture is the same scene spread out: the same hills and gradient, its scattered
// shapes as dense, its sun or moon at the same share of the width.
constexpr int kW = 540, kH = 960, kWideW = 1708;
constexpr float kPi = 3.14159265f;

// A small deterministic dice for scattering shapes.
struct Dice {
  // The seed, then the running state; its unsigned overflow wraps by the rules of the language and
  // is part of the sequence.
  unsigned state;
  float Next() {  // 0..1
    state = state * 1664525u + 1013904223u;
    // The shift leaves 24 bits, which a float holds exactly; divided by 2^24 they give 0 up to
    // just under 1, never 1 itself.
    return static_cast<float>(state >> 8) / 16777216.0f;
  }
};

// The box that limits a fill to the pixels near a shape. Callers with soft edges pass more than
// the shape's radius, or the box would cut the blur off square.
Rect Around(Vector2 c, float r) { return {c.x - r - 2, c.y - r - 2, 2 * r + 4, 2 * r + 4}; }

void Vertical(Painter& p, Color bottom, Color middle, Color top) {
  // The middle colour sits at 0.55 of the height, y = 528.
  p.Flood(Linear({0, 0}, {0, static_cast<float>(kH)}, {{0, bottom}, {0.55f, middle}, {1, top}}));
}

// How many of a shape scattered COUNT times over the portrait width go into WIDTH.
int Spread(int count, float width) { return static_cast<int>(std::lround(count * width / kW)); }

void Bubbles(Painter& p, Dice& dice, int count, Color color, float minR, float maxR, float w) {
  for (int i = 0; i < Spread(count, w); ++i) {
    const Vector2 c{dice.Next() * w, dice.Next() * kH};
    const float r = minR + (maxR - minR) * dice.Next();
    // The second dice factor gives a bubble between half and the whole of the colour's own alpha.
    // The 8 extra pixels hold the soft edge of 6.
    p.FillWithin(Around(c, r + 8), Circle(c, r), color.WithAlpha(color.a * (0.5f + 0.5f * dice.Next())), 6);
  }
}

// A glowing disc: `core` at its centre fading to `rim` at its edge.
void Glow(Painter& p, Vector2 c, float r, Color core, Color rim, float soft) {
  p.FillWithin(Around(c, r + 30), Circle(c, r), Radial(c, r, {{0, core}, {1, rim}}), soft);
}

// Fills what lies below a ridge made of two sines, as the function is negative there. The ridge
// stays within base ± 1.4 * amplitude: 70 and 30 give 28 to 112. `waves` counts half periods per
// portrait width; x is divided by kW and not by the real width, so a wide picture shows more hills
// and not stretched ones.
void Hills(Painter& p, float base, float amplitude, float waves, float phase, Color color) {
  p.Fill([=](Vector2 at) {
    return at.y - (base + amplitude * std::sin(at.x / kW * kPi * waves + phase) +
                   amplitude * 0.4f * std::sin(at.x / kW * kPi * waves * 2.3f + phase * 1.7f));
  }, color, 2);
}

void DeepSea(Painter& p, float w) {
  Vertical(p, Rgb(14, 36, 78), Rgb(26, 78, 128), Rgb(52, 132, 178));
  for (int i = 0; i < Spread(5, w); ++i) {  // light from above
    // Shafts start 110 pixels apart just above the top edge and lean left on the way down. They
    // end at y = 200, where the gradient has reached zero alpha, so the foot shows no edge.
    const float x = 60.0f + 110.0f * i;
    p.Fill(Polygon({{x, kH + 10.0f}, {x + 60, kH + 10.0f}, {x - 120, 200}, {x - 180, 200}}),
           Linear({0, 200}, {0, kH}, {{0, Color::white().WithAlpha(0)}, {1, Color::white().WithAlpha(0.07f)}}), 30);
  }
  Dice dice{11};
  Bubbles(p, dice, 40, Color::white().WithAlpha(0.08f), 4, 22, w);
  Hills(p, 70, 30, 3, 0.5f, Rgb(10, 30, 66, 0.8f));
}

void Sunset(Painter& p, float w) {
  Vertical(p, Rgb(74, 44, 110), Rgb(186, 86, 120), Rgb(255, 160, 110));
  // Scaling x by w / kW keeps the sun at the same share of the width: 370 becomes about 1170 in
  // the wide picture. Its lower edge at 450 stays clear of the highest ridge behind it, 380 + 56.
  Glow(p, {370 * w / kW, 560}, 110, Rgb(255, 236, 170, 0.9f), Rgb(255, 190, 120, 0.6f), 8);
  Hills(p, 380, 40, 2, 0.3f, Rgb(150, 70, 120, 0.85f));
  Hills(p, 250, 50, 2.6f, 2.0f, Rgb(104, 50, 110, 0.9f));
  Hills(p, 110, 40, 3.2f, 4.0f, Rgb(64, 34, 90));
}

void MorningSky(Painter& p, float w) {
  Vertical(p, Rgb(70, 120, 190), Rgb(104, 162, 222), Rgb(170, 206, 240));
  Dice dice{23};
  for (int i = 0; i < Spread(7, w); ++i) {  // soft clouds: overlapping puffs painted as one shape
    const Vector2 c{dice.Next() * w, 200 + dice.Next() * 720};
    const float r = 22 + 18 * dice.Next();
    // A flat base with five puffs, the middle one highest and largest. They are joined into one
    // shape before painting, because separate fills at alpha 0.2 would show brighter patches where
    // they overlap. The cloud reaches 2.5 * r sideways, inside the box of 3.2 * r.
    Sdf cloud = RoundBox(c - Vector2{0, r * 0.35f}, {r * 2.4f, r * 0.45f}, r * 0.45f);
    for (int k = -2; k <= 2; ++k) {
      cloud = Union(cloud, Circle(c + Vector2{k * r * 0.9f, (2 - std::abs(k)) * r * 0.3f}, r * (1.0f - 0.15f * std::abs(k))));
    }
    p.FillWithin(Around(c, r * 3.2f), cloud, Color::white().WithAlpha(0.2f), 5);
  }
  Hills(p, 110, 26, 2.2f, 1.0f, Rgb(60, 104, 170, 0.8f));
}

void StarryNight(Painter& p, float w) {
  Vertical(p, Rgb(14, 18, 50), Rgb(34, 34, 90), Rgb(62, 56, 128));
  Dice dice{5};
  for (int i = 0; i < Spread(90, w); ++i) {
    const Vector2 c{dice.Next() * w, dice.Next() * kH};
    // Multiplying two draws favours small values, so most stars stay near 0.8 and few come close
    // to 3.
    const float r = 0.8f + 2.2f * dice.Next() * dice.Next();
    p.FillWithin(Around(c, r + 3), Circle(c, r), Color::white().WithAlpha(0.4f + 0.6f * dice.Next()), 1.2f);
  }
  for (int i = 0; i < Spread(6, w); ++i) {
    const Vector2 c{dice.Next() * w, 300 + dice.Next() * 600};
    p.FillWithin(Around(c, 12), Star(c, 10, 2.5f, 4), Color::white().WithAlpha(0.8f), 1.2f);
  }
  const Vector2 moon{420 * w / kW, 820};
  // The halo comes before the moon so that it lies behind it. Its gradient would reach zero at 70
  // but the disc ends at 60, and the wide soft edge of 20 hides that step.
  p.FillWithin(Around(moon, 70), Circle(moon, 60), Radial(moon, 70, {{0, Rgb(255, 250, 220, 0.25f)}, {1, Rgb(255, 250, 220, 0)}}), 20);
  // A second circle, shifted up and right, bites the crescent out of the disc.
  p.FillWithin(Around(moon, 50), Subtract(Circle(moon, 42), Circle(moon + Vector2{18, 12}, 36)), Rgb(255, 244, 200));
  Hills(p, 80, 26, 2.0f, 0.0f, Rgb(10, 12, 36));
}

void Candy(Painter& p, float w) {
  Vertical(p, Rgb(104, 66, 156), Rgb(164, 92, 158), Rgb(214, 136, 178));
  Dice dice{31};
  const int columns = Spread(7, w);
  for (int row = 0; row < 12; ++row) {
    for (int col = 0; col < columns; ++col) {
      // Odd rows move by half a step of 90, which staggers the dots.
      const Vector2 c{col * 90.0f + (row % 2) * 45.0f, row * 90.0f + 20};
      p.FillWithin(Around(c, 12), Circle(c, 9 + 3 * dice.Next()), Color::white().WithAlpha(0.1f), 2);
    }
  }
  // The distance to a sine curve less 26 is negative in a band 52 pixels tall that follows the
  // curve.
  p.Fill([](Vector2 at) { return std::fabs(at.y - 200 - 40 * std::sin(at.x / 90.0f)) - 26; }, Color::white().WithAlpha(0.08f), 8);
  p.Fill([](Vector2 at) { return std::fabs(at.y - 760 - 40 * std::sin(at.x / 110.0f + 2)) - 22; }, Color::white().WithAlpha(0.08f), 8);
}

void Forest(Painter& p, float w) {
  Vertical(p, Rgb(22, 60, 50), Rgb(48, 110, 84), Rgb(132, 190, 150));
  Dice dice{41};
  // Layers run from far to near: bases 380, 250 and 120, each darker than the one before. Trees
  // take the colour of their hill, so both merge into one silhouette.
  for (int layer = 0; layer < 3; ++layer) {
    const float base = 380.0f - layer * 130.0f;
    const Color c = Color::Lerp(Rgb(80, 140, 110), Rgb(18, 52, 42), layer / 2.0f);
    Hills(p, base, 20, 2.0f, layer * 1.3f, c);
    for (int i = 0; i < Spread(9, w); ++i) {
      const float x = dice.Next() * w, h = 80 + 90 * dice.Next() - layer * 10;
      const float y = base + 10;
      p.FillWithin({x - 40, y - 10, 80, h + 20}, Polygon({{x - 28, y}, {x + 28, y}, {x, y + h}}), c, 2);
    }
  }
}

void Desert(Painter& p, float w) {
  Vertical(p, Rgb(120, 66, 50), Rgb(190, 116, 76), Rgb(236, 186, 130));
  Glow(p, {150 * w / kW, 780}, 60, Rgb(255, 240, 200, 0.9f), Rgb(255, 214, 150, 0.5f), 10);
  Hills(p, 420, 36, 1.4f, 0.6f, Rgb(204, 130, 84, 0.8f));
  Hills(p, 290, 44, 1.8f, 2.4f, Rgb(170, 98, 66, 0.9f));
  Hills(p, 140, 40, 2.4f, 4.2f, Rgb(128, 70, 52));
}

void Aurora(Painter& p, float w) {
  Vertical(p, Rgb(12, 26, 46), Rgb(20, 50, 74), Rgb(36, 40, 96));
  Dice dice{53};
  for (int i = 0; i < Spread(60, w); ++i) {
    const Vector2 c{dice.Next() * w, 300 + dice.Next() * 660};
    p.FillWithin(Around(c, 3), Circle(c, 0.8f + 1.4f * dice.Next()), Color::white().WithAlpha(0.3f + 0.5f * dice.Next()), 1.2f);
  }
  const Color ribbons[3] = {Rgb(80, 240, 170, 0.22f), Rgb(120, 200, 255, 0.16f), Rgb(190, 120, 255, 0.14f)};
  for (int i = 0; i < 3; ++i) {
    const float base = 560.0f + 90.0f * i, phase = 1.7f * i;
    // The half thickness swings between 12 and 40 pixels along the ribbon, so it swells and thins.
    // The ribbons are translucent and blend where they cross.
    p.Fill([=](Vector2 at) { return std::fabs(at.y - base - 70 * std::sin(at.x / 120.0f + phase)) - 26 - 14 * std::sin(at.x / 60.0f); },
           ribbons[i], 30);
  }
  Hills(p, 90, 30, 2.0f, 0.4f, Rgb(8, 16, 30));
}

void PaintTheme(Painter& p, int themeId, float w) {
  switch (themeId) {
    case 112: Sunset(p, w); break;
    case 113: DeepSea(p, w); break;
    case 114: Forest(p, w); break;
    case 115: Candy(p, w); break;
    case 116: StarryNight(p, w); break;
    case 117: Desert(p, w); break;
    case 118: Aurora(p, w); break;
    // Serves 111 and also any id without a case, so an id added to ThemeIds alone would show the
    // morning sky.
    default: MorningSky(p, w); break;
  }
}

SpriteArt PaintBackground(int themeId, int width) {
  Bitmap bitmap = Bitmap::Blank(width, kH);
  Painter painter(bitmap);
  PaintTheme(painter, themeId, static_cast<float>(width));
  return {std::move(bitmap), 100, {0.5f, 0.5f}, {}};
}

// Averages 3 x 3 blocks: the small picture of the collection.
Bitmap Shrink3(const Bitmap& big) {
  // Whole-number division drops a last row or column that does not fill a block; 540 x 960 divides
  // evenly into 180 x 320.
  Bitmap small = Bitmap::Blank(big.width / 3, big.height / 3);
  for (int y = 0; y < small.height; ++y) {
    for (int x = 0; x < small.width; ++x) {
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int dy = 0; dy < 3; ++dy)
          for (int dx = 0; dx < 3; ++dx) sum += big.Pixel(x * 3 + dx, y * 3 + dy)[c];
        // Nine channel values add up to at most 2295, so the average fits a byte again; fractions
        // are dropped.
        small.Pixel(x, y)[c] = static_cast<std::uint8_t>(sum / 9);
      }
    }
  }
  return small;
}

}  // namespace

std::string WideBackgroundName(int themeId) { return "WideBackgrounds/" + std::to_string(themeId); }

const std::vector<int>& ThemeIds() {
  static const std::vector<int> ids = {111, 112, 113, 114, 115, 116, 117, 118};
  return ids;
}

SpriteArt MakeBackground(int themeId) { return PaintBackground(themeId, kW); }

SpriteArt MakeWideBackground(int themeId) { return PaintBackground(themeId, kWideW); }

SpriteArt MakeLockedBackground(int themeId) {
  Bitmap bitmap = Shrink3(MakeBackground(themeId).bitmap);
  Painter painter(bitmap);
  // The veil goes over the picture before the padlock, which therefore keeps its full brightness.
  painter.Flood(Solid(Rgb(20, 24, 40, 0.55f)));
  PaintPadlock(painter, {bitmap.width / 2.0f, bitmap.height / 2.0f + 10}, 80);
  return {std::move(bitmap), 100, {0.5f, 0.5f}, {}};
}

void RegisterThemeArt() {
  for (int id : ThemeIds()) {
    // The id is captured by value, since the painting function outlives the loop. Registering
    // paints nothing itself.
    SpriteLibrary::Register("Backgrounds/" + std::to_string(id), [id] { return MakeBackground(id); });
    SpriteLibrary::Register("LockBackground/" + std::to_string(id), [id] { return MakeLockedBackground(id); });
    SpriteLibrary::Register(WideBackgroundName(id), [id] { return MakeWideBackground(id); });
  }
}
