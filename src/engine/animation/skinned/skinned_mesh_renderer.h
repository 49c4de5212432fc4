#pragma once
// A mesh that bends with bones: each vertex follows up to four bone transforms, by its weights.

#include "engine/render/renderer.h"

namespace dusk {

/// Draws its shared mesh posed by `bones`, which the mesh's bone weights and bind poses name by their place. The posed
/// mesh is made once a frame, when it is drawn or its bounds are needed, and is in this renderer's space.
class SkinnedMeshRenderer final : public Renderer {
 public:
  const Ref<Mesh>& SharedMesh() const { return shared_mesh_; }
  /// Takes the mesh's bounds as `local_bounds`.
  void SetSharedMesh(Ref<Mesh> mesh);

  /// Poses the shared mesh as the bones stand now, into `mesh`, in this renderer's space.
  void BakeMesh(Mesh& mesh) const;
  /// The posed mesh of this frame; empty without a shared mesh.
  const Mesh* PosedMesh() const;

  void Submit(DrawList& list) override;
  /// The posed mesh's own with `update_when_offscreen`; otherwise `local_bounds`, which is in the space of the root
  /// bone when there is one.
  std::optional<Bounds> LocalBounds() const override;

  std::vector<Weak<Transform>> bones;
  Weak<Transform> root_bone;
  Bounds local_bounds;
  /// Measures the posed mesh for its bounds, so that nothing that bends out of `local_bounds` is culled.
  bool update_when_offscreen = false;

 private:
  /// What takes each bone's bind pose to this renderer's space, as the bones stand now.
  std::vector<Matrix4> SkinMatrices() const;

  Ref<Mesh> shared_mesh_;
  mutable Ref<Mesh> posed_;
  mutable int posed_frame_ = -1;
};

}  // namespace dusk
