/*
 * Computes quad vertices in world space, in the corner order bottom-left, bottom-right, top-left,
 * top-right. WriteSpriteQuad and WriteLineQuad reset each vertex, so they come first, and the
 * other functions then adjust the same four. ApplyLiquid and ApplyMask derive their values from
 * the vertex positions, so anything that moves vertices, such as CropQuadTop, belongs before them.
 */
#include "platform/render/SpriteGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The four corners of a sprite in its own (unscaled, unturned) space around its pivot.
void LocalCorners(const AtlasRegion& region, Vector2 out[4]) {
  const Vector2 size = RegionSize(region);
  const Vector2 pivot = region.art ? region.art->pivot : Vector2{0.5f, 0.5f};
  // A sprite 2 units wide with pivot x 0.5 runs from -1 to 1, so the pivot lands on the
  // placement's position.
  const float left = -pivot.x * size.x, bottom = -pivot.y * size.y;
  out[0] = {left, bottom};
  out[1] = {left + size.x, bottom};
  out[2] = {left, bottom + size.y};
  out[3] = {left + size.x, bottom + size.y};
}

// Scales first, then turns, then moves; ApplyMask undoes these steps in reverse order.
Vector2 ToWorld(const Placement& at, Vector2 local) {
  return at.position.xy() + RotateDegrees({local.x * at.scale.x, local.y * at.scale.y}, at.rotation_deg);
}

}  // namespace

RgbaBytes PremultipliedBytes(Color c) {
  const float a = std::clamp(c.a, 0.0f, 1.0f);
  return {Byte(c.r * a), Byte(c.g * a), Byte(c.b * a), Byte(a)};
}

RgbaBytes StraightBytes(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

Vector2 RegionSize(const AtlasRegion& region) {
  if (region.art == nullptr || region.art->pixelsPerUnit <= 0) {
    return {};
  }
  return {region.art->bitmap.width / region.art->pixelsPerUnit, region.art->bitmap.height / region.art->pixelsPerUnit};
}

void WriteSpriteQuad(Vertex quad[4], const AtlasRegion& region, const Placement& at, Color tint, bool flipX,
                     bool flipY) {
  Vector2 corners[4];
  LocalCorners(region, corners);
  const RgbaBytes bytes = PremultipliedBytes(tint);
  for (int i = 0; i < 4; ++i) {
    Vertex& v = quad[i];
    v = Vertex{};
    const Vector2 world = ToWorld(at, corners[i]);
    v.x = world.x;
    v.y = world.y;
    // Odd corners are the right ones, and corners 2 and 3 the top ones. A flip swaps only the
    // texture side, so the quad keeps its place even with an off-centre pivot.
    const bool right = (i % 2 == 1) != flipX;
    const bool top = (i >= 2) != flipY;
    v.u = right ? region.u1 : region.u0;
    v.v = top ? region.v1 : region.v0;
    v.tint = bytes;
  }
}

void ApplyLiquid(Vertex quad[4], const Placement& at, EVertexKind kind, float fillAmount, float scaleRotate,
                 const Color bands[4]) {
  // The absolute value keeps up as up for a mirrored sprite, and a scale near zero counts as 1 to
  // avoid dividing by it.
  const float unitY = std::fabs(at.scale.y) > 1e-6f ? std::fabs(at.scale.y) : 1.0f;
  RgbaBytes bandBytes[4];
  for (int k = 0; k < 4; ++k) {
    bandBytes[k] = StraightBytes(bands[k]);
  }
  for (int i = 0; i < 4; ++i) {
    Vertex& v = quad[i];
    v.kind = static_cast<std::uint8_t>(kind);
    // A vertex 3 units above the pivot at scale 1.5 gets level 2 when scaleRotate is 1.
    v.level = (v.y - at.position.y) / unitY * scaleRotate;
    v.fill = fillAmount;
    for (int k = 0; k < 4; ++k) {
      v.bands[k] = bandBytes[k];
    }
  }
}

bool CropQuadTop(Vertex quad[4], float maxY) {
  const float bottom = quad[0].y, top = quad[2].y;
  if (maxY <= bottom) return false;
  if (maxY >= top) return true;
  // Here maxY lies strictly between bottom and top, so the divisor is positive. With bottom 0, top
  // 4 and maxY 3, t is 0.75, and a v running from 0.2 to 0.6 is cut at 0.5.
  const float t = (maxY - bottom) / (top - bottom);
  for (int i = 2; i < 4; ++i) {
    Vertex& v = quad[i];
    v.y = maxY;
    v.v = quad[i - 2].v + (v.v - quad[i - 2].v) * t;
  }
  return true;
}

void ApplyMask(Vertex quad[4], const AtlasRegion& mask, const Placement& maskAt, EVertexMask mode) {
  const Vector2 size = RegionSize(mask);
  const Vector2 pivot = mask.art ? mask.art->pivot : Vector2{0.5f, 0.5f};
  // Keeps the sign, so a mirrored mask stays mirrored, and replaces only values too small to
  // divide by.
  const float sx = std::fabs(maskAt.scale.x) > 1e-6f ? maskAt.scale.x : 1e-6f;
  const float sy = std::fabs(maskAt.scale.y) > 1e-6f ? maskAt.scale.y : 1e-6f;
  for (int i = 0; i < 4; ++i) {
    Vertex& v = quad[i];
    const Vector2 local = RotateDegrees(Vector2{v.x, v.y} - maskAt.position.xy(), -maskAt.rotation_deg);
    // Gives 0..1 across the mask's picture: local x 0.5 in a mask 2 units wide, pivot 0.5, scale
    // 1, gives 0.75. A mask without size gets -1, outside that range.
    const float nx = size.x > 0 ? local.x / sx / size.x + pivot.x : -1.0f;
    const float ny = size.y > 0 ? local.y / sy / size.y + pivot.y : -1.0f;
    v.maskU = mask.u0 + nx * (mask.u1 - mask.u0);
    v.maskV = mask.v0 + ny * (mask.v1 - mask.v0);
    v.maskRect[0] = mask.u0;
    v.maskRect[1] = mask.v0;
    v.maskRect[2] = mask.u1;
    v.maskRect[3] = mask.v1;
    v.mask = static_cast<std::uint8_t>(mode);
  }
}

void WriteLineQuad(Vertex quad[4], const AtlasRegion& region, Vector2 a, Vector2 b, float widthA, float widthB,
                   Color colorA, Color colorB) {
  const Vector2 along = b - a;
  const float length = along.Magnitude();
  // The direction turned a quarter counterclockwise, at unit length. When both ends coincide there
  // is no direction, so a fixed one avoids dividing by zero.
  const Vector2 side = length > 1e-6f ? Vector2{-along.y / length, along.x / length} : Vector2{1, 0};
  const Vector2 points[4] = {a - side * (widthA / 2), a + side * (widthA / 2), b - side * (widthB / 2),
                             b + side * (widthB / 2)};
  for (int i = 0; i < 4; ++i) {
    Vertex& v = quad[i];
    v = Vertex{};
    v.x = points[i].x;
    v.y = points[i].y;
    v.u = i % 2 == 0 ? region.u0 : region.u1;
    v.v = i < 2 ? region.v0 : region.v1;
    v.tint = PremultipliedBytes(i < 2 ? colorA : colorB);
  }
}
