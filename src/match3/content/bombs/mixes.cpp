/*
 * Runs the blasts of three mixes as routines that wait between their steps. The first two collect
 * cells, announce them through `AnnounceBlast`, then hit them in waves from the centre outwards.
 * The third only picks a leading chip in `Prepare` and later hands control to the `MixLogic` of
 * that chip.
 */
#include "match3/content/bombs/mixes.h"

#include "kit/base/text/serializator.h"
#include "match3/board/chips/chip.h"
#include "match3/content/bombs/blast.h"

namespace dusk::match3 {

Routine ExplosionMix::Logic() {
  const auto ring_of = [center = slot->coordinate](const Ref<Slot>& cell) {
    return cell->coordinate.EightSideDistanceTo(center);
  };
  // A square that the edge of the board may cut: a distance of 2 gives at most 5 by 5 cells.
  SlotList group = kit::Where(field->slots->Cells(), [&](const auto& cell) { return ring_of(cell) <= distance; });
  kit::Sort(group, ring_of);
  const Ref<HitContext> hit = AnnounceBlast(*this, group);
  if (!IsAlive()) co_return;
  field->Highlight(group, slot, color_info);
  field->Explode(Position(), explosion);

  // Rings beyond the board would only hold the turn.
  const int rings = std::min(distance, std::max(field->Area().Width(), field->Area().Height()));
  const Ref<kit::SpaceTime> time = Time();
  // Starts at 1, so this loop leaves out the mix's own cell, though it was announced. A distance
  // of 50 on a 9 by 9 board gives 9 rings, or 0.18 seconds. After a wait only locals are used, so
  // the mix need not outlive its rings.
  for (int ring = 1; ring <= rings; ++ring) {
    for (const Ref<Slot>& cell : group) {
      if (ring_of(cell) == ring) cell->HitAndScore(hit);
    }
    co_yield time->Wait(kRingInterval);
  }
}

void ExplosionMix::Serialize(Writer& writer) const {
  ChipMix::Serialize(writer);
  writer.Write("distance", distance);
  writer.Write("explosion", explosion);
}

void ExplosionMix::Deserialize(const Reader& reader) {
  ChipMix::Deserialize(reader);
  reader.Read("distance", distance);
  reader.Read("explosion", explosion);
}

EffectCallbacks LineExplosionMix::GetEffectCallbacks() {
  EffectCallbacks callbacks = ChipMix::GetEffectCallbacks();
  callbacks.emplace_back(LinedExplosionCallback{line_infos_, this});
  return callbacks;
}

Routine LineExplosionMix::Logic() {
  const Ref<kit::SpaceTime> time = Time();
  PlayClip("Destroying");
  co_yield time->Wait(kDelay);
  if (!IsAlive()) co_return;

  const Rays rays{slot->coordinate, Rays::SidesOf(side), wave_offset, /*first_distance=*/0};
  // `Trace` also gets the list that the effect already shares, so it must be this same vector.
  SlotList cells = Distinct(rays.Trace(*field, *line_infos_));
  std::erase(cells, slot);
  const Ref<HitContext> hit = AnnounceBlast(*this, cells);
  if (!IsAlive()) co_return;
  field->Highlight(cells, slot, color_info);

  // The cells still to be hit decide when this ends, so `HitWave` has to take out those it has
  // dealt with.
  for (int distance = 1; !cells.empty() && IsAlive(); ++distance) {
    HitWave(*field, cells, rays.center, distance, hit, explosion);
    co_yield time->Wait(kHitSpeed);
  }
  co_yield WaitForClip(this);
}

void LineExplosionMix::Serialize(Writer& writer) const {
  ChipMix::Serialize(writer);
  writer.Write("side", side);
  writer.Write("offset", wave_offset);
  writer.Write("explosion", explosion);
}

void LineExplosionMix::Deserialize(const Reader& reader) {
  ChipMix::Deserialize(reader);
  reader.Read("side", side);
  reader.Read("offset", wave_offset);
  reader.Read("explosion", explosion);
}

void MixableChipMix::Prepare(LiveContext& context, Chip& center, Chip& second) {
  const auto* a = dynamic_cast<IMixableChip*>(&center);
  const auto* b = dynamic_cast<IMixableChip*>(&second);
  if (!a && !b) return LogError("At least one of the chips must be mixable with the second one");

  // A tie goes to `second`: two jumping bombs compare 0 > 0, which is false.
  const bool center_leads = a && (!b || a->MixPriority() > b->MixPriority());
  center_ = center_leads ? center : second;
  Chip& partner = center_leads ? second : center;
  AddRewards(context, *center_, partner);
  ApplyColor(*center_, partner);
  // Must precede the kill below, as the leader may read the partner's cell here.
  center_.As<IMixableChip>()->PrepareMixWith(partner);
  partner.HideAndKill();
}

Routine MixableChipMix::Logic() {
  if (!center_) co_return;
  co_yield center_.As<IMixableChip>()->MixLogic();
  // The leader may already have ended itself in its own logic.
  if (center_ && !center_->destroying) center_->HideAndKill();
}

}  // namespace dusk::match3
