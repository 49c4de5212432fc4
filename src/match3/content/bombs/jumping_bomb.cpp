#include "match3/content/bombs/jumping_bomb.h"

#include "kit/base/text/serializator.h"
#include "match3/content/bombs/blast.h"
#include "match3/content/design/colors.h"
#include "match3/content/effects/effect_providers.h"

namespace dusk::match3 {
namespace {

/// Seconds of the engine's time before a bomb picks its target.
constexpr float kTakeOffDelay = 0.1f;

/// That of the first of the two that is coloured, or else any of the level.
ItemColorInfo ColorOfFlight(const LiveContext& context, const Chip& first, const Chip& second) {
  if (first.IsColored()) return first.color_info;
  if (second.IsColored()) return second.color_info;
  return ItemColorInfo::ByID(context.GetArgument<LevelColorSettings>()->GetRandomColorID());
}

/// Runs an action at the first call of any copy. An effect that cannot fly never reports an arrival, so its emitter
/// calls this too.
Action Once(Action action) {
  return [action]() mutable { std::exchange(action, {})(); };
}

EffectCallbacks Flight(const Slot& target, ItemColorInfo color, Action on_arrival) {
  return {TransitionCallback{.on_complete = std::move(on_arrival), .destination_point = target.Position()},
          RepaintCallback{color}};
}

}  // namespace

Ref<Slot> JumpingBomb::PickTarget() {
  rating_ = SlotRating::CreateOrFind(*Context());
  rating_->Refresh();
  return kit::GetRandom(rating_->GetTopRated(), Random());
}

Routine JumpingBomb::Exploding() {
  if (AllowToWait()) co_yield Time()->Wait(kTakeOffDelay);
  if (!IsAlive()) co_return;
  const Ref<Slot> target = PickTarget();
  co_yield Jump(field, target);
  if (field) field->Explode(Position(), end_explosion);
  if (!target) co_return;
  if (field) field->Highlight({target}, target);
  target->HitAndScore(AnnounceBlast(*this, {target}));
}

Routine JumpingBomb::Jump(Ref<Field> board, Ref<Slot> target) {
  if (!target || !AllowAnimations()) co_return;
  BreakParent();
  rating_->SetBusy(target, true);
  const Action release = Once([rating = rating_, target] { rating->SetBusy(target, false); });
  const Ref<Effect> flight = Effect::Emit(board, jumping_effect_name, Position(), Flight(*target, color_info, release));
  if (flight) {
    board->Explode(Position(), start_explosion);
    DropBody();
  }
  while (flight) co_yield {};
  release();
}

void JumpingBomb::DropBody() {
  // A clip that is left playing would never end in the pool, and would go on under the body's next owner.
  if (animator) animator->Stop();
  animator = {};
  sound = {};
  icon = {};
  if (const Ref<SpaceObject> dropped = body) dropped->Kill();
}

void JumpingBomb::PrepareMixWith(Chip& second) {
  color_info = ColorOfFlight(*Context(), *this, second);
  mixed_chip_ = kit::Clone(Ref<BombChipBase>(dynamic_cast<BombChipBase*>(&second)));
  second.HideAndKill();
  if (mixed_chip_) GiveColor(*mixed_chip_, color_info);
}

Routine JumpingBomb::MixLogic() {
  const Ref<Field> board = field;
  if (!board) co_return;
  const Ref<Slot> target = PickTarget();
  HideAndKill();
  if (!target) co_return;
  co_yield Jump(board, target);

  if (const Ref<Chip> chip = target->GetContent<Chip>()) chip->Hit(AnnounceBlast(*this, {target}));
  const Ref<BombChipBase> copy = std::exchange(mixed_chip_, {});
  if (!copy || !board) co_return;
  copy->emit_type = EmitType::Matching;
  copy->body_name.clear();
  board->AddContent(*copy);
  // It only points at the cell, which keeps whatever stands in it.
  copy->slot_module->SetCenterSlot(*target);
  copy->SetLocalPosition({});
  copy->destroying_delay = 0;
  copy->HitAndScore(AnnounceBlast(*this, {target}));
  while (copy) co_yield {};
}

void JumpingBomb::Serialize(Writer& writer) const {
  BombChipBase::Serialize(writer);
  writer.Write("jumpingEffectName", jumping_effect_name);
  writer.Write("startExplosion", start_explosion);
  writer.Write("endExplosion", end_explosion);
}

void JumpingBomb::Deserialize(const Reader& reader) {
  BombChipBase::Deserialize(reader);
  reader.Read("jumpingEffectName", jumping_effect_name);
  reader.Read("startExplosion", start_explosion);
  reader.Read("endExplosion", end_explosion);
}

void JumpingMix::Prepare(LiveContext& context, Chip& center, Chip& second) {
  color_info = ColorOfFlight(context, second, center);
  center.HideAndKill();
  second.HideAndKill();
  rating_ = SlotRating::CreateOrFind(context);
  rating_->Refresh();
}

/// The effect with which every mix opens would be one more jumper, bound for the corner of the board.
void JumpingMix::OnCreateEffect(Effect& effect) {
  if (effect.FindOnBody<TransitionEffectInfo>()) effect.Kill();
}

Routine JumpingMix::Logic() {
  std::vector<Routine> jumps;
  while (std::ssize(jumps) < count) {
    const Ref<Slot> target = kit::GetRandom(rating_->GetTopRated(), Random());
    if (!target) break;
    rating_->SetBusy(target, true);
    jumps.push_back(Jump(target));
  }
  if (!jumps.empty()) co_yield kit::Parallel(std::move(jumps));
}

Routine JumpingMix::Jump(Ref<Slot> target) {
  const Action strike = Once([self = Ref<JumpingMix>(this), target] { self->Strike(target); });
  const Ref<Effect> flight = Effect::Emit(field, effect_name, Position(), Flight(*target, color_info, strike));
  if (flight) field->Explode(Position(), start_explosion);
  while (flight) co_yield {};
  strike();
}

void JumpingMix::Strike(const Ref<Slot>& target) {
  rating_->SetBusy(target, false);
  if (!field) return;
  field->Explode(Position(), end_explosion);
  field->Highlight({target}, target);
  target->HitAndScore(AnnounceBlast(*this, {target}));
}

void JumpingMix::Serialize(Writer& writer) const {
  ChipMix::Serialize(writer);
  writer.Write("count", count);
  writer.Write("startExplosion", start_explosion);
  writer.Write("endExplosion", end_explosion);
}

void JumpingMix::Deserialize(const Reader& reader) {
  ChipMix::Deserialize(reader);
  reader.Read("count", count);
  reader.Read("startExplosion", start_explosion);
  reader.Read("endExplosion", end_explosion);
}

}  // namespace dusk::match3
