#pragma once
// Draws every renderer below its object as one block at the group's place in the
// drawing order; inside the block, the renderers' own orders apply.

#include "platform/engine/Component.h"
#include "platform/engine/Sorting.h"

class SortingGroup : public Component {
 public:
  SortingKey sorting;
};
