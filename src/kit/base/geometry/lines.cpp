/*
 * Measures points, segments and whole lines, and finds where they meet. Nearly everything reduces
 * to two products taken about a chosen point: `Multiply` for side and area, `DotMultiply` for
 * length and projection. Segment tests use the end points directly, while crossing points go
 * through the a, b, c form that `MakeLine` builds. Some comparisons are exact and others allow a
 * tolerance, so functions that look alike can differ on nearly touching input.
 */
#include <algorithm>
#include <cmath>

#include "kit/base/geometry/geometry2d.h"

namespace dusk::kit::Geometry2D {
namespace {

constexpr double kTiny = 1e-20;

Point2D Direction(LINESEG segment) { return segment.e - segment.s; }
// Only the sign has a meaning by itself: the size grows with the length of (a, b), so a distance
// needs a division.
double SideOf(LINE line, Point2D p) { return line.a * p.X + line.b * p.Y + line.c; }

// The ends may come in either order, and spans that share just one value overlap.
bool SpansOverlap(double a1, double a2, double b1, double b2) {
  return std::max(a1, a2) >= std::min(b1, b2) && std::max(b1, b2) >= std::min(a1, a2);
}

bool BoxesOverlap(LINESEG u, LINESEG v) {
  return SpansOverlap(u.s.X, u.e.X, v.s.X, v.e.X) && SpansOverlap(u.s.Y, u.e.Y, v.s.Y, v.e.Y);
}

}  // namespace

double Dist(Point2D p1, Point2D p2) { return std::sqrt(DotMultiply(p1, p1, p2)); }
bool Equal_Point(Point2D p1, Point2D p2) { return std::abs(p1.X - p2.X) < EP && std::abs(p1.Y - p2.Y) < EP; }

// Twice the signed area of the triangle. (1,0) and (0,1) about the origin give 1; swapping them
// gives -1.
double Multiply(Point2D sp, Point2D ep, Point2D op) {
  return (sp.X - op.X) * (ep.Y - op.Y) - (ep.X - op.X) * (sp.Y - op.Y);
}

double DotMultiply(Point2D p1, Point2D p2, Point2D p0) {
  return (p1.X - p0.X) * (p2.X - p0.X) + (p1.Y - p0.Y) * (p2.Y - p0.Y);
}

bool Online(LINESEG segment, Point2D p) {
  // A zero product only puts `p` on the endless line; the box limits it to the segment. For a
  // segment without length the product is always 0 and the box alone decides.
  return Multiply(segment.e, p, segment.s) == 0 && BoxesOverlap(segment, {p, p});
}

Point2D Rotate(Point2D o, double alpha, Point2D p) {
  const auto [x, y] = p - o;
  return o + Point2D{x * std::cos(alpha) - y * std::sin(alpha), y * std::cos(alpha) + x * std::sin(alpha)};
}

double Angle(Point2D o, Point2D s, Point2D e) {
  const double cosine = Cosine({o, s}, {o, e});
  // Rounding can push the cosine past 1 or -1, where `acos` has no value. A side without length
  // also arrives here as 1.
  if (cosine >= 1) return 0;
  if (cosine <= -1) return -3.1415926;
  return Multiply(s, e, o) > 0 ? std::acos(cosine) : -std::acos(cosine);
}

double Relation(Point2D p, LINESEG segment) {
  const double squared_length = DotMultiply(segment.e, segment.e, segment.s);
  // Not clamped: for (0,0) to (4,0) the point (6,3) gives 24 / 16 = 1.5, which `PtoLinesegDist`
  // reads as beyond the end.
  return squared_length == 0 ? 0 : DotMultiply(p, segment.e, segment.s) / squared_length;
}

Point2D Perpendicular(Point2D p, LINESEG segment) { return segment.s + Direction(segment) * Relation(p, segment); }

Nearest PtoLinesegDist(Point2D p, LINESEG segment) {
  const double along = Relation(p, segment);
  const Point2D nearest = along < 0 ? segment.s : along > 1 ? segment.e : Perpendicular(p, segment);
  return {nearest, Dist(p, nearest)};
}

double PtoLDist(Point2D p, LINESEG segment) {
  const double length = Dist(segment.s, segment.e);
  // The parallelogram's area divided by its base is its height.
  return length == 0 ? Dist(p, segment.s) : std::abs(Multiply(p, segment.e, segment.s)) / length;
}

Nearest PtoPointSet(std::span<const Point2D> points, Point2D p) {
  // Fewer than two points leave this as it is, with distance `INF`.
  Nearest best;
  for (size_t i = 1; i < points.size(); ++i) {
    const Nearest candidate = PtoLinesegDist(p, {points[i - 1], points[i]});
    if (candidate.distance < best.distance) best = candidate;
  }
  return best;
}

double Cosine(LINESEG l1, LINESEG l2) {
  const double lengths = std::sqrt(DotMultiply(l1.e, l1.e, l1.s) * DotMultiply(l2.e, l2.e, l2.s));
  return lengths == 0 ? 1 : DotMultiply(Direction(l1), Direction(l2), {}) / lengths;
}

double LsAngle(LINESEG l1, LINESEG l2) { return Angle({}, Direction(l1), Direction(l2)); }

// The boxes are needed for segments on one line, where the products are 0: (0,0)-(1,0) and
// (2,0)-(3,0) would otherwise intersect.
bool Intersect(LINESEG u, LINESEG v) { return BoxesOverlap(u, v) && Intersect_l(u, v) && Intersect_l(v, u); }

bool Intersect_A(LINESEG u, LINESEG v) {
  return Intersect(u, v) && !Online(u, v.s) && !Online(u, v.e) && !Online(v, u.s) && !Online(v, u.e);
}

// The operands are swapped in the second product, so ends on opposite sides of `v` give equal
// signs. An end on the line gives 0 and counts.
bool Intersect_l(LINESEG u, LINESEG v) { return Multiply(u.s, v.e, v.s) * Multiply(v.e, u.e, v.s) >= 0; }

std::optional<Point2D> Intersection(LINESEG l1, LINESEG l2) {
  const auto crossing = LineIntersect(MakeLine(l1.s, l1.e), MakeLine(l2.s, l2.e));
  return crossing && Online(l1, *crossing) && Online(l2, *crossing) ? crossing : std::nullopt;
}

int Rotat(LINESEG l1, LINESEG l2) {
  const double turn = Multiply(Direction(l1), Direction(l2), {});
  return turn == 0 ? 0 : turn > 0 ? -1 : 1;
}

LINE MakeLine(Point2D p1, Point2D p2) {
  // Flips all three terms together, which keeps the same line: (0,0), (1,1) in either order gives
  // (1, -1, 0). Two equal points give all zeros, which is no line.
  const double sign = p2.Y < p1.Y ? -1 : 1;
  return {sign * (p2.Y - p1.Y), sign * (p1.X - p2.X), sign * (p1.Y * p2.X - p1.X * p2.Y)};
}

double Slope(LINE line) {
  if (std::abs(line.a) < kTiny) return 0;
  return std::abs(line.b) < kTiny ? INF : -line.a / line.b;
}

double Alpha(LINE line) {
  if (std::abs(line.a) < EP) return 0;
  if (std::abs(line.b) < EP) return PI / 2;
  const double slope = Slope(line);
  // `atan` is negative for a falling line, and half a turn brings it into range: slope -1 gives
  // 3π/4.
  return slope > 0 ? std::atan(slope) : std::atan(slope) + PI;
}

Point2D Symmetry(LINE line, Point2D p) {
  const double norm = line.a * line.a + line.b * line.b;
  // Dividing by the squared norm scales the normal and the distance at once. For y = 1, (3, 4)
  // moves by 2 · 3 down to (3, -2).
  return norm == 0 ? p : p - Point2D{line.a, line.b} * (2 * SideOf(line, p) / norm);
}

std::optional<Point2D> LineIntersect(LINE l1, LINE l2) {
  const double determinant = l1.a * l2.b - l2.a * l1.b;
  // The determinant grows with the coefficients as well as with the angle, so this limit is not a
  // fixed angle.
  if (std::abs(determinant) < EP) return std::nullopt;
  return Point2D{l2.c * l1.b - l1.c * l2.b, l2.a * l1.c - l1.a * l2.c} / determinant;
}

bool SameSide(Point2D p1, Point2D p2, LINE line) { return SideOf(line, p1) * SideOf(line, p2) > 0; }

LINE Reflect(LINE mirror, LINE line) {
  if (std::abs(mirror.a * line.b - mirror.b * line.a) < kTiny) return line;
  const double share = 2 * (mirror.a * line.a + mirror.b * line.b) / (mirror.a * mirror.a + mirror.b * mirror.b);
  // Subtracting a multiple of the mirror's equation keeps the point where both lines meet. With
  // mirror x = 0, x - y + 2 = 0 has share 2 and becomes -x - y + 2 = 0.
  return {line.a - share * mirror.a, line.b - share * mirror.b, line.c - share * mirror.c};
}

double P2planeDist(double x, double y, double z, double a, double b, double c, double d) {
  const double norm = std::hypot(a, b, c);
  return norm == 0 ? 0 : std::abs(a * x + b * y + c * z + d) / norm;
}

}  // namespace dusk::kit::Geometry2D
