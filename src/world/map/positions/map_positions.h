#pragma once
// Places on the world map that must stay clear of streamed map objects, and that the scripts watch. A `ViewRange` is a
// circle around its object with several radii: map objects stay out of its hold circle once it is registered with the
// `MapPositionManager`, and its listener hears whether the camera's view centre is inside its view circle and its
// focus circle after every placement of the camera. A map object takes part through its `MapPosition`.

#include "app/base/singleton.h"
#include "engine/core/ordered_map.h"
#include "engine/physics/collider.h"

namespace dusk::world {

class MapPositionManager;

class ViewRange final : public Component {
 public:
  /// Whether the camera's view centre is within `viewRadius` on the ground; kept in `focusOn`.
  bool FocusOn();
  /// Within `focusRadius`, and only when the last `FocusOn` held.
  bool FocusOnPrecise() const;
  /// Registers it with the manager, which drops the map objects it touches. For developers.
  void Test();

  /// The first enabled range that may be entered and that the camera looks at.
  static Ref<ViewRange> FocusViewRange();
  static std::vector<Ref<ViewRange>> FocusViewRanges();
  static bool IsEnterIn() { return static_cast<bool>(FocusViewRange()); }
  static void Clear() { Ranges().clear(); }
  /// The enabled ranges, in the order in which they were enabled.
  static std::vector<Ref<ViewRange>> ViewRanges();

  /// Map objects keep out of this distance.
  float holdRadius = 0;
  float viewRadius = 0;
  /// Read and written by the scripts only.
  float cameraRadius = 0;
  float focusRadius = 0;
  float additionDistance = 0;
  /// Only ranges that may be entered count for the focus queries.
  bool enterIn = false;
  /// Hears (focused, focused precisely).
  Callback<void(bool, bool)> OnChange;
  /// Where it was at its last registration.
  Vector3 worldPos{0, 0, 0};
  bool focusOn = false;

 private:
  static std::vector<Weak<ViewRange>>& Ranges();
  float DistanceToViewCenter() const;
  void Notify(bool focused, bool precise);
  /// Tells the listener where the camera looks now: the precise test reads what the first one found.
  void NotifyFocus();
  void OnRangeChange(Vector3, Vector3, Vector3, Vector3, Vector3) { NotifyFocus(); }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnChange = nullptr; }
};

/// A streamed map object's share in the clear places.
class MapPosition final : public Component {
 public:
  void OnSpawn();
  /// Parks the object at the manager's `invalidPos` and takes it out of the manager's set.
  void DeSpawn();

  /// Its radius.
  float distance = 0;

 private:
  friend class MapPositionManager;

  void OnEnable() override;
  void OnDisable() override;

  /// Where the manager keeps it, while it does.
  size_t slot_ = 0;
};

class MapPositionManager final : public app::MonoSingleton<MapPositionManager> {
 public:
  void AddMapPosition(const Ref<MapPosition>& position);
  void RemoveMapPosition(const Ref<MapPosition>& position);
  void Clear();
  /// Registers the range and drops every map object that touches it.
  void UpdateViewRange(const Ref<ViewRange>& range);
  /// What it dropped stays dropped.
  void RemoveViewRange(const Ref<ViewRange>& range);

  /// Whether something at `point` with radius `distance` lies within the range's hold circle, its edge included.
  static bool IsCollide(Vector3 point, float distance, const ViewRange& range);
  static bool IsCollide(const MapPosition& position, const ViewRange& range);
  /// Against every registered range that still exists.
  bool IsCollide(Vector3 point, float distance) const;
  bool IsCollide(const MapPosition& position) const;
  bool Contains(const MapPosition& position) const;
  size_t MapPositionCount() const { return _mapPositionSet.size() - holes_; }

  /// Where dropped objects are parked.
  Vector3 invalidPos{10000, 10000, 0};

 private:
  /// Closes up the holes that removals leave, keeping the order.
  void Compact();

  /// In the order added. Streamed pieces come and go in every frame while the map pans, so a removed one leaves a hole
  /// and the list is closed up only once half of it is holes: neither keeping nor dropping one allocates.
  std::vector<Weak<MapPosition>> _mapPositionSet;
  size_t holes_ = 0;
  std::vector<Weak<MapPosition>> _tempMapPositionList;
  OrderedMap<uint64_t, Weak<ViewRange>> _viewRanges;
};

/// Event ids and pull-line settings that the scripts keep on an object.
class HoldEventEID final : public Component {
 public:
  /// The parts of the text between "_" that are not empty.
  void SetEventEID(const std::string& eidString, int targetSize);
  void DelEventEID(const std::string& eid);
  /// Empty when there is none.
  std::string GetFirstEID() const { return eidList.empty() ? "" : eidList.front(); }
  /// "colour", or "colour_size_x,y,z".
  void SetPullLineColor(const std::string& colorStr);

  std::vector<std::string> eidList;
  std::string pullLineColor = "none";
  int pullLineStartObjSize = 3;
  int pullLineEndObjSize = 3;
  Vector3 endPos{0, 0, 0};

 private:
  void OnEnable() override { eidList.clear(); }
  void OnDisable() override { eidList.clear(); }
};

/// Tells which colliders come into the volume of the collider on its object and which leave it, looking once a frame.
class TriggerWatch : public Component {
 protected:
  virtual void OnTriggerEnter(Collider& other) = 0;
  virtual void OnTriggerExit(Collider& other) = 0;

 private:
  void LateUpdate() override;
  void OnDisable() override;

  std::vector<Weak<Collider>> inside_;
};

/// Tells the scripts when a collider enters or leaves its volume.
class BuildingVisibleCollider final : public TriggerWatch {
 public:
  Event<Ref<Collider>, bool> OnCameraColliderEnter;

 private:
  void OnTriggerEnter(Collider& other) override { OnCameraColliderEnter(other, true); }
  void OnTriggerExit(Collider& other) override { OnCameraColliderEnter(other, false); }
  void OnDestroy() override { OnCameraColliderEnter.Clear(); }
};

/// Shows or hides `visible` while a collider is inside its volume.
class ColliderVisible final : public TriggerWatch {
 public:
  bool hide = true;
  Ref<SceneObject> visible;

 private:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

void RegisterMapPositionTypes(TypeRegistry& types);

}  // namespace dusk::world
