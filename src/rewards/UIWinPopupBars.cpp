// The win popup's three progress bars: captions, target fills, reached rewards handed
// over, and the 0.5 s fill animation that leaves the drawn fill in the player record.
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "rewards/ChestRewards.h"
#include "rewards/UIWinPopup.h"
#include "rewards/WinHandOver.h"
#include "rewards/WinRewards.h"
#include "state/DataManager.h"
#include "state/GameSettingScriptable.h"

namespace {

// Both delays run on real time, so a changed game time scale does not stretch them.
constexpr float kNewSkinOffer_s = 1.0f;
constexpr float kClaimChest_s = 0.3f;

// The drawn sprite of the settings list `list` ("TubeSprites") whose entry is the item id
// in decimal ("TubeSprites/3"), or "" when the list has no such entry.
std::string ItemSprite(std::string_view list, const std::vector<std::string>& sprites, int32_t id) {
  // The entry must equal the decimal id exactly, so id 3 finds "3" but not "03".
  const std::string wanted = std::to_string(id);
  for (const std::string& sprite : sprites) {
    if (sprite == wanted) return std::string(list) + "/" + sprite;
  }
  return {};
}

}  // namespace

void UIWinPopup::LoadProgressTube() {
  PlayerData& record = DataManager::Instance().playerData;
  // The last reward level and the stored fill go in by reference, so LoadLevelBar and its fill
  // write straight into the player record.
  LoadLevelBar({targetItemTube, nextTubeRewardLevel, record.tempTube, record.percentTube,
                "TubeSprites", GameSettingScriptable::Instance().TubeSprites, _tubeProgressFill, _tubeProgressText, _iconTubeReward});
}

void UIWinPopup::LoadProgressTheme() {
  PlayerData& record = DataManager::Instance().playerData;
  LoadLevelBar({targetItemBG, nextThemeRewardLevel, record.tempBG, record.percentBG,
                "Backgrounds", GameSettingScriptable::Instance().Backgrounds, _themeProgressFill, _themeProgressText, _iconBGReward});
}

void UIWinPopup::LoadLevelBar(const LevelBar& bar) {
  // Without a target item the bar, its caption and the record stay as they are.
  if (!bar.item) return;
  if (bar.icon) bar.icon->sprite = ItemSprite(bar.spriteList, bar.sprites, bar.item->id);
  // Worked out before bar.last moves below: a win at level 8 with last 5 and next 10 gives "3 / 5"
  // and a fill of 0.6.
  const BarProgress progress = ComputeBarProgress(level, bar.last, bar.next);
  if (bar.caption) bar.caption->text = LevelBarCaption(progress);
  if (progress.reached) {
    Invoke(kNewSkinOffer_s, [] { OpenNewSkinOffer(); }, ETimeKind::Real);
    // The reached level becomes the base of the following stretch, so later wins count from it.
    bar.last = bar.next;
    DataManager::Instance().RequestSave();
  }
  // The bar description lives only for this call, so the routine gets the image and the record
  // field themselves.
  StartFill(bar.fill, bar.stored, progress.targetFill);
}

void UIWinPopup::LoadProgressChest() {
  if (!targetChest) return;
  PlayerData& record = DataManager::Instance().playerData;
  const BarProgress progress = ComputeBarProgress(level, record.tempChest, nextChestRewardLevel);
  if (_chestProgressText) _chestProgressText->text = ChestBarCaption(progress);
  if (progress.reached) {
    // Recording and paying come before the delayed popup, so the reward does not depend on that
    // popup opening.
    saveChest = RecordAndPayChest(*targetChest);  // the claim-chest popup plays the payment out
    if (bgWin) bgWin->SetActive(true);
    Invoke(kClaimChest_s, [this] { OpenClaimChestPopup(*this); }, ETimeKind::Real);
  }
  StartFill(_chestProgressFill, record.percentChest, progress.targetFill);
}

void UIWinPopup::ResetChest() {
  if (_chestProgressFill) _chestProgressFill->SetFillAmount(0);
  if (_chestProgressText) _chestProgressText->text = "0%";
  if (bgWin) bgWin->SetActive(false);
}

void UIWinPopup::StartFill(Image* fill, float& stored, float target) {
  const float start = FillStart(stored);
  // `stored` is captured by reference and must outlive the routine; the callers pass fields of
  // DataManager's player record. It keeps the old fill until the closing frame. From 0.2 to 0.6,
  // the bar shows 0.4 after 0.25 s.
  StartRoutine([fill, &stored, start, target, elapsed_s = 0.0f](float delta_s) mutable {
    if (elapsed_s > kFillDuration_s) {
      if (fill) fill->SetFillAmount(target);
      stored = target;
      DataManager::Instance().RequestSave();
      return false;
    }
    if (fill) fill->SetFillAmount(FillAt(start, target, elapsed_s));
    elapsed_s += delta_s;
    return true;
  });
}
