/*
 * Keeps a table of named providers for each world. `Get` calls the provider each time and stores
 * no result, so the value is as current as the provider makes it.
 */
#include "kit/runtime/content/reference_values.h"

#include <map>

#include "engine/scene/loop/world.h"

namespace dusk::kit {
namespace {

struct Providers {
  std::map<std::string, Callback<Value()>, std::less<>> by_name;
};

}  // namespace

void ReferenceValues::Add(std::string name, Callback<Value()> provider) {
  WorldLocal<Providers>().by_name.insert_or_assign(std::move(name), std::move(provider));
}

Value ReferenceValues::Get(std::string_view name) {
  const auto& providers = WorldLocal<Providers>().by_name;
  const auto found = providers.find(name);
  return found == providers.end() ? Value(0) : found->second();
}

}  // namespace dusk::kit
