#pragma once
// A tappable control. A tap is a press and release over the button (or a child of it);
// onClick is raised on release while the button is interactable and active. A button
// that is not interactable still catches the tap, so it never falls through.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class Image;

class Button : public Component {
 public:
  bool interactable = true;
  bool cancel = false;  // the way back of its screen: Escape presses it while it is in front
  Event<> onClick;
  Image* targetGraphic = nullptr;  // the image the button shows (set by the screen)

  // Raises onClick when the button can be clicked now (what a tap does).
  bool Click();
};
