#pragma once
// What the animation service offers: `Facade<IAnimationSystem>::That()->DoMove(...)`.
// Its callbacks are kept until they have run or were replaced, so they hold objects by `Weak` or `Ref`.

#include "engine/animation/skeleton/skeleton.h"
#include "engine/animation/tween/ease.h"
#include "engine/container/container.h"
#include "engine/core/routine.h"

namespace dusk::explore {

/// An object has at most one tween of each kind. One that is replaced, killed, or whose object is destroyed never
/// calls back.
class ITweenSystem {
 public:
  virtual ~ITweenSystem() = default;

  /// Belongs to no object, and so cannot be stopped.
  virtual void To(Callback<float()> getter, Callback<void(float)> setter, float end_value, float duration,
                  Ease ease) = 0;
  /// In the world.
  virtual void DoMove(SceneObject& object, Vector3 end_value, float duration, Action complete, Ease ease,
                      bool ignore_time_scale) = 0;
  virtual void DOLocalMove(SceneObject& object, Vector3 end_value, float duration, Action complete, Ease ease) = 0;
  virtual void DoRotate(SceneObject& object, Vector3 end_value, float duration, Action complete) = 0;
  /// Always on unscaled time.
  virtual void DoCameraShake(SceneObject& camera, float duration, Vector3 strength, int vibrato, float randomness,
                             Action complete) = 0;
  /// Kills the tweens of the object's transform. Those of its colour and field of view run on.
  virtual void DoKill(SceneObject* object) = 0;
};

/// Unless it says otherwise, an operation does nothing for an object without a skeletal animation.
class ISkeletonAnimSystem {
 public:
  using OnCreated = Callback<void(SceneObject&)>;

  virtual ~ISkeletonAnimSystem() = default;

  /// Makes a new object that plays `default_anim`, and hands it over a moment later.
  virtual Routine OnCreateSkeletonAnimationObject(Ref<SkeletonData> data, OnCreated created, std::string default_anim,
                                                  bool is_loop, Action default_anim_complete) = 0;
  /// Always throws.
  virtual void CreateSkeletonAnimationObject(const std::string& bundle_name, const std::string& asset_name,
                                             OnCreated created, const std::string& default_anim, bool is_loop,
                                             Action default_anim_complete) = 0;
  virtual void ClearTracks(SceneObject* object) = 0;
  /// `on_event` hears only the events whose integer is 1. Both callbacks are forgotten when the scene changes.
  virtual void PlayAnimation(SceneObject* object, const std::string& animation_name, int track_index, bool loop,
                             Action complete, Action on_event) = 0;
  virtual void OnEvent(TrackEntry& entry, const SkeletonEvent& event) = 0;
  /// These two log an error for an object without a skeletal animation.
  virtual void SetEmptyAnimation(SceneObject* object, int track_index, float mix_duration) = 0;
  virtual float GetAnimationDuration(SceneObject* object, const std::string& animation_name) = 0;
  virtual void OnComplete(TrackEntry& entry) = 0;
  virtual void SetFacingDir(SceneObject* object, bool facing_left) = 0;
  virtual void ChangeSkin(SceneObject* object, const std::string& skin_name) = 0;
  /// Neither form does anything.
  virtual void ChangeComponent(SceneObject* object, const std::string& sprite_name, const std::string& skin_name,
                               const std::string& slot_name, const std::string& attachment_name) = 0;
  virtual void ChangeComponent(SceneObject* object, Sprite* sprite, const std::string& skin_name,
                               const std::string& slot_name, const std::string& attachment_name) = 0;
  /// In the world. An error, and zero, when there is no such bone.
  virtual Vector3 GetBonePosition(SceneObject& object, const std::string& bone_name) = 0;
  virtual void SetSortingOrder(SceneObject& object, int sorting_order) = 0;
  virtual void SetSkeletonColor(SceneObject* object, Color color) = 0;
};

class ITimeLineSystem {
 public:
  virtual ~ITimeLineSystem() = default;

  /// Plays the object's authored sequence. On an inactive object it calls back at once; without a director, never.
  virtual void PlayTimeLine(SceneObject& object, Action complete) = 0;
};

class IAnimationSystem : public ITweenSystem, public ISkeletonAnimSystem, public ITimeLineSystem {
 public:
  /// Forgets which tween belongs to which object, and the skeletal callbacks. Tweens run on.
  virtual void OnSceneChange() = 0;
};

void RegisterAnimationServiceTypes(TypeRegistry& types);

}  // namespace dusk::explore
