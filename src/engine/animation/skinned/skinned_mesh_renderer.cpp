/*
 * Bends a shared mesh on the processor: it builds one matrix for each bone, blends them by the
 * weights of each vertex, and writes the result to a second mesh. Drawing and, if asked for, the
 * bounds both go through `PosedMesh`, which bakes at most once a frame unless the shared mesh is
 * set again. The shared mesh itself is only read.
 */
#include "engine/animation/skinned/skinned_mesh_renderer.h"

#include "engine/scene/loop/time.h"

namespace dusk {
namespace {

// Gives the upright box that encloses the turned one, by adding up what each old axis adds to each
// new one. A box of size (2, 4, 6) turned 90 degrees about z comes out as (4, 2, 6).
Bounds Transformed(const Matrix4& matrix, const Bounds& bounds) {
  Bounds moved{MultiplyPoint(matrix, bounds.center)};
  for (int axis = 0; axis < 3; ++axis) moved.size += glm::abs(Vector3(matrix[axis]) * bounds.size[axis]);
  return moved;
}

}  // namespace

void SkinnedMeshRenderer::SetSharedMesh(Ref<Mesh> mesh) {
  shared_mesh_ = std::move(mesh);
  if (shared_mesh_) local_bounds = shared_mesh_->GetBounds();
  // Forces a new bake even if the old mesh was already posed this frame.
  posed_frame_ = -1;
}

// Needs a shared mesh, which `BakeMesh` checks first. Read each product from the right: mesh space
// to bone space, then to the world, then to this renderer.
std::vector<Matrix4> SkinnedMeshRenderer::SkinMatrices() const {
  const Matrix4 to_here = Inverse(GetTransform().LocalToWorld());
  const std::vector<Matrix4>& binds = shared_mesh_->BindPoses();
  std::vector<Matrix4> matrices(bones.size());
  for (size_t i = 0; i < bones.size(); ++i) {
    // A bone that is gone, or has no bind pose, leaves its vertices where the mesh has them.
    if (bones[i] && i < binds.size()) matrices[i] = to_here * bones[i]->LocalToWorld() * binds[i];
  }
  return matrices;
}

void SkinnedMeshRenderer::BakeMesh(Mesh& mesh) const {
  if (!shared_mesh_) return mesh.Clear();
  const Mesh& source = *shared_mesh_;
  const std::vector<Matrix4> matrices = SkinMatrices();
  const std::vector<BoneWeight>& weights = source.BoneWeights();
  const std::vector<Vector3>& normals = source.Normals();
  std::vector<Vector3> vertices = source.Vertices();
  std::vector<Vector3> posed_normals(normals.size());
  for (size_t v = 0; v < vertices.size(); ++v) {
    Matrix4 blend(0);
    float total = 0;
    if (v < weights.size()) {
      for (size_t k = 0; k < 4; ++k) {
        const int bone = weights[v].bones[k];
        const float weight = weights[v].weights[k];
        // The index is checked against the bones, as the mesh may name more of them than this
        // renderer has.
        if (weight <= 0 || bone < 0 || static_cast<size_t>(bone) >= matrices.size()) continue;
        blend += matrices[static_cast<size_t>(bone)] * weight;
        total += weight;
      }
    }
    // With no usable weight the vertex and its normal stay as they are in the mesh, and the
    // division below is never by zero.
    if (total <= 0) {
      if (v < normals.size()) posed_normals[v] = normals[v];
      continue;
    }
    // Makes up for skipped bones: weights of 0.5 and 0.3 total 0.8, and so count as 0.625 and
    // 0.375.
    blend /= total;
    vertices[v] = MultiplyPoint(blend, vertices[v]);
    // The fourth component is 0, so that the matrix turns the normal but does not shift it.
    if (v < normals.size()) posed_normals[v] = Normalized(Vector3(blend * Vector4(normals[v], 0)));
  }
  // Triangles, texture coordinates and colours do not change with the pose, so they are set only
  // when they differ.
  if (mesh.Triangles() != source.Triangles()) mesh.SetTriangles(source.Triangles());
  for (int set = 0; set < Mesh::kUvSets; ++set) {
    if (mesh.Uvs(set) != source.Uvs(set)) mesh.SetUvs(set, source.Uvs(set));
  }
  if (mesh.Colors() != source.Colors()) mesh.SetColors(source.Colors());
  mesh.SetVertices(std::move(vertices));
  mesh.SetNormals(std::move(posed_normals));
}

const Mesh* SkinnedMeshRenderer::PosedMesh() const {
  if (!shared_mesh_) return nullptr;
  if (!posed_) posed_ = New<Mesh>();
  // Bones that move after the first call in a frame show up in the next frame's mesh.
  if (posed_frame_ != Time::FrameCount()) {
    BakeMesh(*posed_);
    posed_frame_ = Time::FrameCount();
  }
  return posed_.Live();
}

void SkinnedMeshRenderer::Submit(DrawList& list) {
  const Mesh* mesh = PosedMesh();
  if (!mesh) return;
  for (const Material* material : MaterialsToDraw(list)) list.AddMesh({.material = material}, *mesh);
}

std::optional<Bounds> SkinnedMeshRenderer::LocalBounds() const {
  if (update_when_offscreen) {
    const Mesh* mesh = PosedMesh();
    return mesh ? mesh->GetBounds() : Bounds();
  }
  if (!root_bone) return local_bounds;
  return Transformed(Inverse(GetTransform().LocalToWorld()) * root_bone->LocalToWorld(), local_bounds);
}

}  // namespace dusk
