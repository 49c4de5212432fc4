#pragma once
// Triangles with their vertex data.

#include "engine/assets/asset.h"
#include "engine/core/maths/color.h"

namespace dusk {

/// The bones that move one vertex of a skinned mesh, by their place in the renderer's list, and how much each does.
/// Weights that add up to 0 leave the vertex where the mesh has it.
struct BoneWeight {
  std::array<int, 4> bones{};
  std::array<float, 4> weights{};

  bool operator==(const BoneWeight&) const = default;
};

/// The lists may be set in any order. When it is drawn, a list that is too short is filled up (white, zero), and a
/// triangle that names a missing vertex is left out. Both faces of a triangle are drawn.
class Mesh final : public Asset {
 public:
  static constexpr int kUvSets = 4;

  /// One unit wide around the origin; the quad faces -z.
  static Ref<Mesh> Quad();
  static Ref<Mesh> Cube();

  const std::vector<Vector3>& Vertices() const { return vertices_; }
  const std::vector<Vector3>& Normals() const { return normals_; }
  const std::vector<Color>& Colors() const { return colors_; }
  const std::vector<Vector2>& Uvs(int set = 0) const { return uvs_.at(static_cast<size_t>(set)); }
  /// Three indexes to each, clockwise from the front.
  const std::vector<int>& Triangles() const { return triangles_; }

  void SetVertices(std::vector<Vector3> vertices);
  void SetNormals(std::vector<Vector3> normals) { Change(normals_, std::move(normals)); }
  void SetColors(std::vector<Color> colors) { Change(colors_, std::move(colors)); }
  void SetUvs(int set, std::vector<Vector2> uvs) { Change(uvs_.at(static_cast<size_t>(set)), std::move(uvs)); }
  void SetTriangles(std::vector<int> triangles) { Change(triangles_, std::move(triangles)); }

  /// For skinning: one to each vertex.
  const std::vector<BoneWeight>& BoneWeights() const { return bone_weights_; }
  void SetBoneWeights(std::vector<BoneWeight> weights) { Change(bone_weights_, std::move(weights)); }
  /// For skinning: for each bone, what takes the mesh's space to the bone's in the pose the mesh was made in.
  const std::vector<Matrix4>& BindPoses() const { return bind_poses_; }
  void SetBindPoses(std::vector<Matrix4> poses) { Change(bind_poses_, std::move(poses)); }
  void Clear();
  void RecalculateNormals();

  int VertexCount() const { return static_cast<int>(vertices_.size()); }
  /// Always that of the current vertices.
  Bounds GetBounds() const { return bounds_; }
  /// The triangles whose vertices all exist.
  std::vector<uint32_t> ValidTriangles() const;
  /// Grows with every change.
  uint64_t Version() const { return version_; }

 private:
  template <class T>
  void Change(std::vector<T>& list, std::vector<T> values) {
    list = std::move(values);
    ++version_;
  }
  void OnDestroy() override { Clear(); }

  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Color> colors_;
  std::array<std::vector<Vector2>, kUvSets> uvs_;
  std::vector<int> triangles_;
  std::vector<BoneWeight> bone_weights_;
  std::vector<Matrix4> bind_poses_;
  Bounds bounds_;
  uint64_t version_ = 1;
};

}  // namespace dusk
