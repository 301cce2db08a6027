#pragma once
// The coin popup: watch an advert for coins. The advert's completion pays `CoinPopup` of
// the settings, closes the popup and plays the coin effect toward the counter of the
// screen underneath (the challenge list's or the menu's).
#include <any>
#include <functional>

#include "state/screens/UIBasicPopup.h"

class UICoinPopup : public UIBasicPopup {
 public:
  Button* _watchVideoBtn = nullptr;     // set in the scene
  // Plays "ws_Btn" and asks for a rewarded advert; nothing is paid unless it completes.
  void HandleWatchVideoBtn_Click();

 protected:
  void Start() override;

 private:
  void OnAdvertWatched();
};
