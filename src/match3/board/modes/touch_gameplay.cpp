/*
 * Turns touches into cells and builds the hits, bombs and mixes that the play modes use. Controls
 * are connected when the mode joins a space. Bombs and mixes are clones, so the catalogue's
 * prototypes stay unchanged, and `field` may be empty once the level closes.
 */
#include "match3/board/modes/touch_gameplay.h"

#include "kit/base/text/serializator.h"
#include "kit/runtime/controls/camera_operator.h"
#include "match3/board/cells/slot.h"
#include "match3/board/chips/chip.h"
#include "match3/board/field/field.h"
#include "match3/board/turn/matching_pool.h"
#include "match3/board/turn/tasks.h"
#include "match3/content/bombs/blast.h"

namespace dusk::match3 {

SlotContent* ColoredContentOf(const Ref<Slot>& slot) {
  SlotContent* content = slot ? slot->GetCurrentContent().Live() : nullptr;
  return content && content->IsColored() ? content : nullptr;
}

bool TouchGameplay::AcceptsMove() const {
  return IsWaitingForPlayerTurn() && !IsLevelComplete() && !HasUnmatchedMove() && !GetNextTask();
}

void TouchGameplay::OnAddToSpace(Space& target) {
  LevelGameplay::OnAddToSpace(target);
  target.BlindCatch<kit::CameraOperator>(*this, [this](kit::CameraOperator& found) { SetupControls(*found.controls); });
}

Ref<Slot> TouchGameplay::SlotAt(Vector2 point) const {
  return space ? space->clickables->Cast<Slot>(point, kTouchRadius) : nullptr;
}

Ref<HitContext> TouchGameplay::NewHit(std::vector<Ref<Slot>> group, HitReason reason) const {
  return field ? New<HitContext>(*field->field_context, std::move(group), ID(), reason) : nullptr;
}

Routine TouchGameplay::OpenMatchingPool() {
  // The task is queued before the wait, since it is what opens the pool.
  NextTask<MatchingTask>();
  return MatchingPool::Get(*Context())->WaitOpen();
}

void TouchGameplay::PlaceBomb(const Chip& prototype, Slot& slot, ItemColorInfo color, int birth_date,
                              EmitType emit_type) {
  if (!field) return;
  const Ref<Chip> bomb = kit::Clone(prototype);
  bomb->birth_date = birth_date;
  bomb->emit_type = emit_type;
  // A bomb without a colour of its own ignores the colour of the match.
  if (bomb->IsColored()) GiveColor(*bomb, color);
  PlaceContent(*field, slot, *bomb);
}

Ref<ChipMix> TouchGameplay::FindMix(const std::vector<ChipMixRecipe>& recipes, const Chip& first, const Chip& second) {
  const kit::Pair<std::string_view> pair{first.ID(), second.ID()};
  // The first recipe for the pair decides, even if its mix is not in the catalogue; later ones are
  // not tried.
  for (const ChipMixRecipe& recipe : recipes) {
    if (pair == decltype(pair){recipe.first_chip, recipe.second_chip}) return GetItem<ChipMix>(recipe.mix);
  }
  return {};
}

void TouchGameplay::StartMix(const ChipMix& prototype, Chip& center, Chip& second) {
  // Held locally, so the mix still joins this board if `field` is emptied while it is prepared.
  const Ref<Field> board = field;
  const Ref<ChipMix> mix = kit::Clone(prototype);
  mix->SetRandom(Random().NewRandom());
  mix->SetPosition(center.Position());
  // Position and cell are read from the chip before `Prepare` is given both chips.
  mix->slot = center.GetSlot();
  mix->Prepare(*board->field_context, center, second);
  ++match_date;
  board->AddContent(*mix);
}

}  // namespace dusk::match3
