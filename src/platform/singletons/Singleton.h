#pragma once
// Scene-object singleton: the first object of T to wake becomes Instance(), survives
// scene loads and gets OnInit(); a later object of T destroys its own object.
// Derived classes put their set-up in OnInit and, if they override OnDestroy, call
// Singleton<T>::OnDestroy().

#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/singletons/MissingInstance.h"

template <class T>
class Singleton : public Component {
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
  virtual void OnInit() {}

  void Awake() override {
    if (_instance == nullptr) {
      _instance = static_cast<T*>(this);
      DontDestroyOnLoad(&gameObject());
      OnInit();
    } else if (_instance != this) {
      Destroy(&gameObject());
    }
  }

  void OnDestroy() override {
    if (_instance == this) _instance = nullptr;
  }

 private:
  static inline T* _instance = nullptr;
};
