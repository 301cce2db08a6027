/*
 * Shows the result of a finished level and plays its rewards out step by step. ShowPopup stores
 * the level and its challenge entry, updates the player record for a normal or challenge win, and
 * only then queues one of three timelines. A timeline is a set of separate delayed calls whose
 * lambdas read the stored members when they fire, so those members must be filled first. A replay
 * leaves before any record is touched.
 */
#include "rewards/UIWinPopup.h"

#include <algorithm>

#include "platform/engine/Button.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SkeletonAnimation.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tweens.h"
#include "puzzle/LevelManager.h"
#include "state/AudioManager.h"
#include "state/DataManager.h"
#include "state/DontDestroyManager.h"
#include "state/GameSettingScriptable.h"
#include "state/PrefManager.h"
#include "state/RewardLevels.h"

Event<> UIWinPopup::OnReviewRequested;

namespace {

constexpr const char* kShowRateKey = "ShowRate";
constexpr int32_t kReviewLevel = 3;
constexpr int32_t kLastLevelWithNextButton = 2;  // levels 1 and 2 only go on, no reward

// Timeline of one showing, seconds of real time from ShowPopup.
constexpr float kStar_s = 0.02f;
constexpr float kBadge_s = 0.75f;
constexpr float kBars_s = 1.25f;
constexpr float kNormalButton_s = 3.05f;
// In both the normal and the challenge timeline, no-thanks comes 1.5 s after the main button.
constexpr float kNormalNoThank_s = 4.55f;
constexpr float kChallengeButton_s = 2.55f;
constexpr float kChallengeNoThank_s = 4.05f;
// Counted from StarStep rather than from ShowPopup, so it sounds at about 0.02 + 1.2 = 1.22 s.
constexpr float kDing_s = 1.2f;

void PlaySfx(const char* name) {
  AudioManager::Instance().PlaySfx(name, true);
}

void SetVisible(GameObject* object, bool visible) {
  if (object) object->SetActive(visible);
}

// Scale from 0 to `to`, then a pulse toward 0.9 back and forth for ever.
void PopIn(Transform& t, float to, float pulse_s, Ease pulseEase) {
  t.SetLocalScale({0, 0, 0});
  // The callback keeps a reference to the transform, which must therefore outlive the growth. The
  // pulse starts from `to`: a badge grown to 1.2 swings between 1.2 and 0.9.
  DOScale(t, to, {.duration_s = 0.5f, .onComplete = [&t, pulse_s, pulseEase] {
                    DOScale(t, 0.9f, {.duration_s = pulse_s, .ease = pulseEase, .loops = -1,
                                      .loopType = ELoopType::Yoyo});
                  }});
}

constexpr Color kParGold{1.0f, 0.84f, 0.3f, 1};

// "23 pours · par 21"; at par or under it (an added tube can make that possible) in gold
// with a star.
std::string PoursBesidePar(int32_t pours, int32_t par) {
  // Meeting par is enough: 21 pours at par 21 get the star, 22 do not.
  std::string text = std::to_string(pours) + (pours == 1 ? " pour" : " pours") + " \u00B7 par " + std::to_string(par);
  return pours <= par ? text + " \u2605" : text;
}

template <class T>
std::optional<T> FirstOf(const std::vector<T>& list, auto matches) {
  // Takes the first match in list order and returns a copy, so a stored target does not change
  // with the list.
  const auto found = std::find_if(list.begin(), list.end(), matches);
  if (found == list.end()) return std::nullopt;
  return *found;
}

std::optional<BaseItem> FirstLevelItem(const std::vector<BaseItem>& items, int32_t level) {
  return FirstOf(items, [level](const BaseItem& item) {
    // The level just won still counts: with values 5, 10 and 15, level 10 finds 10 and level 11
    // finds 15. This is the nearest reward only while the list is in ascending order.
    return item.unlocktype == ItemUnlockType::Level && item.value >= level;
  });
}

}  // namespace

void UIWinPopup::Awake() {
  if (canvasScaler) canvasScaler->matchWidthOrHeight = LayoutMatchForScreen(Screen::width(), Screen::height());
}

void UIWinPopup::Start() {
  UIBasicPopup::Start();
  if (_coinBtn) _coinBtn->onClick.Add(this, [this] { HandleCoinBtn_Click(); });
  if (_watchAdsGetCoin) _watchAdsGetCoin->onClick.Add(this, [this] { HandleWatchAdsGetCoin_Click(); });
  if (_noThank) _noThank->onClick.Add(this, [this] { HandleNoThank_Click(); });
  if (_chestBtn) _chestBtn->onClick.Add(this, [this] { HandleChest_Click(); });
  if (_showCoin) _showCoin->onClick.Add(this, [this] { HandleShowCoin_Click(); });
}

void UIWinPopup::OnDestroy() { *_alive = false; }

bool UIWinPopup::IsChallengeMode() const {
  return DataManager::Instance().playerData.isChallengeMode;
}

void UIWinPopup::ShowPopup(EWinKind kind) {
  // Activated before anything is queued, since a hidden popup runs no delayed calls.
  gameObject().SetActive(true);
  SetVisible(gameplayScreen, false);
  _type = kind;
  const LevelManager* won = board ? board : LevelManager::Instance();
  level = won ? won->Level.no : 0;
  ShowPoursBesidePar(won);
  const DataManager& store = DataManager::Instance();
  // Must come before the branches below: MarkChallengeDone, TakeNormalTargets and
  // ChallengeTimeline all read `data`, which is empty for a level without a challenge.
  data = FirstOf(store.levelChallenges, [this](const LevelChallenge& entry) { return entry.level == level; });
  // A replay takes no targets and does not reach the review request.
  if (kind == EWinKind::Replay) {
    Invoke(kStar_s, [this] { StarStep(); }, ETimeKind::Real);
    ReplayTimeline();
    return;
  }
  if (kind == EWinKind::Challenge) {
    MarkChallengeDone();
    Invoke(kStar_s, [this] { StarStep(); }, ETimeKind::Real);
    ChallengeTimeline();
  } else {
    TakeNormalTargets();
    Invoke(kStar_s, [this] { StarStep(); }, ETimeKind::Real);
    NormalTimeline();
  }
  AskForReview();
}

// Hidden for a level without par (a resumed challenge board) and for a skipped level.
void UIWinPopup::ShowPoursBesidePar(const LevelManager* won) {
  if (!parText) return;
  const int32_t par = won ? won->Level.par : 0;
  const std::optional<int32_t> pours = won ? won->WinningPours() : std::nullopt;
  parText->gameObject().SetActive(par > 0 && pours);
  if (par <= 0 || !pours) return;
  parText->text = PoursBesidePar(*pours, par);
  // Set both ways, so gold from an earlier showing does not remain.
  parText->color = *pours <= par ? kParGold : Color::white();
}

void UIWinPopup::MarkChallengeDone() {
  if (!data) return;
  std::vector<SaveLevelChallenge>& unlocked = DataManager::Instance().playerData.levelChallengeUnlock;
  // Finds the player's own entry by level; without one nothing changes and no save is requested.
  const auto found = std::find_if(unlocked.begin(), unlocked.end(),
                                  [this](const SaveLevelChallenge& entry) { return entry.level == data->level; });
  if (found == unlocked.end()) return;
  found->hasPurchase = false;
  found->hasDone = true;
  // Copied after both flags are set, so saveLevel holds the same state as the record.
  saveLevel = *found;
  DataManager::Instance().RequestSave();
}

void UIWinPopup::TakeNormalTargets() {
  DataManager& store = DataManager::Instance();
  targetItemTube = FirstLevelItem(store.tubeItems, level);
  targetItemBG = FirstLevelItem(store.themeItems, level);
  targetChest = FirstOf(store.chestItems, [this](const ChestItem& chest) { return chest.level >= level; });
  // Winning a normal level that has a challenge unlocks that challenge. The entry comes back by
  // reference, so the flag is set on it directly and then copied to saveLevel.
  if (data) {
    SaveLevelChallenge& unlocked = store.playerData.AddLevelChallenge(*data);
    unlocked.hasUnlock = true;
    saveLevel = unlocked;
    store.RequestSave();
  }
  // A target without a reward level ahead (catalogue and lists disagree) shows no bar.
  nextTubeRewardLevel = targetItemTube ? store.GetTubeRewardLevel(level) : 0;
  nextThemeRewardLevel = targetItemBG ? store.GetThemeRewardLevel(level) : 0;
  nextChestRewardLevel = targetChest ? store.GetChestRewardLevel(level) : 0;
  // Dropping a target also hides its bar, since ShowBars asks only whether a target is present.
  if (nextTubeRewardLevel == kNoRewardLevel) targetItemTube.reset();
  if (nextThemeRewardLevel == kNoRewardLevel) targetItemBG.reset();
  if (nextChestRewardLevel == kNoRewardLevel) targetChest.reset();
}

void UIWinPopup::AskForReview() const {
  if (level != kReviewLevel || PrefManager::HasKey(kShowRateKey)) return;
  // Written before the event is raised, so the request is made once even if nothing answers it.
  PrefManager::SetInt(kShowRateKey, 1);
  OnReviewRequested.Invoke();
}

void UIWinPopup::StarStep() {
  PlaySfx("ws_sMove");
  if (_skeletonStar) {
    // Plays once; its end switches to the looping "idle" clip.
    if (TrackEntry* entry = _skeletonStar->SetAnimation(0, "start", false))
      entry->onComplete = [this](TrackEntry& done) { OnCompleteStartStar(done); };
  }
  Invoke(kDing_s, [] { PlaySfx("ws_sDing"); }, ETimeKind::Real);
}

void UIWinPopup::OnCompleteStartStar(TrackEntry&) {
  if (_skeletonStar) _skeletonStar->SetAnimation(0, "idle", true);
}

void UIWinPopup::NormalTimeline() {
  const GameSettingScriptable& settings = GameSettingScriptable::Instance();
  if (rewardCoin) rewardCoin->text = "+" + std::to_string(settings.CoinBasic);
  if (coinWatchAds) coinWatchAds->text = "+" + std::to_string(settings.CoinWatchVideo);
  // Levels 1 and 2 get no badge. For them the button step below shows _coinBtn with the next
  // level, "Level 3" after level 2, while later levels get the advert button.
  Invoke(kBadge_s, [this] { if (level > kLastLevelWithNextButton) ShowRewardBadge(false, 1); }, ETimeKind::Real);
  Invoke(kBars_s, [this] { ShowBars(); }, ETimeKind::Real);
  Invoke(kNormalButton_s, [this] {
    if (level <= kLastLevelWithNextButton) {
      if (nextLevel) nextLevel->text = "Level " + std::to_string(level + 1);
      if (_coinBtn) ShowChoiceButton(*_coinBtn);
    } else if (_watchAdsGetCoin) {
      ShowChoiceButton(*_watchAdsGetCoin);
    }
  }, ETimeKind::Real);
  ShowNoThankLater(kNormalNoThank_s);
}

void UIWinPopup::ChallengeTimeline() {
  // Captured by value, so the badge and the advert button work from the same amount; it is 0 when
  // no challenge entry was found.
  const int32_t reward = data ? data->reward : 0;
  Invoke(kBadge_s, [this, reward] {
    if (rewardCoin) rewardCoin->text = "+" + std::to_string(reward);
    ShowRewardBadge(true, 1.2f);
  }, ETimeKind::Real);
  Invoke(kChallengeButton_s, [this, reward] {
    if (coinWatchAds) coinWatchAds->text = "+" + std::to_string(reward * kChallengeBonusFactor);
    if (_watchAdsGetCoin) ShowChoiceButton(*_watchAdsGetCoin);
  }, ETimeKind::Real);
  ShowNoThankLater(kChallengeNoThank_s);
}

// A replay pays nothing and fills no bar: its one button leads back to the level list.
void UIWinPopup::ReplayTimeline() {
  Invoke(kNormalButton_s, [this] {
    if (nextLevel) nextLevel->text = "Levels";
    if (_coinBtn) ShowChoiceButton(*_coinBtn);
  }, ETimeKind::Real);
}

// Levels 1 and 2 never offer it. While an advert shows, or once coins are paid, the step
// is cancelled; an advert that fails or is closed early starts it again (a step already
// due shows it at once).
void UIWinPopup::ShowNoThankLater(float delay_s) {
  if (level <= kLastLevelWithNextButton || !_noThank) return;
  if (delay_s <= 0) {
    _noThank->gameObject().SetActive(true);
    return;
  }
  // The due time is kept as a moment on the unscaled clock, so the wait left can be worked out
  // later. A step queued at 100 s is due at 104.55: at 103 s, 1.55 s remain, and at 106 s the
  // difference is negative, which the branch above shows at once.
  _noThankAt_s = Time::unscaledTime() + delay_s;
  _noThankStep = Invoke(delay_s, [this] { _noThank->gameObject().SetActive(true); }, ETimeKind::Real);
}

void UIWinPopup::ShowRewardBadge(bool centred, float scale) {
  if (!_getCoinFirst) return;
  _getCoinFirst->SetActive(true);
  if (centred) {
    if (RectTransform* rect = _getCoinFirst->transform().rectTransform()) {
      // Equal anchors tie the badge to a single point, so the zero position below places it at its
      // parent's centre.
      rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
      rect->anchoredPosition = {0, 0};
    }
  }
  PopIn(_getCoinFirst->transform(), scale, 0.4f, centred ? Ease::Linear : Ease::OutBack);
}

void UIWinPopup::ShowChoiceButton(Button& button) {
  button.gameObject().SetActive(true);
  PopIn(button.transform(), 1, 0.6f, Ease::Linear);
}

void UIWinPopup::ShowBars() {
  if (!progressHolder) return;
  progressHolder->gameObject().SetActive(true);
  SetVisible(_progressTube, targetItemTube.has_value());
  SetVisible(_progressBG, targetItemBG.has_value());
  if (_chestBtn) _chestBtn->gameObject().SetActive(targetChest.has_value());
  // The bars start loading only once the holder has finished growing, so their progress is not
  // played while they are still scaling.
  DOScale(*progressHolder, 1.0f, {.duration_s = 0.5f, .ease = Ease::Linear, .onComplete = [this] {
                                    LoadProgressTube();
                                    LoadProgressTheme();
                                    LoadProgressChest();
                                  }});
}
