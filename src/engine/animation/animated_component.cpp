/*
 * Moves the enabled components once a frame, in the world's animation phase. Enabling a component
 * enlists it, and the clean-up after each pass drops those that have ended or are disabled, so
 * that a later enable can enlist them again.
 */
#include "engine/animation/animated_component.h"

#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"

namespace dusk {

class AnimationLoop final : public Object {
 public:
  AnimationLoop() { World::Current().On(World::Phase::Animation).Add(*this, &AnimationLoop::Run); }

  void Enlist(AnimatedComponent& component) {
    if (!std::exchange(component.listed_, true)) components_.emplace_back(component);
  }

 private:
  void Run() {
    // The count is fixed before the pass, so a component enlisted by a running one waits for the
    // next frame. Indexing survives the vector growing meanwhile.
    for (size_t i = 0, count = components_.size(); i < count; ++i) {
      AnimatedComponent* component = components_[i].Live();
      if (!component || !component->IsActiveAndEnabled() || component->update_mode == AnimationClock::Manual) continue;
      const bool unscaled = component->update_mode == AnimationClock::Unscaled;
      Guarded([&] { component->Animate(unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime()); });
    }
    std::erase_if(components_, [](const Weak<AnimatedComponent>& component) {
      if (component) component->listed_ = component->IsActiveAndEnabled();
      return !component || !component->listed_;
    });
  }

  std::vector<Weak<AnimatedComponent>> components_;
};

void AnimatedComponent::OnEnable() { WorldLocal<AnimationLoop>().Enlist(*this); }

float SaneStep(float seconds) {
  constexpr float kLongestStep = 1e6f;
  // NaN fails the comparison and gives 0, as a negative step does.
  return seconds > 0 ? std::fmin(seconds, kLongestStep) : 0;
}

}  // namespace dusk
