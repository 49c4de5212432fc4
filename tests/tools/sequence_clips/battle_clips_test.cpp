/*
 * Exercises the sequence clips of a battle: animator triggers and states, battle sounds, bullets
 * and particle scrubbing. The fixture sets up a caster with an animated hero and a director, and
 * Play wraps clips in a one-track sequence and runs it past its end, so that effects can be
 * checked as soon as it returns. The bullet and particle tests work on the behaviour directly,
 * without playing a sequence.
 */
#include "tools/sequence_clips/battle_clips.h"

#include "app/base/logger.h"
#include "engine/animation/animated_component.h"
#include "engine/animation/clip/animator.h"
#include "engine/animation/particles/particle_system.h"
#include "engine/animation/sequence/sequence_director.h"
#include "engine/container/framework.h"
#include "support/recorded_audio.h"
#include "support/world_test.h"

namespace dusk::tools {
namespace {

/// A caster whose animator goes from "idle" to "attack" on the trigger "Hit", and a director to play clips on it.
class BattleClips : public WorldTest {
 protected:
  BattleClips() : WorldTest({RegisterAnimationTypes, RegisterSequenceClipTypes}) {
    app::TessalLogger::SetEnableLog(true);
    const Ref<SceneObject> caster = SceneObject::Create("Caster");
    // The animator sits on a child of "Caster" and is never given to a clip, so the clips have to
    // find it through the scene.
    animator = SceneObject::Create("Monk", caster->GetTransform())->AddComponent<Animator>();
    const Ref<AnimatorController> controller = New<AnimatorController>();
    // No transition leads to "cast", so a clip can reach it only by naming the state.
    for (const char* state : {"idle", "attack", "cast"}) {
      const Ref<AnimationClip> clip = New<AnimationClip>();
      controller->states.try_emplace(state, AnimatorController::State{clip});
    }
    controller->transitions.push_back({.to = "attack", .trigger = "Hit"});
    animator->SetController(controller);
    director = Spawn<SequenceDirector>("Director");
  }

  /// Plays one track of these clips to its end.
  template <class Track = SequenceTrack>
  void Play(std::vector<Ref<SequenceClip>> clips) {
    const Ref<SequenceAsset> sequence = New<SequenceAsset>();
    const Ref<Track> track = New<Track>();
    track->clips = std::move(clips);
    sequence->tracks.push_back(track);
    director->SetSequence(sequence);
    director->Play();
    // The extra 0.1 s carries playback past the last clip's end. A sequence of 2 s runs for 2.1 s,
    // which is 126 frames.
    Seconds(sequence->Duration() + 0.1f);
  }

  Ref<Animator> animator;
  Ref<SequenceDirector> director;
};

TEST_F(BattleClips, AnimatorClipsSetTheCastersTriggerOrRestartAState) {
  const Ref<AnimatorPlayableAsset> trigger = New<AnimatorPlayableAsset>();
  trigger->playAnimatorEnum = PlayAnimatorEnum::PlayByTrigger;
  trigger->stringValue = "Hit";
  EXPECT_EQ(trigger->Duration(), 2);
  Play<AnimatorTrack>({trigger});
  EXPECT_EQ(animator->CurrentState(), "attack");

  const Ref<AnimatorPlayableCGAsset> by_name = New<AnimatorPlayableCGAsset>();
  by_name->stringValue = "cast";
  by_name->start = 0.5f;
  Play<AnimatorTrackCG>({by_name});
  EXPECT_EQ(animator->CurrentState(), "cast");
  // Half-way through the state, a restart can be told apart from a state that just keeps playing.
  animator->Play("cast", 0.5f);
  ASSERT_EQ(animator->NormalizedTime(), 0.5f);
  // The behaviour is called directly, without frames in between, so the time is still exactly 0
  // when it is checked.
  by_name->CreateBehaviour(*director, {})->OnPlay();
  EXPECT_EQ(animator->NormalizedTime(), 0) << "the state that plays already starts over";

  SceneObject::Find("Caster")->DestroyImmediate();
  Play({by_name});
  // The message appears once for the whole clip, not once per frame.
  EXPECT_EQ(TakeErrors(), "Animator is null\n");
}

TEST_F(BattleClips, SoundClipsPostTheBattleSoundOnlyInTheRunningGameWithAPath) {
  const Ref<AudioActionPlayableAsset> sound = New<AudioActionPlayableAsset>();
  sound->audioName = "swing";
  Play<AudioActionTrack>({sound});
  EXPECT_EQ(TakeErrors(), "") << "previewed without the game's sound service: silent";

  // The sound service exists only from here on; the same clip, silent before, now posts.
  const Ref<RecordedAudio> audio = RecordedAudio::AddTo(StartServices());
  Play({sound});
  EXPECT_EQ(audio->posted, "PlayBattleSound ");
  sound->audioPath = "";
  Play({sound});
  // Still the single entry from before: a sound whose path is refused is logged and not posted.
  EXPECT_EQ(audio->posted, "PlayBattleSound ");
  EXPECT_EQ(TakeErrors(), "不正确的音效路径 \n");
}

TEST_F(BattleClips, BulletClipsHandTheirReferencedBulletToTheirBehaviour) {
  const Ref<SceneObject> arrow = SceneObject::Create("Arrow");
  // The clip stores a name, and the director's references turn it into the scene object when the
  // behaviour is created.
  director->references.insert_or_assign("arrow", arrow);
  const Ref<EntityBulletPlayableAsset> clip = New<EntityBulletPlayableAsset>();
  clip->sourceSceneObject = "arrow";
  clip->MoveTime = 0.4f;
  clip->targetHeroBoneName = battle::BoneEnum::Hit;
  const Ref<BulletPlayableBehavior> behaviour = clip->CreateBehaviour(*director, {}).As<BulletPlayableBehavior>();
  ASSERT_TRUE(behaviour);
  EXPECT_EQ(behaviour->Bullet, arrow);
  EXPECT_EQ(behaviour->TargetHeroBoneName, battle::BoneEnum::Hit);
  EXPECT_EQ(behaviour->MoveTime, 0.4f);
  // Starting at the largest float, it is not exceeded by whatever playback time comes first.
  EXPECT_EQ(behaviour->LastPlayableTime, std::numeric_limits<float>::max());
}

TEST_F(BattleClips, ScrubbingBackwardsRestartsTheParticlesAndForwardsSteps) {
  const Ref<ParticleSystem> particles = Spawn<ParticleSystem>("Sparks");
  particles->duration = 10;
  EffectBulletPlayableBehavior behaviour;
  struct Step {
    float to;
    float expected;
  };
  // From 1.5 to 2 the system steps on by 0.5. Going to 0.5 means starting over and simulating 0.5,
  // and asking for 0.5 again adds nothing.
  for (const Step step : {Step{1.5f, 1.5f}, Step{2, 2}, Step{0.5f, 0.5f}, Step{0.5f, 0.5f}}) {
    behaviour.StartSimulate(step.to, *particles);
    EXPECT_NEAR(particles->PlaybackTime(), step.expected, 1e-5) << step.to;
    EXPECT_EQ(behaviour.LastParticleTime, particles->PlaybackTime());
  }
  // The behaviour last left the system at 0.5 and now finds it at 3. Stepping on by 0.7 - 0.5 =
  // 0.2 would end at 3.2, so the mismatch has to cause a restart.
  particles->SetPlaybackTime(3);
  behaviour.StartSimulate(0.7f, *particles);
  EXPECT_NEAR(particles->PlaybackTime(), 0.7f, 1e-5) << "moved by someone else: played again from its start";
}

}  // namespace
}  // namespace dusk::tools
