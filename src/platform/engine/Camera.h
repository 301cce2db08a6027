#pragma once
// An orthographic camera looking down -z at its transform's x, y. The renderer reads its
// values; game code converts taps to world points with it.

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

class Camera : public Component {
 public:
  float orthographicSize = 5;  // half the visible height, world units
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  int depth = 0;  // cameras draw in increasing depth

  // Screen pixel (origin lower left, y up) to world point, for a screen of the given
  // size; the result's z is the camera's z + screen.z, as a tap at depth screen.z.
  Vector3 ScreenToWorldPoint(Vector3 screen, float screenWidth, float screenHeight) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;  // at the engine's screen size
  Vector3 WorldToScreenPoint(Vector3 world, float screenWidth, float screenHeight) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  float aspect() const;  // the engine's screen width / height

  // The enabled camera of lowest depth (first enabled on ties), or nullptr.
  static Camera* main();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
