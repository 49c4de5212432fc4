/*
 * Turns the cells of a chunk into flat meshes: league borders, solid or dashed, and plainer quads
 * for fog of war, blocks and boundaries. A chunk component copies its window of cells and its
 * settings into a build; the build's overrides classify cells and turn merged nodes into the plain
 * arrays of a BorderMeshBody. The engine's Mesh is made only when the MeshBuilder that comes out
 * is called. For borders the classifier picks a slot and stores that slot's table value in
 * FixedUvIndex, and the geometry finds the slot again with SlotOf, so both must use the same
 * table. The arrays of a body run parallel: whoever appends a vertex also appends its entry to
 * each attribute that the kind uses.
 */
#include "world/map/territory/territory_meshes.h"

#include <cmath>
#include <numbers>
#include <set>

namespace dusk::world {

// Attributes that a kind does not use are handed over as empty lists; a block mesh, for example,
// has no colours, and a dash mesh leaves the texture sets 2 and 3 empty. Normals are computed last
// because they depend on the vertices and triangles.
Ref<Mesh> BorderMeshBody::MakeMesh() const {
  const Ref<Mesh> mesh = New<Mesh>();
  mesh->SetVertices(vertices);
  mesh->SetTriangles(triangles);
  mesh->SetColors(colors);
  for (int set = 0; set < Mesh::kUvSets; ++set) mesh->SetUvs(set, uvs[static_cast<size_t>(set)]);
  mesh->RecalculateNormals();
  return mesh;
}

// Reading the cells.

MergeSource TerritoryChunkMesh::TerritorySource(std::map<int, Color> colors) const {
  // CopySource fills in the window's measures and its cells; with a territory the loop below then
  // overwrites the cells.
  MergeSource source = CopySource(std::move(colors));
  if (!territory_) return source;
  const TerritoryCells& cells = *territory_;
  // The window starts one row above and one column left of the chunk, so that cells on the chunk's
  // edge can be compared with their neighbours. With FirstRow() at 20, r = 0 reads row 19 and r =
  // 1 reads row 20.
  for (int r = 0; r < source.window; ++r) {
    for (int c = 0; c < source.window; ++c) {
      const int row = source.FirstRow() - 1 + r;
      const int col = source.FirstCol() - 1 + c;
      // At the map's edge part of the window lies outside the map; those entries keep what
      // CopySource gave them. Without this test a column of -1 would give the index of the last
      // cell of the row before.
      if (row < 0 || col < 0 || row >= mapSize || col >= mapSize) continue;
      const size_t index = size_t(col) + size_t(row) * size_t(mapSize);
      // The territory is one array, row after row. One that is shorter than the map reads as 0
      // past its end.
      source.cells[size_t(r) * size_t(source.window) + size_t(c)] = index < cells.size() ? cells[index] : 0;
    }
  }
  return source;
}

// Builds and makes the mesh in one go on the calling thread. An empty builder gives a null mesh.
Ref<Mesh> TerritoryChunkMesh::GenerateMesh() {
  if (!territory_) return MergedChunkMesh::GenerateMesh();
  const MeshBuilder builder = CreateBuild(TerritorySource(ManagerColors()))->LoadMesh();
  return builder ? builder() : Ref<Mesh>();
}

void TerritoryChunkMesh::GenerateMeshAsync() {
  // Without a territory copy the cells come from the byte map or `IndexArray`, as for any merged chunk.
  if (!territory_) {
    MergedChunkMesh::GenerateMeshAsync();
    return;
  }
  // An inactive object starts no build and does not even copy the cells.
  if (!GetSceneObject().ActiveInHierarchy()) return;
  // The source and the settings are gathered here, before the closure is handed over, so the
  // background work reads the build's own data. The shared pointer makes the closure copyable,
  // which one holding the unique pointer of CreateBuild would not be. The closure returns a
  // builder and makes no Mesh itself.
  BuildInBackground([build = std::shared_ptr<MergedMeshBuild>(CreateBuild(TerritorySource(ManagerColors())))] {
    return build->LoadMesh();
  });
}

// Patterns.

bool ClassifyBorderCell(const MergeSource& cells, int row, int col, NodeData& node, std::span<const int> table,
                        bool fog) {
  const int value = cells.Value(row, col);
  // A neighbour outside the map counts as different, so land that touches the map's edge gets a
  // border there. The bounds are tested first, so Value is not asked for such a cell.
  const auto same = [&](int r, int c) {
    return r >= 0 && c >= 0 && r < cells.mapSize && c < cells.mapSize && cells.Value(r, c) == value;
  };
  // A table that is too short gives 0 for its lacking slots, which is the same as no pattern.
  const auto slot = [&](size_t index) { return index < table.size() ? table[index] : 0; };

  const bool top = same(row - 1, col), down = same(row + 1, col);
  const bool left = same(row, col - 1), right = same(row, col + 1);
  // Diagonals are looked at only when all four sides match. In other cells these flags stay false
  // even where the diagonal cell holds the same value, so a false HasLeftTop alone does not prove
  // a difference.
  bool left_top = false, right_top = false, left_down = false, right_down = false;
  std::optional<int> pattern;
  if (top && down && left && right) {
    left_top = same(row - 1, col - 1);
    right_top = same(row - 1, col + 1);
    left_down = same(row + 1, col - 1);
    right_down = same(row + 1, col + 1);
    if (left_top && right_top && left_down && right_down) {
      // A cell whose eight neighbours all match has no border. The node is left untouched, and
      // only the fog, which also covers the inside, goes on with slot 12.
      if (!fog) return false;
      pattern = slot(12);
    } else {
      // One notch is chosen even when several diagonals differ, in the order right-down,
      // left-down, right-top, left-top. If both lower diagonals differ, slot 11 wins over slot 10.
      const int notch = !right_down ? slot(11) : !left_down ? slot(10) : !right_top ? slot(9) : slot(8);
      // A notch whose table value is 0 falls through to the side table below, where four matching
      // sides have no row, so the cell ends with pattern 0.
      if (notch != 0) pattern = notch;
    }
  }
  if (!pattern) {
    // T, D, L, R of slots 0 to 7.
    static constexpr std::array<std::array<bool, 4>, 8> kSides = {{{false, true, true, true},
                                                                   {true, false, true, true},
                                                                   {true, true, false, true},
                                                                   {true, true, true, false},
                                                                   {false, true, false, true},
                                                                   {false, true, true, false},
                                                                   {true, false, false, true},
                                                                   {true, false, true, false}}};
    // In kSides true means that the neighbour matches. If the cells above and to the left differ,
    // the sides are {false, true, false, true}, the fifth row, so slot 4. Two opposite sides,
    // three or all four differing have no row and give pattern 0.
    const std::array<bool, 4> sides = {top, down, left, right};
    const auto match = std::ranges::find(kSides, sides);
    pattern = match == kSides.end() ? 0 : slot(static_cast<size_t>(match - kSides.begin()));
  }
  // This is the table's value and not the slot number: with 25 in slot 4 the node gets 25.
  node.FixedUvIndex = *pattern;
  node.HasTop = top;
  node.HasDown = down;
  node.HasLeft = left;
  node.HasRight = right;
  node.HasLeftTop = left_top;
  node.HasLeftDown = left_down;
  node.HasRightTop = right_top;
  node.HasRightDown = right_down;
  return true;
}

// The reverse of the classifier's lookup. The lowest slot wins when a value occurs twice: in a
// table {5, 7, 5} the pattern 5 gives slot 0. The result is -1 when neither the table up to
// last_slot nor its length holds the pattern.
int LeagueRangeStyle::SlotOf(int pattern, int last_slot) const {
  for (int slot = 0; slot <= last_slot && slot < std::ssize(leagueRangeLvs); ++slot) {
    if (leagueRangeLvs[size_t(slot)] == pattern) return slot;
  }
  return -1;
}

// Geometry shared by the kinds.

namespace {

/// The rectangle of a node in chunk mesh space: it starts at its first cell and reaches down over its rows.
struct Quad {
  float x, y0, width, height;

  // StartY is the lower edge of the first row, and further rows lie below it. With a cell width of
  // 2, StartY = 10 and YCount = 3, y0 is 6, the height is 6 and the top is 12.
  Quad(const NodeData& node, float w)
      : x(node.StartX),
        y0(node.StartY - static_cast<float>(node.YCount - 1) * w),
        width(w * static_cast<float>(node.XCount)),
        height(w * static_cast<float>(node.YCount)) {}

  float Top() const { return y0 + height; }
};

/// Appends the corners p0 (x, y0), p1 (x, y1), p2 (x + W, y1), p3 (x + W, y0); gives the first one's index.
int AddQuad(BorderMeshBody& body, const Quad& quad) {
  // Only positions are added here. The caller adds four entries, in the order p0 to p3, to each
  // other attribute it uses, and the triangles through the index returned.
  const int first = static_cast<int>(body.vertices.size());
  body.vertices.insert(body.vertices.end(), {{quad.x, quad.y0, 0},
                                             {quad.x, quad.Top(), 0},
                                             {quad.x + quad.width, quad.Top(), 0},
                                             {quad.x + quad.width, quad.y0, 0}});
  return first;
}

/// The quad split along p0–p2.
void TrianglesA(BorderMeshBody& body, int i) {
  // Both splits run clockwise with x to the right and y up, so quads split either way face the
  // same side.
  body.triangles.insert(body.triangles.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
}
/// The quad split along p1–p3.
void TrianglesB(BorderMeshBody& body, int i) {
  body.triangles.insert(body.triangles.end(), {i, i + 1, i + 3, i + 1, i + 2, i + 3});
}

template <class T>
void AddFour(std::vector<T>& list, T value) {
  // One value for the four corners of a quad, which keeps the list in step with AddQuad.
  list.insert(list.end(), 4, value);
}

Color ColorOf(const std::map<int, Color>& colors, int uv_index, Color fallback) {
  const auto found = colors.find(uv_index);
  return found == colors.end() ? fallback : found->second;
}

/// The tile's four texture coordinates across the quad (the texture repeating per cell).
void AddRepeatingUvs(BorderMeshBody& body, const NodeData& node) {
  // A node of 3 columns and 2 rows runs from (0, 0) to (3, 2), so merging cells does not stretch
  // the tile. This relies on a texture that wraps.
  const auto x = static_cast<float>(node.XCount), y = static_cast<float>(node.YCount);
  body.uvs[0].insert(body.uvs[0].end(), {{0, 0}, {0, y}, {x, y}, {x, 0}});
}

// Positive degrees turn anticlockwise with y up: (1, 0) turned by 90 becomes (0, 1).
Vector2 Turned(Vector2 direction, float degrees) {
  const float radians = degrees * (std::numbers::pi_v<float> / 180);
  const float cos = std::cos(radians), sin = std::sin(radians);
  return {direction.x * cos - direction.y * sin, direction.x * sin + direction.y * cos};
}

Vector3 At(Vector2 point) { return {point.x, point.y, 0}; }

// uv3 goes to the body's uvs[2] and uv4 to uvs[3], counted from 0. In the table below, the y of
// uv3 is 1 exactly where uv4 is zero. For the corner slots 4 to 11 the split runs through the
// vertex with the diagonal direction, so that both triangles share it: slot 4 has its diagonal at
// p3 and splits along p1–p3. A changed entry must keep to this.
struct SolidSlot {
  std::array<Vector2, 4> uv4;
  std::array<Vector2, 4> uv3;
  bool split_b;
};

// By slot: for p0 to p3 the direction towards the border, and whether the vertex lies on the border's inner edge.
constexpr std::array<SolidSlot, 12> kSolidSlots = {{
    {{{{0, -1}, {0, 0}, {0, 0}, {0, -1}}}, {{{0, 0}, {0, 1}, {0, 1}, {0, 0}}}, false},
    {{{{0, 0}, {0, 1}, {0, 1}, {0, 0}}}, {{{0, 1}, {0, 0}, {0, 0}, {0, 1}}}, false},
    {{{{0, 0}, {0, 0}, {1, 0}, {1, 0}}}, {{{0, 1}, {0, 1}, {0, 0}, {0, 0}}}, false},
    {{{{-1, 0}, {-1, 0}, {0, 0}, {0, 0}}}, {{{0, 0}, {0, 0}, {0, 1}, {0, 1}}}, false},
    {{{{0, 0}, {0, 0}, {0, 0}, {1, -1}}}, {{{0, 1}, {0, 1}, {0, 1}, {0, 0}}}, true},
    {{{{-1, -1}, {0, 0}, {0, 0}, {0, 0}}}, {{{0, 0}, {0, 1}, {0, 1}, {0, 1}}}, false},
    {{{{0, 0}, {0, 0}, {1, 1}, {0, 0}}}, {{{0, 1}, {0, 1}, {0, 0}, {0, 1}}}, false},
    {{{{0, 0}, {-1, 1}, {0, 0}, {0, 0}}}, {{{0, 1}, {0, 0}, {0, 1}, {0, 1}}}, true},
    {{{{0, -1}, {0, 0}, {1, 0}, {1, -1}}}, {{{0, 0}, {0, 1}, {0, 0}, {0, 0}}}, true},
    {{{{-1, -1}, {-1, 0}, {0, 0}, {0, -1}}}, {{{0, 0}, {0, 0}, {0, 1}, {0, 0}}}, false},
    {{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}}, {{{0, 1}, {0, 0}, {0, 0}, {0, 0}}}, false},
    {{{{-1, 0}, {-1, 1}, {0, 1}, {0, 0}}}, {{{0, 0}, {0, 0}, {0, 0}, {0, 1}}}, true},
}};

/// Where a diagonal direction meets a vertex of another direction at the same place, that vertex gets, as uv2, the
/// part of the diagonal at right angles to its own direction, so that the shader blends the corner. Of two diagonals
/// at one place the first is kept.
void BlendCorners(BorderMeshBody& body) {
  // Vertices meet only when their coordinates compare equal; there is no tolerance, so
  // neighbouring quads must arrive at the same floats for a shared corner.
  const auto before = [](Vector3 a, Vector3 b) { return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z); };
  std::map<Vector3, Vector2, decltype(before)> diagonals(before);
  const std::vector<Vector2>& uv4 = body.uvs[3];
  // All diagonals are gathered before any vertex is changed, since the matching vertex may come
  // earlier in the list than the diagonal. Both loops need one uvs[3] entry for each vertex.
  for (size_t i = 0; i < body.vertices.size(); ++i) {
    if (uv4[i].x != 0 && uv4[i].y != 0) diagonals.try_emplace(body.vertices[i], uv4[i]);
  }
  for (size_t i = 0; i < body.vertices.size(); ++i) {
    const auto found = diagonals.find(body.vertices[i]);
    if (found == diagonals.end()) continue;
    const Vector2 own = uv4[i], recorded = found->second;
    const Vector2 difference = own - recorded;
    // Skips the recorded diagonal itself and vertices of the same direction, which need no
    // blending.
    if (glm::dot(difference, difference) < 1e-10f) continue;
    // (own × recorded) × own, in the plane.
    const float turn = own.x * recorded.y - own.y * recorded.x;
    // With own (0, -1) and recorded (1, -1) the turn is 1 and the result is (1, 0), the sideways
    // part of the diagonal. Only uvs[1] is written, so the directions still to be read stay as
    // they were.
    body.uvs[1][i] = Normalized(Vector2(-turn * own.y, turn * own.x));
  }
}

}  // namespace

// The territory border.

LeagueRangeStyle ChunkMeshMergedForLeagueRange::Style() const {
  // The values go over by position, so their order must follow that of LeagueRangeStyle.
  return {innerCount, outerCount, defaultLeagueColor, leagueRangeLvs, tileWidth};
}

BorderMeshBody ChunkMeshMergedForLeagueRange::GenerateSolidMesh(const std::vector<NodeData>& nodes,
                                                                const std::map<int, Color>& colors,
                                                                const LeagueRangeStyle& style) {
  BorderMeshBody body;
  for (const NodeData& node : nodes) {
    const int first = AddQuad(body, Quad(node, style.tileWidth));
    // UvIndex picks the colour and FixedUvIndex the shape; the two are independent.
    AddFour(body.colors, ColorOf(colors, node.UvIndex, style.defaultLeagueColor));
    AddFour(body.uvs[1], Vector2(0, 0));
    const int slot = style.SlotOf(node.FixedUvIndex);
    // A node without a slot is still drawn here, as a plain quad with zero directions. The dash
    // mesh leaves such nodes out.
    if (slot < 0) {
      AddFour(body.uvs[2], Vector2(0, 0));
      AddFour(body.uvs[3], Vector2(0, 0));
      TrianglesA(body, first);
      continue;
    }
    // The slot indexes a table of 12, so SlotOf must not return more than 11 here.
    const SolidSlot& shape = kSolidSlots[size_t(slot)];
    body.uvs[3].insert(body.uvs[3].end(), shape.uv4.begin(), shape.uv4.end());
    body.uvs[2].insert(body.uvs[2].end(), shape.uv3.begin(), shape.uv3.end());
    (shape.split_b ? TrianglesB : TrianglesA)(body, first);
  }
  // Runs after the last node, because the quads that meet at a corner come from different nodes.
  BlendCorners(body);
  return body;
}

BorderMeshBody ChunkMeshMergedForLeagueRange::GenerateDashMesh(const std::vector<NodeData>& nodes,
                                                               const std::map<int, Color>& colors,
                                                               const LeagueRangeStyle& style) {
  // The notches are collected first, since a node may come before the notch beside it.
  std::set<std::pair<int, int>> notches;
  for (const NodeData& node : nodes) {
    if (style.SlotOf(node.FixedUvIndex) >= 8) notches.emplace(node.Col, node.Row);
  }
  // An outer arc reaches over its notch and the two neighbours that also touch the differing cell.
  // For slot 8 these are the cells above and to the left. Their own straight pieces would lie over
  // the arc, so nodes that share a side with a notch are left out.
  const auto beside_notch = [&](const NodeData& node) {
    return notches.contains({node.Col - 1, node.Row}) || notches.contains({node.Col + 1, node.Row}) ||
           notches.contains({node.Col, node.Row - 1}) || notches.contains({node.Col, node.Row + 1});
  };
  const float inner = static_cast<float>(style.InnerDegree());
  const float outer = static_cast<float>(style.OuterDegree());
  // Each step's angle is counted from the start direction and not from the step before. With 30
  // degrees, clockwise gives -30, -60 and -90 for k = 1 to 3.
  const auto clockwise = [](float degrees) { return [degrees](int k) { return -static_cast<float>(k) * degrees; }; };
  const auto anticlockwise = [](float degrees) { return [degrees](int k) { return static_cast<float>(k) * degrees; }; };

  BorderMeshBody body;
  for (const NodeData& node : nodes) {
    if (beside_notch(node)) continue;
    const Color color = ColorOf(colors, node.UvIndex, style.defaultLeagueColor);
    const bool dashed = LeagueRangeStyle::IsDashed(node.UvIndex);
    const Quad quad(node, style.tileWidth);
    // The arcs below take w as their radius and place their centres with w and h, so they fit
    // nodes of one cell, where the two are equal.
    const float x = quad.x, y0 = quad.y0, y1 = quad.Top(), w = quad.width, h = quad.height;
    const int slot = style.SlotOf(node.FixedUvIndex);
    if (slot >= 0 && slot <= 3) {
      // Texture v is 1 on the border's side, u runs along the border.
      static constexpr std::array<std::array<Vector2, 4>, 4> kUvs = {{{{{1, 0}, {1, 1}, {0, 1}, {0, 0}}},
                                                                      {{{0, 1}, {0, 0}, {1, 0}, {1, 1}}},
                                                                      {{{1, 1}, {0, 1}, {0, 0}, {1, 0}}},
                                                                      {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}}};
      AddFour(body.colors, color);
      // The texture set 1 tells the pieces apart: x is 0 for these straight quads and 1 for arcs,
      // and y is 1 when dashed.
      const int first = AddQuad(body, quad);
      body.uvs[0].insert(body.uvs[0].end(), kUvs[size_t(slot)].begin(), kUvs[size_t(slot)].end());
      AddFour(body.uvs[1], dashed ? Vector2(0, 1) : Vector2(0, 0));
      TrianglesA(body, first);
    } else if (slot >= 4 && slot <= 7) {
      const int count = style.innerCount;
      switch (slot) {
        case 4:
          // The centre is the corner of the cell opposite the border. In slot 4, with the cells
          // above and to the left differing, the arc starts at the lower left corner and turns
          // clockwise about the lower right one, up to the upper right corner when the steps add
          // up to 90 degrees.
          GenerateInnerCorner(body, color, {x + w, y0}, {x, y0}, w, count, clockwise(inner), dashed, false);
          break;
        case 5:
          GenerateInnerCorner(body, color, {x, y0}, {x + w, y0}, w, count, anticlockwise(inner), dashed, true);
          break;
        case 6:
          GenerateInnerCorner(body, color, {x + w, y1}, {x, y1}, w, count, anticlockwise(inner), dashed, true);
          break;
        default:
          GenerateInnerCorner(body, color, {x, y1}, {x + w, y1}, w, count, clockwise(inner), dashed, false);
          break;
      }
    } else if (slot >= 8) {
      // Centred on the far corner of the differing diagonal cell.
      const int count = style.outerCount;
      switch (slot) {
        case 8:
          // For slot 8 the differing cell is up and to the left, and its far corner is its upper
          // left one, at (x - w, y0 + 2h). The arc starts to the right of it and turns clockwise
          // until it points down.
          GenerateOuterCorner(body, color, {x - w, y0 + 2 * h}, {x, y0 + 2 * h}, w, count, clockwise(outer), dashed,
                              false);
          break;
        case 9:
          GenerateOuterCorner(body, color, {x + 2 * w, y0 + 2 * h}, {x + w, y0 + 2 * h}, w, count, anticlockwise(outer),
                              dashed, true);
          break;
        case 10:
          GenerateOuterCorner(body, color, {x - w, y0 - h}, {x, y0 - h}, w, count, anticlockwise(outer), dashed, true);
          break;
        default:
          GenerateOuterCorner(body, color, {x + 2 * w, y0 - h}, {x + w, y0 - h}, w, count, clockwise(outer), dashed,
                              false);
          break;
      }
    }
  }
  return body;
}

// Appends a fan of count triangles about the origin, each with its own three vertices; a count of
// 0 adds nothing. The start must differ from the origin, as it gives the direction. Inverse must
// go with an anticlockwise angle: it swaps the vertex order so that the triangles still wind
// clockwise like the quads. The texture's v is 0 at the origin and 1 on the arc, the border's
// side.
void ChunkMeshMergedForLeagueRange::GenerateInnerCorner(BorderMeshBody& body, Color color, Vector2 origin,
                                                        Vector2 start, float width, int count, const AngleOfStep& angle,
                                                        bool dash, bool inverse) {
  const Vector2 direction = Normalized(start - origin);
  Vector2 previous = start;
  for (int k = 1; k <= count; ++k) {
    const Vector2 point = origin + Turned(direction, angle(k)) * width;
    if (inverse) {
      body.vertices.insert(body.vertices.end(), {At(origin), At(point), At(previous)});
      body.uvs[0].insert(body.uvs[0].end(), {{0.5f, 0}, {0, 1}, {1, 1}});
    } else {
      body.vertices.insert(body.vertices.end(), {At(previous), At(point), At(origin)});
      body.uvs[0].insert(body.uvs[0].end(), {{1, 1}, {0, 1}, {0.5f, 0}});
    }
    body.uvs[1].insert(body.uvs[1].end(), 3, dash ? Vector2(1, 1) : Vector2(1, 0));
    body.colors.insert(body.colors.end(), 3, color);
    const int n = static_cast<int>(body.vertices.size());
    body.triangles.insert(body.triangles.end(), {n - 3, n - 2, n - 1});
    // The next triangle starts exactly where this one ended, so the fan has no gaps.
    previous = point;
  }
}

// Appends a ring of count quads between the radii width and 2 × width about the origin. The side
// nearer the origin is the border, so v is 1 there and 0 on the outside, the reverse of the inner
// corner. As there, inverse belongs to an anticlockwise angle.
void ChunkMeshMergedForLeagueRange::GenerateOuterCorner(BorderMeshBody& body, Color color, Vector2 origin,
                                                        Vector2 start, float width, int count, const AngleOfStep& angle,
                                                        bool dash, bool inverse) {
  const Vector2 direction = Normalized(start - origin);
  // The start lies on the inner radius; with a width of 2 the ring runs from 2 to 4 away from the
  // origin.
  Vector2 inner = start, outer = start + direction * width;
  for (int k = 1; k <= count; ++k) {
    const Vector2 turned = Turned(direction, angle(k));
    const Vector2 next_inner = origin + turned * width;
    const Vector2 next_outer = origin + turned * 2.0f * width;
    if (inverse) {
      body.vertices.insert(body.vertices.end(), {At(inner), At(next_inner), At(next_outer), At(outer)});
      body.uvs[0].insert(body.uvs[0].end(), {{0, 1}, {1, 1}, {1, 0}, {0, 0}});
    } else {
      body.vertices.insert(body.vertices.end(), {At(outer), At(next_outer), At(next_inner), At(inner)});
      body.uvs[0].insert(body.uvs[0].end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    }
    AddFour(body.uvs[1], dash ? Vector2(1, 1) : Vector2(1, 0));
    AddFour(body.colors, color);
    const int n = static_cast<int>(body.vertices.size());
    // The quad is split between the second and fourth vertex just added. Either vertex order gives
    // clockwise triangles as long as inverse fits the turn.
    body.triangles.insert(body.triangles.end(), {n - 4, n - 3, n - 1, n - 3, n - 2, n - 1});
    inner = next_inner;
    outer = next_outer;
  }
}

namespace {

// The arrays move into a shared constant body, so copies of the builder are cheap. Each call makes
// another Mesh from it.
MeshBuilder Builder(BorderMeshBody body) {
  return [body = std::make_shared<const BorderMeshBody>(std::move(body))] { return body->MakeMesh(); };
}

class LeagueRangeBuild final : public MergedMeshBuild {
 public:
  LeagueRangeBuild(MergeSource source, LeagueRangeStyle style)
      : MergedMeshBuild(std::move(source)), style_(std::move(style)) {}

 private:
  bool ExcludeNodeInfo(int row, int col, NodeData& node, int /*uvIndex*/) override {
    // Without fog, a cell surrounded by its own value gives false and gets no pattern.
    return ClassifyBorderCell(Source(), row, col, node, style_.leagueRangeLvs, false);
  }
  MeshBuilder RecalculateMesh(const std::vector<NodeData>& nodes, const std::map<int, Color>& colors) override {
    using Mesh = ChunkMeshMergedForLeagueRange;
    // A merged source gets the solid border, one that is not merged the dash border, whose arcs
    // need nodes of single cells.
    return Builder(Source().isMerged ? Mesh::GenerateSolidMesh(nodes, colors, style_)
                                     : Mesh::GenerateDashMesh(nodes, colors, style_));
  }

  LeagueRangeStyle style_;
};

// Draws each node as a quad with two texture sets: one repeating per cell, one with the corners of
// an atlas tile.
class FogOfWarBuild final : public MergedMeshBuild {
 public:
  FogOfWarBuild(MergeSource source, std::vector<int> table, Color fallback, std::vector<Vector2> tiles)
      : MergedMeshBuild(std::move(source)), table_(std::move(table)), fallback_(fallback), tiles_(std::move(tiles)) {}

 private:
  bool ExcludeNodeInfo(int row, int col, NodeData& node, int /*uvIndex*/) override {
    // With fog set the classifier never returns false: inner cells get the value of slot 12,
    // border cells that of slots 0 to 11, or 0.
    return ClassifyBorderCell(Source(), row, col, node, table_, true);
  }
  MeshBuilder RecalculateMesh(const std::vector<NodeData>& nodes, const std::map<int, Color>& colors) override {
    BorderMeshBody body;
    for (const NodeData& node : nodes) {
      TrianglesA(body, AddQuad(body, Quad(node, Source().tileWidth)));
      AddRepeatingUvs(body, node);
      // The atlas tile of the pattern value, counted from 1; a value without a tile shows none.
      const size_t tile = 4 * size_t(std::max(node.FixedUvIndex - 1, 0));
      // Pattern value 3 takes the entries 8 to 11, in the corner order of AddQuad. A corner is
      // added even without a tile, so that this set stays as long as the vertices.
      for (size_t corner = 0; corner < 4; ++corner) {
        const bool has_tile = node.FixedUvIndex >= 1 && tile + corner < tiles_.size();
        body.uvs[1].push_back(has_tile ? tiles_[tile + corner] : Vector2(0, 0));
      }
      AddFour(body.colors, ColorOf(colors, node.UvIndex, fallback_));
    }
    return Builder(std::move(body));
  }

  std::vector<int> table_;
  Color fallback_;
  std::vector<Vector2> tiles_;
};

// Keeps the base class's choice of cells and ignores the colours; only the repeating texture is
// laid over the quads.
class BlockBuild final : public MergedMeshBuild {
 public:
  using MergedMeshBuild::MergedMeshBuild;

 private:
  MeshBuilder RecalculateMesh(const std::vector<NodeData>& nodes, const std::map<int, Color>& /*colors*/) override {
    BorderMeshBody body;
    for (const NodeData& node : nodes) {
      TrianglesA(body, AddQuad(body, Quad(node, Source().tileWidth)));
      AddRepeatingUvs(body, node);
    }
    return Builder(std::move(body));
  }
};

class ResBoundaryBuild final : public MergedMeshBuild {
 public:
  ResBoundaryBuild(MergeSource source, std::vector<Color> colors)
      : MergedMeshBuild(std::move(source)), colors_(std::move(colors)) {}

 private:
  MeshBuilder RecalculateMesh(const std::vector<NodeData>& nodes, const std::map<int, Color>& /*colors*/) override {
    BorderMeshBody body;
    for (const NodeData& node : nodes) {
      TrianglesA(body, AddQuad(body, Quad(node, Source().tileWidth)));
      // The cell's value is used directly as an index: with three colours, 2 takes the last one,
      // while 3 or a negative value gives white.
      const bool known = node.UvIndex >= 0 && node.UvIndex < std::ssize(colors_);
      AddFour(body.colors, known ? colors_[size_t(node.UvIndex)] : Color::White());
    }
    return Builder(std::move(body));
  }

  std::vector<Color> colors_;
};

}  // namespace

std::unique_ptr<MergedMeshBuild> ChunkMeshMergedForLeagueRange::CreateBuild(MergeSource source) const {
  return std::make_unique<LeagueRangeBuild>(std::move(source), Style());
}

std::unique_ptr<MergedMeshBuild> ChunkMeshMergedForFogOfWar::CreateBuild(MergeSource source) const {
  // Without a texture asset the tile list is empty, and the build then writes zero tile
  // coordinates.
  return std::make_unique<FogOfWarBuild>(std::move(source), leagueRangeLvs, defaultColor,
                                         textureAsset ? textureAsset->uvs : std::vector<Vector2>());
}

std::unique_ptr<MergedMeshBuild> ChunkMeshMergedForBlock::CreateBuild(MergeSource source) const {
  return std::make_unique<BlockBuild>(std::move(source));
}

std::unique_ptr<MergedMeshBuild> ChunkMeshMergedForResBoundary::CreateBuild(MergeSource source) const {
  // The colours come from the component's own list, and the build ignores the league colours that
  // the source carries.
  return std::make_unique<ResBoundaryBuild>(std::move(source), defineColors);
}

}  // namespace dusk::world
