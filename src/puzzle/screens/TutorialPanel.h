#pragma once
// The how-to-play panel: the rules in a few lines and a close button, opened from the
// pause panel's help button through the panel manager. It scales in and out.
#include "state/screens/FrameworkPanel.h"

class Button;
class Transform;

class TutorialPanel : public FrameworkPanel {
 public:
  Button* _closeBtn = nullptr;
  Transform* scalePanel = nullptr;  // the part that scales in and out

  bool Show() override;
  void Hide() override;
  bool IsOpen() const override;

 protected:
  void Start() override;
};
