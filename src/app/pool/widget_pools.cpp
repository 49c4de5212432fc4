// The spawner's pools of widgets.

#include <algorithm>

#include "app/pool/spawner.h"
#include "engine/ui/toolkit/widget_package.h"

namespace dusk::app {
namespace {

std::string KeyOf(const std::string& ui_name, const std::string& com_name) { return ui_name + "/" + com_name; }

void Park(Widget& widget, const Ref<SceneObject>& root) {
  widget.SetVisible(false);
  if (root && !widget.IsDisposed()) widget.GetTransform().SetParent(root->GetTransform(), false);
}

}  // namespace

Ref<Widget> Spawner::NewWidget(const std::string& ui_name, const std::string& com_name) {
  const Ref<Widget> widget = WidgetPackage::CreateObject(ui_name, com_name);
  if (widget) widget->data = Ref<Spawner>(this);
  return widget;
}

void Spawner::CreateUiPool(const std::string& ui_name, const std::string& com_name, int init_capacity,
                           int max_capacity) {
  const Ref<SceneObject> root = Root();
  const std::string key = KeyOf(ui_name, com_name);
  if (ui_pool.contains(key)) return;
  ui_pool[key].maximum = max_capacity;
  for (int left = std::min({init_capacity, max_capacity, GameObjectPool::kMostInitial}); left > 0; --left) {
    const Ref<Widget> widget = NewWidget(ui_name, com_name);
    if (!widget) return;
    Park(*widget, root);
    // Making a widget runs the scripts' hooks.
    if (IsEnded()) return widget->Dispose();
    ui_pool[key].parked.push_back(widget);
  }
}

Ref<Widget> Spawner::Spawn(const std::string& ui_name, const std::string& com_name) {
  CreateUiPool(ui_name, com_name, 1, PoolStack<Widget>::kDefaultMaximum);
  for (auto& parked = ui_pool[KeyOf(ui_name, com_name)].parked; !parked.empty();) {
    const Ref<Widget> widget = std::move(parked.back());
    parked.pop_back();
    if (widget->IsDisposed()) continue;
    widget->SetVisible(true);
    return widget;
  }
  return NewWidget(ui_name, com_name);
}

void Spawner::DestroyUiPool(std::string_view ui_name) {
  std::vector<Ref<Widget>> doomed;
  for (auto& [key, pool] : ui_pool) {
    if (key.starts_with(ui_name)) std::ranges::move(std::exchange(pool.parked, {}), std::back_inserter(doomed));
  }
  for (const Ref<Widget>& widget : doomed) widget->Dispose();
}

void SpawnerUiExtensions::Restore(const Ref<Widget>& widget) {
  if (!widget || widget->IsDisposed()) return;
  const auto* held = widget->data.If<Ref<Object>>();
  const Ref<Spawner> spawner = held ? held->As<Spawner>() : nullptr;
  if (!spawner) return widget->Dispose();

  widget->RemoveFromParent();
  Park(*widget, spawner->SpawnerRoot());
  if (!spawner || widget->IsDisposed()) return widget->Dispose();
  auto& [parked, maximum] = spawner->ui_pool[KeyOf(widget->PackageName(), widget->ItemName())];
  if (std::ranges::count(parked, widget) > 0) return;
  if (std::ssize(parked) >= maximum) return widget->Dispose();
  parked.push_back(widget);
}

void SpawnerUiExtensions::Discard(const Ref<Widget>& widget) {
  if (widget) widget->Dispose();
}

}  // namespace dusk::app
