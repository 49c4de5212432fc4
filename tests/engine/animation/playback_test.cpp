/*
 * Builds small scenes from JSON text and checks what clips, animators, particles, trails,
 * skeletons and sequences make of them as time is stepped by hand. The fixture's Make creates a
 * root object with the component under test and a child "Arm" with a particle system, and leaves
 * both in root and arm for the checks that follow. Time passes through Frames and Seconds, or
 * through direct calls such as Sample, Advance and Simulate. Steps of 0.25 are exact in binary, so
 * many results are compared without a tolerance. Drawing tests hand a DrawList to Submit and
 * inspect the vertices or commands that it collects.
 */
#include "engine/animation/clip/animator.h"
#include "engine/animation/particles/particle_renderer.h"
#include "engine/animation/particles/particle_system.h"
#include "engine/animation/particles/trail_renderer.h"
#include "engine/animation/sequence/sequence_director.h"
#include "engine/animation/skeleton/skeleton_animation.h"
#include "engine/core/types/json.h"
#include "engine/scene/instantiate.h"
#include "support/allocations.h"
#include "support/world_test.h"

namespace dusk {
namespace {

using testing::HasSubstr;

class PlaybackTest : public WorldTest {
 protected:
  PlaybackTest() : WorldTest({RegisterAnimationTypes}) {}

  // The fields are pasted in after a comma, so they must hold at least one JSON member.
  static Ref<AnimationClip> Clip(const std::string& fields) {
    return ReadObject(ParseJson(R"({"type": "AnimationClip", )" + fields + "}")).As<AnimationClip>();
  }
  /// A component on an object that has the child "Arm", with a particle system that is at rest.
  template <class T>
  Ref<T> Make(const std::string& component) {
    // An empty component text leaves the list empty, which still gives an object with a Transform.
    // Root is set first because the search for "Arm" starts from it.
    root = Instantiate(*ReadTemplate(ParseJson(R"({"name": "Root", "components": [)" + component + R"(], "children": [
      {"name": "Arm", "components": [{"type": "ParticleSystem", "PlayOnAwake": false, "Rate": 0, "Lifetime": 99}]}]})")));
    arm = root->GetTransform().Find("Arm");
    return root->GetComponent<T>();
  }
  // The looping idle clip moves x from 0 to 1 in a second. The attack clip is 2 seconds long but
  // runs at speed 2, so it reaches its exit time after 1 second. Transitions without "from" are
  // tried from other states too.
  Ref<Animator> MakeAnimator() {
    return Make<Animator>(R"({"type": "Animator", "Controller": {"$type": "AnimatorController",
      "States": {
        "idle": {"clip": {"$type": "AnimationClip", "Wrap": "Loop", "Tracks": {"LocalPosition.x": [[0, 0], [1, 1]]}}},
        "attack": {"speed": 2, "clip": {"$type": "AnimationClip", "Tracks": {"LocalPosition.x": [[0, 10], [2, 30]]}}},
        "die": {}},
      "Transitions": [{"to": "idle", "trigger": "IsToIdle"}, {"from": "attack", "to": "idle", "exitTime": 1},
                      {"to": "die", "parameter": "status", "value": 2}]}})");
  }
  float X() const { return root->GetTransform().LocalPosition().x; }

  // Weak handles that Make fills in, so X() and the checks on arm need a call of Make first.
  Weak<SceneObject> root;
  Weak<Transform> arm;
};

// Sampled halfway, InQuad gives 4 * 0.5 * 0.5 = 1 for the scale. The switch for Active holds its
// last key, so it is false from 0.5 until 0.6. The colour goes from opaque black to transparent
// red, which halves both red and alpha.
TEST_F(PlaybackTest, ClipWritesAnyDescribedProperty) {
  Make<Transform>("");
  Clip(R"("Tracks": {"LocalScale": [[0, 0], [1, 4, "InQuad"]], "Arm:LocalPosition": [[0, [0, 0]], [1, [2, 4]]],
    "Arm:LocalPosition.z": [[0, 7]], "Arm:Active": [[0, true], [0.5, false], [0.6, true]],
    "Arm:ParticleSystem.Color": [[0, "#000000"], [1, "#FF000000"]],
    "Arm:Engine.ParticleSystem.MaxParticles": [[0, 0], [1, 10]]})")
      ->Sample(*root, 0.5f);
  EXPECT_EQ(root->GetTransform().LocalScale(), Vector3(1));
  EXPECT_EQ(arm->LocalPosition(), Vector3(1, 2, 7));
  EXPECT_FALSE(arm->GetSceneObject().ActiveSelf());
  EXPECT_EQ(arm->GetComponent<ParticleSystem>()->color, (Color{0.5f, 0, 0, 0.5f}));
  EXPECT_EQ(arm->GetComponent<ParticleSystem>()->max_particles, 5);
}

// The clips fail while they are read, before there is an object: a track without a property, an
// unknown component, keys that go back in time, no keys, and an unknown property.
TEST_F(PlaybackTest, BadTracksAreNamed) {
  for (const char* track :
       {R"("Nope": [[0, 1]])", R"("Nope.Color": [[0, 1]])", R"("Nope:LocalScale": [[1, 1], [0, 1]])",
        R"("Nope:LocalScale": [])", R"("Nope:WorldScale": [[0, 1]])"}) {
    EXPECT_THAT([&] { Clip(std::string(R"("Tracks": {)") + track + "}"); },
                testing::ThrowsMessage<BadValue>(HasSubstr("Nope")));
  }
  Make<Transform>("");
  // A path that leads to no child can only be noticed when sampling. It is reported by the track's
  // name, and the other track is still written.
  const auto clip = Clip(R"("Tracks": {"Leg:LocalScale": [[0, 1]], "LocalPosition.x": [[0, 3]]})");
  clip->Sample(*root, 0);
  EXPECT_THAT(TakeErrors(), HasSubstr("Leg:LocalScale"));
  clip->Sample(*root, 0);
  EXPECT_EQ(X(), 3);
}

TEST_F(PlaybackTest, EventsFireOnceForEachLap) {
  Make<Transform>("");
  const auto clip = Clip(R"("Wrap": "Loop", "Events": [[0, "Emit", 1], [1, "Emit", 10]])");
  // Ten touching windows cover 0 to 2.5. The event at 0 fires at 0, 1 and 2, and the one at 1
  // fires at 1 and 2, so 3 * 1 + 2 * 10 = 23 particles.
  for (double time = 0; time < 2.5; time += 0.25) clip->FireEvents(arm->GetSceneObject(), time, time + 0.25);
  EXPECT_EQ(arm->GetComponent<ParticleSystem>()->ParticleCount(), 23);
}

TEST_F(PlaybackTest, AnimatorFollowsStatesTriggersAndParameters) {
  const Ref<Animator> animator = MakeAnimator();
  Frames(5, 0.25f);
  // Normalized time goes on counting laps, while the looped clip is sampled at 0.25.
  EXPECT_EQ(animator->NormalizedTime(), 1.25f);
  EXPECT_EQ(X(), 0.25f);

  animator->SetTrigger("IsToIdle");
  Frames(1, 0.25f);
  EXPECT_EQ(X(), 0.5f) << "the state that is playing does not restart";
  animator->Play("attack");
  Frames(2, 0.25f);
  // Half a second at speed 2 is 1 second of the clip, halfway from 10 to 30. A leftover trigger
  // would have led back to idle.
  EXPECT_EQ(X(), 20) << "and the trigger was used up";
  // Playing the current state again does not rewind it: 0.5 + 0.75 seconds pass the exit time of
  // 1, whereas a fresh start would still be in attack.
  animator->Play("attack");
  Frames(3, 0.25f);
  EXPECT_EQ(animator->CurrentState(), "idle");

  animator->SetInteger("status", 2);
  Frames();
  EXPECT_EQ(animator->CurrentState(), "die");
  // Switching the object off and on starts the animator afresh, and the status of 2 set earlier
  // must not lead back to die.
  root->SetActive(false);
  root->SetActive(true);
  Frames();
  EXPECT_EQ(animator->CurrentState(), "idle");
}

TEST_F(PlaybackTest, TriggersThatAreResetTakeNoTransition) {
  const Ref<Animator> animator = MakeAnimator();
  animator->Play("attack");
  animator->SetTrigger("IsToIdle");
  animator->ResetAllTriggers();
  Frames(1, 0.25f);
  EXPECT_EQ(animator->CurrentState(), "attack");
  // The same trigger works once it is set again. Only half a second of attack has played by then,
  // so the exit time cannot be what leads to idle.
  animator->SetTrigger("IsToIdle");
  Frames(1, 0.25f);
  EXPECT_EQ(animator->CurrentState(), "idle");
}

TEST_F(PlaybackTest, AnimatorRunsOnTheClockItIsGivenAndFades) {
  const Ref<Animator> animator = MakeAnimator();
  // A frame adds nothing at time scale 0, but a direct Advance does, and so does a frame on the
  // unscaled clock: 0.25 + 0.25 = 0.5.
  Time::SetTimeScale(0);
  Frames(1, 0.25f);
  EXPECT_EQ(X(), 0);
  animator->Advance(0.25f);
  animator->update_mode = AnimationClock::Unscaled;
  Frames(1, 0.25f);
  EXPECT_EQ(X(), 0.5f);
  animator->CrossFade("attack", 0.5f);
  Frames(1, 0.25f);
  // Half of the fade has passed, so both states weigh the same: idle has gone on to 0.75 and
  // attack is at 10 + 5 = 15.
  EXPECT_EQ(X(), (0.75f + 15) / 2);
}

TEST_F(PlaybackTest, ParticlesLiveOutTheirTimeAndCanBeSteppedByHand) {
  const auto system = Make<ParticleSystem>(R"({"type": "ParticleSystem", "Looping": false, "Duration": 1, "Rate": 10.5,
    "Bursts": [[0, 5]], "Lifetime": 2, "Speed": [1, 3], "RandomSeed": 7})");
  Seconds(1.5f);
  // One second at 10.5 gives 10 whole particles, and the burst adds 5. None has reached its
  // lifetime of 2 yet.
  EXPECT_EQ(system->ParticleCount(), 15);
  const Vector3 played = system->Particles().front().position;
  Seconds(1.6f);
  // After 3.1 seconds even a particle born at the end of the first second has died.
  EXPECT_FALSE(system->IsAlive());

  // The last argument starts the system over. The fixed seed brings the same particles back, up to
  // the small differences of other step sizes.
  system->Simulate(1.5f, false, true);
  Seconds(3);
  EXPECT_EQ(system->ParticleCount(), 15) << "it stays paused";
  EXPECT_NEAR(glm::distance(system->Particles().front().position, played), 0, 1e-3);
  // The request is cut to the default limit of 1000, and adding it to the 15 living particles must
  // not overflow.
  system->Emit(INT32_MAX);
  EXPECT_EQ(system->ParticleCount(), 1000);

  // Stepped by hand in every frame, as effects on their own clock are, a system alone lists nothing to do it.
  system->Simulate(0.5f, false, true);
  const int emitted = system->ParticleCount();
  const int64_t allocations = AllocationsDuring([&] {
    for (int i = 0; i < 5; ++i) system->Simulate(0.02f, false, false);
  });
  EXPECT_EQ(allocations, 0);
  // From 0.5 to 0.6 seconds the rate's total grows from 5.25 to 6.3, so one more whole particle is
  // due.
  EXPECT_GT(system->ParticleCount(), emitted) << "it goes on emitting";
}

TEST_F(PlaybackTest, TrailNarrowsBehindItsObjectAndRunsOut) {
  const auto trail = Make<TrailRenderer>(R"({"type": "TrailRenderer", "Time": 1, "StartWidth": 2, "EndWidth": 0})");
  for (const float x : {0, 1, 2}) {
    root->GetTransform().SetPosition({x, 0, 0});
    Frames(1, 0.25f);
  }
  DrawList list;
  trail->Submit(list);
  // Three points make two segments of two triangles each, which is 12 indexes.
  ASSERT_EQ(list.Indexes().size(), 12u);
  // The newest point has half of the start width, 1, on either side. The oldest is 0.5 seconds
  // into its time of 1, so its width is 1 and its half 0.5.
  EXPECT_EQ(list.Vertices().front().position, Vector3(2, -1, 0));
  EXPECT_EQ(list.Vertices().back().position, Vector3(0, 0.5f, 0));
  // In 1.25 seconds the old points outlive their time, and only the one at the object remains.
  Frames(5, 0.25f);
  EXPECT_EQ(trail->PointCount(), 1);
  root->SetActive(false);
  EXPECT_EQ(trail->PointCount(), 0) << "a pooled object would draw a line from where it was last";
}

TEST_F(PlaybackTest, TrailsAndParticlesAreDrawnOnceWithEachMaterial) {
  const auto trail = Make<TrailRenderer>(R"({"type": "TrailRenderer", "Time": 1})");
  const Ref<ParticleRenderer> particles = arm->GetSceneObject().AddComponent<ParticleRenderer>();
  arm->GetSceneObject().GetComponent<ParticleSystem>()->Emit(3);
  for (const float x : {0, 1, 2}) {
    root->GetTransform().SetPosition({x, 0, 0});
    Frames(1, 0.25f);
  }
  const Ref<Material> body = New<Material>();
  const Ref<Material> glow = New<Material>();
  for (Renderer* renderer : std::initializer_list<Renderer*>{trail.Live(), particles.Live()}) {
    renderer->SetSharedMaterials({body, glow});
    DrawList list;
    renderer->Submit(list);
    ASSERT_EQ(list.Commands().size(), 2u) << (renderer == trail.Live() ? "trail" : "particles");
    EXPECT_EQ(list.Commands()[0].paint.material, body.Live());
    EXPECT_EQ(list.Commands()[1].paint.material, glow.Live());
    // Each material draws the whole shape, not a share of it.
    EXPECT_EQ(list.Commands()[0].index_count, list.Commands()[1].index_count);
    list = {};
    // With a slot chosen, Submit adds only the command of that material.
    list.SetMaterialSlot(1);
    renderer->Submit(list);
    ASSERT_EQ(list.Commands().size(), 1u);
    EXPECT_EQ(list.Commands()[0].paint.material, glow.Live());
  }
}

TEST_F(PlaybackTest, ASkeletonIsDrawnOnceWithEachMaterialOrItsReplacement) {
  const auto figure = Make<SkeletonAnimation>(R"({"type": "SkeletonAnimation", "Data": {"$type": "SkeletonData",
      "Bones": [{"name": "body"}], "Slots": [{"name": "torso", "bone": "body", "attachment": "plate"}],
      "Skins": {"default": {"torso/plate": {"sprite": {"$type": "Sprite"}}}}}})");
  // The sprite in the JSON has no texture, so it gets one here before drawing.
  figure->GetSkeleton().Pieces().at(0).sprite->texture = New<Texture>(2, 2);
  const auto renderer = root->GetComponent<SkeletonMeshRenderer>();
  const Ref<Material> body = New<Material>();
  const Ref<Material> glow = New<Material>();
  const Ref<Material> lit = New<Material>();
  renderer->SetSharedMaterials({body, glow});
  // The override replaces glow when drawing, while the shared materials stay as they were set.
  renderer->material_overrides[glow] = lit;
  DrawList list;
  renderer->Submit(list);
  ASSERT_EQ(list.Commands().size(), 2u);
  EXPECT_EQ(list.Commands()[0].paint.material, body.Live());
  EXPECT_EQ(list.Commands()[1].paint.material, lit.Live());
  list = {};
  list.SetMaterialSlot(0);
  renderer->Submit(list);
  ASSERT_EQ(list.Commands().size(), 1u);
  EXPECT_EQ(list.Commands()[0].paint.material, body.Live());

  // A skin that the skeleton has not is refused by name, and the one shown stays.
  Scripts().Globals().Set("figure", figure);
  EXPECT_THAT(LuaError("figure.Skeleton.Skin = 'gold'"),
              testing::HasSubstr("Skeleton.Skin: Skin must name a skin of the skeleton"));
  EXPECT_THAT(LuaError("figure.Skeleton.Skin = 'gold'"), testing::HasSubstr(", got the text \"gold\""));
  EXPECT_EQ(Lua("figure.Skeleton.Skin = 'default'; return figure.Skeleton.Skin"), Value(std::string("default")));
}

TEST_F(PlaybackTest, DirectorPlaysSeeksAndStops) {
  const auto director = Make<SequenceDirector>(R"({"type": "SequenceDirector", "Sequence": {"$type": "SequenceAsset",
    "Tracks": [
      {"$type": "SequenceTrack", "Name": "Mover", "Clips": [{"$type": "SequenceAnimationClip", "Start": 1,
        "Clip": {"$type": "AnimationClip", "Tracks": {"LocalPosition.x": [[0, 10], [1, 20]]}}}]},
      {"$type": "SequenceTrack", "Path": "Arm", "Clips": [{"$type": "SequenceControlClip", "Start": 1, "Duration": 2}]}
    ]}})");
  // The animation clip ends at 1 + 1 = 2 and the control clip at 1 + 2 = 3, and the later end
  // counts.
  EXPECT_EQ(director->Duration(), 3);
  director->Play();
  Frames(2, 0.25f);
  // At 0.5 seconds the control clip has not begun, so it keeps its object switched off.
  EXPECT_FALSE(arm->GetSceneObject().ActiveSelf());
  Frames(4, 0.25f);
  // At 1.5 seconds the clip is half a second in, halfway from 10 to 20. Its last value stays after
  // the sequence has ended.
  EXPECT_EQ(X(), 15);
  EXPECT_TRUE(arm->GetSceneObject().ActiveSelf());
  Frames(6, 0.25f);
  EXPECT_EQ(X(), 20);
  EXPECT_FALSE(director->IsRunning());

  EXPECT_TRUE(director->BindTrack("Mover", arm.Get()));
  director->Play();
  director->SetPlaybackTime(3);
  EXPECT_EQ(arm->LocalPosition().x, 20) << "a jump to the end shows the end at once";
}

TEST_F(PlaybackTest, DirectorBindsTheFirstOrEveryTrackOfAName) {
  const auto director = Make<SequenceDirector>(R"({"type": "SequenceDirector", "Sequence": {"$type": "SequenceAsset",
    "Tracks": [
      {"$type": "SequenceTrack", "Name": "Mover", "Clips": [{"$type": "SequenceAnimationClip",
        "Clip": {"$type": "AnimationClip", "Tracks": {"LocalPosition.x": [[0, 0], [1, 20]]}}}]},
      {"$type": "SequenceTrack", "Name": "Mover", "Clips": [{"$type": "SequenceAnimationClip",
        "Clip": {"$type": "AnimationClip", "Tracks": {"LocalPosition.y": [[0, 0], [1, 30]]}}}]}
    ]}})");
  // Both tracks are called "Mover", one moving x and the other y. Binding the first gives the
  // subject x alone, and binding all gives both. Six frames are 1.5 seconds, past the last keys at
  // 1.
  for (const auto& [bind, end] : {std::pair(&SequenceDirector::BindFirstTrack, Vector3(20, 0, 0)),
                                  std::pair(&SequenceDirector::BindTrack, Vector3(20, 30, 0))}) {
    // A new subject in each pass starts at the origin, so no movement of the pass before is
    // counted.
    const auto subject = SceneObject::Create();
    EXPECT_TRUE((*director.*bind)("Mover", subject.Get()));
    director->Play();
    Frames(6, 0.25f);
    EXPECT_EQ(subject->GetTransform().LocalPosition(), end);
  }
}

}  // namespace
}  // namespace dusk
