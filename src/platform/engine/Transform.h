#pragma once
// Position, z rotation and scale of a GameObject, relative to its parent, and the tree
// of objects. World values are composed on demand: world position = parent position +
// parent rotation applied to (parent lossy scale * local position).
//
// Objects of a screen-space UI (those with a RectTransform) keep their position in the
// RectTransform: their local position is the pivot's place in the parent rectangle, and
// the canvas root sits at the screen centre with the canvas scale factor, so world
// units under a canvas are screen pixels (origin at the lower-left corner, y up).

#include <string_view>
#include <vector>

#include "platform/engine/Vector.h"

class GameObject;
class RectTransform;
struct UiPlacement;

class Transform {
 public:
  explicit Transform(GameObject& owner) : _gameObject(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *_gameObject; }

  Vector3 localPosition() const;
  void SetLocalPosition(Vector3 position);
  float localRotationZ() const { return _localRotationZ; }  // degrees, counterclockwise
  void SetLocalRotationZ(float degrees) { _localRotationZ = degrees; }
  Vector3 localScale() const;
  void SetLocalScale(Vector3 scale) { _localScale = scale; }

  Vector3 position() const;  // world
  void SetPosition(Vector3 world);
  float rotationZ() const;  // world, degrees
  void SetRotationZ(float degrees);
  Vector3 lossyScale() const;  // product of the scales up the tree

  Vector3 TransformPoint(Vector3 local) const;         // local point -> world
  Vector3 InverseTransformPoint(Vector3 world) const;  // world point -> local
  // Turns this transform about a world point by `degrees` (counterclockwise), moving its
  // position and rotation together, as a tube tilting about its lip.
  void RotateAround(Vector3 worldPoint, float degrees);

  Transform* parent() const { return _parent; }
  // Re-parents (nullptr makes a root of the object's scene). With worldPositionStays the
  // world position, rotation and scale are kept; otherwise the local values are.
  // Refused (no change) when `parent` is this transform or one of its descendants.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int index) const { return _children[static_cast<size_t>(index)]; }
  const std::vector<Transform*>& children() const { return _children; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);  // drawing order among siblings; clamped
  void SetAsLastSibling();
  void SetAsFirstSibling();
  Transform& root();
  // Descendant by name ("Cork") or path ("Content/Liquid/Top"); nullptr when missing.
  // Inactive objects are found too.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too

  // The RectTransform of this object, if it is a UI object.
  RectTransform* rectTransform() const { return _rect; }

  // World position, rotation and scale together.
  struct Pose {
    Vector3 position;
    float rotationZ = 0;
    Vector3 scale = Vector3::one();
  };
  // The pose of a child with these local values under a parent of pose `parent`.
  static Pose Compose(const Pose& parent, Vector3 localPosition, float localRotationZ, Vector3 localScale);

 private:
  friend class RectTransform;
  friend class GameObject;
  friend class Scene;
  friend class SceneSystem;
  friend UiPlacement PlaceChild(const UiPlacement& parent, const Transform& child);

  Pose World() const;  // in one walk up the tree
  void Detach();                 // leaves the parent's child list
  void Attach(Transform* parent);  // joins the end of a child list (or the scene's roots)

  GameObject* _gameObject;
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  RectTransform* _rect = nullptr;
  Vector3 _localPosition;
  float _localRotationZ = 0;
  Vector3 _localScale = Vector3::one();
};
