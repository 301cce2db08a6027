// The theme's picture behind the board in windows of every shape: it always covers the
// whole view, a landscape window sees nearly the whole height of the scene (the hills at
// its foot, the sky above) as a portrait one does, and no edge of the window shows a line
// of another shade where the picture's own edge meets the texture's transparent border.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "board_scene.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/render/RenderEntry.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/services/Services.h"

namespace {

struct Shape {
  int width, height;
  float shownHeight;  // the least share of the scene's height the view must show
};

class ThemeBackdropTest : public ::testing::Test {
 protected:
  void SetUp() override { scene.Start({{0, 0, 0}, {0}}, 1); }

  // The window takes a new shape; its frames run until a wide painting it asked the
  // worker for has come in (the game's frames pump the worker).
  void Resize(int width, int height) {
    Engine::Current().SetScreenSize(width, height);
    scene.Frames(2);
    TakePaintedAhead();
  }
  void TakePaintedAhead() {
    Services::Worker().WaitIdle();
    Services::Worker().Pump();
    scene.Frames(1);
  }

  // The drawn picture of the backdrop.
  const SpriteRenderer& Shown() const {
    GameObject* picture = SceneManager::GetActiveScene().Find("ThemeBackdrop/Picture");
    EXPECT_NE(picture, nullptr);
    return *picture->GetComponent<SpriteRenderer>();
  }

  // Checks that the drawn picture covers the whole view; the share of the scene's
  // height the view shows.
  float CoveredShowing() const {
    const Camera& camera = *Camera::main();
    const float viewHeight = 2 * camera.orthographicSize, viewWidth = viewHeight * camera.aspect();
    const SpriteRenderer& shown = Shown();
    const Vector2 size = SpriteLibrary::WorldSize(shown.sprite);
    EXPECT_GT(size.y, 0) << shown.sprite;
    const Vector3 scale = shown.transform().lossyScale();
    const float pictureWidth = size.x * scale.x, pictureHeight = size.y * scale.y;
    const Vector3 at = shown.transform().position(), eye = camera.transform().position();
    EXPECT_LE(std::abs(at.x - eye.x) + viewWidth / 2, pictureWidth / 2 + 1e-3f) << "a side of the view is uncovered";
    EXPECT_LE(std::abs(at.y - eye.y) + viewHeight / 2, pictureHeight / 2 + 1e-3f) << "top or foot uncovered";
    return viewHeight / pictureHeight;
  }

  BoardScene scene{DECANT_ASSETS_DIR};
};

TEST_F(ThemeBackdropTest, EveryWindowShapeIsCoveredAndShowsTheSceneFromItsFootToItsSky) {
  const Shape shapes[] = {
      {540, 960, 0.95f},   {720, 1280, 0.95f},  {1280, 720, 0.95f}, {1920, 1080, 0.95f},
      {1600, 1200, 0.95f}, {2560, 1080, 0.70f}, {1000, 1000, 0.55f}, {600, 1400, 0.95f}};
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    Resize(shape.width, shape.height);
    EXPECT_GE(CoveredShowing(), shape.shownHeight) << Shown().sprite << " is cropped to a band of the scene";
  }
}

// The wide painting is painted on the worker, not in a frame: until it is in, the first
// landscape frames show the narrow picture, still covering the whole view.
TEST_F(ThemeBackdropTest, AWindowTurnedWideShowsTheNarrowPictureUntilTheWidePaintingIsIn) {
  const std::string narrow = Shown().sprite;
  ASSERT_TRUE(SpriteLibrary::IsMade(narrow));
  ASSERT_FALSE(SpriteLibrary::IsMade("Wide" + narrow)) << "the case needs a theme not yet shown wide";
  Engine::Current().SetScreenSize(1280, 720);
  scene.Frames(3);
  EXPECT_FALSE(SpriteLibrary::IsMade("Wide" + narrow)) << "painted by a frame";
  EXPECT_EQ(Shown().sprite, narrow);
  CoveredShowing();
  TakePaintedAhead();
  EXPECT_EQ(Shown().sprite, "Wide" + narrow);
  EXPECT_GE(CoveredShowing(), 0.95f);
}

// The largest difference of a colour channel between two pixels.
int Step(const Bitmap& picture, int x0, int y0, int x1, int y1) {
  int most = 0;
  for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(picture.Pixel(x0, y0)[c] - picture.Pixel(x1, y1)[c]));
  return most;
}

TEST_F(ThemeBackdropTest, NoEdgeOfTheWindowShowsALineOfAnotherShade) {
  for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    Resize(width, height);
    Bitmap picture;
    ASSERT_TRUE(CaptureFrame(picture));
    ASSERT_EQ(picture.width, width);
    // The outermost pixels differ from the next ones in no more than those from the
    // ones after them (the picture's gradients are smooth), give or take rounding.
    int worst = 0;
    for (int y = 0; y < height; y += 7) {
      worst = std::max(worst, Step(picture, 0, y, 1, y) - Step(picture, 1, y, 2, y));
      worst = std::max(worst, Step(picture, width - 1, y, width - 2, y) - Step(picture, width - 2, y, width - 3, y));
    }
    for (int x = 0; x < width; x += 7) {
      worst = std::max(worst, Step(picture, x, 0, x, 1) - Step(picture, x, 1, x, 2));
      worst = std::max(worst, Step(picture, x, height - 1, x, height - 2) - Step(picture, x, height - 2, x, height - 3));
    }
    EXPECT_LE(worst, 4);
  }
}

}  // namespace
