#pragma once
// Plain-object singleton made by T's default constructor on the first call of Instance().
//   class Registry : public ManualSingleton<Registry> { ... };

template <class T>
class ManualSingleton {
 public:
  static T& Instance() {
    static T instance;
    return instance;
  }

 protected:
  ManualSingleton() = default;
};
