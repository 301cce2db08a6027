// The window's pointer events as the engine receives them: SDL counts y down from the top
// in window points; the engine counts screen pixels up from the bottom.
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_touch.h>
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/window/SdlInput.h"

namespace {

class WindowInputTest : public ::testing::Test {
 protected:
  SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
  }
  void Step() { engine.StepFrame(Engine::kFixedStep_s); }
  Engine engine;  // screen 540 x 960
};

struct PointCase {
  int windowWidth, windowHeight;
  int x, y;             // SDL window point
  float screenX, screenY;  // engine screen pixel
};

TEST_F(WindowInputTest, MousePressLandsAtTheFlippedScaledPoint) {
  const PointCase cases[] = {
      {540, 960, 0, 0, 0, 960},      // top left
      {540, 960, 270, 960, 270, 0},  // bottom middle
      {270, 480, 135, 120, 270, 720},  // a window half the size: points double
  };
  for (const PointCase& c : cases) {
    SDL_Event down = Button(SDL_MOUSEBUTTONDOWN, c.x, c.y);
    ASSERT_TRUE(PushPointerEvent(down, c.windowWidth, c.windowHeight));
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, c.screenX);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, c.screenY);
    SDL_Event up = Button(SDL_MOUSEBUTTONUP, c.x, c.y);
    PushPointerEvent(up, c.windowWidth, c.windowHeight);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
  }
}

TEST_F(WindowInputTest, OtherButtonsAndTouchMadeMiceAreNotThePointer) {
  SDL_Event right = Button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT);
  SDL_Event fromTouch = Button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
  EXPECT_TRUE(PushPointerEvent(right, 540, 960));
  EXPECT_TRUE(PushPointerEvent(fromTouch, 540, 960));
  Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(WindowInputTest, FingersBecomeTouchesOverTheWholeScreen) {
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 3;
  finger.tfinger.x = 0.25f;  // SDL gives touches as 0..1 of the window, y down
  finger.tfinger.y = 0.75f;
  ASSERT_TRUE(PushPointerEvent(finger, 540, 960));
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  const Touch touch = Input::GetTouch(0);
  EXPECT_EQ(touch.fingerId, 3);
  EXPECT_EQ(touch.phase, ETouchPhase::Began);
  EXPECT_FLOAT_EQ(touch.position.x, 135);
  EXPECT_FLOAT_EQ(touch.position.y, 240);
}

TEST_F(WindowInputTest, NonPointerEventsAreLeftToTheWindow) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(PushPointerEvent(quit, 540, 960));
}

}  // namespace
