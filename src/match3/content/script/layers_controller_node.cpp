/*
 * Adds and takes away whole layers of cells while a level is played. `PlanAll` turns the actions
 * into cells to show and cells to hide, `Apply` changes the board from that plan and returns
 * animations, and `Logic` runs these while it holds the board. Cells taken away move from
 * `slots.all` to `slots.hidden`, where a later action finds them again. At the end the camera is
 * refreshed and a gravity task is asked for on the new shape.
 */
#include "match3/content/script/layers_controller_node.h"

#include "engine/core/ordered_map.h"
#include "kit/base/text/serializator.h"
#include "match3/board/cells/slot.h"
#include "match3/board/cells/slot_info.h"
#include "match3/board/cells/slot_layer.h"
#include "match3/board/cells/slots.h"
#include "match3/board/field/field.h"
#include "match3/board/outline/slots_body.h"
#include "match3/board/space/level_camera.h"
#include "match3/board/turn/tasks.h"
#include "match3/content/design/level.h"
#include "match3/content/script/field_waits.h"

namespace dusk::match3 {
namespace {

using LayerState = LayersControllerNode::LayerState;

template <class Map>
std::vector<int2> CoordinatesOf(const Map& map) {
  std::vector<int2> coordinates;
  for (const auto& [coordinate, value] : map) coordinates.push_back(coordinate);
  return coordinates;
}

/// The cells that come and go.
struct Reshaping {
  void Plan(LayerState state, const std::vector<Ref<SlotInfo>>& designs, const Slots& slots);

  OrderedMap<int2, Ref<SlotInfo>> shown;
  OrderedMap<int2, Ref<Slot>> hidden;
};

// With the cells A and B on the board, `OnlyThis` for a layer of B and C first hides both, then
// takes B back out of `hidden` and puts C into `shown`. `Show` adds the layer's cells that the
// board lacks, and `Hide` takes those it has.
void Reshaping::Plan(LayerState state, const std::vector<Ref<SlotInfo>>& designs, const Slots& slots) {
  if (state == LayerState::OnlyThis) {
    shown.clear();
    for (const auto& [coordinate, slot] : slots.all) hidden.try_emplace(coordinate, slot);
  }
  for (const Ref<SlotInfo>& design : designs) {
    const int2 coordinate = design->coordinate;
    if (!slots.all.contains(coordinate)) {
      if (state == LayerState::Show || state == LayerState::OnlyThis) shown.try_emplace(coordinate, design);
    } else if (state == LayerState::Hide) {
      hidden.try_emplace(coordinate, slots.all.at(coordinate));
    } else if (state == LayerState::OnlyThis) {
      hidden.erase(coordinate);
    }
  }
}

Reshaping PlanAll(const std::vector<LayersControllerNode::LayerAction>& actions, const Field& field) {
  Reshaping reshaping;
  const Level& level = *field.level;
  // In the listed order, since an `OnlyThis` drops cells that earlier actions have planned to
  // show. An ID without a layer is passed over.
  for (const auto& [layer_id, state] : actions) {
    const auto layer =
        std::ranges::find_if(level.layers, [&](const auto& each) { return each && each->id == layer_id; });
    if (layer != level.layers.end()) reshaping.Plan(state, (*layer)->GetSlots(level), *field.slots);
  }
  return reshaping;
}

/// A further body that draws only these cells while they come or go; empty when the board has no body.
Ref<SlotsBody> EmitBodyFor(const Field& field, std::vector<int2> cells) {
  if (!field.slots->slots_body) return {};
  Ref<SlotsBody> body = field.slots->EmitBody().As<SlotsBody>();
  if (!body) return {};
  body->GetTransform().SetParent(field.root, false);
  body->Rebuild(std::move(cells));
  return body;
}

Routine ShowingCells(Ref<Slots> slots, Ref<SlotsBody> body) {
  co_yield body->Show();
  // The board's own body takes the cells over before the temporary one goes, so they are drawn
  // without a gap.
  if (slots->slots_body) slots->slots_body->Rebuild(slots->Coordinates());
  body->Kill();
}

// `Apply` has already left these cells out of the board's own body, so killing this one is enough.
Routine HidingCells(Ref<SlotsBody> body) {
  co_yield body->Hide();
  body->Kill();
}

/// Changes the board at once, and gives the animations that show the change.
std::vector<Routine> Apply(const Reshaping& reshaping, Field& field) {
  Slots& slots = *field.slots;
  std::vector<Routine> animations;
  // Neither the cells that leave nor the new ones end up in this list; temporary bodies draw both.
  std::vector<int2> staying = slots.Coordinates();
  std::erase_if(staying, [&](int2 coordinate) { return reshaping.hidden.contains(coordinate); });
  if (slots.slots_body) slots.slots_body->Rebuild(std::move(staying));

  std::vector<std::pair<Ref<Slot>, Ref<SlotInfo>>> created;
  for (const auto& [coordinate, design] : reshaping.shown) {
    if (slots.hidden.contains(coordinate)) {
      // A cell that was hidden before comes back as the same slot and is not filled again;
      // `created` holds just the new ones.
      const Ref<Slot> slot = slots.hidden.at(coordinate);
      slots.hidden.erase(coordinate);
      slots.all.try_emplace(coordinate, slot);
      slot->SetEnabled(true);
    } else {
      created.emplace_back(field.CreateSlot(*design), design);
    }
  }
  // The pieces come once all the new cells are there, so that a big one covers those that follow it.
  for (const auto& [slot, design] : created) field.FillSlot(*slot, *design);
  if (!reshaping.shown.empty()) {
    if (const auto body = EmitBodyFor(field, CoordinatesOf(reshaping.shown))) {
      animations.push_back(ShowingCells(slots, body));
    }
  }

  if (!reshaping.hidden.empty()) {
    if (const auto body = EmitBodyFor(field, CoordinatesOf(reshaping.hidden))) animations.push_back(HidingCells(body));
  }
  for (const auto& [coordinate, slot] : reshaping.hidden) {
    slots.all.erase(coordinate);
    slots.hidden.try_emplace(coordinate, slot);
    animations.push_back(slot->Hiding());
  }
  return animations;
}

}  // namespace

Routine LayersControllerNode::Logic(kit::NodeValues arguments) {
  const Ref<Field> field = kit::FirstObjectOf<Field>(arguments);
  if (!field || field->complete) co_return;

  const Ref<LevelGameplay> gameplay = field->gameplay;
  // Registered before the wait, and kept until the new cells are baked.
  gameplay->shuffle_lockers.emplace_back(this);
  // Held to the end of the routine, so also while the camera moves and gravity is asked for.
  const BoardAccess access(*field);
  co_yield access.Wait();
  if (!field) co_return;

  // The board has already changed when the first animation steps, because `Apply` runs to its end
  // before `Parallel` gets the list.
  co_yield WhileAlive(field, kit::Parallel(Apply(PlanAll(layers, *field), *field)));
  if (!field) co_return;
  field->slots->Bake();
  // Only one: the node may have been triggered again meanwhile.
  gameplay->shuffle_lockers.erase(std::ranges::find(gameplay->shuffle_lockers, Weak<Object>(this)));
  if (field->camera) co_yield field->camera->RefreshPositionSmooth();
  if (!field) co_return;

  gameplay->NextTask<GravityTask>();
  Push(output_port, {field});
}

void LayersControllerNode::Serialize(Writer& writer) const {
  ActionNode::Serialize(writer);
  writer.Write("layers", layers);
}

void LayersControllerNode::Deserialize(const Reader& reader) {
  ActionNode::Deserialize(reader);
  reader.ReadCollection("layers", layers);
}

void LayersControllerNode::LayerAction::Serialize(Writer& writer) const {
  writer.Write("ID", layer_id);
  writer.Write("state", state);
}

void LayersControllerNode::LayerAction::Deserialize(const Reader& reader) {
  reader.Read("ID", layer_id);
  reader.Read("state", state);
}

}  // namespace dusk::match3
