/*
 * Sends one effect to each target and acts there through an `Arrival` callback. `EmitNodes` does
 * this for the plain explosion and for the mixes alike, which differ only in their targets and in
 * the callback they pass. A count of nodes in flight holds the routine until the last one is done.
 * The colour bomb adds the choice of targets and, for a mix with another bomb, a second stage that
 * sets off the copies it has placed.
 */
#include "match3/content/bombs/node_bomb.h"

#include "kit/base/text/serializator.h"
#include "match3/board/turn/level_gameplay.h"
#include "match3/content/bombs/blast.h"
#include "match3/content/design/colors.h"
#include "match3/content/effects/node_effect.h"

namespace dusk::match3 {
namespace {

// Seconds from the last arrival to the first copy that goes off, and from one copy to the next.
constexpr float kCopiesDelay = 0.2f;
constexpr float kCopiesInterval = 0.1f;

}  // namespace

Routine NodeBomb::Exploding() {
  PlayClip("Destroying");
  if (!GetSlot()) co_return;
  co_yield EmitNodes(OwnArrival());
  if (animator) co_yield WaitForClip(this);
}

NodeBomb::Arrival NodeBomb::OwnArrival() {
  // Holds a bare pointer. While a node flies, the `self` reference in `LaunchNode` is what keeps
  // the bomb.
  return [this](auto&&... arguments) { OnReachedTheTarget(arguments...); };
}

// The callback is taken by value because this routine outlives the caller's temporary while it is
// suspended.
Routine NodeBomb::EmitNodes(Arrival on_reach_target) {
  SlotList targets;
  for (const Ref<SlotContent>& content : GetNodeTargets()) {
    if (content != this && content->GetSlot()) targets.push_back(content->GetSlot());
  }
  // The bomb's own cells join the announced group, but no node flies to them.
  SlotList cells = slot_module->Slots();
  cells.insert(cells.end(), targets.begin(), targets.end());
  const Ref<HitContext> hit = AnnounceBlast(*this, Distinct(cells));
  if (!IsAlive()) co_return;
  field->Highlight(hit->group, GetSlot());

  // Without flights all pushes come first, then all arrivals, with no wait in between.
  if (node_effect.empty() || !AllowEffects()) {
    for (const Ref<Slot>& target : targets) field->Explode(target->Position(), explosion);
    for (const Ref<Slot>& target : targets) on_reach_target({}, *target, hit);
    co_return;
  }
  for (const Ref<Slot>& target : targets) {
    // An earlier arrival may have killed the bomb. If it dies after two of five launches, the
    // other three are dropped, while the two in the air still strike.
    if (!IsAlive()) co_return;
    LaunchNode(target, hit, on_reach_target);
    if (AllowToWait()) co_yield {};
  }
  while (nodes_in_flight_ > 0) co_yield {};
}

void NodeBomb::LaunchNode(const Ref<Slot>& target, const Ref<HitContext>& hit, const Arrival& on_reach_target) {
  // Both callbacks share this reference, so the counter and `explosion` stay valid even if the
  // bomb is killed during the flight.
  const Ref<NodeBomb> self = this;
  const auto arrive = [self, target, hit, on_reach_target](const Ref<Effect>& node) {
    if (target->field) target->field->Explode(target->Position(), self->explosion);
    on_reach_target(node, *target, hit);
  };
  const NodeCallback flight{
      .on_reach_target = arrive,
      .on_complete = [self] { --self->nodes_in_flight_; },
      .target_provider = New<NodeEffectItemProvider>(target),
      .interpolator = New<NodeEffectCurveInterpolator>(Random().Range(kFlightTime), 0, 0),
  };

  // Counted before the effect exists, so that a completion reported at once cannot take the
  // counter below zero.
  ++nodes_in_flight_;
  const Ref<Effect> node = Effect::Emit(field, node_effect, Position(), {flight});
  if (node) OnCreateNodeEffect(*node);
  if (node && node->FindOnBody<NodeEffectTag>()) return;
  // Nothing flies, so nothing would ever report an arrival.
  flight.on_complete();
  arrive(node);
}

void NodeBomb::Serialize(Writer& writer) const {
  BombChipBase::Serialize(writer);
  writer.Write("nodeEffect", node_effect);
  writer.Write("explosion", explosion);
}

void NodeBomb::Deserialize(const Reader& reader) {
  BombChipBase::Deserialize(reader);
  reader.Read("nodeEffect", node_effect);
  reader.Read("explosion", explosion);
}

std::vector<Ref<SlotContent>> ColorNodeBomb::GetAllTargets() const {
  std::vector<Ref<SlotContent>> targets;
  for (const auto& [coordinate, cell] : field->slots->all) {
    const Ref<SlotContent> content = cell->GetCurrentContent();
    // The strict comparison leaves out pieces born at the date of the current match: at match date
    // 7 a piece of date 6 counts, one of date 7 does not.
    if (content && content != this && content->AsDestroyable() && content->birth_date < gameplay->match_date) {
      targets.push_back(content);
    }
  }
  return targets;
}

std::vector<Ref<SlotContent>> ColorNodeBomb::GetSameColorTargets() const {
  return kit::Where(GetAllTargets(), [this](const auto& content) { return ColorOf(*content).IsMatchWith(color_info); });
}

std::vector<Ref<SlotContent>> ColorNodeBomb::GetNodeTargets() const {
  // A list that is set but empty still wins, and then nothing is targeted.
  return node_targets_ ? *node_targets_ : GetSameColorTargets();
}

void ColorNodeBomb::OnCreateNodeEffect(Effect& effect) {
  if (effect.body) gameplay->color_palette->Repaint(effect.body->GetSceneObject(), color_info);
}

void ColorNodeBomb::OnReachedTheTarget(const Ref<Effect>& /*node*/, Slot& target, const Ref<HitContext>& hit) {
  target.HitAndScore(hit);
}

void ColorNodeBomb::PrepareMixWith(Chip& second) {
  second_mix_chip_ = second;
  // Remembered now, because the mix kills the partner right after this call.
  second_mix_slot_ = second.GetSlot();
}

Routine ColorNodeBomb::MixLogic() {
  PlaySound("Destroying");
  const bool with_its_like = !second_mix_chip_.As<ColorNodeBomb>().IsEmpty();
  // Fixed before any node leaves, in random order, in place of the lookup by colour.
  if (with_its_like) node_targets_ = kit::Shuffle(GetAllTargets());
  if (!GetSlot()) co_return;
  if (with_its_like) {
    co_yield EmitNodes(OwnArrival());
  } else if (!second_mix_chip_.As<BombChipBase>().IsEmpty()) {
    co_yield SpreadingPartner();
  } else {
    // A partner that is no bomb adds nothing here, so the usual explosion runs.
    co_yield Exploding();
  }
  if (!destroying) HideAndKill();
}

Routine ColorNodeBomb::SpreadingPartner() {
  const Ref<kit::SpaceTime> time = Time();
  // Arrivals place copies instead of hitting. The routine resumes once no node is in flight, so
  // `copies_` is complete below.
  co_yield EmitNodes([this](const Ref<Effect>&, Slot& target, const Ref<HitContext>&) { ReplaceByPartner(target); });

  // A copy may set this bomb off too. The others still follow after its death.
  SlotList cells;
  for (const Ref<Chip>& copy : copies_) std::ranges::copy(copy->slot_module->Slots(), std::back_inserter(cells));
  const Ref<HitContext> hit = AnnounceBlast(*this, std::move(cells));
  co_yield time->Wait(kCopiesDelay);

  while (true) {
    // One copy may set off others. If the first of four takes two more with it, only one is left
    // for the next pass.
    std::erase_if(copies_, [](const Ref<Chip>& copy) { return !copy || copy->destroying; });
    if (copies_.empty()) break;
    kit::GrabRandom(copies_, Random())->HitAndScore(hit);
    co_yield time->Wait(kCopiesInterval);
  }
}

void ColorNodeBomb::ReplaceByPartner(Slot& target) {
  // The piece that the node set out for may be gone, and have left nothing or only what lay under it.
  const Ref<SlotContent> piece = target.GetCurrentContent();
  // The check for life also guards the clone below, since `OnKill` lets go of the partner. The
  // partner's former cell gets no copy.
  if (!IsAlive() || second_mix_slot_ == &target || !piece || !piece->IsColored() || piece->destroying) return;

  const Ref<Chip> copy = kit::Clone(second_mix_chip_);
  // The colour is read while the old piece still lies in the cell.
  if (const ItemColorInfo color = target.GetCurrentColor(); color.IsKnown()) GiveColor(*copy, color);
  piece->HideAndKill();
  PlaceContent(*field, target, *copy);
  copies_.push_back(copy);
}

// `copies_` is left alone on purpose of the loop in `SpreadingPartner`, which goes on after the
// bomb's death.
void ColorNodeBomb::OnKill() {
  NodeBomb::OnKill();
  node_targets_.reset();
  second_mix_chip_ = {};
}

void ColorNodeBomb::Serialize(Writer& writer) const {
  NodeBomb::Serialize(writer);
  writer.Write("MixPriority", mix_priority);
}

void ColorNodeBomb::Deserialize(const Reader& reader) {
  NodeBomb::Deserialize(reader);
  reader.Read("MixPriority", mix_priority);
}

}  // namespace dusk::match3
