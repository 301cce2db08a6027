#pragma once
// The "Colour symbols" switch of the settings popup: off until the player turns it on,
// kept in the second store ("KeyColorSymbols") like the sound switches, handed to the
// renderer at once (every layer and stream of the board then carries its colour's mark)
// and announced, so that the toggle and the menu's logo follow it.
#include "platform/engine/Event.h"
#include "state/AudioManager.h"

class ColorSymbolSwitch {
 public:
  // The toggle's on and off pictures, carried by the change event.
  static AudioReachedEventArgs pictures;
  static Event<const AudioReachedEventArgs&> OnChange;

  static bool IsOn();
  // Setting it (even to its current value): the renderer shows or hides the marks, the
  // store keeps it, the event is raised.
  static void Set(bool on);
  // Reloads the switch from storage (default off), raising the event.
  static void Refresh();
};
