#include "kit/base/util/utils.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/core/types/convert.h"

namespace dusk::kit::Utils {
namespace {

std::atomic<std::thread::id> main_thread;

}  // namespace

void SetMainThread() { main_thread = std::this_thread::get_id(); }
bool IsMainThread() { return main_thread.load() == std::this_thread::get_id(); }

std::vector<const TypeInfo*> FindInheritorTypes(const TypeInfo& base, bool exclude) {
  std::vector<const TypeInfo*> inheritors = Types().All();
  std::erase_if(inheritors, [&](const TypeInfo* type) { return !type->IsA(base) || (exclude && type == &base); });
  return inheritors;
}

Ref<Object> EmitObject(const TypeInfo& type, std::span<const Value> arguments) {
  return arguments.empty() ? type.Create() : type.Constructor().Invoke(nullptr, arguments).As<Ref<Object>>();
}

std::vector<const PropertyInfo*> GetMembersDeep(const TypeInfo& type) {
  std::vector<const PropertyInfo*> members;
  for (const TypeInfo* level = &type; level; level = level->Base()) {
    for (const auto& property : level->Properties()) {
      if (!property->is_static) members.push_back(property.get());
    }
  }
  return members;
}

const PropertyInfo* GetMemberDeep(const TypeInfo& type, std::string_view name) {
  const auto members = GetMembersDeep(type);
  const auto found = std::ranges::find(members, name, &PropertyInfo::name);
  return found == members.end() ? nullptr : *found;
}

}  // namespace dusk::kit::Utils
