#pragma once
// A sprite-shaped mask: sprites below the same group that ask for it are drawn only
// inside (or only outside) the mask's sprite. With a custom range, it masks renderers
// whose order lies in (backSortingOrder, frontSortingOrder].

#include <string>

#include "platform/engine/Component.h"

class SpriteMask : public Component {
 public:
  std::string sprite;
  bool isCustomRangeActive = false;
  int frontSortingOrder = 0;
  int backSortingOrder = 0;
};
