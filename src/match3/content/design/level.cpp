#include "match3/content/design/level.h"

#include "kit/base/text/serializator.h"
#include "match3/board/cells/slot_info.h"
#include "match3/board/cells/slot_layer.h"

namespace dusk::match3 {

Ref<SlotLayerBase> Level::DefaultLayer() const {
  return kit::FirstOrDefaultFiltered(layers, [](const Ref<SlotLayerBase>& layer) { return layer->is_default; });
}

void Level::Serialize(Writer& writer) const {
  const auto inside = kit::Where(slots, [this](const Ref<SlotInfo>& cell) {
    return !size.IsNull() && !cell->coordinate.IsNull() && Area().Contains(cell->coordinate);
  });
  writer.Write("size", size);
  writer.Write("gamePlay", game_play);
  writer.Write("physic", physic);
  writer.Write("seed", random_seed);
  writer.Write("layers", layers);
  writer.Write("slots", kit::DistinctBy(inside, [](const Ref<SlotInfo>& cell) { return cell->coordinate; }));
  writer.Write("extensions", extensions);
}

void Level::Deserialize(const Reader& reader) {
  reader.Read("size", size);
  reader.Read("gamePlay", game_play);
  reader.Read("physic", physic);
  reader.Read("seed", random_seed);
  slots = kit::NotNull(reader.ReadCollection<Ref<SlotInfo>>("slots"));
  extensions = kit::NotNull(reader.ReadCollection<Ref<ContentInfo>>("extensions"));
  layers = kit::NotNull(reader.ReadCollection<Ref<SlotLayerBase>>("layers"));
  for (const Ref<SlotLayerBase>& layer : layers) layer->Initialize(*this);
}

}  // namespace dusk::match3
