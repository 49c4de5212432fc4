/*
 * Turns a finger stroke into a chain of matching cells and removes it. A touch begin empties the
 * board's selection and opens the filling, touch moves extend or shorten it through `SelectSlot`,
 * and the touch end closes it and asks for a matching task. `Matching` then reads the chain from
 * that same selection, so the selection must stay untouched between the lift and the removal.
 * `stack_color_` follows the selection and decides which cells may join.
 */
#include "match3/board/modes/match_chain_gameplay.h"

#include "kit/base/text/serializator.h"
#include "kit/runtime/content/asset_manager.h"
#include "match3/board/cells/slots.h"
#include "match3/board/turn/tasks.h"
#include "match3/content/design/color_bake.h"
#include "match3/content/design/colors.h"

namespace dusk::match3 {
namespace {

using kit::TouchStory;

/// Seconds of the space's clock from one cell of a chain to the next.
constexpr float kRemovalPeriod = 0.05f;

}  // namespace

Ref<ColorBake> MatchChainGameplay::GetColorBake() const { return New<LazyColorBake>(); }

void MatchChainGameplay::OnAddToSpace(Space& target) {
  TouchGameplay::OnAddToSpace(target);
  // Without a template `line_` stays empty, and the code that draws tests for that.
  if (!kit::AssetManager::GetPrefab<kit::QLine2D>(line_name)) return;
  line_ = kit::AssetManager::Create<kit::QLine2D>(line_name);
  line_->GetTransform().SetParent(target.root, /*keep_world_pose=*/false);
}

void MatchChainGameplay::OnRemoveFromSpace(Space& target) {
  TouchGameplay::OnRemoveFromSpace(target);
  // The line hangs on the root of the space and not on this object, so it is destroyed here
  // explicitly.
  if (line_) std::exchange(line_, {})->GetSceneObject().Destroy();
}

void MatchChainGameplay::OnKill() {
  TouchGameplay::OnKill();
  for (Event<>* event : {&on_start_filling_stack, &on_stack_count_changed, &on_super_match}) event->Clear();
  on_release_stack.Clear();
}

// Two matching neighbours are enough, as `Matching` accepts a chain of two. Looking right and down
// covers each pair, because the left and upper ones are met from the other cell.
bool MatchChainGameplay::IsThereAnyPotentialTurns() {
  for (const auto& [cell, slot] : slots->all) {
    const SlotContent* content = ColoredContentOf(slot);
    for (const Side side : {Side::Right, Side::Bottom}) {
      const SlotContent* other = ColoredContentOf((*slot)[side]);
      if (content && other && content->color_info.IsMatchWith(other->color_info)) return true;
    }
  }
  return false;
}

void MatchChainGameplay::SetupControls(kit::TouchControl& controls) {
  // Handlers already on these events are dropped first, so a repeated setup does not make one
  // touch count twice.
  for (auto* event : {&controls.on_touch_begin, &controls.on_touch, &controls.on_touch_end}) event->Clear();
  controls.on_touch_begin.Add(*this, &MatchChainGameplay::OnTouchBegin);
  controls.on_touch.Add(*this, &MatchChainGameplay::OnTouch);
  controls.on_touch_end.Add(*this, &MatchChainGameplay::OnTouchEnd);
}

void MatchChainGameplay::OnTouchBegin(const TouchStory& touch) {
  if (touch.IsOverUI() || !AcceptsMove() || !SlotAt(touch.current_world_position)) return;
  DropChain();
  stack_filling_ = true;
  // No cell joins here. The colour stays open until `SelectSlot` takes it from the first cell.
  stack_color_ = ItemColorInfo::Unknown;
  on_start_filling_stack();
}

void MatchChainGameplay::OnTouch(const TouchStory& touch) {
  if (!stack_filling_ || touch.IsOverUI()) return;
  Vector2 point = touch.current_world_position;
  // A fast stroke reaches the next cell on its way, and does not jump over it.
  if (!slots->selection.empty()) point = MoveTowards(slots->selection.back()->Position(), point, kTouchRadius);
  SelectSlot(SlotAt(point));
}

void MatchChainGameplay::OnTouchEnd(const TouchStory&) {
  // An end whose begin was refused, for example over the UI, stops here and starts no task.
  if (!std::exchange(stack_filling_, false)) return;
  // Handlers get a copy, which stays whole when the selection is emptied later.
  on_release_stack(std::vector(slots->selection));
  NextTask<MatchingTask>();
}

void MatchChainGameplay::SelectSlot(const Ref<Slot>& slot) {
  if (!stack_filling_ || !slot || !slot->GetCurrentColor().IsMatchableColor()) return;
  const std::vector<Ref<Slot>>& chain = slots->selection;
  if (chain.empty() || Extends(slot)) {
    // While the colour is not known, a joining cell sets it; afterwards the chain keeps the colour
    // it has.
    if (chain.empty() || !stack_color_.IsKnown()) stack_color_ = slot->GetCurrentColor();
    slots->Select(*slot);
  } else if (chain.size() > 1 && slot == chain[chain.size() - 2]) {
    // With A, B and C drawn, entering B again drops C. Entering A does nothing, as it is already
    // in the chain and is not the last but one.
    StepBack();
  } else {
    return;
  }
  OnStackSizeChanged();
  if (line_ && color_palette) color_palette->Repaint(line_->GetSceneObject(), stack_color_);
  UpdateStackLine();
}

// Needs a chain that is not empty, since it reads the last cell; `SelectSlot` tests that first.
// Diagonal neighbours do not count.
bool MatchChainGameplay::Extends(const Ref<Slot>& slot) const {
  return stack_color_.IsMatchWith(slot->GetCurrentColor()) && kit::IndexOf(slots->selection, slot) < 0 &&
         std::ranges::any_of(Sides::straight, [&](Side side) { return (*slot)[side] == slots->selection.back(); });
}

// The removed cell may have been the one that gave the colour, so it is worked out again from the
// front: the first cell that is not universal decides. After a universal and a red cell, dropping
// the red one makes the chain universal again.
void MatchChainGameplay::StepBack() {
  slots->Unselect(*slots->selection.back());
  stack_color_ = ItemColorInfo::Universal;
  for (const Ref<Slot>& slot : slots->selection) {
    if (stack_color_.type == ItemColor::Universal) stack_color_ = slot->GetCurrentColor();
  }
}

bool MatchChainGameplay::HasSuperMatchSize() const {
  return super_match_stack_size > 0 && std::ssize(slots->selection) >= super_match_stack_size;
}

void MatchChainGameplay::OnStackSizeChanged() {
  // Handlers run before the rest of the colour joins, so they see the length as drawn.
  on_stack_count_changed();
  if (!HasSuperMatchSize()) return;
  // From here on the selection may hold cells that do not touch each other. With a size of 7, the
  // seventh cell brings in the matching cells of the whole board.
  for (const Ref<Slot>& slot : slots->Cells()) {
    if (slot->GetCurrentColor().IsMatchWith(stack_color_)) slots->Select(*slot);
  }
}

void MatchChainGameplay::UpdateStackLine() {
  if (!line_) return;
  line_->Clear();
  for (const Ref<Slot>& slot : slots->selection) line_->AddPoint(slot->Position());
}

void MatchChainGameplay::DropChain() {
  slots->ClearSelection();
  UpdateStackLine();
}

Routine MatchChainGameplay::Matching() {
  stack_filling_ = false;
  if (slots->selection.size() < 2) {
    // Too short, as a chain that tried to turn diagonally is: it is dropped, and then its cell says so.
    const Ref<SlotContent> lone = slots->selection.empty() ? nullptr : slots->selection[0]->GetCurrentContent();
    DropChain();
    if (lone) lone->OnRefuse();
    co_return;
  }
  if (!AllowToMove()) co_return;

  // A copy, because the loop below takes cells out of the selection while it walks the chain.
  const std::vector<Ref<Slot>> chain = slots->selection;
  // With a size of 1 or 2 the whole colour still joins the selection, but it is removed cell by
  // cell and `on_super_match` is not raised.
  const bool is_super_match = super_match_stack_size > 2 && HasSuperMatchSize();
  OnNextTurn();
  if (is_super_match) on_super_match();
  const Ref<HitContext> hit = NewHit(chain, HitReason::Matching);
  if (is_super_match) {
    for (const Ref<Slot>& slot : chain) slot->HitAndScore(hit);
  } else {
    // Goes from the last cell drawn to the first, so the line shortens from its end. Three cells
    // take about 0.15 seconds.
    for (auto slot = chain.rbegin(); slot != chain.rend(); ++slot) {
      (*slot)->HitAndScore(hit);
      // When the hit has ended the field, the selection and the line are left alone.
      if (!field) co_return;
      slots->Unselect(**slot);
      UpdateStackLine();
      co_yield Time()->Wait(kRemovalPeriod);
    }
  }
  // Moves on after the last hit, so the whole chain is hit under one date.
  ++match_date;
  DropChain();
  stack_color_ = ItemColorInfo::None;
}

void MatchChainGameplay::Serialize(Writer& writer) const {
  TouchGameplay::Serialize(writer);
  writer.Write("line", line_name);
  writer.Write("superMatchStackSize", super_match_stack_size);
}

void MatchChainGameplay::Deserialize(const Reader& reader) {
  TouchGameplay::Deserialize(reader);
  reader.Read("line", line_name);
  reader.Read("superMatchStackSize", super_match_stack_size);
}

}  // namespace dusk::match3
