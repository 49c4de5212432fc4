/*
 * Anchors the kit to a scene object. On waking it becomes the launch host, while enabled it holds
 * the frame rate at 60, and the static queries answer from the current instance.
 */
#include "kit/launch/match_three.h"

#include "kit/launch/on_launch.h"
#include "kit/runtime/content/behaviour.h"

namespace dusk::kit {

bool MatchThree::ConfirmsFailure() {
  const Ref<MatchThree> host = Instance();
  // Stays true if the hook throws before it returns, so an error cannot veto the loss.
  bool fails = true;
  if (host && host->should_fail) Guarded([&] { fails = host->should_fail(); });
  return fails;
}

bool MatchThree::AllowsSwaps() {
  const Ref<MatchThree> host = Instance();
  return !host || host->swap_enabled;
}

void MatchThree::Awake() {
  MonoSingleton::Awake();
  OnLaunchAttribute::SetHost(GetSceneObject());
}

void MatchThree::OnEnable() { old_frame_ = std::exchange(World::Current().target_frame_rate, kFrameRate); }

void MatchThree::OnDisable() { World::Current().target_frame_rate = old_frame_; }

void MatchThree::OnDestroy() { Behaviour::BehaviourContext().Destroy(); }

}  // namespace dusk::kit
