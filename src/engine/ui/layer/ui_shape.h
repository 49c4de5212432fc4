#pragma once
// Shapes drawn without a picture, with smooth edges.

#include "engine/ui/layer/ui_graphic.h"

namespace dusk {

enum class ShapeKind { None = 0, Rect = 1, Ellipse = 2, Polygon = 3, RegularPolygon = 4, Line = 5 };
/// How a line runs from one point to the next.
enum class CurveType { Spline = 0, Straight = 1 };

struct ShapeOutline {
  ShapeKind kind = ShapeKind::Rect;
  /// The fill blends from the graphic's colour at the top to this one at the bottom.
  std::optional<Color> bottom_color;
  /// A border inside the edge; for a line, its width.
  float line_width = 0;
  Color line_color = Color::Black();
  /// Of the corners of a rectangle.
  float radius = 0;
  /// Of a polygon or a line, from the upper left corner with y down.
  std::vector<Vector2> points;
  CurveType curve = CurveType::Straight;
  bool round_ends = false;
  /// A regular polygon has a corner for each of these: its distance from the middle, where 1 reaches the edge. The
  /// first lies to the right, turned clockwise by `start_angle` degrees.
  std::vector<float> distances;
  float start_angle = 0;

  bool operator==(const ShapeOutline&) const = default;
};

/// Change its fields at will: it notices. A line has the graphic's colour.
class UiShape final : public UiGraphic, public ShapeOutline {
 public:
  /// Points beyond this many are left out.
  static constexpr size_t kMaxPoints = 512;

  bool CatchesPointer() const override { return catches_pointer && kind != ShapeKind::None; }
  bool StaysInside() const override { return kind == ShapeKind::Rect || kind == ShapeKind::Ellipse; }

 private:
  void Draw(DrawList& list, const UiBrush& brush) override;

  /// The triangles, and what they were made from.
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indexes_;
  ShapeOutline built_outline_;
  std::tuple<Rect, Color, Color, float> built_for_;
};

}  // namespace dusk
