/*
 * Puts together the game objects the board plays on and wires them into LevelManager's public
 * pointers. BuildLevelScene creates the board component and the canvas first, because the tutorial
 * and celebration helpers hang their objects under these and write their results into the board.
 * The hand and the marks are children of the board object, the texts and titles of the canvas. The
 * celebration is left hidden, for LevelManager::CheckAndGameOver to switch on.
 */
#include "puzzle/LevelScene.h"

#include <string>

#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SkeletonAnimation.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Text.h"
#include "puzzle/LevelManager.h"
#include "puzzle/TubeClips.h"
#include "state/DontDestroyManager.h"

namespace {

constexpr int kMarkOrder = 100;  // above every tube, pouring ones included
// Paired with kTitleTexts by index, and the same names as kCelebrationTitles in
// LevelManagerHelps.cpp, which picks the clip to play.
constexpr const char* kTitles[] = {"great", "fantastic", "awesome"};
constexpr const char* kTitleTexts[] = {"Great!", "Fantastic!", "Awesome!"};

GameObject* WorldSprite(Transform& parent, const char* name, const char* sprite) {
  GameObject* object = GameObject::Create(name, &parent);
  auto* renderer = object->AddComponent<SpriteRenderer>();
  renderer->sprite = sprite;
  renderer->sorting.order = kMarkOrder;
  return object;
}

Text* Label(Transform& parent, const char* name, std::string text, Vector2 anchor, float fontSize) {
  GameObject* object = GameObject::Create(name, &parent);
  auto* rect = object->AddComponent<RectTransform>();
  rect->SetAnchors(anchor);
  rect->sizeDelta = {1000, 160};
  auto* label = object->AddComponent<Text>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  label->bold = true;
  return label;
}

Canvas* MakeCanvas() {
  GameObject* object = GameObject::Create("BoardCanvas");
  auto* canvas = object->AddComponent<Canvas>();
  auto* scaler = object->AddComponent<CanvasScaler>();
  // Worked out once, from the screen size at build time.
  scaler->matchWidthOrHeight = LayoutMatchForScreen(Screen::width(), Screen::height());
  return canvas;
}

void MakeCelebration(Transform& canvas, LevelManager& board) {
  GameObject* fantas = GameObject::Create("Fantas", &canvas);
  fantas->AddComponent<RectTransform>()->SetAnchors({0.5f, 0.62f});
  auto* title = fantas->AddComponent<SkeletonAnimation>();
  for (size_t i = 0; i < std::size(kTitles); ++i) {
    Text* text = Label(fantas->transform(), kTitles[i], kTitleTexts[i], {0.5f, 0.5f}, 110);
    // The three titles sit at the same spot, so each starts at scale 0 and stays unseen until the
    // clip of its name grows it; that clip ends at 0 again.
    text->transform().SetLocalScale({0, 0, 1});
    title->AddClip(MakeCelebrationClip(kTitles[i]));
  }
  fantas->SetActive(false);
  board.fantas = fantas;
  board.fantasticAnim = title;
}

void MakeTutorial(Transform& world, Transform& canvas, LevelManager& board) {
  GameObject* hand = GameObject::Create("Hand", &world);
  // The sprite sits on a child named "Art" because the tap clip scales that path, which leaves the
  // hand object's own transform free for placing it.
  WorldSprite(hand->transform(), kEffectArtPath, "Hand");
  auto* tap = hand->AddComponent<SkeletonAnimation>();
  tap->AddClip(MakeHandTapClip());
  tap->SetAnimationName("tap");
  board.handAnim = tap;
  board._checkGO = WorldSprite(world, "Check", "Check");
  board._uncheckGO = WorldSprite(world, "Uncheck", "Uncheck");
  // Both texts share one anchor, so they would overlap if shown together.
  board.tutorial_click = &Label(canvas, "TutorialClick", "Tap a tube to pick it up", {0.5f, 0.8f}, 56)->gameObject();
  board.tutorial_pour = &Label(canvas, "TutorialPour", "Now tap another tube to pour", {0.5f, 0.8f}, 56)->gameObject();
}

}  // namespace

LevelManager* BuildLevelScene(Scene&) {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  // Ten units away from z 0, the plane in which MoveTo keeps the tubes.
  cameraObject->transform().SetPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<Camera>();

  GameObject* boardObject = GameObject::Create("LevelManager");
  auto* board = boardObject->AddComponent<LevelManager>();
  board->_camera = camera;

  Canvas* canvas = MakeCanvas();
  MakeTutorial(boardObject->transform(), canvas->transform(), *board);
  MakeCelebration(canvas->transform(), *board);

  // The skip button is a tuning aid of the shipped game and stays hidden.
  GameObject* skip = GameObject::Create("btnskip", &canvas->transform());
  skip->AddComponent<RectTransform>();
  board->btnskip = skip->AddComponent<Button>();
  skip->SetActive(false);
  return board;
}
