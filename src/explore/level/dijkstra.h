#pragma once
// The graph of a building's rooms, and the cheapest chain of rooms between two of them. Locks are priced, not cut:
// a path through a locked door or into a locked room is still found when there is no cheaper one.

#include <optional>
#include <tuple>
#include <vector>

#include "engine/core/object.h"

namespace dusk::explore {

/// One direction of a connection between two rooms, by their ids.
struct Edge {
  int start = 0;
  int end = 0;
  /// The width in slots of the left-hand room of the doorway.
  int weight = 0;
  bool is_door_locked = false;
  bool is_room_unlocked = false;
};

enum class NodeState { Wait = 0, Open = 1, Close = 2 };

class Node;

struct NodePath {
  Weak<Node> node;
  /// An index into the graph's edges, which change in place.
  size_t edge = 0;
};

class Node final : public Object {
 public:
  explicit Node(int id) : node_id(id) {}

  /// Forgets the last search, but for the penalty.
  void Reset();
  /// The ids from `start` to this node, or none when the last search did not reach it from there.
  std::optional<std::vector<int>> GetPath(int start) const;
  /// The sum of the weights along the chain of parents.
  int GetAllWeight() const;

  int node_id;
  Weak<Node> parent;
  std::vector<NodePath> connected_nodes;
  NodeState node_state = NodeState::Wait;
  /// The cheapest cost found.
  int weight = 0;
  /// The distance in id from the start of the present search.
  int f_weight = 0;
};

class Dijkstra final : public Object {
 public:
  /// Start id, end id, weight, door locked, target room unlocked.
  using EdgeRecord = std::tuple<int, int, int, bool, bool>;

  /// Steps into a locked room cost this, and through a locked door without a key that.
  static constexpr int kLockedRoomCost = 2000;
  static constexpr int kLockedDoorCost = 1000;

  /// Adds to what is there.
  void InitWeights(const std::vector<EdgeRecord>& records);
  /// The connections towards smaller ids go through the left door, the others through the right one.
  void OnRoomDoorUnlock(int room_id, bool is_left);
  void OnRoomUnlock(int room_id);
  /// From `start` to `end` inclusive; none for a room that is not in the graph, for start = end, and when `end`
  /// cannot be reached. Only a `key_count` of 0 means that the player has no key. Every search runs to the end.
  std::optional<std::vector<int>> Find(int start, int end, int key_count);

  Ref<Node> GetNodeByName(int id) const;
  /// The first edge from a to b, else from b to a.
  const Edge* GetEdgeByTwoNode(int a, int b) const;

 private:
  void InitNodes(size_t first_edge);
  int StepCost(const Edge& edge, int key_count) const;

  std::vector<Ref<Node>> nodes_;
  std::vector<Edge> edges_;
};

}  // namespace dusk::explore
