#pragma once
// The help offer: shown when the player taps a help button whose counter is empty. It
// sells that help for coins or for a rewarded advert, and stays open so the player can
// buy again. One instance lives with the game manager across scenes
// (DontDestroyManager::MoreHelp).
#include "state/screens/UIBasicPopup.h"

class GameObject;
class Text;
class Transform;
class UIGamePlay;

// Which help is offered.
enum class EHelpType : int { None = 0, Undo = 1, Hint = 2, AddTube = 3 };

class UIMoreHelp : public UIBasicPopup {
 public:
  // Scene parts, set by the builder.
  Button* claimBtn = nullptr;    // the help for a rewarded advert
  Button* useCoinBtn = nullptr;  // the help for PurcharseForHelp coins
  Button* showCoinBtn = nullptr; // opens the coin shop
  GameObject* iconUndo = nullptr;
  GameObject* iconHint = nullptr;
  GameObject* iconAddTube = nullptr;
  Text* holderCoinTxt = nullptr;  // the player's coins
  Text* helpText = nullptr;       // what the advert gives: "x3", "x2" or "x1"
  Text* useCoinText = nullptr;    // what the coins buy, and for how many
  UIGamePlay* gameplay = nullptr;      // the gameplay screen of the running level, if any

  // Shows the offer for one help.
  void ShowPopup(EHelpType help, std::function<void()> onOK = {}, std::function<void()> onClose = {},
                 const std::any& data = {});

  void HandleClaim_Click();
  void HandleUseCoin_Click();
  void HandleShowCoin_Click();

  EHelpType ShownHelp() const;

 protected:
  void Start() override;
  void OnHidden() override;  // no help is shown any more

 private:
  using UIBasicPopup::ShowPopup;
  void ShowIcons(EHelpType type);
  void RefreshCoinText();
};

// Uses granted for one rewarded advert of each help.
int AdvertHelpAmount(EHelpType type);
// Adds `amount` uses of help `type` to its counter.
void GrantHelp(EHelpType type, int amount);
