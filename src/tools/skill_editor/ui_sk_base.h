#pragma once
// The base of the skill editor's screens: each finds its controls by name among the objects of its own subtree whose
// names begin with "@".

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace dusk::tools {

class UISKBase : public Component {
 public:
  /// Maps every object of the subtree, itself and inactive ones included, whose name begins with "@"; of two with
  /// one name the first stays, and the second is logged.
  void LoadControlMap();
  void Init() { LoadControlMap(); }
  /// The control's component of that kind; none, logged, for a name that is not in the map.
  template <class T>
  Ref<T> LoadControl(std::string_view name) {
    const Ref<SceneObject> control = LoadObject(name);
    return control ? control->GetComponent<T>() : Ref<T>();
  }
  Ref<SceneObject> LoadObject(std::string_view name);
  /// Shows or hides a control by name.
  void SetShown(std::string_view name, bool shown);

  /// Makes `handler` this screen's one handler of an event of one of its controls, until `Unbind`: one that it
  /// added before to that event is dropped, so that binding the controls twice hears each change once.
  template <class... Args, class F>
  void Listen(Component& control, Event<Args...>& event, F&& handler) {
    Forget(event);
    bindings_.push_back({Weak<Component>(control), &event, event.Add(*this, std::forward<F>(handler))});
  }
  /// The handler for the clicks of the button on `object`, if it has one.
  void ListenClick(const Ref<SceneObject>& object, std::function<void()> handler);
  /// Drops every handler that `Listen` added, so that a screen bound again hears its controls only once, and only
  /// for what it shows now.
  void Unbind();

  std::map<std::string, Weak<SceneObject>, std::less<>> controlsMap;

 private:
  struct Binding {
    Weak<Component> control;
    EventBase* event;
    HandlerId id;
  };
  /// Drops the handler that `Listen` added to `event`, and the bindings of controls that are gone.
  void Forget(const EventBase& event);

  std::vector<Binding> bindings_;
};

/// A copy of a template, as the last child of `parent`, at scale 1 and shown.
Ref<SceneObject> CopyTemplate(const SceneObject& original, const Ref<Transform>& parent);

}  // namespace dusk::tools
