#pragma once
// The challenge list: one card per challenge of the challenge table, in table order,
// a page of cards at a time, with the player's coins (and the coin button that opens the
// coin popup) and a close button that leaves challenge mode. One lives under the game
// manager (its ChallengePanel), opened by the menu's challenge button, by the gameplay
// screen when the player leaves a challenge level, and by the win popup after a
// challenge win.
#include <any>
#include <functional>
#include <vector>

#include "state/screens/UIBasicPopup.h"

class Button;
class GameObject;
class Text;
class Transform;
class UIChallengePrefab;

class UIChallengePanel : public UIBasicPopup {
 public:
  static constexpr int kCardsPerPage = 12;

  // Scene parts, set by the builder.
  Button* close = nullptr;
  Button* coin_Btn = nullptr;
  Button* _prevPageBtn = nullptr;
  Button* _nextPageBtn = nullptr;
  Text* _pageText = nullptr;  // "2 / 4"
  Transform* panel = nullptr;  // scales in and out
  // Makes one card under the list container.
  std::function<UIChallengePrefab*(Transform& parent)> levelChallengePrefab;
  Transform* levelChallengeParent = nullptr;
  std::vector<UIChallengePrefab*> levelChallenges;
  bool isFirstTimeInit = true;

  // Builds the cards at the first opening and refreshes every card; a panel that was
  // hidden opens on the page of the furthest card the player has reached.
  void ShowPopup(std::function<void()> onOK = {}, std::function<void()> onClose = {},
                 const std::any& data = {}) override;
  void HidePopup() override;
  void Init();
  // Shows page `page` (0-based, clamped to the pages there are).
  void ShowPage(int page);
  int Page() const { return _page; }

  void HandleCoinBtn_Click();
  void HandleClose_Click();
  // A card's go button started its challenge: the panel hides 0.2 s of real time later.
  void HideAfterStart();

 protected:
  void Start() override;

 private:
  int PageCount() const;
  int FurthestReachedPage() const;

  int _page = 0;
};
