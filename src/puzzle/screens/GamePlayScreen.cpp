#include "puzzle/screens/GamePlayScreen.h"

#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Text.h"
#include "puzzle/screens/PausePanel.h"
#include "puzzle/screens/ScreenParts.h"
#include "puzzle/screens/UIGamePlay.h"
#include "puzzle/screens/UIMoreHelp.h"
#include "state/DontDestroyManager.h"

namespace {

constexpr int kScreenCanvasOrder = 10;     // above the board's tutorial canvas
constexpr int kSharedPopupsOrder = 100;    // as the first scene's shared popups
constexpr int kBackdropOrder = 10;         // on the background layer, over the theme picture
constexpr float kBackdropScale = 60;       // covers the widest board camera
constexpr Vector2 kTopLeft{0, 1};
constexpr Vector2 kTopRight{1, 1};
constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kBottom{0.5f, 0};
constexpr Vector2 kBarButton{150, 150};
constexpr Vector2 kHelpButton{190, 190};

SpriteRenderer* MakeBackdrop() {
  GameObject* object = GameObject::Create("behindBG");
  object->transform().SetLocalScale({kBackdropScale, kBackdropScale, 1});
  auto* sprite = object->AddComponent<SpriteRenderer>();
  sprite->sprite = "ui/panel";
  sprite->color = Color::black().WithAlpha(UIGamePlay::kBackdropAlpha);
  sprite->sorting = {.layerName = "Background", .order = kBackdropOrder};
  return sprite;
}

GameObject* MakeCanvas(const char* name, int sortingOrder, Transform* parent) {
  GameObject* object = GameObject::Create(name, parent);
  object->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  object->AddComponent<CanvasScaler>()->matchWidthOrHeight = LayoutMatchForScreen(Screen::width(), Screen::height());
  return object;
}

// A help button with its counter in a badge at its upper right corner.
Button* MakeHelpButton(Transform& parent, const char* name, const char* icon, float x, const char* counterName,
                       Text*& counter) {
  Button* button = MakeButton(parent, name, "ui/circle_blue", icon, kBottom, {x, 170}, kHelpButton);
  GameObject* badge = MakeRect(button->transform(), "Badge", kTopRight, {10, 10}, {86, 86});
  AddImage(*badge, "ui/circle_red")->raycastTarget = false;
  counter = MakeLabel(badge->transform(), counterName, "0", 50, Color::white(), {}, {86, 86});
  return button;
}

void MakeTopBar(Transform& canvas, UIGamePlay& screen) {
  screen._backBtn = MakeButton(canvas, "UIGamePlay._backBtn", "ui/circle_orange", "icon/back", kTopLeft, {110, -130},
                               kBarButton);
  GameObject* title = MakeRect(canvas, "LevelTitle", kTop, {0, -130}, {460, 130});
  AddImage(*title, "ui/ribbon");
  screen._levelText = MakeLabel(title->transform(), "UIGamePlay._levelText", "Level", 64, Color::white(), {}, {440, 120});
  screen._restartBtn = MakeButton(canvas, "UIGamePlay._restartBtn", "ui/circle_green", "icon/restart", kTopRight,
                                  {-280, -130}, kBarButton);
  screen._settingBtn = MakeButton(canvas, "UIGamePlay._settingBtn", "ui/circle_purple", "icon/settings", kTopRight,
                                  {-110, -130}, kBarButton);
}

void MakeHelpBar(Transform& canvas, UIGamePlay& screen) {
  GameObject* group = MakeStretched(canvas, "UIGamePlay.buttonGo");
  screen.buttonGo = group;
  screen._undoBtn = MakeHelpButton(group->transform(), "UIGamePlay._undoBtn", "icon/undo", -280, "UIGamePlay._undoText",
                                   screen._undoText);
  screen._hintBtn = MakeHelpButton(group->transform(), "UIGamePlay._hintBtn", "icon/hint", 0, "UIGamePlay._hintText",
                                   screen._hintText);
  screen._addTubeBtn = MakeHelpButton(canvas, "UIGamePlay._addTubeBtn", "icon/addtube", 280,
                                      "UIGamePlay._tipAddTubeText", screen._tipAddTubeText);
  screen._addTubeBtn->gameObject().SetActive(false);  // shown by the screen when it starts
}

GameObject* MakeHintTip(Transform& canvas) {
  GameObject* tip = MakeRect(canvas, "UIGamePlay._tipHintGO", kTop, {0, -330}, {900, 140});
  AddImage(*tip, "ui/panel", kScreenInk.WithAlpha(0.85f))->raycastTarget = false;
  MakeLabel(tip->transform(), "Label", "Hint: your next pour may go onto any colour", 44, Color::white(), {},
            {860, 120});
  tip->SetActive(false);
  return tip;
}

void MakePausePanel(Transform& canvas) {
  GameObject* object = MakeStretched(canvas, "PausePanel");
  object->SetActive(false);
  AddImage(*object, "", kScreenDim);
  auto* pause = object->AddComponent<PausePanel>();
  GameObject* panel = MakeRect(object->transform(), "PausePanel.panel", {0.5f, 0.5f}, {}, {760, 620});
  AddImage(*panel, "ui/panel", kScreenPanel);
  panel->transform().SetLocalScale({0, 0, 1});
  pause->panel = &panel->transform();
  MakeLabel(panel->transform(), "Title", "Paused", 76, kScreenInk, {0, 190}, {600, 110});
  pause->_menuBtn = MakeButton(panel->transform(), "PausePanel._menuBtn", "ui/button_blue", "icon/home",
                               {0.5f, 0.5f}, {0, -40}, {460, 150});
  pause->_closeBtn = MakeButton(panel->transform(), "PausePanel._closeBtn", "ui/circle_red", "icon/close", kTopRight,
                                {-20, -20}, {120, 120});
}

// The game manager's help offer, built under its shared popups when it has none yet.
UIMoreHelp* SharedMoreHelp() {
  DontDestroyManager* manager = DontDestroyManager::Instance();
  if (manager == nullptr) return nullptr;
  if (manager->MoreHelp == nullptr) {
    GameObject* canvas = manager->gameObject().FindChild("SharedPopups");
    if (canvas == nullptr) canvas = MakeCanvas("SharedPopups", kSharedPopupsOrder, &manager->transform());
    manager->MoreHelp = BuildMoreHelpPopup(canvas->transform());
  }
  return manager->MoreHelp;
}

}  // namespace

UIGamePlay* BuildGamePlayScreen(Scene&, LevelManager* board) {
  GameObject* canvas = MakeCanvas("GamePlayCanvas", kScreenCanvasOrder, nullptr);
  canvas->SetActive(false);  // the screen wakes up with its parts in place
  auto* screen = canvas->AddComponent<UIGamePlay>();
  screen->board = board;
  screen->canvasScaler = canvas->GetComponent<CanvasScaler>();
  screen->behindBG = MakeBackdrop();
  MakeTopBar(canvas->transform(), *screen);
  MakeHelpBar(canvas->transform(), *screen);
  screen->_tipHintGO = MakeHintTip(canvas->transform());
  MakePausePanel(canvas->transform());
  screen->moreHelp = SharedMoreHelp();
  canvas->SetActive(true);
  return screen;
}
