/*
 * Shows a growing set of packed map cells as one mesh. UpdateMesh stores the lists and raises a
 * flag; Update reads it, drops lists smaller than what is shown or being built, and starts Grow,
 * which waits on GenerateMeshAsync. That runs the static Build on a worker, polls a shared result
 * and then fills the mesh. ChangeMesh replaces the first texture coordinates of the mesh already
 * shown.
 */
#include "world/map/fog/explore_mesh.h"

#include <memory>
#include <stdexcept>

#include "engine/core/callback.h"
#include "engine/core/text.h"
#include "engine/core/types/value.h"
#include "engine/scene/loop/world.h"

namespace dusk::world {
namespace {

constexpr int kHalfMap = 1100;
// A tile is 10 units wide, so one whose corner is at 1090 ends on the map's edge at 1100.
constexpr int kLastCorner = 1090;

Quaternion Tilt() { return AngleAxis(ExploreMeshChange::kTilt, {1, 0, 0}); }

}  // namespace

void ExploreMeshChange::Awake() {
  mesh_filter_ = GetComponentInChildren<MeshFilter>(true);
  const Ref<MeshFilter> filter = mesh_filter_;
  if (!filter) return;
  if (!filter->mesh) filter->mesh = New<Mesh>();
  mesh_ = filter->mesh;
  // An emptied mesh counts 0 vertices, so the first update passes the size test in Update. Without
  // a filter mesh_ stays null, and builds end without showing anything.
  mesh_->Clear();
}

void ExploreMeshChange::UpdateMesh(std::vector<int> pos_array, std::vector<int> array) {
  // Both lists are tested before either is moved, so a throw leaves an earlier update waiting as
  // it was.
  if (std::ssize(pos_array) > kMaxTiles || std::ssize(array) > kMaxTiles) {
    throw BadValue(Format("posArray and array must hold at most {0} cells, got {1} and {2}", kMaxTiles,
                          pos_array.size(), array.size()));
  }
  pos_array_ = std::move(pos_array);
  uv_array_ = std::move(array);
  changed_ = true;
}

void ExploreMeshChange::Update() {
  if (!changed_) return;
  changed_ = false;
  // A build in flight has not reached the mesh yet, but what it will show counts as shown.
  const int64_t shown = std::max<int64_t>(mesh_ ? mesh_->VertexCount() : 0, started_vertices_);
  const int64_t wanted = 4 * std::ssize(pos_array_);
  // With 3 tiles shown (12 vertices), 2 cells want 8 and are dropped; 3 cells want 12 and are
  // built, since an equal count may hold other cells.
  if (wanted < shown) return;
  started_vertices_ = wanted;
  StartRoutine(Grow(pos_array_, uv_array_, wanted));
}

Routine ExploreMeshChange::Grow(std::vector<int> cells, std::vector<int> codes, int64_t vertices) {
  // Once the build is shown the mesh counts it; stopped before (its object went inactive), it shows nothing, and a
  // later update need not be larger than it.
  const ScopeExit forget([this, vertices] {
    // A larger build may have started meanwhile: when one of 12 vertices ends while 20 is
    // recorded, the 20 must stay.
    if (started_vertices_ == vertices) started_vertices_ = 0;
  });
  co_yield GenerateMeshAsync(std::move(cells), std::move(codes));
}

Vector2 ExploreMeshChange::Corner(uint32_t packed) {
  // For h = 1200 and l = 1000 the corner is (100, 100). The low half counts downward in z, and l =
  // 0 would give 1100, which is held to 1090.
  const int high = static_cast<int>(packed >> 16);
  const int low = static_cast<int>(packed & 0xFFFF);
  return {static_cast<float>(std::min(high - kHalfMap, kLastCorner)),
          static_cast<float>(std::min(kHalfMap - low, kLastCorner))};
}

// Corners run lower left, upper left, upper right, lower right, the order in which Build lays a
// tile's vertices.
std::array<Vector2, 4> ExploreMeshChange::Quarter(int code) {
  switch (code) {
    case 0: return {{{0, 0.5f}, {0, 1}, {0.5f, 1}, {0.5f, 0.5f}}};
    case 1: return {{{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0.5f}}};
    case 2: return {{{0, 0}, {0, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}}};
    case 3: return {{{0.5f, 0}, {0.5f, 0.5f}, {1, 0.5f}, {1, 0}}};
    // An unknown code still gives its tile coordinates, so that the lists keep the vertices' count.
    default: return {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
  }
}

ExploreMeshChange::Geometry ExploreMeshChange::Build(const std::vector<int>& cells, const std::vector<int>& codes) {
  Geometry geometry;
  const size_t count = cells.size();
  geometry.vertices.reserve(count * 4);
  geometry.uv.reserve(count * 4);
  geometry.uv2.reserve(count * 4);
  geometry.uv3.reserve(count * 4);
  geometry.triangles.reserve(count * 6);
  const Quaternion tilt = Tilt();
  std::array<Vector2, 4> turned_xy, turned_z;
  constexpr std::array<Vector3, 4> kDirections = {
      {{0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}}};
  for (size_t i = 0; i < kDirections.size(); ++i) {
    // Each corner's unit direction toward the middle of its tile, tilted like the tile. It is the
    // same for all tiles, and its three components need two coordinate sets.
    const Vector3 turned = tilt * glm::normalize(kDirections[i]);
    turned_xy[i] = {turned.x, turned.y};
    turned_z[i] = {turned.z, 0};
  }
  constexpr std::array<Vector2, 4> kWhole = {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
  for (size_t q = 0; q < count; ++q) {
    const Vector2 corner = Corner(static_cast<uint32_t>(cells[q]));
    const float x = corner.x, z = corner.y;
    const std::array<Vector3, 4> flat = {
        {{x, 0, z}, {x, 0, z + kTileSize}, {x + kTileSize, 0, z + kTileSize}, {x + kTileSize, 0, z}}};
    // Each tile leans about its edge through its last corner.
    const Vector3 pivot = flat[3];
    for (size_t k = 0; k < 4; ++k) {
      // Corners 0 and 3 share the pivot's z and stay at height 0; corners 1 and 2 lie 10 units
      // beyond it and rise to about 4.2.
      geometry.vertices.push_back(tilt * (flat[k] - pivot) + pivot);
      geometry.uv.push_back(kWhole[k]);
      geometry.uv2.push_back(turned_xy[k]);
      geometry.uv3.push_back(turned_z[k]);
    }
    const int b = static_cast<int>(4 * q);
    geometry.triangles.insert(geometry.triangles.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  }
  if (!codes.empty()) {
    geometry.quarters.reserve(codes.size() * 4);
    for (const int code : codes) {
      const std::array<Vector2, 4> quarter = Quarter(code);
      geometry.quarters.insert(geometry.quarters.end(), quarter.begin(), quarter.end());
    }
  }
  return geometry;
}

Routine ExploreMeshChange::GenerateMeshAsync(std::vector<int> cells, std::vector<int> array) {
  struct Built {
    bool done = false;
    Geometry geometry;
  };
  // Shared with the callback, which may still run after the routine has been stopped and its frame
  // is gone.
  const auto built = std::make_shared<Built>();
  World::Current().RunInBackground([cells = std::move(cells), array = std::move(array)] { return Build(cells, array); },
                                   [built](Geometry geometry) {
                                     built->geometry = std::move(geometry);
                                     built->done = true;
                                   });
  while (!built->done) co_yield {};
  Geometry& geometry = built->geometry;
  if (!mesh_) co_return;
  mesh_->Clear();
  mesh_->SetVertices(std::move(geometry.vertices));
  const bool quartered = !geometry.quarters.empty();
  if (!quartered) mesh_->SetUvs(0, std::move(geometry.uv));
  mesh_->SetUvs(1, std::move(geometry.uv2));
  mesh_->SetUvs(2, std::move(geometry.uv3));
  mesh_->SetTriangles(std::move(geometry.triangles));
  if (quartered) mesh_->SetUvs(0, std::move(geometry.quarters));
  if (const Ref<MeshFilter> filter = mesh_filter_) filter->mesh = mesh_;
}

void ExploreMeshChange::ChangeMesh(const std::vector<int>& array) {
  if (!mesh_) throw BadValue::Must("the object", "have a mesh filter to change", "one without");
  // Counts what the mesh shows now: while a build is in flight, the codes must match the old
  // tiles, not the coming ones.
  const int tiles = mesh_->VertexCount() / 4;
  if (std::ssize(array) != tiles) {
    throw BadValue::Must("array", Format("hold a code for each of the {0} tiles", tiles), ToText(array.size()));
  }
  std::vector<Vector2> uvs;
  uvs.reserve(array.size() * 4);
  for (const int code : array) {
    const std::array<Vector2, 4> quarter = Quarter(code);
    uvs.insert(uvs.end(), quarter.begin(), quarter.end());
  }
  mesh_->SetUvs(0, std::move(uvs));
}

}  // namespace dusk::world
