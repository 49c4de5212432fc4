/*
 * Reaches components through one list for each kind of update. A newly enabled component waits in
 * `starts_` until `RunStarts` enlists it and calls `Start`. Components remember their slots, so
 * leaving a list needs no search: the slot becomes null, and the next `RunStarts` packs the lists,
 * which must not happen during a pass.
 */
#include "engine/scene/loop/component_loop.h"

#include "engine/core/log.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/scene.h"

namespace dusk {

void ComponentLoop::Enlist(Component& component) {
  if (!component.started_) {
    // A component that is switched off and on again before its start stays queued once.
    if (!std::exchange(component.start_queued_, true)) starts_.emplace_back(component);
    return;
  }
  for (size_t list = 0; list < lists_.size(); ++list) {
    if (!component.has_update_[list]) continue;
    component.slots_[list] = static_cast<uint32_t>(lists_[list].size());
    lists_[list].push_back(&component);
  }
}

void ComponentLoop::Delist(Component& component) {
  for (size_t list = 0; list < lists_.size(); ++list) Delist(component, list);
}

void ComponentLoop::Delist(Component& component, size_t list) {
  const uint32_t slot = std::exchange(component.slots_[list], Component::kUnlisted);
  if (slot == Component::kUnlisted) return;
  lists_[list][slot] = nullptr;
  has_gaps_[list] = true;
}

void ComponentLoop::Exempt(Component& component, UpdateKind kind) {
  component.has_update_[static_cast<size_t>(kind)] = false;
  Delist(component, static_cast<size_t>(kind));
}

void ComponentLoop::DestroyLater(Object& doomed, float delay) {
  // A negative or NaN delay counts as none.
  destructions_.push_back({doomed, Time::PreciseNow() + (delay > 0 ? delay : 0)});
}

void ComponentLoop::RunStarts() {
  for (size_t list = 0; list < lists_.size(); ++list) CloseGaps(list);
  // The queue is taken out first, so what a `Start` enables is queued for the next call.
  for (const Ref<Component>& component : std::exchange(starts_, {})) {
    component->start_queued_ = false;
    // No longer enabled, so it loses its place; with the flag cleared it can be queued again.
    if (!component->running_) continue;
    component->started_ = true;
    // Enlisted before `Start`, so that if `Start` leads to `Delist` there are slots to give up.
    Enlist(*component);
    Guarded([&] { component->Start(); });
  }
}

void ComponentLoop::Run(UpdateKind kind) {
  constexpr size_t kLookAhead = 16;  // Components lie scattered among their scene objects.
  static constexpr std::array kUpdates = {&Component::FixedUpdate, &Component::Update, &Component::LateUpdate};
  const auto update = kUpdates[static_cast<size_t>(kind)];
  const auto& list = lists_[static_cast<size_t>(kind)];
  // The count is taken once: what is enlisted during the pass goes to the end and waits for the
  // next one.
  for (size_t i = 0, count = list.size(); i < count; ++i) {
    if (i + kLookAhead < count) __builtin_prefetch(list[i + kLookAhead]);
    if (Component* component = list[i]) Guarded([&] { (component->*update)(); });
  }
}

void ComponentLoop::CloseGaps(size_t list) {
  if (!std::exchange(has_gaps_[list], false)) return;
  // [A, null, C] becomes [A, C], so the slot of C must change from 2 to 1.
  std::erase(lists_[list], nullptr);
  uint32_t slot = 0;
  for (Component* component : lists_[list]) component->slots_[list] = slot++;
}

void ComponentLoop::RunDestructions() {
  const double now = Time::PreciseNow();
  // By index: what is destroyed may doom others, and they go in this frame too.
  for (size_t i = 0; i < destructions_.size(); ++i) {
    if (destructions_[i].time > now) continue;
    // Copied out, since destroying may append entries and so move the vector's storage.
    const Ref<Object> doomed = destructions_[i].doomed;
    if (const auto object = doomed.As<SceneObject>()) object->DestroyImmediate();
    if (const auto component = doomed.As<Component>()) component->DestroyImmediate();
  }
  // Entries whose target is already gone are dropped too, even if their time has not come.
  std::erase_if(destructions_, [now](const Destruction& entry) { return entry.time <= now || !entry.doomed; });
  std::erase_if(starts_, [](const Ref<Component>& component) { return !component; });
}

void ComponentLoop::NotifyPause(bool paused) {
  for (const auto& component : SceneManager::FindComponents<Component>()) {
    if (component && component->awake_) Guarded([&] { component->OnApplicationPause(paused); });
  }
}

void ComponentLoop::NotifyQuit() {
  for (const auto& component : SceneManager::FindComponents<Component>()) {
    if (component && component->awake_) Guarded([&] { component->OnApplicationQuit(); });
  }
}

}  // namespace dusk
