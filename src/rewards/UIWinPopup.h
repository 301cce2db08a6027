#pragma once
// The popup over the board of a won level. It plays the stars, shows the coin reward,
// offers a bigger one for a rewarded advert, fills the three bars toward the next tube
// skin, theme and chest (handing reached ones over), asks once for a store review at
// level 3, shows the pours that won beside the level's par, and leads on to the next
// level, or to the menu after a challenge level.
//   UIWinPopup.cpp         showing and the two timelines
//   UIWinPopupBars.cpp     the three progress bars
//   UIWinPopupButtons.cpp  the buttons, the coin payment and the ways out
// Delayed steps run on real time; tweens, bar fills, the count-up and the leave timers
// on game time.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "puzzle/WinKind.h"
#include "rewards/SmartPool.h"
#include "state/PlayerData.h"
#include "state/screens/UIBasicPopup.h"

class CanvasScaler;
class GameObject;
class Image;
class LevelManager;
class SkeletonAnimation;
class Text;
class Transform;
struct TrackEntry;

class UIWinPopup : public UIBasicPopup {
 public:
  // A challenge's advert pays this many times its coin reward.
  static constexpr int32_t kChallengeBonusFactor = 4;

  // Raised once when the store review is to be asked for (level 3, first time); the
  // platform's review dialog answers it.
  static Event<> OnReviewRequested;

  // Scene parts, set by the builder.
  LevelManager* board = nullptr;  // whose level was won (LevelManager::Instance() when unset)
  Button* _watchAdsGetCoin = nullptr;
  Button* _coinBtn = nullptr;
  Button* _noThank = nullptr;
  Button* _chestBtn = nullptr;
  Button* _showCoin = nullptr;
  GameObject* _progressTube = nullptr;
  GameObject* _progressBG = nullptr;
  GameObject* _getCoinFirst = nullptr;
  PoolTemplate coinPrefabs;
  Image* _tubeProgressFill = nullptr;
  Image* _themeProgressFill = nullptr;
  Image* _chestProgressFill = nullptr;
  Image* _iconTubeReward = nullptr;
  Image* _iconBGReward = nullptr;
  Transform* startPos = nullptr;
  Transform* endPos = nullptr;
  Transform* coinHolder = nullptr;
  Transform* progressHolder = nullptr;
  Text* _tubeProgressText = nullptr;
  Text* _themeProgressText = nullptr;
  Text* _chestProgressText = nullptr;
  Text* tarGetTextCoin = nullptr;
  Text* rewardCoin = nullptr;
  Text* coinWatchAds = nullptr;
  Text* nextLevel = nullptr;
  Text* parText = nullptr;  // the player's pours beside the level's par, a star at par or better
  SkeletonAnimation* _skeletonStar = nullptr;
  GameObject* bgWin = nullptr;
  CanvasScaler* canvasScaler = nullptr;
  GameObject* gameplayScreen = nullptr;  // hidden while the popup is up, so its controls never show through
  float coinSpread = 0.5f;  // burst half-width of the coins, world units of the board camera

  // One showing.
  int32_t level = 0;
  std::optional<LevelChallenge> data;
  std::optional<BaseItem> targetItemTube;
  std::optional<BaseItem> targetItemBG;
  std::optional<ChestItem> targetChest;
  int32_t nextTubeRewardLevel = 0;
  int32_t nextThemeRewardLevel = 0;
  int32_t nextChestRewardLevel = 0;
  SaveDataChestItem saveChest;
  SaveLevelChallenge saveLevel;

  using UIBasicPopup::ShowPopup;
  // Shows the popup for a normal, a challenge or a replayed win and starts its timeline.
  void ShowPopup(EWinKind kind);

  void LoadProgressTube();
  void LoadProgressTheme();
  void LoadProgressChest();
  // Chest bar back to empty: fill 0, "0%", highlight hidden (after the chest is claimed).
  void ResetChest();
  void OnCompleteStartStar(TrackEntry& entry);

  void HandleCoinBtn_Click();
  void HandleWatchAdsGetCoin_Click();
  void HandleNoThank_Click();
  void HandleChest_Click();
  void HandleShowCoin_Click();

  void LoadNextLevel();
  void AfterClick();
  // The coin fly and count-up of this popup (spread coinSpread, coins at scale 2).
  void GoldChangeEffect(const Transform& from, const Transform& to, float duration_s, int32_t amount, Text& targetText);
  // False once the popup is gone with its scene (for the shared popups that call it back).
  std::weak_ptr<bool> AliveToken() const { return _alive; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // One tube or theme bar.
  struct LevelBar {
    const std::optional<BaseItem>& item;
    int32_t next;
    int32_t& last;
    float& stored;
    const char* spriteList;  // the settings list's name, the prefix of its drawn sprites
    const std::vector<std::string>& sprites;
    Image* fill;
    Text* caption;
    Image* icon;
  };

  void ShowPoursBesidePar(const LevelManager* won);
  void TakeNormalTargets();
  void MarkChallengeDone();
  void AskForReview() const;
  void StarStep();
  void NormalTimeline();
  void ChallengeTimeline();
  void ReplayTimeline();
  void ShowRewardBadge(bool centred, float scale);
  void ShowNoThankLater(float delay_s);
  void ShowChoiceButton(Button& button);
  void ShowBars();
  void LoadLevelBar(const LevelBar& bar);
  void StartFill(Image* fill, float& stored, float target);
  void HoldChoiceForAdvert();
  void RestoreChoice();
  void OnBonusWatched();
  void PayCoins(const Transform& from, int32_t amount);
  bool IsChallengeMode() const;

  EWinKind _type = EWinKind::Normal;
  InvokeHandle _noThankStep;  // the pending step that shows _noThank; cancelled once the choice is made
  double _noThankAt_s = 0;    // real time at which that step is due
  bool _badgeWasShown = false;  // _getCoinFirst was up when an advert started showing
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  // read by callbacks that may outlive the popup
};
