#pragma once
// The small chest popup, from the menu's and the win popup's chest buttons: the next chest
// and the level that opens it ("Clear level N to open!!!"), or, when the last level won is
// a chest level whose chest was never recorded (the win popup was left before its bars
// ran), an open button that records and pays that chest and shows it opening. One lives
// under the game manager.
#include <any>
#include <functional>

#include "state/screens/UIBasicPopup.h"

class Button;
class GameObject;
class Text;
class Transform;

class UIChestPopup : public UIBasicPopup {
 public:
  Button* openBtn = nullptr;
  Button* continueBtn = nullptr;  // closes the popup
  Text* reachText = nullptr;
  Text* openText = nullptr;

  void ShowPopup(std::function<void()> onOK = {}, std::function<void()> onClose = {},
                 const std::any& data = {}) override;
  // The waiting state: which level to clear for the next chest.
  void ShowChest();
  void HandleOpenBtn_Click();

 protected:
  void Start() override;

 private:
  void ShowOpenState(bool open);
};

// Builds the popup, hidden, under `canvas` (the shared popups' canvas).
UIChestPopup* BuildChestPopup(Transform& canvas);
