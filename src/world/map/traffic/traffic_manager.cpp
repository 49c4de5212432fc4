/*
 * Rebuilds the traffic graph on a worker when the roads change, and drives vehicles around closed
 * loops laid through it. A finished build is stored in `shared_` under its lock, unless a newer
 * one has been started. `CreateTrafficObject` takes a random walk through a network, turns it into
 * line pieces there and back, and joins them into a ring. Each frame `KeepApart` settles who waits
 * before the vehicles move. The lock is recursive because methods that hold it call others that
 * take it; `NetworkAt`, `FollowGrid` and `Wrap` take none and rely on their callers.
 */
#include "world/map/traffic/traffic_manager.h"

#include <algorithm>
#include <array>
#include <optional>

#include "app/base/logger.h"
#include "engine/core/maths/random.h"
#include "engine/core/text.h"
#include "engine/core/types/value.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"
#include "engine/scene/scene_object.h"

namespace dusk::world {

using traffic::Line;
using Lock = std::scoped_lock<std::recursive_mutex>;

namespace {

constexpr Vector2Int kSteps[] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};

/// A vehicle that has waited this long drives on, so that vehicles that wait for each other in a ring at a
/// crossing do not stand there for good.
constexpr float kLongestWait = 4;

/// The points of `car`'s way over the next length of itself, a quarter of it apart, in the manager's space: no gap
/// that a vehicle could stand in unseen.
std::array<Vector3, 4> WayAhead(const TrafficObject& car) {
  std::array<Vector3, 4> way;
  for (size_t step = 0; step < way.size(); ++step) {
    // With a size of 2, `moveLength` 9 and `totalLength` 10, the points lie at 9.5, 0, 0.5 and 1.
    // One subtraction is enough as long as the vehicle is shorter than its loop.
    float along = car.moveLength + car.size * static_cast<float>(step + 1) / static_cast<float>(way.size());
    if (along >= car.totalLength) along -= car.totalLength;
    way[step] = car.PointAt(along);
  }
  return way;
}

int NeighbourNodes(const NodeGrid& nodes, Vector2Int cell) {
  int count = 0;
  for (const Vector2Int& step : kSteps) count += nodes.Has(cell.y + step.y, cell.x + step.x);
  return count;
}

}  // namespace

bool TrafficObject::UpdatePos(float dt) {
  // Waiting stops the vehicle at once, without braking. Afterwards it picks up speed from 0: with
  // a `maxAcceleration` of 2 and frames of 0.1 s it has 0.6 after three frames.
  if (waiting) {
    speed = acceleration = 0;
    return false;
  }
  acceleration = maxAcceleration;
  if (speed <= maxSpeed) speed = std::min(speed + acceleration * dt, maxSpeed);
  moveLength += speed * dt;
  if (moveLength >= totalLength) moveLength -= totalLength;
  Transform& transform = GetTransform();
  transform.SetLocalPosition(PointAt(moveLength));
  float ahead = moveLength + speed * dt;
  if (ahead >= totalLength) ahead -= totalLength;
  // The path is in the parent's space, but `LookAt` takes a world point, so the point ahead is
  // converted first. The position above is set as a local one and needs no conversion.
  const Ref<Transform> space = transform.Parent();
  const Vector3 local = PointAt(ahead);
  transform.LookAt(space ? space->TransformPoint(local) : local);
  return moveLength >= totalLength;
}

Vector3 TrafficObject::PointAt(float length) const {
  // `starts_` holds a leading 0 and the end of each piece: pieces of 3 and 4 give 0, 3, 7. A
  // length of 5 finds the end 7, so piece 1 at 5 − 3 = 2; a length of exactly 3 is the end of
  // piece 0. The test compares sizes alone, so `ComputeLength` has to follow any change of `Path`.
  if (starts_.size() == Path.size() + 1) {
    // The first piece that ends at `length` or beyond.
    const auto end = std::ranges::lower_bound(starts_.begin() + 1, starts_.end(), length);
    if (end == starts_.end()) return {};
    const size_t piece = static_cast<size_t>(end - starts_.begin()) - 1;
    return Path[piece]->GetPosition(length - starts_[piece]);
  }
  // Without a matching table the pieces are walked, with the same result: for 5 over pieces of 3
  // and 4, `left` goes to 2, then −2, and 4 − 2 = 2 on the second piece.
  float left = length;
  for (const Ref<Line>& piece : Path) {
    left -= piece->Distance;
    if (left <= 0) return piece->GetPosition(piece->Distance + left);
  }
  return {};
}

// Has to run before the vehicle moves: `UpdatePos` wraps by `totalLength`, and `KeepApart` passes
// over a vehicle whose length is 0.
void TrafficObject::ComputeLength() {
  starts_.assign(1, 0);
  for (const Ref<Line>& piece : Path) starts_.push_back(starts_.back() + piece->Distance);
  totalLength = starts_.back();
}

void TrafficObject::OnDestroy() {
  if (const Ref<world::TrafficManager> manager = TrafficManager) manager->RemoveTrafficObject(*this);
}

void TrafficManager::Awake() {
  road_manager_ = GetComponent<RoadManager>();
  if (const Ref<RoadManager> roads = road_manager_) {
    roads->OnRoadChange.Add(*this, &TrafficManager::OnRoadChange);
    // Called once by hand, as the grid may already have been there before the handler was added.
    OnRoadChange();
  }
}

void TrafficManager::OnDestroy() {
  if (const Ref<RoadManager> roads = road_manager_) roads->OnRoadChange.Remove(*this);
}

void TrafficManager::OnRoadChange() {
  const Ref<RoadManager> roads = road_manager_;
  if (!roads || !roads->HasGrid()) return;
  // The vehicles go even when no build follows, since their paths were laid on the former roads.
  ClearObjects();
  if (GetSceneObject().ActiveInHierarchy()) Generate();
}

void TrafficManager::Generate() {
  if (!mapSetting) {
    app::TessalLogger::LogError("The traffic has no map setting: its graph is not built");
    return;
  }
  uint64_t number = 0;
  {
    const Lock lock(shared_->lock);
    // With no networks, `CreateTrafficObject` returns quietly until the new build is in. The
    // former nodes stay readable meanwhile.
    shared_->networks.clear();
    number = ++shared_->newest_build;
  }
  // The worker gets copies of the roads, the geometry and the settings, and its own hold on the
  // shared state, so it touches no member of the manager and can finish after the manager is gone.
  World::Current().RunInBackground(
      [shared = shared_, roads = Ref<RoadManager>(road_manager_)->Roads(), geometry = GridGeometry::From(*mapSetting),
       width = roadWidth, least = minRoadCount, number] {
        TrafficGraph graph = BuildTrafficGraph(roads, geometry, width);
        // Small networks lose their place in the list, but their nodes stay in the grid and can
        // still be reached through `NodeAt`.
        std::erase_if(graph.networks,
                      [least](const Network& network) { return static_cast<int>(network.size()) < least; });
        const bool any = std::ranges::any_of(graph.nodes->cells, [](const auto& cell) { return cell.has_value(); });
        const Lock lock(shared->lock);
        // If builds 3 and 4 overlap and 4 ends first, 3 finds `newest_build` at 4 and drops its
        // result. A grid without any node is not stored either, so the former nodes stay and the
        // networks remain empty.
        if (any && number == shared->newest_build) {
          shared->nodes = std::move(graph.nodes);
          shared->networks = std::move(graph.networks);
        }
        // Counts dropped builds too, or `IsBuilding` would stay true after an empty one. The
        // maximum keeps a late build 3 from setting a finished 4 back.
        shared->finished_build = std::max(shared->finished_build, number);
        return number;
      },
      [](uint64_t /*number*/) {});
}

bool TrafficManager::IsBuilding() {
  const Lock lock(shared_->lock);
  return shared_->finished_build < shared_->newest_build;
}

int TrafficManager::AllConnectionCount() {
  const Lock lock(shared_->lock);
  return static_cast<int>(shared_->networks.size());
}

// The reference points into the shared list, so it holds good only while the caller keeps the
// lock.
const Network& TrafficManager::NetworkAt(int index) const {
  const std::vector<Network>& networks = shared_->networks;
  if (index < 0 || index >= static_cast<int>(networks.size())) {
    throw BadValue(Format("a road network from 0 to {0}", static_cast<int>(networks.size()) - 1), Value(index));
  }
  return networks[static_cast<size_t>(index)];
}

int TrafficManager::GetNodeCount(int index) {
  const Lock lock(shared_->lock);
  return static_cast<int>(NetworkAt(index).size());
}

void TrafficManager::FollowGrid() {
  const std::shared_ptr<const NodeGrid>& nodes = shared_->nodes;
  // The wrapped nodes, the visit stamps and the dead ends are all indexed by one grid and are
  // reset together when another takes its place. Holding `wrapped_grid_` keeps the former grid
  // alive, so a new one cannot turn up at the same address and pass for it.
  if (wrapped_grid_ == nodes) return;
  wrapped_grid_ = nodes;
  wrapped_.assign(nodes ? nodes->cells.size() : 0, {});
  find_nodes_.assign(wrapped_.size(), 0);
  walk_ = 0;
  dead_ends_.clear();
}

Ref<TrafficNode> TrafficManager::Wrap(int row, int col) {
  FollowGrid();
  const std::shared_ptr<const NodeGrid>& nodes = shared_->nodes;
  if (!nodes || !nodes->Has(row, col)) return {};
  Ref<TrafficNode>& node = wrapped_[nodes->Index(row, col)];
  // Made on first request and kept, so later calls for the cell return the same node object.
  if (!node) node = MakeTrafficNode(nodes->At(row, col));
  return node;
}

Ref<TrafficNode> TrafficManager::NodeAt(int row, int col) {
  const Lock lock(shared_->lock);
  return Wrap(row, col);
}

std::vector<Vector2Int> TrafficManager::FindRandomPath(int index) {
  const Lock lock(shared_->lock);
  // No networks at all gives an empty route, while a wrong index among existing networks throws.
  if (shared_->networks.empty()) return {};
  const Network& network = NetworkAt(index);
  FollowGrid();
  const NodeGrid& nodes = *shared_->nodes;
  // Networks are emptied before each build: those that are here belong to the wrapped grid.
  if (dead_ends_.size() != shared_->networks.size()) dead_ends_.assign(shared_->networks.size(), std::nullopt);
  std::optional<std::vector<Vector2Int>>& dead_ends = dead_ends_[static_cast<size_t>(index)];
  // Found once per network and kept until the grid changes. An empty list is a result too, which
  // is why the entry is optional.
  if (!dead_ends) {
    dead_ends.emplace();
    for (const Vector2Int& cell : network) {
      if (NeighbourNodes(nodes, cell) <= 1) dead_ends->push_back(cell);
    }
  }
  if (!dead_ends->empty()) {
    return FindPath(nodes, (*dead_ends)[static_cast<size_t>(Random::Range(0, static_cast<int>(dead_ends->size())))]);
  }
  // A network without dead ends starts from the cell nearest to (0, 0) by squared distance: (3, 4)
  // with 25 comes before (5, 1) with 26.
  const auto nearest =
      std::ranges::min_element(network, {}, [](Vector2Int cell) { return cell.x * cell.x + cell.y * cell.y; });
  return FindPath(nodes, *nearest);
}

// A random walk, not a search for a goal: it steps to a random unvisited neighbour until there is
// none, so it ends after at most one visit per node. A cell counts as visited when its stamp
// equals `walk_`, which spares clearing the array for each walk. `FollowGrid` must have sized the
// stamps before.
std::vector<Vector2Int> TrafficManager::FindPath(const NodeGrid& nodes, Vector2Int start) {
  if (++walk_ == 0) {  // the stamps wrapped around: start them afresh
    std::ranges::fill(find_nodes_, 0);
    walk_ = 1;
  }
  const auto visit = [&](Vector2Int cell) { find_nodes_[nodes.Index(cell.y, cell.x)] = walk_; };
  const auto visited = [&](Vector2Int cell) { return find_nodes_[nodes.Index(cell.y, cell.x)] == walk_; };
  std::vector<Vector2Int> route = {start};
  visit(start);
  std::vector<Vector2Int> choices;
  for (Vector2Int cell = start;;) {
    choices.clear();
    for (const Vector2Int& step : {Vector2Int(0, 1), Vector2Int(0, -1), Vector2Int(-1, 0), Vector2Int(1, 0)}) {
      const Vector2Int next = cell + step;
      if (nodes.Has(next.y, next.x) && !visited(next)) choices.push_back(next);
    }
    if (choices.empty()) return route;
    cell = choices[static_cast<size_t>(Random::Range(0, static_cast<int>(choices.size())))];
    visit(cell);
    route.push_back(cell);
  }
}

std::vector<Ref<Line>> TrafficManager::GetPath(const std::vector<Vector2Int>& route) {
  const Lock lock(shared_->lock);
  std::vector<Ref<Line>> pieces;
  if (route.size() < 2 || !mapSetting) return pieces;
  const Vector3 x = mapSetting->xVector;
  const Vector3 y = mapSetting->yVector;
  const float t = mapSetting->tileSize;
  const float w = roadWidth;
  // Continues from where the last piece ended. Without a piece before it there is nothing to
  // continue from, and the cell adds none.
  const auto straight_on = [&](TrafficNode& node) -> Ref<Line> {
    if (pieces.empty()) return {};
    if (auto* cross = dynamic_cast<CrossNode*>(&node)) return cross->GetStraitLine(pieces.back()->EndPos);
    if (auto* lanes = dynamic_cast<StraightNode*>(&node)) return lanes->GetLine(pieces.back()->EndPos);
    return {};
  };
  for (size_t i = 0; i < route.size(); ++i) {
    const Ref<TrafficNode> node = Wrap(route[i].y, route[i].x);
    if (!node) continue;
    auto* cross = dynamic_cast<CrossNode*>(node.Get());
    auto* lanes = dynamic_cast<StraightNode*>(node.Get());
    Ref<Line> piece;
    if (i == 0) {
      // The first cell has no earlier piece, so its line follows from the direction of the first
      // step. For a step to a higher column, a crossing is entered half a tile back along x and
      // one road width along y: with a tile of 2 and a width of 0.2, at −1 and +0.2 from the
      // middle.
      const Vector2Int step = route[1] - route[0];
      const Vector3 middle = mapSetting->GetPointByGridPos(route[0].y, route[0].x);
      if (step.x > 0) {
        piece = cross ? cross->GetStraitLine(middle - x * t / 2.0f + y * w) : lanes->GetLine(0);
      } else if (step.x < 0) {
        piece = cross ? cross->GetStraitLine(middle + x * t / 2.0f - y * w) : lanes->GetLine(1);
      } else if (step.y > 0) {
        piece = cross ? cross->GetStraitLine(middle - y * t / 2.0f - x * w) : lanes->GetLine(0);
      } else if (step.y < 0) {
        piece = cross ? cross->GetStraitLine(middle + y * t / 2.0f + x * w) : lanes->GetLine(1);
      }
    } else if (i + 1 < route.size()) {
      const Vector2Int in = route[i] - route[i - 1];
      const Vector2Int out = route[i + 1] - route[i];
      // The sign gives the side. From (1, 0) to (0, 1) it is 0 × 0 − 1 × 1 = −1, the right line;
      // from (1, 0) to (0, −1) it is 1, the left one. Going straight on gives 0.
      const int turn = in.y * out.x - in.x * out.y;
      if (turn == 0) {
        piece = straight_on(*node);
      } else if (cross && !pieces.empty()) {
        piece = turn < 0 ? cross->GetRightLine(pieces.back()->EndPos) : cross->GetLeftLine(pieces.back()->EndPos);
      }
    } else {
      piece = straight_on(*node);
    }
    // A cell that yields no line is passed over, so there can be fewer pieces than cells.
    if (piece) pieces.push_back(piece);
  }
  return pieces;
}

void TrafficManager::CreateTrafficObject(int index) {
  const Lock lock(shared_->lock);
  if (shared_->networks.empty()) return;
  std::vector<Vector2Int> route = FindRandomPath(index);
  if (route.size() <= 2) return;
  if (trafficTemplates.empty()) throw BadValue::Must("the object", "have traffic templates", "one with none");
  const Ref<SceneObject>& chosen =
      trafficTemplates[static_cast<size_t>(Random::Range(0, static_cast<int>(trafficTemplates.size())))];
  // Checked before the copy is made, so a bad template throws without leaving a stray object in
  // the scene.
  if (!chosen || !chosen->GetComponent<TrafficObject>()) {
    throw BadValue::Must("the object", "have traffic templates that each hold a traffic object", "one without");
  }
  std::vector<Ref<Line>> forward = GetPath(route);
  std::ranges::reverse(route);
  std::vector<Ref<Line>> backward = GetPath(route);
  // With a single piece, `forward.back()` below would be the merged first piece itself, and the
  // two ends could not be joined separately.
  if (forward.size() < 2 || backward.size() < 2) return;
  // For a route A, B, C, D the way back is D', C', B', A'. A' joins A and D joins D', then the
  // spare D and A' are dropped, leaving A'A, B, C, DD', C', B': six pieces that close into a ring.
  // Both merges need the last pieces, so the removal comes after them.
  forward[0] = Line::MergeLine(*backward.back(), *forward[0]);
  if (!forward[0]) return;
  backward[0] = Line::MergeLine(*forward.back(), *backward[0]);
  if (!backward[0]) return;
  forward.pop_back();
  backward.pop_back();

  const Ref<TrafficObject> vehicle = Instantiate(*chosen, &GetTransform())->GetComponent<TrafficObject>();
  vehicle->TrafficManager = this;
  vehicle->Path = std::move(forward);
  vehicle->Path.insert(vehicle->Path.end(), backward.begin(), backward.end());
  vehicle->ComputeLength();
  AddTrafficObject(*vehicle);
}

void TrafficManager::AddTrafficObject(TrafficObject& obj) {
  all_traffic_objects_.emplace_back(&obj);
  obj.GetSceneObject().SetActive(true);
  // Puts the vehicle on its path right away; it would otherwise stand where the copy was made
  // until the next update.
  obj.UpdatePos(Time::DeltaTime());
}

void TrafficManager::RemoveTrafficObject(TrafficObject& obj) { std::erase(all_traffic_objects_, &obj); }

void TrafficManager::ClearObjects() {
  // Destroying a vehicle calls `RemoveTrafficObject`, which erases from the member list. Looping
  // over a list moved out of it keeps that from disturbing the loop, and its references keep the
  // vehicles alive meanwhile.
  const std::vector<Ref<TrafficObject>> vehicles = std::exchange(all_traffic_objects_, {});
  for (const Ref<TrafficObject>& vehicle : vehicles) {
    if (vehicle) vehicle->GetSceneObject().Destroy();
  }
  all_traffic_objects_.clear();
}

void TrafficManager::KeepApart(float dt) {
  const std::vector<Ref<TrafficObject>>& cars = all_traffic_objects_;
  const size_t count = cars.size();
  struct Claim {
    Vector3 at;
    std::array<Vector3, 4> way;
    bool moving;
  };
  // A snapshot of the positions and of who waited in the last frame. The decisions read this and
  // not the vehicles, so a `waiting` flag changed below does not sway those that follow.
  std::vector<std::optional<Claim>> claims(count);
  for (size_t i = 0; i < count; ++i) {
    if (cars[i] && cars[i]->totalLength > 0) {
      claims[i] = Claim{cars[i]->GetTransform().LocalPosition(), WayAhead(*cars[i]), !cars[i]->waiting};
    }
  }
  // The first step of the way of car `i` that comes near where car `j` stands or, while it drives, where it goes;
  // 0 when none does. Lanes of one road lie two road widths apart, so a vehicle in the other lane is never near.
  const auto meets = [&](size_t i, size_t j) -> size_t {
    // The cap keeps the radius below the two road widths between lanes: with a size of 1 and a
    // road width of 0.2 it is 0.3 instead of 0.5, and the other lane is 0.4 away.
    const float radius = std::min(cars[i]->size / 2, roadWidth * 1.5f);
    const auto near = [&](Vector3 a, Vector3 b) { return glm::dot(a - b, a - b) < radius * radius; };
    const Claim& mine = *claims[i];
    const Claim& theirs = *claims[j];
    // A way reaches no further than its vehicle's own size, so beyond this distance no two points
    // can be near, and the comparisons are spared.
    if (glm::distance(mine.at, theirs.at) > cars[i]->size + cars[j]->size + radius) return 0;
    for (size_t step = 0; step < mine.way.size(); ++step) {
      if (near(mine.way[step], theirs.at)) return step + 1;
      if (!theirs.moving) continue;
      for (const Vector3& point : theirs.way) {
        if (near(mine.way[step], point)) return step + 1;
      }
    }
    return 0;
  };
  // Row i, column j holds where the way of i meets j. The table is not symmetric: a vehicle behind
  // another meets it, while the one in front may meet nothing.
  std::vector<size_t> step(count * count, 0);
  for (size_t i = 0; i < count; ++i) {
    for (size_t j = 0; j < count; ++j) {
      if (i != j && claims[i] && claims[j]) step[i * count + j] = meets(i, j);
    }
  }
  for (size_t i = 0; i < count; ++i) {
    if (!claims[i]) continue;
    // The one nearer to where two ways meet goes first; of two as near, the first of the list.
    bool waits = false;
    for (size_t j = 0; j < count && !waits; ++j) {
      const size_t mine = step[i * count + j];
      const size_t theirs = step[j * count + i];
      // With steps 3 against 2, the first waits; with 2 against 3 it goes; with 2 against 0 it
      // waits, as the other is not heading for it. Of any pair at most one waits for the other,
      // but three or more can still wait in a ring.
      waits = mine > 0 && (theirs == 0 || theirs < mine || (theirs == mine && j < i));
    }
    TrafficObject& car = *cars[i];
    // `waited` goes on growing after the limit is reached and falls back to 0 only when nothing is
    // in the way. A vehicle that has lost patience therefore keeps driving until it is clear, and
    // does not stop again in the next frame.
    car.waited = waits ? car.waited + dt : 0;
    car.waiting = waits && car.waited < kLongestWait;
  }
}

void TrafficManager::Update() {
  const float dt = Time::DeltaTime();
  // Comes before the moves, so that `UpdatePos` obeys this frame's decisions.
  KeepApart(dt);
  for (size_t i = 0; i < all_traffic_objects_.size(); ++i) {
    if (const Ref<TrafficObject>& vehicle = all_traffic_objects_[i]) vehicle->UpdatePos(dt);
  }
}

}  // namespace dusk::world
