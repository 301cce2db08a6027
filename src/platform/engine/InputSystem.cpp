/*
 * Turns queued pointer events into one stable state per frame. Pushes append to a queue, and
 * BeginFrame replays it, moving what must wait into a second list that becomes the next frame's
 * queue. Mouse and touches are handled separately, so a waiting event of one does not hold back
 * the other.
 */
#include "platform/engine/InputSystem.h"

#include <algorithm>

InputSystem::InputSystem(std::size_t reserve) {
  _touches.reserve(reserve);
  _mouseEvents.reserve(reserve);
  _mouseLater.reserve(reserve);
  _touchEvents.reserve(reserve);
  _touchLater.reserve(reserve);
}

void InputSystem::PushMouse(EPointerEvent kind, Vector2 position) { _mouseEvents.push_back({kind, position}); }

void InputSystem::PushTouch(int fingerId, ETouchPhase phase, Vector2 position) {
  if (phase == ETouchPhase::Stationary) return;
  _touchEvents.push_back({{fingerId, position, phase}});
}

void InputSystem::BeginFrame() {
  ApplyMouse();
  ApplyTouches();
}

void InputSystem::ApplyMouse() {
  _mouseDown = false;
  _mouseUp = false;
  bool changed = false;
  for (const MouseEvent& event : _mouseEvents) {
    if (changed && event.kind != EPointerEvent::Move) {
      _mouseLater.push_back(event);
      continue;
    }
    // With Down, Up, Move queued, Down applies and Up waits, so Move must wait as well, or the
    // release would later pull the pointer back to an older position.
    if (!_mouseLater.empty()) {  // keep order once something waits
      _mouseLater.push_back(event);
      continue;
    }
    _mousePosition = event.position;
    // A Down while already held, or an Up while not held, only moves the pointer and does not use
    // up the frame's one change.
    if (event.kind == EPointerEvent::Down && !_mouseHeld) {
      _mouseDown = _mouseHeld = changed = true;
    } else if (event.kind == EPointerEvent::Up && _mouseHeld) {
      _mouseUp = changed = true;
      _mouseHeld = false;
    }
  }
  // Waiting events become the head of the next queue, ahead of those pushed later.
  _mouseEvents.swap(_mouseLater);
  _mouseLater.clear();
}

Touch* InputSystem::FindTouch(int fingerId) {
  const auto found = std::find_if(_touches.begin(), _touches.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
  return found != _touches.end() ? &*found : nullptr;
}

void InputSystem::ApplyTouches() {
  // An ended touch stays listed for one full frame so that readers can see its last phase.
  std::erase_if(_touches, [](const Touch& t) { return t.phase == ETouchPhase::Ended || t.phase == ETouchPhase::Canceled; });
  for (Touch& touch : _touches) touch.phase = ETouchPhase::Stationary;
  for (const TouchEvent& event : _touchEvents) {
    Touch* current = FindTouch(event.touch.fingerId);
    // Moved does not block later events: Moved then Ended in one frame reads as Ended, while Began
    // then Ended is spread over two.
    const bool changedThisFrame = current != nullptr && current->phase != ETouchPhase::Stationary &&
                                  current->phase != ETouchPhase::Moved;
    if (changedThisFrame) {
      _touchLater.push_back(event);  // began or ended this frame already
      continue;
    }
    if (event.touch.phase == ETouchPhase::Began) {
      if (current != nullptr) {
        *current = event.touch;
      } else {
        _touches.push_back(event.touch);
      }
    } else if (current != nullptr) {
      // Events for a finger that never began are dropped.
      current->position = event.touch.position;
      current->phase = event.touch.phase;
    }
  }
  _touchEvents.swap(_touchLater);
  _touchLater.clear();
}
