#pragma once
// Scene-object singleton that never destroys: the first object of T to wake becomes
// Instance() and gets Initialization(); later objects stay alive and are ignored. When
// the instance's object is destroyed, Instance() becomes empty.
// Derived classes that override OnDestroy call ManualSingletonMono<T>::OnDestroy().

#include "platform/engine/Component.h"

template <class T>
class ManualSingletonMono : public Component {
 public:
  static T* Instance() { return _instance; }

 protected:
  virtual void Initialization() {}

  void Awake() override {
    if (_instance != nullptr) return;
    _instance = static_cast<T*>(this);
    Initialization();
  }

  void OnDestroy() override {
    if (_instance == this) _instance = nullptr;
  }

 private:
  static inline T* _instance = nullptr;
};
