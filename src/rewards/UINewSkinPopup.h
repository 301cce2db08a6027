#pragma once
// The new-skin offer after a win that reaches a tube skin or a theme: the item with a
// celebration, a select button and a no-thanks. The first level reward of the game is
// free; later ones ask for a rewarded advert before the item is granted and selected, and
// declining one turns it into an advert item needing one advert in the collection. A level
// that earns a tube and a theme offers both at once: each choice acts on both.
//
// The item is taken when the button is tapped, so an advert that completes after the
// popup has closed (or after the next level has started) grants that item, once.
// One lives under the game manager.
#include <any>
#include <functional>
#include <memory>

#include "rewards/SkinGrants.h"
#include "state/screens/UIBasicPopup.h"

class Button;
class GameObject;
class Image;
class SkeletonAnimation;
class Text;
struct TrackEntry;

class UINewSkinPopup : public UIBasicPopup {
 public:
  Button* _selectBtn = nullptr;
  Button* noThanks = nullptr;
  SkeletonAnimation* _skelentonVFX = nullptr;  // clips "start" and "idle"
  Image* rewardIcon = nullptr;
  GameObject* adsIcon = nullptr;  // on the select button: the choice needs an advert
  Text* title = nullptr;          // "New tube!", "New theme!" or "New tube and theme!"

  // The callers pass nothing. A second call while shown replays the sound and animation.
  void ShowPopup(std::function<void()> onOK = {}, std::function<void()> onClose = {},
                 const std::any& data = {}) override;
  void HandleSelectBtn_Click();
  void HandleNoThanks_Click();
  void onComplete(TrackEntry& entry);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowRewardIcon(int32_t level);
  void PulseSelectButton();
  bool NeedsAdvert() const;

  bool _pulsing = false;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// The level being played (the board's), 0 without a board.
int32_t CurrentLevelNo();

// Builds the popup, hidden, under `canvas` (the shared popups' canvas).
UINewSkinPopup* BuildNewSkinPopup(Transform& canvas);
