/*
 * Layer names belong to the current world, and a layer's number is the index of its name.
 */
#include "engine/scene/layers.h"

#include <algorithm>

#include "engine/scene/loop/world.h"

namespace dusk {

int Layers::NameToLayer(std::string_view name) {
  const auto& names = WorldLocal<Layers>().names_;
  const auto found = std::ranges::find(names, name);
  // Layers without a name hold an empty one, which must not count as a match.
  return name.empty() || found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

std::string Layers::LayerToName(int layer) { return IsValid(layer) ? WorldLocal<Layers>().names_[layer] : ""; }

void Layers::SetName(int layer, std::string name) { WorldLocal<Layers>().names_.at(layer) = std::move(name); }

}  // namespace dusk
