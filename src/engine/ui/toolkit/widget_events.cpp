/*
 * Finds the listener for an event's name and hands it an event that carries its data, its sender
 * and the pointer's position. Dispatch serves this object alone and Bubble climbs through Above(),
 * but both end in Deliver, which tells the world's WidgetHooks before it runs the handlers. After
 * EndDispatcher nothing is delivered any more.
 */
#include "engine/ui/toolkit/widget_events.h"

#include "engine/core/types/convert.h"
#include "engine/input/input.h"
#include "engine/scene/loop/world.h"

namespace dusk {

WidgetListener::WidgetListener(WidgetDispatcher& owner, std::string name) : owner_(owner), name_(std::move(name)) {}

void WidgetListener::Add(const Function& handler) {
  if (!handler) throw BadValue("a function", Value(handler));
  // The function's identity is the key, so taking it out first keeps a second Add from making it
  // run twice.
  Remove(handler);
  if (owner_) handlers_.AddKeyed(handler.Identity(), [handler](WidgetEvent& event) { handler(event); });
}

void WidgetListener::Set(const Function& handler) {
  Clear();
  if (handler) Add(handler);
}

WidgetListener& WidgetDispatcher::Listener(std::string_view name) {
  auto found = listeners_.find(name);
  if (found == listeners_.end()) found = listeners_.emplace(name, New<WidgetListener>(*this, std::string(name))).first;
  return *found->second;
}

bool WidgetDispatcher::HasListener(std::string_view name) const {
  const auto found = listeners_.find(name);
  return found != listeners_.end() && !found->second->IsEmpty();
}

void WidgetDispatcher::ClearListeners(std::string_view name) {
  if (const auto found = listeners_.find(name); found != listeners_.end()) found->second->Clear();
}

void WidgetDispatcher::Dispatch(std::string_view name, const Value& data) {
  // Without a listener of that name no event is made, and so on_event hears nothing either.
  if (listeners_.contains(name)) Deliver(*MakeEvent(name, data));
}

void WidgetDispatcher::Bubble(std::string_view name, const Value& data) {
  // Taken first, since a handler may take the widget out of its parent.
  std::vector<Ref<WidgetDispatcher>> chain;
  for (WidgetDispatcher* link = this; link; link = link->Above()) chain.emplace_back(link);
  const Ref<WidgetEvent> event = MakeEvent(name, data);
  for (const Ref<WidgetDispatcher>& link : chain) {
    if (!event->stopped) link->Deliver(*event);
  }
}

void WidgetDispatcher::Deliver(WidgetEvent& event) {
  const auto found = listeners_.find(event.name);
  if (found == listeners_.end() || IsEnded()) return;
  WidgetListener& listener = *found->second;
  // Changes at each link of a rising event, while the initiator stays the one that MakeEvent set.
  event.sender = this;
  Guarded([&] { WorldLocal<WidgetHooks>().on_event(listener.Name(), event, listener); });
  listener.handlers_.RaiseGuarded(event);
}

void WidgetDispatcher::EndDispatcher() {
  // The map is emptied before the listeners are cleared, so a lookup made meanwhile finds none of
  // them.
  for (const auto& [name, listener] : std::exchange(listeners_, {})) listener->Clear();
  MarkEnded();
}

Ref<WidgetEvent> WidgetDispatcher::MakeEvent(std::string_view name, const Value& data) {
  const Ref<WidgetEvent> event = New<WidgetEvent>();
  event->name = name;
  event->initiator = this;
  event->data = data;
  event->position = FlipScreenPoint(Input::PointerPosition());
  return event;
}

Vector2 FlipScreenPoint(Vector2 point) {
  // On a screen 1080 high, y 100 becomes 980, and 980 becomes 100 again.
  return {point.x, static_cast<float>(World::Current().ScreenSize().y) - point.y};
}

}  // namespace dusk
