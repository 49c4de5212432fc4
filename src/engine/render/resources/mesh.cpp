/*
 * Builds the quad and cube, and derives bounds, normals and drawable triangles from a mesh's
 * lists. `SetVertices` refreshes the bounds at once, while normals change only when set or
 * recalculated.
 */
#include "engine/render/resources/mesh.h"

#include <algorithm>
#include <glm/common.hpp>

namespace dusk {
namespace {

/// Unit squares, each `distance` from the origin along its normal.
Ref<Mesh> Squares(std::initializer_list<Vector3> normals, float distance) {
  std::vector<Vector3> vertices;
  std::vector<Vector2> uvs;
  std::vector<int> triangles;
  for (const Vector3& normal : normals) {
    // The cross product below needs an up that is not parallel to the normal.
    const Vector3 up = normal.y == 0 ? kUp : kForward;
    const Vector3 right = glm::cross(normal, up);
    // Runs before this square's vertices are added, so the second square starts at 4. Squares
    // share no vertices, which keeps a cube's edges sharp when normals are summed.
    for (const int corner : {0, 1, 2, 0, 2, 3}) triangles.push_back(static_cast<int>(vertices.size()) + corner);
    for (const Vector2& uv : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
      vertices.push_back(normal * distance + right * (uv.x - 0.5f) + up * (uv.y - 0.5f));
      uvs.push_back(uv);
    }
  }
  const Ref<Mesh> mesh = New<Mesh>();
  mesh->SetVertices(std::move(vertices));
  mesh->SetUvs(0, std::move(uvs));
  mesh->SetTriangles(std::move(triangles));
  mesh->RecalculateNormals();
  return mesh;
}

}  // namespace

Ref<Mesh> Mesh::Quad() { return Squares({-kForward}, 0); }

Ref<Mesh> Mesh::Cube() { return Squares({-kForward, kForward, kRight, -kRight, kUp, -kUp}, 0.5f); }

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  Change(vertices_, std::move(vertices));
  // Starting from a real vertex keeps the origin out of the bounds of a mesh that lies away from
  // it.
  Vector3 min = vertices_.empty() ? Vector3() : vertices_.front();
  Vector3 max = min;
  for (const Vector3& vertex : vertices_) {
    min = glm::min(min, vertex);
    max = glm::max(max, vertex);
  }
  bounds_ = Bounds::FromCorners(min, max);
}

void Mesh::Clear() {
  // This alone moves the version on and resets the bounds; the lists below are emptied directly.
  SetVertices({});
  normals_ = {};
  colors_ = {};
  uvs_ = {};
  triangles_ = {};
  bone_weights_ = {};
  bind_poses_ = {};
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> normals(vertices_.size());
  const std::vector<uint32_t> corners = ValidTriangles();
  for (size_t i = 0; i < corners.size(); i += 3) {
    const Vector3 first = vertices_[corners[i]];
    // The cross product's length is twice the triangle's area, so larger triangles weigh more in a
    // shared vertex's normal.
    const Vector3 face = glm::cross(vertices_[corners[i + 1]] - first, vertices_[corners[i + 2]] - first);
    for (size_t k = i; k < i + 3; ++k) normals[corners[k]] += face;
  }
  for (Vector3& normal : normals) normal = Normalized(normal);
  SetNormals(std::move(normals));
}

std::vector<uint32_t> Mesh::ValidTriangles() const {
  std::vector<uint32_t> valid;
  valid.reserve(triangles_.size());
  // One or two leftover indexes are ignored: 7 indexes give at most 2 triangles.
  for (auto first = triangles_.begin(); triangles_.end() - first >= 3; first += 3) {
    if (std::all_of(first, first + 3, [&](int index) { return index >= 0 && index < VertexCount(); })) {
      valid.insert(valid.end(), first, first + 3);
    }
  }
  return valid;
}

}  // namespace dusk
