#pragma once
// Small components for scene templates.

#include "engine/core/ordered_map.h"
#include "engine/render/camera.h"

namespace dusk::app {

/// Each time it is enabled it acts once, after `delay` seconds of scaled time.
class Delay : public Component {
 public:
  float delay = 0;

 private:
  virtual void Act() = 0;
  void OnEnable() final { StartRoutine(Wait()); }
  Routine Wait();
};

class DelayDestroy final : public Delay {
  void Act() override { GetSceneObject().Destroy(); }
};

class DelayHide final : public Delay {
  void Act() override { GetSceneObject().SetActive(false); }
};

/// Hides `show` when it wakes, and shows it after the delay.
class DelayShow final : public Delay {
 public:
  Weak<SceneObject> show;

 private:
  void Awake() override { show->SetActive(false); }
  void Act() override { show->SetActive(true); }
};

/// Follows the position of another transform.
class TransformBinder final : public Component {
 public:
  void SetTargetTransform(Transform* target, float x, float y, float z);

 private:
  void Update() override;

  Weak<Transform> target_transform_;
  Vector3 offset_;
};

/// Keeps its size on screen: its scale is its depth in front of the camera over `reference_range`.
class ScaleUpdate final : public Component {
 public:
  Weak<Camera> camera;
  float reference_range = 15;

 private:
  void FixedUpdate() override;
};

/// Gives its object's mesh a second UV set where that has none, when it wakes and after each scene load.
class LightMapUV2Saver final : public Component {
 public:
  std::vector<Vector2> uv2;

 private:
  void Awake() override { Restore(); }
  void OnEnable() override;
  void OnDisable() override;
  void Restore();
};

/// Hands the end of a clip, as an animation event, to a script.
class MediaCallback final : public Component {
 public:
  void EventFinishPlaying() const { on_finish_playing(); }

  Action on_finish_playing;
};

/// Enters its object with the `ObjectGCManager`, from its first enabling to its destruction.
class ObjectGCHelper final : public Component {
 public:
  std::string asset_bundle_name;

 private:
  void OnEnable() override;
  void OnDestroy() override;
};

/// Knows which objects are alive from which bundle.
class ObjectGCManager final : public Component {
 public:
  using UsedMap = OrderedMap<std::string, std::vector<Weak<ObjectGCHelper>>>;

  /// Makes one when there is none.
  static ObjectGCManager& Instance();
  static void SetInstance(ObjectGCManager* instance);

  void Add(ObjectGCHelper& helper);
  void Remove(ObjectGCHelper& helper);
  const UsedMap& Used() const { return used_map_; }

 private:
  UsedMap used_map_;
};

struct ArabicUtil {
  /// Sets the base direction of the interface's and the dialogues' texts that are laid out from now on.
  static void SetArabicEnabled(bool enabled);
};

void RegisterUtilTypes(TypeRegistry& types);

}  // namespace dusk::app
