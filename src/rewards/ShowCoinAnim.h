#pragma once
// The small persistent popup the coin popup opens after paying its advert reward: coins
// fly to the menu's counter (left) or the challenge list's (right), which counts up, and
// the popup hides itself 2.5 s later. One lives under the game manager (its ShowCoin).
#include <any>
#include <functional>

#include "rewards/SmartPool.h"
#include "state/screens/CoinCounter.h"
#include "state/screens/UIBasicPopup.h"

class Text;
class Transform;

class ShowCoinAnim : public UIBasicPopup {
 public:
  PoolTemplate coinIcon;
  Transform* startPos = nullptr;
  Transform* holderCoin = nullptr;
  Transform* leftHoldCoin = nullptr;
  Transform* rightHoldCoin = nullptr;
  Text* coinTextLeft = nullptr;   // each inside its own container object
  Text* coinTextRight = nullptr;

  // `data`, an ECoinCounter, picks the counter; without one the popup only shows for
  // 2.5 s. The callbacks are not used.
  void ShowPopup(std::function<void()> onOK = {}, std::function<void()> onClose = {},
                 const std::any& data = {}) override;
};

// Builds the popup, hidden, under `canvas` (a canvas of the persistent shared popups).
ShowCoinAnim* BuildShowCoinAnim(Transform& canvas);
