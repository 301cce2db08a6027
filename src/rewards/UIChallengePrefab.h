#pragma once
// One card of the challenge list. In order of progress it reads: locked (greyed, with
// the main level that unlocks it); for sale (lock, price); bought (open lock, go); won
// (tick, replay for an advert); bought again for a replay (tick, open lock, go). The
// first play costs coins (the price counts down as coins fly to the card); a replay
// costs one rewarded advert. Go starts the challenge board.
#include <cstdint>

#include "rewards/SmartPool.h"
#include "state/PlayerData.h"
#include "state/screens/UIBasicPopup.h"

class Button;
class GameObject;
class Text;
class Transform;
class UIChallengePanel;

class UIChallengePrefab : public UIBasicPopup {
 public:
  // Scene parts, set by the builder.
  Text* numberTxt = nullptr;
  GameObject* cardInActive = nullptr;
  GameObject* iconLock = nullptr;
  GameObject* iconTick = nullptr;
  GameObject* iconUnlock = nullptr;
  Text* completeLevelTxt = nullptr;  // "Level N" under a locked card
  Text* playCoinTxt = nullptr;       // the price on playCoinBtn
  GameObject* buttons = nullptr;     // holds the three buttons below
  Button* goBtn = nullptr;
  Button* playCoinBtn = nullptr;
  Button* playAdsBtn = nullptr;
  PoolTemplate coinIcon;
  Transform* startPos = nullptr;
  Transform* endPos = nullptr;
  Transform* coinHolder = nullptr;

  // One card.
  LevelChallenge data;
  SaveLevelChallenge* saveLevel = nullptr;  // the player's state of it, or none yet
  UIChallengePanel* parent = nullptr;
  int index = 0;  // 1-based position in the list

  void Init(const LevelChallenge& level, UIChallengePanel& panel, int position);
  // Re-reads the player's state of this challenge and shows it.
  void Init();
  void SetState(bool hasUnlock, bool hasDone, bool hasPurchase);

  void HandleGoButton_Click();
  void HandlePlayCoinButton_Click();
  void HandlePlayAdsButton_Click();
  // The price count-down of this card (spread 75, coins at scale 2).
  void GoldChangeEffect(const Transform& from, const Transform& to, float duration_s, int32_t amount, Text& targetText);

 protected:
  void Start() override;

 private:
  SaveLevelChallenge& RecordOrNew();
  void ShowGo();
  void RefreshList();

  bool _connected = false;
};
