/*
 * New chips enter the board here. The controller walks its generators, and each that is active
 * over an empty cell picks a design, turns it into a chip in that cell, and has on_generate raised
 * for it. A design comes from a charge lying in the same cell while that has any left, and
 * otherwise from the generator's own rule, which for the extended kind is a weighted draw.
 * Limiters veto designs in that draw; they keep their counts by listening to on_generate and by
 * recounting when a gravity task starts. Generators and limiters list themselves with the
 * controller as they join the field, so it has to be there first.
 */
#include "match3/board/chips/chip_generator.h"

#include "engine/render/renderers.h"
#include "engine/ui/layer/ui_rect.h"
#include "kit/base/text/serializator.h"
#include "kit/base/util/engine_extensions.h"
#include "kit/runtime/content/asset_manager.h"
#include "match3/board/cells/slot_info.h"
#include "match3/board/cells/slots.h"
#include "match3/board/chips/chip.h"
#include "match3/board/field/field.h"
#include "match3/board/field/level_events.h"
#include "match3/board/turn/tasks.h"
#include "match3/content/design/colors.h"

namespace dusk::match3 {
namespace {

Ref<Chip> ChipOf(const Ref<ContentInfo>& design) { return design ? design->reference.As<Chip>() : nullptr; }

// A neighbour blocked as an Obstacle does not count, even when one of its ways leads here, so the
// generator in this cell goes on emitting beside it.
bool FallsInto(const Slot& from, const Ref<Slot>& into) {
  return std::ranges::any_of(from.falling, [&](const Slot::Falling& way) { return way.target == into; }) &&
         from.IsBlocked() != Block::BlockingType::Obstacle;
}

/// Those of the special chips, the heaviest first.
std::vector<Ref<Sprite>> MiniIconsOf(std::vector<ECGCase> cases) {
  // The key is the negated weight, so weights 1, 5 and 3 come out as 5, 3, 1. The list was taken
  // by value, which leaves the generator's own cases in the order that its draw walks.
  kit::Sort(cases, [](const ECGCase& option) { return -option.weight; });
  std::vector<Ref<Sprite>> icons;
  for (const ECGCase& option : cases) {
    const Ref<Chip> chip = ChipOf(option.info);
    if (!chip || chip->IsDefault() || chip->mini_icon.empty()) continue;
    if (const auto icon = kit::AssetManager::GetAsset<Sprite>(chip->mini_icon)) icons.push_back(icon);
  }
  return icons;
}

// Reuses the renderers that the strip already has: those beyond the last icon are switched off,
// and icons beyond the last renderer are not shown.
void SpreadIcons(const Transform& strip, const std::vector<Ref<Sprite>>& icons) {
  const auto renderers = strip.GetComponentsInChildren<SpriteRenderer>(true);
  for (size_t i = 0; i < renderers.size(); ++i) {
    SceneObject& object = renderers[i]->GetSceneObject();
    object.SetActive(i < icons.size());
    if (i >= icons.size()) continue;
    renderers[i]->sprite = icons[i];
    // Three icons get the anchors 0, 0.5 and 1 along the strip. A single one sits in the middle,
    // which also keeps the division away from zero.
    const Vector2 anchor(icons.size() == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(icons.size() - 1), 0);
    UiRect& rect = UiRect::Of(object);
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetOffsetMin({});
    rect.SetOffsetMax({});
    rect.Refresh();
  }
}

}  // namespace

bool ChipGeneratorController::Generate() {
  bool generated = false;
  // Walks a copy: joining and leaving the field edit the live list, and a listener to on_generate
  // that led to either would break the loop.
  for (const Ref<ChipGenerator>& generator : std::vector(generators)) {
    // IsEmpty also holds for a generator without a cell; IsActual turns that one away.
    if (!generator->IsEmpty() || !generator->IsActual()) continue;
    // The design is picked only after both checks, because picking can use up a charge or move the
    // random sequence on.
    const Ref<Chip> chip = generator->Generate(generator->GetNext());
    if (!chip) continue;
    // Raised for each chip at once, not after the loop, so limiters count it before the next
    // generator draws. With a cap of 3 and 2 on the board, the first chip of that kind closes it
    // for the rest of this pass.
    events->on_generate(*chip);
    generated = true;
  }
  return generated;
}

// Looks at where the neighbours' ways lead, not at whether they hold a chip: a cell that can be
// fed from beside stays idle here even while that neighbour is empty.
bool ChipGenerator::IsActual() const {
  const Ref<Slot> slot = GetSlot();
  if (!Enabled() || !slot || !slot->Enabled()) return false;
  return std::ranges::none_of(Sides::all, [&](Side side) {
    const Ref<Slot> neighbour = (*slot)[side];
    return neighbour && FallsInto(*neighbour, slot);
  });
}

bool ChipGenerator::IsEmpty() const {
  const Ref<Slot> slot = GetSlot();
  return !slot || !slot->IsFilled();
}

// Only the first charge is asked. When it has run dry this call falls back to the generator's own
// rule, and a further charge can only be reached by a later call.
Ref<ContentInfo> ChipGenerator::GetNext() {
  const auto charges = slot_module->GetContent<ChipGeneratorCharge>();
  const Ref<ContentInfo> charged = charges.empty() ? nullptr : charges.front()->GetNext();
  return charged ? charged : GetNextChipInfo();
}

Ref<Chip> ChipGenerator::Generate(const Ref<ContentInfo>& design) {
  if (!field || !IsEmpty() || !ChipOf(design)) return {};
  // Generators hand out the same design object again and again. Writing the converted colour into
  // it would convert that colour once more at the next draw, so the change goes into a clone.
  const Ref<ContentInfo> converted = kit::Clone(design);
  if (const auto color = converted->GetVariable<ColoredVariable>(); color && color->info.IsMatchableColor()) {
    color->info = ItemColorInfo::ByID(color_settings_->Convert(color->info.id));
  }

  const Ref<Chip> chip = converted->Emit().As<Chip>();
  // The field gives it another generator, but this draw moves the generator's own on.
  chip->SetRandom(Random().NewRandom());
  chip->emit_type = EmitType::Generated;
  chip->SetPosition(Position());
  field->AddContent(*chip);
  slot_module->AddContent(*chip);
  return chip;
}

void ChipGenerator::OnChangeSlot() {
  SlotContent::OnChangeSlot();
  // Replaces the random source from Field::AddContent, which depends on what was added before,
  // with one named after the cell. It needs both the field and the cell to be set by now.
  SetRandom(field->Random().NewRandom(Format("Generator_{0}", slot_module->Center())));
}

void ChipGenerator::OnAddToSpace(Space& target) {
  SlotContent::OnAddToSpace(target);
  color_settings_ = Context()->GetArgument<LevelColorSettings>();
  if (Context()->SetupItem(controller_)) controller_->generators.emplace_back(this);
}

void ChipGenerator::OnRemoveFromSpace(Space& target) {
  SlotContent::OnRemoveFromSpace(target);
  // The controller is held weakly and may be gone before its generators when the field closes.
  if (!controller_.IsEmpty()) std::erase(controller_->generators, this);
}

bool DefaultChipGenerator::IsSuitableForNewSlot(const Level& level, const SlotInfo& slot) const {
  // Rows count from 0, so on a level of height 9 only cells with Y 8 qualify. The sum is done in
  // 64 bits and cannot overflow.
  return int64_t{slot.coordinate.Y()} + 1 == level.Height();
}

void DefaultChipGenerator::OnAddToSpace(Space& target) {
  ChipGenerator::OnAddToSpace(target);
  default_chip_info_ = New<ContentInfo>(GetStorage().GetDefault<SimpleChip>());
}

VariableTypes ExtendedChipGenerator::GetVariblesTypes() const {
  VariableTypes types = ChipGenerator::GetVariblesTypes();
  types.push_back(&TypeOf<ECGCasesVariable>());
  return types;
}

void ExtendedChipGenerator::SetupVariable(ContentInfoVariable& variable) {
  ChipGenerator::SetupVariable(variable);
  // Keeps the variable itself, so the enabled flags set by the draw land in it. Until then cases_
  // holds a fresh one and can be read without a null check.
  if (auto* cases = dynamic_cast<ECGCasesVariable*>(&variable)) cases_ = cases;
}

// A weighted draw in two passes: the first asks the limiters and sums the allowed weights, the
// second walks them off a random number. With weights 5, 3 and 2 and the second forbidden, the
// total is 7; a draw of 6 leaves 1 after the first case and -1 after the third, which is taken.
Ref<ContentInfo> ExtendedChipGenerator::GetNextChipInfo() {
  float total = 0;
  for (ECGCase& option : cases_->value) {
    // A case whose chip has left the catalogue would leave the cell empty.
    const Ref<Chip> chip = ChipOf(option.info);
    option.enabled = chip && std::ranges::all_of(controller_->limiters,
                                                 [&](const auto& limiter) { return limiter->IsAllowed(*chip); });
    if (option.enabled) total += option.weight;
  }
  // With nothing allowed the cell stays empty for now, and no random number is spent.
  if (total <= 0) return {};

  float rest = Random().Range(0.0f, total);
  for (const ECGCase& option : cases_->value) {
    if (!option.enabled) continue;
    rest -= option.weight;
    if (rest <= 0) return option.info;
  }
  return {};
}

Ref<SpaceObject> ExtendedChipGenerator::EmitBody() {
  const auto icons = MiniIconsOf(cases_->value);
  // Without a special chip to show there is no body at all. The icons are gathered first, so none
  // is made in vain.
  Ref<SpaceObject> emitted = icons.empty() ? nullptr : ChipGenerator::EmitBody();
  if (!emitted) return {};
  if (const auto strip = kit::GetChildByName(emitted->GetTransform(), "Icons")) SpreadIcons(*strip, icons);
  return emitted;
}

void ExtendedChipGenerator::OnChangeSlot() {
  ChipGenerator::OnChangeSlot();
  // The ways of a cell may be resolved or replaced after it is filled, as Gravitation does, so the
  // body turns on this event and not just once.
  GetSlot()->on_calculate_falling_slot.Add(*this, &ExtendedChipGenerator::Turn);
}

void ExtendedChipGenerator::Turn() {
  const Ref<Slot> slot = GetSlot();
  if (!slot) return;
  const auto way = std::ranges::find_if(slot->falling, [](const Slot::Falling& one) { return !one.target.IsEmpty(); });
  // Measured from Bottom: a cell that falls straight down gives 0, and so does one with no way
  // out.
  SetDirection(way == slot->falling.end() ? 0 : Sides::ToAngle(way->side) - Sides::ToAngle(Side::Bottom));
}

Ref<ContentInfo> ChipGeneratorCharge::GetNext() {
  if (charge_ && !charge_->chips.empty()) return kit::Grab(charge_->chips);
  // A charge of two designs serves two calls and dies on the third, not together with its last
  // design.
  Kill();
  return {};
}

VariableTypes ChipGeneratorCharge::GetVariblesTypes() const {
  VariableTypes types = SlotContent::GetVariblesTypes();
  types.push_back(&TypeOf<ChipGeneratorChargeVariable>());
  return types;
}

void ChipGeneratorCharge::SetupVariable(ContentInfoVariable& variable) {
  SlotContent::SetupVariable(variable);
  auto* charge = dynamic_cast<ChipGeneratorChargeVariable*>(&variable);
  if (!charge) return;
  charge_ = charge;
  // Generate refuses a design that names no chip, and by then it would have been taken out of the
  // charge, so such designs are dropped on loading.
  std::erase_if(charge_->chips, [](const Ref<ContentInfo>& design) { return !ChipOf(design); });
}

VariableTypes ChipLimiter::GetVariblesTypes() const {
  VariableTypes types = LevelExtension::GetVariblesTypes();
  types.insert(types.end(), {&TypeOf<ContentIDVariable>(), &TypeOf<CountVariable>()});
  return types;
}

void ChipLimiter::SetupVariable(ContentInfoVariable& variable) {
  LevelExtension::SetupVariable(variable);
  if (const auto* kind = dynamic_cast<ContentIDVariable*>(&variable)) chip_id = kind->id;
  if (const auto* cap = dynamic_cast<CountVariable*>(&variable)) count = cap->value;
}

void ChipLimiter::OnAddToSpace(Space& target) {
  LevelExtension::OnAddToSpace(target);
  // Without a controller it subscribes to nothing and limits nothing; OnRemoveFromSpace leaves
  // early in the same case.
  if (!Context()->SetupItem(controller_)) return;
  events->on_start_task.Add(*this, &ChipLimiter::OnStartTask);
  events->on_generate.Add(*this, &ChipLimiter::OnGenerate);
  controller_->limiters.emplace_back(this);
}

void ChipLimiter::OnRemoveFromSpace(Space& target) {
  LevelExtension::OnRemoveFromSpace(target);
  if (controller_.IsEmpty()) return;
  events->on_start_task.Remove(*this);
  events->on_generate.Remove(*this);
  std::erase(controller_->limiters, this);
}

// Chips from default generators count too, though those generators ask no limiter.
void ChipLimiter::OnGenerate(Chip& chip) {
  if (chip.ID() == chip_id) ++current_count;
}

// Counts anew, since OnGenerate never subtracts. With a cap of 3 and one of three chips cleared
// since, the count drops to 2 here, and one more may be drawn.
void ChipLimiter::OnStartTask(Task& task) {
  if (!dynamic_cast<GravityTask*>(&task)) return;
  current_count = 0;
  for (const auto& [cell, slot] : gameplay->slots->all) {
    const Ref<Chip> chip = slot->GetContent<Chip>();
    if (chip && slot->Visible() && chip->ID() == chip_id) ++current_count;
  }
}

}  // namespace dusk::match3
