/*
 * Turns the canvas's mouse and touch events into the engine's pointer input, and browser keys into
 * game keys. Once ListenToCanvasPointer has registered the handlers, the events they accept pass
 * through FromCanvas, which scales and flips the position, and go to Input straight from the
 * callback. GameKeyOf stands apart: it only translates, and its caller acts on the result.
 */
#include "platform/web/BrowserInput.h"

#include <emscripten/html5.h>

#include <cstring>

#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"

namespace {

constexpr const char* kCanvas = "#canvas";

// A point in the canvas's CSS pixels, origin top-left, as the engine's screen pixel.
Vector2 FromCanvas(double x, double y) {
  double cssWidth = 0.0;
  double cssHeight = 0.0;
  // The CSS size is read afresh for each point, so a resized canvas needs no extra step here. With
  // a 400x300 canvas and an 800x600 screen, (100, 50) scales by 2 to (200, 100) and flips to (200,
  // 500).
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const double sx = Screen::width() / (cssWidth > 0.0 ? cssWidth : 1.0);
  const double sy = Screen::height() / (cssHeight > 0.0 ? cssHeight : 1.0);
  return {static_cast<float>(x * sx), static_cast<float>(Screen::height() - y * sy)};
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void*) {
  if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && event->button != 0) return EM_FALSE;  // the left button only
  const Vector2 at = FromCanvas(event->targetX, event->targetY);
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN: Input::PushMouseDown(at); break;
    case EMSCRIPTEN_EVENT_MOUSEUP: Input::PushMouseUp(at); break;
    default: Input::PushMouseMove(at); break;
  }
  return EM_TRUE;
}

ETouchPhase PhaseOf(int type) {
  switch (type) {
    case EMSCRIPTEN_EVENT_TOUCHSTART: return ETouchPhase::Began;
    case EMSCRIPTEN_EVENT_TOUCHEND: return ETouchPhase::Ended;
    case EMSCRIPTEN_EVENT_TOUCHCANCEL: return ETouchPhase::Canceled;
    default: return ETouchPhase::Moved;
  }
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void*) {
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event->touches[i];
    // The list can also hold fingers that did not change. Without this skip, lifting one finger
    // would report Ended for another still resting on the canvas.
    if (!touch.isChanged) continue;
    Input::PushTouch(static_cast<int>(touch.identifier), PhaseOf(type), FromCanvas(touch.targetX, touch.targetY));
  }
  return EM_TRUE;  // no scrolling, zooming nor made-up mouse events
}

}  // namespace

void ListenToCanvasPointer() {
  emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
  emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
}

std::optional<EKey> GameKeyOf(const EmscriptenKeyboardEvent& event) {
  const bool ctrl = event.ctrlKey || event.metaKey;  // Cmd+Z on a Mac
  const bool plain = !event.ctrlKey && !event.altKey && !event.metaKey;
  const auto is = [&](const char* key) { return std::strcmp(event.key, key) == 0; };
  std::optional<EKey> game;
  bool repeats = false;
  if (is("Escape")) {
    game = EKey::Escape;
  } else if (is("Enter")) {
    game = EKey::Return;
  } else if (is(" ")) {
    game = EKey::Space;
  } else if (is("ArrowLeft") || is("ArrowRight") || is("ArrowUp") || is("ArrowDown")) {
    game = is("ArrowLeft") ? EKey::Left : is("ArrowRight") ? EKey::Right : is("ArrowUp") ? EKey::Up : EKey::Down;
    repeats = true;
  } else if (is("z") || is("Z")) {
    if (ctrl) game = EKey::CtrlZ;
    repeats = true;
  } else if (plain && (is("r") || is("h") || is("t"))) {
    // With Ctrl, Alt or Cmd held these give nullopt, so Ctrl+R still reloads the page.
    game = is("r") ? EKey::R : is("h") ? EKey::H : EKey::T;
  }
  // A held Escape, Enter, Space or letter shortcut counts once; only the arrows and Ctrl+Z pass on
  // repeats.
  if (event.repeat && !repeats) return std::nullopt;
  return game;
}
