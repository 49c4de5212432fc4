/*
 * Holds the special chips and the spreading of viruses. Each virus emits the reaction and keeps a
 * link to it, through which its destruction sets the hit flag. The reaction spreads only while
 * that flag is down, and the start of a WaitTask lowers it again. When it spreads, each cluster of
 * viruses may turn one neighbouring chip into a virus.
 */
#include "match3/content/pieces/special_chips.h"

#include "kit/base/text/serializator.h"
#include "match3/board/cells/slot.h"
#include "match3/board/field/field.h"
#include "match3/board/field/level_events.h"
#include "match3/board/turn/tasks.h"

namespace dusk::match3 {
namespace {

using Cells = std::vector<Ref<Slot>>;

/// Takes the first cell out, with all that it reaches by straight steps. Walls do not part a cluster.
Cells GrabCluster(Cells& remaining) {
  Cells cluster;
  const auto touches = [&cluster](const Ref<Slot>& slot) {
    return std::ranges::any_of(
        cluster, [&](const Ref<Slot>& member) { return member->coordinate.FourSideDistanceTo(slot->coordinate) == 1; });
  };
  // From (0,0), (0,1), (1,1) and (3,3) it takes (0,0), then (0,1), then (1,1) through (0,1). (3,3)
  // stays for the next call.
  for (Ref<Slot> next = kit::Grab(remaining); next; next = kit::Grab(remaining, touches)) cluster.push_back(next);
  return cluster;
}

Cells ChipsBeside(const Cells& cluster, const Cells& excluded) {
  Cells found;
  for (const Ref<Slot>& slot : cluster) {
    for (const Side side : Sides::straight) {
      const Ref<Slot> near = (*slot)[side];
      if (!near || !near->GetCurrentChip()) continue;
      if (kit::IndexOf(excluded, near) < 0 && kit::IndexOf(found, near) < 0) found.push_back(near);
    }
  }
  return found;
}

}  // namespace

void CoconutCandy::OnAddToSpace(Space& target) {
  // Set before the base call, so that the base already meets the universal colour.
  color_info = ItemColorInfo::Universal;
  WhiteChip::OnAddToSpace(target);
}

Routine BlockChip::Destroying() {
  BreakParent();
  co_yield PlayClipAndWait("Destroying");
}

void VirusReaction::OnAddToSpace(Space& target) {
  Reaction::OnAddToSpace(target);
  if (events) events->on_start_task.Add(*this, &VirusReaction::OnStartTask);
}

void VirusReaction::OnStartTask(Task& task) {
  if (dynamic_cast<WaitTask*>(&task)) hit = false;
}

Routine VirusReaction::React() {
  const auto viruses = Context()->GetAll<Virus>();
  const Ref<Virus> prototype = GetItem<Virus>();
  if (viruses.empty() || !prototype) co_return Kill();
  // A virus destroyed since the last wait spares the board this time.
  if (hit) co_return;

  Cells infected;
  for (const Ref<Virus>& virus : viruses) {
    if (const Ref<Slot> slot = virus->GetSlot()) infected.push_back(slot);
  }
  if (infected.empty()) co_return;
  Spread(infected, prototype);
  co_yield Yield::Of(Reactor::Result::CompleteToGravity);
}

void VirusReaction::Spread(const Cells& infected, const Ref<Virus>& prototype) {
  // Starts with the infected cells and grows with each taken one, so two clusters beside the same
  // chip cannot both take it.
  Cells excluded = infected;
  for (Cells remaining = infected; !remaining.empty();) {
    const Ref<Slot> taken = kit::GetRandom(ChipsBeside(GrabCluster(remaining), excluded), Random());
    // A cluster without chips around it is passed over. The loop still ends, as GrabCluster has
    // removed at least one cell.
    if (!taken) continue;
    excluded.push_back(taken);
    // The old chip must go before the clone enters its cell.
    taken->GetCurrentChip()->HideAndKill();

    const Ref<Virus> virus = kit::Clone(prototype);
    virus->SetPosition(taken->Position());
    field->AddContent(*virus);
    taken->AddContent(*virus);
    field->Explode(taken->Position(), virus->eating);
  }
}

Routine Virus::Destroying() {
  if (reaction) reaction->hit = true;
  co_yield BlockChip::Destroying();
}

void Virus::OnAddToSpace(Space& target) {
  BlockChip::OnAddToSpace(target);
  reaction = Reactions::Get(*field)->Emit<VirusReaction>();
}

void Virus::Serialize(Writer& writer) const {
  BlockChip::Serialize(writer);
  writer.Write("eating", eating);
}

void Virus::Deserialize(const Reader& reader) {
  BlockChip::Deserialize(reader);
  reader.Read("eating", eating);
}

}  // namespace dusk::match3
