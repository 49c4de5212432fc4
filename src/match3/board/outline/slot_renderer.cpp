/*
 * Builds one flat, rounded shape from a set of cells. `FillMesh` reduces the stored cells to a
 * set, limits the radii and runs an `Outline`, which links the corners of neighbouring cells,
 * pulls open edges inward, lays a band along each and fills the corners with fans. Texture
 * coordinates follow from the finished vertices. Cells and bands refer to a common point list by
 * index, so shifting a shared point affects what touches it. The public calls either mark the
 * shape dirty or build it at once.
 */
#include "match3/board/outline/slot_renderer.h"

#include <algorithm>
#include <unordered_map>

#include "match3/board/outline/lattice.h"

namespace dusk::match3 {
namespace {

using kit::int2;
using kit::Side;
using kit::Sides::Mirror;
using kit::Sides::Rotate;
using lattice::Face;
using lattice::kCell;

Vector2 Direction(float degrees) { return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)}; }

/// One build: an inset quad for each cell, a band along each open edge, and a fan at each corner between two bands.
class Outline {
 public:
  Outline(const SlotRenderer& style, const std::unordered_set<int2>& cells, kit::MeshBuilder& builder)
      : style_(style),
        builder_(builder),
        border_size_(std::max(style.InnerCornerRadius() * 0.25f, style.OuterCornerRadius() * 0.5f)) {
    for (const int2 cell : cells) faces_.push_back({.coord = cell, .fill = lattice::NeighboursIn(cells, cell)});
    std::ranges::sort(faces_, {}, [](const InnerMeshFace& face) { return std::pair(face.coord.Y(), face.coord.X()); });
    // These pointers lead into `faces_`, so they are taken after the sort, and the vector must not
    // grow or be reordered afterwards.
    for (InnerMeshFace& face : faces_) by_coord_[face.coord] = &face;
  }

  // Each pass needs the one before it finished for the whole set: insets act on shared points,
  // bands start from inset points, and a concave corner uses bands of two neighbouring cells.
  // Quads are emitted last because `Join` still moves band ends.
  void Build() {
    for (InnerMeshFace& face : faces_) PlaceCorners(face);
    for (const InnerMeshFace& face : faces_) Inset(face);
    if (border_size_ > 0) {
      for (const Side side : kit::Sides::straight) {
        for (InnerMeshFace& face : faces_) AddBand(face, side);
      }
      for (const Side corner : kit::Sides::slanted) {
        for (const InnerMeshFace& face : faces_) RoundCorner(face, corner);
      }
    }
    for (const InnerMeshFace& face : faces_) Emit(face.quad);
    for (const Face& band : bands_) Emit(band);
  }

 private:
  // The lattice place and the inset are kept apart, so an inset can be assigned again through
  // another cell without adding up.
  struct Point {
    Vector2 Position() const { return position + offset; }
    void SetPosition(Vector2 place) { position = place - offset; }

    Vector2 position;
    Vector2 offset;
  };

  struct InnerMeshFace {
    bool Has(Side side) const { return kit::OverlapFlag(fill, side); }

    int2 coord;
    /// The sides on which it has a neighbour.
    Side fill;
    Face quad = {};
    /// The band of each open straight side, by the side's direction index.
    std::array<size_t, 8> bands = {};
  };

  int Add(const Point& point) {
    points_.push_back(point);
    return static_cast<int>(points_.size()) - 1;
  }
  Point& At(int index) { return points_[static_cast<size_t>(index)]; }
  InnerMeshFace& Beside(const InnerMeshFace& face, Side side) { return *by_coord_.at(face.coord + side); }
  // Valid for an open side alone: a side with a neighbour has no band, and its entry stays 0,
  // which is the index of a real band.
  const Face& BandOf(const InnerMeshFace& face, Side side) const {
    return bands_[face.bands[static_cast<size_t>(kit::Sides::GetDirectionIndex(side))]];
  }

  void Share(int& first, int& second) {
    if (second == Face::kNoPoint) second = first == Face::kNoPoint ? Add({}) : first;
    first = second;
  }

  /// Cells that touch only diagonally keep points of their own.
  void PlaceCorners(InnerMeshFace& face) {
    // Looking right and up links each pair of neighbours once. Cells come from the bottom row up
    // and from left to right, so in a block of four the lower left cell creates the middle point
    // and the others receive it. Another order could leave them with different points.
    for (const Side side : {Side::Right, Side::Top}) {
      if (!face.Has(side)) continue;
      Face& neighbour = Beside(face, side).quad;
      for (const int turn : {1, -1}) Share(face.quad[Rotate(side, turn)], neighbour[Rotate(Mirror(side), -turn)]);
    }
    for (const Side corner : lattice::kCorners) {
      if (face.quad[corner] == Face::kNoPoint) face.quad[corner] = Add({});
      At(face.quad[corner]).position = style_.CoordToVector(lattice::CornerOf(face.coord, corner));
    }
  }

  void Inset(const InnerMeshFace& face) {
    // With an offset of 0.03 and a border of 0.05, a right edge at 0.7 moves to 0.62. The band
    // adds 0.05 back, so the shape ends at 0.67, just the offset short of the lattice line.
    const float margin = style_.Offset() + border_size_;
    for (const Side side : kit::Sides::straight) {
      if (face.Has(side)) continue;
      const int axis = kit::Sides::IsHorizontal(side) ? 0 : 1;
      for (const int point : face.quad.Edge(side)) At(point).offset[axis] = -kit::Sides::ToVector2(side)[axis] * margin;
    }
  }

  void AddBand(InnerMeshFace& face, Side side) {
    if (face.Has(side)) return;
    Face band;
    for (const int turn : {1, -1}) {
      // The band's near side reuses the cell's own points, so no gap can open between them. Its
      // far side gets new points, which `Join` may move.
      const int inner = face.quad[Rotate(side, turn)];
      band[Rotate(Mirror(side), -turn)] = inner;
      band[Rotate(side, turn)] =
          Add({At(inner).position + kit::Sides::ToVector2(side) * border_size_, At(inner).offset});
    }
    face.bands[static_cast<size_t>(kit::Sides::GetDirectionIndex(side))] = bands_.size();
    bands_.push_back(band);
  }

  struct Arc {
    Vector2 center;
    float radius;
    Side from;
    Side to;
    int details;
  };

  void RoundCorner(const InnerMeshFace& face, Side corner) {
    const Side left = Rotate(corner, 1);
    const Side right = Rotate(corner, -1);
    const Vector2 apex = At(face.quad[corner]).Position();
    const Vector2 outward = kit::Sides::ToVector2(corner);
    if (!face.Has(left) && !face.Has(right)) {
      // The centre is set so that the arc touches the outer lines of both bands. With apex (0.65,
      // 0.65), border 0.05 and radius 0.1, it lies at (0.6, 0.6) and the arc reaches 0.7 on both
      // axes.
      const float radius = style_.OuterCornerRadius();
      Join(apex, BandOf(face, left)[corner], BandOf(face, right)[corner],
           {apex + outward * (border_size_ - radius), radius, left, right, style_.OuterCornerDetails()});
    } else if (face.Has(left) && face.Has(right) && !face.Has(corner)) {
      // At a concave corner the arc's centre lies out in the empty cell, and the bands that meet
      // there belong to the two neighbours, not to this cell.
      const float radius = style_.InnerCornerRadius();
      Join(
          apex, BandOf(Beside(face, left), right)[Rotate(corner, -2)],
          BandOf(Beside(face, right), left)[Rotate(corner, 2)],
          {apex + outward * (border_size_ + radius), radius, Mirror(right), Mirror(left), style_.InnerCornerDetails()});
    }
  }

  /// Brings the ends of two bands to those of the arc, and fills the gap between them with a fan around `apex`.
  void Join(Vector2 apex, int left_end, int right_end, const Arc& arc) {
    const float from = kit::Sides::ToAngle(arc.from);
    const float to = kit::Sides::ToAngle(arc.to);
    const auto on_arc = [&](float angle) { return arc.center + Direction(angle) * std::max(arc.radius, 0.0f); };
    At(left_end).SetPosition(on_arc(from));
    At(right_end).SetPosition(on_arc(to));
    // With no radius both ends already meet in the centre, so there is no gap to fill.
    if (arc.radius <= 0) return;

    const float turn = DeltaAngle(from, to);
    // The extra tenth of a degree keeps rounding from adding a sliver at the end.
    const float step = arc.details == 0 ? kInfinity : std::abs(turn / static_cast<float>(arc.details)) + 0.1f;
    const int center = builder_.CurrentVertCount();
    builder_.AddVert(apex, style_.GetColor());
    for (float turned = 0; turned < std::abs(turn); turned += step) {
      builder_.AddVert(on_arc(from + Sign(turn) * turned), style_.GetColor());
    }
    builder_.AddVert(on_arc(to), style_.GetColor());
    for (int i = center + 2; i < builder_.CurrentVertCount(); ++i) builder_.AddTriangle(center, i - 1, i);
  }

  void Emit(const Face& face) {
    const int first = builder_.CurrentVertCount();
    for (const Side corner : {Side::BottomLeft, Side::TopLeft, Side::BottomRight, Side::TopRight}) {
      builder_.AddVert(At(face[corner]).Position(), style_.GetColor());
    }
    builder_.AddTriangle(first, first + 1, first + 2);
    builder_.AddTriangle(first + 1, first + 3, first + 2);
  }

  const SlotRenderer& style_;
  kit::MeshBuilder& builder_;
  const float border_size_;
  std::vector<Point> points_;
  /// Row by row from the bottom.
  std::vector<InnerMeshFace> faces_;
  std::unordered_map<int2, InnerMeshFace*> by_coord_;
  std::vector<Face> bands_;
};

}  // namespace

void SlotRenderer::Rebuild(std::vector<int2> cells) {
  points_ = std::move(cells);
  SetDirty();
}

void SlotRenderer::RebuildImmediate(std::vector<int2> cells) {
  // The board asks again before every fall; an outline already built from the same cells stays as it is.
  if (IsBuilt() && cells == points_) return;
  points_ = std::move(cells);
  RebuildImmediate();
}

void SlotRenderer::AddPoints(const std::vector<int2>& cells) {
  for (const int2 cell : cells) {
    if (std::ranges::count(points_, cell) == 0) points_.push_back(cell);
  }
  SetDirty();
}

Vector2 SlotRenderer::CoordToVector(int2 cell) const {
  // With `from_slot_center`, cell (0, 0) starts at (-0.35, -0.35), which puts its middle on the
  // origin.
  return (cell.ToVector2() - (from_slot_center ? 0.5f : 0.0f)) * kCell;
}

void SlotRenderer::TestShape() { Rebuild(lattice::TestCells()); }

void SlotRenderer::TestLine() { Rebuild({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}); }

void SlotRenderer::FillMesh(kit::MeshBuilder& builder) {
  slot_hash_ = {points_.begin(), points_.end()};
  slot_hash_.erase(int2::Null);
  // With an offset of 0.05, the limit is (0.7 - 0.1) / 2 = 0.3. The limited radii are stored back
  // before `Outline` reads them, so a radius cut down here stays at that value when the offset
  // shrinks later.
  const float widest = (kCell - 2 * offset_) * 0.5f;
  outer_corner_radius_ = Clamp(outer_corner_radius_, 0.0f, widest);
  inner_corner_radius_ = Clamp(inner_corner_radius_, 0.0f, widest);

  Outline(*this, slot_hash_, builder).Build();
  builder.Optimize(optimize_mesh);
  GenerateUV(builder);
}

void SlotRenderer::GenerateUV(kit::MeshBuilder& builder) const {
  builder.GenerateUV([this](Rect bounds, Vector2 position) {
    // Adding half a cell undoes the shift of `CoordToVector`, so the lower left lattice corner of
    // cell (2, 1) maps to (2, 1) in either mode. Otherwise one divisor, the farthest extent from
    // the origin, serves both axes and keeps the texture's proportions.
    if (slot_base_uv) return (position + (from_slot_center ? kCell / 2 : 0.0f)) / kCell;
    return position / std::max({-bounds.x, bounds.Max().x, -bounds.y, bounds.Max().y});
  });
}

}  // namespace dusk::match3
