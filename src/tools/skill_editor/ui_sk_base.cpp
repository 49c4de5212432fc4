/*
 * Gives a screen its controls by name and keeps track of the event handlers it adds to them.
 * LoadControlMap has to run before a lookup by name can succeed, and again when the subtree's
 * controls change. Controls are held weakly, so one that is gone is treated as not found.
 */
#include "tools/skill_editor/ui_sk_base.h"

#include "app/base/logger.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/controls/ui_controls.h"

namespace dusk::tools {
namespace {

void Walk(Transform& transform, std::map<std::string, Weak<SceneObject>, std::less<>>& map) {
  SceneObject& object = transform.GetSceneObject();
  // Only names with "@" enter the map, so other names may repeat unreported. A parent is entered
  // before its children.
  if (map.contains(object.Name())) {
    app::TessalLogger::LogError("已经存在相同的控件了" + object.Name());
  } else if (object.Name().starts_with("@")) {
    map.emplace(object.Name(), &object);
  }
  for (const Ref<Transform>& child : transform.Children()) Walk(*child, map);
}

}  // namespace

void UISKBase::LoadControlMap() {
  // Without this a second load would find its own earlier entries and log them as duplicates.
  controlsMap.clear();
  Walk(GetTransform(), controlsMap);
}

Ref<SceneObject> UISKBase::LoadObject(std::string_view name) {
  const auto found = controlsMap.find(name);
  if (found == controlsMap.end() || !found->second) {
    app::TessalLogger::LogError("找不到控件" + std::string(name));
    return {};
  }
  return Ref<SceneObject>(found->second);
}

void UISKBase::ListenClick(const Ref<SceneObject>& object, std::function<void()> handler) {
  if (!object) return;
  if (const Ref<UiButton> button = object->GetComponent<UiButton>()) {
    Listen(*button, button->on_click, [handler = std::move(handler)] { handler(); });
  }
}

void UISKBase::Unbind() {
  // A control that is gone took its handlers with it.
  for (const Binding& binding : std::exchange(bindings_, {})) {
    if (binding.control) binding.event->Remove(binding.id);
  }
}

void UISKBase::Forget(const EventBase& event) {
  std::erase_if(bindings_, [&](const Binding& binding) {
    // Checked first: the event belongs to the control, so its pointer must not be used once the
    // control is gone.
    if (!binding.control) return true;
    if (binding.event != &event) return false;
    binding.event->Remove(binding.id);
    return true;
  });
}

void UISKBase::SetShown(std::string_view name, bool shown) {
  if (const Ref<SceneObject> control = LoadObject(name)) control->SetActive(shown);
}

Ref<SceneObject> CopyTemplate(const SceneObject& original, const Ref<Transform>& parent) {
  const Ref<SceneObject> copy = Instantiate(original, parent);
  // Templates are kept hidden, hence the explicit scale and showing of the copy.
  copy->GetTransform().SetLocalScale({1, 1, 1});
  copy->SetActive(true);
  return copy;
}

}  // namespace dusk::tools
