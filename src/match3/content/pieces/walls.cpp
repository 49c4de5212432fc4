/*
 * Turns the recorded walls into cut links between cells when the extension joins a field. Straight
 * links go first, then the diagonals that are no longer open, and last the falling slot of each
 * cell is worked out. The picture is separate: it is drawn from the same records, and only when a
 * template is named.
 */
#include "match3/content/pieces/walls.h"

#include "kit/base/text/serializator.h"
#include "kit/runtime/content/asset_manager.h"
#include "match3/board/cells/slots.h"
#include "match3/board/field/field.h"
#include "match3/board/outline/frame_renderers.h"

namespace dusk::match3 {
namespace {

/// Whether the two cells beside a diagonal are linked to its start and to each other.
bool IsDiagonalOpen(const Slot& slot, Side diagonal) {
  // For the upper right diagonal of (0, 0) these are (0, 1) and (1, 0), each of which must still
  // have the other as its slanted neighbour.
  const Ref<Slot> left = slot[Sides::Rotate(diagonal, 1)];
  const Ref<Slot> right = slot[Sides::Rotate(diagonal, -1)];
  return left && right && (*left)[Sides::Rotate(diagonal, -2)] && (*right)[Sides::Rotate(diagonal, 2)];
}

}  // namespace

Walls::Wall Walls::Wall::GetWall(int2 cell, Side side, const Slots& slots) {
  if (!Sides::IsStraight(side) || !slots.all.contains(cell + side)) return {};
  // Both cells give the same record: the edge between (2, 3) and (3, 3) is kept on (3, 3), asked
  // from the left cell as `Right` or from the right one as `Left`.
  return {true, side == Side::Right || side == Side::Top ? cell + side : cell, Sides::IsHorizontal(side)};
}

bool Walls::Wall::IsWall(int2 cell, Side side, const Slots& slots, const WallsVariable& walls) {
  const Wall edge = GetWall(cell, side, slots);
  // An edge that does not exist or has no record is no wall.
  const OrientationLine* flags = edge.exist ? walls.orientations.Find(edge.coord) : nullptr;
  return flags && kit::ContainsFlag(*flags, edge.horiz ? OrientationLine::Horizontal : OrientationLine::Vertical);
}

VariableTypes Walls::GetVariblesTypes() const {
  VariableTypes types = LevelSlotExtension::GetVariblesTypes();
  types.push_back(&TypeOf<WallsVariable>());
  return types;
}

void Walls::SetupVariable(ContentInfoVariable& variable) {
  LevelSlotExtension::SetupVariable(variable);
  if (auto* walls = dynamic_cast<WallsVariable*>(&variable)) info = walls;
}

void Walls::OnAddToSpace(Space& target) {
  LevelSlotExtension::OnAddToSpace(target);
  if (!field) return LogError(Format("The walls \"{0}\" belong to a level, not to its script", ID()));
  CutLinks(*field->slots);
  if (!border_renderer.empty()) Draw();
}

void Walls::CutLinks(const Slots& slots) const {
  const std::vector<Ref<Slot>> cells = slots.Cells();
  for (const Ref<Slot>& slot : cells) {
    // The diagonal test below reads these links, so all the straight ones must be cut before it.
    for (const Side side : Sides::straight) {
      if (Wall::IsWall(slot->coordinate, side, slots, *info)) slot->Cut(side);
    }
  }
  // Each cut counts for the diagonals that follow, so levels depend on this order.
  for (const Ref<Slot>& slot : cells) {
    for (const Side side : Sides::slanted) {
      if ((*slot)[side] && !IsDiagonalOpen(*slot, side)) slot->Cut(side);
    }
  }
  // After the last cut, so that it works on the final links.
  for (const Ref<Slot>& slot : cells) slot->CalculateFallingSlot();
}

void Walls::Draw() {
  renderer = kit::AssetManager::Emit<BorderRenderer>(border_renderer, *Context());
  if (!renderer) return;
  // Under the field, so that they slide in and out with it.
  renderer->GetTransform().SetParent(field->root);
  renderer->GetTransform().ResetLocal();
  renderer->Rebuild(CellsWith(OrientationLine::Horizontal), CellsWith(OrientationLine::Vertical));
}

std::vector<int2> Walls::CellsWith(OrientationLine flag) const {
  std::vector<int2> cells;
  for (const auto& [cell, flags] : info->orientations) {
    // A record with a null coordinate draws nothing.
    if (!cell.IsNull() && kit::ContainsFlag(flags, flag)) cells.push_back(cell);
  }
  return cells;
}

void Walls::Serialize(Writer& writer) const {
  LevelSlotExtension::Serialize(writer);
  writer.Write("borderRenderer", border_renderer);
}

void Walls::Deserialize(const Reader& reader) {
  LevelSlotExtension::Deserialize(reader);
  reader.Read("borderRenderer", border_renderer);
}

}  // namespace dusk::match3
