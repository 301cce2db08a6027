#pragma once
// The claim-chest popup: a reached chest flies in and opens, its contents (undos, hints,
// extra tubes, coins) are shown, and the player doubles them with a rewarded advert or
// takes them as they are; the counters then count up and the booster icons fly to them.
//
// The contents are already paid when this popup opens: whoever records the chest (the
// win popup's chest bar, or the chest popup's open button) records and pays it in one
// write (ChestRewards.h). This popup plays that payment out, and pays the advert's second
// share when the advert completes, also when the popup has closed meanwhile, once per
// showing however often the button is tapped. One lives under the game manager.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>

#include "rewards/ChestRewards.h"
#include "rewards/SmartPool.h"
#include "state/screens/UIBasicPopup.h"

class Button;
class GameObject;
class SkeletonAnimation;
class Text;
class Transform;
class UIWinPopup;
struct TrackEntry;

class UIClaimChestPopup : public UIBasicPopup {
 public:
  Button* claimBtn = nullptr;     // double with an advert
  Button* noThanksBtn = nullptr;  // take the contents as they are
  SkeletonAnimation* claimAnim = nullptr;  // clips "open" and "idle_open"
  GameObject* stage = nullptr;    // everything drawn; hidden while the popup loads (1 s)
  Transform* startPosChest = nullptr;
  Transform* currentPosChest = nullptr;
  Transform* endPosChest = nullptr;
  Transform* startPosItem = nullptr;
  Transform* currentPosItem = nullptr;
  Transform* endPosItem = nullptr;
  GameObject* undoIcon = nullptr;
  GameObject* hintIcon = nullptr;
  GameObject* addTubeIcon = nullptr;
  GameObject* coinIcon = nullptr;
  Text* undoTxt = nullptr;  // "x2"
  Text* hintTxt = nullptr;
  Text* addTubeTxt = nullptr;
  Text* coinTxt = nullptr;
  Transform* undoPosStart = nullptr;
  Transform* currentUndoPos = nullptr;
  Transform* undoPosEnd = nullptr;
  Transform* hintPosStart = nullptr;
  Transform* currentHintPos = nullptr;
  Transform* hintPosEnd = nullptr;
  Transform* addTubePosStart = nullptr;
  Transform* currentAddTubePos = nullptr;
  Transform* addTubePosEnd = nullptr;
  Text* undoClick = nullptr;  // booster counters that count up
  Text* hintClick = nullptr;
  Text* addTubeClick = nullptr;
  GameObject* endBoosterPos = nullptr;  // holds the three booster counters
  GameObject* holderCoin = nullptr;     // holds the coin counter
  Text* coinBar = nullptr;
  PoolTemplate coinPrefabs;
  Transform* coinHolder = nullptr;
  Transform* startCoinPos = nullptr;
  Transform* endCoinPos = nullptr;

  // Contents of the chest shown; kept from the last load (all 0 before the first).
  int32_t undo = 0;
  int32_t hint = 0;
  int32_t addTube = 0;
  int32_t coin = 0;

  // The win popup of the current level scene, whose chest bar is reset when this hides.
  void RegisterWinPopup(UIWinPopup& popup);

  // Shows the chest recorded last (`tempChest`); the callers pass nothing.
  void ShowPopup(std::function<void()> onOK = {}, std::function<void()> onClose = {},
                 const std::any& data = {}) override;
  void LoadDataChest();
  void OpenAnimComplete(TrackEntry& entry);
  void HandleClaimAdsBtn_Click();
  void HandleNoThanks_Click();
  void AfterClick();
  void HidePopup() override;
  // Counts `targetText` from target - amount up to target over `duration_s` (game time).
  void UpdateTarget(int32_t target, int32_t amount, float duration_s, Text& targetText);
  void GoldChangeEffect(const Transform& from, const Transform& to, float duration_s, int32_t amount, Text& targetText);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // The advert's second share of one showing: paid at most once.
  struct Doubling {
    ChestContents contents;
    bool paid = false;
  };

  void OpenChest();
  void BringItemsIn();
  void PulseClaimButton();
  void OnAdvertWatched(const std::shared_ptr<Doubling>& doubling);
  // The count-up and flights after a choice; `factor` 2 after the advert.
  void PlayOut(int32_t factor);
  void ShowAmounts(int32_t factor);
  void ArrangeContents();

  std::shared_ptr<Doubling> _doubling;  // of the current showing
  bool _choiceMade = false;
  bool _hiding = false;
  bool _pulsing = false;
  UIWinPopup* winpopup = nullptr;
  std::weak_ptr<bool> _winpopupAlive;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// Builds the popup, hidden, under `canvas` (the shared popups' canvas).
UIClaimChestPopup* BuildClaimChestPopup(Transform& canvas);
