/*
 * Declares the service behind IAnimationSystem, the component that waits for a sequence to end,
 * and the provider that binds the service. The service keeps two lookup tables, both with Weak
 * subjects, so they never keep a tween or a track entry alive. Tween rows serve to find and stop a
 * predecessor, while track rows also own the callbacks that OnComplete and OnEvent look up. The
 * provider's Register has to come before Init, which resolves what Register bound.
 */
#pragma once
// The animation service: tweens by object and kind, skeletal callbacks by track entry, and authored sequences.

#include <unordered_map>

#include "app/animation/animation_api.h"
#include "engine/animation/tween/tween.h"

namespace dusk::explore {

enum class TrackEventType { OnComplete = 0, OnEvent = 1 };

class AnimationSystem final : public Service, public IAnimationSystem {
 public:
  // The keys are compared as text, so two kinds must not share one spelling. Moves in the world
  // and local moves have separate keys: starting one does not replace the other on the same
  // object. tween_dict_ stores only views of them, which works because literals live as long as
  // the program.
  static constexpr std::string_view kDoMoveKey = "Domove";
  static constexpr std::string_view kDOLocalMoveKey = "DoLocalMove";
  static constexpr std::string_view kDoRotateKey = "DoRotate";
  static constexpr std::string_view kDoShakeKey = "DoShake";
  static constexpr std::string_view kDoFovKey = "DoFov";
  static constexpr std::string_view kDoColorKey = "DoColor";

  void To(Callback<float()> getter, Callback<void(float)> setter, float end_value, float duration, Ease ease) override;
  void DoMove(SceneObject& object, Vector3 end_value, float duration, Action complete, Ease ease,
              bool ignore_time_scale) override;
  void DOLocalMove(SceneObject& object, Vector3 end_value, float duration, Action complete, Ease ease) override;
  void DoRotate(SceneObject& object, Vector3 end_value, float duration, Action complete) override;
  void DoCameraShake(SceneObject& camera, float duration, Vector3 strength, int vibrato, float randomness,
                     Action complete) override;
  /// These two start nothing without a camera, or without a renderer that has a material.
  void DoCameraFov(SceneObject& object, float end_value, float duration, Action complete, Ease ease);
  void DoColor(SceneObject& object, Color end_value, float duration, Action complete, Ease ease);
  void DoKill(SceneObject* object) override;

  // The arguments are taken by value because this is a coroutine: created is used after a pause,
  // when references to the caller's arguments could be gone.
  Routine OnCreateSkeletonAnimationObject(Ref<SkeletonData> data, OnCreated created, std::string default_anim,
                                          bool is_loop, Action default_anim_complete) override;
  void CreateSkeletonAnimationObject(const std::string&, const std::string&, OnCreated, const std::string&, bool,
                                     Action) override;
  void ClearTracks(SceneObject* object) override;
  void PlayAnimation(SceneObject* object, const std::string& animation_name, int track_index, bool loop,
                     Action complete, Action on_event) override;
  void OnEvent(TrackEntry& entry, const SkeletonEvent& event) override;
  void SetEmptyAnimation(SceneObject* object, int track_index, float mix_duration) override;
  float GetAnimationDuration(SceneObject* object, const std::string& animation_name) override;
  void OnComplete(TrackEntry& entry) override { Notify(entry, TrackEventType::OnComplete); }
  void SetFacingDir(SceneObject* object, bool facing_left) override;
  void ChangeSkin(SceneObject* object, const std::string& skin_name) override;
  void ChangeComponent(SceneObject*, const std::string&, const std::string&, const std::string&,
                       const std::string&) override {}
  void ChangeComponent(SceneObject*, Sprite*, const std::string&, const std::string&, const std::string&) override {}
  Vector3 GetBonePosition(SceneObject& object, const std::string& bone_name) override;
  void SetSortingOrder(SceneObject& object, int sorting_order) override;
  void SetSkeletonColor(SceneObject* object, Color color) override;

  void PlayTimeLine(SceneObject& object, Action complete) override;
  void OnSceneChange() override;

  /// For the scripts; the service never reads it.
  Weak<Component> app_main;

 private:
  /// Rows by an object's id. None need take itself out: those whose `subject` is gone are swept as the table grows.
  template <class Row>
  struct SweptTable {
    // Makes an empty row for a new key. The caller must then set its subject, since the next sweep
    // takes a row with an empty one for dead.
    Row& operator[](const Object& key);

    std::unordered_map<uint64_t, Row> rows;
    size_t sweep_at = 0;
  };
  struct TweenRow {
    Weak<Tween> subject;
  };
  struct TrackRow {
    Weak<TrackEntry> subject;
    std::map<TrackEventType, Action> callbacks;
  };

  void Record(std::string_view kind, const SceneObject& object, Tween& tween, Action complete);
  void Play(Skeleton& skeleton, const std::string& animation_name, int track_index, bool loop, Action complete,
            Action on_event);
  void Notify(const TrackEntry& entry, TrackEventType type);

  /// By kind, then by scene object.
  std::map<std::string_view, SweptTable<TweenRow>> tween_dict_;
  SweptTable<TrackRow> track_entry2_event_dic_;
};

/// Added beside a sequence director, to call back in the frame after its end was noticed.
class TimeLineBeh final : public Component {
 public:
  void PlayTimeLine(Action complete);

 private:
  Routine OnPlayTimeLine();
  void Update() override;
  void OnDestroy() override { call_back_ = {}; }

  // There is one slot, so a second play replaces the callback of the first.
  Action call_back_;
  // Set when the sequence has ended. Update clears it before it calls back, so one finish gives
  // one call.
  bool ok_ = false;
};

class AnimationServiceProvider final : public Component, public IServiceProvider {
 public:
  void Register(Container& container) override;
  // The returned service is dropped; only the resolving matters here.
  void Init(Container& container) override { container.Resolve<IAnimationSystem>(); }
};

}  // namespace dusk::explore
