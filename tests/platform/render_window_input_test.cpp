// The window's pointer events as the engine receives them: SDL counts y down from the top
// in window points; the engine counts screen pixels up from the bottom.
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_keyboard.h>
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

SDL_KeyboardEvent KeyPress(SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_KeyboardEvent key{};
  key.type = SDL_KEYDOWN;
  key.keysym.sym = sym;
  key.keysym.mod = mod;
  key.repeat = repeat;
  return key;
}

TEST(WindowKeys, PressesBecomeTheGameKeysWithTheirModifiers) {
  struct Case {
    SDL_KeyboardEvent key;
    std::optional<EKey> game;
    bool fullscreen;
  };
  const Case cases[] = {
      {KeyPress(SDLK_ESCAPE), EKey::Escape, false},
      {KeyPress(SDLK_AC_BACK), EKey::Escape, false},
      {KeyPress(SDLK_KP_ENTER), EKey::Return, false},
      {KeyPress(SDLK_SPACE), EKey::Space, false},
      {KeyPress(SDLK_z, KMOD_LCTRL), EKey::CtrlZ, false},
      {KeyPress(SDLK_z), std::nullopt, false},                  // z alone is nothing
      {KeyPress(SDLK_r), EKey::R, false},
      {KeyPress(SDLK_r, KMOD_RCTRL), std::nullopt, false},      // Ctrl+R is not a restart
      {KeyPress(SDLK_t, KMOD_LALT), std::nullopt, false},
      {KeyPress(SDLK_h, KMOD_SHIFT), EKey::H, false},           // Shift or Caps Lock still asks for a hint
      {KeyPress(SDLK_LEFT, KMOD_NONE, 1), EKey::Left, false},   // held arrows repeat
      {KeyPress(SDLK_RETURN, KMOD_NONE, 1), std::nullopt, false},  // a held Return presses once
      {KeyPress(SDLK_F11), std::nullopt, true},
      {KeyPress(SDLK_RETURN, KMOD_LALT), std::nullopt, true},   // Alt+Enter is not a press
      {KeyPress(SDLK_F11, KMOD_NONE, 1), std::nullopt, false},  // a held F11 switches once
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameKeyOf(c.key), c.game) << SDL_GetKeyName(c.key.keysym.sym) << " mod " << c.key.keysym.mod;
    EXPECT_EQ(IsFullscreenToggle(c.key), c.fullscreen) << SDL_GetKeyName(c.key.keysym.sym);
  }
}

TEST_F(WindowInputTest, NonPointerEventsAreLeftToTheWindow) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(PushPointerEvent(quit, 540, 960));
}

}  // namespace
