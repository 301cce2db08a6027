#pragma once
// Scene-object singleton of the persistent managers: while an instance exists, a new
// object of T destroys its own object (Instance() unchanged); otherwise it becomes the
// instance, survives scene loads and gets Initialization().
// Derived classes that override OnDestroy call SingletonMonoDontDestroy<T>::OnDestroy().

#include "platform/engine/Object.h"

template <class T>
class SingletonMonoDontDestroy : public Component {
 public:
  static T* Instance() { return _instance; }

 protected:
  virtual void Initialization() {}

  void Awake() override {
    if (_instance != nullptr) {
      Destroy(&gameObject());
      return;
    }
    _instance = static_cast<T*>(this);
    DontDestroyOnLoad(&gameObject());
    Initialization();
  }

  void OnDestroy() override {
    if (_instance == this) _instance = nullptr;
  }

 private:
  static inline T* _instance = nullptr;
};
