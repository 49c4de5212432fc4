#pragma once
// A piece of behaviour or data on a scene object.

#include <array>
#include <string>

#include "engine/core/routine.h"
#include "engine/scene/component_search.h"

namespace dusk {

class RoutineTask;
class Transform;

enum class UpdateKind { Fixed, Frame, Late };

/// Made by `SceneObject::AddComponent`, a scene file or cloning. A constructor cannot reach the scene object yet:
/// set up in `Awake`. What a callback throws is logged, and the frame goes on.
class Component : public Object, public ComponentSearch<Component> {
 public:
  /// Still there after destruction, for as long as the component is held.
  SceneObject& GetSceneObject() const;
  Transform& GetTransform() const;
  /// The scene object's name.
  const std::string& Name() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// True from `OnEnable` until `OnDisable`.
  bool IsActiveAndEnabled() const { return running_; }

  /// Runs the first step at once. It goes on while the component is disabled, and is stopped when the scene object
  /// is deactivated. On an inactive object it is an error, and gives no routine.
  Routine StartRoutine(const Routine& routine);
  void StopRoutine(const Routine& routine);
  void StopAllRoutines();

  /// Destroys only this component, at the end of the frame in which the scaled `delay` has passed.
  void Destroy(float delay = 0);
  void DestroyImmediate();

 protected:
  Component() = default;

  /// Once, as soon as the scene object is active, enabled or not.
  virtual void Awake() {}
  virtual void OnEnable() {}
  /// Once, at the start of the first frame that finds it enabled.
  virtual void Start() {}
  virtual void OnDisable() {}
  /// Only after `Awake`.
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class ComponentLoop;
  friend class SceneObject;
  static constexpr uint32_t kUnlisted = UINT32_MAX;

  // Override these at will. Those that a class leaves alone take it off their list, and so cost nothing.
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();

  /// Makes the callbacks catch up with the flags. Callbacks may change the flags again, so it can be re-entered.
  void Sync();
  void NotifyDestroy();
  void End();

  Weak<SceneObject> object_;
  Ref<SceneObject> kept_object_;
  std::vector<std::weak_ptr<RoutineTask>> tasks_;
  std::array<uint32_t, 3> slots_ = {kUnlisted, kUnlisted, kUnlisted};
  std::array<bool, 3> has_update_ = {true, true, true};
  bool enabled_ = true;
  bool awake_ = false;
  bool running_ = false;
  bool start_queued_ = false;
  bool started_ = false;
  bool dying_ = false;
};

}  // namespace dusk
