/*
 * Decides which cells of a level belong to a layer, either from a stored list or from the bounds
 * of the level. A listed layer loads bare coordinates, which `Initialize` must turn into slot
 * designs before `Contains` or `GetSlots` can find them.
 */
#include "match3/board/cells/slot_layer.h"

#include "kit/base/text/serializator.h"
#include "match3/board/cells/slot_info.h"
#include "match3/content/design/level.h"

namespace dusk::match3 {

std::vector<Ref<SlotInfo>> SlotLayerBase::GetSlots(const Level& level) const {
  return kit::Where(level.slots, [&](const Ref<SlotInfo>& slot) { return Contains(level, *slot); });
}

void SlotLayerBase::Serialize(Writer& writer) const {
  writer.Write("ID", id);
  if (is_default) writer.Write("default", true);
}

void SlotLayerBase::Deserialize(const Reader& reader) {
  reader.Read("ID", id);
  reader.Read("default", is_default);
}

void SlotLayer::Initialize(const Level& level) {
  const std::unordered_set<int2> listed(coordinates.begin(), coordinates.end());
  // A coordinate without a slot in the level is dropped here. The list is then emptied, so another
  // call needs it filled again.
  slots_ = kit::Where(level.slots, [&](const Ref<SlotInfo>& slot) { return listed.contains(slot->coordinate); });
  coordinates.clear();
}

bool SlotLayer::Contains(const Level&, const SlotInfo& slot) const { return kit::IndexOf(slots_, &slot) >= 0; }

bool SlotLayer::Contains(const Level&, int2 coordinate) const {
  return std::ranges::any_of(slots_, [&](const Ref<SlotInfo>& slot) { return slot->coordinate == coordinate; });
}

void SlotLayer::Serialize(Writer& writer) const {
  SlotLayerBase::Serialize(writer);
  // Taken from the designs, because `coordinates` is empty after `Initialize`.
  std::vector<int2> cells;
  for (const Ref<SlotInfo>& slot : slots_) cells.push_back(slot->coordinate);
  writer.Write("coordinates", cells);
}

void SlotLayer::Deserialize(const Reader& reader) {
  SlotLayerBase::Deserialize(reader);
  reader.ReadCollection("coordinates", coordinates);
}

bool AllSlotsLayer::Contains(const Level& level, const SlotInfo& slot) const {
  return Contains(level, slot.coordinate);
}

bool AllSlotsLayer::Contains(const Level& level, int2 coordinate) const {
  // Going by bounds, this also accepts a coordinate at which the level has no slot.
  return !coordinate.IsNull() && level.Area().Contains(coordinate);
}

}  // namespace dusk::match3
