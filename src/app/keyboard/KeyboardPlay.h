#pragma once
// Playing with the keyboard alone. The arrow keys move a focus ring over what a tap could
// reach now (FocusTargets.h: the tubes and the buttons of the screen in front, popups
// included); Return or Space presses what has the focus as a tap would. Escape presses the
// way back of the screen in front (a button marked `cancel`) or else pauses a level in
// play; Ctrl+Z, R, H and T press the gameplay screen's undo, restart, hint and extra-tube
// buttons while that screen is in front. The ring shows from the first arrow key and hides
// when the mouse is used or its target goes away (it comes back with it); a new scene
// starts with no focus.
#include <string>
#include <vector>

#include "app/keyboard/FocusTargets.h"
#include "platform/engine/Key.h"
#include "platform/singletons/SingletonMonoDontDestroy.h"

class Image;

class KeyboardPlay : public SingletonMonoDontDestroy<KeyboardPlay> {
 public:
  Image* ring = nullptr;  // on a canvas above every other, in screen pixels; set by the builder

  void KeyDown(EKey key);
  // What has the focus: a control's name, "tube N" (from 0) or "" with no focus.
  std::string FocusName() const;

 protected:
  void Initialization() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  const FocusTarget* Focused() const;
  const FocusTarget* InitialTarget() const;
  void Move(Vector2 direction);
  void Press();
  void Back();
  void PressNamed(const char* name);
  void PlaceRing();

  std::vector<FocusTarget> _targets;  // refreshed for each key and each frame the ring shows
  const GameObject* _focus = nullptr; // compared with live targets only, never followed
  bool _shown = false;                // the player is using the keyboard
};

// The keyboard's persistent object with its ring; built once, with the first scene.
void BuildKeyboardPlay();
