/*
 * Each setter copies the whole value, changes one component and writes it back, so the other
 * components keep what they held at the time of the call.
 */
#include "state/OrvGameUtils.h"

#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"

void OrvGameUtils::SetLocalPositionY(Transform& xtran, float posY) {
  Vector3 position = xtran.localPosition();
  position.y = posY;
  xtran.SetLocalPosition(position);
}

void OrvGameUtils::SetScaleY(Transform& xtran, float scaleY) {
  Vector3 scale = xtran.localScale();
  scale.y = scaleY;
  xtran.SetLocalScale(scale);
}

void OrvGameUtils::SetAlpha(SpriteRenderer& renderer, float alpha) { renderer.color = renderer.color.WithAlpha(alpha); }
