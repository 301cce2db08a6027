#pragma once
// A sprite drawn at its transform: a named picture, tinted, with its own material.

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/Sorting.h"

enum class ESpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteRenderer : public Component {
 public:
  std::string sprite;  // sprite name; empty draws nothing
  Color color;         // tint and alpha
  bool flipX = false;
  bool flipY = false;
  SortingKey sorting;  // layer and order; a SortingGroup above overrides it between groups
  Material material;   // this renderer's own parameters
  ESpriteMaskInteraction maskInteraction = ESpriteMaskInteraction::None;
};
