#pragma once
// Base of the screen framework's small panels (pause, tutorial, level list): each scales
// its `scalePanel` in and out through PopupScale.h, as the popups do, and is reached
// through the PanelManager, which a panel leaves when it is freed with its scene.
#include "platform/engine/Component.h"

class FrameworkPanel : public Component {
 public:
  ~FrameworkPanel() override;

  // Opens the panel; false (nothing changes) when it cannot open now.
  virtual bool Show() = 0;
  virtual void Hide() = 0;
  virtual bool IsOpen() const = 0;
};
