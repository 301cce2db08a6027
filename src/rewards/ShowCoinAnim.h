#pragma once
// The small persistent popup the coin popup opens after paying its advert reward: coins
// fly to the menu's counter (left) or the challenge list's (right), which counts up, and
// the popup hides itself 2.5 s later. One lives under the game manager (its ShowCoin).
#include <any>
#include <functional>

#include "rewards/SmartPool.h"
#include "state/screens/UIBasicPopup.h"

class Text;
class Transform;

class ShowCoinAnim : public UIBasicPopup {
 public:
  static constexpr int kRightCounter = 1;  // challenge list
  static constexpr int kLeftCounter = 2;   // menu

  PoolTemplate coinIcon;
  Transform* startPos = nullptr;
  Transform* holderCoin = nullptr;
  Transform* leftHoldCoin = nullptr;
  Transform* rightHoldCoin = nullptr;
  Text* coinTextLeft = nullptr;   // each inside its own container object
  Text* coinTextRight = nullptr;

  using UIBasicPopup::ShowPopup;
  // `type` picks the counter; any other value only shows the popup for 2.5 s. The other
  // arguments are not used.
  void ShowPopup(int type, std::function<void()> onOK = {}, std::function<void()> onClose = {},
                 const std::any& data = {});
};

// Builds the popup, hidden, under `canvas` (a canvas of the persistent shared popups).
ShowCoinAnim* BuildShowCoinAnim(Transform& canvas);
