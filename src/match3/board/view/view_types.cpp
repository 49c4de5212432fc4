/*
 * Registers the board's cell-sprite object under a string name, and binds its sprite template and
 * two checkerboard colours to named fields.
 */
#include "engine/core/describe.h"
#include "match3/board/view/slots_body.h"

namespace dusk::match3 {

void DescribeView(TypeRegistry& types) {
  types.Class<SlotsBody, SpaceObject>("QMatchThree.Core.SlotsBody")
      .Field("slotBackground", &SlotsBody::slot_background)
      .Field("oddSlotColor", &SlotsBody::odd_slot_color)
      .Field("evenSlotColor", &SlotsBody::even_slot_color);
}

}  // namespace dusk::match3
