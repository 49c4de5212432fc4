/*
 * Registers the types of cells, pieces and layers, each with its bases and a string name.
 */
#include "engine/core/types/describe.h"
#include "match3/board/cells/slot_info.h"
#include "match3/board/cells/slot_layer.h"
#include "match3/board/cells/slots.h"

namespace dusk::match3 {

// A base comes before the types here that derive from it. The names are literals of their own, so
// renaming a C++ class leaves them as they are.
void DescribeCells(TypeRegistry& types) {
  types.Class<Slot, LevelContent>("QMatchThree.Core.Slot");
  types.Class<Slots, LevelContent>("QMatchThree.Core.Slots");
  types.Class<SlotContentBody, SpaceObject>("QMatchThree.Core.SlotContentBody");
  types.Class<SlotContent, LevelContent>("QMatchThree.Core.SlotContent");
  types.Class<Block, SlotContent>("QMatchThree.Core.Block");
  types.Class<SlotModifier, SlotContent>("QMatchThree.Core.SlotModifier");
  types.Class<SlotTag, SlotModifier>("QMatchThree.Core.SlotTag");

  // Of these types only this one carries the `SerializeShort` marker.
  types.Class<SlotInfo, Object, ISerializable>("QMatchThree.Core.SlotInfo").Marker(kit::SerializeShort());
  types.Class<SlotLayerBase, Object, ISerializable>("QMatchThree.Core.SlotLayerBase");
  types.Class<SlotLayer, SlotLayerBase>("QMatchThree.Core.SlotLayer");
  types.Class<AllSlotsLayer, SlotLayerBase>("QMatchThree.Core.AllSlotsLayer");
}

}  // namespace dusk::match3
