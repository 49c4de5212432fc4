#pragma once
// Named events of the toolkit's objects.
//
// These rise from a widget through its parents to the stage: "Click", "RightClick", "TouchBegin", "TouchMove",
// "TouchEnd", "MouseWheel", "KeyDown" (the data is the key) and "ClickLink" (the link). These stay where they happen:
// "RollOver", "RollOut", "AddedToStage", "RemovedFromStage", "Changed", "Submit", "ClickItem" (the item), "Scroll" and
// the stage's "StageResized". Scripts may dispatch names of their own.

#include <map>

#include "engine/core/event.h"
#include "engine/core/maths/math.h"
#include "engine/core/types/value.h"

namespace dusk {

class ComponentWidget;
class WidgetDispatcher;

/// What a handler is given.
class WidgetEvent final : public Object {
 public:
  /// Keeps it from the parents of the one that hears it now.
  void StopPropagation() { stopped = true; }

  std::string name;
  /// Whose listener is running, and where it began.
  Weak<WidgetDispatcher> sender;
  Weak<WidgetDispatcher> initiator;
  Value data;
  /// Of the pointer, in stage coordinates.
  Vector2 position;
  bool stopped = false;
};

/// The handlers of one event of one object.
class WidgetListener final : public Object {
 public:
  using Handler = Callback<void(WidgetEvent&)>;

  WidgetListener(WidgetDispatcher& owner, std::string name);

  const std::string& Name() const { return name_; }
  Ref<WidgetDispatcher> Owner() const { return owner_; }

  /// It goes with `owner`.
  void Add(const Object& owner, Handler handler) { handlers_.Add(owner, std::move(handler)); }
  /// A function that is there already is not added again.
  void Add(const Function& handler);
  void Remove(const Function& handler) { handlers_.RemoveKeyed(handler.Identity()); }
  void Remove(const Object& owner) { handlers_.Remove(owner); }
  /// Makes it the only handler.
  void Set(const Function& handler);
  void Clear() { handlers_.Clear(); }
  bool IsEmpty() const { return handlers_.IsEmpty(); }

 private:
  friend class WidgetDispatcher;

  Weak<WidgetDispatcher> owner_;
  std::string name_;
  Event<WidgetEvent&> handlers_;
};

class WidgetDispatcher : public Object {
 public:
  /// Made when it is first asked for.
  WidgetListener& Listener(std::string_view name);
  bool HasListener(std::string_view name) const;
  void ClearListeners(std::string_view name);

  /// An error in a handler is logged, and the others still run.
  void Dispatch(std::string_view name, const Value& data = {});
  /// The same, and then to each one above it until a handler stops it.
  void Bubble(std::string_view name, const Value& data = {});
  /// Hands one event to its own listener.
  void Deliver(WidgetEvent& event);

 protected:
  /// The next one that a rising event reaches.
  virtual WidgetDispatcher* Above() const { return nullptr; }
  /// Drops every listener and ends the object.
  void EndDispatcher();

 private:
  Ref<WidgetEvent> MakeEvent(std::string_view name, const Value& data);

  std::map<std::string, Ref<WidgetListener>, std::less<>> listeners_;
};

/// How the application hears all of the toolkit at once; a `WorldLocal`.
struct WidgetHooks {
  /// Before the button's own handlers.
  Callback<void(ComponentWidget&)> on_button_click;
  /// While the object can still be used.
  Callback<void(WidgetDispatcher&)> on_dispose;
  /// For every event that reaches a listener, with or without handlers, before these run.
  Callback<void(const std::string&, WidgetEvent&, WidgetListener&)> on_event;
};

/// Stage coordinates are screen pixels from the upper left corner. This converts either way.
Vector2 FlipScreenPoint(Vector2 point);

}  // namespace dusk
