/*
 * Runs the challenge list: cards are built once from the challenge table, refreshed at every
 * ShowPopup, and shown one page at a time by switching their objects on and off. Cards call back
 * into the panel, ShowPopup to refresh the list after a purchase and HideAfterStart once a
 * challenge has been started. The page changes through ShowPage, which also keeps the arrows and
 * the page text in step.
 */
#include "rewards/UIChallengePanel.h"

#include <algorithm>
#include <string>

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "rewards/UIChallengePrefab.h"
#include "state/AudioManager.h"
#include "state/DataManager.h"
#include "state/DontDestroyManager.h"
#include "state/screens/PopupScale.h"
#include "state/screens/UICoinPopup.h"

namespace {

constexpr float kHideAfterGo_s = 0.2f;  // real time

void PlayClick() {
  AudioManager::Instance().PlaySfx("ws_Btn", true);
}

}  // namespace

void UIChallengePanel::Start() {
  UIBasicPopup::Start();
  const auto connect = [this](Button* button, auto handler) {
    if (button) button->onClick.Add(this, [this, handler] { handler(*this); });
  };
  connect(close, [](UIChallengePanel& p) { p.HandleClose_Click(); });
  connect(coin_Btn, [](UIChallengePanel& p) { p.HandleCoinBtn_Click(); });
  connect(_prevPageBtn, [](UIChallengePanel& p) {
    PlayClick();
    p.ShowPage(p.Page() - 1);
  });
  connect(_nextPageBtn, [](UIChallengePanel& p) {
    PlayClick();
    p.ShowPage(p.Page() + 1);
  });
}

void UIChallengePanel::ShowPopup(std::function<void()> onOK, std::function<void()> onClose, const std::any& data) {
  // Read before the base call shows the panel. A card refreshes the list by calling ShowPopup
  // while it is open, and the player must then stay on the current page.
  const bool opening = !IsShown();
  // Must come before ShowPage: the page count and the furthest page are worked out from
  // levelChallenges, which is empty until the first Init.
  Init();
  UIBasicPopup::ShowPopup(std::move(onOK), std::move(onClose), data);
  if (opening) ShowPage(FurthestReachedPage());
  ScalePanelIn(panel);  // also takes back a hide still under way
}

void UIChallengePanel::HidePopup() {
  // The base hide is passed as the callback of the scale-out, so the panel is still shown while it
  // shrinks.
  ScalePanelOut(panel, [this] { UIBasicPopup::HidePopup(); });
}

void UIChallengePanel::Init() {
  const DataManager* store = &DataManager::Instance();
  if (isFirstTimeInit && store != nullptr && levelChallengePrefab && levelChallengeParent != nullptr) {
    isFirstTimeInit = false;
    int position = 0;
    for (const LevelChallenge& definition : store->levelChallenges) {
      UIChallengePrefab* cell = levelChallengePrefab(*levelChallengeParent);
      cell->Init(definition, *this, position++);
      levelChallenges.push_back(cell);
    }
  }
  // Updates what each card displays without switching the card itself on or off, so the page in
  // view survives a refresh.
  for (UIChallengePrefab* cell : levelChallenges) cell->Init();
}

int UIChallengePanel::PageCount() const {
  // Rounds up: 24 cards give 35 / 12 = 2 pages, 25 give 36 / 12 = 3. An empty list still counts as
  // one page, which keeps the clamp range in ShowPage valid.
  return std::max(1, (static_cast<int>(levelChallenges.size()) + kCardsPerPage - 1) / kCardsPerPage);
}

// The page of the last card whose main level has been won (the first page when none).
int UIChallengePanel::FurthestReachedPage() const {
  const int32_t won = DontDestroyManager::LevelUnlock();
  int furthest = 0;
  // Goes through the whole list and keeps the last match; index 14, for example, is on page 14 /
  // 12 = 1, the second one.
  for (size_t i = 0; i < levelChallenges.size(); ++i)
    if (levelChallenges[i]->data.level <= won) furthest = static_cast<int>(i);
  return furthest / kCardsPerPage;
}

void UIChallengePanel::ShowPage(int page) {
  _page = std::clamp(page, 0, PageCount() - 1);
  for (size_t i = 0; i < levelChallenges.size(); ++i)
    levelChallenges[i]->gameObject().SetActive(static_cast<int>(i) / kCardsPerPage == _page);
  if (_prevPageBtn) _prevPageBtn->interactable = _page > 0;
  if (_nextPageBtn) _nextPageBtn->interactable = _page + 1 < PageCount();
  if (_pageText) _pageText->text = std::to_string(_page + 1) + " / " + std::to_string(PageCount());
}

void UIChallengePanel::HandleCoinBtn_Click() {
  PlayClick();
  if (DontDestroyManager* manager = &DontDestroyManager::Instance(); manager && manager->CoinPopup)
    manager->CoinPopup->ShowPopup();
}

void UIChallengePanel::HandleClose_Click() {
  PlayClick();
  HidePopup();
  // Cleared here and not in HidePopup, because the panel also hides when a challenge starts.
  DataManager::Instance().playerData.isChallengeMode = false;
}

void UIChallengePanel::HideAfterStart() {
  Invoke(kHideAfterGo_s, [this] { HidePopup(); }, ETimeKind::Real);
}
