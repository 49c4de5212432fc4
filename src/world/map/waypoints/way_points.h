#pragma once
// Walkers on authored way-point paths: the scripts name a path, and the walker is hung under a holder for that path
// and set going.

#include "engine/core/ordered_map.h"
#include "engine/path/way_point_mover.h"

namespace dusk::world {

/// The authored paths: every direct child of its object, entered under its name when the manager is made. Each
/// child is a `WayPointPath`.
class WayPointManager final : public Component {
 public:
  /// In child order. Of two children with one name, the first is kept.
  OrderedMap<std::string, Weak<SceneObject>> AllPath;

 private:
  void Awake() override;
};

/// Places walkers on the manager's paths. A walker carries a `WayPointMover`.
class WayPointSystem final : public Component {
 public:
  /// Without a manager nothing happens.
  void Place(SceneObject& walker, const std::string& path_id, Vector3 position);
  /// Starts at the local position of the path's first way point; a path without way points keeps the walker's.
  void Place(SceneObject& walker, const std::string& path_id);
  /// Hangs the mover's object under the holder named `path_id` below `root`, made at the path's local position
  /// when missing, and gives it the path's way points. A name that is not there takes a random path, with a
  /// warning, but keeps its own holder. Without any path nothing is done.
  bool SetPath(WayPointMover& mover, const std::string& path_id);

  Ref<WayPointManager> Manager() const { return way_point_manager_; }
  void SetManager(const Ref<WayPointManager>& manager) { way_point_manager_ = manager; }

  Weak<Transform> root;

 private:
  /// The named path, or a random one; none when there are no paths.
  Ref<SceneObject> FindPath(const std::string& path_id) const;
  /// Starts the walker's mover on the path; none without a manager.
  Ref<WayPointMover> Attach(SceneObject& walker, const std::string& path_id);

  Weak<WayPointManager> way_point_manager_;
};

/// Lies beside a walker's mover, for the mover's way-point event to call.
class WayPointEvent final : public Component {
 public:
  /// The mover on the same object, looked up on first use.
  Ref<WayPointMover> Mover();
  /// Pauses the mover for the `WayPointAttr` delay of that way point of its path, when it has one above 0.
  void DelayAtWaypoint(int index);

 private:
  Weak<WayPointMover> mover_;
};

/// How long a walker pauses at the way point that carries it.
class WayPointAttr final : public Component {
 public:
  /// Seconds.
  float delay = 0;
};

void RegisterWayPointTypes(TypeRegistry& types);

}  // namespace dusk::world
