/*
 * Translates SDL's mouse, touch and key events into the engine's terms. Pointer events are scaled
 * to the engine's screen, flipped to count y upward and pushed straight into Input. Key presses
 * are only mapped, and the caller passes them on. The window runner offers an event to
 * PushPointerEvent first and asks IsFullscreenToggle before GameKeyOf.
 */
#include "platform/window/SdlInput.h"

#include <SDL2/SDL.h>

#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"

namespace {

// Scales window points to engine units, then flips y. With a 540 x 960 window and a 1080 x 1920
// engine screen, (100, 200) becomes (200, 1520). A window side of 0 is taken as 1 to keep the
// division defined.
Vector2 FromWindow(float x, float y, int windowWidth, int windowHeight) {
  const float sx = static_cast<float>(Screen::width()) / static_cast<float>(windowWidth > 0 ? windowWidth : 1);
  const float sy = static_cast<float>(Screen::height()) / static_cast<float>(windowHeight > 0 ? windowHeight : 1);
  return {x * sx, static_cast<float>(Screen::height()) - y * sy};
}

// Touch positions come normalised 0..1 over the window.
Vector2 FromTouch(const SDL_TouchFingerEvent& f) {
  return {f.x * static_cast<float>(Screen::width()), (1.0f - f.y) * static_cast<float>(Screen::height())};
}

// The caller passes finger events alone, so the default stands for SDL_FINGERMOTION.
ETouchPhase PhaseOf(Uint32 type) {
  switch (type) {
    case SDL_FINGERDOWN: return ETouchPhase::Began;
    case SDL_FINGERUP: return ETouchPhase::Ended;
    default: return ETouchPhase::Moved;
  }
}

}  // namespace

// True means the event is dealt with, not that something was pushed: other mouse buttons and the
// mouse events SDL makes from touches are swallowed, so one touch does not arrive twice.
bool PushPointerEvent(const SDL_Event& event, int windowWidth, int windowHeight) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return true;  // a touch; its finger event serves
      Input::PushMouseMove(FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y),
                                      windowWidth, windowHeight));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
      const Vector2 at = FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y),
                                    windowWidth, windowHeight);
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        Input::PushMouseDown(at);
      } else {
        Input::PushMouseUp(at);
      }
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      Input::PushTouch(static_cast<int>(event.tfinger.fingerId), PhaseOf(event.type), FromTouch(event.tfinger));
      return true;
    default:
      return false;
  }
}

std::optional<EKey> GameKeyOf(const SDL_KeyboardEvent& key) {
  // Must come before the switch, where Alt+Return would otherwise count as Return. Its
  // auto-repeats are not toggles and get past this line, but the repeat check at the end drops
  // them.
  if (IsFullscreenToggle(key)) return std::nullopt;
  const Uint16 mod = key.keysym.mod;
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  // Shift and the lock keys are left out, so Shift+R still counts as R.
  const bool plain = (mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0;
  std::optional<EKey> game;
  bool repeats = false;
  switch (key.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: game = EKey::Escape; break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: game = EKey::Return; break;
    case SDLK_SPACE: game = EKey::Space; break;
    case SDLK_LEFT: game = EKey::Left; repeats = true; break;
    case SDLK_RIGHT: game = EKey::Right; repeats = true; break;
    case SDLK_UP: game = EKey::Up; repeats = true; break;
    case SDLK_DOWN: game = EKey::Down; repeats = true; break;
    case SDLK_z: if (ctrl) game = EKey::CtrlZ; repeats = true; break;
    case SDLK_r: if (plain) game = EKey::R; break;
    case SDLK_h: if (plain) game = EKey::H; break;
    case SDLK_t: if (plain) game = EKey::T; break;
    default: break;
  }
  // Checked after the switch because the key itself decides whether it may repeat.
  if (key.repeat != 0 && !repeats) return std::nullopt;
  return game;
}

bool IsFullscreenToggle(const SDL_KeyboardEvent& key) {
  // Holding the key switches once instead of flipping back and forth with each auto-repeat.
  if (key.repeat != 0) return false;
  const SDL_Keycode sym = key.keysym.sym;
  return sym == SDLK_F11 || ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0);
}
