/*
 * Turns cells or wall segments into textured quad meshes. `Points` collects vertices and their
 * texture cuts, and other structures refer to them by index. The frame renderer marks itself dirty
 * on changes, and its next `Update` runs a `Frame`, which welds cell corners, finds borders,
 * shifts edges inward, adds border pieces and sorts them by cell. The wall renderer builds at once
 * inside `Rebuild`, without a dirty flag. Both write into the mesh that `ResetMesh` has emptied
 * and then set up the renderer.
 */
#include "match3/board/outline/frame_renderers.h"

#include <set>
#include <unordered_map>

#include "kit/base/util/collections.h"
#include "match3/board/outline/lattice.h"

namespace dusk::match3 {
namespace {

using kit::int2;
using kit::Side;
using kit::Sides::Mirror;
using kit::Sides::Rotate;
using lattice::Face;
using lattice::kCell;

/// The points of a mesh in the making, each with its place on the sheet.
struct Points {
  int Add(Vector2 position, Vector2 cut) {
    positions.push_back(position);
    cuts.push_back(cut);
    return static_cast<int>(positions.size()) - 1;
  }
  // The quad gets four points of its own, so `StopShort` can shift its ends without dragging a
  // cell along.
  Face AddQuad(Vector2 center, Vector2 size, Rect cut) {
    Face quad;
    for (const Side corner : lattice::kCorners) {
      quad[corner] = Add(center + kit::Sides::ToVector2(corner) * size / 2.0f, lattice::CornerOf(cut, corner));
    }
    return quad;
  }
  Vector2& operator[](int index) { return positions[static_cast<size_t>(index)]; }

  void Fill(Mesh& mesh, std::vector<int> triangles) const {
    std::vector<Vector3> vertices;
    for (const Vector2& position : positions) vertices.emplace_back(position, 0);
    mesh.SetVertices(std::move(vertices));
    mesh.SetTriangles(std::move(triangles));
    mesh.RecalculateNormals();
  }

  std::vector<Vector2> positions;
  std::vector<Vector2> cuts;
};

/// One build of a `SlotRendererLegacy`.
class Frame {
 public:
  Frame(const SlotRendererLegacy& style, const std::vector<int2>& slots) : style_(style) {
    const std::unordered_set<int2> present(slots.begin(), slots.end());
    // Corners at the same lattice point share one index, so moving it moves the adjoining cells
    // together. Cells (0, 0) and (1, 0) need six points, not eight.
    std::unordered_map<int2, int> welded;
    for (const int2 coord : kit::DistinctBy(slots, std::identity())) {
      // The sort id of (3, 2) is 3 - 200 = -197 and that of (0, 1) is -100, so the upper row comes
      // first. Rows stay apart while the columns span fewer than 100.
      Cell cell{coord, lattice::NeighboursIn(present, coord), coord.X() - int64_t{100} * coord.Y()};
      for (const Side corner : lattice::kCorners) {
        const auto [point, is_new] = welded.try_emplace(lattice::CornerOf(coord, corner));
        if (is_new) point->second = points_.Add(point->first.ToVector2() * kCell, kNoCut);
        cell.face[corner] = point->second;
      }
      cells_.push_back(cell);
    }
  }

  // The order matters. Borders copy their cell with its point indexes, so contacts are split
  // before `FindBorders`. Corner and edge pieces compute their places from the points, so the
  // edges have to move before them.
  void Build(Mesh& mesh) {
    const auto offset = [this](Side side) { return style_.EdgeOffset(side); };
    const auto& sides = kit::Sides::straight;
    if (std::ranges::any_of(sides, [&](Side side) { return offset(side) > 0; })) SplitContacts();
    for (const Cell& cell : cells_) FindBorders(cell);
    if (std::ranges::all_of(sides, [&](Side side) { return offset(side) == 0; })) FillContacts();
    for (const Side side : sides) MoveEdgesInward(side);

    for (const Cell& cell : cells_) {
      if (style_.inner_mesh) pieces_.push_back({cell.face, cell.sort_id});
    }
    for (const Side corner : kit::Sides::slanted) AddCornerPieces(corner);
    for (const Side side : sides) AddEdgePieces(side);
    Fill(mesh);
  }

 private:
  static constexpr Vector2 kNoCut{-1, 0};
  /// Looking upward finds each diagonal contact once.
  static constexpr std::array kContacts = {Side::TopRight, Side::TopLeft};

  struct Cell {
    bool Has(Side side) const { return kit::OverlapFlag(near, side); }
    bool TouchesOnlyAt(Side corner) const { return Has(corner) && !Has(Rotate(corner, 1) | Rotate(corner, -1)); }

    int2 coord;
    Side near;
    /// Ascending from the top row.
    int64_t sort_id;
    Face face = {};
  };
  struct Border {
    Cell cell;
    Side side;
    /// For a corner: convex.
    bool outer;
  };
  struct Piece {
    Face face;
    int64_t sort_id;
  };

  // Parts two cells that meet in a single point, so that each can move its own copy inward. The
  // lower cell takes a new point at the same place, and the upper one keeps the old. With the
  // flags cleared on both, `FindBorders` sees two convex corners, and `AddEdgePieces` does not
  // shorten pieces for the contact.
  void SplitContacts() {
    for (Cell& cell : cells_) {
      for (const Side corner : kContacts) {
        if (!cell.TouchesOnlyAt(corner)) continue;
        cell.face[corner] = points_.Add(points_[cell.face[corner]], kNoCut);
        cell.near &= ~corner;
        // The search finds its cell, because the flag was derived from the same slots that filled
        // `cells_`.
        std::ranges::find(cells_, cell.coord + corner, &Cell::coord)->near &= ~Mirror(corner);
      }
    }
  }

  void FindBorders(const Cell& cell) {
    for (const Side side : kit::Sides::all) {
      const bool has_left = cell.Has(Rotate(side, 1));
      // A straight side is a border when no neighbour lies there. A corner is convex with both
      // adjoining sides empty, and concave with both filled but the diagonal empty. With just one
      // filled, the edge runs straight on and needs no corner.
      if (cell.Has(side) || (kit::Sides::IsSlanted(side) && has_left != cell.Has(Rotate(side, -1)))) continue;
      borders_.push_back({cell, side, !has_left});
    }
  }

  /// The two empty cells beside a diagonal contact each get a concave corner.
  void FillContacts() {
    for (const Cell& cell : cells_) {
      for (const Side corner : kContacts) {
        if (!cell.TouchesOnlyAt(corner)) continue;
        const Side across = Rotate(corner, corner == Side::TopRight ? 2 : -2);
        for (const Side side : {across, Mirror(across)}) {
          // `AddCornerPieces` looks up the point under the border's own side, so a copy of the
          // cell carries the contact point there. The real cell keeps its points.
          Cell stand_in = cell;
          stand_in.face[side] = cell.face[corner];
          borders_.push_back({stand_in, side, false});
        }
      }
    }
  }

  std::vector<Border> BordersOn(Side side) const {
    return kit::Where(borders_, [side](const Border& border) { return border.side == side; });
  }

  void MoveEdgesInward(Side side) {
    // Adjacent edges in a line share a point, and the set keeps it from moving twice for one side.
    // A convex corner still moves once for each of its two sides.
    std::set<int> moved;
    for (const Border& border : BordersOn(side)) {
      for (const int point : border.cell.face.Edge(side)) {
        if (moved.insert(point).second) points_[point] -= kit::Sides::ToVector2(side) * kCell * style_.EdgeOffset(side);
      }
    }
  }

  void AddCornerPieces(Side corner) {
    const Vector2 size = kCell * Vector2(style_.BorderSize(kit::Sides::Horizontal(corner)),
                                         style_.BorderSize(kit::Sides::Vertical(corner)));
    if (size.x == 0 || size.y == 0) return;
    for (const Border& border : BordersOn(corner)) {
      // Half the size along the diagonal puts the nearest corner of the quad on the cell's own
      // point.
      const Vector2 center = points_[border.cell.face[corner]] + size / 2.0f * kit::Sides::ToVector2(corner);
      const Rect cut = border.outer ? style_.OuterCornerRect(corner) : style_.InnerCornerRect(corner);
      pieces_.push_back({points_.AddQuad(center, size, cut), border.cell.sort_id});
    }
  }

  void AddEdgePieces(Side side) {
    const float width = kCell * style_.BorderSize(side);
    if (width == 0) return;
    for (const Border& border : BordersOn(side)) {
      const auto [first, second] = border.cell.face.Edge(side);
      const Vector2 span = points_[first] - points_[second];
      const Vector2 center = (points_[first] + points_[second]) / 2.0f + kit::Sides::ToVector2(side) * width / 2.0f;
      const Vector2 size =
          kit::Sides::IsHorizontal(side) ? Vector2(width, std::abs(span.y)) : Vector2(std::abs(span.x), width);
      // The cut is that of the opposite side: a right edge takes `b_l`.
      const Face quad = points_.AddQuad(center, size, style_.BorderRect(Mirror(side)));
      for (const int turn : {-1, 1}) {
        if (border.cell.Has(Rotate(side, turn))) StopShort(quad, Rotate(side, 2 * turn));
      }
      pieces_.push_back({quad, border.cell.sort_id});
    }
  }

  /// Ends an edge piece where the crossing piece of a neighbour begins.
  void StopShort(const Face& quad, Side end) {
    // Take a top edge with a cell at its top right. That cell's left border already covers a strip
    // `size_left` wide, so the right end moves back by that much: at 0.2, a piece of 0.7 units
    // shrinks to 0.56. The cuts stay, so the texture is squeezed, not cropped.
    for (const int point : quad.Edge(end)) {
      points_[point] -= kit::Sides::ToVector2(end) * kCell * style_.BorderSize(Mirror(end));
    }
  }

  void Fill(Mesh& mesh) {
    // The sort is stable, so within one cell the order of `Build` survives: first the cell itself,
    // then corners, then edges.
    std::ranges::stable_sort(pieces_, {}, &Piece::sort_id);
    std::vector<int> triangles;
    for (const Piece& piece : pieces_) piece.face.AppendTriangles(triangles);
    points_.Fill(mesh, std::move(triangles));

    std::vector<Vector2> in_cells;
    for (const Vector2& position : points_.positions) in_cells.push_back(position / kCell);
    mesh.SetColors(std::vector(in_cells.size(), style_.color));
    mesh.SetUvs(0, std::move(in_cells));
    mesh.SetUvs(1, points_.cuts);
  }

  const SlotRendererLegacy& style_;
  Points points_;
  std::vector<Cell> cells_;
  std::vector<Border> borders_;
  std::vector<Piece> pieces_;
};

Rect ByCorner(Side side, Rect top_right, Rect top_left, Rect bottom_right, Rect bottom_left) {
  switch (side) {
    case Side::TopRight: return top_right;
    case Side::TopLeft: return top_left;
    case Side::BottomRight: return bottom_right;
    case Side::BottomLeft: return bottom_left;
    default: throw std::invalid_argument("The side is straight");
  }
}

/// Zero for a side that is not straight.
template <class T>
T ByEdge(Side side, T right, T left, T top, T bottom) {
  switch (side) {
    case Side::Right: return right;
    case Side::Left: return left;
    case Side::Top: return top;
    case Side::Bottom: return bottom;
    default: return {};
  }
}

}  // namespace

Mesh& MeshBody::ResetMesh(std::string_view suffix) {
  if (!mesh) {
    // The mesh object is kept between builds, so it is named once, at creation.
    mesh = New<Mesh>();
    mesh->SetName(Format("{0}{1}", Name(), suffix));
  }
  mesh->Clear();
  GetSceneObject().GetOrAddComponent<MeshFilter>()->mesh = mesh;
  return *mesh;
}

void MeshBody::SetUpRenderer(bool with_material) {
  const Ref<MeshRenderer> renderer = GetSceneObject().GetOrAddComponent<MeshRenderer>();
  if (with_material) renderer->SetSharedMaterial(material);
  renderer->SetSortingLayerId(sorting.layer_id);
  renderer->SetSortingOrder(sorting.order);
}

void SlotRendererLegacy::AddSlot(int2 cell) {
  // A slot already present is not added again, though a rebuild is still requested. Several calls
  // before the next `Update` cost one build.
  if (std::ranges::count(slots_, cell) == 0) slots_.push_back(cell);
  Rebuild();
}

void SlotRendererLegacy::AddSlots(const std::vector<int2>& cells) {
  for (const int2 cell : cells) AddSlot(cell);
}

void SlotRendererLegacy::Rebuild(std::vector<int2> cells) {
  slots_ = std::move(cells);
  Rebuild();
}

void SlotRendererLegacy::RebuildImmediate() {
  is_dirty_ = false;
  Frame(*this, slots_).Build(ResetMesh("_SRMesh"));
  SetUpRenderer(rewrite_material);
}

void SlotRendererLegacy::Clear() {
  slots_.clear();
  ResetMesh("_SRMesh");
}

void SlotRendererLegacy::Test() { Rebuild(lattice::TestCells()); }

void SlotRendererLegacy::Update() {
  if (is_dirty_) RebuildImmediate();
}

float SlotRendererLegacy::BorderSize(Side side) const {
  return ByEdge(side, size_right, size_left, size_top, size_bottom);
}

float SlotRendererLegacy::EdgeOffset(Side side) const {
  return ByEdge(side, offset_right, offset_left, offset_top, offset_bottom);
}

// Outer cuts are taken with top and bottom swapped, so a top right corner gets `o_br`. Inner cuts
// swap left and right, so that corner gets `i_tl`.
Rect SlotRendererLegacy::OuterCornerRect(Side side) const { return ByCorner(side, o_br, o_bl, o_tr, o_tl); }

Rect SlotRendererLegacy::InnerCornerRect(Side side) const { return ByCorner(side, i_tl, i_tr, i_bl, i_br); }

Rect SlotRendererLegacy::BorderRect(Side side) const {
  if (!kit::Sides::IsStraight(side)) throw std::invalid_argument("The side is not straight");
  return ByEdge(side, b_r, b_l, b_t, b_b);
}

void BorderRenderer::Rebuild(std::vector<int2> vertical, std::vector<int2> horizontal) {
  vertical_borders = std::move(vertical);
  horizontal_borders = std::move(horizontal);
  Rebuild();
}

void BorderRenderer::Rebuild() {
  Points points;
  std::vector<int> triangles;
  const auto add_pieces = [&](const std::vector<int2>& places, Vector2 to_middle, Vector2 offset, Vector2 scale,
                              Rect cut) {
    if (scale.x == 0 || scale.y == 0) return;
    // Converts a cut measured from the top into one measured from the bottom. With y = 0.25 and
    // height 0.5, it starts at 0.75 with height -0.5: lower points get v = 0.75 and upper ones
    // 0.25.
    const Rect flipped{cut.x, 1 - cut.y, cut.width, -cut.height};
    for (const int2 place : places) {
      points.AddQuad((place.ToVector2() + to_middle + offset) * kCell, scale * kCell, flipped)
          .AppendTriangles(triangles);
    }
  };
  // The second argument leads from a segment's lattice point to its middle. Without an offset, the
  // vertical segment (2, 1) is centred at (2, 1.5) cells, or (1.4, 1.05) units.
  add_pieces(vertical_borders, {0, 0.5f}, v_border_offset, v_border_scale, v_b);
  add_pieces(horizontal_borders, {0.5f, 0}, h_border_offset, h_border_scale, h_b);
  if (corners) add_pieces(OpenEnds(), {}, corner_offset, corner_scale, c_r);

  Mesh& built = ResetMesh("_BRMesh");
  points.Fill(built, std::move(triangles));
  built.SetUvs(0, std::move(points.cuts));
  SetUpRenderer(true);
}

// A segment runs from its own lattice point to the next one along. The horizontal run (0, 0), (1,
// 0), (2, 0) has open ends at (0, 0) and (3, 0). If a vertical run starts at (3, 0), that point is
// found twice, and the final pass keeps one, so a shared corner gets a single post.
std::vector<int2> BorderRenderer::OpenEnds() const {
  std::vector<int2> ends;
  const auto add_ends = [&](const std::vector<int2>& segments, int2 along) {
    const std::unordered_set<int2> present(segments.begin(), segments.end());
    for (const int2 segment : segments) {
      if (!present.contains(segment - along)) ends.push_back(segment);
      if (!present.contains(segment + along)) ends.push_back(segment + along);
    }
  };
  add_ends(horizontal_borders, int2::right);
  add_ends(vertical_borders, int2::up);
  return kit::DistinctBy(ends, std::identity());
}

void BorderRenderer::Clear() {
  vertical_borders.clear();
  horizontal_borders.clear();
  ResetMesh("_BRMesh");
}

}  // namespace dusk::match3
