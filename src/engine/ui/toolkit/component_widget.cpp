/*
 * Gives a widget children that can be reached by index, name or dotted path, and ties its
 * transitions to going on and off the stage. Index lookups throw when out of range, while name
 * lookups return the first match or an empty reference. Adding goes through Adopt, and the title
 * and icon accessors forward to children with those names.
 */
#include "engine/ui/toolkit/component_widget.h"

#include <algorithm>

#include "engine/core/types/type_info.h"

namespace dusk {
namespace {

template <class T>
Ref<T> Named(const std::vector<Ref<T>>& items, std::string_view name) {
  const auto found = std::ranges::find_if(items, [name](const Ref<T>& item) { return item->Name() == name; });
  return found == items.end() ? nullptr : *found;
}

}  // namespace

Widget& ComponentWidget::GetChildAt(int index) const {
  Domain::CheckIndex("index", index, Inner().size());
  return *Inner()[static_cast<size_t>(index)];
}

int ComponentWidget::GetChildIndex(const Widget& child) const {
  const auto found = std::find(Inner().begin(), Inner().end(), &child);
  return found == Inner().end() ? -1 : static_cast<int>(found - Inner().begin());
}

Ref<Widget> ComponentWidget::GetChild(std::string_view path) const {
  // Each call resolves one name and leaves the rest to the child: "a.b.c" finds a here, b in a and
  // c in b. So a child with a dot in its own name cannot be reached this way.
  const size_t dot = path.find('.');
  Ref<Widget> child = Named(Inner(), path.substr(0, dot));
  if (dot == std::string_view::npos) return child;
  const Ref<ComponentWidget> component = child.As<ComponentWidget>();
  return component ? component->GetChild(path.substr(dot + 1)) : nullptr;
}

Widget& ComponentWidget::AddChildAt(Widget& child, int index) {
  // With three children, 0 to 3 pass, 3 meaning after the last one, and 4 throws.
  if (index < 0 || index > NumChildren()) throw BadValue("an index from 0 to the number of children", index);
  Adopt(child, static_cast<size_t>(index));
  return child;
}

void ComponentWidget::RemoveChild(Widget& child, bool dispose) {
  // The child of another parent is left alone, even when `dispose` is set.
  if (child.Parent() != this) return;
  dispose ? child.Dispose() : child.RemoveFromParent();
}

void ComponentWidget::RemoveChildren(bool dispose) {
  // Removing changes the list, so the loop goes over a copy of it. A child that has left in the
  // meantime is skipped by the parent check in RemoveChild.
  for (const Ref<Widget>& child : std::vector(Inner())) RemoveChild(*child, dispose);
}

Ref<WidgetController> ComponentWidget::GetController(std::string_view name) const { return Named(controllers_, name); }
Ref<WidgetTransition> ComponentWidget::GetTransition(std::string_view name) const { return Named(transitions_, name); }

UiStack& ComponentWidget::Stack() {
  SceneObject& content = Content().GetSceneObject();
  // A stack that is already there keeps its settings; the defaults below go to a new one. It sits
  // on the object of Content, which ListWidget overrides to put it on the scrolled part.
  if (const Ref<UiStack> stack = content.GetComponent<UiStack>()) return *stack;
  UiStack& stack = *content.AddComponent<UiStack>();
  stack.measure_children = false;
  stack.align = UiStack::Alignment::Start;
  return stack;
}

bool ComponentWidget::Clip() const {
  const Ref<UiClip> clip = GetSceneObject().GetComponent<UiClip>();
  return clip && clip->Enabled();
}

void ComponentWidget::SetClip(bool clip) { GetSceneObject().GetOrAddComponent<UiClip>()->SetEnabled(clip); }

std::string ComponentWidget::Text() const {
  const Ref<Widget> title = GetChild("title");
  return title ? title->Text() : "";
}

void ComponentWidget::SetText(const std::string& text) {
  if (const Ref<Widget> title = GetChild("title")) title->SetText(text);
}

std::string ComponentWidget::Icon() const {
  const Ref<Widget> icon = GetChild("icon");
  return icon ? icon->Icon() : "";
}

void ComponentWidget::SetIcon(const std::string& url) {
  if (const Ref<Widget> icon = GetChild("icon")) icon->SetIcon(url);
}

void ComponentWidget::OnStageChanged() {
  for (const Ref<WidgetTransition>& transition : std::vector(transitions_)) {
    OnStage() ? transition->OnOwnerAddedToStage() : transition->Stop();
  }
}

void ComponentWidget::OnDispose() {
  // The exchange empties the member before the first Dispose, so code that runs during it finds no
  // half-disposed entries, and a second call has nothing left to do.
  for (const Ref<WidgetTransition>& transition : std::exchange(transitions_, {})) transition->Dispose();
  for (const Ref<WidgetController>& controller : std::exchange(controllers_, {})) controller->Dispose();
}

}  // namespace dusk
