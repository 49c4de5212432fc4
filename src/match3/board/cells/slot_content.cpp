/*
 * Carries a piece from joining the field to its kill. OnAddToSpace gives it the `slot_module` that
 * a cell needs to take it, shows its layer and colour, and subscribes it to nearby hits if it
 * reacts to them. Hit asks Accepts, then takes off a layer or starts DestroyingBase, which plays
 * the destruction, leaves the cells, raises the events and kills the piece. Between these steps
 * `destroying` keeps the destruction from starting twice, and `hit_context` keeps the hit for
 * those told of it.
 */
#include "match3/board/cells/slot_content.h"

#include "kit/base/text/serializator.h"
#include "kit/shapes/repaint.h"
#include "match3/board/cells/slot.h"
#include "match3/board/chips/chip.h"
#include "match3/board/field/field.h"
#include "match3/board/field/level_events.h"
#include "match3/board/turn/level_gameplay.h"
#include "match3/board/turn/matching_pool.h"
#include "match3/content/design/colors.h"
#include "match3/content/design/variables.h"
#include "match3/content/effects/effect.h"
#include "match3/content/pieces/layer_trigger.h"
#include "match3/content/pieces/set_sprite_repaint.h"

namespace dusk::match3 {

void SlotContentBody::Rollout() {
  const auto animator = GetComponent<kit::ContentAnimator>();
  if (!animator) return;
  animator->Rewind("Awake");
  animator->OnAnimate();
}

const SlotContent::Traits& SlotContent::FindTraits() const {
  auto* self = const_cast<SlotContent*>(this);
  // The type of a finished object does not change, so the casts are made once. The first call must
  // not come from a constructor: the derived part does not exist there yet, and the missing traits
  // would be stored for good.
  traits_ = {dynamic_cast<IColored*>(self) != nullptr, dynamic_cast<IDestroyable*>(self),
             dynamic_cast<ILayered*>(self)};
  return *traits_;
}

void SlotContent::Repaint(const ItemColorPalette& palette, SlotContent& content, ItemColorInfo color) {
  if (!content.IsColored()) return;
  // Stored before the test for a body, so a piece without one still has its right colour for
  // matching.
  content.color_info = color;
  if (!content.body) return;
  SceneObject& object = content.body->GetSceneObject();
  palette.Repaint(object, color);
  content.OnRepaint(palette);
  SetSpriteRepaint::Repaint(object, color.id);
}

Ref<SpaceObject> SlotContent::EmitBody() {
  // A simulation may forbid bodies, so `body` can be empty and has to be tested before use.
  return !simulation || simulation->AllowBodies() ? LevelContent::EmitBody() : nullptr;
}

void SlotContent::OnAddToSpace(Space& target) {
  LevelContent::OnAddToSpace(target);
  if (const ILayered* layered = AsLayered()) ShowLayer(layered->layer);
  if (dynamic_cast<IBigSlotContent*>(this)) {
    slot_module = AddModule<MultipleSlotModule>();
  } else {
    slot_module = AddModule<SingleSlotModule>();
  }
  TakeColor();
  // Only pieces that react to nearby hits subscribe; the kept id lets OnRemoveFromSpace undo it.
  if (dynamic_cast<INearHitDestroyable*>(this)) near_hits_ = events->on_hit.Add(*this, &SlotContent::OnNearHit);
}

void SlotContent::OnRemoveFromSpace(Space& target) {
  BreakParent();
  if (near_hits_ != HandlerId::None) events->on_hit.Remove(std::exchange(near_hits_, HandlerId::None));
  LevelContent::OnRemoveFromSpace(target);
}

void SlotContent::OnKill() {
  LevelContent::OnKill();
  hit_context = {};
}

void SlotContent::TakeColor() {
  // A coloured piece whose colour is not known is tinted with the plain `color` too.
  if (!IsColored() || !color_info.IsKnown()) {
    if (body) kit::RepaintExtensions::Repaint(body->GetSceneObject(), color);
    return;
  }
  if (color_info.type == ItemColor::KnownRandom) {
    // The random colour is settled here and stored as an ID, so later readers of `color_info` see
    // a definite colour.
    color_info = ItemColorInfo::ByID(Context()->GetArgument<LevelColorSettings>()->GetRandomColorID(Random()));
  }
  Repaint(*gameplay->color_palette, *this, color_info);
}

void SlotContent::ShowLayer(int layer) {
  if (body) LayerTrigger::Trigger(body->GetSceneObject(), layer);
}

void SlotContent::BreakParent() {
  if (!slot_module) return;
  // RemoveContent also unties the cell from `slot_module`, so the loop needs a list from Slots
  // that this does not change.
  for (const Ref<Slot>& slot : slot_module->Slots()) slot->RemoveContent(*this);
}

void SlotContent::HideAndKill() {
  // Goes first, so that the cell no longer counts the piece while it hides.
  BreakParent();
  LevelContent::HideAndKill();
}

bool SlotContent::Accepts(const Ref<HitContext>& hit) const {
  if (!IsAlive() || !gameplay || !AsDestroyable() || destroying) return false;
  const bool by_player = hit && hit->reason == HitReason::Player;
  // A piece with birth date 5 ignores hits while the match date is 5 and takes them from 6 on. A
  // player's hit skips this test but not CanBeHit. An empty hit is not a player's.
  return (by_player || birth_date < gameplay->match_date) && CanBeHit(hit);
}

int SlotContent::Hit(const Ref<HitContext>& hit) {
  if (!Accepts(hit)) return 0;
  // Stored before the destruction starts, which passes it on to the handlers.
  hit_context = hit;
  if (ILayered* layered = AsLayered()) {
    // Three layers become two; one becomes none. A count of 0 is treated as 1, so such a piece
    // goes with its first hit and the count never falls below zero.
    layered->layer = std::max(layered->layer, 1) - 1;
    // The last layer falls through to the destruction and pays `score_reward` instead of the
    // layer's reward.
    if (layered->layer > 0) {
      ShowLayer(layered->layer);
      Effect::Emit(field, layered->layer_down_effect, Position(), {RepaintCallback{color_info}});
      layered->OnChangeLayer(layered->layer);
      return layered->layer_score_reward;
    }
  }
  // The routine has to reach `destroying = true` within this call, since the points below depend
  // on that flag.
  RunOnField(DestroyingBase());
  // It has not begun when the pool is closed.
  return destroying ? AsDestroyable()->score_reward : 0;
}

void SlotContent::HitAndScore(const Ref<HitContext>& hit) {
  const int points = Hit(hit);
  if (points <= 0) return;
  gameplay->AddScore(points);
  ShowScoreEffect(points, color_info);
}

void SlotContent::OnNearHit(HitContext& hit) {
  if (!Visible() || hit.reason != HitReason::Matching) return;
  const auto own = slot_module->Slots();
  const auto is_chip_beside = [&](const Ref<Slot>& other) {
    // The piece's own cells do not count, nor does a cell whose chip is gone or lies under a
    // block.
    if (!other || kit::IndexOf(own, other) >= 0 || !other->GetCurrentChip()) return false;
    return std::ranges::any_of(
        own, [&](const Ref<Slot>& slot) { return slot->coordinate.FourSideDistanceTo(other->coordinate) == 1; });
  };
  // One hit for the whole group, however many of its cells are beside. The empty context is no
  // player's hit, so a piece too new for this match is spared, and CanBeHit overrides must cope
  // with an empty one.
  if (std::ranges::any_of(hit.group, is_chip_beside)) HitAndScore({});
}

Routine SlotContent::DestroyingBase() {
  IDestroyable* destroyable = AsDestroyable();
  // Tested again although Hit has done so, because this routine can also be started directly.
  if (!destroyable || destroying || !IsAlive()) co_return;
  // Taken before the flag is set, and held in the coroutine's frame until the routine ends.
  const MatchingPool::Ticket ticket = MatchingPool::Get(*Context())->Use();
  destroying = true;

  // Where waiting is not allowed, an empty routine takes the place of the delay.
  if (destroying_delay > 0) co_yield AllowToWait() ? Time()->Wait(destroying_delay) : Routine();
  OnStartDestroying();
  PlaySound("Destroying");
  co_yield {};

  events->on_start_destroying(*this, Ref<HitContext>(hit_context));
  if (AllowEffects() && !destroying_effect.empty()) {
    const auto effect = Effect::Emit(field, destroying_effect, Position(), GetDestroyingEffectCallbacks());
    if (effect) OnCreateDestroyingEffect(*effect);
  }
  // A handler or the effect hook above may have killed the piece. It then skips its own part, but
  // the steps below still run.
  if (IsAlive()) co_yield destroyable->Destroying();

  // The order matters: this hook still finds the piece in its cells, the handlers of the events
  // find the cells already left, and the kill waits until they have had the piece.
  OnEndDestroying();
  BreakParent();
  events->on_slot_content_destroyed(*this);
  events->on_some_content_destroyed();
  Kill();
}

EffectCallbacks SlotContent::GetDestroyingEffectCallbacks() { return {RepaintCallback{color_info}}; }

void SlotContent::Flashing() {
  // The flag outlives the clip, so that the routines below can start the loop again after another
  // clip.
  flashing_ = true;
  PlayClip("Flashing", WrapMode::Loop);
}

void SlotContent::StopFlashing() {
  flashing_ = false;
  if (animator) animator->Complete("Flashing");
}

void SlotContent::OnUnselect() { RunOnField(Unselecting()); }

Routine SlotContent::Unselecting() {
  co_yield PlayClipAndWait("OnUnselect");
  // Read after the wait, so a StopFlashing made during the clip is respected.
  if (flashing_) Flashing();
}

Routine SlotContent::Refusing() {
  co_yield PlayClipAndWait("OnRefuse");
  if (flashing_) Flashing();
}

VariableTypes SlotContent::GetVariblesTypes() const {
  VariableTypes types = LevelContent::GetVariblesTypes();
  if (IsColored()) types.push_back(&TypeOf<ColoredVariable>());
  if (AsLayered()) types.push_back(&TypeOf<LayeredVariable>());
  return types;
}

void SlotContent::SetupVariable(ContentInfoVariable& variable) {
  LevelContent::SetupVariable(variable);
  // Only stored here; the colour and the layer are shown when the piece joins a space.
  if (const auto* colored = dynamic_cast<ColoredVariable*>(&variable)) color_info = colored->info;
  if (const auto* layers = dynamic_cast<LayeredVariable*>(&variable); layers && AsLayered()) {
    AsLayered()->layer = layers->count;
  }
}

void SlotContent::Serialize(Writer& writer) const {
  LevelContent::Serialize(writer);
  writer.Write("shortName", short_name);
  writer.Write("miniIcon", mini_icon);
  // The keys written depend on the type of the piece, and Deserialize has to test the same
  // conditions. Layers are written only for a piece that is destroyable as well. `color_info` is
  // not written here; SetupVariable can supply it.
  if (const IDestroyable* destroyable = AsDestroyable()) {
    writer.Write("destroyingEffect", destroying_effect);
    writer.Write("scoreReward", destroyable->score_reward);
    writer.Write("destroyingDelay", destroying_delay);
    if (const ILayered* layered = AsLayered()) {
      writer.Write("layer", layered->layer);
      writer.Write("layersCount", layered->layers_count);
      writer.Write("layerScoreReward", layered->layer_score_reward);
      writer.Write("layerDownEffect", layered->layer_down_effect);
    }
  }
  if (!IsColored()) writer.Write("color", color);
  if (dynamic_cast<const ILineBreaker*>(this)) writer.Write("breakLines", break_lines);
}

void SlotContent::Deserialize(const Reader& reader) {
  LevelContent::Deserialize(reader);
  reader.Read("shortName", short_name);
  reader.Read("miniIcon", mini_icon);
  if (IDestroyable* destroyable = AsDestroyable()) {
    reader.Read("destroyingEffect", destroying_effect);
    reader.Read("scoreReward", destroyable->score_reward);
    reader.Read("destroyingDelay", destroying_delay);
    if (ILayered* layered = AsLayered()) {
      reader.Read("layer", layered->layer);
      reader.Read("layersCount", layered->layers_count);
      reader.Read("layerScoreReward", layered->layer_score_reward);
      reader.Read("layerDownEffect", layered->layer_down_effect);
    }
  }
  if (!IsColored()) reader.Read("color", color);
  if (dynamic_cast<ILineBreaker*>(this)) reader.Read("breakLines", break_lines);
}

void Block::OnChangeSlot() {
  SlotContent::OnChangeSlot();
  if (dynamic_cast<IChipContainerBlock*>(this)) return;
  // The chips of all the block's cells are gathered in a vector first, so a kill may change the
  // lists of the cells meanwhile.
  for (const Ref<Chip>& chip : slot_module->GetContent<Chip>()) chip->Kill();
}

void Block::Serialize(Writer& writer) const {
  SlotContent::Serialize(writer);
  writer.Write("blockingType", blocking_type);
}

void Block::Deserialize(const Reader& reader) {
  SlotContent::Deserialize(reader);
  reader.Read("blockingType", blocking_type);
}

VariableTypes SlotTag::GetVariblesTypes() const {
  VariableTypes types = SlotModifier::GetVariblesTypes();
  types.push_back(&TypeOf<TagsVariable>());
  return types;
}

void SlotTag::SetupVariable(ContentInfoVariable& variable) {
  SlotModifier::SetupVariable(variable);
  const auto* given = dynamic_cast<TagsVariable*>(&variable);
  if (!given) return;
  // The given tags replace the old ones. Semicolons and commas both separate, so "a; b,c" gives
  // "a", "b" and "c".
  tags.clear();
  for (const std::string& tag : Split(Replace(given->tags, ";", ","), ',')) tags.emplace_back(Trim(tag));
}

}  // namespace dusk::match3
