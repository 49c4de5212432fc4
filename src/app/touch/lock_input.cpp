#include "app/touch/lock_input.h"

#include <algorithm>

#include "engine/scene/loop/world.h"

namespace dusk::app {

bool LockInput::Touchable() { return WorldLocal<LockInput>().touchable_; }

void LockInput::SetTouchable(bool touchable) {
  auto& lock = WorldLocal<LockInput>();
  if (std::exchange(lock.touchable_, touchable) == touchable) return;
  auto& listeners = lock.touchable_list_;
  std::erase_if(listeners, [](const Ref<ITouchableListener>& listener) { return !listener; });
  // A listener may remove another, which must then stay free.
  for (const Ref<ITouchableListener>& listener : std::vector(listeners)) {
    if (listener && std::ranges::find(listeners, listener) != listeners.end()) listener->SetCanTouch(lock.touchable_);
  }
}

void LockInput::Add(ITouchableListener& listener) {
  WorldLocal<LockInput>().touchable_list_.emplace_back(listener);
  listener.SetCanTouch(Touchable());
}

void LockInput::Remove(ITouchableListener& listener) {
  listener.SetCanTouch(true);
  auto& listeners = WorldLocal<LockInput>().touchable_list_;
  const auto first = std::ranges::find(listeners, Ref<ITouchableListener>(listener));
  if (first != listeners.end()) listeners.erase(first);
}

}  // namespace dusk::app
