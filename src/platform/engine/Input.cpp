/*
 * A static front for the running engine's InputSystem. Reads return the state built by the latest
 * frame step, while pushes only queue an event, so nothing pushed can be read back before the next
 * step.
 */
#include "platform/engine/Input.h"

#include "platform/engine/Engine.h"
#include "platform/engine/InputSystem.h"

namespace {

InputSystem& State() { return Engine::Current().input(); }

}  // namespace

// Another button number answers false before the engine is asked.
bool Input::GetMouseButtonDown(int button) { return button == 0 && State().mouseDown(); }
bool Input::GetMouseButton(int button) { return button == 0 && State().mouseHeld(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && State().mouseUp(); }
Vector3 Input::mousePosition() { return Vector3(State().mousePosition()); }

int Input::touchCount() { return static_cast<int>(State().touches().size()); }
// The checked access throws std::out_of_range for a bad index; a negative one turns into a huge
// unsigned value and throws too.
Touch Input::GetTouch(int index) { return State().touches().at(static_cast<std::size_t>(index)); }
const std::vector<Touch>& Input::touches() { return State().touches(); }

void Input::PushMouseMove(Vector2 position) { State().PushMouse(EPointerEvent::Move, position); }
void Input::PushMouseDown(Vector2 position) { State().PushMouse(EPointerEvent::Down, position); }
void Input::PushMouseUp(Vector2 position) { State().PushMouse(EPointerEvent::Up, position); }
void Input::PushTouch(int fingerId, ETouchPhase phase, Vector2 position) {
  State().PushTouch(fingerId, phase, position);
}
