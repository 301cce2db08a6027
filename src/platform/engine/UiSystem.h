#pragma once
// UI hit-testing and tap delivery. A press over a button followed by a release over the
// same button clicks it; the press is remembered per pointer (mouse, or finger).

#include <cstddef>
#include <vector>

#include "platform/engine/Vector.h"

class Button;
class Canvas;
class Graphic;
class InputSystem;
class RegistrySystem;
class Transform;

class UiSystem {
 public:
  explicit UiSystem(std::size_t reserve);

  Graphic* Raycast(Vector2 screenPoint);

  // Delivers this frame's presses and releases to buttons.
  void DispatchTaps(const InputSystem& input);
  // Forgets presses on buttons that are being destroyed.
  void ForgetDestroyed();

 private:
  struct Press {
    int pointer;  // -1 mouse, else finger id
    Button* button;
  };
  static Graphic* HitInTree(Transform& transform, Vector2 point);
  void Pressed(int pointer, Vector2 point);
  void Released(int pointer, Vector2 point);

  std::vector<Canvas*> _sorted;  // scratch: canvases, top first
  std::vector<Press> _presses;
};
