// The win popup's buttons, the coin payment with its effect, and the two ways out. Every
// way out releases the music pause the board set when the level was won.
#include <memory>

#include "ads/AdsController.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"
#include "platform/services/Log.h"
#include "rewards/GoldChangeEffect.h"
#include "rewards/UIWinPopup.h"
#include "rewards/WinHandOver.h"
#include "state/AudioManager.h"
#include "state/DataManager.h"
#include "state/DontDestroyManager.h"
#include "state/GameSettingScriptable.h"
#include "state/SceneNames.h"

namespace {

constexpr float kNextLevelAfterTap_s = 0.1f;  // real time
constexpr float kAfterPlainReward_s = 2.0f;   // game time
constexpr float kAfterBonus_s = 2.5f;         // game time

void PlaySfx(const char* name) {
  AudioManager::Instance().PlaySfx(name, true);
}

void ReleaseMusic() {
  AudioManager::Instance().SetPause(false);
}

void Hide(Button* button) {
  if (button) button->gameObject().SetActive(false);
}

void ManagerLoadNextLevel() {
  DontDestroyManager::Instance().LoadNextLevel();
}

// The board camera's world units in screen pixels, the units of the popup's canvas.
float BoardUnitsToPixels(float units) {
  const Camera* camera = Camera::main();
  if (!camera || camera->orthographicSize <= 0) return units;
  return units * static_cast<float>(Screen::height()) / (2 * camera->orthographicSize);
}

void AddCoins(int32_t amount) { DontDestroyManager::SetCoins(DontDestroyManager::Coins() + amount); }

}  // namespace

void UIWinPopup::HandleCoinBtn_Click() {
  PlaySfx("ws_Btn");
  if (_type == EWinKind::Replay)
    Invoke(kNextLevelAfterTap_s, [] { OpenLevelList(); }, ETimeKind::Real);
  else
    Invoke(kNextLevelAfterTap_s, [] { ManagerLoadNextLevel(); }, ETimeKind::Real);
  ReleaseMusic();
}

void UIWinPopup::HandleNoThank_Click() {
  PlaySfx("ws_Btn");
  const int32_t amount = IsChallengeMode() ? (data ? data->reward : 0) : GameSettingScriptable::Instance().CoinBasic;
  AddCoins(amount);
  if (startPos) PayCoins(*startPos, amount);
  PlaySfx("ws_Coin");
  Invoke(kAfterPlainReward_s, [this] { AfterClick(); }, ETimeKind::Game);
}

void UIWinPopup::HandleWatchAdsGetCoin_Click() {
  PlaySfx("ws_Btn");
  AdsController* ads = AdsController::Instance();
  if (!ads) {
    Log::Warn("UIWinPopup: no advert controller; no bonus");
    return;
  }
  // With no advert ready the controller only shows its notice and never calls back, so
  // the choice stays as it is. Only an advert that really shows puts the way out aside.
  if (ads->IsRewardedReady()) HoldChoiceForAdvert();
  const std::weak_ptr<bool> alive = _alive;
  const auto still = [alive] {
    const std::shared_ptr<bool> flag = alive.lock();
    return flag && *flag;
  };
  ads->ShowRewarded([this, still] { if (still()) OnBonusWatched(); },
                    [this, still] { if (still()) RestoreChoice(); });
}

void UIWinPopup::HoldChoiceForAdvert() {
  _badgeWasShown = _getCoinFirst && _getCoinFirst->activeSelf();
  if (_getCoinFirst) _getCoinFirst->SetActive(false);
  Hide(_noThank);
  CancelInvoke(_noThankStep);
}

// The advert failed or was closed before its end: the popup goes on as if it had not been
// asked, "No, thanks" coming back at its time of the timeline (at once when that has passed).
void UIWinPopup::RestoreChoice() {
  if (_getCoinFirst && _badgeWasShown) _getCoinFirst->SetActive(true);
  ShowNoThankLater(static_cast<float>(_noThankAt_s - Time::unscaledTime()));
}

void UIWinPopup::OnBonusWatched() {
  PlaySfx("ws_Coin");
  const Transform& from = _watchAdsGetCoin ? _watchAdsGetCoin->transform() : *startPos;
  if (IsChallengeMode()) {
    const int32_t amount = (data ? data->reward : 0) * kChallengeBonusFactor;
    AddCoins(amount);
    PayCoins(from, amount);
    Invoke(kAfterPlainReward_s, [this] { AfterClick(); }, ETimeKind::Game);
  } else {
    const int32_t amount = GameSettingScriptable::Instance().CoinWatchVideo;
    AddCoins(amount);
    PayCoins(from, amount);
    Invoke(kAfterBonus_s, [this] { LoadNextLevel(); }, ETimeKind::Game);
  }
}

void UIWinPopup::HandleChest_Click() {
  PlaySfx("ws_Btn");
  OpenChestPopup();
}

void UIWinPopup::HandleShowCoin_Click() {
  PlaySfx("ws_Btn");
  OpenCoinPopup();
}

void UIWinPopup::PayCoins(const Transform& from, int32_t amount) {
  if (_showCoin) _showCoin->gameObject().SetActive(true);
  if (_getCoinFirst) _getCoinFirst->SetActive(false);
  Hide(_coinBtn);
  Hide(_watchAdsGetCoin);
  Hide(_noThank);
  CancelInvoke(_noThankStep);
  if (endPos && tarGetTextCoin)
    GoldChangeEffect(from, *endPos, GameSettingScriptable::Instance().TimeCoinAnim, amount, *tarGetTextCoin);
}

void UIWinPopup::GoldChangeEffect(const Transform& from, const Transform& to, float duration_s, int32_t amount,
                                  Text& targetText) {
  const CoinEffectDesc desc{.coinTemplate = &coinPrefabs, .coinParent = coinHolder, .spread = BoardUnitsToPixels(coinSpread),
                            .scaleCoins = true, .count = ECoinCount::Coins};
  if (!coinHolder || !coinPrefabs.make) {
    StopAllRoutines();
    WriteNumber(targetText, DontDestroyManager::Coins());
    return;
  }
  ::GoldChangeEffect(*this, desc, from, to, duration_s, amount, targetText);
}

void UIWinPopup::LoadNextLevel() {
  Hide(_showCoin);
  ManagerLoadNextLevel();
  ReleaseMusic();
}

void UIWinPopup::AfterClick() {
  Hide(_showCoin);
  if (AdsController* ads = AdsController::Instance()) ads->ShowInterstitial(DontDestroyManager::LevelUnlock());
  if (IsChallengeMode()) {
    HidePopup();
    OpenChallengePanel();
    DontDestroyManager::LoadScene(scenes::kMenu);
  } else {
    ManagerLoadNextLevel();
  }
  ReleaseMusic();
}
