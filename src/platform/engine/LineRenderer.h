#pragma once
// A straight line between two points (the falling stream of a pour).

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Sorting.h"
#include "platform/engine/Vector.h"

class LineRenderer : public Component {
 public:
  Vector3 positions[2];       // world points when useWorldSpace, else local to the transform
  bool useWorldSpace = true;
  float startWidth = 0.1f;    // world units
  float endWidth = 0.1f;
  Color startColor;
  Color endColor;
  SortingKey sorting;

  void SetPosition(int index, Vector3 position) { positions[index == 0 ? 0 : 1] = position; }
  Vector3 GetPosition(int index) const { return positions[index == 0 ? 0 : 1]; }
};
