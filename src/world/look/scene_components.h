#pragma once
// Small components for cameras and scene objects.

#include "engine/animation/clip/animator.h"
#include "engine/core/callback.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace dusk::world {

class VirtualCameraCopy;

/// A virtual camera of the city: while it is enabled it takes over the clip planes of the world camera's child
/// "FocusCamera", whose copying it stops, and tells the scripts when it starts and ends.
class CityVirtualCameraEvent final : public Component {
 public:
  /// Above 0 it is the far clip plane; otherwise the far plane of this object's own virtual camera.
  float far_clip_plane = 2000;
  Action on_enable_camera;
  Action on_disable_camera;
  Weak<VirtualCameraCopy> virtual_camera_copy;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { ClearCallbacks(); }
  void OnApplicationQuit() override { ClearCallbacks(); }
  void ClearCallbacks();
};

/// Keeps its object at the mirror image of a camera below a horizontal mirror plane.
class ReflectionFollow final : public Component {
 public:
  Weak<Transform> cam;
  /// The plane's height.
  float mirror_pos_y = 0;
  /// The camera's height above the plane, as last seen.
  float distance_y = 0;

 private:
  void Start() override { Follow(); }
  void Update() override { Follow(); }
  void Follow();
};

/// Holds its object's world rotation at fixed Euler angles, whatever its parents do.
class RotationLock final : public Component {
 public:
  Vector3 star_rotation{0, 90, 0};

 private:
  void Update() override { GetTransform().SetEulerAngles(star_rotation); }
};

/// Sorts the world panel on its object by how far its parent lies towards the viewer of an isometric map, seen
/// along the diagonal at 45°.
class DynamicOrderUpdate final : public Component {
 public:
  /// The order for a parent at that local position: never below 0.
  static int OrderFor(Vector3 parent_position);

 private:
  void OnEnable() override;
};

/// Steps its animator's "Next" trigger at any key or touch, once `CanButten` has allowed it.
class F_Event final : public Component {
 public:
  void CanButten() { can_butten = true; }

  Weak<Animator> ani;
  bool can_butten = false;

 private:
  void Start() override { ani = GetComponent<Animator>(); }
  void Update() override;
};

/// An empty component for other code to run routines on.
class RoutineRunner final : public Component {};

/// Kept for scenes that carry it; it does nothing.
class SyncManager final : public Component {};

/// For the scripts, which cannot tell a destroyed object from a live one otherwise.
struct EngineObjectExtensionForScripts {
  static bool IsNull(const Object* target) { return !IsLive(target); }
};

}  // namespace dusk::world
