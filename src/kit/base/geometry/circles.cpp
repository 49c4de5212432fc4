/*
 * Relates circles to points, lines, rectangles and each other, and answers two questions about
 * rectangles. The functions keep no state and build on the distance and product helpers of the
 * header. Crossing points and overlap areas share one construction: the offset of the common chord
 * along the line of centres, then a right triangle for half its length. Tangent points are reduced
 * to a crossing of two circles.
 */
#include <algorithm>
#include <cmath>

#include "kit/base/geometry/geometry2d.h"

namespace dusk::kit::Geometry2D {
namespace {

bool IsAbout(double a, double b) { return std::abs(a - b) < EP; }

/// The other leg of a right triangle; 0 where rounding leaves none.
double Leg(double hypotenuse, double leg) { return std::sqrt(std::max(0.0, hypotenuse * hypotenuse - leg * leg)); }

/// How far from the first centre the common chord crosses the line of centres.
double ChordOffset(double distance, double r1, double r2) {
  // Subtracting x² + h² = r1² and (d - x)² + h² = r2² removes h and leaves x. The distance must
  // not be 0. The result is negative when the chord lies behind the first centre.
  return (distance * distance + r1 * r1 - r2 * r2) / (2 * distance);
}

/// The part of a circle beyond a chord at this signed distance from its centre.
double CapArea(double radius, double offset) {
  // Sector minus triangle. A negative offset adds the triangle instead, which gives the larger
  // part of the circle. The clamp keeps rounding from taking `acos` out of its domain.
  return radius * radius * std::acos(std::clamp(offset / radius, -1.0, 1.0)) - offset * Leg(radius, offset);
}

}  // namespace

bool Point_In_Circle(Point2D center, double radius, Point2D p) {
  const double squared = DotMultiply(p, p, center);
  return squared < radius * radius || IsAbout(squared, radius * radius);
}

std::optional<Circle> Cocircle(Point2D p1, Point2D p2, Point2D p3) {
  const double determinant = 2 * Multiply(p2, p3, p1);
  if (IsAbout(determinant, 0)) return std::nullopt;
  // With `p1` as origin, (0,0), (2,0), (0,2) give determinant 8 and mixed (-8, 8), so the centre
  // is (1, 1).
  const Point2D mixed = (p3 - p1) * DotMultiply(p2, p2, p1) - (p2 - p1) * DotMultiply(p3, p3, p1);
  const Point2D center = p1 + Point2D{mixed.Y, -mixed.X} / determinant;
  return Circle{center, Dist(center, p1)};
}

Circle Incircle(Point2D p1, Point2D p2, Point2D p3) {
  const double a = Dist(p2, p3);
  const double b = Dist(p3, p1);
  const double c = Dist(p1, p2);
  const double perimeter = a + b + c;
  if (perimeter == 0) return {p1, 0};
  // Each corner is weighted by the opposite side, and the radius is twice the area over the
  // perimeter. For (0,0), (3,0), (0,4) that is centre (1, 1) and radius 12 / 12 = 1.
  return {(p1 * a + p2 * b + p3 * c) / perimeter, std::abs(Multiply(p2, p3, p1)) / perimeter};
}

int CircleRelation(Point2D c1, double r1, Point2D c2, double r2) {
  const double distance = Dist(c1, c2);
  const double difference = std::abs(r1 - r2);
  // Touching is tested before the strict comparisons, or rounding would report it as apart,
  // crossing or within.
  if (IsAbout(distance, r1 + r2)) return 2;
  if (IsAbout(distance, difference)) return 4;
  if (distance > r1 + r2) return 1;
  if (distance < difference) return 5;
  return difference < distance && distance < r1 + r2 ? 3 : 0;
}

int CircleRecRelation(Point2D center, double radius, Point2D p1, Point2D p2, Point2D p3, Point2D p4) {
  const auto [left, right] = std::minmax({p1.X, p2.X, p3.X, p4.X});
  const auto [bottom, top] = std::minmax({p1.Y, p2.Y, p3.Y, p4.Y});
  // The corners must come in order around the rectangle, since neighbours in the list are taken as
  // its sides.
  const LINESEG sides[] = {{p1, p2}, {p2, p3}, {p3, p4}, {p4, p1}};
  return left < center.X && center.X < right && bottom < center.Y && center.Y < top &&
         std::ranges::all_of(sides, [&](LINESEG side) { return radius < PtoLDist(center, side); });
}

std::pair<Point2D, Point2D> C2Point(Point2D c1, double r1, Point2D c2, double r2) {
  const double distance = Dist(c1, c2);
  // Circles with one centre have no direction between them, and dividing by the distance would
  // fail.
  if (distance == 0) return {c1 + Point2D{0, r1}, c1 - Point2D{0, r1}};
  const Point2D along = (c2 - c1) / distance;
  const double offset = ChordOffset(distance, r1, r2);
  const Point2D middle = c1 + along * offset;
  const Point2D half_chord = Point2D{-along.Y, along.X} * Leg(r1, offset);
  return {middle + half_chord, middle - half_chord};
}

double C2Area(Point2D c1, double r1, Point2D c2, double r2) {
  const double distance = Dist(c1, c2);
  if (distance >= r1 + r2) return 0;
  // This also catches distance 0, so `ChordOffset` never divides by it here.
  if (distance <= std::abs(r1 - r2)) return PI * std::min(r1, r2) * std::min(r1, r2);
  const double offset = ChordOffset(distance, r1, r2);
  return CapArea(r1, offset) + CapArea(r2, distance - offset);
}

std::vector<Point2D> Clpoint(Point2D center, double radius, LINE line) {
  const double norm = std::hypot(line.a, line.b);
  if (norm == 0) return {};
  const Point2D normal = Point2D{line.a, line.b} / norm;
  // Signed distance of the centre from the line. For radius 5 about the origin and y = 3, given as
  // (0, 1, -3), it is -3, the foot is (0, 3) and the points are (-4, 3) and (4, 3).
  const double offset = DotMultiply(normal, center, {}) + line.c / norm;
  const Point2D foot = center - normal * offset;
  if (IsAbout(std::abs(offset), radius)) return {foot};
  if (std::abs(offset) > radius) return {};
  const Point2D half_chord = Point2D{-normal.Y, normal.X} * Leg(radius, offset);
  return {foot + half_chord, foot - half_chord};
}

std::pair<Point2D, Point2D> Cutpoint(Point2D center, double radius, Point2D outside) {
  // A tangent meets the radius at a right angle, so the touching points lie on the circle whose
  // diameter runs from `center` to `outside`.
  return C2Point(center, radius, (center + outside) / 2, Dist(center, outside) / 2);
}

Point2D Rect4th(Point2D a, Point2D b, Point2D c) {
  // The new corner lies opposite the right angle, so that corner is subtracted from the sum of the
  // other two.
  if (IsAbout(DotMultiply(b, c, a), 0)) return b + c - a;
  if (IsAbout(DotMultiply(a, c, b), 0)) return a + c - b;
  if (IsAbout(DotMultiply(a, b, c), 0)) return a + b - c;
  return {};
}

bool R2inr1(double a, double b, double c, double d) {
  const auto [outer_short, outer_long] = std::minmax({a, b});
  const auto [inner_short, inner_long] = std::minmax({c, d});
  if (inner_short < outer_short && inner_long < outer_long) return true;
  if (inner_short >= outer_short) return false;
  const double diagonal = std::hypot(c, d);
  if (diagonal > std::hypot(a, b)) return false;
  // The bound is the short side of the rectangle with this diagonal whose corners touch all four
  // outer sides. For 1 by 11 in 8 by 10 it is about 2.04, so it fits.
  return inner_short <
         std::hypot((outer_short - Leg(diagonal, outer_long)) / 2, (outer_long - Leg(diagonal, outer_short)) / 2);
}

}  // namespace dusk::kit::Geometry2D
