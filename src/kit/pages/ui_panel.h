#pragma once
// A part of the interface that pages show and hide.

#include "kit/runtime/presentation/content_animator.h"

namespace dusk::kit {

/// It comes and goes with the clips and sounds "Show" and "Hide" of its own object, where it has them.
class UIPanel final : public Behaviour {
 public:
  /// Whether any panel is on its way in or out.
  static bool IsPlaying();

  /// Also takes over from an animation that goes the other way.
  void SetVisible(bool visible, bool immediate = false);
  /// Whether its object is switched on and not on its way out.
  bool IsShown() const { return GetSceneObject().ActiveSelf() && !hiding_; }
  bool Playing() const { return static_cast<bool>(playing_on_.Identity()); }
  Routine WaitPlaying();

  int link_id = 0;

 private:
  void LateUpdate() override;
  void OnDisable() override { Finish(); }
  /// Jumps to the end of the animation, if there is one.
  void Finish();

  /// Set only during an animation.
  Ref<ContentAnimator> playing_on_;
  bool hiding_ = false;
};

}  // namespace dusk::kit
