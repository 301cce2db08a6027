#pragma once
// Scene-object singleton found on first use: the first read of Instance() with no
// instance looks for an object of T in the loaded scenes and, when there is none, makes
// an object named "[@" + T's name + "]" carrying a T. Creating an object does nothing
// by itself. The instance is forgotten when its object is destroyed.
// Derived classes that override OnDestroy call SingletonMono<T>::OnDestroy().

#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"

template <class T>
class SingletonMono : public Component {
 public:
  static T* Instance() {
    if (_instance == nullptr) _instance = FindObjectOfType<T>();
    if (_instance == nullptr) {
      GameObject* holder = GameObject::Create("[@" + std::string(TypeName<T>()) + "]");
      _instance = holder->AddComponent<T>();
    }
    return _instance;
  }

  // Whether an instance is known, without looking for or making one.
  static bool IsInstanceValid() { return _instance != nullptr; }

 protected:
  void OnDestroy() override {
    if (_instance == this) _instance = nullptr;
  }

 private:
  static inline T* _instance = nullptr;
};
