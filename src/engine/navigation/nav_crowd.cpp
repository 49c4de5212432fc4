/*
 * Steers agents over one navigation mesh with Detour's crowd, and keeps a Member record beside
 * each library agent. An id is a position in `members`, while Member::index is the library's own
 * number, which can change whenever Place runs. The record outlives its agent, so a member can
 * fall off the mesh or be moved into a larger crowd and keep its id. Changes go into the record
 * first, and LibraryParams then derives from it what the library is told. Step carves obstacles,
 * updates the crowd and lets Settle correct the result.
 */
#include "engine/navigation/nav_crowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/navigation/detour_mesh.h"

namespace dusk {
namespace {

using CrowdPointer = std::unique_ptr<dtCrowd, nav::LibraryDeleter<dtCrowd, dtFreeCrowd>>;

/// Sets how far the crowd looks for the mesh under a new member: twice this across, one and a half up and down.
constexpr float kPlacementRadius = 2;
// The library's crowd has a fixed size; when it is full, Grow doubles it: 64, 128, 256.
constexpr int kFirstCapacity = 64;
/// A member this close to its stop counts as there, so that the slowing near the end does not go on for ever.
constexpr float kArrivalSlack = 0.01f;

// `live` and `index` are separate states: after a failed Warp a member is live with index -1,
// still has its parameters, and can be put back by a later Warp.
struct Member {
  bool live = false;
  /// In the library's crowd; -1 while off it.
  int index = -1;
  CrowdAgentParams params;
  bool has_destination = false;
  Vector3 destination;
  /// Where a pinned member stays.
  Vector3 pin;
};

// Bounds the numbers before they reach the library. A radius of -3 becomes 0.01, while an infinite
// one becomes the fallback 0.5, not the largest allowed.
CrowdAgentParams Sane(CrowdAgentParams params) {
  const auto fix = [](float& value, float least, float most, float fallback) {
    // Must come before the clamp, which lets NaN through because every comparison with it is
    // false.
    if (!std::isfinite(value)) value = fallback;
    value = std::clamp(value, least, most);
  };
  using Params = CrowdAgentParams;
  fix(params.radius, 0.01f, Params::kMostRadius, 0.5f);
  fix(params.height, 0.01f, Params::kMostHeight, 2);
  fix(params.speed, 0, Params::kMostSpeed, 0);
  fix(params.acceleration, 0, Params::kMostAcceleration, 0);
  fix(params.stopping_distance, 0, Params::kMostStoppingDistance, 0);
  // An enum can hold a number that none of its names has; 7 becomes 4, High. Create fills settings
  // for 1 to 4 only.
  params.avoidance = static_cast<ObstacleAvoidance>(std::clamp(static_cast<int>(params.avoidance), 0, 4));
  params.priority = std::clamp(params.priority, 0, Params::kMostPriority);
  return params;
}

Vector3 ToVector(const float* point) { return {point[0], point[1], point[2]}; }

}  // namespace

struct NavCrowd::Impl {
  // Declared before `crowd` so that it is destroyed after it: the crowd holds a bare pointer into
  // this mesh.
  std::shared_ptr<NavMeshData> mesh;
  CrowdPointer crowd;
  int capacity = 0;
  std::vector<Member> members;
  // Ids ready for reuse, the last one returned first. `members` itself never shrinks, so the ids
  // in use stay valid.
  std::vector<Id> free_ids;
  /// The area mask of each of the library's filters.
  std::vector<int> masks;

  dtNavMesh* LibraryMesh() const { return mesh->Inner().mesh.get(); }

  // Replaces the crowd with an empty one. Each Member::index from before is meaningless
  // afterwards, so a caller with members must save their positions first and place them again, as
  // Grow does.
  void Create(int size) {
    crowd.reset(dtAllocCrowd());
    if (!crowd || !crowd->init(size, kPlacementRadius, LibraryMesh())) throw std::bad_alloc();
    capacity = size;
    static constexpr unsigned char kDivisions[] = {5, 5, 7, 7};
    static constexpr unsigned char kRings[] = {2, 2, 2, 3};
    static constexpr unsigned char kDepth[] = {1, 2, 3, 3};
    // Slot 0 keeps the library's defaults and serves as the template. Slots 1 to 4 match the
    // values of ObstacleAvoidance, which LibraryParams passes on as the slot number: Good is 3 and
    // gets 7 divisions, 2 rings and depth 3.
    for (int quality = 1; quality <= 4; ++quality) {
      dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
      avoidance.velBias = 0.5f;
      avoidance.adaptiveDivs = kDivisions[quality - 1];
      avoidance.adaptiveRings = kRings[quality - 1];
      avoidance.adaptiveDepth = kDepth[quality - 1];
      crowd->setObstacleAvoidanceParams(quality, &avoidance);
    }
    // A new crowd has default filters. Writing the masks back in the same order keeps slot numbers
    // handed out earlier correct.
    for (size_t slot = 0; slot < masks.size(); ++slot)
      *crowd->getEditableFilter(int(slot)) = nav::MakeFilter(masks[slot]);
  }

  // Members with equal masks share a slot, and a slot stays taken once its mask is in `masks`.
  // When every slot is taken, a new mask gets slot 0, which the constructor set to all areas.
  int FilterSlot(int mask) {
    const auto found = std::find(masks.begin(), masks.end(), mask);
    if (found != masks.end()) return static_cast<int>(found - masks.begin());
    if (masks.size() == DT_CROWD_MAX_QUERY_FILTER_TYPE) return 0;
    masks.push_back(mask);
    *crowd->getEditableFilter(static_cast<int>(masks.size() - 1)) = nav::MakeFilter(mask);
    return static_cast<int>(masks.size() - 1);
  }

  // The result depends on `has_destination` as well as on the parameters, so it has to be derived
  // and sent again when either changes. Priority 0 gives a separation weight of 0, and 99 gives 2.
  dtCrowdAgentParams LibraryParams(const Member& member) {
    const CrowdAgentParams& params = member.params;
    dtCrowdAgentParams library{};
    library.radius = params.radius;
    library.height = params.height;
    library.maxAcceleration = params.acceleration;
    library.maxSpeed = params.pinned ? 0 : params.speed;
    // Both ranges grow with the body: a radius of 0.5 looks for neighbours within 6 units and
    // optimises its path over 15.
    library.collisionQueryRange = params.radius * 12;
    library.pathOptimizationRange = params.radius * 30;
    // Those that give way more keep farther from their neighbours.
    library.separationWeight = 2.0f * static_cast<float>(params.priority) / 99.0f;
    library.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // One that has nowhere to go stands still, however the others come at it.
    if (params.avoidance != ObstacleAvoidance::None && member.has_destination && !params.pinned) {
      library.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
      library.obstacleAvoidanceType = static_cast<unsigned char>(params.avoidance);
    }
    library.queryFilterType = static_cast<unsigned char>(FilterSlot(params.area_mask));
    return library;
  }

  /// False when the point is off the mesh; the member is then off the crowd too.
  bool Place(Member& member, Vector3 position) {
    // The agent is removed and added anew, which also drops its old path and speed.
    if (member.index >= 0) crowd->removeAgent(member.index);
    member.index = -1;
    // Tests with the crowd's own extents, so that this check and the library's search cover the
    // same box.
    if (!mesh->Reaches(position, ToVector(crowd->getQueryHalfExtents()))) return false;
    dtCrowdAgentParams params = LibraryParams(member);
    int index = crowd->addAgent(&position.x, &params);
    // No slot was free. Grow skips this member, whose index is -1, and `params` stays usable
    // because filter slots keep their numbers. The new crowd has twice the room, so the Place
    // calls inside Grow do not fill it again.
    if (index < 0) {
      Grow();
      index = crowd->addAgent(&position.x, &params);
    }
    if (index < 0) return false;
    // The library accepts an agent even if its filter finds no polygon there, and only marks it
    // invalid. It has to be removed here, since no member would remember its index.
    if (crowd->getAgent(index)->state == DT_CROWDAGENT_STATE_INVALID) {
      crowd->removeAgent(index);
      return false;
    }
    member.index = index;
    member.pin = ToVector(crowd->getAgent(index)->npos);
    // A new agent has no target, so the old destination is requested again. This needs `index`,
    // set just above.
    if (member.has_destination) Request(member);
    return true;
  }

  // Needs a member that is in the crowd. On success the destination becomes the nearest point on
  // the mesh; on failure it is left as it was.
  bool Request(Member& member) {
    if (!mesh->Reaches(member.destination, ToVector(crowd->getQueryHalfExtents()))) return false;
    const dtCrowdAgent& agent = *crowd->getAgent(member.index);
    dtPolyRef polygon = 0;
    Vector3 point;
    // Searches with the agent's own filter, so the target is on an area that it may walk. Finding
    // nothing leaves `polygon` at 0, which the next check refuses.
    crowd->getNavMeshQuery()->findNearestPoly(&member.destination.x, crowd->getQueryHalfExtents(),
                                              crowd->getFilter(agent.params.queryFilterType), &polygon, &point.x);
    if (!polygon || !crowd->requestMoveTarget(member.index, polygon, &point.x)) return false;
    member.destination = point;
    return true;
  }

  /// A larger crowd with the same members, in their places and on their way.
  void Grow() {
    // Read out before Create frees the old crowd, where these positions live.
    std::vector<Vector3> places(members.size());
    for (size_t id = 0; id < members.size(); ++id) {
      if (members[id].index >= 0) places[id] = ToVector(crowd->getAgent(members[id].index)->npos);
    }
    Create(capacity * 2);
    for (size_t id = 0; id < members.size(); ++id) {
      Member& member = members[id];
      if (member.index < 0) continue;
      // The number belongs to the crowd just freed; left in place, it would make Place remove some
      // other member from the new one.
      member.index = -1;
      Place(member, places[id]);
    }
  }

  void Stop(Member& member) {
    crowd->resetMoveTarget(member.index);
    dtCrowdAgent& agent = *crowd->getEditableAgent(member.index);
    // Without this the agent would glide on while its acceleration brings it to rest.
    dtVset(agent.vel, 0, 0, 0);
    dtVset(agent.dvel, 0, 0, 0);
    dtVset(agent.nvel, 0, 0, 0);
    // Cleared before LibraryParams, which then leaves out avoidance and separation.
    member.has_destination = false;
    const dtCrowdAgentParams params = LibraryParams(member);
    crowd->updateAgentParameters(member.index, &params);
  }

  /// The distance along the corners that the crowd keeps, when the last of them is the end of the path.
  static std::optional<float> DistanceToEnd(const dtCrowdAgent& agent) {
    if (agent.ncorners == 0) return 0.0f;
    // The crowd keeps only the next few corners, so the last may be a mere bend in the path. The
    // distance is then unknown, and Settle lets the member walk on.
    if (!(agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END)) return std::nullopt;
    // Measured on the ground plane, without height: from (0, 0, 0) by (3, 0, 4) to (3, 0, 10) is 5
    // + 6 = 11.
    float distance = dtVdist2D(agent.npos, &agent.cornerVerts[0]);
    for (int i = 1; i < agent.ncorners; ++i)
      distance +=
          dtVdist2D(&agent.cornerVerts[static_cast<size_t>(i - 1) * 3], &agent.cornerVerts[static_cast<size_t>(i) * 3]);
    return distance;
  }

  void Settle() {
    for (Member& member : members) {
      if (!member.live || member.index < 0) continue;
      dtCrowdAgent& agent = *crowd->getEditableAgent(member.index);
      if (member.params.pinned) {
        // The library pushes overlapping agents apart even at a speed of 0, so the position is put
        // back after each update.
        dtVcopy(agent.npos, &member.pin.x);
        dtVset(agent.vel, 0, 0, 0);
        continue;
      }
      // While a path is still being found there may be no corners, which DistanceToEnd would
      // report as 0, and the member would stop before it set out.
      if (!member.has_destination || agent.targetState != DT_CROWDAGENT_TARGET_VALID) continue;
      const auto left = DistanceToEnd(agent);
      if (left && *left <= member.params.stopping_distance + kArrivalSlack) Stop(member);
    }
  }

  // Throws std::out_of_range for an id never given out; kNone turns into a huge index and so
  // throws too. A removed id still yields its blank record.
  Member& At(Id id) { return members.at(static_cast<size_t>(id)); }
  const Member& At(Id id) const { return members.at(static_cast<size_t>(id)); }
};

NavCrowd::NavCrowd(std::shared_ptr<NavMeshData> mesh) : impl_(std::make_unique<Impl>()) {
  if (!mesh) throw std::invalid_argument("a crowd needs a mesh");
  impl_->mesh = std::move(mesh);
  // Set before Create, which writes the masks into the filters. All areas must stay in slot 0, the
  // one FilterSlot falls back on.
  impl_->masks = {NavAreas::kAllAreas};
  impl_->Create(kFirstCapacity);
}

NavCrowd::~NavCrowd() = default;

const std::shared_ptr<NavMeshData>& NavCrowd::Mesh() const { return impl_->mesh; }

NavCrowd::Id NavCrowd::Add(Vector3 position, const CrowdAgentParams& params) {
  Id id = static_cast<Id>(impl_->members.size());
  if (!impl_->free_ids.empty()) {
    id = impl_->free_ids.back();
    impl_->free_ids.pop_back();
  } else {
    impl_->members.emplace_back();
  }
  Member& member = impl_->At(id);
  // A reused record must start blank; above all its index must be -1, or Place would remove an
  // agent.
  member = {};
  member.params = Sane(params);
  if (!impl_->Place(member, position)) {
    // The record stays in `members`, so its id is offered to the next Add.
    impl_->free_ids.push_back(id);
    return kNone;
  }
  member.live = true;
  return id;
}

void NavCrowd::Remove(Id id) {
  Member& member = impl_->At(id);
  // A second Remove ends here; otherwise the id would be listed as free twice and two members
  // would share it.
  if (!member.live) return;
  if (member.index >= 0) impl_->crowd->removeAgent(member.index);
  member = {};
  impl_->free_ids.push_back(id);
}

void NavCrowd::SetParams(Id id, const CrowdAgentParams& params) {
  Member& member = impl_->At(id);
  member.params = Sane(params);
  // Off the crowd, the new parameters wait in the record until Place next reads them.
  if (member.index < 0) return;
  const dtCrowdAgentParams library = impl_->LibraryParams(member);
  impl_->crowd->updateAgentParameters(member.index, &library);
}

const CrowdAgentParams& NavCrowd::Params(Id id) const { return impl_->At(id).params; }

bool NavCrowd::Warp(Id id, Vector3 position) { return impl_->Place(impl_->At(id), position); }

bool NavCrowd::SetDestination(Id id, Vector3 destination) {
  Member& member = impl_->At(id);
  // One NaN or infinity makes the sum non-finite, and opposite infinities add up to NaN, so a
  // single test covers all three coordinates.
  if (member.index < 0 || !std::isfinite(destination.x + destination.y + destination.z)) return false;
  const bool had = std::exchange(member.has_destination, true);
  member.destination = destination;
  if (!impl_->Request(member)) {
    member.has_destination = had;
    return false;
  }
  // Only the first destination switches avoidance on; a change from one destination to another
  // leaves the library's parameters as they are.
  if (!had) {
    const dtCrowdAgentParams library = impl_->LibraryParams(member);
    impl_->crowd->updateAgentParameters(member.index, &library);
  }
  return true;
}

// Unlike Stop, this leaves the velocity alone, so the member slows down within its acceleration.
void NavCrowd::ResetPath(Id id) {
  Member& member = impl_->At(id);
  if (member.index >= 0 && member.has_destination) {
    impl_->crowd->resetMoveTarget(member.index);
    member.has_destination = false;
    const dtCrowdAgentParams library = impl_->LibraryParams(member);
    impl_->crowd->updateAgentParameters(member.index, &library);
  }
}

Vector3 NavCrowd::Destination(Id id) const { return impl_->At(id).destination; }
bool NavCrowd::HasDestination(Id id) const { return impl_->At(id).has_destination; }

CrowdAgentState NavCrowd::State(Id id) const {
  const Member& member = impl_->At(id);
  if (member.index < 0) return {};
  const dtCrowdAgent& agent = *impl_->crowd->getAgent(member.index);
  CrowdAgentState state;
  state.position = ToVector(agent.npos);
  state.velocity = ToVector(agent.vel);
  state.desired_velocity = ToVector(agent.dvel);
  if (!member.has_destination) return state;
  const unsigned char target = agent.targetState;
  state.path_pending = target == DT_CROWDAGENT_TARGET_REQUESTING || target == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                       target == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
  // `targetReplan` marks a search that replaces a path already held, so a member can have a path
  // and a pending one at once.
  state.has_path = target == DT_CROWDAGENT_TARGET_VALID || agent.targetReplan;
  if (state.has_path) state.path_status = agent.partial ? NavPathStatus::Partial : NavPathStatus::Complete;
  return state;
}

NavPath NavCrowd::Path(Id id) const {
  const Member& member = impl_->At(id);
  if (member.index < 0 || !member.has_destination) return {};
  const dtCrowdAgent& agent = *impl_->crowd->getAgent(member.index);
  if (agent.targetState != DT_CROWDAGENT_TARGET_VALID || agent.corridor.getPathCount() == 0) return {};
  // The agent holds only its nearest corners, so all of them are worked out from the polygons of
  // its corridor. The lease lends a query object and keeps carving out meanwhile.
  const nav::QueryLease query(impl_->mesh->Inner());
  std::vector<float> corners(NavMeshData::kMaxPathPolygons * 3);
  int count = 0;
  query->findStraightPath(agent.npos, agent.corridor.getTarget(), agent.corridor.getPath(),
                          agent.corridor.getPathCount(), corners.data(), nullptr, nullptr, &count,
                          NavMeshData::kMaxPathPolygons);
  NavPath path;
  path.status = agent.partial ? NavPathStatus::Partial : NavPathStatus::Complete;
  // Three floats to a corner: corner 2 starts at element 6. If the query fails, `count` is still 0
  // and the path ends up Invalid.
  for (int i = 0; i < count; ++i) path.corners.push_back(ToVector(&corners[static_cast<size_t>(i) * 3]));
  if (path.corners.empty()) path.status = NavPathStatus::Invalid;
  return path;
}

float NavCrowd::RemainingDistance(Id id) const {
  const CrowdAgentState state = State(id);
  if (state.path_pending && !state.has_path) return kInfinity;
  return Path(id).Length();
}

void NavCrowd::Step(float seconds) {
  // Comes before the time check, so obstacles are carved even in a step of no length.
  impl_->mesh->UpdateObstacles();
  // Written as a negation so that NaN is refused along with zero and negative times.
  if (!(seconds > 0) || !std::isfinite(seconds)) return;
  impl_->crowd->update(seconds, nullptr);
  impl_->Settle();
}

// Settle does not run here, so pinned members are not put back and arrivals are not stopped.
void NavCrowd::StepLibraryOnly(float seconds) { impl_->crowd->update(seconds, nullptr); }

// Includes members that are live but off the crowd.
int NavCrowd::Count() const {
  return static_cast<int>(
      std::count_if(impl_->members.begin(), impl_->members.end(), [](const Member& member) { return member.live; }));
}

// Shares the mesh and numbers the members afresh: if only ids 0 and 2 are in the crowd, they
// become 0 and 1. Velocities are not carried over.
std::unique_ptr<NavCrowd> NavCrowd::Copy() const {
  auto copy = std::make_unique<NavCrowd>(impl_->mesh);
  for (size_t id = 0; id < impl_->members.size(); ++id) {
    const Member& member = impl_->members[id];
    if (!member.live || member.index < 0) continue;
    const Id made = copy->Add(State(static_cast<Id>(id)).position, member.params);
    if (made != kNone && member.has_destination) copy->SetDestination(made, member.destination);
  }
  return copy;
}

}  // namespace dusk
