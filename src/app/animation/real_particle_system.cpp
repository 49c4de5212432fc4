/*
 * Steps an effect's particles by hand each frame with time taken from EffectClock, and pushes its
 * animators ahead when that time runs faster than the engine's.
 */
#include "app/animation/real_particle_system.h"

#include "engine/scene/loop/world.h"

namespace dusk::explore {

void RealParticleSystem::Awake() {
  if (particles.empty()) {
    for (const auto& system : GetComponentsInChildren<ParticleSystem>()) particles.emplace_back(system);
  }
  for (const auto& animator : GetComponentsInChildren<Animator>()) animators_.emplace_back(animator);
  GetSceneObject().SetLayerOfTree(kLayer);
}

void RealParticleSystem::OnEnable() {
  for (const Weak<ParticleSystem>& system : particles) {
    if (system) system->SetPlaybackTime(0);
  }
}

void RealParticleSystem::Update() {
  const EffectClock& clock = WorldLocal<EffectClock>();
  const float seconds = is_cg ? clock.cg_delta_time() : clock.delta_time() * speed_percent;
  for (const Weak<ParticleSystem>& system : particles) {
    if (system) system->Simulate(seconds, false, false);
  }
  // The engine gives an animator one frame's time by itself, so it can be hurried but not held back.
  const float extra = seconds - Time::DeltaTime();
  // With an engine frame of 0.02 and seconds at 0.03, an active animator advances by a further
  // 0.01. With seconds at 0.01 the difference is negative and it is left alone.
  for (const Weak<Animator>& animator : animators_) {
    if (extra > 0 && animator && animator->GetSceneObject().ActiveInHierarchy()) animator->Advance(extra);
  }
}

}  // namespace dusk::explore
