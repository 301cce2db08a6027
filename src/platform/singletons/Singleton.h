#pragma once
// Scene-object singleton: the first object of T to wake becomes Instance(), survives
// scene loads and gets OnInit(); a later object of T destroys its own object.
// Derived classes put their set-up in OnInit and, if they override OnDestroy, call
// Singleton<T>::OnDestroy().

#include "platform/engine/Object.h"

template <class T>
class Singleton : public Component {
 public:
  static T* Instance() { return _instance; }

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
