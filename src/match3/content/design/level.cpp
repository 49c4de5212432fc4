#include "match3/content/design/level.h"

#include "kit/base/text/serializator.h"
#include "match3/board/cells/slot.h"
#include "match3/board/cells/slot_info.h"
#include "match3/board/cells/slot_layer.h"
#include "match3/board/chips/chip_physic.h"
#include "match3/board/turn/level_gameplay.h"
#include "match3/content/design/level_script.h"

namespace dusk::match3 {
namespace {

/// Far beyond any real level. Chips look for their way across gaps as far as the size reaches.
constexpr int kSizeLimit = 256;

}  // namespace

void LogUnplayable(const Ref<LevelScriptBase>& script, std::string_view fault) {
  LogError(Format("The level \"{0}\" cannot be played: {1}", script ? script->id : "", fault));
}

Ref<SlotLayerBase> Level::DefaultLayer() const {
  return kit::FirstOrDefaultFiltered(layers, [](const Ref<SlotLayerBase>& layer) { return layer->is_default; });
}

std::string Level::FindFault() const {
  if (size.IsNull() || std::max(Width(), Height()) > kSizeLimit || std::min(Width(), Height()) < 0) {
    return Format("its size is {0}", size);
  }
  if (!DefaultLayer()) return "it has no default layer";
  if (!LevelContent::GetItem<LevelGameplay>(game_play)) return Format("there is no play mode \"{0}\"", game_play);
  const Ref<ChipPhysic> physics = LevelContent::GetItem<ChipPhysic>(physic);
  if (!physics) return Format("there are no physics \"{0}\"", physic);
  // A piece made at the top falls through every cell below it at one go, and one that stops on its way never lands.
  // Those that stop before the next cell are refused with the physics themselves.
  if (const float fall = float(Height() - 1) * Slot::Offset;
      physics->Reach() >= Slot::Offset && physics->Reach() < fall) {
    return Format("its tallest fall is {0} cells, {1} units, and the pieces of the physics \"{2}\" stop after {3}",
                  Height() - 1, fall, physic, physics->Reach());
  }

  std::unordered_set<int2> cells;
  for (const Ref<SlotInfo>& design : slots) {
    if (design->coordinate.IsNull()) return "a cell has no coordinate";
    if (!cells.insert(design->coordinate).second) return Format("it has the cell {0} twice", design->coordinate);
  }
  return {};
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
