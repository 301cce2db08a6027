#pragma once
// Plain-object singleton whose instance is made when the class is initialised, during
// program start-up, before any call of Instance().

template <class T>
class StaticSingleton {
 public:
  static T& Instance() { return _instance; }

 protected:
  StaticSingleton() = default;

 private:
  static inline T _instance{};
};
