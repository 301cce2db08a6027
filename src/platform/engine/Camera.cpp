/*
 * Converts between screen pixels and world points for an orthographic view centred on the
 * transform's position, and picks the main camera from the registry's enabled ones. Both
 * directions use the same half extents, the width following from orthographicSize and the screen's
 * aspect. Only the position is read, so turning or scaling the camera's object changes neither
 * result.
 */
#include "platform/engine/Camera.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RegistrySystem.h"
#include "platform/engine/Screen.h"

namespace {

float SafeAspect(float width, float height) { return height > 0 ? width / height : 1.0f; }

}  // namespace

void Camera::OnEnable() { Engine::Current().registry().cameras.Add(*this); }

void Camera::OnDisable() { Engine::Current().registry().cameras.Remove(*this); }

float Camera::aspect() const {
  return SafeAspect(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen, float screenWidth, float screenHeight) const {
  const Vector3 eye = transform().position();
  // A screen without area has no pixel range to divide by, so the point lands on the camera's
  // axis.
  if (screenWidth <= 0 || screenHeight <= 0) return {eye.x, eye.y, eye.z + screen.z};
  const float halfHeight = orthographicSize;
  const float halfWidth = halfHeight * SafeAspect(screenWidth, screenHeight);
  // On a 540 x 960 screen with size 5, halfWidth is 2.8125; pixel x 405 gives 405 / 540 * 2 - 1 =
  // 0.5, which is 1.40625 to the right of the eye.
  return {eye.x + (screen.x / screenWidth * 2 - 1) * halfWidth, eye.y + (screen.y / screenHeight * 2 - 1) * halfHeight,
          eye.z + screen.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  return ScreenToWorldPoint(screen, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

Vector3 Camera::WorldToScreenPoint(Vector3 world, float screenWidth, float screenHeight) const {
  const Vector3 eye = transform().position();
  const float halfHeight = orthographicSize;
  const float halfWidth = halfHeight * SafeAspect(screenWidth, screenHeight);
  // Both half extents are 0 here, so the screen centre is answered before the divisions below.
  if (halfHeight == 0) return {screenWidth / 2, screenHeight / 2, world.z - eye.z};
  return {((world.x - eye.x) / halfWidth + 1) / 2 * screenWidth, ((world.y - eye.y) / halfHeight + 1) / 2 * screenHeight,
          world.z - eye.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  return WorldToScreenPoint(world, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

Camera* Camera::main() {
  Camera* best = nullptr;
  for (Camera* camera : Engine::Current().registry().cameras.items()) {
    // The strict comparison keeps the camera listed first when depths are equal.
    if (best == nullptr || camera->depth < best->depth) best = camera;
  }
  return best;
}
