/*
 * Runs tweens, skeletal animations and authored sequences on scene objects, and routes their
 * endings back to callers. Except for To, the tween methods build a tween and pass it to Record,
 * which stops the earlier one of that kind on the object and leaves the callback with the new
 * tween. Skeletal playback keeps its callbacks in a table under the track entry, where the
 * skeleton's signals reach them through Notify. Sequences are handed to a TimeLineBeh on the
 * object itself.
 */
#include "app/animation/animation_system.h"

#include "app/base/logger.h"
#include "engine/animation/sequence/sequence_director.h"
#include "engine/animation/skeleton/skeleton_animation.h"
#include "engine/animation/tween/transform_tweens.h"
#include "engine/core/text.h"
#include "engine/core/types/value.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_events.h"

namespace dusk::explore {
namespace {

using app::TessalLogger;

constexpr std::string_view kNoDirector = "没有timeline组件";

Ref<SkeletonAnimation> FigureOn(SceneObject* object) {
  return IsLive(object) ? object->GetComponent<SkeletonAnimation>() : nullptr;
}

Skeleton& RequireSkeleton(SceneObject* object) {
  if (const auto figure = FigureOn(object)) return figure->GetSkeleton();
  throw BadValue::Must("the object", "carry a skeletal animation",
                       object ? Format("\"{0}\" without one", object->Name()) : std::string("nil"));
}

// Skips the work without a word when the object is null, destroyed or has no skeletal animation;
// RequireSkeleton is the variant that throws. The work runs before this returns, which lets
// callers capture locals by reference.
template <class F>
void WithSkeleton(SceneObject* object, F work) {
  if (const auto figure = FigureOn(object)) app::LoggingErrors([&] { work(figure->GetSkeleton()); });
}

}  // namespace

template <class Row>
Row& AnimationSystem::SweptTable<Row>::operator[](const Object& key) {
  // The threshold starts at 0, so the first access sweeps an empty table and sets it to 16. If 16
  // rows are later found and 6 of them are dead, 10 stay and the next sweep waits for 36. Sweeping
  // before the lookup keeps the returned reference valid.
  if (rows.size() >= sweep_at) {
    std::erase_if(rows, [](const auto& row) { return row.second.subject.IsEmpty(); });
    sweep_at = 2 * rows.size() + 16;
  }
  return rows[key.InstanceId()];
}

void AnimationSystem::Record(std::string_view kind, const SceneObject& object, Tween& tween, Action complete) {
  // The row already names the new tween when the old one is killed. A new row, or one whose tween
  // is gone, yields an empty Weak and nothing is killed.
  if (const Weak<Tween> replaced = std::exchange(tween_dict_[kind][object].subject, tween)) replaced->Kill();
  tween.OnComplete(std::move(complete));
}

void AnimationSystem::To(Callback<float()> getter, Callback<void(float)> setter, float end_value, float duration,
                         Ease ease) {
  Tween::To<float>(std::move(getter), std::move(setter), end_value, duration)->SetEase(ease);
}

void AnimationSystem::DoMove(SceneObject& object, Vector3 end_value, float duration, Action complete, Ease ease,
                             bool ignore_time_scale) {
  const Ref<Tween> tween = TweenPosition(object.GetTransform(), end_value, duration);
  Record(kDoMoveKey, object, tween->SetEase(ease).SetUnscaled(ignore_time_scale), std::move(complete));
}

void AnimationSystem::DOLocalMove(SceneObject& object, Vector3 end_value, float duration, Action complete, Ease ease) {
  const Ref<Tween> tween = TweenLocalPosition(object.GetTransform(), end_value, duration);
  Record(kDOLocalMoveKey, object, tween->SetEase(ease), std::move(complete));
}

void AnimationSystem::DoRotate(SceneObject& object, Vector3 end_value, float duration, Action complete) {
  Record(kDoRotateKey, object, *TweenEulerAngles(object.GetTransform(), end_value, duration), std::move(complete));
}

void AnimationSystem::DoCameraShake(SceneObject& camera, float duration, Vector3 strength, int vibrato,
                                    float randomness, Action complete) {
  const Ref<Tween> tween = TweenShake(camera.GetTransform(), duration, strength, vibrato, randomness);
  Record(kDoShakeKey, camera, tween->SetEase(Ease::Linear).SetUnscaled(true), std::move(complete));
}

void AnimationSystem::DoCameraFov(SceneObject& object, float end_value, float duration, Action complete, Ease ease) {
  // The tween's target is the camera and not the transform, which is why KillAllOf in DoKill does
  // not end it. The Weak keeps the lambdas from holding the camera alive.
  const Weak<Camera> camera = object.GetComponent<Camera>();
  if (!camera) return;
  const Ref<Tween> tween =
      Tween::To<float>([camera] { return camera->field_of_view; },
                       [camera](float angle) { camera->field_of_view = angle; }, end_value, duration);
  Record(kDoFovKey, object, tween->SetTarget(*camera).SetEase(ease), std::move(complete));
}

void AnimationSystem::DoColor(SceneObject& object, Color end_value, float duration, Action complete, Ease ease) {
  const Ref<Renderer> renderer = object.GetComponent<Renderer>();
  if (!renderer || !renderer->SharedMaterial()) return;
  const Ref<Material> material = renderer->GetMaterial();
  const Ref<Tween> tween =
      Tween::To<Color>([material] { return material->MainColor(); },
                       [material](Color color) { material->SetMainColor(color); }, end_value, duration);
  Record(kDoColorKey, object, tween->SetTarget(*renderer).SetEase(ease), std::move(complete));
}

void AnimationSystem::DoKill(SceneObject* object) {
  if (!IsLive(object)) return;
  Tween::KillAllOf(object->GetTransform());
  for (auto& [kind, table] : tween_dict_) table.rows.erase(object->InstanceId());
}

void AnimationSystem::Play(Skeleton& skeleton, const std::string& animation_name, int track_index, bool loop,
                           Action complete, Action on_event) {
  const Ref<TrackEntry> entry = skeleton.SetAnimation(track_index, animation_name, loop);
  // The row is keyed by the entry and not by track or object, so callbacks belong to the playback
  // they were given with.
  auto& [subject, callbacks] = track_entry2_event_dic_[*entry];
  subject = entry;
  callbacks[TrackEventType::OnComplete] = std::move(complete);
  // Removing first keeps a single subscription per skeleton. Without it, three plays on one
  // skeleton would leave three, and each completion would run the callback three times.
  skeleton.on_complete.Remove(*this);
  skeleton.on_complete.Add(*this, &AnimationSystem::OnComplete);
  if (!on_event) return;
  callbacks[TrackEventType::OnEvent] = std::move(on_event);
  skeleton.on_event.Remove(*this);
  skeleton.on_event.Add(*this, &AnimationSystem::OnEvent);
}

void AnimationSystem::PlayAnimation(SceneObject* object, const std::string& animation_name, int track_index, bool loop,
                                    Action complete, Action on_event) {
  WithSkeleton(object,
               [&](Skeleton& skeleton) { Play(skeleton, animation_name, track_index, loop, complete, on_event); });
}

void AnimationSystem::Notify(const TrackEntry& entry, TrackEventType type) {
  auto& rows = track_entry2_event_dic_.rows;
  // An entry without a row is ignored, as after a scene change. The row stays after the call, so
  // an entry that signals again calls back again.
  if (const auto found = rows.find(entry.InstanceId()); found != rows.end()) found->second.callbacks[type]();
}

void AnimationSystem::OnEvent(TrackEntry& entry, const SkeletonEvent& event) {
  if (event.int_value == 1) Notify(entry, TrackEventType::OnEvent);
}

Routine AnimationSystem::OnCreateSkeletonAnimationObject(Ref<SkeletonData> data, OnCreated created,
                                                         std::string default_anim, bool is_loop,
                                                         Action default_anim_complete) {
  const Ref<SkeletonAnimation> figure = SceneObject::Create(data->Name())->AddComponent<SkeletonAnimation>();
  figure->SetData(data);
  PlayAnimation(&figure->GetSceneObject(), default_anim, 0, is_loop, std::move(default_anim_complete), {});
  // The object can be destroyed during this pause, so figure is tested again afterwards, and in
  // that case created is never called.
  co_yield WaitForSeconds{0.05f};
  if (!figure) co_return;
  figure->Initialize();
  created(figure->GetSceneObject());
}

void AnimationSystem::CreateSkeletonAnimationObject(const std::string&, const std::string&, OnCreated,
                                                    const std::string&, bool, Action) {
  throw std::logic_error("CreateSkeletonAnimationObject is not implemented");
}

void AnimationSystem::ClearTracks(SceneObject* object) {
  WithSkeleton(object, [](Skeleton& skeleton) { skeleton.ClearTracks(); });
}

void AnimationSystem::SetEmptyAnimation(SceneObject* object, int track_index, float mix_duration) {
  app::LoggingErrors([&] { RequireSkeleton(object).SetEmptyAnimation(track_index, mix_duration); });
}

float AnimationSystem::GetAnimationDuration(SceneObject* object, const std::string& animation_name) {
  float duration = 0;
  // If this throws, the assignment does not happen and the caller gets the 0 set above.
  app::LoggingErrors([&] { duration = RequireSkeleton(object).Data()->GetAnimation(animation_name)->duration; });
  return duration;
}

void AnimationSystem::SetFacingDir(SceneObject* object, bool facing_left) {
  // This replaces the horizontal scale and does not multiply it: a scale.x of 0.5 becomes -1 or 1.
  WithSkeleton(object, [&](Skeleton& skeleton) { skeleton.scale.x = facing_left ? -1 : 1; });
}

void AnimationSystem::ChangeSkin(SceneObject* object, const std::string& skin_name) {
  WithSkeleton(object, [&](Skeleton& skeleton) {
    skeleton.SetSkin(skin_name);
    skeleton.SetSlotsToSetupPose();
  });
}

Vector3 AnimationSystem::GetBonePosition(SceneObject& object, const std::string& bone_name) {
  // Stays empty both without a skeletal animation and without the bone, so either way an error is
  // logged and zero is returned. A found position is relative to the object, and TransformPoint
  // takes it into the world.
  std::optional<Vector3> position;
  WithSkeleton(&object, [&](Skeleton& skeleton) { position = skeleton.BonePosition(bone_name); });
  if (position) return object.GetTransform().TransformPoint(*position);
  TessalLogger::LogError("在 " + object.Name() + " 下找不到骨骼 " + bone_name);
  return {};
}

void AnimationSystem::SetSortingOrder(SceneObject& object, int sorting_order) {
  const Ref<MeshRenderer> renderer = object.GetComponent<MeshRenderer>();
  if (!renderer) return TessalLogger::LogError(object.Name() + " 找不到meshRenderer");
  renderer->SetSortingOrder(sorting_order);
}

void AnimationSystem::SetSkeletonColor(SceneObject* object, Color color) {
  WithSkeleton(object, [&](Skeleton& skeleton) { skeleton.color = color; });
}

void AnimationSystem::PlayTimeLine(SceneObject& object, Action complete) {
  if (!object.GetComponent<SequenceDirector>()) return TessalLogger::LogError(kNoDirector);
  object.GetOrAddComponent<TimeLineBeh>()->PlayTimeLine(std::move(complete));
}

void AnimationSystem::OnSceneChange() {
  // The completion callbacks of tweens live in the tweens and can still run, while the skeletal
  // ones live in the table and are gone. Assigning an empty table also sets its sweep threshold
  // back to 0.
  tween_dict_.clear();
  track_entry2_event_dic_ = {};
}

void TimeLineBeh::PlayTimeLine(Action complete) {
  // For an inactive object the callback runs inside this call, so the caller must be ready for it
  // before the call returns.
  if (!GetSceneObject().ActiveInHierarchy()) return complete();
  call_back_ = std::move(complete);
  StartRoutine(OnPlayTimeLine());
}

Routine TimeLineBeh::OnPlayTimeLine() {
  const Ref<SequenceDirector> director = GetComponent<SequenceDirector>();
  // AnimationSystem has tested this already, but PlayTimeLine is also published on this component
  // and can be called directly. Leaving here keeps ok_ false, so the callback does not run.
  if (!director) {
    TessalLogger::LogError(kNoDirector);
    co_return;
  }
  director->Play();
  while (director->IsRunning()) co_yield {};
  ok_ = true;
}

void TimeLineBeh::Update() {
  if (std::exchange(ok_, false)) call_back_();
}

void AnimationServiceProvider::Register(Container& container) {
  // The handler captures nothing and asks the facade at each change, so it does nothing when there
  // is no service.
  OnActiveSceneChanged().Add(*this, [] {
    if (const Ref<IAnimationSystem> service = Facade<IAnimationSystem>::That()) service->OnSceneChange();
  });
  container.Singleton<IAnimationSystem, AnimationSystem>().OnRelease(
      [](AnimationSystem& service) { service.OnSceneChange(); });
}

}  // namespace dusk::explore
