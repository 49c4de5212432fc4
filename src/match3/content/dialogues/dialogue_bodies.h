#pragma once
// What a dialogue puts on the screen: its characters, and the bubble in which they speak. Both are pooled.

#include "engine/ui/layer/ui_text.h"
#include "kit/runtime/presentation/content_animator.h"

namespace dusk::match3 {

/// Its template has the name by which instructions ask for it.
class Character final : public kit::ContextedBehaviour, public kit::IReserved {
 public:
  void Link(Transform& anchor);
  void Rollout() override { parent = {}; }

  Weak<Transform> parent;
  /// Two templates with one ID are the same person, and replace each other without an animation.
  std::string character_id;
  /// What the arrow of the bubble aims at.
  Weak<Transform> speach_source;
};

class SpeachBubble final : public kit::ContextedBehaviour, public kit::IReserved {
 public:
  /// It covers the anchor.
  void Link(Transform& anchor);
  /// `offset` leads from the arrow to its target, in the world. An arrow that would be too short is hidden.
  void ApplyArrow(Vector3 offset);
  static float GetArrowAngle(Vector3 offset);

  Routine Show();
  /// Ends by killing it.
  Routine Hide();

  void Initialize() override;
  void Rollout() override;

  Weak<UiText> label;
  /// Points along its x axis, from its pivot.
  Weak<UiRect> arrow;
  /// How much shorter the arrow is than the way to its target.
  float arrow_offset = 10;
  Weak<Character> character;

 private:
  void Update() override;

  Weak<kit::ContentAnimator> animator_;
};

}  // namespace dusk::match3
