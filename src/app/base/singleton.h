#pragma once
// Classes of which there is one.

#include "engine/scene/component.h"
#include "engine/scene/loop/world.h"

namespace dusk::app {

/// Made on first use. An `Object` belongs to the main thread, and so to the world; any other class lasts as long as
/// the process, and any thread may ask for it.
template <class T>
class Singleton {
 public:
  static T& Instance() {
    if constexpr (std::is_base_of_v<Object, T>) {
      return WorldLocal<T>();
    } else {
      static T instance;
      return instance;
    }
  }
};

/// A component whose newest instance can be reached from anywhere. An override of `Awake` calls this one first.
template <class T>
class MonoSingleton : public Component {
 public:
  /// Tests false before there is one, and once it is destroyed.
  static Ref<T> Instance() { return WorldLocal<Slot>().instance; }
  static void SetInstance(const Ref<T>& instance) { WorldLocal<Slot>().instance = instance; }

 protected:
  void Awake() override { SetInstance(GetComponent<T>()); }
  void OnApplicationQuit() override { SetInstance(nullptr); }

 private:
  struct Slot {
    Weak<T> instance;
  };
};

}  // namespace dusk::app
