// Any bytes are loaded as a saved navigation mesh, once as they stand and once with their checksum made to fit, so
// that changes reach what lies behind it. A mesh that loads answers every kind of query, is carved by an obstacle,
// and saves to bytes that load again.

#include <zlib.h>

#include <cstdlib>

#include "engine/navigation/ground.h"
#include "engine/navigation/nav_mesh_data.h"
#include "fuzz/mutator/seeds.h"

namespace dusk {
namespace {

NavMeshBuildSettings Coarse() {
  NavMeshBuildSettings settings;
  settings.cell_size = 0.5f;
  settings.cell_height = 0.25f;
  settings.tile_size = 16;
  settings.max_obstacles = 8;
  return settings;
}

Seeds MakeSeeds() {
  test::Ground ground;
  ground.Floor({0, 0}, {6, 6}).Floor({6, 0}, {10, 3}, 0, NavAreas::kJump).Block({2, 0, 2}, {3, 1, 3});
  return {{"floor.navmesh", NavMeshData::Build(test::Ground().Floor({0, 0}, {4, 4}).Geometry(), Coarse())->Save()},
          {"rooms.navmesh", NavMeshData::Build(ground.Geometry(), Coarse())->Save()},
          {"empty.navmesh", NavMeshData::Build({}, Coarse())->Save()}};
}

/// The bytes with their last four replaced by the checksum of the rest, as a save ends.
std::string WithChecksum(std::string_view bytes) {
  std::string body(bytes.substr(0, bytes.size() - 4));
  const auto sum = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size())));
  body.append(reinterpret_cast<const char*>(&sum), sizeof sum);
  return body;
}

void Query(NavMeshData& mesh) {
  const Bounds bounds = mesh.GetBounds();
  const Vector3 low = bounds.Min(), high = bounds.Max();
  const NavQueryFilter all, jumps{{1, 2, 1}, 1 << NavAreas::kJump};
  for (const NavQueryFilter& filter : {all, jumps}) {
    mesh.FindPath(low, high, filter);
    float corners[3 * 8];
    mesh.FindPath(high, bounds.center, filter, corners);
    mesh.SamplePosition(bounds.center, filter);
    mesh.Raycast(low, high, filter);
    mesh.RandomPoint(7, filter);
    mesh.RandomPointInCircle(bounds.center, 3, 7, filter);
  }
  mesh.Triangles();
  const NavMeshData::ObstacleId obstacle = mesh.AddCylinder(bounds.center, 1, 2);
  mesh.UpdateObstacles();
  mesh.FindPath(low, high);
  mesh.RemoveObstacle(obstacle);
  mesh.UpdateObstacles();
}

void Load(std::string_view bytes) {
  std::shared_ptr<NavMeshData> mesh;
  try {
    mesh = NavMeshData::Load(bytes);
  } catch (const BadNavMesh&) {
    return;
  }
  Query(*mesh);
  const std::string saved = mesh->Save();
  if (NavMeshData::Load(saved)->Save() != saved) std::abort();
}

}  // namespace
}  // namespace dusk

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dusk::WriteSeedsIfAsked(dusk::MakeSeeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  dusk::Load(bytes);
  if (size >= 12) dusk::Load(dusk::WithChecksum(bytes));
  return 0;
}
