// The game's screens as laid out by their builders. Every label has a box of its own: no
// picture or button beside it (under the same parent) covers part of its box, so a long
// number, which the label shrinks to fit its box, is never drawn under a coin or a "+"
// button. The win popup is alone on screen over the won level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../state/headless_game_fixture.h"
#include "app/Scenes.h"
#include "app/art/ArtLibrary.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Image.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteLibrary.h"
#include "puzzle/LevelManager.h"
#include "state/SceneNames.h"
#include "state/screens/UISettingPopup.h"

namespace {

struct Box {
  float left, bottom, right, top;
  bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
  bool Contains(const Box& o) const {
    return left <= o.left && o.right <= right && bottom <= o.bottom && o.top <= top;
  }
};

// The object's rectangle in its parent's space, before the object's own scale (popup
// panels wait at scale 0 while hidden).
Box BoxInParent(const Transform& transform) {
  const RectTransform& rect = *transform.rectTransform();
  const Rect local = rect.rect();
  const Vector3 at = transform.localPosition();
  return {at.x + local.x, at.y + local.y, at.x + local.x + local.width, at.y + local.y + local.height};
}

std::string PathOf(const Transform& transform) {
  std::string path = transform.gameObject().name();
  for (const Transform* up = transform.parent(); up; up = up->parent()) path = up->gameObject().name() + "/" + path;
  return path;
}

// Labels whose box a sibling picture covers in part, as "label <- sibling".
void CollectClashes(const Transform& parent, std::vector<std::string>& clashes) {
  for (const Transform* child : parent.children()) {
    if (child->rectTransform() && child->gameObject().GetComponent<Text>()) {
      const Box label = BoxInParent(*child);
      for (const Transform* other : parent.children()) {
        if (other == child || !other->rectTransform() || !other->gameObject().GetComponent<Graphic>()) continue;
        if (other->gameObject().GetComponent<Text>()) continue;
        const Box picture = BoxInParent(*other);
        if (label.Overlaps(picture) && !picture.Contains(label))
          clashes.push_back(PathOf(*child) + " <- " + other->gameObject().name());
      }
    }
    CollectClashes(*child, clashes);
  }
}

class ScreensLayoutTest : public HeadlessGameTest {
 protected:
  void SetUp() override {
    StartGame(7);
    RegisterScenes();
    SceneManager::LoadScene(scenes::kLoading);
    Frames(2);
  }

  std::vector<std::string> Clashes() {
    std::vector<GameObject*> roots;
    CollectRootObjects(roots);
    std::vector<std::string> clashes;
    for (GameObject* root : roots) CollectClashes(root->transform(), clashes);
    return clashes;
  }
};

TEST_F(ScreensLayoutTest, NoLabelSharesItsBoxWithAPictureBesideIt) {
  EXPECT_EQ(Clashes(), std::vector<std::string>{}) << "first scene and shared popups";
  SceneManager::LoadScene(scenes::kMenu);
  Frames(2);
  EXPECT_EQ(Clashes(), std::vector<std::string>{}) << "menu";
  DontDestroyManager::LoadGame(DontDestroyManager::GetLevel(5));
  Frames(3);
  EXPECT_EQ(Clashes(), std::vector<std::string>{}) << "level screen and win popup";
}

// Once the level is won the win popup is alone on screen: the level screen's buttons
// and title no longer show through its backdrop.
TEST_F(ScreensLayoutTest, WinPopupHidesTheLevelScreensControls) {
  DontDestroyManager::LoadGame(DontDestroyManager::GetLevel(5));
  Frames(3);
  GameObject* screen = SceneManager::GetActiveScene().Find("GamePlayCanvas");
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->activeSelf());
  LevelManager::Instance()->OverTheGame();
  Frames(1);
  EXPECT_FALSE(screen->activeSelf());
  EXPECT_TRUE(SceneManager::GetActiveScene().Find("WinCanvas/UIWinPopup")->activeSelf());
}

bool OnScreen(const Rect& r, float width, float height) {
  constexpr float kEdge_px = 0.5f;  // rounding at the screen's edge
  return r.x >= -kEdge_px && r.y >= -kEdge_px && r.x + r.width <= width + kEdge_px && r.y + r.height <= height + kEdge_px;
}

// A portrait window dragged into landscape during a level: the board stays centred and
// whole, the level screen's buttons stay on screen, and a popup opened then fits in the
// window's height (matched by width, as at the start, it would run off the top and bottom).
TEST_F(ScreensLayoutTest, ALandscapeWindowKeepsTheBoardCentredAndEveryControlOnScreen) {
  DontDestroyManager::LoadGame(DontDestroyManager::GetLevel(900));
  Frames(3);
  Engine::Current().SetScreenSize(1280, 720);
  Frames(2);
  const LevelManager* board = LevelManager::Instance();
  ASSERT_NE(board, nullptr);
  float left = 1e9f, right = -1e9f;
  for (int i = 0; i < static_cast<int>(board->Holders().size()); ++i) {
    const Vector2 at = *board->TubeScreenPoint(i);
    EXPECT_TRUE(at.x > 0 && at.x < 1280 && at.y > 0 && at.y < 720) << "tube " << i << " at " << at.x << "," << at.y;
    left = std::min(left, at.x);
    right = std::max(right, at.x);
  }
  EXPECT_NEAR((left + right) / 2, 640, 2) << "the board is centred";

  std::vector<Button*> buttons;
  SceneManager::GetActiveScene().Find("GamePlayCanvas")->GetComponentsInChildren(buttons);
  ASSERT_FALSE(buttons.empty());
  for (const Button* button : buttons)
    EXPECT_TRUE(OnScreen(button->gameObject().GetComponent<RectTransform>()->GetScreenRect(), 1280, 720))
        << button->gameObject().name();

  UISettingPopup* settings = DontDestroyManager::Instance().SettingPopup;
  settings->ShowPopup();
  Frames(30);
  ASSERT_NE(settings->scalePanel, nullptr);
  const Rect panel = settings->scalePanel->rectTransform()->GetScreenRect();
  EXPECT_TRUE(OnScreen(panel, 1280, 720)) << panel.x << "," << panel.y << " " << panel.width << "x" << panel.height;
}

// The menu's theme picture in windows of every shape: it covers the screen in its own
// shape (not stretched to the window's), a landscape window shows the theme's wide
// painting, the menu's image keeps the theme's name, and the picture stops taps that
// reach no button, as the image did.
TEST_F(ScreensLayoutTest, TheMenuShowsItsThemeCoveringEveryWindowShapeUnstretched) {
  RegisterGameArt();  // the pictures' sizes
  SceneManager::LoadScene(scenes::kMenu);
  Frames(2);
  const std::string theme = "Backgrounds/" + std::to_string(DontDestroyManager::ThemeCurrent());
  const struct {
    int width, height;
    std::string picture;
  } shapes[] = {{1280, 720, "Wide" + theme}, {2560, 1080, "Wide" + theme}, {1600, 1200, "Wide" + theme},
                {720, 1280, theme},          {540, 1170, theme},           {1000, 1000, theme}};
  for (const auto& shape : shapes) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    Engine::Current().SetScreenSize(shape.width, shape.height);
    Frames(1);
    Services::Worker().WaitIdle();  // a wide painting asked for is painted; the next frame takes it
    Frames(1);
    const Scene& scene = SceneManager::GetActiveScene();
    ASSERT_NE(scene.Find("MenuCanvas/UIMenuPanel"), nullptr);
    EXPECT_EQ(scene.Find("MenuCanvas/UIMenuPanel")->GetComponent<Image>()->sprite, theme);
    GameObject* shown = scene.Find("MenuCanvas/UIMenuPanel/ThemePicture");
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->activeInHierarchy());
    EXPECT_EQ(shown->GetComponent<Image>()->sprite, shape.picture);
    const Rect r = shown->GetComponent<RectTransform>()->GetScreenRect();
    EXPECT_TRUE(r.x <= 0 && r.y <= 0 && r.x + r.width >= shape.width && r.y + r.height >= shape.height)
        << r.x << "," << r.y << " " << r.width << "x" << r.height;
    const Vector2 size = SpriteLibrary::WorldSize(shape.picture);
    EXPECT_NEAR(r.width / r.height, size.x / size.y, 0.01f) << "the picture keeps its shape";
    EXPECT_NE(EventSystem::RaycastGraphic({3, 3}), nullptr) << "a tap on the backdrop is not stopped";
  }
}

}  // namespace
