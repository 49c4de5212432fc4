#pragma once
// Finding components by class or interface, for scene objects and components alike.

#include <vector>

#include "engine/core/function_ref.h"
#include "engine/core/object.h"

namespace dusk {

class Component;
class SceneObject;

/// A search, in scene order: an object's components before its children's, or before its parent's.
struct ComponentQuery {
  enum class Scope { Own, Children, Parents };

  template <class T>
  static ComponentQuery For(Scope scope, bool include_inactive) {
    return {scope, include_inactive, [](const Object& object) { return dynamic_cast<const T*>(&object) != nullptr; }};
  }

  Object* First(const SceneObject& start) const;
  /// The first that `accept` takes.
  Object* First(const SceneObject& start, FunctionRef<bool(Object&)> accept) const;
  std::vector<Object*> All(const SceneObject& start) const;

  Scope scope;
  /// Whether objects that are switched off are searched too. The starting object always is.
  bool include_inactive;
  /// One of these two says what is looked for.
  bool (*test)(const Object&) = nullptr;
  const TypeInfo* type = nullptr;
};

template <class T>
std::vector<Ref<T>> CastAll(const std::vector<Object*>& objects) {
  std::vector<Ref<T>> cast;
  cast.reserve(objects.size());
  for (Object* object : objects) cast.emplace_back(dynamic_cast<T*>(object));
  return cast;
}

/// Each search gives an empty reference, or an empty list, when nothing is found.
template <class Self>
class ComponentSearch {
 public:
  template <class T>
  Ref<T> GetComponent() const {
    return First<T>(Scope::Own, true);
  }
  template <class T>
  Ref<T> GetComponentInChildren(bool include_inactive = false) const {
    return First<T>(Scope::Children, include_inactive);
  }
  template <class T>
  Ref<T> GetComponentInParent(bool include_inactive = false) const {
    return First<T>(Scope::Parents, include_inactive);
  }
  template <class T>
  std::vector<Ref<T>> GetComponents() const {
    return All<T>(Scope::Own, true);
  }
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool include_inactive = false) const {
    return All<T>(Scope::Children, include_inactive);
  }
  template <class T>
  std::vector<Ref<T>> GetComponentsInParent(bool include_inactive = false) const {
    return All<T>(Scope::Parents, include_inactive);
  }

 private:
  using Scope = ComponentQuery::Scope;

  const SceneObject& Origin() const { return static_cast<const Self*>(this)->GetSceneObject(); }
  template <class T>
  Ref<T> First(Scope scope, bool include_inactive) const {
    return dynamic_cast<T*>(ComponentQuery::For<T>(scope, include_inactive).First(Origin()));
  }
  template <class T>
  std::vector<Ref<T>> All(Scope scope, bool include_inactive) const {
    return CastAll<T>(ComponentQuery::For<T>(scope, include_inactive).All(Origin()));
  }
};

}  // namespace dusk
