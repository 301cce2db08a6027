/*
 * Paints the prize wheel and its pointer as bitmaps and registers both under their sprite names.
 * Shapes are distance functions handed to a Painter, and each Fill covers what was painted before
 * it, so the order of the calls is the stacking order. The number of slices follows the settings'
 * piece list, and bitmap y grows upwards, which is why 90 degrees is the top.
 */
#include "app/art/WheelArt.h"

#include <algorithm>
#include <cmath>

#include "app/art/Painter.h"
#include "platform/render/SpriteLibrary.h"
#include "state/GameSettingScriptable.h"

namespace {

constexpr int kWheel = 512;
constexpr float kC = kWheel / 2.0f;
constexpr float kRim = 246;
constexpr float kFace = 226;
constexpr float kPi = 3.14159265f;

constexpr Color kSlices[] = {Rgb(255, 94, 98), Rgb(255, 183, 64), Rgb(110, 206, 90), Rgb(70, 170, 250),
                             Rgb(168, 110, 245), Rgb(255, 130, 190), Rgb(60, 205, 190), Rgb(250, 215, 70)};

// The slice of piece k (0-based) of n: centred at 90 + k * 360 / n degrees.
Sdf Slice(int k, int n) {
  // Half the slice's width in degrees. With n = 8 it is 22.5, and piece 2 is centred at 90 + 90 =
  // 180.
  const float half = 180.0f / static_cast<float>(n);
  const float centre = 90.0f + 360.0f * static_cast<float>(k) / static_cast<float>(n);
  return [=](Vector2 p) {
    const float dx = p.x - kC, dy = p.y - kC;
    const float angle = std::atan2(dy, dx) * 180 / kPi;
    // Wraps the difference into -180..180, so a slice lying across the atan2 seam stays whole. For
    // a centre of 180 and a point at -170, the raw -350 becomes 10, which is inside a half width
    // of 22.5.
    const float rel = std::remainder(angle - centre, 360.0f);
    const float r = std::hypot(dx, dy);
    const float outside = std::fabs(rel) - half;  // degrees beyond the slice's edge
    // Distance to the slice's nearer edge line (never more than to the centre), so the
    // painter's skipping by distance never jumps over a slice.
    const float edge = outside >= 90.0f ? r : r * std::sin(outside * kPi / 180);
    // The larger of the two distances intersects the wedge with the disc of the face, cutting the
    // slice off at kFace.
    return std::max(edge, r - kFace);
  };
}

SpriteArt Wheel() {
  // At least two slices: an empty list would divide by zero, and a single slice's half width of
  // 180 would bring the sine in Slice back to 0 along its middle.
  const int n = std::max<int>(2, static_cast<int>(GameSettingScriptable::Instance().SpinWheelPieces.size()));
  Bitmap bitmap = Bitmap::Blank(kWheel, kWheel);
  Painter painter(bitmap);
  painter.Fill(Circle({kC, kC - 6}, kRim), Color::black().WithAlpha(0.3f), 8);
  // A full gold disc; the slices then cover it up to kFace, leaving a rim 20 pixels wide.
  painter.Fill(Circle({kC, kC}, kRim), Linear({0, kC - kRim}, {0, kC + kRim}, {{0, Rgb(200, 130, 20)}, {1, Rgb(255, 215, 90)}}));
  for (int k = 0; k < n; ++k) {
    // The eight colours repeat, so piece 8 has the same colour as piece 0.
    const Color base = kSlices[k % std::size(kSlices)];
    painter.Fill(Slice(k, n), Radial({kC, kC}, kFace, {{0, Shade(base, 0.35f)}, {1, base}}));
  }
  for (int k = 0; k < n; ++k) {  // white lines between the slices and a stud on the rim at each
    // The extra half step lands on the border between pieces k and k + 1. With n = 8, k = 0 gives
    // 112.5 degrees.
    const float deg = 90.0f + 360.0f * (static_cast<float>(k) + 0.5f) / static_cast<float>(n);
    const Vector2 out{kC + kFace * std::cos(deg * kPi / 180), kC + kFace * std::sin(deg * kPi / 180)};
    painter.Fill(Capsule({kC, kC}, out, 2.5f), Color::white().WithAlpha(0.9f));
    // Radius 236 is midway between the face (226) and the rim's edge (246).
    const Vector2 stud{kC + (kRim - 10) * std::cos(deg * kPi / 180), kC + (kRim - 10) * std::sin(deg * kPi / 180)};
    painter.Fill(Circle(stud, 7), Rgb(255, 248, 220));
  }
  return {std::move(bitmap), 100, {0.5f, 0.5f}, {}};
}

SpriteArt Pointer() {
  Bitmap bitmap = Bitmap::Blank(128, 160);
  Painter painter(bitmap);
  // One united shape, so the shadow and the gradient run across head and tip without a seam. The
  // tip is at y = 8, the lower end.
  const Sdf marker = Union(Circle({64, 104}, 44), Polygon({{26, 86}, {102, 86}, {64, 8}}));
  painter.Fill(Moved(marker, {0, -5}), Color::black().WithAlpha(0.3f), 5);
  painter.Fill(marker, Linear({0, 8}, {0, 148}, {{0, Rgb(200, 40, 50)}, {1, Rgb(255, 100, 100)}}));
  painter.Fill(Circle({64, 104}, 18), Rgb(255, 240, 240));
  return {std::move(bitmap), 100, {0.5f, 0.5f}, {}};
}

}  // namespace

void RegisterWheelArt() {
  SpriteLibrary::Register("spin/wheel", Wheel);
  SpriteLibrary::Register("spin/pointer", Pointer);
}
