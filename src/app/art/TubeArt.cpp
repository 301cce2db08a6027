/*
 * Paints a tube skin's pictures from its GlassDesign: the glass, the cavity that holds the liquid,
 * and the owned and locked pictures for the collection. The cavity outline is the common source,
 * shifted by one wall when it is used inside a glass-sized picture. Within a picture the liquid or
 * grey filling comes first, then the glass with its reflections and rim, then the padlock if there
 * is one, because later fills lie on top.
 */
#include "app/art/TubeArt.h"

#include <cmath>
#include <string>

#include "app/art/GlassDesign.h"
#include "app/art/IconArt.h"
#include "app/art/Painter.h"

namespace {

constexpr float kWall_px = kGlassWall * kGlassPixelsPerUnit;
// The glass picture is the cavity picture plus one wall on each side, at the same pixels per unit.
// Change one of the sizes alone and the liquid no longer lines up with the glass.
constexpr int kGlassW = static_cast<int>((kLiquidWidth + 2 * kGlassWall) * kGlassPixelsPerUnit);
constexpr int kGlassH = static_cast<int>((kLiquidHeight + 2 * kGlassWall) * kGlassPixelsPerUnit);
constexpr int kLiquidW = static_cast<int>(kLiquidWidth * kGlassPixelsPerUnit);
constexpr int kLiquidH = static_cast<int>(kLiquidHeight * kGlassPixelsPerUnit);

// The cavity in glass-sprite pixels.
Sdf CavityInGlass(const GlassDesign& d) {
  std::vector<Vector2> outline = CavityOutline(d);
  for (Vector2& p : outline) {
    // CavityOutline starts at the cavity picture's corner; one wall right and one wall up moves it
    // into the glass picture.
    p = p + Vector2{kWall_px, kWall_px};
  }
  return Baked(Polygon(std::move(outline)), kGlassW, kGlassH);
}

Sdf BelowTop(float y) {
  // Negative below y, so intersecting a shape with it cuts away what stands above. That is what
  // leaves the tube's mouth open.
  return [y](Vector2 p) { return p.y - y; };
}

// `top` is the height of the mouth and `topHalf` half the cavity's width there, both in pixels, so
// a rim follows a narrow or a wide neck. The rims reach past `topHalf` by a share of the wall to
// cover the glass on both sides.
void PaintRim(Painter& painter, const GlassDesign& d, float top, float topHalf) {
  const float cx = kGlassW / 2.0f;
  switch (d.rim) {
    case EGlassRim::Flare:
      painter.Fill(RoundBox({cx, top - 2}, {topHalf + kWall_px * 1.15f, kWall_px * 0.6f}, kWall_px * 0.55f),
                   Linear({0, top - 12}, {0, top + 8}, {{0, Shade(d.rimColor, -0.1f).WithAlpha(0.8f)},
                                                         {1, d.rimColor.WithAlpha(0.95f)}}));
      break;
    case EGlassRim::Band:
      painter.Fill(RoundBox({cx, top - 14}, {topHalf + kWall_px * 0.9f, kWall_px * 1.05f}, kWall_px * 0.5f),
                   Linear({0, top - 30}, {0, top}, {{0, Shade(d.rimColor, -0.15f)}, {1, Shade(d.rimColor, 0.25f)}}));
      break;
    case EGlassRim::Ring:
      painter.Fill(RoundBox({cx, top - 34}, {topHalf + kWall_px * 0.8f, kWall_px * 0.42f}, kWall_px * 0.4f),
                   d.rimColor.WithAlpha(0.9f));
      painter.Fill(RoundBox({cx, top - 2}, {topHalf + kWall_px * 0.7f, kWall_px * 0.45f}, kWall_px * 0.45f),
                   Color::white().WithAlpha(0.85f));
      break;
    case EGlassRim::Plain:
      // One bead on each cut end of the wall. It spans from 0.15 wall inside the cavity to 0.85
      // wall outside, which covers the glass, 0.55 wall thick.
      for (float side : {-1.0f, 1.0f}) {
        painter.Fill(Circle({cx + side * (topHalf + kWall_px * 0.35f), top - 2}, kWall_px * 0.5f),
                     d.rimColor.WithAlpha(0.9f));
      }
      break;
  }
}

void PaintGlass(Painter& painter, const GlassDesign& d) {
  const Sdf cavity = CavityInGlass(d);
  const float top = kWall_px + kLiquidH;
  const float cx = kGlassW / 2.0f;
  const float half = kLiquidW / 2.0f;
  const Sdf open = BelowTop(top);
  // A faint dark edge outside the wall keeps the glass readable on light themes.
  painter.Fill(Intersect(Outline(Grow(cavity, kWall_px * 0.62f), 1.6f), open), Color::black().WithAlpha(0.22f));
  // The wall is the grown cavity with the cavity taken out, so its thickness is the same all
  // round. It runs out to 0.55 wall, and the dark outline above follows the line at 0.62, just
  // beyond it.
  painter.Fill(Intersect(Subtract(Grow(cavity, kWall_px * 0.55f), cavity), open),
               Linear({0, 0}, {static_cast<float>(kGlassW), 0},
                      {{0, d.tint.WithAlpha(0.85f)}, {0.5f, d.tint.WithAlpha(0.55f)}, {1, d.tint.WithAlpha(0.75f)}}));
  // A faint white film, at most 0.16 alpha, so the liquid behind it still shows.
  painter.Fill(cavity, Linear({cx - half, 0}, {cx + half, 0},
                              {{0, Color::white().WithAlpha(0.16f)}, {0.45f, Color::white().WithAlpha(0.04f)},
                               {1, Color::white().WithAlpha(0.1f)}}));
  // Reflections: a long soft streak down the left, a short one on the right.
  painter.Fill(Intersect(Capsule({cx - half * 0.58f, kLiquidH * 0.18f}, {cx - half * 0.58f, kLiquidH * 0.88f}, 5.5f), cavity),
               Color::white().WithAlpha(0.42f), 3.0f);
  painter.Fill(Intersect(Capsule({cx + half * 0.6f, kLiquidH * 0.7f}, {cx + half * 0.6f, kLiquidH * 0.84f}, 3.5f), cavity),
               Color::white().WithAlpha(0.3f), 2.5f);
  // A faint glint near the bottom. Like the streaks, it is clipped to the cavity so that narrow
  // shapes do not let it spill over the wall.
  painter.Fill(Intersect(Ellipse({cx + half * 0.1f, kWall_px + 26}, {half * 0.45f, 8}), cavity),
               Color::white().WithAlpha(0.14f), 4.0f);
  // halfWidth is a share of the half width, here taken at the very top; `half` turns it into
  // pixels. The rim comes last to hide the cut ends of the wall.
  PaintRim(painter, d, top, d.halfWidth(1.0f) * half);
}

void PaintLiquidShape(Bitmap& bitmap, const GlassDesign& d) {
  Painter painter(bitmap);
  const float half = kLiquidW / 2.0f;
  // A round glass catches light in the middle-left and darkens towards its sides.
  painter.Fill(Baked(Polygon(CavityOutline(d)), kLiquidW, kLiquidH), [half](Vector2 p) {
    const float x = (p.x - half) / half;
    // x runs from -1 to 1 across the tube. Full brightness lies at x = -0.15; the left side falls
    // to about 0.87 and the right to 0.82. The cap of 1 holds the angle at 1.45, short of a
    // quarter turn, so the cosine stays positive and the shade above 0.8.
    const float shade = 0.8f + 0.2f * std::cos(std::min(1.0f, std::fabs(x + 0.15f)) * 1.45f);
    return Color{shade, shade, shade, 1};
  });
}

// The liquid of the collection picture: three bands, bottom first.
void PaintSampleLiquid(Painter& painter, const GlassDesign& d) {
  static const Color kBands[3] = {Rgb(236, 64, 90), Rgb(255, 196, 48), Rgb(60, 150, 250)};
  const Sdf cavity = CavityInGlass(d);
  for (int band = 0; band < 3; ++band) {
    // Each band takes 21% of the height, so the three fill 63%. The lowest starts 20 pixels
    // further down, so the cavity's own outline and not the band's edge forms the bottom.
    const float y0 = kWall_px + kLiquidH * 0.21f * band - (band == 0 ? 20 : 0);
    const float y1 = kWall_px + kLiquidH * 0.21f * (band + 1);
    painter.Fill(Intersect(cavity, [y0, y1](Vector2 p) { return std::max(y0 - p.y, p.y - y1); }), kBands[band]);
  }
}

// The shared scale and centre pivot let glass and liquid sprites match when placed at the same
// point.
SpriteArt GlassSprite(Bitmap bitmap) {
  return {std::move(bitmap), kGlassPixelsPerUnit, {0.5f, 0.5f}, {}};
}

}  // namespace

SpriteArt MakeGlass(int skin) {
  Bitmap bitmap = Bitmap::Blank(kGlassW, kGlassH);
  Painter painter(bitmap);
  PaintGlass(painter, GlassDesignFor(skin));
  return GlassSprite(std::move(bitmap));
}

SpriteArt MakeLiquidShape(int skin) {
  Bitmap bitmap = Bitmap::Blank(kLiquidW, kLiquidH);
  PaintLiquidShape(bitmap, GlassDesignFor(skin));
  return GlassSprite(std::move(bitmap));
}

SpriteArt MakeTubeItem(int skin) {
  Bitmap bitmap = Bitmap::Blank(kGlassW, kGlassH);
  Painter painter(bitmap);
  const GlassDesign& d = GlassDesignFor(skin);
  PaintSampleLiquid(painter, d);
  PaintGlass(painter, d);
  return GlassSprite(std::move(bitmap));
}

SpriteArt MakeTubeLocked(int skin) {
  Bitmap bitmap = Bitmap::Blank(kGlassW, kGlassH);
  Painter painter(bitmap);
  const GlassDesign& d = GlassDesignFor(skin);
  painter.Fill(CavityInGlass(d), Rgb(60, 66, 84, 0.7f));
  // A copy, so the greys do not reach the shared design; outline and rim kind stay those of the
  // skin.
  GlassDesign grey = d;
  grey.tint = Rgb(170, 176, 190);
  grey.rimColor = Rgb(150, 156, 170);
  PaintGlass(painter, grey);
  PaintPadlock(painter, {kGlassW / 2.0f, kGlassH * 0.42f}, kGlassW * 0.3f);
  return GlassSprite(std::move(bitmap));
}

void RegisterTubeArt() {
  for (const GlassDesign& d : GlassDesigns()) {
    const std::string n = std::to_string(d.skin);
    // The closures keep the plain number and look the design up again when they run, so they hold
    // no reference into the list.
    const int skin = d.skin;
    SpriteLibrary::Register("Tube-" + n, [skin] { return MakeGlass(skin); });
    SpriteLibrary::Register("Tube-" + n + "/liquid", [skin] { return MakeLiquidShape(skin); });
    SpriteLibrary::Register("TubeSprites/" + n, [skin] { return MakeTubeItem(skin); });
    SpriteLibrary::Register("LockTube/" + n, [skin] { return MakeTubeLocked(skin); });
  }
}
