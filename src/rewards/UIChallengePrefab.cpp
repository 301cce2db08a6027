/*
 * Drives one challenge card from the player's saved record. Init looks the record up by level and
 * SetState turns its three flags into icons and buttons; a challenge without a record shows as
 * locked. Buying with coins or watching an advert sets hasPurchase, then refreshes the whole list
 * through the panel, which calls Init on this card again. The record is therefore what decides the
 * display, and it must be changed before the refresh.
 */
#include "rewards/UIChallengePrefab.h"

#include <algorithm>
#include <string>

#include "ads/AdsController.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "rewards/GoldChangeEffect.h"
#include "rewards/UIChallengePanel.h"
#include "state/AudioManager.h"
#include "state/DataManager.h"
#include "state/DontDestroyManager.h"
#include "state/GameSettingScriptable.h"
#include "state/screens/UICoinPopup.h"

namespace {

constexpr float kSpread = 75;  // canvas units

void PlaySound(const char* name) {
  AudioManager::Instance().PlaySfx(name, true);
}

void Show(GameObject* object, bool visible) {
  if (object != nullptr) object->SetActive(visible);
}

void Show(Button* button, bool visible) {
  if (button != nullptr) button->gameObject().SetActive(visible);
}

// The result points into the player's own list, so writing through it changes the saved state;
// nullptr means the challenge has no record yet.
SaveLevelChallenge* FindRecord(int32_t level) {
  DataManager* store = &DataManager::Instance();
  if (store == nullptr) return nullptr;
  auto& records = store->playerData.levelChallengeUnlock;
  const auto found =
      std::find_if(records.begin(), records.end(), [level](const SaveLevelChallenge& r) { return r.level == level; });
  return found != records.end() ? &*found : nullptr;
}

}  // namespace

void UIChallengePrefab::Start() {
  UIBasicPopup::Start();
  if (goBtn) goBtn->onClick.Add(this, [this] { HandleGoButton_Click(); });
  if (playCoinBtn) playCoinBtn->onClick.Add(this, [this] { HandlePlayCoinButton_Click(); });
  if (playAdsBtn) playAdsBtn->onClick.Add(this, [this] { HandlePlayAdsButton_Click(); });
}

void UIChallengePrefab::Init(const LevelChallenge& level, UIChallengePanel& panel, int position) {
  data = level;
  parent = &panel;
  // `position` counts from 0 and the number on the card from 1, so position 0 shows as 1.
  index = position + 1;
  gameObject().SetActive(true);
  Init();
}

void UIChallengePrefab::Init() {
  // Looked up again at each refresh, so a record added since the last one is picked up.
  saveLevel = FindRecord(data.level);
  if (saveLevel != nullptr)
    SetState(saveLevel->hasUnlock, saveLevel->hasDone, saveLevel->hasPurchase);
  else
    SetState(false, false, false);
}

// On an unlocked card exactly one of the three buttons shows: go when purchased, otherwise the
// advert replay when done, otherwise the coin price. Unlocked and done but not purchased, for
// example, gives the tick and the advert button; once purchased, the open lock and go join the
// tick.
void UIChallengePrefab::SetState(bool hasUnlock, bool hasDone, bool hasPurchase) {
  if (numberTxt) WriteNumber(*numberTxt, index);
  Show(cardInActive, !hasUnlock);
  if (completeLevelTxt) {
    completeLevelTxt->gameObject().SetActive(!hasUnlock);
    completeLevelTxt->text = "Level " + std::to_string(data.level);
  }
  // Does not look at hasUnlock, so a locked card and one for sale both carry the lock.
  Show(iconLock, !hasPurchase && !hasDone);
  Show(iconTick, hasUnlock && hasDone);
  Show(iconUnlock, hasUnlock && hasPurchase);
  Show(buttons, hasUnlock);
  Show(goBtn, hasUnlock && hasPurchase);
  Show(playCoinBtn, hasUnlock && !hasPurchase && !hasDone);
  if (playCoinTxt) WriteNumber(*playCoinTxt, data.unlockCost);
  Show(playAdsBtn, hasUnlock && hasDone && !hasPurchase);
}

SaveLevelChallenge& UIChallengePrefab::RecordOrNew() {
  saveLevel = FindRecord(data.level);
  if (saveLevel == nullptr) saveLevel = &DataManager::Instance().playerData.AddLevelChallenge(data);
  return *saveLevel;
}

void UIChallengePrefab::HandlePlayCoinButton_Click() {
  SaveLevelChallenge& record = RecordOrNew();
  PlaySound("ws_Btn");
  // Having exactly the price is enough: with a cost of 200, 200 coins buy the challenge and 199
  // open the coin popup.
  if (DontDestroyManager::Coins() < data.unlockCost) {
    if (DontDestroyManager* manager = &DontDestroyManager::Instance(); manager && manager->CoinPopup)
      manager->CoinPopup->ShowPopup();
  } else {
    // The amount is negative because the price counts down. This is display alone: the balance
    // changes in SetCoins below, whether or not the scene parts for the effect are set.
    if (startPos && endPos && playCoinTxt)
      GoldChangeEffect(*startPos, *endPos, GameSettingScriptable::Instance().TimeCoinAnim, -data.unlockCost,
                       *playCoinTxt);
    PlaySound("ws_Coin");
    // Set before RefreshList, which redraws the card from the record; otherwise the price button
    // would come back.
    record.hasPurchase = true;
    DontDestroyManager::SetCoins(DontDestroyManager::Coins() - data.unlockCost);
    ShowGo();
  }
  RefreshList();
}

void UIChallengePrefab::HandlePlayAdsButton_Click() {
  // Makes sure a record exists before the advert starts, since the callback looks it up and grants
  // nothing without one.
  RecordOrNew();
  PlaySound("ws_Btn");
  AdsController* ads = AdsController::Instance();
  if (ads == nullptr) return;
  // With no advert ready the controller shows its notice and never calls back: the card
  // keeps its replay button, so the player can try again or close the list.
  ads->ShowRewarded([this] {
    // Searched for again by level, because the callback comes later and should not depend on a
    // pointer taken at the click.
    SaveLevelChallenge* record = FindRecord(data.level);
    if (record == nullptr) return;
    record->hasPurchase = true;
    DataManager::Instance().RequestSave();
    ShowGo();
    RefreshList();
  });
}

void UIChallengePrefab::HandleGoButton_Click() {
  PlaySound("ws_Btn");
  DontDestroyManager::LoadGame(DontDestroyManager::GetLevel(data.level));
  // The list stays up briefly after the load is requested and then hides on a timer.
  if (parent != nullptr) parent->HideAfterStart();
}

// Switches the buttons at once; the refresh that follows reaches the same result from hasPurchase.
void UIChallengePrefab::ShowGo() {
  Show(playAdsBtn, false);
  Show(playCoinBtn, false);
  Show(goBtn, true);
}

void UIChallengePrefab::RefreshList() {
  // The panel is normally open here, so this refreshes every card and keeps the page instead of
  // jumping to the furthest one.
  if (parent != nullptr) parent->ShowPopup({}, {}, {});
}

void UIChallengePrefab::GoldChangeEffect(const Transform& from, const Transform& to, float duration_s, int32_t amount,
                                         Text& targetText) {
  const CoinEffectDesc desc{.coinTemplate = &coinIcon, .coinParent = coinHolder, .spread = kSpread,
                            .scaleCoins = true, .count = ECoinCount::Price};
  // Without a holder or a way to make coins there is nothing to fly, so any running count is
  // stopped and the text goes straight to 0, the end of a price count-down.
  if (coinHolder == nullptr || !coinIcon.make) {
    StopAllRoutines();
    targetText.text = "0";
    return;
  }
  ::GoldChangeEffect(*this, desc, from, to, duration_s, amount, targetText);
}
