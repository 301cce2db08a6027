/*
 * Offers the tube or theme reached at the current level and carries out the player's choice.
 * ShowPopup keeps whether an advert is needed as the active state of adsIcon, fills in the picture
 * and title, then starts the celebration and the button pulse. Both click handlers work in the
 * same order: take the targets and that flag while the popup is still up, hide it, then act on the
 * copies, so nothing later depends on the popup or on the board's level.
 */
#include "rewards/UINewSkinPopup.h"

#include <string>
#include <utility>
#include <vector>

#include "ads/AdsController.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SkeletonAnimation.h"
#include "platform/engine/Text.h"
#include "platform/engine/Tweens.h"
#include "puzzle/LevelManager.h"
#include "state/AudioManager.h"
#include "state/DataManager.h"

namespace {

constexpr float kAnimationDelay_s = 0.02f;  // real time
constexpr Vector2 kTubeIconSize{200, 590};
constexpr Vector2 kThemeIconSize{330, 587};

void PlaySfx(const char* name) {
  AudioManager::Instance().PlaySfx(name, true);
}

// One Image serves both kinds of picture, whose shapes differ, so the size changes along with the
// sprite.
void SetIcon(Image& icon, std::string sprite, Vector2 size) {
  icon.sprite = std::move(sprite);
  if (auto* rect = icon.gameObject().GetComponent<RectTransform>()) rect->sizeDelta = size;
}

}  // namespace

int32_t CurrentLevelNo() {
  const LevelManager* board = LevelManager::Instance();
  return board ? board->Level.no : 0;
}

void UINewSkinPopup::Start() {
  UIBasicPopup::Start();
  if (_selectBtn) _selectBtn->onClick.Add(this, [this] { HandleSelectBtn_Click(); });
  if (noThanks) noThanks->onClick.Add(this, [this] { HandleNoThanks_Click(); });
}

void UINewSkinPopup::OnDestroy() { *_alive = false; }

bool UINewSkinPopup::NeedsAdvert() const { return adsIcon && adsIcon->activeSelf(); }

void UINewSkinPopup::ShowPopup(std::function<void()> onOK, std::function<void()> onClose, const std::any& data) {
  const int32_t level = CurrentLevelNo();
  const DataManager& store = DataManager::Instance();
  // With FirstReward() at 5, level 5 is offered free and level 8 asks for an advert.
  if (adsIcon) adsIcon->SetActive(level > store.FirstReward());
  PlaySfx("ws_reward");
  ShowRewardIcon(level);
  UIBasicPopup::ShowPopup(std::move(onOK), std::move(onClose), data);
  Invoke(kAnimationDelay_s, [this] {  // once shown: a hidden popup runs no delayed calls
    if (!_skelentonVFX) return;
    if (TrackEntry* entry = _skelentonVFX->SetAnimation(0, "start", false))
      entry->onComplete = [this](TrackEntry& ended) { onComplete(ended); };
  }, ETimeKind::Real);
  PulseSelectButton();
}

// The tube's picture, or the theme's when a theme is reached too (the theme wins; the
// title then names both, since the choices act on both).
void UINewSkinPopup::ShowRewardIcon(int32_t level) {
  // When neither list reaches an item at this level, the picture and title keep what they had.
  const DataManager& data = DataManager::Instance();
  if (!rewardIcon) return;
  const std::optional<BaseItem> tube = ReachedItem(data.tubeItems, level);
  const std::optional<BaseItem> theme = ReachedItem(data.themeItems, level);
  if (tube) {
    SetIcon(*rewardIcon, "TubeSprites/" + std::to_string(tube->id), kTubeIconSize);
    if (title) title->text = "New tube!";
  }
  if (theme) {
    SetIcon(*rewardIcon, "Backgrounds/" + std::to_string(theme->id), kThemeIconSize);
    if (title) title->text = tube ? "New tube and theme!" : "New theme!";
  }
}

void UINewSkinPopup::onComplete(TrackEntry&) {
  if (_skelentonVFX) _skelentonVFX->SetAnimation(0, "idle", true);
}

// Grows in the first time the popup shows, then pulses for good.
void UINewSkinPopup::PulseSelectButton() {
  // _pulsing is never cleared, so a later showing does not stack a second endless tween on the
  // same button.
  if (_pulsing || !_selectBtn) return;
  _pulsing = true;
  Transform& button = _selectBtn->transform();
  button.gameObject().SetActive(true);
  button.SetLocalScale({0, 0, 0});
  DOScale(button, 1.0f, {.duration_s = 0.5f, .clock = ETimeKind::Real, .onComplete = [&button] {
                           DOScale(button, 0.9f, {.duration_s = 0.6f, .ease = Ease::Linear, .loops = -1,
                                                  .loopType = ELoopType::Yoyo, .clock = ETimeKind::Real});
                         }});
}

void UINewSkinPopup::HandleSelectBtn_Click() {
  PlaySfx("ws_Btn");
  // A tap that arrives once the popup has closed stops here, so one offer is not taken twice.
  if (!IsShown()) return;
  std::vector<SkinTarget> targets = OfferTargets(CurrentLevelNo());
  const bool needsAdvert = NeedsAdvert();
  HidePopup();
  if (targets.empty()) return;
  if (!needsAdvert) {
    GrantItems(targets, true);
    return;
  }
  AdsController* ads = AdsController::Instance();
  if (!ads) return;
  // The callback captures the targets and not `this`, so it can run after the popup is gone. The
  // flag sits behind a shared pointer, so copies of the callback see the same one and a repeated
  // completion grants nothing more.
  ads->ShowRewarded([targets = std::move(targets), granted = std::make_shared<bool>(false)] {
    if (*granted) return;
    *granted = true;
    GrantItems(targets, true);
  });
}

void UINewSkinPopup::HandleNoThanks_Click() {
  if (!IsShown()) return;
  const std::vector<SkinTarget> targets = OfferTargets(CurrentLevelNo());
  const bool needsAdvert = NeedsAdvert();
  HidePopup();
  if (targets.empty()) return;
  if (needsAdvert) {
    TurnIntoAdvertItems(targets);
  } else {
    // Declining a free reward still grants it; only the flag differs from the select path.
    GrantItems(targets, false);
  }
}
