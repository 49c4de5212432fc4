#pragma once
// The pieces of the screen that show the goals.

#include "engine/ui/layer/ui_text.h"
#include "kit/runtime/content/behaviour.h"

namespace dusk::match3 {

/// Shows one goal: its icon, and what is left of it.
class LevelGoalCounter final : public kit::Behaviour {
 public:
  static constexpr std::string_view kCompleteClip = "Complete";

  void SetIcon(const Ref<Sprite>& icon);
  void SetText(std::string text);
  /// Plays its clip or, without an animator, shows a tick.
  void ShowComplete();
  /// Makes it ready for another goal.
  void Rollout();

  std::vector<Weak<UiImage>> icon_renderers;
  Weak<UiText> label;
};

/// Every goal of a level shows one counter in each of these.
class LevelGoalContainer final : public kit::Behaviour {
 public:
  /// Active and rolled out; empty without a template. Switching its object off gives it back.
  Ref<LevelGoalCounter> GetNewCounter();

  /// The template.
  Weak<LevelGoalCounter> counter;

 private:
  std::vector<Weak<LevelGoalCounter>> counters_;
};

}  // namespace dusk::match3
