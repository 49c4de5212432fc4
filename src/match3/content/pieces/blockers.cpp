/*
 * Plays the end of jellies and simple blocks, lists the cells of a rectangular shape, and lets
 * layout blocks add their cells to a shared outline body, which is found by name or emitted on
 * first need.
 */
#include "match3/content/pieces/blockers.h"

#include "kit/base/text/serializator.h"
#include "kit/runtime/content/asset_manager.h"
#include "match3/board/cells/slot.h"
#include "match3/board/field/field.h"
#include "match3/board/outline/slots_body.h"

namespace dusk::match3 {

Routine Jelly::Destroying() {
  BreakParent();
  co_yield PlayClipAndWait("Destroying");
}

// Layer 0 plays the layer clip first, then the block leaves its cell before the last clip is
// awaited.
Routine SimpleBlock::Destroying() {
  OnChangeLayer(0);
  BreakParent();
  co_yield PlayClipAndWait("Destroying");
}

// Offsets start at zero: a size of 2 by 2 gives (0,0), (0,1), (1,0), (1,1).
std::vector<int2> RectBigShape::GetCoords() const {
  std::vector<int2> cells;
  for (int x = 0; x < size.X(); ++x) {
    for (int y = 0; y < size.Y(); ++y) cells.emplace_back(x, y);
  }
  return cells;
}

void LayoutBlock::OnChangeSlot() {
  Block::OnChangeSlot();
  // The link is weak, so a body that has gone is looked up again.
  if (!slots_body) slots_body = FindOrEmitSlotsBody();
  if (!slots_body || !slots_body->slot_renderer) return;
  std::vector<int2> cells;
  for (const Ref<Slot>& slot : slot_module->Slots()) cells.push_back(slot->coordinate);
  slots_body->slot_renderer->AddPoints(cells);
}

Ref<SlotsBody> LayoutBlock::FindOrEmitSlotsBody() const {
  // An empty name would fit any template, that of the board included.
  if (slot_renderer.empty() || !field) return {};
  const auto is_named = [this](SlotsBody& shared) { return shared.Name() == slot_renderer; };
  // Later blocks with the same name end here and share the first one's body.
  if (const Ref<SlotsBody> found = Context()->Get<SlotsBody>(is_named)) return found;

  auto emitted = kit::AssetManager::Emit<SlotsBody>(slot_renderer, *Context());
  if (!emitted) return {};
  emitted->GetTransform().SetParent(field->root);
  emitted->GetTransform().ResetLocal();
  // One from the pool still has the cells of its last level.
  if (emitted->slot_renderer) emitted->slot_renderer->Rebuild({});
  return emitted;
}

void LayoutBlock::Serialize(Writer& writer) const {
  Block::Serialize(writer);
  writer.Write("slotRenderer", slot_renderer);
}

void LayoutBlock::Deserialize(const Reader& reader) {
  Block::Deserialize(reader);
  reader.Read("slotRenderer", slot_renderer);
}

}  // namespace dusk::match3
