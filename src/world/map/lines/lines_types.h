#pragma once
// The descriptions of the march lines and straight lines.

namespace dusk {
class TypeRegistry;
}

namespace dusk::world {

void RegisterMarchLineTypes(TypeRegistry& types);

}  // namespace dusk::world
