/*
 * Sells extra uses of one help at a time. ShowPopup turns on that help's icon, and the icon is the
 * only record of what is on offer: ShownHelp reads it back when the player chooses how to pay.
 * Both ways of paying end in GrantHelp, which adds to the counters kept by DontDestroyManager.
 * Once the popup is hidden no icon is active, so ShownHelp answers None.
 */
#include "puzzle/screens/UIMoreHelp.h"

#include <string>

#include "ads/AdsController.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "state/AudioManager.h"
#include "state/DontDestroyManager.h"
#include "state/GameSettingScriptable.h"
#include "state/screens/SharedPopups.h"

namespace {

void PlayButtonSound() {
  AudioManager::Instance().PlaySfx("ws_Btn", true);
}

void SetActive(GameObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

}  // namespace

int AdvertHelpAmount(EHelpType type) {
  switch (type) {
    case EHelpType::Undo: return 3;
    case EHelpType::Hint: return 2;
    case EHelpType::AddTube: return 1;
    case EHelpType::None: return 0;
  }
  // Reached only by a value outside the enumerators. The switch has no default, which lets a
  // compiler warn when a new help is added without an amount.
  return 0;
}

// Amounts add to what the player already has: two undo adverts take the counter from 0 to 3 and
// then to 6. None changes nothing.
void GrantHelp(EHelpType type, int amount) {
  switch (type) {
    case EHelpType::Undo: DontDestroyManager::SetUndos(DontDestroyManager::Undos() + amount); break;
    case EHelpType::Hint: DontDestroyManager::SetHints(DontDestroyManager::Hints() + amount); break;
    case EHelpType::AddTube: DontDestroyManager::SetAddTubes(DontDestroyManager::AddTubes() + amount); break;
    case EHelpType::None: break;
  }
}

void UIMoreHelp::Start() {
  UIBasicPopup::Start();
  claimBtn->onClick.Add(this, [this] { HandleClaim_Click(); });
  useCoinBtn->onClick.Add(this, [this] { HandleUseCoin_Click(); });
  showCoinBtn->onClick.Add(this, [this] { HandleShowCoin_Click(); });
}

void UIMoreHelp::ShowPopup(EHelpType help, std::function<void()> onOK, std::function<void()> onClose,
                           const std::any& data) {
  UIBasicPopup::ShowPopup(std::move(onOK), std::move(onClose), data);
  RefreshCoinText();
  ShowIcons(help);
  helpText->text = "x" + std::to_string(AdvertHelpAmount(help));
  const GameSettingScriptable& settings = GameSettingScriptable::Instance();
  // HelpWatchVideo is the number of uses the coins buy, not what the advert gives, and
  // HandleUseCoin_Click grants the same value; label and sale must stay in step. With 2 uses at a
  // price of 100 the text shows "x2" and then "100".
  useCoinText->text = "x" + std::to_string(settings.HelpWatchVideo) + "   " + std::to_string(settings.PurcharseForHelp);
}

void UIMoreHelp::OnHidden() { ShowIcons(EHelpType::None); }

void UIMoreHelp::HandleClaim_Click() {
  PlayButtonSound();
  AdsController* ads = AdsController::Instance();
  if (ads == nullptr) return;
  // The help is fixed when the player asks: the reward arrives after the advert closes,
  // and must not depend on the popup still showing by then.
  const EHelpType help = ShownHelp();
  ads->ShowRewarded([help] { GrantHelp(help, AdvertHelpAmount(help)); });
}

void UIMoreHelp::HandleUseCoin_Click() {
  PlayButtonSound();
  const GameSettingScriptable& settings = GameSettingScriptable::Instance();
  // An exact balance is enough: 100 coins at a price of 100 pass and leave 0. With 99 the coin
  // popup opens and nothing is granted or charged.
  if (DontDestroyManager::Coins() < settings.PurcharseForHelp) {
    ShowCoinPopup();
    return;
  }
  GrantHelp(ShownHelp(), settings.HelpWatchVideo);
  DontDestroyManager::SetCoins(DontDestroyManager::Coins() - settings.PurcharseForHelp);
  RefreshCoinText();
}

void UIMoreHelp::HandleShowCoin_Click() {
  PlayButtonSound();
  ShowCoinPopup();
}

EHelpType UIMoreHelp::ShownHelp() const {
  if (iconUndo->activeSelf()) return EHelpType::Undo;
  if (iconHint->activeSelf()) return EHelpType::Hint;
  if (iconAddTube->activeSelf()) return EHelpType::AddTube;
  return EHelpType::None;
}

// Every icon is set on each call, so switching from one help to another leaves no old icon on;
// ShownHelp returns the first active one it finds and depends on this.
void UIMoreHelp::ShowIcons(EHelpType type) {
  SetActive(iconUndo, type == EHelpType::Undo);
  SetActive(iconHint, type == EHelpType::Hint);
  SetActive(iconAddTube, type == EHelpType::AddTube);
}

void UIMoreHelp::RefreshCoinText() { holderCoinTxt->text = std::to_string(DontDestroyManager::Coins()); }
