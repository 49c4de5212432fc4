/*
 * `First` and `All` share one recursive walk, which hands each matching component to a callback
 * and ends as soon as that gives true. `First` keeps the first match its callback accepts, while
 * the callback of `All` collects and gives false, so the walk runs to its end.
 */
#include "engine/scene/component_search.h"

#include "engine/core/types/type_info.h"
#include "engine/scene/scene_object.h"

namespace dusk {
namespace {

/// Stops, and gives true, once `found` does.
template <class Found>
bool Search(const ComponentQuery& query, const SceneObject& object, bool is_start, Found& found) {
  // In a search of children an inactive object is skipped with all its descendants; a search
  // through parents passes over it and goes on above.
  const bool searched = is_start || query.include_inactive || object.ActiveSelf();
  for (size_t i = 0; searched && i < object.Components().size(); ++i) {
    Component& component = *object.Components()[i];
    if ((query.test ? query.test(component) : query.type->IsInstance(component)) && found(component)) return true;
  }
  if (query.scope == ComponentQuery::Scope::Parents) {
    const Ref<Transform> parent = object.GetTransform().Parent();
    return parent && Search(query, parent->GetSceneObject(), false, found);
  }
  if (query.scope == ComponentQuery::Scope::Children && searched) {
    for (const Ref<Transform>& child : object.GetTransform().ChildrenView()) {
      if (Search(query, child->GetSceneObject(), false, found)) return true;
    }
  }
  return false;
}

}  // namespace

Object* ComponentQuery::First(const SceneObject& start) const {
  return First(start, [](Object&) { return true; });
}

Object* ComponentQuery::First(const SceneObject& start, FunctionRef<bool(Object&)> accept) const {
  Object* first = nullptr;
  // The address of a component is not null, so the comparison only turns the assignment into true
  // once `accept` has agreed.
  auto found = [&](Object& component) { return accept(component) && (first = &component) != nullptr; };
  Search(*this, start, true, found);
  return first;
}

std::vector<Object*> ComponentQuery::All(const SceneObject& start) const {
  std::vector<Object*> all;
  auto found = [&](Object& component) {
    all.push_back(&component);
    return false;
  };
  Search(*this, start, true, found);
  return all;
}

}  // namespace dusk
