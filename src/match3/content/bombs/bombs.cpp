/*
 * Implements two blasts. The area bomb hits its neighbours in one go and pays a single sum, while
 * the lined bomb traces rays and hits their cells in waves, each scored on its own. Both gather
 * their cells first, announce them, and stop if the announcement ended them. A lined bomb also
 * passes itself along as the driver of the hit, from which another lined bomb decides whether to
 * turn.
 */
#include "match3/content/bombs/bombs.h"

#include "kit/base/text/serializator.h"
#include "match3/board/turn/level_gameplay.h"
#include "match3/content/bombs/blast.h"
#include "match3/content/goals/score.h"

namespace dusk::match3 {
namespace {

/// Seconds from the end of an area bomb's clip to the end of its destruction.
constexpr float kAfterBlastPause = 0.1f;

}  // namespace

void Bomb::OnAddToSpace(Space& target) {
  BombChipBase::OnAddToSpace(target);
  // With a reward of 30, `score_points_` becomes 30 and the reward 0, so that the bomb's own
  // points are paid once, within the sum of the blast.
  score_points_ = std::exchange(score_reward, 0);
}

SlotList Bomb::FindTargets() const {
  SlotList cells;
  for (const Side side : Sides::all) {
    const Ref<Slot> cell = field->slots->Get(slot_module->Center() + side);
    const Ref<SlotContent> content = cell ? cell->GetCurrentContent() : nullptr;
    // Neighbours that are empty, cannot be destroyed or are already being destroyed are passed
    // over. The bomb's own cells are added below without this test.
    if (content && content->AsDestroyable() && !content->destroying) cells.push_back(cell);
  }
  std::ranges::copy(slot_module->Slots(), std::back_inserter(cells));
  return cells;
}

Routine Bomb::Exploding() {
  const Ref<Slot> own = GetSlot();
  const SlotList cells = FindTargets();
  const Ref<HitContext> hit = AnnounceBlast(*this, Distinct(cells));
  if (!IsAlive()) co_return;

  field->Explode(Position(), explosion);
  field->Highlight(cells, own);
  // `Hit` returns the points instead of the cell scoring them, so they are awarded once, after the
  // loop.
  for (const Ref<Slot>& cell : cells) score_points_ = SumOfPoints(score_points_, cell->Hit(hit));
  gameplay->AddScore(score_points_);
  own->ShowScoreEffect(score_points_, color_info);

  BreakParent();
  co_yield PlayClipAndWait("Destroying");
  if (IsAlive() && AllowToWait()) co_yield Time()->Wait(kAfterBlastPause);
}

void Bomb::Serialize(Writer& writer) const {
  BombChipBase::Serialize(writer);
  writer.Write("explosion", explosion);
}

void Bomb::Deserialize(const Reader& reader) {
  BombChipBase::Deserialize(reader);
  reader.Read("explosion", explosion);
}

bool LinedBomb::IsLineBreaker(const Ref<Slot>& slot) {
  // A gap or an empty cell breaks no line.
  const Ref<SlotContent> content = slot ? slot->GetCurrentContent() : nullptr;
  return content.As<ILineBreaker>() && content->BreakTheLine();
}

std::vector<Side> LinedBomb::SelectedSides() const {
  std::vector<Side> sides = Rays::SidesOf(side);
  // Two of the eight steps make a quarter turn, so horizontal rays become vertical.
  for (Side& each : sides) each = Sides::Rotate(each, rotate_ ? 2 : 0);
  return sides;
}

bool LinedBomb::CanBeHit(const Ref<HitContext>& hit) const {
  if (hit && hit->reason == HitReason::BombExplosion) {
    const Ref<LinedBomb> driver = hit->driver.As<LinedBomb>();
    // This query changes state: the turn is remembered for the later blast. A driver that has
    // itself turned does not turn others. In a chain of three horizontal bombs, the second fires
    // vertically and the third horizontally again.
    if (!driver.IsEmpty() && driver->side == side && !driver->rotate_) rotate_ = true;
  }
  return BombChipBase::CanBeHit(hit);
}

EffectCallbacks LinedBomb::GetDestroyingEffectCallbacks() {
  EffectCallbacks callbacks = BombChipBase::GetDestroyingEffectCallbacks();
  callbacks.emplace_back(LinedExplosionCallback{line_infos_, this});
  return callbacks;
}

Routine LinedBomb::Exploding() {
  // Starts the clip without waiting, so that it runs alongside the waves. Only what remains of it
  // is awaited at the end.
  PlayClip("Destroying");
  const int2 center = slot_module->Center();
  const SlotList own = slot_module->Slots();
  SlotList cells = own;
  std::ranges::copy(Rays{center, SelectedSides(), wave_offset}.Trace(*field, *line_infos_), std::back_inserter(cells));

  const Ref<HitContext> hit = AnnounceBlast(*this, Distinct(cells));
  if (!IsAlive()) co_return;
  // Must be set before the first wave, since `CanBeHit` of the bombs in the path reads it.
  hit->driver = this;
  field->Highlight(hit->group, GetSlot());

  // The bomb's own cells were announced and highlighted, but are not hit by its waves.
  cells = kit::Exclude(hit->group, own);
  // Each pass removes the cells within the distance, so the loop ends after the farthest one. It
  // also stops if the bomb dies between waves.
  for (int distance = 1; !cells.empty() && IsAlive(); ++distance) {
    HitWave(*field, cells, center, distance, hit, explosion);
    if (IsAlive() && AllowToWait()) co_yield Time()->Wait(kHitSpeed);
  }
  if (AllowAnimations()) co_yield WaitForClip(this);
}

void LinedBomb::Serialize(Writer& writer) const {
  BombChipBase::Serialize(writer);
  writer.Write("side", side);
  writer.Write("offset", wave_offset);
  writer.Write("explosion", explosion);
}

void LinedBomb::Deserialize(const Reader& reader) {
  BombChipBase::Deserialize(reader);
  reader.Read("side", side);
  // The key differs from the name of the member, and has to match the one in `Serialize`.
  reader.Read("offset", wave_offset);
  reader.Read("explosion", explosion);
}

}  // namespace dusk::match3
