/*
 * Trades a rewarded advert for coins. The click only requests the advert; the payment, the hide
 * and the coin effect all hang on the callback passed with that request. Without an ads controller
 * the click just plays its sound.
 */
#include "state/screens/UICoinPopup.h"

#include "ads/AdsController.h"
#include "platform/engine/Button.h"
#include "platform/services/Log.h"
#include "state/AudioManager.h"
#include "state/DataManager.h"
#include "state/DontDestroyManager.h"
#include "state/GameSettingScriptable.h"
#include "state/screens/CoinCounter.h"

namespace {

void PlayCoinEffect(ECoinCounter counter) {
  // The counter travels as the popup's `std::any` data, so the effect must read it back as exactly
  // ECoinCounter.
  if (UIBasicPopup* effect = DontDestroyManager::Instance().ShowCoin) effect->ShowPopup({}, {}, counter);
}

}  // namespace

void UICoinPopup::Start() {
  UIBasicPopup::Start();
  if (_watchVideoBtn) _watchVideoBtn->onClick.Add(this, [this] { HandleWatchVideoBtn_Click(); });
}

void UICoinPopup::HandleWatchVideoBtn_Click() {
  AudioManager::Instance().PlaySfx("ws_Btn", true);
  if (AdsController* ads = AdsController::Instance()) ads->ShowRewarded([this] { OnAdvertWatched(); });
}

void UICoinPopup::OnAdvertWatched() {
  const bool challenge = DataManager::Instance().playerData.isChallengeMode;
  DontDestroyManager::SetCoins(DontDestroyManager::Coins() + GameSettingScriptable::Instance().CoinPopup);
  HidePopup();
  PlayCoinEffect(challenge ? ECoinCounter::Right : ECoinCounter::Left);
}
