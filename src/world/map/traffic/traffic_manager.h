#pragma once
// Road traffic: the road grid turned into a graph of lanes on a worker, and vehicles that drive closed loops on it.

#include <mutex>

#include "engine/scene/component.h"
#include "world/map/map_setting.h"
#include "world/map/roads/road_manager.h"
#include "world/map/traffic/traffic_nodes.h"

namespace dusk::world {

class TrafficManager;

/// A vehicle on its loop. Its loop never changes; it lives until it is destroyed.
class TrafficObject final : public Component {
 public:
  /// Advances along the loop and looks ahead along it; true when the step came to the loop's end or past it. A
  /// vehicle that waits stands where it is, at speed 0.
  bool UpdatePos(float dt);
  void ComputeLength();
  /// The point of the loop at `length` from its start, in the manager's space; zero past the loop's end.
  Vector3 PointAt(float length) const;

  float Speed() const { return speed; }
  void SetSpeed(float value) { speed = value; }
  float Acceleration() const { return acceleration; }
  void SetAcceleration(float value) { acceleration = value; }

  float size = 1;
  float speed = 0;
  float maxSpeed = 1;
  float acceleration = 0;
  float maxAcceleration = 1;
  float moveLength = 0;
  float totalLength = 0;
  /// Kept by the manager: whether the way ahead is taken by another vehicle, and for how long it has been.
  bool waiting = false;
  float waited = 0;
  std::vector<Ref<traffic::Line>> Path;
  Weak<world::TrafficManager> TrafficManager;

 private:
  void OnDestroy() override;

  /// Where each piece of `Path` starts along the loop, as of the last `ComputeLength`, so that a point is found
  /// without walking the whole loop.
  std::vector<float> starts_;
};

/// Lives beside the `RoadManager`. A road change destroys every vehicle and rebuilds the graph; vehicles come back
/// only when the scripts ask for them.
class TrafficManager final : public Component {
 public:
  /// Nodes of network `index`.
  int GetNodeCount(int index);
  /// Networks of at least `minRoadCount` nodes.
  int AllConnectionCount();

  /// A vehicle on a random loop through network `index`; nothing when the network has no route of 3 nodes.
  void CreateTrafficObject(int index);
  void AddTrafficObject(TrafficObject& obj);
  void RemoveTrafficObject(TrafficObject& obj);
  void ClearObjects();
  int TrafficObjectCount() const { return static_cast<int>(all_traffic_objects_.size()); }
  const std::vector<Ref<TrafficObject>>& AllTrafficObjects() const { return all_traffic_objects_; }

  /// A random route through network `index`, as (column, row), starting at a dead end where it has one. Holds the lock.
  std::vector<Vector2Int> FindRandomPath(int index);
  /// The pieces across a route's nodes, one for each node that yields one.
  std::vector<Ref<traffic::Line>> GetPath(const std::vector<Vector2Int>& nodes);
  /// The node at [row, col], or none.
  Ref<TrafficNode> NodeAt(int row, int col);
  /// Whether a graph build is still to publish.
  bool IsBuilding();

  Ref<MapSetting> mapSetting;
  int minRoadCount = 3;
  float roadWidth = 0.25f;
  std::vector<Ref<SceneObject>> trafficTemplates;

 private:
  /// What the main thread and the graph's workers share; it outlives the manager while a build runs.
  struct Shared {
    std::recursive_mutex lock;
    uint64_t newest_build = 0;
    uint64_t finished_build = 0;
    std::shared_ptr<const NodeGrid> nodes;
    std::vector<Network> networks;
  };

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnRoadChange();
  void Generate();
  std::vector<Vector2Int> FindPath(const NodeGrid& nodes, Vector2Int start);
  /// Has each vehicle wait while another stands on its way ahead, so that none drives through another.
  void KeepApart(float dt);
  /// Needs the lock.
  const Network& NetworkAt(int index) const;
  /// Node objects for the published grid, made when first asked for. Needs the lock.
  Ref<TrafficNode> Wrap(int row, int col);
  /// Forgets what was made for an older grid. Needs the lock.
  void FollowGrid();

  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
  Weak<RoadManager> road_manager_;
  std::vector<Ref<TrafficObject>> all_traffic_objects_;
  std::shared_ptr<const NodeGrid> wrapped_grid_;
  std::vector<Ref<TrafficNode>> wrapped_;
  /// The dead ends of each network of the wrapped grid, found when first asked for.
  std::vector<std::optional<std::vector<Vector2Int>>> dead_ends_;
  /// The random walk's visited cells: those stamped with the walk's number.
  std::vector<uint32_t> find_nodes_;
  uint32_t walk_ = 0;
};

}  // namespace dusk::world
