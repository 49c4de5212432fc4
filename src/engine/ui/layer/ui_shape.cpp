/*
 * Turns a shape's description into triangles and keeps them until something they depend on
 * changes. `Draw` compares the outline, rectangle, colours and scale with those of the last build,
 * and runs a `ShapeMesher` when they differ. The mesher makes a path, cleans it, finds a miter for
 * each point, and lays copies of the path at several offsets, called rings, which `Join` stitches
 * into bands. Smooth edges come from a band one pixel wide whose outer ring has no alpha. Working
 * paths are shared through `WorldLocal`, so their contents mean nothing after a build.
 */
#include "engine/ui/layer/ui_shape.h"

#include <algorithm>
#include <numeric>

#include "engine/scene/loop/world.h"

namespace dusk {
namespace {

using Path = std::vector<Vector2>;

/// What building a shape works in, kept from shape to shape: one that changes in every frame, a bar that fills,
/// allocates nothing once a shape as large has been built.
struct Scratch {
  // The paths are separate because several are in use at once: a line reads `outline` while it
  // fills `smoothed`, and its caps fill `rim` and `hub` while `miters` is still needed.
  Path outline;
  Path smoothed;
  Path miters;
  Path rim;
  Path hub;
  std::vector<uint32_t> left;
  std::vector<uint32_t> triangles;
};

// Positive when `b` points to the left of `a`, with y up.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
Vector2 Heading(float radians) { return {std::cos(radians), std::sin(radians)}; }
// On an anticlockwise path the right side is the outside, which is why positive offsets grow a
// shape.
Vector2 RightOf(Vector2 direction) { return {direction.y, -direction.x}; }

/// Anticlockwise, both ends included.
void AddArc(Path& path, Vector2 center, Vector2 radii, float from, float sweep) {
  // The square root keeps large arcs from costing too much: a quarter turn of radius 100 takes 10
  // * 1.57 * 1.2 = 18.8, so 19 steps. Two steps remain even for a radius of 0.
  const int steps = Clamp(CeilToInt(std::sqrt(std::max(radii.x, radii.y)) * sweep * 1.2f), 2, 128);
  for (int i = 0; i <= steps; ++i) path.push_back(center + radii * Heading(from + sweep * i / steps));
}

void AddRoundedRect(Path& path, Rect area, float radius) {
  // More than half the shorter side would make the corner arcs overlap. At 0 each arc is one point
  // repeated, which `DropRepeats` thins out later.
  radius = Clamp(radius, 0.0f, std::min(area.width, area.height) / 2);
  const Vector2 min = area.Min() + radius;
  const Vector2 max = area.Max() - radius;
  float angle = 0;
  // Upper right, upper left, lower left, lower right: each quarter begins at the angle where the
  // last one ended, so the whole runs anticlockwise.
  for (const Vector2& center : {max, Vector2(min.x, max.y), min, Vector2(max.x, min.y)}) {
    AddArc(path, center, Vector2(radius), angle, kPi / 2);
    angle += kPi / 2;
  }
}

/// A Catmull-Rom curve through the points, into `path`.
void Smooth(const Path& points, Path& path) {
  constexpr int kSteps = 24;
  // The end points serve as their own missing neighbours, so the curve begins at the first point
  // and ends at the last.
  const auto at = [&](ptrdiff_t i) { return points[Clamp<ptrdiff_t>(i, 0, std::ssize(points) - 1)]; };
  path.clear();
  for (ptrdiff_t i = 0; i + 1 < std::ssize(points); ++i) {
    const Vector2 a = at(i - 1), b = at(i), c = at(i + 1), d = at(i + 2);
    for (int step = 0; step < kSteps; ++step) {
      const float t = static_cast<float>(step) / kSteps;
      path.push_back(b + 0.5f * t * (c - a + t * (2.0f * a - 5.0f * b + 4.0f * c - d + t * (3.0f * (b - c) + d - a))));
    }
  }
  // Each piece stops short of its end, which the next piece begins with, so the last point has to
  // be added. Three points give 2 * 24 + 1 = 49.
  if (!points.empty()) path.push_back(points.back());
}

void DropRepeats(Path& path) {
  // Points this close would leave an edge with no usable direction for `FindMiters`.
  const auto near = [](Vector2 a, Vector2 b) { return glm::distance(a, b) < 0.01f; };
  path.erase(std::unique(path.begin(), path.end(), near), path.end());
}

/// For each point, the step that moves both of its edges one unit to their right.
void FindMiters(const Path& path, bool closed, Path& miters) {
  const size_t count = path.size();
  miters.clear();
  for (size_t i = 0; i < count; ++i) {
    // An end of an open path has one edge, which then counts twice. An open path must have two
    // points or more, or the index of its edge would wrap round below zero.
    const size_t before = closed || i > 0 ? (i + count - 1) % count : 0;
    const size_t after = closed || i + 1 < count ? i : i - 1;
    const auto normal = [&](size_t edge) { return RightOf(Normalized(path[(edge + 1) % count] - path[edge])); };
    const Vector2 mean = (normal(before) + normal(after)) / 2.0f;
    // At a right angle with normals (1, 0) and (0, 1) the mean is (0.5, 0.5), and dividing by 0.5
    // gives (1, 1). The floor of 0.1 holds the spike of a sharp corner to about 3.2 units.
    miters.push_back(mean / std::max(glm::dot(mean, mean), 0.1f));
  }
}

/// Cuts an anticlockwise polygon into triangles by clipping its ears, into `indexes`; `left` is room to work in.
void Triangulate(const Path& path, bool is_convex, std::vector<uint32_t>& left, std::vector<uint32_t>& indexes) {
  left.resize(path.size());
  std::iota(left.begin(), left.end(), 0);
  // An ear is a corner that does not turn right and holds no other remaining point, not even on
  // its edges.
  const auto is_ear = [&](uint32_t a, uint32_t b, uint32_t c) {
    const auto is_left = [&](uint32_t from, uint32_t to, uint32_t point) {
      return Cross(path[to] - path[from], path[point] - path[from]) >= 0;
    };
    return is_left(a, b, c) && std::ranges::none_of(left, [&](uint32_t p) {
             return p != a && p != b && p != c && is_left(a, b, p) && is_left(b, c, p) && is_left(c, a, p);
           });
  };
  indexes.clear();
  // `misses` counts the corners refused in a row. After a full round the next one is cut
  // regardless, so the loop ends for any input. A convex path skips the test: four points give 3,
  // 0, 1 and then 3, 1, 2.
  for (size_t at = 0, misses = 0; left.size() >= 3;) {
    const size_t count = left.size();
    at %= count;
    const uint32_t a = left[(at + count - 1) % count], b = left[at], c = left[(at + 1) % count];
    // An outline that crosses itself runs out of ears.
    if (!is_convex && misses++ < count && !is_ear(a, b, c)) {
      ++at;
      continue;
    }
    indexes.insert(indexes.end(), {a, b, c});
    left.erase(left.begin() + static_cast<ptrdiff_t>(at));
    misses = 0;
  }
}

// Works for one build. It keeps references to the shape and the scratch, which must outlive it,
// and appends to `vertices` and `indexes`, which must be empty when `Build` begins.
class ShapeMesher {
 public:
  ShapeMesher(const ShapeOutline& shape, Rect area, Color color, const UiBrush& brush, Scratch& scratch)
      : shape_(shape),
        area_(area),
        color_(color),
        tint_(brush.tint),
        fringe_(0.5f / brush.pixels_per_unit),
        scratch_(scratch) {}

  void Build() {
    Path& path = scratch_.outline;
    path.clear();
    if (shape_.kind == ShapeKind::Line) {
      AddLocalPoints(path);
      return AddLine(path);
    }
    AddOutline(path);
    DropRepeats(path);
    // A full ellipse ends where it began; the path closes by wrapping round, so the second copy
    // has to go.
    if (path.size() > 1 && glm::distance(path.front(), path.back()) < 0.01f) path.pop_back();
    // Sums to twice the signed area: 2 for an anticlockwise unit square. A clockwise path is
    // reversed, as miters would otherwise point inwards and no corner would pass for an ear.
    float turning = 0;
    for (size_t i = 0; i < path.size(); ++i) turning += Cross(path[i], path[(i + 1) % path.size()]);
    if (turning < 0) std::ranges::reverse(path);
    // Plain rectangles keep hard edges, so that neighbours meet without a seam.
    if (shape_.kind == ShapeKind::Rect && shape_.radius <= 0) fringe_ = 0;
    if (path.size() >= 3) AddArea(path);
  }

  std::vector<Vertex> vertices;
  std::vector<uint32_t> indexes;

 private:
  void AddLocalPoints(Path& path) const {
    for (const Vector2& point : shape_.points) {
      // Turns points measured down from the upper left corner into the rectangle's own space,
      // where y runs up.
      if (path.size() < UiShape::kMaxPoints) path.emplace_back(area_.x + point.x, area_.Max().y - point.y);
    }
  }

  void AddOutline(Path& path) const {
    if (shape_.kind == ShapeKind::Polygon) return AddLocalPoints(path);
    // Written as a negation so that a size that is not a number is turned away too. Polygons come
    // earlier, because they do not need an area.
    if (!(area_.width > 0 && area_.height > 0)) return;
    if (shape_.kind == ShapeKind::Rect) return AddRoundedRect(path, area_, shape_.radius);
    if (shape_.kind == ShapeKind::Ellipse) AddArc(path, area_.Center(), area_.Size() / 2.0f, 0, 2 * kPi);
    const size_t corners = std::min(shape_.distances.size(), UiShape::kMaxPoints);
    for (size_t i = 0; shape_.kind == ShapeKind::RegularPolygon && i < corners; ++i) {
      const float degrees = shape_.start_angle + 360.0f * i / corners;
      const float reach = shape_.distances[i] * std::min(area_.width, area_.height) / 2;
      // The minus turns clockwise while y runs up. In an area of 100 by 60, a distance of 1
      // reaches 30.
      path.push_back(area_.Center() + Heading(-degrees * kDegToRad) * reach);
    }
  }

  /// Adds the path moved outwards by `offset`, and gives the index of its first vertex. No colour means the fill's.
  uint32_t AddRing(const Path& path, const Path& miters, float offset, std::optional<Color> color, float alpha = 1) {
    const auto first = static_cast<uint32_t>(vertices.size());
    for (size_t i = 0; i < path.size(); ++i) {
      const Vector2 point = path[i] + miters[i] * offset;
      const float depth = InverseLerp(area_.Max().y, area_.y, point.y);
      const Color shade = color.value_or(Lerp(color_, shape_.bottom_color.value_or(color_), depth)) * tint_;
      vertices.push_back({{point, 0}, {}, shade.WithAlpha(shade.a * alpha).Bytes()});
    }
    return first;
  }

  /// Joins the ring that was added last to the one before it.
  void Join(uint32_t ring, bool closed) {
    // The count comes from what was added since `ring`, so that ring must be the latest and the
    // one before it just as long. For closed rings of four, with `ring` at 4, the last pair is 3,
    // 0, 4 and 3, 4, 7.
    const auto count = static_cast<uint32_t>(vertices.size()) - ring;
    for (uint32_t i = 0; i + !closed < count; ++i) {
      const uint32_t a = ring + i, b = ring + (i + 1) % count;
      indexes.insert(indexes.end(), {a - count, b - count, b, a - count, b, a});
    }
  }

  void AddArea(const Path& path) {
    Path& miters = scratch_.miters;
    FindMiters(path, true, miters);
    const float border = std::max(shape_.line_width, 0.0f);
    const std::optional<Color> edge = border > 0 ? std::optional(shape_.line_color) : std::nullopt;
    // Rings go from the inside out. A border of 4 at one pixel per unit puts them at -4.5, -3.5,
    // -0.5 and 0.5: fill, border, border, and border without alpha.
    const uint32_t first = AddRing(path, miters, -border - fringe_, std::nullopt);
    const bool is_convex = shape_.kind == ShapeKind::Rect || shape_.kind == ShapeKind::Ellipse;
    Triangulate(path, is_convex, scratch_.left, scratch_.triangles);
    // The ring has its vertices in the order of the path, so the path's triangles fit it once
    // shifted by `first`.
    for (const uint32_t index : scratch_.triangles) indexes.push_back(first + index);
    if (border > 0) {
      // For a border thinner than a pixel the minimum keeps this ring from passing the next one.
      Join(AddRing(path, miters, std::min(fringe_ - border, -fringe_), edge), true);
      Join(AddRing(path, miters, -fringe_, edge), true);
    }
    if (fringe_ > 0) Join(AddRing(path, miters, fringe_, edge, 0), true);
  }

  void AddLine(const Path& points) {
    Path& path = scratch_.smoothed;
    if (shape_.curve == CurveType::Spline) {
      Smooth(points, path);
    } else {
      path.assign(points.begin(), points.end());
    }
    DropRepeats(path);
    const float half = shape_.line_width / 2;
    if (path.size() < 2 || half <= 0) return;
    Path& miters = scratch_.miters;
    FindMiters(path, false, miters);
    // Four rings from left to right: a width of 4 at one pixel per unit gives -2.5, -1.5, 1.5 and
    // 2.5, the outer two without alpha.
    AddRing(path, miters, -half - fringe_, std::nullopt, 0);
    Join(AddRing(path, miters, -half + fringe_, std::nullopt), false);
    Join(AddRing(path, miters, half - fringe_, std::nullopt), false);
    Join(AddRing(path, miters, half + fringe_, std::nullopt, 0), false);
    if (!shape_.round_ends) return;
    // Starting on the left, a half turn anticlockwise passes behind the first point; from the
    // right it passes ahead of the last.
    AddCap(path.front(), -miters.front(), half);
    AddCap(path.back(), miters.back(), half);
  }

  /// Half a disc, anticlockwise from `side`.
  void AddCap(Vector2 center, Vector2 side, float radius) {
    Path& rim = scratch_.rim;
    rim.clear();
    AddArc(rim, {}, Vector2(radius), std::atan2(side.y, side.x), kPi);
    // The real radius chose the number of steps; what is left are unit directions, which take the
    // place of miters below.
    for (Vector2& point : rim) point /= radius;
    Path& hub = scratch_.hub;
    // The centre repeated once for each direction lets the ring code draw a fan.
    hub.assign(rim.size(), center);
    AddRing(hub, rim, 0, std::nullopt);
    Join(AddRing(hub, rim, radius - fringe_, std::nullopt), false);
    Join(AddRing(hub, rim, radius + fringe_, std::nullopt, 0), false);
  }

  const ShapeOutline& shape_;
  Rect area_;
  Color color_;
  Color tint_;
  /// Half a pixel.
  float fringe_;
  Scratch& scratch_;
};

}  // namespace

void UiShape::Draw(DrawList& list, const UiBrush& brush) {
  // The material is not part of this, since it does not alter the triangles and is given anew with
  // each draw.
  const std::tuple wanted(GetRect().LocalRect(), color, brush.tint, brush.pixels_per_unit);
  const ShapeOutline& outline = *this;
  if (std::exchange(built_for_, wanted) != wanted || built_outline_ != outline) {
    built_outline_ = outline;
    ShapeMesher mesher(outline, std::get<Rect>(wanted), color, brush, WorldLocal<Scratch>());
    // A shape that changes in every frame, a bar that fills, builds into the storage of the last.
    mesher.vertices = std::move(vertices_);
    mesher.vertices.clear();
    mesher.indexes = std::move(indexes_);
    mesher.indexes.clear();
    mesher.Build();
    vertices_ = std::move(mesher.vertices);
    indexes_ = std::move(mesher.indexes);
  }
  list.AddTriangles({.material = brush.material}, vertices_, indexes_);
}

}  // namespace dusk
