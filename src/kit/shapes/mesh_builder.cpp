/*
 * Turns lists of vertices and triangles into a mesh, with optional clean-up on the way. Callers
 * add vertices and triangles that refer to them by index, may run `Optimize` and `GenerateUV`, and
 * then call `Build` to copy the lists into the mesh. Welding renumbers the vertices and the fringe
 * appends new ones, so indexes kept from before `Optimize` may no longer fit. `GenerateUV`
 * measures the vertices present at that moment, fringe included.
 */
#include "kit/shapes/mesh_builder.h"

#include <map>

#include "engine/render/camera.h"
#include "engine/scene/loop/world.h"

namespace dusk::kit {
namespace {

constexpr float kWeldStepsPerUnit = 1000;

/// `a` is the larger index, and `n` the third corner of the triangle.
struct EdgeID {
  int a, b, n;
};

/// The edges that only one triangle has, in the order of the triangles.
std::vector<EdgeID> BorderEdges(const std::vector<MeshBuilderBase::Triangle>& triangles) {
  std::vector<EdgeID> edges;
  std::map<std::pair<int, int>, int> uses;
  const auto add = [&](int from, int to, int third) {
    // Ordering the two indexes gives an edge one key whichever way a triangle runs along it.
    const EdgeID edge{std::max(from, to), std::min(from, to), third};
    if (++uses[{edge.a, edge.b}] == 1) edges.push_back(edge);
  };
  for (const auto [idx0, idx1, idx2] : triangles) {
    add(idx0, idx1, idx2);
    add(idx1, idx2, idx0);
    add(idx2, idx0, idx1);
  }
  // For triangles 0,1,2 and 0,2,3 the diagonal 2-0 is used twice and goes, which leaves the four
  // sides of the quad.
  std::erase_if(edges, [&](const EdgeID& edge) { return uses.at({edge.a, edge.b}) > 1; });
  return edges;
}

MeshBuilderBase::Vertex Faded(MeshBuilderBase::Vertex vertex, Vector2 offset) {
  vertex.position += offset;
  vertex.color[3] = 0;
  return vertex;
}

template <class T>
const T& At(const std::vector<T>& list, int index) {
  return list.at(static_cast<size_t>(index));
}

}  // namespace

void MeshBuilderBase::AddVert(Vector2 position, Color color, Vector2 uv0, Vector2 uv1, Vector3 normal,
                              Vector4 tangent) {
  vertices.push_back({0, position, color.Bytes(), uv0, uv1, normal, tangent});
}

void MeshBuilderBase::AddTriangle(int idx0, int idx1, int idx2, bool flip) {
  triangles.push_back(flip ? Triangle{idx0, idx2, idx1} : Triangle{idx0, idx1, idx2});
}

void MeshBuilderBase::Clear() {
  vertices.clear();
  triangles.clear();
}

void MeshBuilderBase::Optimize(MeshOptimization flags) {
  // Welding must come first: triangles that meet at duplicate vertices share no indexes, so their
  // inner edges would count as border and get a fringe.
  if (ContainsFlag(flags, MeshOptimization::OptimizeVertices)) OptimizeVertices();
  if (ContainsFlag(flags, MeshOptimization::Antialising)) AddAntialising();
}

void MeshBuilderBase::OptimizeVertices() {
  std::map<std::pair<int64_t, int64_t>, int> index_at;
  std::vector<Vertex> welded;
  for (Vertex& vertex : vertices) {
    const Vector2 steps = vertex.position * kWeldStepsPerUnit;
    // Positions are rounded to a grid: x of 1.2341 and 1.2344 both give 1234 and weld, while
    // 1.2346 gives 1235 and stays apart. The first vertex in a cell is kept, with its colour and
    // UVs; later ones are dropped.
    const auto [entry, is_new] = index_at.try_emplace({RoundToInt<int64_t>(steps.x), RoundToInt<int64_t>(steps.y)},
                                                      static_cast<int>(welded.size()));
    vertex.index = entry->second;
    if (is_new) welded.push_back(vertex);
  }
  for (auto& [idx0, idx1, idx2] : triangles) {
    // Reads the new index out of the old list, so `vertices` may be replaced only after this loop.
    for (int* index : {&idx0, &idx1, &idx2}) *index = At(vertices, *index).index;
  }
  // Triangles with two corners welded into one have no area left.
  std::erase_if(triangles, [](const Triangle& triangle) { return triangle.IsEmpty(); });
  vertices = std::move(welded);
}

void MeshBuilderBase::AddAntialising() {
  const float width = GetPointSize();
  for (const EdgeID& edge : BorderEdges(triangles)) {
    // Copies, because the insertion below may reallocate the list.
    Vertex a = At(vertices, edge.a);
    Vertex b = At(vertices, edge.b);
    const Vector2 along = Normalized(b.position - a.position);
    Vector2 outward{along.y, -along.x};
    // The third corner shows which side is inside. For a (1,0), b (0,0) and a third corner (0,1),
    // outward starts as (0,1), the dot product is 1, and it turns to (0,-1). Swapping a and b
    // along with it keeps the winding of every fringe quad the same.
    if (glm::dot(outward, At(vertices, edge.n).position - a.position) > 0) {
      outward = -outward;
      std::swap(a, b);
    }
    const int first = CurrentVertCount();
    // The border corners are added again at full colour, and their shifted twins with alpha 0, so
    // the fade lies wholly outside the shape.
    vertices.insert(vertices.end(), {a, b, Faded(a, outward * width), Faded(b, outward * width)});
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 1, first + 3, first + 2);
  }
}

void MeshBuilderBase::GenerateUV(UVGenerator generator) {
  if (generator == UVGenerator::Zero) GenerateUV([](Rect, Vector2) { return Vector2(0); });
  // `None` leaves each `uv0` as it was added.
  if (generator != UVGenerator::Stretch) return;
  GenerateUV([](Rect bounds, Vector2 position) {
    const Vector2 offset = position - bounds.Min();
    // With bounds from x 2 to 6, a vertex at x 3 gets 0.25. A flat shape has no extent on one axis
    // and gets 0 there instead of a division by zero.
    return Vector2(bounds.width == 0 ? 0 : offset.x / bounds.width, bounds.height == 0 ? 0 : offset.y / bounds.height);
  });
}

void MeshBuilderBase::GenerateUV(const Callback<Vector2(Rect, Vector2)>& generator) {
  // The extremes start reversed, so the first vertex replaces both.
  Vector2 min(std::numeric_limits<float>::max());
  Vector2 max = -min;
  for (const Vertex& vertex : vertices) {
    min = {std::min(min.x, vertex.position.x), std::min(min.y, vertex.position.y)};
    max = {std::max(max.x, vertex.position.x), std::max(max.y, vertex.position.y)};
  }
  for (Vertex& vertex : vertices) vertex.uv0 = generator(Rect::FromCorners(min, max), vertex.position);
}

Ref<Mesh> MeshBuilder::CreateMesh() {
  const Ref<Mesh> mesh = New<Mesh>();
  mesh->SetName("MeshBuilder");
  return mesh;
}

void MeshBuilder::Clear() {
  MeshBuilderBase::Clear();
  // Empties the mesh but keeps the object, so references handed out by `Build` remain valid.
  mesh_->Clear();
}

float MeshBuilder::GetPointSize() const {
  const Ref<Camera> camera = Camera::Main();
  if (!camera || !camera->orthographic) return 0;
  // The orthographic size is half the visible height: size 5 on a screen 1000 pixels high gives
  // 0.01 units.
  return 2 * camera->orthographic_size / static_cast<float>(World::Current().ScreenSize().y);
}

const Ref<Mesh>& MeshBuilder::Build() {
  const auto each_vertex = [this](auto pick) {
    // `decltype` does not evaluate `front()`, so an empty list is fine here.
    std::vector<decltype(pick(vertices.front()))> values;
    values.reserve(vertices.size());
    for (const Vertex& vertex : vertices) values.push_back(pick(vertex));
    return values;
  };
  std::vector<int> indexes;
  indexes.reserve(triangles.size() * 3);
  for (const auto [idx0, idx1, idx2] : triangles) indexes.insert(indexes.end(), {idx0, idx1, idx2});

  mesh_->SetVertices(each_vertex([](const Vertex& vertex) { return Vector3(vertex.position, 0); }));
  mesh_->SetColors(each_vertex([](const Vertex& vertex) { return Color::FromBytes(vertex.color); }));
  mesh_->SetUvs(0, each_vertex([](const Vertex& vertex) { return vertex.uv0; }));
  mesh_->SetUvs(1, each_vertex([](const Vertex& vertex) { return vertex.uv1; }));
  // Set after the vertices that the indexes refer to, and before the normals, which are computed
  // from the triangles.
  mesh_->SetTriangles(std::move(indexes));
  mesh_->RecalculateNormals();
  return mesh_;
}

}  // namespace dusk::kit
