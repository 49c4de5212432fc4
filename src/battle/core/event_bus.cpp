/*
 * Creates the battle's bus on demand and manages its handlers by event kind. Registering goes
 * through `Instance`, which may build a bus; taking back goes through `Existing`, so that ending a
 * listener never creates one.
 */
#include "battle/core/event_bus.h"

#include "engine/scene/scene_object.h"

namespace dusk::battle {

EventDispatchManger& EventDispatchManger::Instance() {
  if (const Ref<EventDispatchManger> bus = Existing()) return *bus;
  const Ref<SceneObject> object = SceneObject::Create("EventDispatchManger");
  const Ref<EventDispatchManger> bus = object->AddComponent<EventDispatchManger>();
  if (const auto temp = SceneObject::Find("BattleRoot/TEMP")) object->GetTransform().SetParent(temp->GetTransform());
  return *bus;
}

void EventDispatchManger::RegisterHander(GameEventType kind, const IEventListener& listener, Handler handler) {
  // An empty handler is dropped, and a listener's first handler stays in place.
  if (handler && !Handlers(kind).Has(listener)) Handlers(kind).Add(listener, std::move(handler));
}

void EventDispatchManger::Release() {
  for (auto& handlers : handler_map_) handlers.Clear();
}

void StopListeningToTriggers(const IEventListener& listener) {
  if (const auto bus = EventDispatchManger::Existing()) bus->UnRegiseter(GameEventType::BATTLE_TRIGGER, listener);
}

}  // namespace dusk::battle
