/*
 * Runs the ingredients' way off the board and the ladybirds' walk across it. Targets and ladybirds
 * emit their reactions when they enter the space; the reactions then look up the pieces in the
 * context, start routines on them and report that gravity must follow. Leaving the cell is the
 * signal between the two sides: the target reaction waits until each collected ingredient has no
 * slot, so Collecting must call BreakParent at some point.
 */
#include "match3/content/pieces/ingredients.h"

#include "engine/render/renderer.h"
#include "engine/scene/loop/time.h"
#include "kit/base/text/serializator.h"
#include "kit/base/util/engine_extensions.h"
#include "kit/base/values/easing.h"
#include "match3/board/cells/slot.h"
#include "match3/board/field/field.h"
#include "match3/board/field/level_events.h"
#include "match3/board/turn/level_gameplay.h"

namespace dusk::match3 {
namespace {

// A ladybird moves by the engine's frame time. Times are in seconds and angles in degrees.
constexpr float kTurnTime = 0.3f;
constexpr float kWalkTime = 0.8f;
constexpr float kFlightTime = 4;
// Units for each second: over the 4 seconds of flight it covers about 12 units along its swaying
// path.
constexpr float kFlightSpeed = 3;
/// To either side of straight up.
constexpr kit::FloatRange kTakeOffAngle{30, 60};
constexpr float kSwayAngle = 30;
/// Radians for each second.
constexpr float kSwayRate = 8;
constexpr int kWalkingOrder = 5;
constexpr int kFlyingOrder = 1000;

// Accepts a missing slot, as at the edge of the board. Ladybirds are ruled out, so they never eat
// each other.
bool IsEdible(const Ref<Slot>& slot) {
  const Ref<Chip> chip = slot ? slot->GetCurrentChip() : nullptr;
  return chip && chip->AsDestroyable() && !chip.As<Ladybird>();
}

}  // namespace

bool Ingredient::IsCollected() const { return slot_module && slot_module->HasContent<IngredientTarget>(); }

void Ingredient::Collect() {
  if (score_reward > 0) {
    gameplay->AddScore(score_reward);
    ShowScoreEffect(score_reward, color_info);
  }
  // Scripts hear of the score and of the hit, and may close the level.
  if (!IsAlive()) return;
  // The hit is built and announced while the ingredient still has its slot, since Collecting takes
  // it away.
  const auto hit = New<HitContext>(*Context(), GetSlot(), ID(), HitReason::Reaction);
  events->on_start_destroying(*this, hit);
  // The handlers just called may have ended its life, hence the second test.
  if (IsAlive()) RunOnField(Collecting());
}

Routine Ingredient::Collecting() {
  co_yield PlayClipAndWait("Destroying");
  BreakParent();
}

void IngredientTarget::OnAddToSpace(Space& target) {
  SlotModifier::OnAddToSpace(target);
  Reactions::Get(*field)->Emit<IngredientTargetReaction>();
}

// Kills itself once no target is left, but merely returns when nothing has arrived, so that it can
// run again.
Routine IngredientTarget::IngredientTargetReaction::React() {
  const auto targets = Context()->GetAll<IngredientTarget>();
  if (targets.empty()) co_return Kill();

  std::vector<Ref<Ingredient>> arrived;
  for (const Ref<IngredientTarget>& target : targets) {
    for (const Ref<Ingredient>& ingredient : target->slot_module->GetContent<Ingredient>()) {
      // Skips those already being destroyed, and lists each ingredient once even if two targets
      // report it.
      if (!ingredient->destroying && kit::IndexOf(arrived, ingredient) < 0) arrived.push_back(ingredient);
    }
  }
  if (arrived.empty()) co_return;
  for (const Ref<Ingredient>& ingredient : arrived) {
    if (ingredient) ingredient->Collect();
  }
  // Holds gravity back until the cells are really empty. A plain ingredient frees its cell after
  // its clip, a ladybird before its flight, so the flight itself is not waited for.
  while (!arrived.empty()) {
    co_yield {};
    std::erase_if(arrived, [](const Ref<Ingredient>& ingredient) { return !ingredient || !ingredient->GetSlot(); });
  }
  co_yield Yield::Of(Reactor::Result::CompleteToGravity);
}

Routine Ladybird::LadybirdMoveReaction::React() {
  // One that is flying off has no slot and no longer counts.
  auto ladybirds = Context()->GetAll<Ladybird>([](Ladybird& ladybird) { return bool(ladybird.GetSlot()); });
  if (ladybirds.empty()) co_return Kill();
  // The test also overwrites last_coord, so it must run just once for each ladybird in a move, as
  // it does here.
  std::erase_if(ladybirds, [](const Ref<Ladybird>& ladybird) { return !ladybird->KeptItsPlace(); });
  if (ladybirds.empty()) co_return;

  // Shared by all steps, and kept alive by them: a cell drawn by one ladybird is gone for those
  // that draw later.
  const auto targets = std::make_shared<std::vector<Ref<Slot>>>();
  std::vector<Routine> steps;
  for (const Ref<Ladybird>& ladybird : ladybirds) {
    for (const Side way : Sides::straight) {
      const Ref<Slot> near = (*ladybird->GetSlot())[way];
      if (IsEdible(near) && kit::IndexOf(*targets, near) < 0) targets->push_back(near);
    }
    steps.push_back(ladybird->Move(targets));
  }
  co_yield kit::Parallel(std::move(steps));
  // One that has walked onto a target is collected even when no chip falls into the cell that it left.
  if (field) Reactions::Get(*field)->Fill(Type::Gravity);
  co_yield Yield::Of(Reactor::Result::CompleteToGravity);
}

// If last_coord is (2,3) and it now stands at (2,4), this returns false and notes (2,4). Left
// alone, it returns true on the next move. An empty last_coord counts as having stayed.
bool Ladybird::KeptItsPlace() {
  const int2 place = slot_module->Center();
  return std::exchange(last_coord, place).value_or(place) == place;
}

/// The side of the cell that it has drawn; `Side::Null` when there is none.
Side Ladybird::GrabTarget(std::vector<Ref<Slot>>& targets) const {
  const Ref<Slot> slot = GetSlot();
  if (!slot) return Side::Null;
  // The list holds no empty slot, so a side without a neighbour is never free.
  const auto is_free = [&](Side way) { return kit::IndexOf(targets, (*slot)[way]) >= 0; };
  const Side way = kit::GetRandom(kit::Where(Sides::straight, is_free), Random());
  if (way != Side::Null) kit::RemoveFirst(targets, (*slot)[way]);
  return way;
}

Routine Ladybird::Move(Targets targets) {
  const Side way = GrabTarget(*targets);
  if (way == Side::Null) co_return;
  const Ref<Slot> start = GetSlot();
  const Ref<Slot> goal = (*start)[way];
  field->Explode(Position(), move_explosion);
  PlayClip("Move", WrapMode::Loop);

  // Stores the new side and keeps the old one as the angle to turn from.
  const float faced = Sides::ToAngle(std::exchange(side, way));
  for (float t = 0; t < 1; t += Time::DeltaTime() / kTurnTime) {
    ShowTurn(faced, Sides::ToAngle(side), t);
    co_yield {};
  }
  if (!IsAlive()) co_return;
  // The loop stops at the first t of 1 or more without showing it, so the exact angle is set here.
  // The walk below ends in the same way.
  SetDirection(Sides::ToAngle(side));
  // The chip goes before the walk starts, so the cell is clear when the ladybird is added to it.
  if (const Ref<Chip> eaten = goal->GetCurrentChip()) eaten->HideAndKill();

  for (float t = 0; t < 1; t += Time::DeltaTime() / kWalkTime) {
    SetPosition(Lerp(start->Position(), goal->Position(), kit::EasingFunctions::OutCubic(t)));
    co_yield {};
  }
  SetPosition(goal->Position());
  goal->AddContent(*this);
  // Marks the step as its own. Without this, KeptItsPlace would take it for a push and make the
  // ladybird rest on the next move.
  last_coord = goal->coordinate;
  if (animator) animator->RewindEnd("Awake");
}

Routine Ladybird::Collecting() {
  PlayClip("Move", WrapMode::Loop);
  const float tilt = Random().Range(kTakeOffAngle);
  // 90 is straight up: a tilt of 40 gives a heading of 50 or 130.
  const float heading = 90 + static_cast<float>(Random().Sign()) * tilt;
  for (float t = 0; t < 1; t += Time::DeltaTime() / kTurnTime) {
    ShowTurn(Sides::ToAngle(side), heading, t);
    co_yield {};
  }

  if (field) field->Explode(Position(), move_explosion);
  // From here on the waiting reaction is released, and the board goes on beneath the flight.
  BreakParent();
  PlayClip("Fly", WrapMode::Loop);
  SetSortingOrder(kFlyingOrder);
  for (float t = 0; t < kFlightTime && IsAlive(); t += Time::DeltaTime()) {
    // Swings up to 30 degrees either way, so a heading of 50 runs between 20 and 80, about once in
    // 0.8 seconds.
    SetDirection(heading + kSwayAngle * std::sin(kSwayRate * t));
    SetPosition(Position() + kit::Rotate({1, 0}, Direction()) * (kFlightSpeed * Time::DeltaTime()));
    co_yield {};
  }
  if (animator) animator->Stop();
}

// Starts slowly: from 0 to 90 at t 0.5, the eased share is 0.125 and the angle 11.25.
void Ladybird::ShowTurn(float from, float to, float t) {
  SetDirection(from + DeltaAngle(from, to) * kit::EasingFunctions::InCubic(t));
}

void Ladybird::SetSortingOrder(int order) const {
  if (Ref<SortingGroup> group; kit::SetupChildComponent(body, group)) group->SetSortingOrder(order);
}

void Ladybird::OnChangeSlot() {
  Ingredient::OnChangeSlot();
  // Only the first cell is noted. Later changes must leave the old value, or KeptItsPlace could
  // not notice them.
  if (!last_coord) last_coord = slot_module->Center();
}

void Ladybird::OnAddToSpace(Space& target) {
  Ingredient::OnAddToSpace(target);
  Reactions::Get(*field)->Emit<LadybirdMoveReaction>();
  side = kit::GetRandom(Sides::straight, Random(), "InitialSide");
  SetDirection(Sides::ToAngle(side));
  SetSortingOrder(kWalkingOrder);
}

void Ladybird::Serialize(Writer& writer) const {
  Ingredient::Serialize(writer);
  writer.Write("moveExplosion", move_explosion);
}

void Ladybird::Deserialize(const Reader& reader) {
  Ingredient::Deserialize(reader);
  reader.Read("moveExplosion", move_explosion);
}

}  // namespace dusk::match3
