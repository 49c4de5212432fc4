#pragma once
// Planar geometry in double precision. Angles are in radians and counter-clockwise; "about" means within `EP`.

#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace dusk::kit::Geometry2D {

inline constexpr double INF = 1e200;
inline constexpr double EP = 1e-10;
inline constexpr double PI = 3.14159265;
/// The polygon size that the toolkit is meant for: some of its operations are quadratic or cubic.
inline constexpr int MAXV = 300;

struct Point2D {
  double X = 0;
  double Y = 0;

  Point2D operator+(Point2D other) const { return {X + other.X, Y + other.Y}; }
  Point2D operator-(Point2D other) const { return {X - other.X, Y - other.Y}; }
  Point2D operator*(double factor) const { return {X * factor, Y * factor}; }
  Point2D operator/(double divisor) const { return {X / divisor, Y / divisor}; }
  bool operator==(const Point2D&) const = default;
};

struct LINESEG {
  Point2D s;
  Point2D e;
};

/// a·x + b·y + c = 0.
struct LINE {
  double a = 0;
  double b = 0;
  double c = 0;
};

struct Circle {
  Point2D center;
  double radius = 0;
};

struct Nearest {
  Point2D point;
  double distance = INF;
};

/// The last vertex is joined to the first.
using Polygon = std::span<const Point2D>;

// Points and segments.

double Dist(Point2D p1, Point2D p2);
bool Equal_Point(Point2D p1, Point2D p2);
/// The cross product about `op`: positive when `ep` is counter-clockwise of `sp`.
double Multiply(Point2D sp, Point2D ep, Point2D op);
double DotMultiply(Point2D p1, Point2D p2, Point2D p0);
/// Exact: a point that is off the segment by a rounding error is not on it.
bool Online(LINESEG segment, Point2D p);
Point2D Rotate(Point2D o, double alpha, Point2D p);
/// Signed, at `o` from `s` to `e`. Opposite directions give -3.1415926, and one without length gives 0.
double Angle(Point2D o, Point2D s, Point2D e);
/// Where `p` projects: 0 at the start, 1 at the end. 0 for a segment without length.
double Relation(Point2D p, LINESEG segment);
Point2D Perpendicular(Point2D p, LINESEG segment);
Nearest PtoLinesegDist(Point2D p, LINESEG segment);
/// To the whole line through the segment.
double PtoLDist(Point2D p, LINESEG segment);
/// To the open chain through the points; the first of equal distances wins.
Nearest PtoPointSet(std::span<const Point2D> points, Point2D p);
/// 1 when a segment has no length.
double Cosine(LINESEG l1, LINESEG l2);
double LsAngle(LINESEG l1, LINESEG l2);
/// Touching counts.
bool Intersect(LINESEG u, LINESEG v);
/// They cross, and no end of one lies on the other.
bool Intersect_A(LINESEG u, LINESEG v);
/// Whether `u` meets the whole line through `v`.
bool Intersect_l(LINESEG u, LINESEG v);
/// Where the lines cross, when that is exactly on both segments.
std::optional<Point2D> Intersection(LINESEG l1, LINESEG l2);
/// From the first direction to the second: -1 counter-clockwise, 1 clockwise, 0 parallel.
int Rotat(LINESEG l1, LINESEG l2);

// Lines.

/// With a ≥ 0.
LINE MakeLine(Point2D p1, Point2D p2);
/// `INF` for a vertical line.
double Slope(LINE line);
/// The inclination, from 0 to π.
double Alpha(LINE line);
Point2D Symmetry(LINE line, Point2D p);
/// Nothing for parallel lines.
std::optional<Point2D> LineIntersect(LINE l1, LINE l2);
/// Strictly.
bool SameSide(Point2D p1, Point2D p2, LINE line);
/// A line that is parallel to the mirror stays as it is.
LINE Reflect(LINE mirror, LINE line);
/// To the plane a·x + b·y + c·z + d = 0.
double P2planeDist(double x, double y, double z, double a, double b, double c, double d);

// Polygons.

bool IsSimple(Polygon polygon);
/// For each vertex of a counter-clockwise polygon.
std::vector<bool> CheckConvex(Polygon polygon);
bool IsConvex(Polygon polygon);
/// Positive for counter-clockwise order.
double Area_Of_Polygon(Polygon polygon);
/// By the area.
bool IsConterClock(Polygon polygon);
/// By the turn at the lowest vertex.
bool IsCcwize(Polygon polygon);
/// 0 inside, 1 on an edge, 2 outside.
int InsidePolygon(Polygon polygon, Point2D q);
/// The edges count as inside.
bool InsideConvexPolygon(Polygon polygon, Point2D q);
bool LinesegInsidePolygon(Polygon polygon, LINESEG segment);
/// Whether the circle reaches the open chain through the vertices.
bool CircleInsidePolygon(Point2D center, double radius, Polygon polygon);
/// Both give the convex hull, counter-clockwise from the lowest point. The first leaves `points` sorted by angle.
std::vector<Point2D> Graham_scan(std::span<Point2D> points);
std::vector<Point2D> ConvexClosure(std::span<const Point2D> points);
/// Both give the centroid, from trapezoids and from a fan of triangles. Without an area it is the mean of the vertices.
Point2D Cg_Simple(Polygon polygon);
Point2D GravityCenter(Polygon polygon);
/// A point strictly inside a simple polygon.
Point2D A_Point_Insidepoly(Polygon polygon);
/// The rightmost and the leftmost vertex of a convex polygon, as seen from a point outside.
std::pair<Point2D, Point2D> PointTangentPoly(Polygon polygon, Point2D p);
/// A point from which all of the polygon is seen, when there is one.
std::optional<Point2D> Core_Exist(Polygon polygon);

// Circles and rectangles.

bool Point_In_Circle(Point2D center, double radius, Point2D p);
/// Through three points; nothing when they are on one line.
std::optional<Circle> Cocircle(Point2D p1, Point2D p2, Point2D p3);
Circle Incircle(Point2D p1, Point2D p2, Point2D p3);
/// 1 apart, 2 touching outside, 3 crossing, 4 touching inside, 5 one within the other, otherwise 0.
int CircleRelation(Point2D c1, double r1, Point2D c2, double r2);
/// 1 when the circle is strictly within the rectangle, otherwise 0.
int CircleRecRelation(Point2D center, double radius, Point2D p1, Point2D p2, Point2D p3, Point2D p4);
/// Where two circles that meet cross.
std::pair<Point2D, Point2D> C2Point(Point2D c1, double r1, Point2D c2, double r2);
/// The area of the overlap.
double C2Area(Point2D c1, double r1, Point2D c2, double r2);
/// The points, none to two, that a circle and a line share.
std::vector<Point2D> Clpoint(Point2D center, double radius, LINE line);
/// Always 1; `Clpoint` gives the points.
inline int Line_Circle(LINE, Point2D, double) { return 1; }
/// Where the tangents from a point outside touch the circle.
std::pair<Point2D, Point2D> Cutpoint(Point2D center, double radius, Point2D outside);
/// The fourth corner; (0, 0) when none of the three is a right angle.
Point2D Rect4th(Point2D a, Point2D b, Point2D c);
/// Whether a rectangle of `c` by `d` fits into one of `a` by `b`, turned if need be.
bool R2inr1(double a, double b, double c, double d);

}  // namespace dusk::kit::Geometry2D
