// A window's first frame is drawn with no step before it: what PrepareFirstFrame leaves is
// what the player sees first, for the shape the window opens at.
#include <gtest/gtest.h>

#include <string>

#include "../platform/store_temp_dir.h"
#include "app/Game.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/services/Log.h"
#include "state/DontDestroyManager.h"

namespace {

// Runs a whole game once for each shape and looks at the scene straight after PrepareFirstFrame,
// with no frame stepped in between. Anything that a later step would put right therefore still
// fails here.
TEST(FirstFrame, TheLoadingScreenShowsTheThemePaintedForTheWindowsShape) {
  const struct {
    int width, height;
    bool wide;
  } shapes[] = {{1280, 720, true}, {540, 960, false}};
  for (const auto& shape : shapes) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    LogCapture quiet;
    // A new directory for each shape, so the second game cannot read what the first one saved. It
    // is declared before the game and so is destroyed after it.
    StoreTempDir dir;
    AppOptions options;
    options.headless = true;
    options.dataDir = (dir.Path() / "data").string();
    options.assetsDir = DECANT_ASSETS_DIR;
    options.seed = 1;
    Game game(options);
    game.PrepareFirstFrame(shape.width, shape.height);
    // Read after PrepareFirstFrame, from the running game. With theme 3, the wide window would
    // expect "WideBackgrounds/3" and the tall one "Backgrounds/3".
    const std::string theme = "Backgrounds/" + std::to_string(DontDestroyManager::ThemeCurrent());
    GameObject* shown = SceneManager::GetActiveScene().Find("LoadingCanvas/UILoadingPopup/ThemePicture");
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->activeInHierarchy());
    const std::string& picture = shown->GetComponent<Image>()->sprite;
    EXPECT_EQ(picture, shape.wide ? "Wide" + theme : theme);
    EXPECT_TRUE(SpriteLibrary::IsMade(picture)) << "the window would paint it in its first frame";
  }
}

}  // namespace
