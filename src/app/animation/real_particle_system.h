#pragma once
// Makes an effect follow the battle's clock instead of the engine's.

#include "engine/animation/clip/animator.h"
#include "engine/animation/particles/particle_system.h"
#include "engine/scene/loop/time.h"

namespace dusk::explore {

/// The length of this frame on the battle's clocks. The battle plugs itself into `WorldLocal<EffectClock>()`.
struct EffectClock {
  Callback<float()> delta_time = [] { return Time::DeltaTime(); };
  /// For the effects of an ultimate's cut scene.
  Callback<float()> cg_delta_time = [] { return Time::DeltaTime(); };
};

class RealParticleSystem final : public Component {
 public:
  /// The layer that stays in view while an ultimate shows.
  static constexpr int kLayer = 26;

  /// When there are none at waking, those of the active descendants.
  std::vector<Weak<ParticleSystem>> particles;
  float speed_percent = 1;
  bool is_cg = false;

 private:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  std::vector<Weak<Animator>> animators_;
};

}  // namespace dusk::explore
