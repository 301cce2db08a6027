#pragma once
// Scene-object singleton whose survival is a scene setting: while an instance exists, a
// new object of T destroys its own object; otherwise it becomes the instance, and
// survives scene loads when `dontDestroyOnLoad` is true. The flag is read on Awake, so a
// scene builder sets it on an inactive object before activating it.
// Derived classes that override OnDestroy call FlaggedSingleton<T>::OnDestroy().

#include "platform/engine/Object.h"

template <class T>
class FlaggedSingleton : public Component {
 public:
  static T* Instance() { return _instance; }

  bool dontDestroyOnLoad = false;

 protected:
  void Awake() override {
    if (_instance != nullptr) {
      Destroy(&gameObject());
      return;
    }
    _instance = static_cast<T*>(this);
    if (dontDestroyOnLoad) DontDestroyOnLoad(&gameObject());
  }

  void OnDestroy() override {
    if (_instance == this) _instance = nullptr;
  }

 private:
  static inline T* _instance = nullptr;
};
