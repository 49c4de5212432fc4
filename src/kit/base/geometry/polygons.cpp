/*
 * Tests polygons for shape and containment, and computes their areas, centroids, hulls and points
 * of view. Vertices are reached through helpers that wrap around, so the closing edge needs no
 * special case. Orientation matters: signed products tell left from right, and some functions
 * expect counter-clockwise order while others work out the sign first. Both centroid functions
 * collect signed pieces in `Masses`, and the segment test relies on the point test. Only
 * `Graham_scan` changes its input.
 */
#include <algorithm>
#include <cmath>
#include <numeric>

#include "kit/base/geometry/geometry2d.h"

namespace dusk::kit::Geometry2D {
namespace {

enum Place { kInside = 0, kOnEdge = 1, kOutside = 2 };

// The polygon must not be empty, as the index is taken modulo its size.
Point2D Vertex(Polygon polygon, size_t index) { return polygon[index % polygon.size()]; }
// The size is added first so that index 0 does not wrap below zero in unsigned arithmetic.
Point2D Before(Polygon polygon, size_t index) { return Vertex(polygon, index + polygon.size() - 1); }
LINESEG Edge(Polygon polygon, size_t index) { return {Vertex(polygon, index), Vertex(polygon, index + 1)}; }

std::vector<LINESEG> Edges(Polygon polygon) {
  std::vector<LINESEG> edges;
  for (size_t i = 0; i < polygon.size(); ++i) edges.push_back(Edge(polygon, i));
  return edges;
}

/// The leftmost of the lowest.
size_t Lowest(Polygon polygon) {
  // An empty polygon gives 0, which is not a valid index, so callers check for emptiness before
  // they read the vertex.
  return std::ranges::min_element(polygon, {}, [](Point2D p) { return std::pair(p.Y, p.X); }) - polygon.begin();
}

Point2D Mean(Polygon polygon) {
  if (polygon.empty()) return {};
  return std::accumulate(polygon.begin(), polygon.end(), Point2D()) / static_cast<double>(polygon.size());
}

/// The centroid of pieces with signed areas.
struct Masses {
  // Weights may be negative. Pieces that reach outside the outline are cancelled by others of the
  // opposite sign.
  void Add(Point2D center, double weight) {
    moment = moment + center * weight;
    total += weight;
  }
  // Without a noticeable total the division would be meaningless, so the caller's point is used.
  Point2D CenterOr(Point2D otherwise) const { return std::abs(total) < EP ? otherwise : moment / total; }

  Point2D moment;
  double total = 0;
};

/// The trapezoid between an edge and the x axis: a rectangle and a triangle.
void AddRegion(Masses& masses, LINESEG edge) {
  const auto [s, e] = edge;
  // Counter-clockwise outlines sum to a negative total here, but the moment has the same sign and
  // the division cancels it. In the unit square only the top edge counts: weight -1 at (0.5, 0.5).
  masses.Add({(s.X + e.X) / 2, s.Y / 2}, (e.X - s.X) * s.Y);
  masses.Add({(s.X + 2 * e.X) / 3, (2 * s.Y + e.Y) / 3}, (e.X - s.X) * (e.Y - s.Y) / 2);
}

/// The point with the least turn from the heading, or of about equal turns the farthest. Null when there is none.
const Point2D* NextOnHull(std::span<const Point2D> candidates, LINESEG heading) {
  const Point2D* best = nullptr;
  double best_cosine = 0;
  for (const Point2D& candidate : candidates) {
    // A step without length would have cosine 1 and win over every real candidate.
    if (candidate == heading.e) continue;
    const double cosine = Cosine(heading, {heading.e, candidate});
    const bool is_tie = best && std::abs(cosine - best_cosine) < 1e-6;
    // Taking the farthest of a tie skips points in the middle of a straight hull edge.
    if (is_tie ? Dist(heading.e, candidate) > Dist(heading.e, *best) : !best || cosine > best_cosine) {
      best = &candidate;
      best_cosine = cosine;
    }
  }
  return best;
}

}  // namespace

bool IsSimple(Polygon polygon) {
  for (size_t i = 0; i < polygon.size(); ++i) {
    // Neighbouring edges always share a vertex, so they are left out: with four vertices only the
    // opposite edge is tested. A triangle has no pair to test and counts as simple.
    for (size_t ahead = 2; ahead + 2 <= polygon.size(); ++ahead) {
      if (Intersect(Edge(polygon, i), Edge(polygon, i + ahead))) return false;
    }
  }
  return true;
}

std::vector<bool> CheckConvex(Polygon polygon) {
  const size_t lowest = Lowest(polygon);
  std::vector<bool> convex;
  for (size_t i = 0; i < polygon.size(); ++i) {
    // A left turn or a straight run counts as convex. The lowest vertex is an extreme one and is
    // accepted without a test.
    convex.push_back(i == lowest || Multiply(polygon[i], Vertex(polygon, i + 1), Before(polygon, i)) >= 0);
  }
  return convex;
}

// Relies on counter-clockwise order; a clockwise triangle is reported as not convex.
bool IsConvex(Polygon polygon) { return std::ranges::count(CheckConvex(polygon), false) == 0; }

double Area_Of_Polygon(Polygon polygon) {
  if (polygon.size() < 3) return 0;
  // Sums each height times the x distance between its neighbours. The unit square from (0,0) gives
  // 0 + 0 + 1 + 1, halved to 1.
  double doubled = 0;
  for (size_t i = 0; i < polygon.size(); ++i)
    doubled += polygon[i].Y * (Before(polygon, i).X - Vertex(polygon, i + 1).X);
  return doubled / 2;
}

bool IsConterClock(Polygon polygon) { return Area_Of_Polygon(polygon) > 0; }

bool IsCcwize(Polygon polygon) {
  const size_t lowest = Lowest(polygon);
  // The lowest vertex is a corner of the hull, so the turn there shows the direction of the whole
  // outline, even when other vertices are reflex.
  return !polygon.empty() && Multiply(polygon[lowest], Vertex(polygon, lowest + 1), Before(polygon, lowest)) > 0;
}

int InsidePolygon(Polygon polygon, Point2D q) {
  bool inside = false;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const LINESEG edge = Edge(polygon, i);
    // The edge must be settled before the crossings are counted, since the count has no answer for
    // a point on the outline.
    if (Online(edge, q)) return kOnEdge;
    // A vertex on the ray counts as below it, so the ray is crossed there only when the outline passes through.
    const bool rises = edge.e.Y > q.Y;
    // The ray runs to the right. A rising edge lies to the right of `q` when `q` is on its left, a
    // falling edge when it is not. An odd number of crossings means inside.
    if (rises != (edge.s.Y > q.Y) && rises == (Multiply(edge.e, q, edge.s) > 0)) inside = !inside;
  }
  return inside ? kInside : kOutside;
}

bool InsideConvexPolygon(Polygon polygon, Point2D q) {
  // The mean of a convex polygon's vertices lies within it, so `q` must be on the same side of
  // each edge. This works for either vertex order.
  const Point2D center = Mean(polygon);
  return !polygon.empty() && std::ranges::all_of(Edges(polygon), [&](LINESEG edge) {
    return Multiply(center, edge.e, edge.s) * Multiply(q, edge.e, edge.s) >= 0;
  });
}

bool LinesegInsidePolygon(Polygon polygon, LINESEG segment) {
  if (InsidePolygon(polygon, segment.s) == kOutside || InsidePolygon(polygon, segment.e) == kOutside) return false;
  // A segment can leave through a vertex or along an edge without a proper crossing, so each
  // contact is collected and the stretches between them are checked.
  std::vector<Point2D> touches;
  for (const LINESEG& edge : Edges(polygon)) {
    if (Intersect_A(edge, segment)) return false;
    if (Online(edge, segment.s)) touches.push_back(segment.s);
    if (Online(edge, segment.e)) touches.push_back(segment.e);
    // Testing the start is enough, because each vertex starts one edge.
    if (Online(segment, edge.s)) touches.push_back(edge.s);
  }
  // All contacts lie on one straight segment, so ordering by x, then y, puts them in order along
  // it.
  std::ranges::stable_sort(touches, {}, [](Point2D p) { return std::pair(p.X, p.Y); });
  const auto leaves = [&](Point2D a, Point2D b) { return InsidePolygon(polygon, (a + b) / 2) == kOutside; };
  // With no proper crossing left, a stretch between contacts is wholly in or out, and its midpoint
  // decides. In (0,0), (4,0), (4,4), (2,1), (0,4), the segment from (0,4) to (4,4) fails at (2,4).
  return std::ranges::adjacent_find(touches, leaves) == touches.end();
}

bool CircleInsidePolygon(Point2D center, double radius, Polygon polygon) {
  return PtoPointSet(polygon, center).distance < radius + EP;
}

std::vector<Point2D> Graham_scan(std::span<Point2D> points) {
  if (points.empty()) return {};
  // Seen from the lowest point all others lie within half a turn, which is what makes the sort by
  // turn consistent.
  std::swap(points.front(), points[Lowest(points)]);
  const Point2D origin = points.front();
  std::ranges::stable_sort(points.subspan(1), [origin](Point2D a, Point2D b) {
    const double turn = Multiply(a, b, origin);
    // On one ray the nearer point comes first, so that the farther one can remove it in the scan.
    return turn > 0 || (turn == 0 && Dist(origin, a) < Dist(origin, b));
  });
  if (points.size() <= 3) return {points.begin(), points.end()};

  std::vector<Point2D> hull;
  // A point is dropped when the next one does not turn left from it. After (0,0) and (2,0), the
  // point (1,1) is added and then removed by (2,2), where the product is -2.
  for (const Point2D& point : points) {
    while (hull.size() >= 2 && Multiply(hull.back(), point, hull[hull.size() - 2]) <= 0) hull.pop_back();
    hull.push_back(point);
  }
  return hull;
}

std::vector<Point2D> ConvexClosure(std::span<const Point2D> points) {
  if (points.empty()) return {};
  const Point2D start = points[Lowest(points)];
  std::vector<Point2D> hull = {start};
  std::vector<Point2D> remaining(points.begin(), points.end());
  // The first heading points along +x and ends at the start. Only its direction matters, since
  // `Cosine` divides by the length.
  LINESEG heading = {start - Point2D{100, 0}, start};
  while (const Point2D* next = NextOnHull(remaining, heading)) {
    // The start stays among the remaining points so that the walk can meet it again and close.
    if (*next == start) break;
    heading = {heading.e, *next};
    hull.push_back(*next);
    // `next` points into this vector, so it must be read before the removal. Removing it keeps the
    // walk from visiting a point twice.
    remaining.erase(remaining.begin() + (next - remaining.data()));
  }
  return hull;
}

Point2D Cg_Simple(Polygon polygon) {
  Masses masses;
  for (const LINESEG& edge : Edges(polygon)) AddRegion(masses, edge);
  return masses.CenterOr(Mean(polygon));
}

Point2D GravityCenter(Polygon polygon) {
  Masses masses;
  for (size_t i = 2; i < polygon.size(); ++i) {
    // A fan triangle that lies outside a concave outline has the opposite sign and takes its area
    // away again.
    masses.Add((polygon[0] + polygon[i - 1] + polygon[i]) / 3, Multiply(polygon[i - 1], polygon[i], polygon[0]) / 2);
  }
  return masses.CenterOr(Mean(polygon));
}

Point2D A_Point_Insidepoly(Polygon polygon) {
  if (polygon.size() <= 3) return Mean(polygon);  // The line between a triangle's neighbours is an edge.
  const size_t lowest = std::ranges::min_element(polygon, {}, &Point2D::Y) - polygon.begin();
  const Point2D v = polygon[lowest];
  const Point2D ear[] = {Before(polygon, lowest), v, Vertex(polygon, lowest + 1)};
  Nearest intruder;
  for (size_t ahead = 2; ahead + 2 <= polygon.size(); ++ahead) {
    const Point2D other = Vertex(polygon, lowest + ahead);
    // Edges count as inside here, so a vertex on the line between the neighbours is also an
    // intruder.
    if (InsideConvexPolygon(ear, other) && Dist(v, other) < intruder.distance) intruder = {other, Dist(v, other)};
  }
  // With no intruder the middle of the line between the neighbours is used; otherwise the point
  // halfway to the nearest one.
  return intruder.distance == INF ? (ear[0] + ear[2]) / 2 : (v + intruder.point) / 2;
}

std::pair<Point2D, Point2D> PointTangentPoly(Polygon polygon, Point2D p) {
  if (polygon.empty()) return {};
  // One vertex precedes another when the other is counter-clockwise of it from `p`. That is an
  // order only while all vertices lie within half a turn, hence a point outside.
  const auto [right, left] = std::ranges::minmax(polygon, [p](Point2D a, Point2D b) { return Multiply(a, b, p) > 0; });
  return {right, left};
}

std::optional<Point2D> Core_Exist(Polygon polygon) {
  const std::vector<LINESEG> edges = Edges(polygon);
  // Turns the products of a clockwise polygon around, so that positive means the inner side in
  // both orders.
  const double inward = Area_Of_Polygon(polygon) < 0 ? -1 : 1;
  const auto sees_all = [&](Point2D p) {
    // The crossing lies on two of these edges' lines itself, where rounding may leave a product
    // slightly below 0.
    return std::ranges::all_of(edges, [&](LINESEG edge) { return inward * Multiply(edge.e, p, edge.s) > -EP; });
  };
  // The region that sees everything is bounded by edge lines, so if it has any area, one of its
  // corners is a crossing of two of them. Trying each pair is therefore enough.
  for (size_t i = 0; i < edges.size(); ++i) {
    for (size_t j = i + 1; j < edges.size(); ++j) {
      const auto crossing = LineIntersect(MakeLine(edges[i].s, edges[i].e), MakeLine(edges[j].s, edges[j].e));
      if (crossing && sees_all(*crossing)) return crossing;
    }
  }
  return std::nullopt;
}

}  // namespace dusk::kit::Geometry2D
