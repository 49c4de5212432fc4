/*
 * Matches agents and obstacles to surfaces within one world. A registry holds the enabled surfaces
 * and whatever has found none yet; `Enlist` places a newcomer or queues it, and `Adopt` takes what
 * fits out of the queue when a surface is enabled or given a mesh. `Join` and `Leave` change the
 * surface's list together with the member's own attachment. `SetNavMesh` replaces mesh and crowd
 * as a pair and carries the members across, while `Step` brackets the crowd's move with calls to
 * those members.
 */
#include "engine/navigation/nav_mesh_surface.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/types/refusal.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/render/renderers.h"
#include "engine/render/resources/mesh.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"
#include "engine/scene/transform.h"

namespace dusk {
namespace {

/// The enabled surfaces, in the order they were enabled, and what waits for one.
struct NavRegistry {
  std::vector<Weak<NavMeshSurface>> surfaces;
  std::vector<Weak<NavMeshAgent>> waiting_agents;
  std::vector<Weak<NavMeshObstacle>> waiting_obstacles;
};

NavRegistry& Registry() { return WorldLocal<NavRegistry>(); }

template <class T>
void Drop(std::vector<Weak<T>>& list, const T& item) {
  // Empty handles go too, so a list is swept whenever something is taken from it; the loops
  // elsewhere just skip them.
  std::erase_if(list, [&](const Weak<T>& held) { return held.Get() == &item || held.IsEmpty(); });
}

// Obstacles are matched to no agent type, so any mesh will do; a surface enabled without one is
// passed over.
NavMeshSurface* FirstSurface() {
  for (const Weak<NavMeshSurface>& surface : Registry().surfaces) {
    if (surface && surface->GetNavMesh()) return surface.Get();
  }
  return nullptr;
}

}  // namespace

NavMeshSurface::~NavMeshSurface() = default;

int NavMeshSurface::GetSettingsCount() {
  return static_cast<int>(std::count_if(Registry().surfaces.begin(), Registry().surfaces.end(),
                                        [](const Weak<NavMeshSurface>& surface) { return surface && surface->mesh_; }));
}

NavMeshBuildSettings NavMeshSurface::GetSettingsByIndex(int index) {
  int seen = 0;
  for (const Weak<NavMeshSurface>& surface : Registry().surfaces) {
    // `seen` rises only for surfaces with a mesh, since `&&` stops short of it otherwise. Given a
    // mesh, no mesh and a mesh, index 1 compares with 0 at the first, skips the second and matches
    // at the third.
    if (surface && surface->mesh_ && seen++ == index) return surface->mesh_->Settings();
  }
  // A negative index ends here as well, and by now `seen` is the full count.
  RefuseIndex("index", index, static_cast<size_t>(seen));
}

NavMeshSurface* NavMeshSurface::ForAgentType(int agent_type_id) {
  for (const Weak<NavMeshSurface>& surface : Registry().surfaces) {
    if (surface && surface->mesh_ && surface->mesh_->Settings().agent_type_id == agent_type_id) return surface.Get();
  }
  return nullptr;
}

void NavMeshSurface::Awake() {
  // A mesh set before waking wins over both the baked one and a fresh build.
  if (mesh_) return;
  if (nav_mesh_data) {
    SetNavMesh(nav_mesh_data);
  } else {
    Build();
  }
}

void NavMeshSurface::Build() {
  NavMeshGeometry geometry;
  for (const Ref<MeshFilter>& filter : GetComponentsInChildren<MeshFilter>()) {
    if (!filter->mesh) continue;
    geometry.Append(filter->mesh->Vertices(), filter->mesh->Triangles(), filter->GetTransform().LocalToWorld());
  }
  SetNavMesh(NavMesh::Build(geometry, settings));
}

void NavMeshSurface::SetNavMesh(const Ref<NavMesh>& mesh) {
  if (mesh == mesh_) return;
  // The lists are emptied first because `Join` below appends to them. Members detach while the old
  // crowd still exists, since the ids they hold belong to it.
  const auto agents = std::exchange(agents_, {});
  const auto obstacles = std::exchange(obstacles_, {});
  for (const Weak<NavMeshAgent>& agent : agents) {
    if (agent) agent->Detach();
  }
  for (const Weak<NavMeshObstacle>& obstacle : obstacles) {
    if (obstacle) obstacle->Detach();
  }
  mesh_ = mesh;
  crowd_ = mesh ? std::make_unique<NavCrowd>(mesh->Data()) : nullptr;
  for (const Weak<NavMeshAgent>& agent : agents) {
    if (!agent) continue;
    // `Enlist` cannot hand the agent back to this surface: by then it has either no mesh or one
    // for another type, and `ForAgentType` passes over both.
    if (mesh_ && agent->agent_type_id == mesh_->Settings().agent_type_id) {
      Join(*agent);
    } else {
      Enlist(*agent);
    }
  }
  for (const Weak<NavMeshObstacle>& obstacle : obstacles) {
    if (!obstacle) continue;
    if (mesh_) {
      Join(*obstacle);
    } else {
      Enlist(*obstacle);
    }
  }
  Adopt();
}

void NavMeshSurface::OnEnable() {
  Registry().surfaces.emplace_back(this);
  Adopt();
}

void NavMeshSurface::OnDisable() {
  // This must come before `LetGoOfAll`; otherwise `Enlist` could pick this surface again and put
  // its members straight back.
  Drop(Registry().surfaces, *this);
  LetGoOfAll();
}

void NavMeshSurface::Update() {
  if (step_automatically) Step(Time::DeltaTime());
}

void NavMeshSurface::Step(float seconds) {
  if (!crowd_) return;
  // Each loop walks a copy, so a member that joins or leaves during its call does not upset the
  // iteration.
  for (const Weak<NavMeshObstacle>& obstacle : std::vector(obstacles_)) {
    if (obstacle) obstacle->Refresh();
  }
  for (const Weak<NavMeshAgent>& agent : std::vector(agents_)) {
    if (agent) agent->Catch();
  }
  crowd_->Step(seconds);
  for (const Weak<NavMeshAgent>& agent : std::vector(agents_)) {
    if (agent) agent->Follow(seconds);
  }
}

void NavMeshSurface::Enlist(NavMeshAgent& agent) {
  if (NavMeshSurface* surface = ForAgentType(agent.agent_type_id)) {
    surface->Join(agent);
  } else {
    Registry().waiting_agents.emplace_back(&agent);
  }
}

void NavMeshSurface::Enlist(NavMeshObstacle& obstacle) {
  if (NavMeshSurface* surface = FirstSurface()) {
    surface->Join(obstacle);
  } else {
    Registry().waiting_obstacles.emplace_back(&obstacle);
  }
}

void NavMeshSurface::Delist(NavMeshAgent& agent) {
  Drop(Registry().waiting_agents, agent);
  // An agent may be waiting or on a surface, so both are tried and the caller need not know which.
  if (NavMeshSurface* surface = agent.Surface()) surface->Leave(agent);
}

void NavMeshSurface::Delist(NavMeshObstacle& obstacle) {
  Drop(Registry().waiting_obstacles, obstacle);
  if (NavMeshSurface* surface = obstacle.Surface()) surface->Leave(obstacle);
}

void NavMeshSurface::Adopt() {
  if (!mesh_ || !IsActiveAndEnabled()) return;
  NavRegistry& registry = Registry();
  // `Drop` erases from the registry's list inside the loop; the copy keeps both the iteration and
  // the `agent` reference valid.
  for (const Weak<NavMeshAgent>& agent : std::vector(registry.waiting_agents)) {
    if (agent && agent->agent_type_id == mesh_->Settings().agent_type_id) {
      Drop(registry.waiting_agents, *agent);
      Join(*agent);
    }
  }
  for (const Weak<NavMeshObstacle>& obstacle : std::vector(registry.waiting_obstacles)) {
    if (obstacle) {
      Drop(registry.waiting_obstacles, *obstacle);
      Join(*obstacle);
    }
  }
}

/// They go to another surface if there is one, and otherwise wait. This one is off the list by now.
void NavMeshSurface::LetGoOfAll() {
  const auto agents = std::exchange(agents_, {});
  const auto obstacles = std::exchange(obstacles_, {});
  for (const Weak<NavMeshAgent>& agent : agents) {
    if (!agent) continue;
    agent->Detach();
    Enlist(*agent);
  }
  for (const Weak<NavMeshObstacle>& obstacle : obstacles) {
    if (!obstacle) continue;
    obstacle->Detach();
    Enlist(*obstacle);
  }
}

void NavMeshSurface::Join(NavMeshAgent& agent) {
  agents_.emplace_back(&agent);
  agent.Attach(*this);
}

void NavMeshSurface::Leave(NavMeshAgent& agent) {
  agent.Detach();
  Drop(agents_, agent);
}

void NavMeshSurface::Join(NavMeshObstacle& obstacle) {
  obstacles_.emplace_back(&obstacle);
  obstacle.Attach(*this);
}

void NavMeshSurface::Leave(NavMeshObstacle& obstacle) {
  obstacle.Detach();
  Drop(obstacles_, obstacle);
}

}  // namespace dusk
