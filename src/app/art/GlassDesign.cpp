/*
 * Describes the glass shapes and derives their geometry. Each design pairs a width function with a
 * bottom, a rim and colours; GlassDesignFor picks one by skin number. CavityOutline samples the
 * width function for the walls and joins them with the bottom cap, in pixels from the cavity's
 * lower left corner. GlassPointsFor places lips and cork in world units from the cavity's centre,
 * so the two results cannot be mixed without converting.
 */
#include "app/art/GlassDesign.h"

#include <cmath>

#include "app/art/Painter.h"

namespace {

constexpr float kPi = 3.14159265f;

// These functions take the height t along the wall, 0 just above the bottom cap and 1 at the top,
// and answer the half width as a share of the largest one. Results should stay at or below 1, or
// the outline leaves the cavity's box.
float Straight(float) { return 0.92f; }
float Beaker(float t) { return t > 0.93f ? 0.92f + (t - 0.93f) * 1.1f : 0.92f; }
float Flask(float t) {  // a round bulb low down, a narrower neck above
  // Widest at t = 0.2, where k is 0 and the width is 1; at the top the bulge has faded and about
  // 0.7 is left.
  const float k = (t - 0.2f) / 0.24f;
  return 0.7f + 0.3f * std::exp(-k * k);
}
float Waist(float t) { return 0.95f - 0.14f * std::sin(kPi * t); }
float Cone(float t) { return 0.72f + 0.26f * t; }
float Bulges(float t) { return 0.86f + 0.07f * std::sin(kPi * 3 * t); }
float Vial(float t) { return 0.97f - 0.1f * t; }
float Barrel(float t) { return 0.8f + 0.18f * std::sin(kPi * t); }

// Points of the bottom cap, from the right wall round to the left wall.
void AddBottom(std::vector<Vector2>& out, const GlassDesign& d, float cx, float bottomY, float halfW) {
  switch (d.bottom) {
    case EGlassBottom::Round:
      for (int i = 0; i <= 24; ++i) {  // right (0 degrees) down through -90 to the left
        const float angle = -kPi * static_cast<float>(i) / 24.0f;
        out.push_back({cx + halfW * std::cos(angle), bottomY + halfW + halfW * std::sin(angle)});
      }
      break;
    case EGlassBottom::Flat: {
      // Two quarter circles of radius r round the corners. The flat floor is the straight join
      // between the end of the first and the start of the second.
      const float r = halfW * 0.45f;
      for (int i = 0; i <= 8; ++i) {
        const float a = -kPi * 0.5f * i / 8.0f;
        out.push_back({cx + halfW - r + r * std::cos(a), bottomY + r + r * std::sin(a)});
      }
      for (int i = 0; i <= 8; ++i) {
        const float a = -kPi * 0.5f - kPi * 0.5f * i / 8.0f;
        out.push_back({cx - halfW + r + r * std::cos(a), bottomY + r + r * std::sin(a)});
      }
      break;
    }
    case EGlassBottom::Chamfer:
      out.push_back({cx + halfW, bottomY + halfW * 0.7f});
      out.push_back({cx + halfW * 0.35f, bottomY});
      out.push_back({cx - halfW * 0.35f, bottomY});
      out.push_back({cx - halfW, bottomY + halfW * 0.7f});
      break;
  }
}

// The height at which AddBottom's cap meets the walls. Each factor must match the one used there,
// or the outline gets a step where wall and cap join.
float BottomRise(const GlassDesign& d, float halfW) {
  switch (d.bottom) {
    case EGlassBottom::Round: return halfW;
    case EGlassBottom::Flat: return halfW * 0.45f;
    case EGlassBottom::Chamfer: return halfW * 0.7f;
  }
  return 0;
}

}  // namespace

const std::vector<GlassDesign>& GlassDesigns() {
  static const std::vector<GlassDesign> designs = {
      {1, Straight, EGlassBottom::Round, EGlassRim::Flare, Rgb(235, 246, 255), Rgb(255, 255, 255)},
      {2, Beaker, EGlassBottom::Flat, EGlassRim::Plain, Rgb(220, 240, 255), Rgb(190, 225, 255)},
      {3, Flask, EGlassBottom::Round, EGlassRim::Band, Rgb(235, 250, 240), Rgb(120, 220, 170)},
      {4, Waist, EGlassBottom::Round, EGlassRim::Ring, Rgb(255, 236, 246), Rgb(255, 150, 200)},
      {5, Bulges, EGlassBottom::Chamfer, EGlassRim::Flare, Rgb(240, 236, 255), Rgb(180, 160, 255)},
      {6, Cone, EGlassBottom::Round, EGlassRim::Band, Rgb(255, 248, 228), Rgb(255, 200, 80)},
      {7, Vial, EGlassBottom::Flat, EGlassRim::Ring, Rgb(230, 255, 252), Rgb(90, 210, 220)},
      {8, Barrel, EGlassBottom::Flat, EGlassRim::Band, Rgb(255, 240, 232), Rgb(255, 140, 100)},
  };
  return designs;
}

// An unknown skin number gets the first design, so the caller always has a glass to draw.
const GlassDesign& GlassDesignFor(int skin) {
  for (const GlassDesign& d : GlassDesigns()) {
    if (d.skin == skin) return d;
  }
  return GlassDesigns().front();
}

std::vector<Vector2> CavityOutline(const GlassDesign& design) {
  const float width = kLiquidWidth * kGlassPixelsPerUnit;
  const float height = kLiquidHeight * kGlassPixelsPerUnit;
  const float cx = width / 2, maxHalf = width / 2;
  const float rise = BottomRise(design, design.halfWidth(0) * maxHalf);
  std::vector<Vector2> right;
  constexpr int kSteps = 32;
  for (int i = 0; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    // The wall starts above the cap, so t covers only the remaining height: with height 100 and
    // rise 20, t = 0.5 lies at y = 60.
    const float y = rise + (height - rise) * t;
    right.push_back({cx + design.halfWidth(t) * maxHalf, y});
  }
  std::vector<Vector2> outline(right.rbegin(), right.rend());  // top right down to the bottom
  // The cap begins where the right wall ends and finishes where the left wall begins, so those
  // points occur twice. A round glass gives 33 + 25 + 33 = 91 points, running from the top right
  // to the top left with the mouth left open.
  AddBottom(outline, design, cx, 0.0f, design.halfWidth(0) * maxHalf);
  for (const Vector2& p : right) {
    outline.push_back({2 * cx - p.x, p.y});  // left side, bottom up
  }
  return outline;
}

GlassPoints GlassPointsFor(const GlassDesign& design) {
  // Half the wall's thickness is added, which puts the lip points in the middle of the glass
  // rather than on its inner edge.
  const float lipX = design.halfWidth(1.0f) * kLiquidWidth / 2 + kGlassWall / 2;
  const float lipY = kLiquidHeight / 2 + kGlassWall / 2;
  GlassPoints points;
  points.leftLip = {-lipX, lipY};
  points.rightLip = {lipX, lipY};
  // The cork rests 0.01 above the liquid space and starts 0.45 above it, so it travels 0.44 down.
  points.corkFinal = {0, kLiquidHeight / 2 + 0.01f};
  points.corkStart = {0, kLiquidHeight / 2 + 0.45f};
  points.tapSize = {0.46f, 1.2f};
  points.lineLiquidOffset = 1.0f;
  return points;
}
