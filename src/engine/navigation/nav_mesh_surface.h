#pragma once
// The ground that agents walk: a navigation mesh, and the crowd that moves the agents on it.

#include "engine/navigation/nav_crowd.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/scene/component.h"

namespace dusk {

class NavMeshAgent;
class NavMeshObstacle;

/// Takes its mesh from `nav_mesh_data`, baked ahead, or else builds one when it wakes from the meshes of its object
/// and of its active children, as they lie in the world then. Agents walk the first enabled surface of their agent
/// type; obstacles carve the first enabled surface.
class NavMeshSurface final : public Component {
 public:
  ~NavMeshSurface() override;

  const Ref<NavMesh>& GetNavMesh() const { return mesh_; }
  /// Agents on it move over, where they stand, and go on to their destinations.
  void SetNavMesh(const Ref<NavMesh>& mesh);
  /// Builds from the meshes of its object and children again, and uses that.
  void Build();

  /// Moves every agent by that much of its owner's clock: obstacles first, then the crowd, then the transforms.
  void Step(float seconds);
  /// Null until it has a mesh.
  NavCrowd* Crowd() const { return crowd_.get(); }
  int AgentCount() const { return static_cast<int>(agents_.size()); }

  /// The first enabled surface with a mesh built for that agent type; null when there is none.
  static NavMeshSurface* ForAgentType(int agent_type_id);
  /// The settings that the meshes of the enabled surfaces were built with, in the order the surfaces were enabled.
  static int GetSettingsCount();
  /// Throws `std::out_of_range` past the count.
  static NavMeshBuildSettings GetSettingsByIndex(int index);

  NavMeshBuildSettings settings;
  Ref<NavMesh> nav_mesh_data;
  /// Steps in `Update` on the world's scaled clock. Switch it off to call `Step` on a clock of the owner's own.
  bool step_automatically = true;

 private:
  friend class NavMeshAgent;
  friend class NavMeshObstacle;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  /// Puts an enabled agent or obstacle on its surface, or on the list of those waiting for one.
  static void Enlist(NavMeshAgent& agent);
  static void Enlist(NavMeshObstacle& obstacle);
  /// Takes it off its surface and off that list.
  static void Delist(NavMeshAgent& agent);
  static void Delist(NavMeshObstacle& obstacle);

  /// Takes in the waiting agents and obstacles that belong here.
  void Adopt();
  void LetGoOfAll();
  void Join(NavMeshAgent& agent);
  void Leave(NavMeshAgent& agent);
  void Join(NavMeshObstacle& obstacle);
  void Leave(NavMeshObstacle& obstacle);

  Ref<NavMesh> mesh_;
  std::unique_ptr<NavCrowd> crowd_;
  std::vector<Weak<NavMeshAgent>> agents_;
  std::vector<Weak<NavMeshObstacle>> obstacles_;
};

}  // namespace dusk
