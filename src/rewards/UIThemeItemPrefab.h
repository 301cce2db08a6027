#pragma once
// A theme's cell of the collection (see UIItemPrefab).
#include "rewards/UIItemPrefab.h"

class UIThemeItemPrefab : public UIItemPrefab {
 public:
  UIThemeItemPrefab() : UIItemPrefab(ESkinKind::Theme) {}
};
