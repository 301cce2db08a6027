/*
 * Shows the chest popup in one of two states, decided afresh at each opening: a chest ready to
 * open, or the level at which the next one is due. UnrecordedChest makes that decision and is
 * asked again when the open button is tapped, so the payout follows the current record and not
 * what the popup displayed. A tap hides this popup, records and pays the chest, then opens the
 * claim popup.
 */
#include "rewards/UIChestPopup.h"

#include <string>

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "rewards/ChestRewards.h"
#include "rewards/UIClaimChestPopup.h"
#include "state/AudioManager.h"
#include "state/DataManager.h"
#include "state/DontDestroyManager.h"

namespace {

// The chest of the last level won when that level is a chest level not yet recorded.
const ChestItem* UnrecordedChest() {
  const DataManager& data = DataManager::Instance();
  const int32_t won = DontDestroyManager::LevelUnlock();
  // A chest is due when the lookup from the last level won gives that same level. After winning 15
  // with the next chest at 20, the result is 20 and nothing is due. The first test covers a player
  // who has won nothing.
  if (won <= 0 || won != data.GetChestRewardLevel(won)) return nullptr;
  return ChestOfLevel(data.chestItems, won);
}

}  // namespace

void UIChestPopup::Start() {
  UIBasicPopup::Start();
  if (openBtn) openBtn->onClick.Add(this, [this] { HandleOpenBtn_Click(); });
  if (continueBtn) continueBtn->onClick.Add(this, [this] { HandleCloseBtn_Click(); });
}

void UIChestPopup::ShowPopup(std::function<void()> onOK, std::function<void()> onClose, const std::any& data) {
  UIBasicPopup::ShowPopup(std::move(onOK), std::move(onClose), data);
  if (UnrecordedChest()) {
    ShowOpenState(true);
  } else {
    ShowChest();
  }
}

// The open button and its text are shown exactly when the continue button and the level hint are
// not.
void UIChestPopup::ShowOpenState(bool open) {
  if (openBtn) openBtn->gameObject().SetActive(open);
  if (openText) openText->gameObject().SetActive(open);
  if (continueBtn) continueBtn->gameObject().SetActive(!open);
  if (reachText) reachText->gameObject().SetActive(!open);
}

void UIChestPopup::ShowChest() {
  ShowOpenState(false);
  const DataManager& data = DataManager::Instance();
  if (!reachText) return;
  // Searches from the level after the last one won; a result of 0 or less means no chest is left.
  const int32_t next = data.GetChestRewardLevel(DontDestroyManager::LevelUnlock() + 1);
  reachText->text = next > 0 ? "Clear level " + std::to_string(next) + " to open!!!" : "Every chest is open!";
}

void UIChestPopup::HandleOpenBtn_Click() {
  AudioManager::Instance().PlaySfx("ws_Btn", true);
  // Recorded and paid here, in one write: a second tap finds it recorded and opens nothing.
  const ChestItem* chest = UnrecordedChest();
  HidePopup();
  if (!chest) return;
  // Payment is complete before the claim popup opens, so it does not depend on that popup being
  // there.
  RecordAndPayChest(*chest);
  DontDestroyManager& manager = DontDestroyManager::Instance();
  if (manager.ClaimChestPopup) manager.ClaimChestPopup->ShowPopup();
}

