/*
 * Puts walkers on named way-point paths. The manager collects its child objects by name when it
 * wakes; the system finds a path there, moves the walker under a holder for that path id and gives
 * the mover its waypoints. Placing a walker attaches it, sets its position and starts it, in that
 * order. A separate component pauses the mover at waypoints that ask for a delay.
 */
#include "world/map/waypoints/way_points.h"

#include <algorithm>

#include "app/base/logger.h"
#include "engine/core/maths/random.h"
#include "engine/core/text.h"
#include "engine/core/types/value.h"
#include "engine/scene/scene_object.h"

namespace dusk::world {

void WayPointManager::Awake() {
  for (const Ref<Transform>& child : GetTransform().ChildrenView()) {
    // Of several children with one name, the first is kept.
    AllPath.try_emplace(child->GetSceneObject().Name(), &child->GetSceneObject());
  }
}

// Needs a manager, which `Attach` checks for before it gets here.
Ref<SceneObject> WayPointSystem::FindPath(const std::string& path_id) const {
  const Ref<WayPointManager> manager = way_point_manager_;
  if (const Weak<SceneObject>* path = manager->AllPath.Find(path_id)) return *path;
  // Has to come before the random pick, as an empty map has no entry to pick.
  if (manager->AllPath.empty()) return {};
  auto chosen = manager->AllPath.begin();
  std::advance(chosen, Random::Range(0, static_cast<int>(manager->AllPath.size())));
  app::TessalLogger::LogWarning("Cannot find path Id: " + path_id + " random to: " + chosen->first);
  return chosen->second;
}

bool WayPointSystem::SetPath(WayPointMover& mover, const std::string& path_id) {
  const Ref<SceneObject> path = FindPath(path_id);
  if (!path) return false;
  const Ref<Transform> holders = root;
  if (!holders) throw BadValue::Must("the object", "have a root for the holders of way-point paths", "one without");
  // Walkers with the same path id share one holder, which is made for the first of them.
  const auto named = std::ranges::find(holders->ChildrenView(), path_id,
                                       [](const Ref<Transform>& child) { return child->GetSceneObject().Name(); });
  Ref<Transform> holder = named == holders->ChildrenView().end() ? Ref<Transform>() : *named;
  if (!holder) {
    holder = &SceneObject::Create(path_id, holders)->GetTransform();
    // The holder takes the path's local position, so that a waypoint's local position can serve as
    // the walker's.
    holder->SetLocalPosition(path->GetTransform().LocalPosition());
    holder->SetLocalScale(Vector3(1));
    holder->SetLocalRotation({});
  }
  Transform& walker = mover.GetTransform();
  walker.SetParent(holder, true);
  // A local scale is relative to the parent, so it is set after the move.
  walker.SetLocalScale(Vector3(1));
  const Ref<WayPointPath> way_points = path->GetComponent<WayPointPath>();
  // A path object without a `WayPointPath` still counts as set, with an empty list.
  mover.SetWaypoints(way_points ? way_points->Waypoints() : std::vector<Weak<Transform>>{});
  return true;
}

// Returns nothing when there is no manager, but throws for a walker without a mover.
Ref<WayPointMover> WayPointSystem::Attach(SceneObject& walker, const std::string& path_id) {
  if (!way_point_manager_) return {};
  const Ref<WayPointMover> mover = walker.GetComponent<WayPointMover>();
  if (!mover)
    throw BadValue::Must("walker", "have a way-point mover", Format("\"{0}\", which has none", walker.Name()));
  SetPath(*mover, path_id);
  return mover;
}

void WayPointSystem::Place(SceneObject& walker, const std::string& path_id, Vector3 position) {
  const Ref<WayPointMover> mover = Attach(walker, path_id);
  if (!mover) return;
  // The position is relative to the holder, so it is set once `Attach` has changed the parent.
  walker.GetTransform().SetLocalPosition(position);
  mover->Play();
}

void WayPointSystem::Place(SceneObject& walker, const std::string& path_id) {
  const Ref<WayPointMover> mover = Attach(walker, path_id);
  if (!mover) return;
  // With no waypoints, or a first one that is gone, the walker keeps its position.
  if (!mover->Waypoints().empty()) {
    if (const Ref<Transform> first = mover->Waypoints().front())
      walker.GetTransform().SetLocalPosition(first->LocalPosition());
  }
  mover->Play();
}

Ref<WayPointMover> WayPointEvent::Mover() {
  // Looked up again on each call until a mover is found, then kept.
  if (!mover_) mover_ = GetComponent<WayPointMover>();
  return mover_;
}

void WayPointEvent::DelayAtWaypoint(int index) {
  const Ref<WayPointMover> mover = Mover();
  if (!mover || index < 0 || index >= static_cast<int>(mover->Waypoints().size())) return;
  const Ref<Transform> waypoint = mover->Waypoints()[static_cast<size_t>(index)];
  if (!waypoint) return;
  const Ref<WayPointAttr> attr = waypoint->GetSceneObject().GetComponent<WayPointAttr>();
  // A delay of 1.5 pauses the mover for 1.5; with 0 or less it walks on.
  if (attr && attr->delay > 0) mover->Pause(attr->delay);
}

}  // namespace dusk::world
