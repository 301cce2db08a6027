// A visible window that shows part of its back buffer (GLX's sub-buffer copy, as under
// Xvfb with llvmpipe) draws and shows its whole frame at a new size after a resize: wider
// and lower at once, so that a frame still drawn into the old buffer leaves pixels unset
// and a part copied at the new size reaches past the old buffer. Needs an X display:
// skipped without one, unless DECANT_EXPECT_WINDOW=1 (the run under Xvfb).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string_view>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/window/Display.h"

namespace {

bool WindowExpected() {
  const char* expected = std::getenv("DECANT_EXPECT_WINDOW");
  return expected != nullptr && std::string_view(expected) == "1";
}

// Runs SDL's events until the window reports the size (SDL learns it from the X server).
bool AwaitSize(GlWindow& window, int width, int height) {
  for (int i = 0; i < 200; ++i) {
    SDL_PumpEvents();
    if (window.pixelWidth() == width && window.pixelHeight() == height) return true;
    SDL_Delay(10);
  }
  return false;
}

TEST(VisibleWindowTest, AResizedWindowDrawsItsWholeFrameAtTheNewSize) {
  if (std::getenv("DISPLAY") == nullptr) {
    if (WindowExpected()) FAIL() << "no X display, and DECANT_EXPECT_WINDOW=1";
    GTEST_SKIP() << "no X display";
  }
  Engine engine;
  auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
  camera->orthographicSize = 1;
  camera->backgroundColor = Color{0, 1, 0, 1};
  engine.StepFrame(Engine::kFixedStep_s);

  GlWindowDesc desc;
  desc.width = 200;
  desc.height = 300;
  Display* display = Display::Open(desc);
  if (display == nullptr) {
    if (WindowExpected()) FAIL() << "no window";
    GTEST_SKIP() << "no window";
  }
  if (!display->window().showsPart()) {
    Display::Close();
    GTEST_SKIP() << "this window swaps whole frames";
  }
  ASSERT_TRUE(AwaitSize(display->window(), 200, 300));
  display->Render();
  display->Show();

  display->window().SetSize(400, 200);
  ASSERT_TRUE(AwaitSize(display->window(), 400, 200));
  for (int frame = 0; frame < 3; ++frame) {
    engine.StepFrame(Engine::kFixedStep_s);
    display->Render();
    display->Show();
    display->Finish();
    SDL_PumpEvents();  // an X error about the copy arrives here (and ends the process)
  }
  const Bitmap shown = display->Capture();
  ASSERT_EQ(shown.width, 400);
  ASSERT_EQ(shown.height, 200);
  for (const auto& [x, y] : {std::pair{5, 5}, std::pair{395, 5}, std::pair{395, 195}, std::pair{5, 195}}) {
    const std::uint8_t* pixel = shown.Pixel(x, y);
    EXPECT_EQ(pixel[0], 0) << x << "," << y;
    EXPECT_EQ(pixel[1], 255) << x << "," << y;
    EXPECT_EQ(pixel[2], 0) << x << "," << y;
  }
  Display::Close();
}

}  // namespace
