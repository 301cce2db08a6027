/*
 * Paints the pictures of the board's effects and the game's items and registers them with
 * SpriteLibrary. A picture's function makes a blank bitmap, fills shapes into it from back to
 * front, since a later fill covers an earlier one, and hands it to Art with its pixels per unit
 * and pivot. Shapes are placed in pixels but the pivot is a fraction of the bitmap, so resizing a
 * bitmap also moves its anchor relative to the drawing.
 */
#include "app/art/ItemArt.h"

#include <cmath>

#include "app/art/GlassDesign.h"
#include "app/art/IconArt.h"
#include "app/art/Painter.h"
#include "platform/render/SpriteLibrary.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kPpu = kGlassPixelsPerUnit;

SpriteArt Art(Bitmap bitmap, float ppu, Vector2 pivot = {0.5f, 0.5f}) { return {std::move(bitmap), ppu, pivot, {}}; }

// The cork: a tapered plug with a rounded cap, speckled like real cork.
SpriteArt Cork() {
  Bitmap b = Bitmap::Blank(130, 84);
  Painter p(b);
  const Sdf plug = Polygon({{30, 2}, {100, 2}, {106, 50}, {24, 50}});
  const Sdf cap = RoundBox({65, 58}, {56, 20}, 12);
  // The grown plug reaches up to 53 and the cap starts at 38, so the two overlap and join without
  // a seam.
  const Sdf body = Union(Grow(plug, 3), cap);
  p.Fill(Moved(body, {0, -3}), Color::black().WithAlpha(0.25f), 4);
  p.Fill(body, Linear({0, 0}, {130, 0}, {{0, Rgb(176, 112, 62)}, {0.4f, Rgb(222, 160, 98)}, {1, Rgb(160, 98, 52)}}));
  p.Fill(RoundBox({65, 66}, {48, 7}, 6), Rgb(240, 190, 130, 0.8f), 3);
  // A fixed seed puts the speckles in the same places on each run; unsigned arithmetic wraps, so
  // the overflow below is well defined.
  unsigned dice = 97;
  for (int i = 0; i < 26; ++i) {
    dice = dice * 1103515245u + 12345u;
    const float x = 26 + static_cast<float>(dice % 78);
    const float y = 6 + static_cast<float>((dice / 97) % 66);
    // The largest speckle has a radius of 2.6 plus half a pixel of soft edge, so the 8-pixel box
    // holds it whole and spares a scan of the full bitmap. The intersection trims speckles that
    // land past the cork's side.
    p.FillWithin({x - 4, y - 4, 8, 8}, Intersect(Circle({x, y}, 1.6f + (dice % 3) * 0.5f), body), Rgb(120, 70, 34, 0.7f));
  }
  // Fewer pixels per unit make a larger sprite: 130 pixels at 430 per unit are about 0.30 units,
  // the cavity's width.
  return Art(std::move(b), kPpu * 0.86f);
}

// A burst of soft cloud puffs with a few sparkles, white so the effect can tint it.
SpriteArt Smoke() {
  Bitmap b = Bitmap::Blank(260, 200);
  Painter p(b);
  const Vector2 puffs[] = {{130, 100}, {80, 92}, {180, 92}, {105, 130}, {158, 128}, {60, 120}, {200, 122}, {130, 70}};
  const float radii[] = {48, 38, 38, 36, 36, 26, 26, 30};
  // Positions and radii are paired by index, so the two lists and the count of 8 must change
  // together.
  for (int i = 0; i < 8; ++i) {
    p.Fill(Circle(puffs[i], radii[i]), Radial(puffs[i], radii[i], {{0, Color::white().WithAlpha(0.95f)},
                                                                     {1, Rgb(230, 236, 250, 0.7f)}}), 6);
  }
  for (const Vector2 at : {Vector2{30, 170}, Vector2{228, 166}, Vector2{44, 40}, Vector2{222, 48}}) {
    p.Fill(Star(at, 14, 4, 4), Color::white(), 1.5f);
  }
  return Art(std::move(b), kPpu);
}

// A question mark on a small badge, over a hidden layer.
SpriteArt Question() {
  Bitmap b = Bitmap::Blank(96, 96);
  Painter p(b);
  p.Fill(Circle({48, 48}, 40), Rgb(40, 46, 66, 0.55f), 3);
  // Half of 128 - 96 is 16, which brings the mark's centre from 64 to 48, the middle of the badge;
  // its size stays the same.
  const Sdf mark = Moved(IconShape("question"), {-16, -16});  // the icon is drawn for a 128 box
  p.Fill(Moved(mark, {0, -3}), Color::black().WithAlpha(0.35f), 4);
  p.Fill(mark, Color::white());
  return Art(std::move(b), kPpu * 0.85f);
}

// One tile of a liquid surface wave; white, tinted with the liquid's colour.
SpriteArt Wave() {
  const int w = static_cast<int>(0.256f * kPpu), h = static_cast<int>(0.16f * kPpu);
  Bitmap b = Bitmap::Blank(w, h);
  Painter p(b);
  const float surface = h - 0.125f * kPpu;
  p.Fill([=](Vector2 at) {
    // The sines complete one and two whole cycles over the tile's width, so its left and right
    // edges meet at the same height and slope. A fractional count would show a seam.
    const float crest = surface + 6.0f * std::sin(2 * kPi * at.x / w) + 2.0f * std::sin(4 * kPi * at.x / w + 1.0f);
    // This is the height above the crest, not a true distance; it is negative below, so the bottom
    // of the tile is filled. The crest's slope stays under one half, which keeps the value close
    // enough to a distance for the skipping in FillWithin.
    return at.y - crest;
  }, Color::white());
  return Art(std::move(b), kPpu, {0.5f, 1.0f});
}

// The splash where a stream meets the liquid: a crown of droplets.
SpriteArt Splash() {
  Bitmap b = Bitmap::Blank(150, 110);
  Painter p(b);
  p.Fill(Ellipse({75, 14}, {56, 12}), Color::white().WithAlpha(0.9f), 2);
  for (int i = 0; i < 7; ++i) {
    // The seven jets fan out from 27 to 153 degrees in steps of 21. Index 3 points straight up and
    // the widths alternate between 3 and 4.5, so the two halves mirror each other.
    const float a = kPi * (0.15f + 0.7f * i / 6.0f);
    const Vector2 tip{75 + 62 * std::cos(a), 14 + 80 * std::sin(a)};
    const Vector2 base{75 + 30 * std::cos(a), 14 + 20 * std::sin(a)};
    p.Fill(Capsule(base, tip, 3.0f + (i % 2) * 1.5f), Color::white().WithAlpha(0.9f), 1.5f);
    p.Fill(Circle(tip + Vector2{0, 9}, 5.5f), Color::white(), 1.5f);
  }
  return Art(std::move(b), kPpu, {0.5f, 0.1f});
}

// Ripples and bubbles that loop on a surface while liquid pours in.
SpriteArt WaterLoop() {
  Bitmap b = Bitmap::Blank(150, 70);
  Painter p(b);
  p.Fill(Outline(Ellipse({75, 24}, {60, 12}), 2.5f), Color::white().WithAlpha(0.7f), 1.5f);
  p.Fill(Outline(Ellipse({75, 24}, {34, 7}), 2.0f), Color::white().WithAlpha(0.8f), 1.5f);
  for (const Vector2 at : {Vector2{48, 44}, Vector2{96, 52}, Vector2{72, 60}, Vector2{112, 38}}) {
    p.Fill(Outline(Circle(at, 5), 1.6f), Color::white().WithAlpha(0.9f), 1.2f);
  }
  // 0.35 of 70 pixels is 24.5, so the pivot sits at the ripples' centre.
  return Art(std::move(b), kPpu, {0.5f, 0.35f});
}

// Measures are fractions of r, so the single coin (56) and the stacked ones (40) look alike. The
// darker disc comes first and slightly lower, so its edge shows as thickness under the face.
void PaintCoin(Painter& p, Vector2 c, float r) {
  p.Fill(Circle(c + Vector2{0, -r * 0.06f}, r), Rgb(196, 110, 10), 1.5f);
  p.Fill(Circle(c, r), Linear(c + Vector2{0, -r}, c + Vector2{0, r}, {{0, Rgb(246, 160, 20)}, {1, Rgb(255, 222, 80)}}));
  p.Fill(Outline(Circle(c, r * 0.78f), r * 0.05f), Rgb(214, 128, 12, 0.8f));
  p.Fill(Star(c, r * 0.5f, r * 0.22f, 5), Rgb(255, 244, 170));
  p.Fill(Intersect(Circle(c, r), Circle(c + Vector2{-r * 0.9f, r * 0.9f}, r * 0.9f)), Color::white().WithAlpha(0.25f), 2);
}

SpriteArt Coin() {
  Bitmap b = Bitmap::Blank(128, 128);
  Painter p(b);
  PaintCoin(p, {64, 66}, 56);
  return Art(std::move(b), 100);
}

SpriteArt CoinStack() {
  Bitmap b = Bitmap::Blank(160, 128);
  Painter p(b);
  for (const Vector2 at : {Vector2{52, 46}, Vector2{108, 46}, Vector2{80, 82}}) PaintCoin(p, at, 40);
  return Art(std::move(b), 100);
}

// A wooden chest with gold bands; open shows a glow of gold inside.
SpriteArt Chest(bool open) {
  Bitmap b = Bitmap::Blank(200, 180);
  Painter p(b);
  const Color wood0 = Rgb(150, 74, 36), wood1 = Rgb(206, 114, 52), gold = Rgb(255, 196, 56);
  p.Fill(Ellipse({100, 18}, {86, 12}), Color::black().WithAlpha(0.2f), 6);
  // Both states share the bitmap size and this base, so swapping one sprite for the other leaves
  // the chest in place.
  const Sdf base = RoundBox({100, 64}, {82, 48}, 12);
  p.Fill(base, Linear({0, 16}, {0, 112}, {{0, wood0}, {1, wood1}}));
  if (open) {
    p.Fill(RoundBox({100, 118}, {74, 14}, 8), Radial({100, 118}, 90, {{0, Rgb(255, 250, 200)}, {1, gold}}));
    p.Fill(Circle({100, 126}, 60), Radial({100, 126}, 60, {{0, Rgb(255, 244, 170, 0.7f)}, {1, Rgb(255, 220, 90, 0)}}), 8);
    const Sdf lid = RoundBox({100, 150}, {80, 22}, 12);
    p.Fill(lid, Linear({0, 130}, {0, 172}, {{0, wood0}, {1, wood1}}));
    p.Fill(RoundBox({100, 150}, {82, 6}, 3), gold);
  } else {
    const Sdf lid = RoundBox({100, 124}, {84, 34}, 18);
    p.Fill(lid, Linear({0, 92}, {0, 158}, {{0, wood0}, {1, Shade(wood1, 0.1f)}}));
    p.Fill(RoundBox({100, 96}, {86, 7}, 3), gold);
  }
  // When open, the bands cover 16..112, the height of the base; when closed they run from 24 to
  // 156, across base and lid.
  for (float x : {42.0f, 158.0f}) p.Fill(RoundBox({x, open ? 64.0f : 90.0f}, {8, open ? 48.0f : 66.0f}, 3), gold);
  p.Fill(RoundBox({100, open ? 104.0f : 92.0f}, {16, 20}, 5), Linear({0, 72}, {0, 112}, {{0, Rgb(230, 150, 20)}, {1, gold}}));
  p.Fill(Circle({100, open ? 106.0f : 94.0f}, 5), Rgb(110, 60, 10));
  return Art(std::move(b), 100);
}

// A pointing hand for the tutorial (the fingertip is the pivot).
SpriteArt Hand() {
  Bitmap b = Bitmap::Blank(120, 150);
  Painter p(b);
  const Sdf finger = Capsule({48, 136}, {48, 70}, 13);
  Sdf hand = Union(finger, RoundBox({62, 46}, {34, 38}, 18));
  for (float x : {66.0f, 82.0f, 96.0f}) hand = Union(hand, Capsule({x, 84}, {x, 60}, 10));
  hand = Union(hand, Capsule({30, 56}, {22, 80}, 10));
  p.Fill(Moved(hand, {4, -4}), Color::black().WithAlpha(0.25f), 6);
  // A dark copy grown by 4 pixels lies under the skin colour, so just its rim shows as the
  // outline.
  p.Fill(Grow(hand, 4), Rgb(60, 60, 80));
  p.Fill(hand, Linear({0, 0}, {0, 150}, {{0, Rgb(255, 214, 180)}, {1, Rgb(255, 236, 214)}}));
  // The pivot falls on pixel (48, 142.5): on the pointing finger's axis, just below its top at
  // 149.
  return Art(std::move(b), 400, {0.4f, 0.95f});
}

SpriteArt Badge(Color color, const char* icon) {
  Bitmap b = Bitmap::Blank(128, 128);
  Painter p(b);
  p.Fill(Circle({64, 60}, 54), Color::black().WithAlpha(0.25f), 6);
  p.Fill(Circle({64, 64}, 54), Linear({0, 10}, {0, 118}, {{0, Shade(color, -0.15f)}, {1, Shade(color, 0.15f)}}));
  p.Fill(Outline(Circle({64, 64}, 54), 3), Color::white());
  // Icon and badge are both 128 pixels wide, so no shift is needed. The icon name must be in the
  // icon table: an empty shape would throw as soon as a pixel is measured.
  p.Fill(Moved(IconShape(icon), {0, 0}), Color::white());
  return Art(std::move(b), 450);
}

SpriteArt StarArt() {
  Bitmap b = Bitmap::Blank(128, 128);
  Painter p(b);
  const Sdf star = Star({64, 62}, 58, 26, 5);
  p.Fill(Moved(star, {0, -4}), Rgb(210, 120, 0), 2);
  p.Fill(star, Linear({0, 8}, {0, 120}, {{0, Rgb(255, 176, 20)}, {1, Rgb(255, 230, 90)}}));
  p.Fill(Star({64, 64}, 30, 14, 5), Rgb(255, 246, 190, 0.6f), 3);
  return Art(std::move(b), 100);
}

SpriteArt Sparkle() {
  Bitmap b = Bitmap::Blank(64, 64);
  Painter p(b);
  p.Fill(Circle({32, 32}, 24), Radial({32, 32}, 24, {{0, Color::white().WithAlpha(0.8f)}, {1, Color::white().WithAlpha(0)}}), 4);
  p.Fill(Star({32, 32}, 30, 5, 4), Color::white(), 1.5f);
  return Art(std::move(b), 100);
}

}  // namespace

void RegisterItemArt() {
  SpriteLibrary::Register("Cork", Cork);
  SpriteLibrary::Register("Smoke", Smoke);
  SpriteLibrary::Register("Question", Question);
  SpriteLibrary::Register("Wave", Wave);
  SpriteLibrary::Register("Splash", Splash);
  SpriteLibrary::Register("WaterLoop", WaterLoop);
  SpriteLibrary::Register("coin", Coin);
  SpriteLibrary::Register("coin_stack", CoinStack);
  SpriteLibrary::Register("chest", [] { return Chest(false); });
  SpriteLibrary::Register("chest_open", [] { return Chest(true); });
  SpriteLibrary::Register("Hand", Hand);
  SpriteLibrary::Register("Check", [] { return Badge(Rgb(60, 190, 90), "check"); });
  SpriteLibrary::Register("Uncheck", [] { return Badge(Rgb(235, 70, 70), "close"); });
  SpriteLibrary::Register("star", StarArt);
  SpriteLibrary::Register("sparkle", Sparkle);
}
