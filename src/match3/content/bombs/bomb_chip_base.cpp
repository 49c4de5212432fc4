/*
 * Reads and writes the settings of a push and the activation type of a bomb, and makes a bomb's
 * destruction run its `Exploding` routine.
 */
#include "match3/content/bombs/bomb_chip_base.h"

#include "kit/base/text/serializator.h"

namespace dusk::match3 {

void ExplosionParameters::Serialize(Writer& writer) const {
  writer.Write("radius", radius);
  writer.Write("force", force);
}

void ExplosionParameters::Deserialize(const Reader& reader) {
  reader.Read("radius", radius);
  reader.Read("force", force);
}

Routine BombChipBase::Destroying() {
  // Yielding the blast keeps the destruction going until the blast is over.
  if (GetSlot()) co_yield Exploding();
}

void BombChipBase::Serialize(Writer& writer) const {
  Chip::Serialize(writer);
  writer.Write("activationType", activation_type);
}

void BombChipBase::Deserialize(const Reader& reader) {
  Chip::Deserialize(reader);
  reader.Read("activationType", activation_type);
}

}  // namespace dusk::match3
