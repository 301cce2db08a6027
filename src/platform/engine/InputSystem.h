#pragma once
// Pointer and touch state of the running frame, built at the start of each frame step
// from the events the backend pushed since the previous one.

#include <cstddef>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Vector.h"

class InputSystem {
 public:
  explicit InputSystem(std::size_t reserve);

  // Turns the queued events into this frame's state.
  void BeginFrame();

  bool mouseDown() const { return _mouseDown; }
  bool mouseHeld() const { return _mouseHeld; }
  bool mouseUp() const { return _mouseUp; }
  Vector2 mousePosition() const { return _mousePosition; }
  const std::vector<Touch>& touches() const { return _touches; }

  void PushMouse(EPointerEvent kind, Vector2 position);
  void PushTouch(int fingerId, ETouchPhase phase, Vector2 position);

 private:
  struct MouseEvent {
    EPointerEvent kind;
    Vector2 position;
  };
  struct TouchEvent {
    Touch touch;
  };

  void ApplyMouse();
  void ApplyTouches();
  Touch* FindTouch(int fingerId);

  bool _mouseDown = false;
  bool _mouseHeld = false;
  bool _mouseUp = false;
  Vector2 _mousePosition;
  std::vector<Touch> _touches;
  std::vector<MouseEvent> _mouseEvents;
  std::vector<MouseEvent> _mouseLater;  // a second press or release within one frame waits
  std::vector<TouchEvent> _touchEvents;
  std::vector<TouchEvent> _touchLater;
};
