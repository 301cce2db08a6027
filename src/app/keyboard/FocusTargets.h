#pragma once
// What the keyboard's focus can rest on: exactly what a tap could reach now. A button
// counts when it is visible and interactable and a tap at its centre would press it (so
// the buttons behind a popup's dimmed frame drop out by themselves); a tube counts while
// the board takes taps and no UI covers it.
#include <vector>

#include "platform/engine/Rect.h"

class Button;
class GameObject;
class TubeController;

struct FocusTarget {
  Button* button = nullptr;        // one of the two is set
  TubeController* tube = nullptr;
  int tubeIndex = -1;              // board order, for the dump ("tube 2")
  Rect screen;                     // pixels, origin lower left

  GameObject* object() const;
};

// Replaces `out` with the targets of this moment: the tubes in board order, then the
// buttons in drawing order of their canvases.
void CollectFocusTargets(std::vector<FocusTarget>& out);
