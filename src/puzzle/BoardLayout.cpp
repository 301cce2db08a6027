/*
 * Chooses the number of rows from the tube count, takes the width from the longest row, and
 * derives the camera size from that width. The width must be final before RowOffset is called,
 * because the height of the outer rows depends on it.
 */
#include "puzzle/BoardLayout.h"

#include <algorithm>
#include <cmath>

namespace {

int CeilDiv(int a, int b) { return (a + b - 1) / b; }

// Appends a row of `count` tubes centred on x = 0 at height y.
void AppendRow(std::vector<Vector2>& out, int count, float y, float d) {
  for (int j = 0; j < count; ++j) {
    // Three tubes at d = 1 stand at -1, 0 and 1; four stand at -1.5, -0.5, 0.5 and 1.5.
    out.push_back({(static_cast<float>(j) - static_cast<float>(count - 1) / 2.0f) * d, y});
  }
}

// Vertical offset of the outer rows from the centre.
float RowOffset(float expectWidth, float screenAspect, float divisor) {
  return expectWidth / std::pow(1.7f, screenAspect) / divisor / std::pow(1.04f, expectWidth);
}

}  // namespace

HolderLayout ComputeHolderLayout(int totalTube, float d, float screenAspect) {
  HolderLayout layout;
  const int n = std::max(totalTube, 0);
  layout.positions.reserve(static_cast<size_t>(n));
  float width = 4 * d;
  if (n <= 4) {
    width = std::max(width, static_cast<float>(n) * d);
    AppendRow(layout.positions, n, 0.25f, d);
  } else if (n <= 10) {
    const int top = CeilDiv(n, 2);
    width = std::max({width, d * static_cast<float>(top + 1), 2.1f});
    const float y = RowOffset(width, screenAspect, 2.3f);
    AppendRow(layout.positions, top, y, d);
    AppendRow(layout.positions, n - top, -y, d);
  } else {
    // With n = 11, top is 4, middle is CeilDiv(7, 2) = 4 and the bottom row gets the remaining 3,
    // so a lower row is never longer than the one above.
    const int top = std::max(CeilDiv(n, 3), 4);
    const int middle = CeilDiv(n - top, 2);
    width = std::max({width, d * static_cast<float>(top + 1), 2.9f});
    const float y = RowOffset(width, screenAspect, 1.5f);
    AppendRow(layout.positions, top, y, d);
    AppendRow(layout.positions, middle, 0, d);
    AppendRow(layout.positions, n - top - middle, -y, d);
  }
  layout.expectWidth = width;
  layout.cameraSize = width * 1.08f * std::pow(0.97f, width) + 0.25f;
  return layout;
}
