/*
 * Builds the menu scene's object tree in code and hands the parts to one UIMenuPanel.
 * BuildMenuScene makes the canvas and an inactive root, adds the components, then lets the helpers
 * create the visible parts under that root. The helpers store what the menu has to reach later
 * (buttons, captions, the fill image) in the UIMenuPanel they are given, so the panel must exist
 * before they run. The root is activated when all of them are done.
 */
#include "state/screens/MenuScene.h"

#include <string>

#include "platform/engine/Button.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "state/DontDestroyManager.h"
#include "state/GameSettingScriptable.h"
#include "state/screens/ShellParts.h"
#include "state/screens/ThemePictureFit.h"
#include "state/screens/UICoinText.h"
#include "state/screens/UILogo.h"
#include "state/screens/UIMenuPanel.h"
#include "state/screens/UIThemeControl.h"

namespace {

using namespace shell;

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kRoundButton{190, 190};

void MakeTitle(Transform& panel) {
  GameObject* logo = MakeRect(panel, "Logo", kCentre, {0, 440}, {480, 380});
  Image* picture = AddImage(*logo, "ui/logo");
  picture->raycastTarget = false;
  // UILogo sits on the same object as the picture it is given, so the two are freed together.
  logo->AddComponent<UILogo>()->_image = picture;
  MakeLabel(panel, "Title", "decant", 150, Color::white(), {0, 150}, {900, 200});
}

// The coin count at the top left, with the coin button ("+") that opens the coin popup.
void MakeCoinCounter(Transform& panel, UIMenuPanel& menu) {
  GameObject* box = MakeRect(panel, "CoinBox", {0, 1}, {250, -110}, {440, 120});
  AddSliced(*box, "ui/panel", kInk.WithAlpha(0.55f));
  GameObject* coin = MakeRect(box->transform(), "Coin", {0, 0.5f}, {20, 0}, {100, 100});
  AddImage(*coin, "coin")->raycastTarget = false;
  // Between the coin (20..120) and the "+" button (330..440); long totals shrink to fit.
  Text* count = MakeLabel(box->transform(), "UICoinText._coinText", "0", 60, Color::white(), {5, 0}, {190, 100});
  // The counter component holds the label of its own object; the menu panel is given only the
  // button made next.
  count->gameObject().AddComponent<UICoinText>()->_coinText = count;
  menu._coinBtn = MakeButton(box->transform(), "UIMenuPanel._coinBtn", "ui/circle_green", "icon/plus", {1, 0.5f},
                             {0, 0}, {110, 110});
}

// Makes both captions that depend on progress: the one on the button, and the one above it for a
// player who has finished. The second spans y -60 to 20 and the button y -285 to -75, so 15 units
// stay free between them.
void MakePlayButton(Transform& panel, UIMenuPanel& menu) {
  menu._playBtn = MakeButton(panel, "UIMenuPanel._playBtn", "ui/button_green", "", kCentre, {0, -180}, {660, 210});
  menu.playTxt =
      MakeLabel(menu._playBtn->transform(), "UIMenuPanel.playTxt", "Level 1", 84, Color::white(), {0, 6}, {620, 170});
  // The number comes from the game settings, so the caption follows a change there: a MaxLevelGame
  // of 100 reads "All 100 levels done!".
  const std::string levels = std::to_string(GameSettingScriptable::Instance().MaxLevelGame);
  menu._allLevelsDoneText =
      MakeLabel(panel, "UIMenuPanel._allLevelsDoneText", "All " + levels + " levels done!", 56, Color::white(),
                {0, -20}, {900, 80});
  // Starts hidden; the menu panel holds the reference through which it can be shown.
  menu._allLevelsDoneText->gameObject().SetActive(false);
}

// The bar from the chest reached last to the next one, beside the chest button.
void MakeChestProgress(Transform& panel, UIMenuPanel& menu) {
  GameObject* bar = MakeRect(panel, "UIMenuPanel._chestProgressBar", kCentre, {90, -470}, {600, 70});
  AddSliced(*bar, "ui/bar_bg");
  // Stretched over the whole bar, so a fill amount of 0.5 covers half of it whatever size the bar
  // is given.
  GameObject* fill = MakeStretched(bar->transform(), "UIMenuPanel._chestProgressFill");
  Image* image = AddImage(*fill, "ui/bar_fill");
  // The fill amount has an effect only on an image of type Filled, so the type is set along with
  // it. The starting 0 agrees with the "0%" caption below.
  image->type = EImageType::Filled;
  image->fillMethod = EFillMethod::Horizontal;
  image->SetFillAmount(0);
  menu._chestProgressFill = image;
  menu._chestProgressText =
      MakeLabel(bar->transform(), "UIMenuPanel._chestProgressText", "0%", 46, Color::white(), {}, {300, 70});
  menu._chestProgressText->outlineWidth = kBarCaptionOutline;
  menu._chestProgressText->outlineColor = kInk;
  // The menu gets the bar object as well as its fill and text, because hiding this parent hides
  // all three at once.
  menu._chestProgressBar = bar;
  menu._chestBtn = MakeButton(panel, "UIMenuPanel._chestBtn", "ui/circle_yellow", "chest", kCentre, {-330, -470},
                              kRoundButton);
  menu._spinBtn = MakeButton(panel, "UIMenuPanel._spinBtn", "ui/circle_green", "spin/wheel", kCentre, {330, -470},
                             kRoundButton);
}

// Shop, challenge (locked until enough levels are won) and settings along the bottom.
void MakeBottomRow(Transform& panel, UIMenuPanel& menu) {
  constexpr Vector2 kBottom{0.5f, 0};
  // The row's centres are 300 apart and its buttons 190 wide, which leaves gaps of 110. A change
  // to kRoundButton changes these gaps and the two large buttons beside the chest bar.
  menu._shopBtn = MakeButton(panel, "UIMenuPanel._shopBtn", "ui/circle_purple", "icon/shop", kBottom, {-300, 200},
                             kRoundButton);
  menu._challengeBtn = MakeButton(panel, "UIMenuPanel._challengeBtn", "ui/circle_orange", "icon/challenge", kBottom,
                                  {0, 200}, kRoundButton);
  // Starts locked, in step with the lock picture below. Opening the challenge takes two changes:
  // this flag and the lock object.
  menu._challengeBtn->interactable = false;
  // The lock and, under the button, the level at which it opens; both go when it opens.
  GameObject* lock = MakeStretched(menu._challengeBtn->transform(), "UIMenuPanel.unlockLevelChallenge");
  // The lock lies over the button as its child, so it is kept out of pointer hits and does not
  // take the press from it.
  AddImage(*MakeRect(lock->transform(), "Lock", {1, 1}, {-30, -30}, {90, 90}), "icon/lock")->raycastTarget = false;
  const std::string opensAt = std::to_string(GameSettingScriptable::Instance().LevelUnlockChallnge);
  GameObject* caption = MakeRect(lock->transform(), "Caption", {0.5f, 0}, {0, -60}, {340, 60});
  AddSliced(*caption, "ui/panel", kInk.WithAlpha(0.7f))->raycastTarget = false;
  MakeLabel(caption->transform(), "UIMenuPanel._challengeLockText", "Opens at level " + opensAt, 34, Color::white(), {},
            {320, 54});
  // The lock picture and the caption are children of this object, so switching it off removes
  // both.
  menu.unlockLevelChallenge = lock;
  menu._settingBtn = MakeButton(panel, "UIMenuPanel._settingBtn", "ui/circle_blue", "icon/settings", kBottom,
                                {300, 200}, kRoundButton);
  // Anchored to the top right corner, unlike the other buttons made here.
  menu._levelsBtn = MakeButton(panel, "UIMenuPanel._levelsBtn", "ui/circle_green", "icon/menu", {1, 1},
                               {-130, -110}, {150, 150});
}

}  // namespace

void BuildMenuScene(Scene&) {
  GameObject* canvas = MakeCanvas("MenuCanvas", 0);
  GameObject* root = MakeStretched(canvas->transform(), "UIMenuPanel");
  root->SetActive(false);  // woken once its references are set
  // The picture is named by the theme id: theme 111 loads "Backgrounds/111".
  AddImage(*root, "Backgrounds/" + std::to_string(DontDestroyManager::ThemeCurrent()));
  root->AddComponent<UIThemeControl>();  // follows a theme chosen in the collection
  root->AddComponent<ThemePictureFit>();
  auto* menu = root->AddComponent<UIMenuPanel>();
  // MakeCanvas has already put a CanvasScaler on this object, so the lookup finds one.
  menu->canvasScaler = canvas->GetComponent<CanvasScaler>();
  Transform& panel = root->transform();
  MakeTitle(panel);
  MakeCoinCounter(panel, *menu);
  MakePlayButton(panel, *menu);
  MakeChestProgress(panel, *menu);
  MakeBottomRow(panel, *menu);
  // Keep this last: a reference set after it would still be empty when the panel wakes.
  root->SetActive(true);
}
