#pragma once
// The one switch that allows or forbids touching the scene. It filters nothing: each listener decides what it means.

#include <vector>

#include "engine/core/object.h"

namespace dusk::app {

class ITouchableListener {
 public:
  virtual ~ITouchableListener() = default;
  virtual void SetCanTouch(bool can_touch) = 0;
};

class LockInput {
 public:
  static bool Touchable();
  /// Tells the listeners of a change, in the order added.
  static void SetTouchable(bool touchable);

  /// Tells the listener the present state. One that is added twice is told twice, and must be removed twice.
  static void Add(ITouchableListener& listener);
  /// Leaves the listener free to touch, whether it was added or not.
  static void Remove(ITouchableListener& listener);

 private:
  std::vector<Ref<ITouchableListener>> touchable_list_;
  bool touchable_ = true;
};

}  // namespace dusk::app
