#pragma once
// Listing and making described classes, and telling the main thread from the others.

#include "engine/core/types/type_info.h"

namespace dusk::kit::Utils {

void SetMainThread();
/// False until a main thread has been recorded. Describing the kit's types records the thread that does it.
bool IsMainThread();

/// Every described class and interface that is a `base`, abstract ones too, in the order of description.
std::vector<const TypeInfo*> FindInheritorTypes(const TypeInfo& base, bool exclude);
template <class T>
std::vector<const TypeInfo*> FindInheritorTypes(bool exclude) {
  return FindInheritorTypes(TypeOf<T>(), exclude);
}

/// The nearest marker of class `M` on the type or its bases, or null.
template <class M>
const M* GetAttribute(const TypeInfo& type) {
  return type.FindMarker<M>();
}

/// Every marker of class `M` with the type that carries it, in the order of description. A marker that holds a
/// function or a name stands for a marked member, so one type may carry several.
template <class M>
std::vector<std::pair<const TypeInfo*, const M*>> GetAllMembersWithAttribute() {
  std::vector<std::pair<const TypeInfo*, const M*>> marked;
  for (const TypeInfo* type : Types().All()) {
    for (const std::any& marker : type->Markers()) {
      if (const M* wanted = std::any_cast<M>(&marker)) marked.emplace_back(type, wanted);
    }
  }
  return marked;
}

/// Without arguments through the default constructor, otherwise through a described one. Throws when there is none.
Ref<Object> EmitObject(const TypeInfo& type, std::span<const Value> arguments = {});
/// The same; empty when the new object is no `T`.
template <class T>
Ref<T> Emit(const TypeInfo& type, std::span<const Value> arguments = {}) {
  return EmitObject(type, arguments).As<T>();
}

/// The instance properties of the class, then those of each base in turn.
std::vector<const PropertyInfo*> GetMembersDeep(const TypeInfo& type);
/// The first of those with this name, or null.
const PropertyInfo* GetMemberDeep(const TypeInfo& type, std::string_view name);

}  // namespace dusk::kit::Utils
