/*
 * Shows what is left of a level's goals, on counters that are used again and again. GetNewCounter
 * takes a counter whose object is switched off, or clones the template when there is none, then
 * rolls it back and activates it. Its caller fills it through SetIcon and SetText, and
 * ShowComplete ends the goal.
 */
#include "match3/content/hud/goal_counter.h"

#include "engine/scene/instantiate.h"
#include "kit/runtime/presentation/content_animator.h"

namespace dusk::match3 {

void LevelGoalCounter::SetIcon(const Ref<Sprite>& icon) {
  for (const Weak<UiImage>& renderer : icon_renderers) {
    if (renderer) renderer->sprite = icon;
  }
}

void LevelGoalCounter::SetText(std::string text) {
  if (label) label->SetText(std::move(text));
}

void LevelGoalCounter::ShowComplete() {
  if (const auto animator = GetComponent<kit::ContentAnimator>()) return animator->Play(kCompleteClip);
  SetText("v");
}

void LevelGoalCounter::Rollout() {
  SetText("");
  if (const auto animator = GetComponent<kit::ContentAnimator>()) animator->Rewind(kCompleteClip);
}

Ref<LevelGoalCounter> LevelGoalContainer::GetNewCounter() {
  // Counters destroyed with their objects leave empty weak references, and the search below
  // dereferences each entry without a check.
  std::erase_if(counters_, [](const Weak<LevelGoalCounter>& made) { return !made; });
  // By its own switch: on a page that is still hidden, every counter is inactive in the hierarchy.
  const auto free =
      std::ranges::find_if(counters_, [](const auto& made) { return !made->GetSceneObject().ActiveSelf(); });
  Ref<LevelGoalCounter> taken = free == counters_.end() ? nullptr : *free;
  if (!taken) {
    if (!counter) return {};
    taken = Instantiate(*counter, GetTransform());
    // The clone takes its place from the container, not from wherever the template stands.
    taken->GetTransform().ResetLocal();
    counters_.emplace_back(taken);
  }
  taken->Rollout();
  taken->GetSceneObject().SetActive(true);
  return taken;
}

}  // namespace dusk::match3
