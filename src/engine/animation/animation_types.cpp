/*
 * Registers the animation types under the names by which data and scripts reach them, with their
 * enum values, fields, properties and methods. `RegisterAnimationTypes` is the entry point and
 * hands one registry to a describing function for each area. A clip's tracks find their component
 * and property by text, so a changed name breaks the content that uses it. A plain member pointer
 * binds a field straight to its storage, while a getter and setter pair sends each write through
 * the class's own code.
 */
#include "engine/animation/clip/animator.h"
#include "engine/animation/particles/particle_renderer.h"
#include "engine/animation/particles/trail_renderer.h"
#include "engine/animation/sequence/sequence_director.h"
#include "engine/animation/skeleton/skeleton_types.h"
#include "engine/animation/skinned/skinned_animation_player.h"
#include "engine/animation/skinned/skinned_mesh_renderer.h"
#include "engine/animation/tween/transform_tweens.h"
#include "engine/core/types/describe.h"
#include "engine/render/graphics.h"

namespace dusk {

// Lets a particle range be given as one number or as a two-component vector, whose x becomes the
// lower end and y the upper one.
template <>
struct Convert<ParticleRange> {
  static bool Accepts(const Value& value) { return Convert<float>::Accepts(value) || Convert<Vector2>::Accepts(value); }
  static ParticleRange From(const Value& value) {
    // The number is tried first and anything else is taken for a vector, so this relies on
    // `Accepts` having let the value through.
    if (Convert<float>::Accepts(value)) return {value.As<float>()};
    const auto ends = value.As<Vector2>();
    return {ends.x, ends.y};
  }
  // Both ends are written out, so a range that was set from a single number reads back as a
  // vector.
  static Value To(ParticleRange range) { return ToValue(Vector2(range.min, range.max)); }
};

namespace {

// The enumerators of `Ease` are in scope for this function alone, which keeps the table short.
// Those of `PathType` have to stay qualified, because both enums have a `Linear`.
void DescribeTweens(TypeRegistry& types) {
  using enum Ease;
  // clang-format off
  types.Enum<Ease>("Engine.Ease", {
      {"Unset", Unset}, {"Linear", Linear},
      {"InSine", InSine}, {"OutSine", OutSine}, {"InOutSine", InOutSine},
      {"InQuad", InQuad}, {"OutQuad", OutQuad}, {"InOutQuad", InOutQuad},
      {"InCubic", InCubic}, {"OutCubic", OutCubic}, {"InOutCubic", InOutCubic},
      {"InQuart", InQuart}, {"OutQuart", OutQuart}, {"InOutQuart", InOutQuart},
      {"InQuint", InQuint}, {"OutQuint", OutQuint}, {"InOutQuint", InOutQuint},
      {"InExpo", InExpo}, {"OutExpo", OutExpo}, {"InOutExpo", InOutExpo},
      {"InCirc", InCirc}, {"OutCirc", OutCirc}, {"InOutCirc", InOutCirc},
      {"InElastic", InElastic}, {"OutElastic", OutElastic}, {"InOutElastic", InOutElastic},
      {"InBack", InBack}, {"OutBack", OutBack}, {"InOutBack", InOutBack},
      {"InBounce", InBounce}, {"OutBounce", OutBounce}, {"InOutBounce", InOutBounce},
      {"Flash", Flash}, {"InFlash", InFlash}, {"OutFlash", OutFlash}, {"InOutFlash", InOutFlash}});
  // clang-format on
  types.Enum<PathType>("Engine.PathType", {{"Linear", PathType::Linear}, {"CatmullRom", PathType::CatmullRom}});
  // `EvenWhenEnded` marks the method just before it, so it is repeated for `Kill` and `Complete`.
  // `Duration` has a getter and no setter: it can be read but not assigned.
  types.Class<Tween>("Engine.Tween")
      .Property("Duration", &Tween::TotalDuration)
      .Method("Kill", &Tween::Kill)
      .EvenWhenEnded()
      .Method("Complete", &Tween::Complete)
      .EvenWhenEnded();
}

void DescribeClips(TypeRegistry& types) {
  using enum WrapMode;
  // `Loop` and `PingPong` are the modes that repeat. `AnimationClip::WrappedTime` treats the other
  // three alike and holds the end of the clip.
  types.Enum<WrapMode>(
      "Engine.WrapMode",
      {{"Default", Default}, {"Once", Once}, {"Loop", Loop}, {"PingPong", PingPong}, {"ClampForever", ClampForever}});
  // The fields stand in the order of a key's list form: `[0.3, 1, "OutBack"]` is the time 0.3, the
  // value 1 and the ease. Keep that order when adding a field.
  types.Record<Keyframe>("Engine.Keyframe")
      .Field("time", &Keyframe::time)
      .Field("value", &Keyframe::value)
      .Field("ease", &Keyframe::ease);
  // Again in the order of the list form: `[0.2, "Vibrate", 1]` calls `Vibrate` with 1 at 0.2
  // seconds. With a nil argument the method is called with none.
  types.Record<ClipEvent>("Engine.ClipEvent")
      .Field("time", &ClipEvent::time)
      .Field("function", &ClipEvent::function)
      .Field("argument", &ClipEvent::argument);
  // `Length`, `Tracks` and `Events` go through setters, so input is checked before it is stored.
  // `Length` may read back longer than it was set: with the last key at 2 seconds, setting 1 still
  // reads 2. A member pointer carries no default arguments, so the weight of 1 for `Sample` is
  // repeated here and must agree with the header.
  types.Class<AnimationClip, Asset>("Engine.AnimationClip")
      .Constructor<>()
      .Field("Length", &AnimationClip::Length, &AnimationClip::SetLength)
      .Field("Wrap", &AnimationClip::wrap_mode)
      .Field("Tracks", &AnimationClip::Tracks, &AnimationClip::SetTracks)
      .Field("Events", &AnimationClip::Events, &AnimationClip::SetEvents)
      .Method("Sample", &AnimationClip::Sample)
      .Defaults(1);
}

void DescribeControllers(TypeRegistry& types) {
  using State = AnimatorController::State;
  using Transition = AnimatorController::Transition;
  using enum AnimatorController::Compare;
  // A nested type is registered under its owner's name, a plus sign and its own name. The animator
  // compares for equality when a value is none of the other three.
  types.Enum<AnimatorController::Compare>(
      "Engine.AnimatorController+Compare",
      {{"Equal", Equal}, {"NotEqual", NotEqual}, {"Greater", Greater}, {"Less", Less}});
  // The speed multiplies the time that the state's clip advances: at 2, a clip of 3 seconds is
  // over in 1.5.
  types.Record<State>("Engine.AnimatorController+AnimatorState")
      .Field("clip", &State::clip)
      .Field("speed", &State::speed);
  // All conditions of a transition must hold together. An empty `from` fits every state, and an
  // empty `trigger` or `parameter` asks for nothing. `exitTime` counts in lengths of the current
  // clip, so 0.5 waits for the first half to pass, whereas `fade` is in seconds.
  types.Record<Transition>("Engine.AnimatorController+AnimatorTransition")
      .Field("from", &Transition::from)
      .Field("to", &Transition::to)
      .Field("trigger", &Transition::trigger)
      .Field("parameter", &Transition::parameter)
      .Field("compare", &Transition::compare)
      .Field("value", &Transition::value)
      .Field("exitTime", &Transition::exit_time)
      .Field("fade", &Transition::fade);
  // These fields have no setters, so editing them does not reset an animator that uses the
  // controller. It looks its state up by name at every step and sees the edit on its next advance.
  // With an empty `Default`, playback begins in the first state.
  types.Class<AnimatorController, Asset>("Engine.AnimatorController")
      .Constructor<>()
      .Field("States", &AnimatorController::states)
      .Field("Transitions", &AnimatorController::transitions)
      .Field("Default", &AnimatorController::default_state);
}

void DescribeAnimator(TypeRegistry& types) {
  // Assigning `Controller` runs `SetController`, which clears the playback, triggers and
  // parameters, so parameters have to be set after it. The four properties are worked out from the
  // controller and the playback, and have no setters. `Advance` is what moves an animator whose
  // `UpdateMode` is `Manual`.
  types.Class<Animator, AnimatedComponent>("Engine.Animator")
      .Field("Controller", &Animator::Controller, &Animator::SetController)
      .Field("Speed", &Animator::speed)
      .Property("Clips", &Animator::Clips)
      .Property("CurrentState", &Animator::CurrentState)
      .Property("NormalizedTime", &Animator::NormalizedTime)
      .Property("StateLength", &Animator::StateLength)
      .Method("HasState", &Animator::HasState)
      .Method("Play", &Animator::Play)
      .Method("CrossFade", &Animator::CrossFade)
      .Method("SetTrigger", &Animator::SetTrigger)
      .Method("ResetTrigger", &Animator::ResetTrigger)
      .Method("GetFloat", &Animator::GetFloat)
      .Method("GetInteger", &Animator::GetInteger)
      .Method("GetBool", &Animator::GetBool)
      .Method("SetFloat", &Animator::SetFloat)
      .Method("SetInteger", &Animator::SetInteger)
      .Method("SetBool", &Animator::SetBool)
      .Method("Advance", &Animator::Advance);
}

// Adds the authored settings to a description that the caller has already begun. The reference
// matters: the fields must land in that same class and not in a copy.
void DescribeParticleSettings(Description<ParticleSystem>& type) {
  // `RandomSeed` is the one setting here with accessors. The others are written straight to their
  // members, so the system gets no call when they change.
  type.Field("Duration", &ParticleSystem::duration)
      .Field("Looping", &ParticleSystem::looping)
      .Field("PlayOnAwake", &ParticleSystem::play_on_awake)
      .Field("WorldSpace", &ParticleSystem::world_space)
      .Field("MaxParticles", &ParticleSystem::max_particles)
      .Field("RandomSeed", &ParticleSystem::RandomSeed, &ParticleSystem::SetRandomSeed)
      .Field("EmissionEnabled", &ParticleSystem::emission_enabled)
      .Field("Rate", &ParticleSystem::rate)
      .Field("Bursts", &ParticleSystem::bursts)
      .Field("Shape", &ParticleSystem::shape)
      .Field("Radius", &ParticleSystem::radius)
      .Field("ConeAngle", &ParticleSystem::cone_angle)
      .Field("BoxSize", &ParticleSystem::box_size)
      .Field("Lifetime", &ParticleSystem::lifetime)
      .Field("Speed", &ParticleSystem::speed)
      .Field("Size", &ParticleSystem::size)
      .Field("Rotation", &ParticleSystem::rotation)
      .Field("Spin", &ParticleSystem::spin)
      .Field("Color", &ParticleSystem::color)
      .Field("Gravity", &ParticleSystem::gravity)
      .Field("Drag", &ParticleSystem::drag)
      .Field("ColorOverLifetime", &ParticleSystem::color_over_lifetime)
      .Field("SizeOverLifetime", &ParticleSystem::size_over_lifetime);
}

void DescribeParticles(TypeRegistry& types) {
  using Burst = ParticleSystem::Burst;
  using enum ParticleSystem::Shape;
  types.Enum<ParticleSystem::Shape>("Engine.ParticleSystem+EmitterShape",
                                    {{"Circle", Circle}, {"Sphere", Sphere}, {"Cone", Cone}, {"Box", Box}});
  types.Record<Burst>("Engine.ParticleSystem+Burst").Field("time", &Burst::time).Field("count", &Burst::count);
  // The state of the running system and its methods are described first, then the returned
  // description is passed on for the settings. Each `Defaults` belongs to the method before it and
  // fills its last parameters, so moving a line between the two would give the values to another
  // method.
  DescribeParticleSettings(types.Class<ParticleSystem, AnimatedComponent>("Engine.ParticleSystem")
                               .Property("Time", &ParticleSystem::PlaybackTime, &ParticleSystem::SetPlaybackTime)
                               .Property("IsPlaying", &ParticleSystem::IsPlaying)
                               .Property("IsPaused", &ParticleSystem::IsPaused)
                               .Property("ParticleCount", &ParticleSystem::ParticleCount)
                               .Method("Emit", &ParticleSystem::Emit)
                               .Method("IsAlive", &ParticleSystem::IsAlive)
                               .Defaults(true)
                               .Method("Play", &ParticleSystem::Play)
                               .Defaults(true)
                               .Method("Pause", &ParticleSystem::Pause)
                               .Defaults(true)
                               .Method("Stop", &ParticleSystem::Stop)
                               .Defaults(true)
                               .Method("Clear", &ParticleSystem::Clear)
                               .Defaults(true)
                               .Method("Simulate", &ParticleSystem::Simulate)
                               .Defaults(true, true));
  // The particle and trail renderers are based on `Renderer`, not on `AnimatedComponent`, so they
  // have no `UpdateMode`.
  types.Class<ParticleRenderer, Renderer>("Engine.ParticleRenderer").Field("Sprite", &ParticleRenderer::sprite);
  // `Time` is a plain stored setting here, unlike the `Time` of a particle system or a sequence
  // director, which goes through playback accessors.
  types.Class<TrailRenderer, Renderer>("Engine.TrailRenderer")
      .Field("Time", &TrailRenderer::time)
      .Field("MinDistance", &TrailRenderer::min_distance)
      .Field("StartWidth", &TrailRenderer::start_width)
      .Field("EndWidth", &TrailRenderer::end_width)
      .Field("StartColor", &TrailRenderer::start_color)
      .Field("EndColor", &TrailRenderer::end_color)
      .Method("Clear", &TrailRenderer::Clear);
}

void DescribeSequences(TypeRegistry& types) {
  // The base holds the placement that both kinds of clip share, so the two descriptions below add
  // only what each of them plays.
  types.Class<SequenceClip>("Engine.SequenceClip")
      .Field("Start", &SequenceClip::start)
      .Field("Duration", &SequenceClip::duration);
  types.Class<SequenceAnimationClip, SequenceClip>("Engine.SequenceAnimationClip")
      .Field("Clip", &SequenceAnimationClip::clip);
  types.Class<SequenceControlClip, SequenceClip>("Engine.SequenceControlClip")
      .Field("Source", &SequenceControlClip::source);
  types.Class<SequenceTrack>("Engine.SequenceTrack")
      .Field("Name", &SequenceTrack::name)
      .Field("Path", &SequenceTrack::path)
      .Field("Clips", &SequenceTrack::clips);
  // The duration of a whole sequence can only be read, while that of a single clip above is an
  // ordinary field.
  types.Class<SequenceAsset, Asset>("Engine.SequenceAsset")
      .Field("Tracks", &SequenceAsset::tracks)
      .Property("Duration", &SequenceAsset::Duration);

  // `Sequence` and `Time` are assigned through setters, so the director can react to a new asset
  // or a jump in time. `Play`, `Pause` and `Stop` control the playback, and `Advance` moves it by
  // hand when `UpdateMode` is `Manual`.
  types.Class<SequenceDirector, AnimatedComponent>("Engine.SequenceDirector")
      .Field("Sequence", &SequenceDirector::Sequence, &SequenceDirector::SetSequence)
      .Field("PlayOnAwake", &SequenceDirector::play_on_awake)
      .Field("Loop", &SequenceDirector::loop)
      .Field("Bindings", &SequenceDirector::bindings)
      .Field("References", &SequenceDirector::references)
      .Property("Time", &SequenceDirector::PlaybackTime, &SequenceDirector::SetPlaybackTime)
      .Property("Duration", &SequenceDirector::Duration)
      .Property("IsPlaying", &SequenceDirector::IsPlaying)
      .Property("OnStopped", &SequenceDirector::on_stopped)
      .Method("Play", &SequenceDirector::Play)
      .Method("Pause", &SequenceDirector::Pause)
      .Method("Stop", &SequenceDirector::Stop)
      .Method("Advance", &SequenceDirector::Advance)
      .Method("BindTrack", &SequenceDirector::BindTrack);
}

void DescribeSkinning(TypeRegistry& types) {
  // `SharedMesh` alone has a setter, so that a change of mesh passes through the renderer. The
  // bones and bounds are written directly.
  types.Class<SkinnedMeshRenderer, Renderer>("Engine.SkinnedMeshRenderer")
      .Field("SharedMesh", &SkinnedMeshRenderer::SharedMesh, &SkinnedMeshRenderer::SetSharedMesh)
      .Field("Bones", &SkinnedMeshRenderer::bones)
      .Field("RootBone", &SkinnedMeshRenderer::root_bone)
      .Field("LocalBounds", &SkinnedMeshRenderer::local_bounds)
      .Field("UpdateWhenOffscreen", &SkinnedMeshRenderer::update_when_offscreen)
      .Method("BakeMesh", &SkinnedMeshRenderer::BakeMesh);
  // `Clips` is a writable field here, whereas the animator's property of that name is a read-only
  // list gathered from its controller. The player is no `Animator`, so it describes its own
  // `Play`, `CrossFade` and `Advance`.
  types.Class<SkinnedAnimationPlayer, AnimatedComponent>("Engine.SkinnedAnimationPlayer")
      .Field("Clips", &SkinnedAnimationPlayer::clips)
      .Field("DefaultClip", &SkinnedAnimationPlayer::default_clip)
      .Field("Speed", &SkinnedAnimationPlayer::speed)
      .Property("IsInitialized", &SkinnedAnimationPlayer::IsInitialized)
      .Property("CurrentClip", &SkinnedAnimationPlayer::CurrentClip)
      .Property("NormalizedTime", &SkinnedAnimationPlayer::NormalizedTime)
      .Property("OnAnimationEvent", &SkinnedAnimationPlayer::on_animation_event)
      .Method("Initialize", &SkinnedAnimationPlayer::Initialize)
      .Method("Play", &SkinnedAnimationPlayer::Play)
      .Method("CrossFade", &SkinnedAnimationPlayer::CrossFade)
      .Method("Advance", &SkinnedAnimationPlayer::Advance);
}

}  // namespace

// Keep the shared parts ahead of the areas that build on them: first the render types, then the
// clock and `AnimatedComponent`, which the animator, particle system, sequence director and
// skinned player name as their base.
void RegisterAnimationTypes(TypeRegistry& types) {
  using enum AnimationClock;
  types.Include(RegisterRenderTypes);
  types.Enum<AnimationClock>("Engine.AnimationClock", {{"Scaled", Scaled}, {"Manual", Manual}, {"Unscaled", Unscaled}});
  types.Class<AnimatedComponent, Component>("Engine.AnimatedComponent")
      .Field("UpdateMode", &AnimatedComponent::update_mode);

  DescribeTweens(types);
  DescribeClips(types);
  DescribeControllers(types);
  DescribeAnimator(types);
  DescribeParticles(types);
  DescribeSequences(types);
  DescribeSkeletons(types);
  DescribeSkinning(types);
}

}  // namespace dusk
