/*
 * Keeps the object tree and turns local values into world values and back. Nothing in world space
 * is stored: World walks up the parents at each call and Compose folds in one level at a time, so
 * a change to a parent shows at once in its descendants. A transform without a parent is listed in
 * its scene's roots instead, and Detach and Attach keep the two kinds of list in step with
 * _parent.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <limits>

#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"

namespace {

// A zero scale can't be undone, so that axis becomes 0 rather than infinity or NaN.
float SafeDivide(float value, float by) { return by == 0 ? 0 : value / by; }

}  // namespace

Vector3 Transform::localPosition() const {
  // Below a canvas, x and y come from the rectangle; only z is read from the stored position.
  if (_rect != nullptr && _rect->_rootCanvas == nullptr) return Vector3(_rect->LocalPivotPosition(), _localPosition.z);
  return _localPosition;
}

void Transform::SetLocalPosition(Vector3 position) {
  _localPosition = position;
  if (_rect != nullptr && _rect->_rootCanvas == nullptr) _rect->SetFromLocalPosition(position.xy());
}

Vector3 Transform::localScale() const { return _localScale; }

// Scales, then turns, then shifts. A parent at (10, 0) turned 90 degrees with scale 2 places local
// (3, 0) at (10, 6): scaled to (6, 0), turned to (0, 6), then added. The turn leaves z alone.
Transform::Pose Transform::Compose(const Pose& parent, Vector3 local, float localRotationZ, Vector3 localScale) {
  const Vector2 turned = RotateDegrees({local.x * parent.scale.x, local.y * parent.scale.y}, parent.rotationZ);
  return {{parent.position.x + turned.x, parent.position.y + turned.y, parent.position.z + local.z * parent.scale.z},
          parent.rotationZ + localRotationZ,
          Vector3::Scale(parent.scale, localScale)};
}

Transform::Pose Transform::World() const {
  // A screen-space canvas covers the screen whatever its parents do.
  if (_rect != nullptr && _rect->_rootCanvas != nullptr) return Canvas::ScreenPose(_rect->_rootCanvas->scaleFactor());
  if (_parent == nullptr) return {localPosition(), _localRotationZ, _localScale};
  return Compose(_parent->World(), localPosition(), _localRotationZ, _localScale);
}

Vector3 Transform::position() const { return World().position; }

void Transform::SetPosition(Vector3 world) {
  SetLocalPosition(_parent != nullptr ? _parent->InverseTransformPoint(world) : world);
}

float Transform::rotationZ() const { return World().rotationZ; }

void Transform::SetRotationZ(float degrees) {
  _localRotationZ = degrees - (_parent != nullptr ? _parent->rotationZ() : 0.0f);
}

Vector3 Transform::lossyScale() const { return World().scale; }

Vector3 Transform::TransformPoint(Vector3 local) const {
  const Pose pose = World();
  const Vector2 turned = RotateDegrees({local.x * pose.scale.x, local.y * pose.scale.y}, pose.rotationZ);
  return {pose.position.x + turned.x, pose.position.y + turned.y, pose.position.z + local.z * pose.scale.z};
}

// Undoes TransformPoint in reverse order: shift, turn, then scale.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Pose pose = World();
  const Vector2 unturned = RotateDegrees((world - pose.position).xy(), -pose.rotationZ);
  return {SafeDivide(unturned.x, pose.scale.x), SafeDivide(unturned.y, pose.scale.y),
          SafeDivide(world.z - pose.position.z, pose.scale.z)};
}

void Transform::RotateAround(Vector3 worldPoint, float degrees) {
  const Vector3 here = position();
  const Vector2 turned = RotateDegrees((here - worldPoint).xy(), degrees);
  // SetPosition reads only the parent's pose, so this object's own rotation can be changed after
  // it.
  SetPosition({worldPoint.x + turned.x, worldPoint.y + turned.y, here.z});
  _localRotationZ += degrees;
}

// Walks up from this transform, which is how SetParent refuses a parent that would close a loop.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->_parent) {
    if (t == &ancestor) return true;
  }
  return false;
}

void Transform::Detach() {
  if (_parent != nullptr) {
    std::erase(_parent->_children, this);
    _parent = nullptr;
  } else {
    _gameObject->scene().RemoveRoot(*this);
  }
}

void Transform::Attach(Transform* parent) {
  _parent = parent;
  if (parent != nullptr) {
    parent->_children.push_back(this);
  } else {
    _gameObject->scene().AddRoot(*this);
  }
}

// Detach uses the old scene's root list, so it must precede MoveTree; Attach follows once the tree
// belongs to the parent's scene. With a null parent the object stays in its current scene.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent || (parent != nullptr && parent->IsChildOf(*this))) return;
  // Pose and activity depend on the old parent, so both are read before Detach.
  const Pose world = World();
  const bool wasActive = _gameObject->activeInHierarchy();
  Detach();
  if (parent != nullptr && &parent->gameObject().scene() != &_gameObject->scene()) {
    _gameObject->scene().MoveTree(*_gameObject, parent->gameObject().scene());
  }
  Attach(parent);
  if (worldPositionStays) {
    SetPosition(world.position);
    SetRotationZ(world.rotationZ);
    // Divides out the new parent's scale: world scale 3 under a parent of scale 2 gives local 1.5.
    const Vector3 parentScale = parent != nullptr ? parent->lossyScale() : Vector3::one();
    _localScale = {SafeDivide(world.scale.x, parentScale.x), SafeDivide(world.scale.y, parentScale.y),
                   SafeDivide(world.scale.z, parentScale.z)};
  }
  // Activity is refreshed only when the new parent changed it.
  if (wasActive != _gameObject->activeInHierarchy()) _gameObject->RefreshActivity();
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>& list = _parent != nullptr ? _parent->_children : _gameObject->scene().roots();
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  std::vector<Transform*>& list = _parent != nullptr ? _parent->_children : _gameObject->scene()._roots;
  std::erase(list, this);
  // Clamped after the removal, so the size counts the other siblings only: among four, index 3 or
  // more means last.
  const int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + clamped, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform& Transform::root() {
  Transform* t = this;
  while (t->_parent != nullptr) t = t->_parent;
  return *t;
}

// Matches the first path part against direct children only, then recurses for the rest. If several
// siblings share that name, the next is tried when the rest of the path is missing under the
// first.
Transform* Transform::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* child : _children) {
    if (child->_gameObject->name() != head) continue;
    if (slash == std::string_view::npos) return child;
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}
