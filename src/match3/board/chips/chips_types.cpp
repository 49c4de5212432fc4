/*
 * Registers the classes for chips, physics and generators with the type registry, each under a
 * fixed name and with one direct base.
 */
#include "engine/core/types/describe.h"
#include "match3/board/chips/chip.h"
#include "match3/board/chips/chip_generator.h"
#include "match3/board/chips/chip_physic.h"

namespace dusk::match3 {

void DescribeChips(TypeRegistry& types) {
  // Within this list a base stands before the classes derived from it. The names are plain
  // strings, so renaming a C++ class does not change them.
  types.Class<Chip, SlotContent>("QMatchThree.Core.Chip");
  types.Class<WhiteChip, Chip>("QMatchThree.Core.WhiteChip");
  types.Class<SimpleChip, WhiteChip>("QMatchThree.Core.SimpleChip");

  types.Class<ChipPhysic, LevelContent>("QMatchThree.Core.ChipPhysic");
  types.Class<StraightChipPhysic, ChipPhysic>("QMatchThree.Core.StraightChipPhysic");
  types.Class<RealisticChipPhysic, ChipPhysic>("QMatchThree.Core.RealisticChipPhysic");
  types.Class<Gravitation, LevelSlotExtension>("QMatchThree.Core.Gravitation");

  types.Class<ChipGeneratorController, LevelContent>("QMatchThree.Core.ChipGeneratorController");
  types.Class<ChipGeneratorBody, SpaceObject>("QMatchThree.Core.ChipGeneratorBody");
  types.Class<ChipGenerator, SlotContent>("QMatchThree.Core.ChipGenerator");
  // Its second base, IDefaultSlotContent, is not part of the entry.
  types.Class<DefaultChipGenerator, ChipGenerator>("QMatchThree.Core.DefaultChipGenerator");
  types.Class<ExtendedChipGenerator, ChipGenerator>("QMatchThree.Core.ExtendedChipGenerator");
  // The base given here is the C++ one; GetContentBaseType answers SlotModifier instead.
  types.Class<ChipGeneratorCharge, SlotContent>("QMatchThree.Core.ChipGeneratorCharge");
  types.Class<ChipLimiter, LevelExtension>("QMatchThree.Core.ChipLimiter");
}

}  // namespace dusk::match3
