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
  /// draw together as instances. A root joined before is first given back its pieces. Gives how many renderers it
  /// switched off.
  int Join(SceneObject& root);
  /// Gives the pieces below a root that `Join` joined back their own meshes and switches them on again, as before the
  /// join: for a root that goes back to a pool, whose next user may take it apart.
  void Undo(SceneObject& root);

 private:
  /// A mesh built from pieces: its sources, with the versions they had, and where each lay in the first's space.
  struct Joined {
    std::vector<std::pair<Ref<Mesh>, uint64_t>> sources;
    std::vector<Matrix4> places;
    Ref<Mesh> mesh;
  };
  const Ref<Mesh>& MeshOf(std::vector<std::pair<Ref<Mesh>, uint64_t>> sources, std::vector<Matrix4> places);

  /// What a join changed below one root, to be undone.
  struct Group {
    Weak<MeshFilter> filter;
    Ref<Mesh> own, joined;
    std::vector<Weak<MeshRenderer>> followers;
  };
  struct Root {
    Weak<SceneObject> root;
    std::vector<Group> groups;
  };

  std::vector<Joined> joined_;
  std::vector<Root> roots_;
};

}  // namespace dusk
