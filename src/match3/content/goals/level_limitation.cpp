/*
 * Draws what is left of a limitation into one body for each tagged place. EmitBody makes the
 * bodies and keeps them in `bodies_`, Refresh hands each to UpdateCounter, and removal kills those
 * still held by this limitation. LevelMovements calls Refresh itself whenever its methods change
 * the count.
 */
#include "match3/content/goals/level_limitation.h"

#include "engine/ui/layer/ui_text.h"
#include "kit/runtime/content/asset_manager.h"
#include "kit/runtime/content/object_tag.h"
#include "match3/content/design/variables.h"

namespace dusk::match3 {

void LevelLimitationBody::SetText(std::string text) {
  if (label) label->SetText(std::move(text));
}

void LevelLimitation::Refresh() {
  for (const Ref<LevelLimitationBody>& counter : bodies_) {
    if (counter) UpdateCounter(*counter);
  }
}

Ref<SpaceObject> LevelLimitation::EmitBody() {
  for (const Ref<SceneObject>& place : kit::ObjectTag::GetAll("Field.Limitation")) {
    const auto counter = kit::AssetManager::Emit<LevelLimitationBody>(body_name, *Context());
    // Each place uses the same body name, so one failure ends the loop.
    if (!counter) break;
    counter->GetTransform().SetParent(place->GetTransform());
    // Done after SetParent, so that the local values are reset relative to the new parent.
    counter->GetTransform().ResetLocal();
    if (const Ref<UiRect> rect = counter->RectTransform()) rect->Stretch();
    counter->item = this;
    bodies_.push_back(counter);
  }
  return {};
}

void LevelLimitation::OnAddToSpace(Space& target) {
  LevelScriptExtension::OnAddToSpace(target);
  Refresh();
}

void LevelLimitation::OnRemoveFromSpace(Space& target) {
  LevelScriptExtension::OnRemoveFromSpace(target);
  for (const Ref<LevelLimitationBody>& counter : std::exchange(bodies_, {})) {
    // A body whose `item` now points elsewhere is in use by another owner and must not be killed.
    if (counter && counter->item == this) counter->Kill();
  }
}

void LevelMovements::OnMove() {
  // Raised to 1 before the subtraction, so the result is never negative: 5 gives 4, and both 0 and
  // -3 give 0.
  moves_left = std::max(moves_left, 1) - 1;
  Refresh();
}

VariableTypes LevelMovements::GetVariblesTypes() const { return {&TypeOf<CountVariable>()}; }

void LevelMovements::SetupVariable(ContentInfoVariable& variable) {
  const auto* count = dynamic_cast<const CountVariable*>(&variable);
  if (!count || count->value <= 1) return;
  moves_left = count->value;
  Refresh();
}

void LevelMovements::UpdateCounter(LevelLimitationBody& counter) const { counter.SetText(ToText(moves_left)); }

void LevelCustomLimitation::OnMove() {
  // An unset count stays unset, so moves remain allowed. A set one may run below 0, but stops at
  // the smallest integer, as going past it would be undefined behaviour.
  if (bonus_count_ && *bonus_count_ > std::numeric_limits<int>::min()) --*bonus_count_;
}

VariableTypes LevelCustomLimitation::GetVariblesTypes() const { return {&TypeOf<CountVariable>()}; }

}  // namespace dusk::match3
