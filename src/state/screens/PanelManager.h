#pragma once
// The screen framework's panel manager: where the game reaches its small panels without
// knowing which scene or library built them. A builder registers the panel it makes; the
// panel leaves the manager when it is freed.
//   Escape key        -> Escape(): closes an open pause panel, else the pause entry
//   window focus lost -> Pause()
//   menu, replay won  -> ShowLevels()
class FrameworkPanel;

class PanelManager {
 public:
  static inline FrameworkPanel* pausePanel = nullptr;
  static inline FrameworkPanel* tutorialPanel = nullptr;
  static inline FrameworkPanel* levelsPanel = nullptr;

  // The pause entry: opens the pause panel over a level in play. False (nothing changes)
  // when no level is being played or the panel is already open.
  static bool Pause();
  // The Escape key (or a phone's back key): closes the pause panel when it is open,
  // otherwise takes the pause entry.
  static void Escape();
  // Opens the level list; false when the game has none.
  static bool ShowLevels();
  static bool ShowTutorial();
};
