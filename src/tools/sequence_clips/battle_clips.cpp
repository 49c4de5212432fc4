/*
 * Turns authored clips into the behaviours that a sequence runs. `CreateBehaviour` copies a clip's
 * fields into a new behaviour, and `OnPlay` later works from that copy, so an edit of the clip
 * after the build does not reach it. The animator and sound behaviours act on play, while the
 * bullet ones only carry data. The particle helpers keep the last clip time and the last particle
 * time between calls to choose between a step forward and a restart.
 */
#include "tools/sequence_clips/battle_clips.h"

#include "app/audio/audio_api.h"
#include "app/base/logger.h"
#include "engine/animation/clip/animator.h"
#include "engine/animation/particles/particle_system.h"
#include "engine/animation/sequence/sequence_director.h"
#include "engine/container/container.h"
#include "engine/core/maths/scalar.h"
#include "engine/scene/component_search.h"

namespace dusk::tools {

Ref<SequenceBehaviour> AnimatorPlayableAsset::CreateBehaviour(SequenceDirector&, const Ref<SceneObject>&) const {
  const Ref<AnimatorPlayableBehavior> behaviour = New<AnimatorPlayableBehavior>();
  behaviour->PlayAnimatorEnum = playAnimatorEnum;
  behaviour->StringValue = stringValue;
  behaviour->PreViewAnimationName = previewAnimationName;
  // Looked up by name while the sequence is built: a caster that appears later is not picked up.
  // Without one the behaviour is still made, and `OnPlay` logs the missing animator.
  if (const Ref<SceneObject> caster = SceneObject::Find("Caster")) {
    behaviour->Animator = caster->GetComponentInChildren<dusk::Animator>();
  }
  return behaviour;
}

void AnimatorPlayableBehavior::OnPlay() {
  // The reference is weak, so it can also be empty because the animator went away after the build.
  if (!Animator) {
    app::TessalLogger::LogError("Animator is null");
    return;
  }
  // The field has the name of its type, but only types and namespaces are considered before `::`,
  // so the case labels still mean the enum.
  switch (PlayAnimatorEnum) {
    case PlayAnimatorEnum::PlayByTrigger: Animator->SetTrigger(StringValue); break;
    case PlayAnimatorEnum::PlayByName: Animator->Play(StringValue, 0.0f); break;
  }
}

Ref<SequenceBehaviour> AudioActionPlayableAsset::CreateBehaviour(SequenceDirector&, const Ref<SceneObject>&) const {
  const Ref<AudioActionPlayableBehaviour> behaviour = New<AudioActionPlayableBehaviour>();
  behaviour->AudioPath = audioPath;
  behaviour->audioName = audioName;
  behaviour->ShotStartTime = shotStartTime;
  behaviour->ShotEndTime = shotEndTime;
  return behaviour;
}

void AudioActionPlayableBehaviour::OnPlay() {
  // A sequence previewed outside the running game has no sound service, and stays silent.
  const Ref<app::IAudioSystem> audio = Facade<app::IAudioSystem>::That();
  if (!audio) return;
  if (AudioPath.empty()) {
    app::TessalLogger::LogError("不正确的音效路径 ");
    return;
  }
  // The event itself carries no arguments; the path and then the name are pushed before it is
  // posted.
  audio->PushArg(AudioPath);
  audio->PushArg(audioName);
  audio->PostEvent(app::GameEvent("PlayBattleSound"));
}

void EffectPlayableBehaviorBase::StartSimulate(float seconds, ParticleSystem& particles) {
  const float particle_time = particles.PlaybackTime();
  // Both stored times begin at the largest float, so the first call restarts. After that, 0.5 to
  // 0.6 steps by 0.1, and 0.6 to 0.2 restarts and runs 0.2. A particle time that differs from the
  // stored one also restarts, because the system was moved by something else.
  if (seconds < LastPlayableTime || !Approximately(particle_time, LastParticleTime)) {
    Simulate(particles, seconds, true);
  } else if (seconds > LastPlayableTime) {
    Simulate(particles, seconds - LastPlayableTime, false);
  }
  LastPlayableTime = seconds;
  // Read back from the system, not taken from `seconds`, so the next comparison is with the
  // system's own clock.
  LastParticleTime = particles.PlaybackTime();
}

void EffectPlayableBehaviorBase::Simulate(ParticleSystem& particles, float seconds, bool restart) {
  if (restart) particles.Simulate(0, false, true);
  // A time of 0.8 runs as 1/3, 1/3 and about 0.133. The comparison is strict, so exactly one full
  // step is left to the call after the loop, and zero adds nothing.
  while (seconds > kMaxSimulationStep) {
    particles.Simulate(kMaxSimulationStep, true, false);
    seconds -= kMaxSimulationStep;
  }
  if (seconds > 0) particles.Simulate(seconds, true, false);
}

void BulletPlayableAsset::Fill(BulletPlayableBehavior& behaviour, SequenceDirector& director) const {
  // An empty name means no bullet and skips the director's lookup.
  behaviour.Bullet = sourceSceneObject.empty() ? Ref<SceneObject>() : director.GetReference(sourceSceneObject);
  behaviour.CasterHeroBoneName = casterHeroBoneName;
  behaviour.TargetHeroBoneName = targetHeroBoneName;
  behaviour.MoveTime = MoveTime;
}

Ref<SequenceBehaviour> EffectBulletPlayableAsset::CreateBehaviour(SequenceDirector& director,
                                                                  const Ref<SceneObject>&) const {
  const Ref<EffectBulletPlayableBehavior> behaviour = New<EffectBulletPlayableBehavior>();
  Fill(*behaviour, director);
  return behaviour;
}

Ref<SequenceBehaviour> EntityBulletPlayableAsset::CreateBehaviour(SequenceDirector& director,
                                                                  const Ref<SceneObject>&) const {
  const Ref<EntityBulletPlayableBehavior> behaviour = New<EntityBulletPlayableBehavior>();
  Fill(*behaviour, director);
  return behaviour;
}

}  // namespace dusk::tools
