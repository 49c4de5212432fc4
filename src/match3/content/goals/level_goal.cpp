/*
 * Ties a goal to its counters on the screen. Joining a field takes a counter from each container,
 * Refresh writes the value or the completion into them, and leaving the field hides them. The
 * goals that scripts decide get their answers here through a guarded call.
 */
#include "match3/content/goals/level_goal.h"

#include "kit/base/text/serializator.h"
#include "kit/runtime/content/asset_manager.h"
#include "match3/content/hud/goal_counter.h"

namespace dusk::match3 {
namespace {

// `answer` is assigned only if the question returns, so a call that is cut short leaves it false.
bool Ask(const Callback<bool()>& question) {
  bool answer = false;
  Guarded([&] { answer = question(); });
  return answer;
}

}  // namespace

void LevelGoal::Refresh() {
  // Without counters the goal is not even asked whether it is complete, which can be costly for
  // one that counts the board.
  if (counter_bodies_.empty() || is_counter_complete_) return;
  // Set before the loop, so all counters show the completion in this pass and the next Refresh
  // returns at the top.
  is_counter_complete_ = IsComplete();
  const std::string value = GetCounterValue();
  for (const Weak<LevelGoalCounter>& counter : counter_bodies_) {
    if (counter) is_counter_complete_ ? counter->ShowComplete() : counter->SetText(value);
  }
}

std::string LevelGoal::GetFailReason() const {
  // A goal that is merely unfinished gives its reason too, as does one that is both complete and
  // failed.
  return fail_reason && (IsFailed() || !IsComplete()) ? fail_reason->GetText() : "";
}

std::vector<std::string> LevelGoal::GetLocalizationKeys() const {
  return fail_reason ? fail_reason->GetLocalizationKeys() : std::vector<std::string>();
}

void LevelGoal::OnAddToSpace(Space& target) {
  LevelExtension::OnAddToSpace(target);
  for (const auto& container : kit::Behaviour::GetAll<LevelGoalContainer>()) {
    const Ref<LevelGoalCounter> counter = container->GetNewCounter();
    if (!counter) continue;
    counter->SetIcon(GetIcon());
    counter_bodies_.emplace_back(counter);
    // Comes after SetIcon, so a derived goal can repaint the counter with its icon already in
    // place.
    OnCounterCreated(*counter);
  }
}

void LevelGoal::OnRemoveFromSpace(Space& target) {
  LevelExtension::OnRemoveFromSpace(target);
  // The list is emptied before the loop, so a later join starts with new counters only.
  for (const Weak<LevelGoalCounter>& counter : std::exchange(counter_bodies_, {})) {
    if (counter) counter->GetSceneObject().SetActive(false);
  }
}

void LevelGoal::Serialize(Writer& writer) const {
  LevelExtension::Serialize(writer);
  writer.Write("failReason", fail_reason);
}

void LevelGoal::Deserialize(const Reader& reader) {
  LevelExtension::Deserialize(reader);
  reader.Read("failReason", fail_reason);
}

Ref<Sprite> LevelGoalWithIcon::GetIcon() const {
  return icon_name.empty() ? nullptr : kit::AssetManager::GetAsset<Sprite>(icon_name);
}

void LevelGoalWithIcon::Serialize(Writer& writer) const {
  LevelGoal::Serialize(writer);
  writer.Write("icon", icon_name);
}

void LevelGoalWithIcon::Deserialize(const Reader& reader) {
  LevelGoal::Deserialize(reader);
  reader.Read("icon", icon_name);
}

bool LevelGoalDelegate::IsComplete() const { return Ask(Shared().is_complete); }

bool LevelGoalDelegate::IsFailed() const { return Ask(Shared().is_failed); }

}  // namespace dusk::match3
