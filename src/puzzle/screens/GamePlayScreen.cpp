/*
 * Assembles the gameplay screen in one pass and wires its controls into the UIGamePlay component
 * that drives them. BuildGamePlayScreen keeps the new canvas inactive while the helpers create the
 * parts and hand over their pointers, then activates it last, so the component starts with its
 * fields filled. The pause and tutorial panels are also published through PanelManager's static
 * pointers, which is how other code opens them. The help offer is not part of this canvas:
 * DontDestroyManager holds it, and it is built here only when the manager has none.
 */
#include "puzzle/screens/GamePlayScreen.h"

#include <string>

#include "platform/engine/Button.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Text.h"
#include "puzzle/LevelManager.h"
#include "state/screens/PanelManager.h"
#include "puzzle/screens/PausePanel.h"
#include "puzzle/screens/TutorialPanel.h"
#include "puzzle/screens/UIGamePlay.h"
#include "puzzle/screens/UIMoreHelp.h"
#include "state/DontDestroyManager.h"
#include "state/screens/ShellParts.h"

namespace {

constexpr int kScreenCanvasOrder = 10;     // above the board's tutorial canvas
constexpr int kSharedPopupsOrder = 100;    // as the first scene's shared popups
constexpr int kBackdropOrder = 10;         // on the background layer, over the theme picture
constexpr float kBackdropScale = 60;       // covers the widest board camera
// Rectangles hang from their anchor point with their pivot there too, so an offset
// places that corner of the rectangle.
constexpr Vector2 kTopLeft{0, 1};
constexpr Vector2 kTopRight{1, 1};
constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kBottom{0.5f, 0};
constexpr Vector2 kBarButton{150, 150};
constexpr Vector2 kHelpButton{190, 190};

// The backdrop is a sprite with no parent rather than an image on the canvas, so hiding or showing
// the canvas leaves it alone. The screen can reach it only through the returned renderer.
SpriteRenderer* MakeBackdrop() {
  GameObject* object = GameObject::Create("behindBG");
  object->transform().SetLocalScale({kBackdropScale, kBackdropScale, 1});
  auto* sprite = object->AddComponent<SpriteRenderer>();
  sprite->sprite = "ui/panel";
  sprite->color = Color::black().WithAlpha(UIGamePlay::kBackdropAlpha);
  sprite->sorting = {.layerName = "Background", .order = kBackdropOrder};
  return sprite;
}

// A help button with its counter in a badge at its upper right corner.
Button* MakeHelpButton(Transform& parent, const char* name, const char* icon, float x, const char* counterName,
                       Text*& counter) {
  Button* button = shell::MakeButton(parent, name, "ui/circle_blue", icon, kBottom, {x, 170}, kHelpButton);
  // Anchor and pivot are both the upper right corner, so the badge sticks out 10 units past the
  // button on two sides. With the button at y 170 and 190 high, the badge ends at 170 + 190 + 10 =
  // 370, which limits how low a notice above it may hang.
  GameObject* badge = shell::MakeRect(button->transform(), "Badge", kTopRight, {10, 10}, {86, 86});
  // The badge covers a corner of the button and must not swallow the taps meant for it.
  shell::AddImage(*badge, "ui/circle_red")->raycastTarget = false;
  // `counter` is a reference to the screen's own field, so this assignment is what connects the
  // label to the code that updates the number.
  counter = shell::MakeLabel(badge->transform(), counterName, "0", 50, Color::white(), {}, {86, 86});
  return button;
}

// On a 1080-wide canvas the back button spans x 40 to 190, restart 200 to 350, the title 360 to
// 720 and settings 890 to 1040. Only 10 units separate restart from the title, so widening either
// makes them overlap.
void MakeTopBar(Transform& canvas, UIGamePlay& screen) {
  screen._backBtn =
      shell::MakeButton(canvas, "UIGamePlay._backBtn", "ui/circle_orange", "icon/back", kTopLeft, {40, -60}, kBarButton);
  screen._restartBtn = shell::MakeButton(canvas, "UIGamePlay._restartBtn", "ui/circle_green", "icon/restart", kTopLeft,
                                         {200, -60}, kBarButton);
  GameObject* title = shell::MakeRect(canvas, "LevelTitle", kTop, {0, -70}, {360, 130});
  // Sliced drawing stretches the middle of the ribbon to the title's size and keeps its borders
  // undistorted.
  shell::AddImage(*title, "ui/ribbon")->type = EImageType::Sliced;
  screen._levelText =
      shell::MakeLabel(title->transform(), "UIGamePlay._levelText", "Level", 60, Color::white(), {0, 6}, {270, 110});
  screen._settingBtn = shell::MakeButton(canvas, "UIGamePlay._settingBtn", "ui/circle_purple", "icon/settings",
                                         kTopRight, {-40, -60}, kBarButton);
}

// Undo and hint sit in their own group, so the screen can switch both off through `buttonGo`
// without touching the extra-tube button, which hangs directly on the canvas. The offsets -280, 0
// and 280 with 190-wide buttons leave gaps of 90.
void MakeHelpBar(Transform& canvas, UIGamePlay& screen) {
  // The group covers the whole canvas, so a child anchored to its bottom lands where it would on
  // the canvas itself. This keeps the three helps in one row although they have different parents.
  GameObject* group = shell::MakeStretched(canvas, "UIGamePlay.buttonGo");
  screen.buttonGo = group;
  screen._undoBtn = MakeHelpButton(group->transform(), "UIGamePlay._undoBtn", "icon/undo", -280, "UIGamePlay._undoText",
                                   screen._undoText);
  screen._hintBtn = MakeHelpButton(group->transform(), "UIGamePlay._hintBtn", "icon/hint", 0, "UIGamePlay._hintText",
                                   screen._hintText);
  screen._addTubeBtn = MakeHelpButton(canvas, "UIGamePlay._addTubeBtn", "icon/addtube", 280,
                                      "UIGamePlay._tipAddTubeText", screen._tipAddTubeText);
  screen._addTubeBtn->gameObject().SetActive(false);  // shown by the screen when it starts
}

// Built hidden; the screen shows it through the returned object. The plate ignores taps, so it
// does not block what lies beneath it.
GameObject* MakeHintTip(Transform& canvas) {
  GameObject* tip = shell::MakeRect(canvas, "UIGamePlay._tipHintGO", kTop, {0, -330}, {900, 140});
  Image* plate = shell::AddImage(*tip, "ui/panel", shell::kInk.WithAlpha(0.85f));
  plate->type = EImageType::Sliced;
  plate->raycastTarget = false;
  shell::MakeLabel(tip->transform(), "Label", "Hint: your next pour may go onto any colour", 44, Color::white(), {},
            {860, 120});
  tip->SetActive(false);
  return tip;
}

// Says why the extra-tube button added nothing: the board is full. Under the top bar,
// clear of the help buttons.
GameObject* MakeTubeLimitNotice(Transform& canvas) {
  // The top bar's buttons reach down to y -210 (60 + 150), so the notice starts 15 units below
  // them and ends at -335.
  GameObject* notice = shell::MakeRect(canvas, "UIGamePlay._tubeLimitNotice", kTop, {0, -225}, {900, 110});
  Image* plate = shell::AddImage(*notice, "ui/panel", shell::kInk.WithAlpha(0.85f));
  plate->type = EImageType::Sliced;
  plate->raycastTarget = false;
  // The number comes from the board's own limit, so the message stays right when kMaxTubes
  // changes.
  const std::string text = "No room: a board holds at most " + std::to_string(LevelManager::kMaxTubes) + " tubes";
  shell::MakeLabel(notice->transform(), "Label", text, 42, Color::white(), {}, {860, 100});
  notice->SetActive(false);
  return notice;
}

// Says that the board can no longer be won, above the help buttons. Calm: the same plate
// as the other notices, no alarm colour; the pulsing helps show the way out. Slim, so it
// fits between the lowest row of a three-row board and the helps' badges.
GameObject* MakeDeadEndBanner(Transform& canvas) {
  // Anchored to the bottom, it spans y 384 to 448. The helps' badges end at 370, which leaves 14
  // units between them; moving or enlarging the help buttons means checking this offset again.
  GameObject* banner = shell::MakeRect(canvas, "UIGamePlay._deadEndBanner", kBottom, {0, 384}, {920, 64});
  Image* plate = shell::AddImage(*banner, "ui/panel", shell::kInk.WithAlpha(0.8f));
  plate->type = EImageType::Sliced;
  plate->raycastTarget = false;
  shell::MakeLabel(banner->transform(), "Label", "No way to win from here: undo or add a tube", 36, Color::white(), {},
                   {890, 60});
  banner->SetActive(false);
  return banner;
}

// The component sits on the frame's root while `scalePanel` points at the inner panel, so hiding
// takes away the whole popup but the animation scales only the panel. `gameplay` must be set for
// the menu button to keep a challenge board before leaving.
void MakePausePanel(Transform& canvas, UIGamePlay& screen) {
  const shell::PopupFrame frame = shell::MakePopupFrame(canvas, "PausePanel", "panel", "Paused", {760, 560});
  frame.panel->GetComponent<Image>()->type = EImageType::Sliced;
  auto* pause = frame.root->AddComponent<PausePanel>();
  pause->scalePanel = &frame.panel->transform();
  pause->gameplay = &screen;
  // A static pointer, replaced each time a screen is built, so the panel manager opens the panel
  // of the latest screen.
  PanelManager::pausePanel = pause;
  pause->_menuBtn = shell::MakeButton(frame.panel->transform(), "PausePanel._menuBtn", "ui/button_blue", "icon/home",
                                      {0.5f, 0.5f}, {0, -60}, {460, 150});
  pause->_menuBtn->targetGraphic->type = EImageType::Sliced;
  pause->_closeBtn = shell::MakeCloseButton(frame.panel->transform(), "PausePanel._closeBtn");
  pause->_helpBtn = shell::MakeButton(frame.panel->transform(), "PausePanel._helpBtn", "ui/circle_green",
                                      "icon/question", {0.5f, 0.5f}, {0, 110}, {130, 130});
}

// Must be made after the pause panel on the same canvas: later siblings draw on top, and the pause
// panel's help button opens this one while the pause panel is still up.
void MakeTutorialPanel(Transform& canvas) {
  const shell::PopupFrame frame = shell::MakePopupFrame(canvas, "TutorialPanel", "panel", "How to play", {860, 760});
  auto* tutorial = frame.root->AddComponent<TutorialPanel>();
  tutorial->scalePanel = &frame.panel->transform();
  shell::MakeLabel(frame.panel->transform(), "TutorialPanel._rulesText",
                   "Tap a tube, then another:\nthe top colour pours over\nwhen it matches or the tube is empty.\n"
                   "Fill every tube with one colour to win.",
                   44, shell::kInk, {0, -40}, {780, 440});
  tutorial->_closeBtn = shell::MakeCloseButton(frame.panel->transform(), "TutorialPanel._closeBtn");
  PanelManager::tutorialPanel = tutorial;
}

// The game manager's help offer, built under its shared popups when it has none yet.
UIMoreHelp* SharedMoreHelp() {
  DontDestroyManager& manager = DontDestroyManager::Instance();
  // A help offer that already exists is reused as it is. Building another would leave two under
  // the manager, with only the newer one reachable.
  if (manager.MoreHelp == nullptr) {
    GameObject* canvas = manager.gameObject().FindChild("SharedPopups");
    // The new canvas is made a child of the manager, so it lives as long as the manager does and
    // not just as long as the level scene.
    if (canvas == nullptr) canvas = shell::MakeCanvas("SharedPopups", kSharedPopupsOrder, &manager.transform());
    manager.MoreHelp = BuildMoreHelpPopup(canvas->transform());
  }
  return manager.MoreHelp;
}

}  // namespace

UIGamePlay* BuildGamePlayScreen(Scene&, LevelManager* board) {
  GameObject* canvas = shell::MakeCanvas("GamePlayCanvas", kScreenCanvasOrder, nullptr);
  canvas->SetActive(false);  // the screen wakes up with its parts in place
  auto* screen = canvas->AddComponent<UIGamePlay>();
  screen->board = board;
  screen->canvasScaler = canvas->GetComponent<CanvasScaler>();
  screen->behindBG = MakeBackdrop();
  MakeTopBar(canvas->transform(), *screen);
  MakeHelpBar(canvas->transform(), *screen);
  screen->_tipHintGO = MakeHintTip(canvas->transform());
  screen->_tubeLimitNotice = MakeTubeLimitNotice(canvas->transform());
  screen->_deadEndBanner = MakeDeadEndBanner(canvas->transform());
  MakePausePanel(canvas->transform(), *screen);
  MakeTutorialPanel(canvas->transform());
  screen->moreHelp = SharedMoreHelp();
  canvas->SetActive(true);
  return screen;
}
