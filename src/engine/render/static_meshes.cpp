#include "engine/render/static_meshes.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace dusk {
namespace {

/// A piece that may be joined, and what it must share with the others of its mesh.
struct Piece {
  MeshRenderer* renderer;
  Ref<Mesh> mesh;
  Matrix4 place;
  const Material* material;
  int layer;
  int sorting_layer;
  int sorting_order;
  /// Around its mesh, in the root's space.
  Bounds bounds;

  bool DrawsAlike(const Piece& other) const {
    return material == other.material && layer == other.layer && sorting_layer == other.sorting_layer &&
           sorting_order == other.sorting_order;
  }
};

/// Its renderer, when the object is a plain piece: a mesh, one renderer of one material, and nothing else.
MeshRenderer* PlainRenderer(const SceneObject& object) {
  if (!object.ActiveInHierarchy() || object.Components().size() != 3) return nullptr;
  MeshRenderer* renderer = nullptr;
  const MeshFilter* filter = nullptr;
  for (const Ref<Component>& held : object.Components()) {
    Component& component = *held;
    if (typeid(component) == typeid(MeshRenderer)) renderer = static_cast<MeshRenderer*>(&component);
    if (typeid(component) == typeid(MeshFilter)) filter = static_cast<const MeshFilter*>(&component);
  }
  if (!renderer || !filter || !renderer->IsActiveAndEnabled() || renderer->MaterialCount() != 1 ||
      renderer->HasPropertyBlock() || renderer->host) {
    return nullptr;
  }
  const Mesh* mesh = filter->mesh.Live();
  return mesh && !mesh->Triangles().empty() && mesh->BoneWeights().empty() ? renderer : nullptr;
}

/// Gathers the plain pieces below `transform`, each with its place in the root's space.
void Gather(const Transform& transform, const Matrix4& place, std::vector<Piece>& pieces) {
  if (MeshRenderer* renderer = PlainRenderer(transform.GetSceneObject())) {
    const Ref<Mesh>& mesh = renderer->GetComponent<MeshFilter>()->mesh;
    const Bounds local = mesh->GetBounds();
    Bounds bounds{MultiplyPoint(place, local.center)};
    for (int axis = 0; axis < 3; ++axis) bounds.size += glm::abs(Vector3(place[axis]) * local.size[axis]);
    pieces.push_back({renderer, mesh, place, renderer->SharedMaterial().Get(), transform.GetSceneObject().Layer(),
                      renderer->SortingLayerId(), renderer->SortingOrder(), bounds});
  }
  for (const Ref<Transform>& child : transform.ChildrenView()) {
    Gather(*child, place * Compose(child->LocalPosition(), child->LocalRotation(), child->LocalScale()), pieces);
  }
}

/// The lists that a mesh leaves short are filled up with this value, as drawing them does.
template <class T>
void AppendFilled(std::vector<T>& joined, const std::vector<T>& part, size_t count, T filler) {
  joined.insert(joined.end(), part.begin(), part.begin() + static_cast<ptrdiff_t>(std::min(part.size(), count)));
  joined.resize(joined.size() + count - std::min(part.size(), count), filler);
}

Ref<Mesh> Build(const std::vector<std::pair<Ref<Mesh>, uint64_t>>& sources, const std::vector<Matrix4>& places) {
  const auto any = [&](auto has) {
    return std::ranges::any_of(sources, [&](const auto& source) { return has(*source.first); });
  };
  const bool has_normals = any([](const Mesh& mesh) { return !mesh.Normals().empty(); });
  const bool has_colors = any([](const Mesh& mesh) { return !mesh.Colors().empty(); });
  std::vector<Vector3> vertices, normals;
  std::vector<Color> colors;
  std::array<std::vector<Vector2>, Mesh::kUvSets> uvs;
  std::vector<int> triangles;
  for (size_t i = 0; i < sources.size(); ++i) {
    const Mesh& mesh = *sources[i].first;
    const auto count = static_cast<size_t>(mesh.VertexCount());
    const int base = static_cast<int>(vertices.size());
    // The first piece keeps its own numbers: its space is the joined mesh's.
    const bool moves = i > 0;
    const glm::mat3 turn_normal = glm::transpose(glm::inverse(glm::mat3(places[i])));
    for (const Vector3& vertex : mesh.Vertices()) vertices.push_back(moves ? MultiplyPoint(places[i], vertex) : vertex);
    if (has_normals) {
      const size_t first = normals.size();
      AppendFilled(normals, mesh.Normals(), count, Vector3());
      if (moves) {
        for (Vector3& normal : std::span(normals).subspan(first)) normal = turn_normal * normal;
      }
    }
    if (has_colors) AppendFilled(colors, mesh.Colors(), count, Color::White());
    for (int set = 0; set < Mesh::kUvSets; ++set) {
      if (!any([&](const Mesh& part) { return !part.Uvs(set).empty(); })) continue;
      AppendFilled(uvs[static_cast<size_t>(set)], mesh.Uvs(set), count, Vector2());
    }
    for (const uint32_t index : mesh.ValidTriangles()) triangles.push_back(base + static_cast<int>(index));
  }
  const Ref<Mesh> joined = New<Mesh>();
  joined->SetVertices(std::move(vertices));
  joined->SetNormals(std::move(normals));
  joined->SetColors(std::move(colors));
  for (int set = 0; set < Mesh::kUvSets; ++set) joined->SetUvs(set, std::move(uvs[static_cast<size_t>(set)]));
  joined->SetTriangles(std::move(triangles));
  joined->SetName(sources.front().first->Name());
  return joined;
}

}  // namespace

const Ref<Mesh>& StaticMeshes::MeshOf(std::vector<std::pair<Ref<Mesh>, uint64_t>> sources,
                                      std::vector<Matrix4> places) {
  // A mesh changed since is joined anew; one destroyed can never match, as its entry holds it.
  std::erase_if(joined_, [](const Joined& joined) {
    return std::ranges::any_of(joined.sources,
                               [](const auto& source) { return source.first->Version() != source.second; });
  });
  for (const Joined& joined : joined_) {
    if (joined.sources == sources && joined.places == places) return joined.mesh;
  }
  Ref<Mesh> mesh = Build(sources, places);
  return joined_.push_back({std::move(sources), std::move(places), std::move(mesh)}), joined_.back().mesh;
}

int StaticMeshes::Join(SceneObject& root) {
  Undo(root);
  std::vector<Piece> pieces;
  Gather(root.GetTransform(), Matrix4(1), pieces);
  int switched_off = 0;
  std::vector<Group> groups;
  std::vector<bool> taken(pieces.size());
  for (size_t first = 0; first < pieces.size(); ++first) {
    if (taken[first]) continue;
    const Piece& lead = pieces[first];
    const Matrix4 into_lead = Inverse(lead.place);
    std::vector<std::pair<Ref<Mesh>, uint64_t>> sources;
    std::vector<Matrix4> places;
    std::vector<MeshRenderer*> followers;
    // Only pieces that touch, one through another, join: a joined mesh is culled as a whole, and pieces far apart
    // would be drawn wherever one of them, or the space between them, is in view.
    std::vector<size_t> members{first};
    taken[first] = true;
    for (size_t member = 0; member < members.size(); ++member) {
      for (size_t i = first + 1; i < pieces.size(); ++i) {
        if (taken[i] || !pieces[i].DrawsAlike(lead) || !pieces[i].bounds.Intersects(pieces[members[member]].bounds)) {
          continue;
        }
        taken[i] = true;
        members.push_back(i);
      }
    }
    std::ranges::sort(members);
    for (const size_t i : members) {
      sources.emplace_back(pieces[i].mesh, pieces[i].mesh->Version());
      places.push_back(i == first ? Matrix4(1) : into_lead * pieces[i].place);
      if (i != first) followers.push_back(pieces[i].renderer);
    }
    if (followers.empty()) continue;
    Ref<Mesh>& drawn = lead.renderer->GetComponent<MeshFilter>()->mesh;
    Group& group = groups.emplace_back(Group{.filter = lead.renderer->GetComponent<MeshFilter>(), .own = drawn});
    drawn = MeshOf(std::move(sources), std::move(places));
    group.joined = drawn;
    for (MeshRenderer* follower : followers) {
      follower->SetEnabled(false);
      group.followers.emplace_back(follower);
    }
    switched_off += static_cast<int>(followers.size());
  }
  std::erase_if(roots_, [](const Root& held) { return !held.root; });
  if (!groups.empty()) roots_.push_back({Weak<SceneObject>(&root), std::move(groups)});
  return switched_off;
}

void StaticMeshes::Undo(SceneObject& root) {
  const auto joined = std::ranges::find_if(roots_, [&](const Root& held) { return held.root == &root; });
  if (joined == roots_.end()) return;
  for (const Group& group : joined->groups) {
    // A piece whose mesh was given another meanwhile keeps it.
    if (MeshFilter* filter = group.filter.Live(); filter && filter->mesh == group.joined) filter->mesh = group.own;
    for (const Weak<MeshRenderer>& follower : group.followers) {
      if (MeshRenderer* renderer = follower.Live()) renderer->SetEnabled(true);
    }
  }
  roots_.erase(joined);
}

}  // namespace dusk
