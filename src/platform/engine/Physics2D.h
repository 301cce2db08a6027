#pragma once
// Point queries over the enabled box colliders of active objects.

#include <vector>

#include "platform/engine/Vector.h"

class BoxCollider2D;

class Physics2D {
 public:
  // The collider at the point enabled most recently, or nullptr.
  static BoxCollider2D* OverlapPoint(Vector2 worldPoint);
  // Appends every collider at the point to `out`; answers how many were added.
  static int OverlapPointAll(Vector2 worldPoint, std::vector<BoxCollider2D*>& out);
};
