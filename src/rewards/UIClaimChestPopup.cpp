/*
 * Runs each showing as a chain of timed steps. ShowPopup resets the state and schedules the
 * chest's flight and then that of its contents; a button choice leads to PlayOut, and AfterClick
 * schedules HidePopup, which puts the moved pieces back for the next showing. _choiceMade lets one
 * button decide a showing, and _hiding lets the closing steps run once. The advert's share sits in
 * a Doubling shared with the advert's callback, so it can outlast the showing it belongs to.
 */
#include "rewards/UIClaimChestPopup.h"

#include "ads/AdsController.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SkeletonAnimation.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tweens.h"
#include "rewards/GoldChangeEffect.h"
#include "rewards/UIWinPopup.h"
#include "rewards/WinRewards.h"
#include "state/AudioManager.h"
#include "state/DataManager.h"
#include "state/DontDestroyManager.h"
#include "state/GameSettingScriptable.h"

namespace {

constexpr float kLoading_s = 1.0f;        // real time, nothing shown
// Counts from the same moment as kLoading_s, so the contents start to fly in 1 s after the chest
// does.
constexpr float kItemsIn_s = 2.0f;        // real time from the call
constexpr float kFlyIn_s = 0.6f;
constexpr float kNoThanksAfterOpen_s = 1.0f;
constexpr float kAfterAdvert_s = 0.25f;   // real time
constexpr float kBoosterCount_s = 1.5f;
constexpr float kBoosterFlight_s = 1.5f;
// As long as the booster count and flight, and on the same clock, so hiding starts as they finish.
// Change the three together.
constexpr float kHideAfterPayOut_s = 1.5f;  // game time
constexpr float kHideDelay_s = 0.75f;       // real time
constexpr float kCoinSpread = 75;
constexpr float kContentStep = 230;  // canvas units between two contents

void PlaySfx(const char* name) {
  AudioManager::Instance().PlaySfx(name, true);
}

void SetVisible(GameObject* object, bool visible) {
  if (object) object->SetActive(visible);
}

void SetVisible(Button* button, bool visible) {
  if (button) button->gameObject().SetActive(visible);
}

void Label(Text* text, int32_t amount) {
  if (text) text->text = "x" + std::to_string(amount);
}

void PlaceAt(Transform* moving, const Transform* at) {
  if (moving && at) moving->SetPosition(at->position());
}

void MoveTo(Transform* moving, const Transform* to, float duration_s, Ease ease, ETimeKind clock) {
  if (moving && to) DOMove(*moving, to->position(), {.duration_s = duration_s, .ease = ease, .clock = clock});
}

}  // namespace

void UIClaimChestPopup::Start() {
  UIBasicPopup::Start();
  if (claimBtn) claimBtn->onClick.Add(this, [this] { HandleClaimAdsBtn_Click(); });
  if (noThanksBtn) noThanksBtn->onClick.Add(this, [this] { HandleNoThanks_Click(); });
}

// The advert callback holds this token weakly. Setting it to false also covers the time between
// this call and the object's destruction, when the token can still be locked.
void UIClaimChestPopup::OnDestroy() { *_alive = false; }

// The pointer is kept together with the win popup's own token, because that popup belongs to a
// level scene and can go before this one does. HidePopup checks the token before it uses the
// pointer.
void UIClaimChestPopup::RegisterWinPopup(UIWinPopup& popup) {
  winpopup = &popup;
  _winpopupAlive = popup.AliveToken();
}

void UIClaimChestPopup::ShowPopup(std::function<void()> onOK, std::function<void()> onClose, const std::any& data) {
  // A call during a showing is dropped, callbacks included, so the timers and the Doubling already
  // running are not disturbed.
  if (IsShown()) return;
  LoadDataChest();
  // Made after LoadDataChest, since it copies the loaded contents. Each showing gets a new object:
  // an advert callback left from an earlier showing still holds the old one and pays that chest,
  // not this one.
  _doubling = std::make_shared<Doubling>(Doubling{.contents = {undo, hint, addTube, coin}});
  _choiceMade = false;
  _hiding = false;
  UIBasicPopup::ShowPopup(std::move(onOK), std::move(onClose), data);
  SetVisible(stage, false);
  SetVisible(claimBtn, true);
  SetVisible(noThanksBtn, false);
  SetVisible(holderCoin, false);
  SetVisible(endBoosterPos, false);
  SetVisible(coinIcon, coin > 0);
  // Keeps the contents unseen until BringItemsIn scales them up.
  if (currentPosItem) currentPosItem->SetLocalScale({0, 0, 0});
  Invoke(kLoading_s, [this] { OpenChest(); }, ETimeKind::Real);
  Invoke(kItemsIn_s, [this] { BringItemsIn(); }, ETimeKind::Real);
}

void UIClaimChestPopup::LoadDataChest() {
  const DataManager& data = DataManager::Instance();
  // When no chest matches, the four amounts stay as the last load left them.
  if (const ChestItem* chest = ChestOfLevel(data.chestItems, data.playerData.tempChest)) {
    const ChestContents contents = ContentsOf(*chest);
    undo = contents.undo;
    hint = contents.hint;
    addTube = contents.addTube;
    coin = contents.coin;
  }
  SetVisible(undoIcon, undo > 0);
  SetVisible(hintIcon, hint > 0);
  SetVisible(addTubeIcon, addTube > 0);
  SetVisible(coinIcon, coin > 0);
  // Has to follow the visibility calls above, because the layout counts and places active icons
  // only.
  ArrangeContents();
  ShowAmounts(1);
}

// The visible contents side by side, centred, each booster's start point under it.
void UIClaimChestPopup::ArrangeContents() {
  // The coin has no start point here: its flight begins at startCoinPos, while each booster's
  // start point moves with its icon.
  const struct { GameObject* icon; Transform* start; } slots[] = {
      {undoIcon, undoPosStart}, {hintIcon, hintPosStart}, {addTubeIcon, addTubePosStart}, {coinIcon, nullptr}};
  int shown = 0;
  for (const auto& slot : slots) shown += slot.icon && slot.icon->activeSelf() ? 1 : 0;
  // Three contents start at -230 and go on to 0 and 230; two stand at -115 and 115; a single one
  // stands at 0. Hidden icons take no step, so they leave no gap.
  float x = -kContentStep * static_cast<float>(shown - 1) / 2;
  for (const auto& slot : slots) {
    if (!slot.icon || !slot.icon->activeSelf()) continue;
    for (Transform* at : {&slot.icon->transform(), slot.start}) {
      if (auto* rect = at ? at->gameObject().GetComponent<RectTransform>() : nullptr) rect->anchoredPosition = {x, 0};
    }
    x += kContentStep;
  }
}

void UIClaimChestPopup::ShowAmounts(int32_t factor) {
  Label(undoTxt, factor * undo);
  Label(hintTxt, factor * hint);
  Label(addTubeTxt, factor * addTube);
  Label(coinTxt, factor * coin);
}

void UIClaimChestPopup::OpenChest() {
  if (currentPosChest) {
    // The last showing left the chest at its end point, so it goes back before the stage becomes
    // visible.
    PlaceAt(currentPosChest, startPosChest);
    DOScale(*currentPosChest, 0.9f, {.duration_s = kFlyIn_s, .ease = Ease::OutCirc, .clock = ETimeKind::Real});
    MoveTo(currentPosChest, endPosChest, kFlyIn_s, Ease::OutBack, ETimeKind::Real);
  }
  SetVisible(stage, true);
  PulseClaimButton();
  PlaySfx("ws_Open_Chest");
  if (!claimAnim) return;
  // OpenAnimComplete is the one place that schedules the no-thanks button to appear, so the button
  // depends on this callback being attached.
  if (TrackEntry* entry = claimAnim->SetAnimation(0, "open", false))
    entry->onComplete = [this](TrackEntry& ended) { OpenAnimComplete(ended); };
}

void UIClaimChestPopup::OpenAnimComplete(TrackEntry&) {
  if (claimAnim) claimAnim->SetAnimation(0, "idle_open", true);
  // The choice is tested when the timer fires, not when it is set: an advert may complete within
  // that second, and the button must then stay hidden.
  Invoke(kNoThanksAfterOpen_s, [this] { if (!_choiceMade) SetVisible(noThanksBtn, true); }, ETimeKind::Real);
}

void UIClaimChestPopup::BringItemsIn() {
  if (!currentPosItem) return;
  DOScale(*currentPosItem, 0.9f, {.duration_s = kFlyIn_s, .ease = Ease::Linear, .clock = ETimeKind::Real});
  MoveTo(currentPosItem, endPosItem, kFlyIn_s, Ease::OutBack, ETimeKind::Real);
}

// Grows in once, then pulses for good (the pulse carries on across later showings).
void UIClaimChestPopup::PulseClaimButton() {
  // A second call would set the scale back to 0 and put another endless tween on the same button.
  if (_pulsing || !claimBtn) return;
  _pulsing = true;
  Transform& button = claimBtn->transform();
  button.SetLocalScale({0, 0, 0});
  DOScale(button, 1.0f, {.duration_s = 0.5f, .clock = ETimeKind::Real, .onComplete = [&button] {
                           DOScale(button, 0.9f, {.duration_s = 0.6f, .ease = Ease::Linear, .loops = -1,
                                                  .loopType = ELoopType::Yoyo, .clock = ETimeKind::Real});
                         }});
}

void UIClaimChestPopup::HandleClaimAdsBtn_Click() {
  PlaySfx("ws_Btn");
  // Tapping does not yet set _choiceMade; a completed advert does. Until then both buttons go on
  // working, so an advert that is not completed leaves the player free to choose.
  if (_choiceMade) return;
  AdsController* ads = AdsController::Instance();
  if (!ads) return;
  std::shared_ptr<Doubling> doubling = _doubling;
  ads->ShowRewarded([this, doubling, alive = std::weak_ptr<bool>(_alive)] {
    const std::shared_ptr<bool> still = alive.lock();
    if (doubling->paid) return;
    // Set before paying, so a further completion from another tap in this showing returns at the
    // check above.
    doubling->paid = true;
    PayChestAgain(doubling->contents);  // pays even when the popup has closed meanwhile
    if (still && *still) OnAdvertWatched(doubling);
  });
}

void UIClaimChestPopup::OnAdvertWatched(const std::shared_ptr<Doubling>& doubling) {
  // A different Doubling means that a newer showing has replaced the one the advert was started
  // from.
  if (doubling != _doubling || _choiceMade || !IsShown()) return;  // paid; nothing left on screen to play it out
  _choiceMade = true;
  SetVisible(claimBtn, false);
  SetVisible(noThanksBtn, false);
  Invoke(kAfterAdvert_s, [this] {
    ShowAmounts(2);
    PlayOut(2);
  }, ETimeKind::Real);
}

void UIClaimChestPopup::HandleNoThanks_Click() {
  if (_choiceMade) return;
  _choiceMade = true;
  PlaySfx("ws_Btn");
  PlayOut(1);
}

// Only shows the result; nothing is paid here. With factor 2 the advert's share must already be in
// the player's totals, because the counters end at those totals.
void UIClaimChestPopup::PlayOut(int32_t factor) {
  SetVisible(claimBtn, false);
  SetVisible(noThanksBtn, false);
  SetVisible(holderCoin, true);
  SetVisible(endBoosterPos, true);
  SetVisible(coinIcon, false);
  PlaySfx("ws_Coin");
  if (startCoinPos && endCoinPos && coinBar)
    GoldChangeEffect(*startCoinPos, *endCoinPos, GameSettingScriptable::Instance().TimeCoinAnim, factor * coin, *coinBar);
  // The totals passed in already include the payment. With 7 undos now and a chest of 2 that was
  // doubled, the counter runs from 7 - 4 = 3 up to 7. A booster the chest lacks has its icon
  // hidden and is skipped.
  const auto count = [&](GameObject* icon, Text* counter, int32_t value, int32_t amount) {
    if (icon && icon->activeSelf() && counter) UpdateTarget(value, factor * amount, kBoosterCount_s, *counter);
  };
  count(undoIcon, undoClick, DontDestroyManager::Undos(), undo);
  count(hintIcon, hintClick, DontDestroyManager::Hints(), hint);
  count(addTubeIcon, addTubeClick, DontDestroyManager::AddTubes(), addTube);
  AfterClick();
}

void UIClaimChestPopup::UpdateTarget(int32_t target, int32_t amount, float duration_s, Text& targetText) {
  WriteNumber(targetText, target - amount);
  StartRoutine([&targetText, target, duration_s, current = target - amount, timer = 0.0f](float delta_s) mutable {
    // The last step writes the target itself, so the final number does not depend on how CountStep
    // rounds. The current value and timer live in the lambda from frame to frame.
    if (timer >= duration_s) {
      WriteNumber(targetText, target);
      return false;
    }
    current = CountStep(current, target, timer, duration_s);
    WriteNumber(targetText, current);
    timer += delta_s;
    return true;
  });
}

void UIClaimChestPopup::GoldChangeEffect(const Transform& from, const Transform& to, float duration_s, int32_t amount,
                                         Text& targetText) {
  const CoinEffectDesc desc{.coinTemplate = &coinPrefabs, .coinParent = coinHolder, .spread = kCoinSpread,
                            .scaleCoins = true, .count = ECoinCount::Coins};
  // The leading :: picks the free function; without it the name would mean this method.
  if (coinHolder) ::GoldChangeEffect(*this, desc, from, to, duration_s, amount, targetText);
}

void UIClaimChestPopup::AfterClick() {
  MoveTo(currentUndoPos, undoPosEnd, kBoosterFlight_s, Ease::OutQuart, ETimeKind::Game);
  MoveTo(currentHintPos, hintPosEnd, kBoosterFlight_s, Ease::OutQuart, ETimeKind::Game);
  MoveTo(currentAddTubePos, addTubePosEnd, kBoosterFlight_s, Ease::OutQuart, ETimeKind::Game);
  Invoke(kHideAfterPayOut_s, [this] { HidePopup(); }, ETimeKind::Game);
}

void UIClaimChestPopup::HidePopup() {
  // The timer from AfterClick may find the popup already closing; a second pass would schedule the
  // closing steps again.
  if (_hiding || !IsShown()) return;
  _hiding = true;
  SetVisible(holderCoin, false);
  SetVisible(endBoosterPos, false);
  PlaceAt(currentUndoPos, undoPosStart);
  PlaceAt(currentHintPos, hintPosStart);
  PlaceAt(currentAddTubePos, addTubePosStart);
  // ShowPopup does not reset this position, so the next BringItemsIn relies on it being set here.
  PlaceAt(currentPosItem, startPosItem);
  if (currentPosItem) currentPosItem->SetLocalScale({0, 0, 0});
  Invoke(kHideDelay_s, [this] {
    SetVisible(claimBtn, true);
    // The base version is named outright, because a plain call would come back to this override
    // and stop at the _hiding check.
    UIBasicPopup::HidePopup();
    const std::shared_ptr<bool> alive = _winpopupAlive.lock();
    if (winpopup && alive && *alive) winpopup->ResetChest();
  }, ETimeKind::Real);
}
