#pragma once
// Pieces that never move against their root, joined for each material into one mesh, so that the root takes one
// draw call for each of its materials where it took one for each piece.

#include "engine/render/renderers.h"

namespace dusk {

class StaticMeshes {
 public:
  /// Below `root`, itself among them, the plain pieces that draw alike (one material, no property block, the same
  /// layer and place in the drawing order, an object that holds a mesh and a renderer and nothing else) are drawn by
  /// the first of them, with one mesh that holds them all in its space; the others are switched off. Copies of one
  /// template, whose pieces share their meshes and lie alike, are given the same joined meshes, so that they still
  /// draw together as instances. Gives how many renderers it switched off: none on a root already joined.
  int Join(SceneObject& root);

 private:
  /// A mesh built from pieces: its sources, with the versions they had, and where each lay in the first's space.
  struct Joined {
    std::vector<std::pair<Ref<Mesh>, uint64_t>> sources;
    std::vector<Matrix4> places;
    Ref<Mesh> mesh;
  };
  const Ref<Mesh>& MeshOf(std::vector<std::pair<Ref<Mesh>, uint64_t>> sources, std::vector<Matrix4> places);

  std::vector<Joined> joined_;
};

/// Joins the pieces below its object as it starts, for a part of a scene that never moves against it.
class StaticBatch final : public Component {
 private:
  void Start() override { meshes_.Join(GetSceneObject()); }

  StaticMeshes meshes_;
};

}  // namespace dusk
