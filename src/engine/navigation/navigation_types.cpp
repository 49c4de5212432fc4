/*
 * Describes the navigation types to the type registry, which gives them the names, limits and
 * default arguments that scripts see. Values such as enums and records come first, then the mesh
 * with its queries, then the components. Each description is a chain in which `Within`, `Defaults`
 * and `Argument` qualify the member named just before them, so moving a line can change what it
 * applies to. Small lambdas stand in where a script's arguments differ from those of the engine's
 * method.
 */
#include "engine/core/exact_text.h"
#include "engine/core/text.h"
#include "engine/core/types/describe.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/render/graphics.h"

namespace dusk {
namespace {

/// Degrees a second: ten turns a second is more than any body needs.
constexpr double kMostAngularSpeed = 3600;

Ref<Object> ImportNavMesh(const AssetSource& source) { return NavMesh::Load(source.bytes); }

// Lets a script pass plain lists instead of a `NavMeshGeometry`. The third member of the geometry
// is left empty.
Ref<NavMesh> BuildMesh(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                       const NavMeshBuildSettings& settings) {
  return NavMesh::Build({vertices, indices, {}}, settings);
}

void DescribeValues(TypeRegistry& types) {
  // The strings are what scripts see and need not match the C++ names: `Medium` below appears as
  // `MedQualityObstacleAvoidance`. Renaming an enumerator leaves scripts alone; changing a string
  // does not.
  types.Enum<NavPathStatus>("Engine.NavMeshPathStatus", {{"PathComplete", NavPathStatus::Complete},
                                                         {"PathPartial", NavPathStatus::Partial},
                                                         {"PathInvalid", NavPathStatus::Invalid}});
  types.Enum<ObstacleAvoidance>("Engine.ObstacleAvoidanceType",
                                {{"NoObstacleAvoidance", ObstacleAvoidance::None},
                                 {"LowQualityObstacleAvoidance", ObstacleAvoidance::Low},
                                 {"MedQualityObstacleAvoidance", ObstacleAvoidance::Medium},
                                 {"GoodQualityObstacleAvoidance", ObstacleAvoidance::Good},
                                 {"HighQualityObstacleAvoidance", ObstacleAvoidance::High}});
  types.Enum<NavMeshObstacleShape>("Engine.NavMeshObstacleShape",
                                   {{"Capsule", NavMeshObstacleShape::Capsule}, {"Box", NavMeshObstacleShape::Box}});

  // Each setting alone; how they fit together (an agent in cells, the cells of a tile) is the build's to refuse.
  using Settings = NavMeshBuildSettings;
  // For the cell size only. The cell height has no such lower limit: it must be above 0 and at
  // most the widest tile.
  const Domain cell = Domain::Range(Settings::kNarrowestCell, Settings::kWidestTile);
  // Some names differ from their members: `VoxelSize` is `cell_size` and `VoxelHeight` is
  // `cell_height`. The limits differ at zero too: a radius or climb of 0 is accepted, while a
  // height of 0 is refused.
  types.Record<Settings>("Engine.NavMeshBuildSettings")
      .Field("AgentTypeID", &Settings::agent_type_id)
      .Field("AgentRadius", &Settings::agent_radius)
      .Within(Domain::AtLeast(0))
      .Field("AgentHeight", &Settings::agent_height)
      .Within(Domain::Above(0))
      .Field("AgentClimb", &Settings::agent_climb)
      .Within(Domain::AtLeast(0))
      .Field("AgentSlope", &Settings::agent_slope)
      .Field("VoxelSize", &Settings::cell_size)
      .Within(cell)
      .Field("VoxelHeight", &Settings::cell_height)
      .Within(Domain::Above(0).And([](const Value& value) {
        // Read without converting: an infinity passes `Above`, and a conversion would refuse it as the whole record.
        const double most = Settings::kWidestTile;
        const auto* real = value.If<double>();
        const auto* integer = value.If<int64_t>();
        // A whole number such as 1 may be held as an integer, so both forms are read. A value that
        // is neither counts as 0 and passes this test, which judges only the upper bound.
        const double number = real ? *real : integer ? static_cast<double>(*integer) : 0;
        // Written as `<=` so that a NaN, for which every such comparison is false, is refused
        // along with values that are too large.
        return number <= most ? "" : Format("must be at most {0}", ExactText(most));
      }))
      .Field("TileSize", &Settings::tile_size)
      .Field("MaxEdgeError", &Settings::max_edge_error)
      .Within(Domain::Range(0, Settings::kMostEdgeError))
      .Field("MaxObstacles", &Settings::max_obstacles)
      .Within(Domain::Range(1, Settings::kMostObstacles));
  types.Record<NavPath>("Engine.NavPath").Field("Status", &NavPath::status).Field("Corners", &NavPath::corners);
  // A default-made one stands for a miss; `SamplePositionAsync` below hands that back when the
  // point found is too far away.
  types.Record<NavMeshHit>("Engine.NavMeshHit")
      .Field("Hit", &NavMeshHit::hit)
      .Field("Position", &NavMeshHit::position)
      .Field("Normal", &NavMeshHit::normal)
      .Field("Distance", &NavMeshHit::distance)
      .Field("Mask", &NavMeshHit::mask);
  types.Statics("Engine.NavMeshAreas")
      .StaticProperty("AllAreas", [] { return NavAreas::kAllAreas; })
      .Static("GetAreaFromName", [](const std::string& name) { return NavAreas::FromName(name); });
}

void DescribeMesh(TypeRegistry& types) {
  types.Class<NavMeshPath, Object>("Engine.NavMeshPath")
      .Constructor<>()
      .Property("Corners", &NavMeshPath::Corners)
      .Property("Status", &NavMeshPath::Status)
      .Method("ClearCorners", &NavMeshPath::ClearCorners);

  // Scripts get no constructor here: a mesh comes from `Build`, from `Load` or from the importer
  // for `.navmesh` assets. The limits on `Build` cap its lists, with three indices to a triangle.
  // `Defaults` fills in the last argument, so a query without a mask covers all areas;
  // `CalculatePath` has none, so its mask must be given. `FindPath` sets only the mask of its
  // filter and leaves the rest at the filter's own defaults.
  types.Class<NavMesh, Asset>("Engine.NavMesh")
      .Marker(Importer{{".navmesh"}, &ImportNavMesh})
      .Static("Build", &BuildMesh)
      .Defaults(NavMeshBuildSettings{})
      .Argument(0, "vertices", Domain::ListOfAtMost(NavMeshGeometry::kMostVertices))
      .Argument(1, "indices", Domain::ListOfAtMost(3 * NavMeshGeometry::kMostTriangles))
      .Argument(2, "settings", Domain())
      .Static("Load", [](const std::string& bytes) { return NavMesh::Load(bytes); })
      .Method("Save", &NavMesh::Save)
      .Property("Settings", &NavMesh::Settings)
      .Property("Bounds", &NavMesh::GetBounds)
      .Property("TriangleCount", &NavMesh::TriangleCount)
      .Method("Triangles", &NavMesh::Triangles)
      .Method("FindPath", [](const NavMesh& mesh, Vector3 from, Vector3 to,
                             int mask) { return mesh.FindPath(from, to, {.area_mask = mask}); })
      .Defaults(NavAreas::kAllAreas)
      .Method("CalculatePath", &NavMesh::CalculatePath)
      .Method("SamplePosition", &NavMesh::SamplePosition)
      .Defaults(NavAreas::kAllAreas)
      .Method("Raycast", &NavMesh::Raycast)
      .Defaults(NavAreas::kAllAreas)
      .Method("RandomPoint", &NavMesh::RandomPoint)
      .Defaults(NavAreas::kAllAreas)
      .Method("RandomPointInCircle", &NavMesh::RandomPointInCircle)
      .Defaults(NavAreas::kAllAreas)
      .Method("FindPathAsync",
              [](const NavMesh& mesh, Vector3 from, Vector3 to, Callback<void(NavPath)> done, int mask) {
                // `done` is captured by value, because the result may arrive after this call has
                // returned and its arguments are gone.
                mesh.FindPathAsync(from, to, {.area_mask = mask}, [done](const NavPath& path) { done(path); });
              })
      .Defaults(NavAreas::kAllAreas)
      .Method("SamplePositionAsync",
              [](const NavMesh& mesh, Vector3 position, float max_distance, Callback<void(NavMeshHit)> done, int mask) {
                // The query takes an extent for each axis, while the script gives a single
                // distance, so that distance is used for all three.
                mesh.SamplePositionAsync(position, {Vector3(max_distance), mask},
                                         [done, max_distance](const NavMeshHit& hit) {
                                           // The corners of a box lie farther off than its sides.
                                           // With a distance of 2, a point 2 away along both x and
                                           // z is inside the box but about 2.83 away, so it is
                                           // reported as a miss. The whole hit is replaced, so no
                                           // position or distance of the rejected point leaks
                                           // through.
                                           done(hit.hit && hit.distance <= max_distance ? hit : NavMeshHit{});
                                         });
              })
      .Defaults(NavAreas::kAllAreas)
      .Method("TrianglesAsync", [](const NavMesh& mesh, Callback<void(std::vector<Vector3>)> done) {
        // The callback takes its list by value, so the script gets a copy of its own and may keep
        // or change it.
        mesh.TrianglesAsync([done](const std::vector<Vector3>& corners) { done(corners); });
      });
}

void DescribeComponents(TypeRegistry& types) {
  // `Settings` and `NavMeshData` are plain fields: writing them changes nothing on the ground
  // until `Build` runs or the surface wakes. Writing `NavMesh` goes through `SetNavMesh`, which
  // swaps the crowd and moves the agents at once. A script that calls `Step` should first switch
  // `StepAutomatically` off, or the agents advance by both the frame's time and the script's.
  types.Class<NavMeshSurface, Component>("Engine.NavMeshSurface")
      .Field("Settings", &NavMeshSurface::settings)
      .Field("NavMeshData", &NavMeshSurface::nav_mesh_data)
      .Field("StepAutomatically", &NavMeshSurface::step_automatically)
      .Property(
          "NavMesh", [](const NavMeshSurface& surface) { return surface.GetNavMesh(); },
          [](NavMeshSurface& surface, const Ref<NavMesh>& mesh) { surface.SetNavMesh(mesh); })
      .Property("AgentCount", &NavMeshSurface::AgentCount)
      .Method("Build", &NavMeshSurface::Build)
      .Method("Step", &NavMeshSurface::Step)
      .Static("GetSettingsCount", &NavMeshSurface::GetSettingsCount)
      .Static("GetSettingsByIndex", &NavMeshSurface::GetSettingsByIndex);

  using Params = CrowdAgentParams;
  // Members with a getter and setter pair go through the agent's own methods, while the rest, such
  // as `AngularSpeed` and `UpdatePosition`, are written directly. Most upper limits come from
  // `CrowdAgentParams`, so changing them there also changes what scripts may set. `AgentTypeID` is
  // a bare field that a surface compares when it enlists or adopts an agent or changes its mesh;
  // writing it does not itself move the agent to another surface. Assigning `Destination` runs
  // `SetDestination`, so both ways of setting a goal act alike.
  types.Class<NavMeshAgent, Component>("Engine.NavMeshAgent")
      .Field("Speed", &NavMeshAgent::Speed, &NavMeshAgent::SetSpeed)
      .Within(Domain::Range(0, Params::kMostSpeed))
      .Field("Acceleration", &NavMeshAgent::Acceleration, &NavMeshAgent::SetAcceleration)
      .Within(Domain::Range(0, Params::kMostAcceleration))
      .Field("AngularSpeed", &NavMeshAgent::angular_speed)
      .Within(Domain::Range(0, kMostAngularSpeed))
      .Field("Radius", &NavMeshAgent::Radius, &NavMeshAgent::SetRadius)
      .Within(Domain::Range(0, Params::kMostRadius))
      .Field("Height", &NavMeshAgent::Height, &NavMeshAgent::SetHeight)
      .Within(Domain::Range(0, Params::kMostHeight))
      .Field("StoppingDistance", &NavMeshAgent::StoppingDistance, &NavMeshAgent::SetStoppingDistance)
      .Within(Domain::Range(0, Params::kMostStoppingDistance))
      .Field("ObstacleAvoidanceType", &NavMeshAgent::ObstacleAvoidanceType, &NavMeshAgent::SetObstacleAvoidanceType)
      .Field("AvoidancePriority", &NavMeshAgent::AvoidancePriority, &NavMeshAgent::SetAvoidancePriority)
      .Within(Domain::Range(0, Params::kMostPriority))
      .Field("AreaMask", &NavMeshAgent::AreaMask, &NavMeshAgent::SetAreaMask)
      .Field("AgentTypeID", &NavMeshAgent::agent_type_id)
      .Field("UpdatePosition", &NavMeshAgent::update_position)
      .Field("UpdateRotation", &NavMeshAgent::update_rotation)
      .Property("IsStopped", &NavMeshAgent::IsStopped, &NavMeshAgent::SetIsStopped)
      .Property("Destination", &NavMeshAgent::Destination,
                [](NavMeshAgent& agent, Vector3 destination) { agent.SetDestination(destination); })
      .Property("Velocity", &NavMeshAgent::Velocity)
      .Property("DesiredVelocity", &NavMeshAgent::DesiredVelocity)
      .Property("RemainingDistance", &NavMeshAgent::RemainingDistance)
      .Property("PathPending", &NavMeshAgent::PathPending)
      .Property("HasPath", &NavMeshAgent::HasPath)
      .Property("PathStatus", &NavMeshAgent::PathStatus)
      .Property("IsOnNavMesh", &NavMeshAgent::IsOnNavMesh)
      .Property("Surface", &NavMeshAgent::Surface)
      .Method("SetDestination", &NavMeshAgent::SetDestination)
      .Method("ResetPath", &NavMeshAgent::ResetPath)
      .Method("Warp", &NavMeshAgent::Warp)
      .Method("CalculatePath", &NavMeshAgent::CalculatePath);

  // The shape fields are written directly and have no effect at that moment; the surface calls the
  // obstacle's `Refresh` at the start of each step. `Carving` goes through its setter instead.
  // `Radius` and `Height` belong to a capsule and `Size` to a box, yet all are offered whatever
  // the shape. `IsCarved` and `Surface` are read-only, as they report what the engine has done.
  types.Class<NavMeshObstacle, Component>("Engine.NavMeshObstacle")
      .Field("Shape", &NavMeshObstacle::shape)
      .Field("Center", &NavMeshObstacle::center)
      .Field("Radius", &NavMeshObstacle::radius)
      .Field("Height", &NavMeshObstacle::height)
      .Field("Size", &NavMeshObstacle::size)
      .Field("Carving", &NavMeshObstacle::Carving, &NavMeshObstacle::SetCarving)
      .Field("CarvingMoveThreshold", &NavMeshObstacle::carving_move_threshold)
      .Property("IsCarved", &NavMeshObstacle::IsCarved)
      .Property("Surface", &NavMeshObstacle::Surface);
}

}  // namespace

// The render types are included first. The enums and records follow, ahead of the classes whose
// members and default arguments use them.
void RegisterNavigationTypes(TypeRegistry& types) {
  types.Include(RegisterRenderTypes);
  DescribeValues(types);
  DescribeMesh(types);
  DescribeComponents(types);
}

}  // namespace dusk
