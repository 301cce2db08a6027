#pragma once
// The pause panel: opened through the panel manager's pause entry (Escape, the window
// losing focus) over a level in play. While it is open the board's state is Pause, so no
// tap reaches the tubes; closing it gives the board back the state it had. Its close
// button hides it, its menu button leaves the level for the menu (a challenge board is
// kept first, as the back button keeps it). Its `scalePanel` scales in when shown and out
// when hidden through PopupScale.h, the same animation as every UIBasicPopup's.
#include "puzzle/LevelManager.h"
#include "state/screens/FrameworkPanel.h"

class Button;
class Transform;
class UIGamePlay;

class PausePanel : public FrameworkPanel {
 public:
  Button* _closeBtn = nullptr;
  Button* _menuBtn = nullptr;
  Button* _helpBtn = nullptr;  // opens the how-to-play panel over it
  Transform* scalePanel = nullptr;  // the part that scales in and out
  UIGamePlay* gameplay = nullptr;   // keeps a challenge board when the menu button leaves

  // Opens over the board in play and pauses it; false (nothing changes) when there is no
  // board, it is not being played, or the panel is already open.
  bool Show() override;
  // Gives the board its state back, scales the panel out, then hides the whole object.
  void Hide() override;
  bool IsOpen() const override { return _open; }
  void HandleCloseBtn_Click();
  void HandleMenuBtn_Click();

 protected:
  void Start() override;

 private:
  void RestoreBoard();

  bool _open = false;
  LevelManager::State _stateBefore = LevelManager::State::Playing;
};
