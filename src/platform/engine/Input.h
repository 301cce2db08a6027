#pragma once
// Pointer and touch input. The backend pushes events as they arrive (window events, or
// the headless script); at the start of each frame step the pushed events become this
// frame's state, which game code reads all frame long. Positions are screen pixels with
// the origin at the lower-left corner, y up (a backend with y down flips it).
//
// Each frame shows at most one press and one release of the mouse and one change of each
// finger; later ones wait for the following frames, so a tap pushed as press + release
// between two frames still reads as "down" in one frame and "up" in the next.

#include <vector>

#include "platform/engine/Vector.h"

enum class ETouchPhase { Began, Moved, Stationary, Ended, Canceled };
enum class EPointerEvent { Move, Down, Up };

struct Touch {
  int fingerId = 0;
  Vector2 position = {};
  ETouchPhase phase = ETouchPhase::Began;
};

class Input {
 public:
  // Primary mouse button (0) state of this frame; other buttons read false.
  static bool GetMouseButtonDown(int button);  // went down this frame
  static bool GetMouseButton(int button);      // is down
  static bool GetMouseButtonUp(int button);    // went up this frame
  static Vector3 mousePosition();              // z is 0

  static int touchCount();
  static Touch GetTouch(int index);  // index < touchCount()
  static const std::vector<Touch>& touches();

  // Backend side: queue events for the next frame step.
  static void PushMouseMove(Vector2 position);
  static void PushMouseDown(Vector2 position);
  static void PushMouseUp(Vector2 position);
  // A finger's phase Began, Moved, Ended or Canceled; Stationary is derived.
  static void PushTouch(int fingerId, ETouchPhase phase, Vector2 position);
};
