#pragma once
// Scene-object singleton of the persistent managers: while an instance exists, a new
// object of T destroys its own object (Instance() unchanged); otherwise it becomes the
// instance, survives scene loads and gets Initialization().
// Derived classes that override OnDestroy call SingletonMonoDontDestroy<T>::OnDestroy().

#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/singletons/MissingInstance.h"

template <class T>
class SingletonMonoDontDestroy : public Component {
 public:
  // The instance; it lives for the whole run, so reaching it when there is none (before
  // its object woke, after it was destroyed) aborts with a message naming T.
  static T& Instance() {
    if (_instance == nullptr) AbortMissingInstance(TypeName<T>());
    return *_instance;
  }
  // Whether the instance exists, for the few callers that run before it is made.
  static bool Exists() { return _instance != nullptr; }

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
