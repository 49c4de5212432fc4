/*
 * Describes the example classes to the type registry and so decides which of them a text may name
 * in short and which it must name in full.
 */
#include "stored_examples.h"

#include "engine/core/types/describe.h"

namespace dusk::kit {

void RegisterExampleTypes(TypeRegistry& types) {
  types.Include(RegisterKitBaseTypes);
  types.Class<Tag, Object, ISerializable>("Example.Tag")
      .Constructor<int>()
      .Field("id", &Tag::id)
      .Marker(SerializeShort());
  types.Class<PriceTag, Tag>("Example.PriceTag").Marker(SerializeAs{"price"});
  types.Class<Box, Object, ISerializable>("Example.Box");
  types.Record<Stamp>("Example.Box+Stamp").Marker(SerializeShort());
}

}  // namespace dusk::kit
