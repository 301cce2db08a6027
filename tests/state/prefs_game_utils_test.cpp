// OrvGameUtils replaces one coordinate or channel and keeps the others.

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "state/OrvGameUtils.h"

namespace {

TEST(OrvGameUtilsTest, SettersChangeOnlyTheirCoordinate) {
  Engine engine;
  GameObject* wave = GameObject::Create("Wave");
  Transform& transform = wave->transform();
  // Each axis has a different value, so writing to the wrong coordinate, or copying one over
  // another, shows up in the comparison.
  transform.SetLocalPosition({1.5f, 2.0f, -3.0f});
  transform.SetLocalScale({0.5f, 0.75f, 2.0f});
  OrvGameUtils::SetLocalPositionY(transform, -4.25f);
  OrvGameUtils::SetScaleY(transform, 1.25f);
  EXPECT_EQ(transform.localPosition(), (Vector3{1.5f, -4.25f, -3.0f}));
  EXPECT_EQ(transform.localScale(), (Vector3{0.5f, 1.25f, 2.0f}));

  auto* sprite = wave->AddComponent<SpriteRenderer>();
  // The channels differ for the same reason. The new alpha of 0.3 matches none of them, so a
  // setter that touched red, green or blue would be noticed.
  sprite->color = Color{0.2f, 0.4f, 0.6f, 1.0f};
  OrvGameUtils::SetAlpha(*sprite, 0.3f);
  EXPECT_EQ(sprite->color, (Color{0.2f, 0.4f, 0.6f, 0.3f}));
}

}  // namespace
