// The game's screens as laid out by their builders. Every label has a box of its own: no
// picture or button beside it (under the same parent) covers part of its box, so a long
// number, which the label shrinks to fit its box, is never drawn under a coin or a "+"
// button. The win popup is alone on screen over the won level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../state/headless_game_fixture.h"
#include "app/Scenes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "puzzle/LevelManager.h"
#include "state/SceneNames.h"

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

}  // namespace
