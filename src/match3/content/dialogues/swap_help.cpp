/*
 * Teaches a swap: the node limits interaction to one slot layer, finds a move, flashes its pieces
 * and sends a hand sliding between the two cells. The hand runs on the field's scheduler and ends
 * by itself at the next turn, while the node waits for a MatchingTask. Afterwards the node removes
 * its hint lock, lifts the limit and passes the field on.
 */
#include "match3/content/dialogues/swap_help.h"

#include "kit/base/text/serializator.h"
#include "kit/base/values/easing.h"
#include "kit/runtime/content/asset_manager.h"
#include "kit/runtime/presentation/content_animator.h"
#include "match3/board/cells/slot_layer.h"
#include "match3/board/cells/slots.h"
#include "match3/board/field/field.h"
#include "match3/board/turn/tasks.h"
#include "match3/content/design/level.h"
#include "match3/content/script/field_waits.h"

namespace dusk::match3 {
namespace {

using Move = MatchThreeGameplay::Move;

bool HoldsPartOf(const Slot& slot, const Solution& solution) {
  return std::ranges::any_of(slot.GetAllContent(), [&](const Ref<SlotContent>& content) {
    return std::ranges::find(solution.contents, content) != solution.contents.end();
  });
}

// Null when no layer has the ID; Logic then teaches nothing and goes on.
Ref<SlotLayerBase> FindLayer(const Level& level, const std::string& id) {
  const auto found = std::ranges::find_if(level.layers, [&](const auto& layer) { return layer && layer->id == id; });
  return found == level.layers.end() ? nullptr : *found;
}

}  // namespace

void HelperHand::Animate(const Move& move, Field& field) { field.scheduler->Run(Animation(move, field)); }

Routine HelperHand::Animation(Move move, Ref<Field> field) {
  // Declared first and so run last, after the listener is removed. It also returns the hand when a
  // cell is missing.
  const ScopeExit leave([this] { Kill(); });
  Ref<Slot> first = field->slots->Get(move.a);
  Ref<Slot> second = field->slots->Get(move.b);
  if (!first || !second) co_return;
  // When the first cell already holds a piece of the solution, the hand starts from the other one.
  if (HoldsPartOf(*first, move.solution)) std::swap(first, second);

  bool turn_is_made = false;
  const Ref<LevelGameplay> gameplay = field->gameplay;
  const HandlerId listening = gameplay->on_next_turn.Add([&] { turn_is_made = true; });
  // The handler writes to a local of this routine, so it must not outlive it.
  const ScopeExit stop_listening([&] { gameplay->on_next_turn.Remove(listening); });

  const Ref<kit::ContentAnimator> animator = GetComponent<kit::ContentAnimator>();
  const Ref<kit::AnimationSampler> sampler = GetComponent<kit::AnimationSampler>();
  const Ref<kit::SpaceTime> clock = field->Time();
  // One pass of the sampled clip covers the way there and back. With a length of 2 s, speed is 0.5
  // and t grows by 0.25 a second: the hand arrives at 4 s and is back at 8 s, when the sampler's
  // time wraps to 0. Without a sampler each way takes 2 s.
  const float speed = sampler && sampler->Length() > 0 ? 1 / sampler->Length() : 1;
  if (animator) animator->Play("Show");
  // By the clock's reading, not its delta: the field's routines take several steps in a frame.
  for (const float start = clock->AbsoluteTime(); !turn_is_made && !IsEnded();) {
    const float t = (clock->AbsoluteTime() - start) * speed * 0.5f;
    const float way = Clamp01(kit::EasingFunctions::InOutCubic(PingPong(t, 1)));
    GetTransform().SetPosition(Vector3(LerpUnclamped(first->Position(), second->Position(), way), 0));
    if (sampler) sampler->SetTime(Repeat(t * 0.5f, 1));
    co_yield {};
  }
  if (animator) co_yield animator->PlayAndWait("Hide");
}

Routine MatchThreeSwapHelpNode::Logic(kit::NodeValues arguments) {
  const Ref<Field> field = kit::FirstObjectOf<Field>(arguments);
  if (!field) co_return;
  field->interaction_layer = FindLayer(*field->level, layer_id);
  const Ref<MatchThreeGameplay> gameplay = field->gameplay.As<MatchThreeGameplay>();
  if (field->interaction_layer && gameplay) {
    if (const std::vector<Move> moves = gameplay->FindMoves(); !moves.empty())
      co_yield Teach(field, gameplay, moves.front());
    // Harmless when ShowMove was not reached, as there is then no entry to erase.
    std::erase(gameplay->hint_lockers, this);
  }
  field->interaction_layer = {};
  if (field) Push(output_port, {field});
}

Routine MatchThreeSwapHelpNode::Teach(Ref<Field> field, Ref<MatchThreeGameplay> gameplay, Move move) {
  {
    const BoardAccess access(*field);
    co_yield access.Wait();
    if (!field) co_return;
    // The board may have changed during the wait, so the move is sought again. The hand appears
    // only if the first move still joins the same cells.
    const std::vector<Move> moves = gameplay->FindMoves();
    if (!moves.empty() && moves.front().a == move.a && moves.front().b == move.b) ShowMove(*field, moves.front());
  }
  // Outside the block, so that the board access is not held while the player thinks. It waits even
  // when no move was shown.
  co_yield gameplay->WaitForTask<MatchingTask>();
}

void MatchThreeSwapHelpNode::ShowMove(Field& field, const Move& move) {
  field.gameplay->hint_lockers.emplace_back(this);
  // The pieces flash even if the hand's template is not found.
  for (const Ref<SlotContent>& content : move.solution.contents) content->Flashing();
  const Ref<HelperHand> prefab = kit::AssetManager::GetPrefab<HelperHand>(hand_name);
  if (!prefab) return;
  const Ref<HelperHand> hand = kit::AssetManager::Emit(prefab, *field.field_context);
  hand->GetTransform().SetParent(field.space->root, false);
  hand->Animate(move, field);
}

void MatchThreeSwapHelpNode::Serialize(Writer& writer) const {
  ActionNode::Serialize(writer);
  writer.Write("handName", hand_name);
  writer.Write("layerID", layer_id);
}

void MatchThreeSwapHelpNode::Deserialize(const Reader& reader) {
  ActionNode::Deserialize(reader);
  reader.Read("handName", hand_name);
  reader.Read("layerID", layer_id);
}

}  // namespace dusk::match3
