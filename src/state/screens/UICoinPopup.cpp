#include "state/screens/UICoinPopup.h"

#include "ads/AdsController.h"
#include "platform/engine/Button.h"
#include "platform/services/Log.h"
#include "state/AudioManager.h"
#include "state/DataManager.h"
#include "state/DontDestroyManager.h"
#include "state/GameSettingScriptable.h"
#include "state/screens/CoinCounter.h"
#include "state/screens/PopupScale.h"

namespace {

void PlayCoinEffect(ECoinCounter counter) {
  if (UIBasicPopup* effect = DontDestroyManager::Instance().ShowCoin) effect->ShowPopup({}, {}, counter);
}

}  // namespace

void UICoinPopup::Start() {
  UIBasicPopup::Start();
  if (_watchVideoBtn) _watchVideoBtn->onClick.Add(this, [this] { HandleWatchVideoBtn_Click(); });
}

void UICoinPopup::ShowPopup(std::function<void()> onOK, std::function<void()> onClose, const std::any& data) {
  ScalePanelIn(UiCoinTransform);
  UIBasicPopup::ShowPopup(std::move(onOK), std::move(onClose), data);
}

void UICoinPopup::HidePopup() {
  ScalePanelOut(UiCoinTransform, [this] { UIBasicPopup::HidePopup(); });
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
