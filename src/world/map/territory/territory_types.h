#pragma once
// The descriptions of the territory cells and their border meshes.

namespace dusk {
class TypeRegistry;
}

namespace dusk::world {

void RegisterTerritoryTypes(TypeRegistry& types);

}  // namespace dusk::world
