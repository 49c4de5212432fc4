/*
 * Builds a directed graph of rooms from edge records and searches it for the cheapest chain. Nodes
 * refer to edges by index, so an unlock that changes an edge in place reprices the next `Find`
 * without rebuilding anything. A search leaves its parents and weights on the nodes, where
 * `GetPath` and `GetAllWeight` read them until the next search resets them.
 */
#include "explore/level/dijkstra.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace dusk::explore {
namespace {

/// Costs are ints; far-apart ids of high floors, which wrap, would overflow one, and a cost that wrapped below
/// nothing would keep the search going for ever. They stop at the highest int instead.
int Saturated(int64_t cost) { return static_cast<int>(std::clamp<int64_t>(cost, 0, std::numeric_limits<int>::max())); }

}  // namespace

void Node::Reset() {
  parent = {};
  node_state = NodeState::Wait;
  weight = 0;
}

std::optional<std::vector<int>> Node::GetPath(int start) const {
  std::vector<int> ids;
  // A chain of parents cannot be longer than the graph; the guard keeps a corrupted chain from looping.
  for (const Node* node = this; node && ids.size() <= 100000; node = node->parent.Get()) ids.push_back(node->node_id);
  std::ranges::reverse(ids);
  // A node that was not reached has no parent, so its chain is just itself and lacks `start`.
  if (std::ranges::find(ids, start) == ids.end()) return std::nullopt;
  return ids;
}

int Node::GetAllWeight() const {
  int sum = 0;
  size_t steps = 0;
  for (const Node* node = this; node && steps++ <= 100000; node = node->parent.Get()) sum += node->weight;
  return sum;
}

void Dijkstra::InitWeights(const std::vector<EdgeRecord>& records) {
  // Only edges from here on are linked; starting from 0 would link the earlier ones a second time.
  const size_t first = edges_.size();
  for (const auto& [start, end, weight, door_locked, room_unlocked] : records) {
    edges_.push_back({start, end, weight, door_locked, room_unlocked});
  }
  InitNodes(first);
}

void Dijkstra::InitNodes(size_t first_edge) {
  for (size_t i = first_edge; i < edges_.size(); ++i) {
    // All ends get their nodes first, so the second loop finds a node for every end it links.
    if (!GetNodeByName(edges_[i].end)) nodes_.push_back(New<Node>(edges_[i].end));
  }
  for (size_t i = first_edge; i < edges_.size(); ++i) {
    Ref<Node> start = GetNodeByName(edges_[i].start);
    if (!start) start = nodes_.emplace_back(New<Node>(edges_[i].start));
    start->connected_nodes.push_back({GetNodeByName(edges_[i].end), i});
  }
}

// Both directions of a doorway are opened. For room 203 and its left door, 202→203 and 203→202
// change, while 203→204 stays locked.
void Dijkstra::OnRoomDoorUnlock(int room_id, bool is_left) {
  const auto through_door = [&](int other) { return is_left ? other < room_id : other >= room_id; };
  for (Edge& edge : edges_) {
    if (edge.end == room_id && through_door(edge.start)) edge.is_door_locked = false;
    if (edge.start == room_id && through_door(edge.end)) edge.is_door_locked = false;
  }
}

void Dijkstra::OnRoomUnlock(int room_id) {
  for (Edge& edge : edges_) {
    if (edge.start == room_id || edge.end == room_id) edge.is_room_unlocked = true;
  }
}

// The prices replace the weight and do not add up: a locked door into a locked room costs 2000,
// not 3000.
int Dijkstra::StepCost(const Edge& edge, int key_count) const {
  if (!edge.is_room_unlocked) return kLockedRoomCost;
  if (edge.is_door_locked && key_count == 0) return kLockedDoorCost;
  return edge.weight;
}

std::optional<std::vector<int>> Dijkstra::Find(int start, int end, int key_count) {
  if (start == end) return std::nullopt;
  for (const Ref<Node>& node : nodes_) node->Reset();
  const Ref<Node> from = GetNodeByName(start);
  const Ref<Node> to = GetNodeByName(end);
  if (!from || !to) return std::nullopt;
  for (const Ref<Node>& node : nodes_) {
    // This is charged again at each step, so it favours rooms with ids near the start. From 101, a
    // step of weight 2 to 103 costs 2 + 2 = 4, and a further one of weight 1 to 104 makes 4 + 1 +
    // 3 = 8.
    if (node != from) node->f_weight = Saturated(std::abs(int64_t{node->node_id} - start));
  }

  std::vector<Node*> open = {from.Get()};
  while (!open.empty()) {
    // The last entry wins a tie with the minimum; otherwise the earliest entry of least weight does.
    Node* current = open.back();
    for (Node* entry : open) {
      if (entry->weight < current->weight) current = entry;
    }
    for (const NodePath& path : current->connected_nodes) {
      Node* next = path.node.Get();
      if (!next) continue;
      const int candidate =
          Saturated(int64_t{current->weight} + StepCost(edges_[path.edge], key_count) + next->f_weight);
      // A closed node is opened again when a cheaper way turns up. Equal cost is refused, or a
      // ring of free steps would never end.
      if (next->node_state != NodeState::Wait && candidate >= next->weight) continue;
      next->parent = *current;
      next->weight = candidate;
      next->node_state = NodeState::Open;
      open.push_back(next);
    }
    current->node_state = NodeState::Close;
    // Looked up afresh, as the pushes above may have moved the vector. A node listed twice loses
    // one entry here; its other visit finds nothing cheaper.
    open.erase(std::ranges::find(open, current));
  }
  return to->GetPath(start);
}

Ref<Node> Dijkstra::GetNodeByName(int id) const {
  const auto found = std::ranges::find_if(nodes_, [id](const Ref<Node>& node) { return node->node_id == id; });
  return found == nodes_.end() ? Ref<Node>() : *found;
}

// The pointer goes into `edges_`, and holds only until `InitWeights` adds more.
const Edge* Dijkstra::GetEdgeByTwoNode(int a, int b) const {
  for (const auto& [from, to] : {std::pair(a, b), std::pair(b, a)}) {
    for (const Edge& edge : edges_) {
      if (edge.start == from && edge.end == to) return &edge;
    }
  }
  return nullptr;
}

}  // namespace dusk::explore
