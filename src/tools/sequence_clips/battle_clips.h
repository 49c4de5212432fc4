#pragma once
// Tracks and clips that lay out a skill's presentation as an authored sequence. The clips carry the fields of the
// hero battle's presentation entries; only the animator clip, which drives the test caster, and the sound clip act
// when they are played. The others are data for the tools that read them.

#include <limits>

#include "battle/view/common/hero_bone_binder.h"
#include "engine/animation/sequence/sequence.h"

namespace dusk {
class Animator;
class ParticleSystem;
}  // namespace dusk

namespace dusk::tools {

enum class PlayAnimatorEnum { PlayByName = 0, PlayByTrigger = 1 };

// Tracks of their own kinds, so that the tools can tell the presentation's lines apart. They behave as any track.
class AnimatorTrack final : public SequenceTrack {};
class AnimatorTrackCG final : public SequenceTrack {};
class AudioActionTrack final : public SequenceTrack {};
class ControlExtTrack final : public SequenceTrack {};
class ControlExtTrackCG final : public SequenceTrack {};
class EffectBulletTrack final : public SequenceTrack {};
class EffectBulletTrackCG final : public SequenceTrack {};
class EntityBulletTrack final : public SequenceTrack {};
class SkillLifeTimeTrack final : public SequenceTrack {};
class SkillTriggerRecordTrack final : public SequenceTrack {};

/// Plays a state of the test caster's animator, or sets one of its triggers, as the clip starts.
class AnimatorPlayableBehavior final : public SequenceBehaviour {
 public:
  void OnPlay() override;

  PlayAnimatorEnum PlayAnimatorEnum = PlayAnimatorEnum::PlayByName;
  std::string StringValue;
  std::string PreViewAnimationName;
  /// The first one under the scene object "Caster" when the sequence was built.
  Weak<Animator> Animator;
};

class AnimatorPlayableAsset : public SequenceClip {
 public:
  Ref<SequenceBehaviour> CreateBehaviour(SequenceDirector& director, const Ref<SceneObject>& target) const override;

  /// Kept for the authoring tool; the caster's animator is used.
  std::string refAnimator;
  PlayAnimatorEnum playAnimatorEnum = PlayAnimatorEnum::PlayByName;
  std::string stringValue;
  std::string previewAnimationName;

 protected:
  float DefaultDuration() const override { return 2; }
};

class AnimatorPlayableCGAsset final : public AnimatorPlayableAsset {};

/// Posts "PlayBattleSound" with the path and the name of the sound as the clip starts.
class AudioActionPlayableBehaviour final : public SequenceBehaviour {
 public:
  void OnPlay() override;

  std::string AudioPath = "sound/hero";
  std::string audioName;
  int ShotStartTime = 0;
  int ShotEndTime = 0;
};

class AudioActionPlayableAsset final : public SequenceClip {
 public:
  Ref<SequenceBehaviour> CreateBehaviour(SequenceDirector& director, const Ref<SceneObject>& target) const override;

  std::string audioPath = "sound/hero";
  std::string audioName;
  int shotStartTime = 0;
  int shotEndTime = 0;
};

/// Keeps a particle system in step with its clip's local time, whichever way the time moves.
class EffectPlayableBehaviorBase : public SequenceBehaviour {
 public:
  /// `seconds` is the clip's local time.
  void StartSimulate(float seconds, ParticleSystem& particles);
  /// From where the system stands, in steps no longer than `kMaxSimulationStep`; from its start with `restart`.
  static void Simulate(ParticleSystem& particles, float seconds, bool restart);

  /// The longest step a simulation takes: a long jump of the clip's time is simulated as frames of a playable length.
  static constexpr float kMaxSimulationStep = 1.0f / 3;

  float LastPlayableTime = std::numeric_limits<float>::max();
  float LastParticleTime = std::numeric_limits<float>::max();
};

/// What a bullet clip hands to its behaviour: the bullet, where it flies from and to, and for how long.
class BulletPlayableBehavior : public EffectPlayableBehaviorBase {
 public:
  Weak<SceneObject> Bullet;
  battle::BoneEnum CasterHeroBoneName = battle::BoneEnum::None;
  battle::BoneEnum TargetHeroBoneName = battle::BoneEnum::None;
  float MoveTime = 0;
};

class EffectBulletPlayableBehavior final : public BulletPlayableBehavior {};
class EntityBulletPlayableBehavior final : public BulletPlayableBehavior {};

/// The fields of a bullet entry. Its behaviour does nothing when played.
class BulletPlayableAsset : public SequenceClip {
 public:
  int EffectIndex = 0;
  /// A name among the director's references.
  std::string sourceSceneObject;
  float MoveTime = 0;
  battle::BoneEnum casterHeroBoneName = battle::BoneEnum::None;
  battle::BoneEnum targetHeroBoneName = battle::BoneEnum::None;
  bool OnlyHitTarget = false;
  std::string RandGroup;
  bool CantBreak = false;
  float XOffset = 0;
  float YOffset = 0;
  float ZOffset = 0;

 protected:
  void Fill(BulletPlayableBehavior& behaviour, SequenceDirector& director) const;
};

class EffectBulletPlayableAsset : public BulletPlayableAsset {
 public:
  Ref<SequenceBehaviour> CreateBehaviour(SequenceDirector& director, const Ref<SceneObject>& target) const override;
};

class EffectBulletPlayableCGAsset final : public EffectBulletPlayableAsset {
 public:
  bool IsCGEnd = false;
};

class EntityBulletPlayableAsset final : public BulletPlayableAsset {
 public:
  Ref<SequenceBehaviour> CreateBehaviour(SequenceDirector& director, const Ref<SceneObject>& target) const override;

  float MoveSpeed = 0;
};

/// A control clip with the fields of an effect entry.
class ControlPlayAbleExtAsset : public SequenceControlClip {
 public:
  battle::BoneEnum parentBoneName = battle::BoneEnum::None;
  int EffectIndex = 0;
  bool OnlyHitTarget = false;
  std::string RandEffectInfo;
  bool IsHitAsset = false;
  bool CantBreak = false;
  float XOffset = 0;
  float YOffset = 0;
  float ZOffset = 0;
};

class ControlPlayAbleExtCGAsset final : public ControlPlayAbleExtAsset {
 public:
  bool IsCGEnd = false;
};

class SkillLifeTimePlayableBehavior final : public SequenceBehaviour {};

class SkillLifeTimePlayAbleAssset final : public SequenceClip {
 public:
  Ref<SequenceBehaviour> CreateBehaviour(SequenceDirector&, const Ref<SceneObject>&) const override {
    return New<SkillLifeTimePlayableBehavior>();
  }

 protected:
  float DefaultDuration() const override { return 0.5f; }
};

class SkillTriggerRecordPlayableBehaviour final : public SequenceBehaviour {};

class SkillTriggerRecordPlayableAsset final : public SequenceClip {
 public:
  Ref<SequenceBehaviour> CreateBehaviour(SequenceDirector&, const Ref<SceneObject>&) const override {
    return New<SkillTriggerRecordPlayableBehaviour>();
  }

  int EffectIndx = 1;
  int IntArgs = 100;

 protected:
  float DefaultDuration() const override { return 0.2f; }
};

void RegisterSequenceClipTypes(TypeRegistry& types);

}  // namespace dusk::tools
