#pragma once
// The collection: every tube skin and every theme in two tabs, where the player buys the
// ones sold for coins, unlocks the advert ones one advert at a time and picks the skin and
// theme in use. Each list reads: unlocked items in table order, then the locked coin and
// advert items, then the locked level items in table order. Cells are named
// "UITubeItemPrefab[i].<field>" / "UIThemeItemPrefab[i].<field>", i from 1 as shown.
// The two halves of the screen slide in when it opens. One lives under the game manager.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "state/screens/UIBasicPopup.h"

class Button;
class GameObject;
class Image;
class Transform;
class UIItemPrefab;
class UITubeItemPrefab;
class UIThemeItemPrefab;

class UICollectionPanel : public UIBasicPopup {
 public:
  // How one cell is made under its list container (the builder's template).
  using CellMaker = std::function<UIItemPrefab*(Transform& parent)>;

  Transform* topHalf = nullptr;
  Transform* bottomHalf = nullptr;
  Transform* topShow = nullptr;     // resting places of the two halves
  Transform* bottomShow = nullptr;
  float animationTime = 0.4f;       // seconds of the slide-in
  std::string selectTab = "ui/button_purple";
  std::string baseTab = "ui/button_grey";
  Button* tubeBtn = nullptr;
  Button* themeBtn = nullptr;
  GameObject* tubeScrv = nullptr;   // the two lists
  GameObject* themeScrv = nullptr;
  CellMaker tubeItemPrefab;
  CellMaker themeItemPrefab;
  Transform* tubeParent = nullptr;
  Transform* themeParent = nullptr;
  std::vector<UIItemPrefab*> tubeItems;   // table order
  std::vector<UIItemPrefab*> themeItems;
  Button* coinBar = nullptr;
  bool isFirstTimeInit = true;
  std::vector<UIItemPrefab*> unlocked;    // found unlocked during the current refresh

  // Opens the panel, or refreshes it when it is open (the cells call it after a change).
  void ShowPopup(std::function<void()> onOK = {}, std::function<void()> onClose = {},
                 const std::any& data = {}) override;
  void HidePopup() override;
  // Builds the cells on the first call, refreshes and orders them on every call.
  void Init();
  void OnBtnTubeClicked();
  void OnBtnThemeClicked();
  void HandleCoinBtn_Click();
  void AnimationShow(std::function<void()> callback);

  // Moves a cell to the end / the front of the list as shown.
  void MoveToEnd(UIItemPrefab& cell);
  void MoveToFront(UIItemPrefab& cell);
  // The cells of a list as shown.
  const std::vector<UIItemPrefab*>& ShownTubes() const { return _shownTubes; }
  const std::vector<UIItemPrefab*>& ShownThemes() const { return _shownThemes; }

 protected:
  void Start() override;

 private:
  std::vector<UIItemPrefab*>& ShownList(const UIItemPrefab& cell);
  void BuildCells();
  void LayOut(std::vector<UIItemPrefab*>& shown, const char* cellClass);
  void ShowTab(bool tubes);

  std::vector<UIItemPrefab*> _shownTubes;
  std::vector<UIItemPrefab*> _shownThemes;
};

// Builds the panel, hidden, under `canvas` (the shared popups' canvas).
UICollectionPanel* BuildCollectionPanel(Transform& canvas);
