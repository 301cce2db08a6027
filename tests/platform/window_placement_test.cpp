// The window as the player leaves it: its size, place and fullscreen state are read back
// at the next start (and checked, since the file is outside input), F11 switches
// fullscreen, and a minimised window stands still as a phone app in the background does.
// The window tests run on SDL's offscreen video driver (Mesa's EGL, no display).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string_view>
#include <thread>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderEntry.h"
#include "platform/window/WindowPlacement.h"
#include "store_temp_dir.h"

namespace {

void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

TEST(WindowPlacement, ReadsWhatIsSoundAndFallsBackFieldByField) {
  StoreTempDir dir;
  const std::filesystem::path file = dir.Path() / "window.json";
  WindowPlacement defaults;
  struct Case {
    const char* text;
    int width, height;
    std::optional<int> x;
    bool fullscreen;
  };
  const Case cases[] = {
      {R"({"x": 40, "y": 30, "width": 1280, "height": 720, "fullscreen": true})", 1280, 720, 40, true},
      {R"({"x": -1900, "y": 0, "width": 800, "height": 600})", 800, 600, -1900, false},  // a display left of the main one
      {R"({"width": 120, "height": 720})", 540, 960, std::nullopt, false},                // too narrow to use
      {R"({"width": 1280, "height": 99999999999})", 540, 960, std::nullopt, false},
      {R"({"width": 1280.5, "height": 720})", 540, 960, std::nullopt, false},
      {R"({"x": 40, "width": 1280, "height": 720})", 1280, 720, std::nullopt, false},     // half a position
      {R"({"x": 9000000, "y": 0})", 540, 960, std::nullopt, false},
      {R"({"fullscreen": "yes"})", 540, 960, std::nullopt, false},
      {R"([1280, 720])", 540, 960, std::nullopt, false},
      {"{\"width\": 1280, \"height\"", 540, 960, std::nullopt, false},                   // cut short
  };
  for (const Case& c : cases) {
    Write(file, c.text);
    const WindowPlacement read = LoadWindowPlacement(file, defaults);
    EXPECT_EQ(read.width, c.width) << c.text;
    EXPECT_EQ(read.height, c.height) << c.text;
    EXPECT_EQ(read.x, c.x) << c.text;
    EXPECT_EQ(read.x.has_value(), read.y.has_value()) << c.text;
    EXPECT_EQ(read.fullscreen, c.fullscreen) << c.text;
  }
  EXPECT_EQ(LoadWindowPlacement(dir.Path() / "missing.json", defaults).width, 540);

  const WindowPlacement kept{.width = 700, .height = 500, .x = 12, .y = 34, .fullscreen = true};
  ASSERT_TRUE(SaveWindowPlacement(file, kept));
  const WindowPlacement back = LoadWindowPlacement(file, defaults);
  EXPECT_EQ(back.width, 700);
  EXPECT_EQ(back.height, 500);
  EXPECT_EQ(back.x, 12);
  EXPECT_EQ(back.y, 34);
  EXPECT_TRUE(back.fullscreen);
  EXPECT_FALSE(SaveWindowPlacement(dir.Path() / "no-such-folder" / "window.json", kept));
}

class WindowRunTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

  // Runs the window until `step` (called once a frame with the frame's number) answers
  // false; answers RunWindow's code.
  int Run(WindowConfig config, const std::function<bool(int frame)>& step) {
    int frame = 0;
    return RunWindow(config, [&](double) {
      if (!step(++frame)) RequestWindowQuit();
    });
  }
  void SkipWithoutWindow(int code) {
    if (code == 0) return;
    const char* expected = std::getenv("DECANT_EXPECT_GL");
    if (expected != nullptr && std::string_view(expected) == "1") FAIL() << "no window, and DECANT_EXPECT_GL=1";
    GTEST_SKIP() << "no window on this machine";
  }

  static SDL_Window* Window() { return SDL_GL_GetCurrentWindow(); }
  static void Push(const SDL_Event& event) {
    SDL_Event copy = event;
    SDL_PushEvent(&copy);
  }
  static void PushKey(SDL_Keycode sym) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = SDL_GetWindowID(Window());
    key.key.keysym.sym = sym;
    Push(key);
  }
  static void PushWindowEvent(SDL_WindowEventID id, Uint32 windowId = SDL_GetWindowID(Window())) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = windowId;
    event.window.event = static_cast<Uint8>(id);
    Push(event);
  }

  Engine engine;
  StoreTempDir dir;
};

TEST_F(WindowRunTest, SizePlaceAndFullscreenAreKeptForTheNextRun) {
  WindowConfig config;
  config.vsync = false;
  config.placementFile = dir.Path() / "window.json";
  const int first = Run(config, [](int frame) {
    if (frame == 2) {
      SDL_SetWindowSize(Window(), 800, 600);
      SDL_SetWindowPosition(Window(), 40, 30);
    }
    if (frame == 4) PushKey(SDLK_F11);
    return frame < 8;
  });
  SkipWithoutWindow(first);
  const WindowPlacement kept = LoadWindowPlacement(config.placementFile, {});
  EXPECT_EQ(kept.width, 800);
  EXPECT_EQ(kept.height, 600);
  EXPECT_EQ(kept.x, 40);
  EXPECT_EQ(kept.y, 30);
  EXPECT_TRUE(kept.fullscreen);

  bool openedFullscreen = false;
  int width = 0, height = 0;
  Run(config, [&](int frame) {
    if (frame == 1) {
      openedFullscreen = (SDL_GetWindowFlags(Window()) & SDL_WINDOW_FULLSCREEN) != 0;
      PushKey(SDLK_F11);  // back to the window
    }
    if (frame == 4) SDL_GetWindowSize(Window(), &width, &height);
    return frame < 4;
  });
  EXPECT_TRUE(openedFullscreen);
  EXPECT_EQ(width, 800);
  EXPECT_EQ(height, 600);
  EXPECT_FALSE(LoadWindowPlacement(config.placementFile, {}).fullscreen) << "left windowed the second time";
}

// Without a window manager (a bare X server such as Xvfb) a fullscreen window keeps its
// own size while SDL tells the desktop's; showing part of the frame beyond the X window
// was an X error that ended the program at its first frame. Needs an X display
// (`xvfb-run -a ctest -R WindowRunTest`); skipped without one.
TEST_F(WindowRunTest, AFullscreenWindowThatKeepsItsOwnSizeShowsItsFrames) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') GTEST_SKIP() << "no X display";
  setenv("SDL_VIDEODRIVER", "x11", 1);
  WindowConfig config;
  config.vsync = false;
  config.placementFile = dir.Path() / "window.json";
  Write(config.placementFile, R"({"width": 540, "height": 960, "fullscreen": true})");
  bool fullscreen = false;
  const int code = Run(config, [&](int frame) {
    if (frame == 1) fullscreen = (SDL_GetWindowFlags(Window()) & SDL_WINDOW_FULLSCREEN) != 0;
    if (frame == 3) SDL_SetWindowSize(Window(), 600, 900);  // a frame of another size is shown too
    return frame < 6;
  });
  SkipWithoutWindow(code);
  EXPECT_TRUE(fullscreen);
}

TEST_F(WindowRunTest, AMinimisedWindowStandsStillUntilRestored) {
  WindowConfig config;
  config.vsync = false;
  int pauses = 0, resumes = 0;
  std::thread restorer;
  std::int64_t framesAtPause = -1, framesAtResume = -2;
  double realAtPause = -1, realAtResume = -2;
  config.onPause = [&] {
    ++pauses;
    framesAtPause = engine.clock().frameCount();
    realAtPause = engine.clock().unscaledTime();
    // The restore comes a little later, from another thread, as the desktop sends it.
    restorer = std::thread([id = SDL_GetWindowID(Window())] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      PushWindowEvent(SDL_WINDOWEVENT_RESTORED, id);
    });
  };
  config.onResume = [&] {
    ++resumes;
    framesAtResume = engine.clock().frameCount();
    realAtResume = engine.clock().unscaledTime();
  };
  const int code = Run(config, [&](int frame) {
    if (frame == 3) {
      PushWindowEvent(SDL_WINDOWEVENT_MAXIMIZED);  // a maximised window that is restored was never away
      PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    }
    if (frame == 6) PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    return resumes == 0 || frame < 12;
  });
  if (restorer.joinable()) restorer.join();
  SkipWithoutWindow(code);
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(resumes, 1);
  EXPECT_EQ(framesAtResume, framesAtPause) << "no frame ran while minimised";
  EXPECT_NEAR(realAtResume, realAtPause, 1e-9) << "no time passed while minimised";
}

}  // namespace
