#pragma once
// A rectangular tap area, in the local space of its transform (it turns and scales
// with it).

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

class BoxCollider2D : public Component {
 public:
  Vector2 size{1, 1};
  Vector2 offset;

  // Whether the world point lies inside the box (edges included).
  bool OverlapPoint(Vector2 worldPoint) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
