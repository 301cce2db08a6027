/*
 * Shows one skin or theme and handles taps on it. Init looks up the player's record, derives the
 * picture, labels and lock from it and reports to the panel, which uses the reports for ordering.
 * A tap selects, starts an advert, buys or points to the coin popup; changes go to the player data
 * first, and the panel then refreshes every cell from there. Work that finishes later, such as an
 * advert, finds the record by id, so it does not need the cell to exist.
 */
#include "rewards/UIItemPrefab.h"

#include <functional>
#include <string>

#include "ads/AdsController.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "platform/engine/Tweens.h"
#include "rewards/GoldChangeEffect.h"
#include "rewards/UICollectionPanel.h"
#include "state/AudioManager.h"
#include "state/DataManager.h"
#include "state/DontDestroyManager.h"
#include "state/GameSettingScriptable.h"
#include "state/RecordWrite.h"
#include "state/screens/UICoinPopup.h"

namespace {

constexpr float kNeedCoinFade_s = 0.5f;
constexpr float kNeedCoinPlateAlpha = 0.85f;  // the plate's opacity when fully shown
constexpr float kRefreshAfterBuy_s = 1.75f;  // real time
constexpr float kCoinSpread = 75;

void PlaySfx(const char* name) {
  AudioManager::Instance().PlaySfx(name, true);
}

// Switches the text's parent, so whatever else sits under that parent appears and disappears with
// it.
void ShowContainer(Text* text, bool visible) {
  if (text && text->transform().parent()) text->transform().parent()->gameObject().SetActive(visible);
}

void SetVisible(GameObject* object, bool visible) {
  if (object) object->SetActive(visible);
}

}  // namespace

BaseItem ShownDefinition(const BaseItem& catalogue, const SaveDataBaseItem* record) {
  // A level item whose record says Ads takes its definition from the record. Init stores the
  // result in `data`, so on later refreshes the type is already Ads and `data` comes back
  // unchanged.
  if (record && catalogue.unlocktype == ItemUnlockType::Level && record->unlocktype == ItemUnlockType::Ads)
    return static_cast<const BaseItem&>(*record);
  return catalogue;
}

void UIItemPrefab::Start() {
  if (btn) btn->onClick.Add(this, [this] { OnClick(); });
}

void UIItemPrefab::OnDestroy() { *_alive = false; }

void UIItemPrefab::Init(const BaseItem& item, UICollectionPanel& panel) {
  data = item;
  // Set before the refresh below, which reports the cell's state to the panel.
  parent = &panel;
  gameObject().SetActive(true);
  Init();
}

void UIItemPrefab::Init() {
  DataManager& store = DataManager::Instance();
  // Looked up again on each refresh, as a tap may have added the record since the last one.
  saveData = FindRecord(store.playerData, data.id);
  data = ShownDefinition(data, saveData);
  const bool unlocked = HasUnlock();
  const GameSettingScriptable& settings = GameSettingScriptable::Instance();
  const bool tube = _kind == ESkinKind::Tube;
  if (picture) {
    const char* list = tube ? (unlocked ? "TubeSprites" : "LockTube") : (unlocked ? "Backgrounds" : "LockBackground");
    const std::vector<std::string>& names =
        tube ? (unlocked ? settings.TubeSprites : settings.LockTube) : (unlocked ? settings.Backgrounds : settings.LockBackground);
    const std::string name = std::to_string(data.id);
    // Cleared first, so an id missing from the list shows no sprite. An unlocked tube with id 3
    // that is listed gets "TubeSprites/3".
    picture->sprite.clear();
    for (const std::string& entry : names)
      if (entry == name) picture->sprite = std::string(list) + "/" + name;
  }
  SetState(unlocked);
  if (!parent) return;
  // Locked coin and advert items report nothing and so end up between the unlocked ones and the
  // locked level ones.
  if (unlocked) {
    parent->unlocked.push_back(this);
  } else if (data.unlocktype == ItemUnlockType::Level) {
    parent->MoveToEnd(*this);
  }
}

bool UIItemPrefab::HasUnlock() const { return saveData && saveData->HasUnlock(); }

int32_t UIItemPrefab::Current() const {
  return _kind == ESkinKind::Tube ? DontDestroyManager::TubeCurrent() : DontDestroyManager::ThemeCurrent();
}

void UIItemPrefab::SetState(bool hasUnlock) {
  const bool level = data.unlocktype == ItemUnlockType::Level;
  const bool gold = data.unlocktype == ItemUnlockType::Gold;
  const bool ads = data.unlocktype == ItemUnlockType::Ads;
  if (levelUnlock) {
    levelUnlock->gameObject().SetActive(!hasUnlock && level);
    levelUnlock->text = "Level " + std::to_string(data.value);
  }
  SetVisible(selectOutLine, hasUnlock && data.id == Current());
  SetVisible(lockIcon, !hasUnlock);
  ShowContainer(priceTxt, !hasUnlock && gold);
  if (priceTxt) priceTxt->text = std::to_string(data.value);
  ShowContainer(adsTxt, !hasUnlock && ads);
  if (adsTxt) {
    const int32_t watched = saveData ? saveData->count : 0;
    // With 1 of 3 adverts watched this reads "1/3". An item needing a single advert reads "use",
    // and a missing record counts as 0 watched.
    adsTxt->text = data.value == 1 ? "use" : std::to_string(watched) + "/" + std::to_string(data.value);
  }
}

void UIItemPrefab::OnClick() {
  DataManager& store = DataManager::Instance();
  // From the purchase to its refresh the price tag is still counting down; a tap now could select
  // the item and refresh the cell in the middle of that.
  if (_buying) return;
  // The record has to exist before the branches below, because the advert and purchase writes
  // change its count only if they find it. A locked level item gets a record too, but its tap does
  // nothing more.
  if (!FindRecord(store.playerData, data.id)) {
    RecordOf(store.playerData, data);
    store.RequestSave();
  }
  saveData = FindRecord(store.playerData, data.id);
  if (HasUnlock()) {
    Select();
  } else if (data.unlocktype == ItemUnlockType::Ads) {
    WatchAdvert();
  } else if (data.unlocktype == ItemUnlockType::Gold) {
    // Having exactly the price is enough to buy.
    if (DontDestroyManager::Coins() < data.value) {
      ShowNeedCoin();
    } else {
      Buy();
    }
  }
}

void UIItemPrefab::Select() {
  if (_kind == ESkinKind::Tube) {
    DontDestroyManager::SetTubeCurrent(data.id);
  } else {
    DontDestroyManager::SetThemeCurrent(data.id);
  }
  // The whole panel is refreshed, because the outline must also leave the cell selected before.
  RefreshPanel();
}

// One advert, one step toward the item; the completion counts once, also when the panel
// has closed meanwhile.
void UIItemPrefab::WatchAdvert() {
  PlaySfx("ws_Btn");
  AdsController* ads = AdsController::Instance();
  if (!ads) return;
  // The flag is shared, so copies of this callback count as one completion. `this` is used only
  // after the token check; the count itself needs just the id.
  ads->ShowRewarded([id = data.id, counted = std::make_shared<bool>(false), alive = std::weak_ptr<bool>(_alive), this] {
    if (*counted) return;
    *counted = true;
    CommitWithRecord([id] {
      if (SaveDataBaseItem* saved = FindRecord(DataManager::Instance().playerData, id)) saved->count += 1;
    });
    const std::shared_ptr<bool> still = alive.lock();
    if (still && *still) RefreshPanel();
  });
}

// The message (on its plate, its parent) fades in and out, then the coin popup opens.
void UIItemPrefab::ShowNeedCoin() {
  if (!needCoin || !needCoin->transform().parent()) return;
  Text* message = needCoin;
  GameObject* plate = &message->transform().parent()->gameObject();
  Image* back = plate->GetComponent<Image>();
  // The plate goes up to 0.85 while the text reaches 1. `done` hangs on the text's tween, so the
  // sequence goes on even when the plate has no Image.
  const auto fade = [message, back](float alpha, std::function<void()> done) {
    if (back) DOFade(*back, alpha * kNeedCoinPlateAlpha, {.duration_s = kNeedCoinFade_s, .clock = ETimeKind::Real});
    DOFade(*message, alpha, {.duration_s = kNeedCoinFade_s, .clock = ETimeKind::Real, .onComplete = std::move(done)});
  };
  plate->SetActive(true);
  message->color.a = 0;
  if (back) back->color.a = 0;
  // `fade` is captured by copy, since the local one is gone by the time the first fade ends.
  fade(1, [fade, plate] {
    fade(0, [plate] {
      plate->SetActive(false);
      DontDestroyManager& manager = DontDestroyManager::Instance();
      if (manager.CoinPopup) manager.CoinPopup->ShowPopup();
    });
  });
}

// The item is owned and its price paid in one write at the tap; the price tag counts
// down to 0 and the cell turns to owned at the refresh 1.75 s later.
void UIItemPrefab::Buy() {
  const int32_t price = data.value;
  const int32_t id = data.id;
  CommitWithRecord([id, price] {
    // Fills the same count that adverts raise by 1, here up to the full price in one go.
    if (SaveDataBaseItem* saved = FindRecord(DataManager::Instance().playerData, id)) saved->count = price;
    DontDestroyManager::SetCoins(DontDestroyManager::Coins() - price);
  });
  _buying = true;
  PlaySfx("ws_Coin");
  if (startPos && endPos && priceTxt)
    GoldChangeEffect(*startPos, *endPos, GameSettingScriptable::Instance().TimeCoinAnim, -price, *priceTxt);
  Invoke(kRefreshAfterBuy_s, [this] {
    // Cleared before the refresh, so the cell takes taps again even if the panel has closed and
    // nothing is redrawn.
    _buying = false;
    RefreshPanel();
  }, ETimeKind::Real);
}

void UIItemPrefab::GoldChangeEffect(const Transform& from, const Transform& to, float duration_s, int32_t amount,
                                    Text& targetText) {
  if (!coinHolder) return;
  const CoinEffectDesc desc{.coinTemplate = &coinIcon, .coinParent = coinHolder, .spread = kCoinSpread,
                            .scaleCoins = true, .count = ECoinCount::Price};
  ::GoldChangeEffect(*this, desc, from, to, duration_s, amount, targetText);
}

void UIItemPrefab::RefreshPanel() {
  // ShowPopup would open a closed panel, so a late advert or purchase timer must stop here. The
  // change is not lost: the next opening runs Init on every cell.
  if (parent && parent->IsShown()) parent->ShowPopup();
}
