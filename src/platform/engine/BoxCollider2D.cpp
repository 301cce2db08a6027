/*
 * Lists the collider in the registry while it is enabled and tests points by bringing them into
 * the transform's local space, where the box is axis-aligned however the object is turned.
 */
#include "platform/engine/BoxCollider2D.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RegistrySystem.h"

void BoxCollider2D::OnEnable() { Engine::Current().registry().colliders.Add(*this); }

void BoxCollider2D::OnDisable() { Engine::Current().registry().colliders.Remove(*this); }

bool BoxCollider2D::OverlapPoint(Vector2 worldPoint) const {
  const Vector3 scale = transform().lossyScale();
  if (scale.x == 0 || scale.y == 0) return false;  // squashed flat: no area to hit
  const Vector3 local = transform().InverseTransformPoint(Vector3(worldPoint, transform().position().z));
  // A negative size covers the same area as its positive twin: size.x of -2 still reaches 1 to
  // each side of offset.x.
  const float halfWidth = std::abs(size.x) / 2;
  const float halfHeight = std::abs(size.y) / 2;
  return std::abs(local.x - offset.x) <= halfWidth && std::abs(local.y - offset.y) <= halfHeight;
}
