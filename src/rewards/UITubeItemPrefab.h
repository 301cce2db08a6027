#pragma once
// A tube skin's cell of the collection (see UIItemPrefab).
#include "rewards/UIItemPrefab.h"

class UITubeItemPrefab : public UIItemPrefab {
 public:
  UITubeItemPrefab() : UIItemPrefab(ESkinKind::Tube) {}
};
