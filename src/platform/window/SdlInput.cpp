#include "platform/window/SdlInput.h"

#include <SDL2/SDL.h>

#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"

namespace {

Vector2 FromWindow(float x, float y, int windowWidth, int windowHeight) {
  const float sx = static_cast<float>(Screen::width()) / static_cast<float>(windowWidth > 0 ? windowWidth : 1);
  const float sy = static_cast<float>(Screen::height()) / static_cast<float>(windowHeight > 0 ? windowHeight : 1);
  return {x * sx, static_cast<float>(Screen::height()) - y * sy};
}

// Touch positions come normalised 0..1 over the window.
Vector2 FromTouch(const SDL_TouchFingerEvent& f) {
  return {f.x * static_cast<float>(Screen::width()), (1.0f - f.y) * static_cast<float>(Screen::height())};
}

ETouchPhase PhaseOf(Uint32 type) {
  switch (type) {
    case SDL_FINGERDOWN: return ETouchPhase::Began;
    case SDL_FINGERUP: return ETouchPhase::Ended;
    default: return ETouchPhase::Moved;
  }
}

}  // namespace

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
