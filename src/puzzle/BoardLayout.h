#pragma once
// Where the tubes of a board stand and how far the camera must see: one, two or three
// centred rows, handed out row by row from the top, left to right. Rows move closer
// together on wider screens. A pure function, so the board and the tests share it.

#include <vector>

#include "platform/engine/Vector.h"

struct HolderLayout {
  std::vector<Vector2> positions;  // one per tube, board order, world units
  float expectWidth = 0;           // width the rows need, world units
  float cameraSize = 0;            // orthographic half height that shows them
};

// Layout of `totalTube` tubes spaced `minDistance2Tube` apart (settings' MinDistance2Tube)
// on a screen of `screenAspect` = width / height in pixels.
HolderLayout ComputeHolderLayout(int totalTube, float minDistance2Tube, float screenAspect);
