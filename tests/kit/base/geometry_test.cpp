/*
 * Checks the plane geometry functions against figures small enough to work out by hand, and
 * against input that has no length. The square and the letters L and U are shared by the tests and
 * list their corners counterclockwise, with the closing edge left out; the L has one inward corner
 * and the U a notch. The two hull functions are also compared with each other on random points.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <random>

#include "kit/base/geometry/geometry2d.h"

namespace dusk::kit::Geometry2D {

// GoogleTest finds PrintTo by argument-dependent lookup, which would not look into the unnamed
// namespace below.
void PrintTo(Point2D p, std::ostream* out) { *out << "(" << p.X << ", " << p.Y << ")"; }

namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;
using Points = std::vector<Point2D>;

// Multiplying by 1.0 turns whole numbers into double, which the braces would otherwise refuse as a
// narrowing.
MATCHER_P2(IsAt, x, y, "") { return Dist(arg, {1.0 * x, 1.0 * y}) < 1e-7; }

const Points kSquare = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
const Points kLetterL = {{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}};
const Points kLetterU = {{0, 0}, {6, 0}, {6, 4}, {4, 4}, {4, 2}, {2, 2}, {2, 4}, {0, 4}};

TEST(Geometry, PointsRelateToSegments) {
  const LINESEG flat = {{0, 0}, {4, 0}};
  EXPECT_TRUE(Online(flat, {4, 0}));
  EXPECT_FALSE(Online(flat, {5, 0}));
  EXPECT_FALSE(Online(flat, {2, 1e-15}));
  EXPECT_EQ(Relation({1, 3}, flat), 0.25);
  EXPECT_EQ(PtoLinesegDist({7, 4}, flat).distance, 5);
  EXPECT_EQ(PtoLDist({7, 4}, flat), 4);
  EXPECT_THAT(PtoPointSet(kSquare, {2, 2}).point, IsAt(2, 0));
  EXPECT_TRUE(CircleInsidePolygon({2, 1}, 1, kSquare));
  // The centre lies on the side from (0, 4) back to (0, 0). The edges of the open chain are 2
  // away, so the distance to them alone would let this circle in.
  EXPECT_FALSE(CircleInsidePolygon({0, 2}, 1, kSquare)) << "the closing edge is not part of the chain";
  EXPECT_THAT(Rotate({1, 1}, PI / 2, {2, 1}), IsAt(1, 2));

  EXPECT_EQ(Angle({}, {1, 1}, {-2, -2}), -3.1415926);
  EXPECT_EQ(Angle({}, {1, 1}, {2, 2}), 0);
  EXPECT_NEAR(LsAngle(flat, {{1, 1}, {1, 0}}), -PI / 2, 1e-7);
  // Rotat gives -1 for this counterclockwise turn, the opposite sign to LsAngle above, which is
  // negative for a clockwise one.
  EXPECT_EQ(Rotat(flat, {{0, 0}, {0, 1}}), -1);
}

TEST(Geometry, SegmentsAndLinesMeet) {
  const LINESEG flat = {{0, 0}, {4, 0}};
  const LINESEG touching = {{2, 0}, {2, 2}};
  const LINESEG beyond = {{6, -1}, {6, 1}};
  EXPECT_TRUE(Intersect(flat, touching));
  EXPECT_FALSE(Intersect_A(flat, touching));
  EXPECT_TRUE(Intersect_A(flat, {{2, -1}, {2, 1}}));
  // The second argument is taken as an endless line: y = 0 meets the first segment at (6, 0),
  // though the two segments do not meet.
  EXPECT_TRUE(Intersect_l(beyond, flat));
  EXPECT_FALSE(Intersection(flat, beyond));
  EXPECT_THAT(Intersection(flat, touching), testing::Optional(IsAt(2, 0)));

  const LINE diagonal = MakeLine({2, 3}, {0, 1});
  EXPECT_EQ(diagonal.a, 2);
  EXPECT_EQ(Slope(diagonal), 1);
  EXPECT_NEAR(Alpha(MakeLine({0, 0}, {-1, 1})), 0.75 * PI, 1e-7);
  EXPECT_THAT(Symmetry(diagonal, {1, 0}), IsAt(-1, 2));
  EXPECT_FALSE(LineIntersect(diagonal, MakeLine({0, 0}, {1, 1})));
  EXPECT_FALSE(SameSide({0, 0}, {0, 1}, diagonal));
  const LINE reflected = Reflect(diagonal, MakeLine(flat.s, flat.e));
  // The first line is the mirror: y = 0 thrown back by y = x + 1 becomes x = -1, which meets y = 5
  // at (-1, 5).
  EXPECT_THAT(LineIntersect(reflected, {0, 1, -5}), testing::Optional(IsAt(-1, 5)));
  EXPECT_EQ(P2planeDist(0, 0, 5, 0, 0, 2, -4), 3);
}

TEST(Geometry, PolygonsAreClassified) {
  EXPECT_TRUE(IsSimple(kLetterU));
  EXPECT_FALSE(IsSimple(Points{{0, 0}, {4, 4}, {4, 0}, {0, 4}}));
  EXPECT_TRUE(IsConvex(kSquare));
  EXPECT_THAT(CheckConvex(kLetterL), ElementsAre(true, true, true, false, true, true));

  const Points clockwise(kLetterL.rbegin(), kLetterL.rend());
  EXPECT_EQ(Area_Of_Polygon(clockwise), -12);
  EXPECT_TRUE(IsCcwize(kLetterL) && IsConterClock(kLetterL));
  EXPECT_FALSE(IsCcwize(clockwise));
  for (const Points& polygon : {kLetterL, clockwise}) {
    // The L is an area of 8 around (2, 1) and one of 4 around (1, 3), so both coordinates are 20 /
    // 12 = 5 / 3, whichever way the corners run.
    EXPECT_THAT(Cg_Simple(polygon), IsAt(5.0 / 3, 5.0 / 3));
    EXPECT_THAT(GravityCenter(polygon), IsAt(5.0 / 3, 5.0 / 3));
    const std::optional<Point2D> core = Core_Exist(polygon);
    EXPECT_TRUE(core && InsideConvexPolygon(Points{{0, 0}, {2, 0}, {2, 2}, {0, 2}}, *core));
  }
  const Points triangle = {{1, 1}, {4, 2}, {1, 6}};
  EXPECT_THAT(Cg_Simple(triangle), IsAt(2, 3));
  EXPECT_FALSE(Core_Exist(kLetterU));
  for (const Points& polygon : {kSquare, kLetterL, kLetterU, triangle}) {
    EXPECT_EQ(InsidePolygon(polygon, A_Point_Insidepoly(polygon)), 0);
  }
  EXPECT_THAT(PointTangentPoly(kSquare, {2, -2}), testing::Pair(IsAt(4, 0), IsAt(0, 0)));
}

TEST(Geometry, WhatLiesInsideAPolygon) {
  // 0 means inside, 1 on an edge or corner and 2 outside; (3, 3) and (3, 4) lie in the notch.
  const std::pair<Point2D, int> places[] = {{{1, 2}, 0}, {{5, 2}, 0}, {{3, 2}, 1},  {{0, 0}, 1},
                                            {{3, 3}, 2}, {{3, 4}, 2}, {{-1, 2}, 2}, {{-1, 0}, 2}};
  for (const auto& [point, place] : places) EXPECT_EQ(InsidePolygon(kLetterU, point), place) << point.X << point.Y;
  EXPECT_EQ(InsidePolygon({}, {}), 2);

  EXPECT_TRUE(LinesegInsidePolygon(kLetterU, {{1, 2}, {5, 2}}));
  EXPECT_FALSE(LinesegInsidePolygon(kLetterU, {{1, 3}, {5, 3}}));
  EXPECT_FALSE(LinesegInsidePolygon(kLetterU, {{1, 4}, {5, 4}}));
}

TEST(Geometry, BothHullsAgreeAndHaveTheirTrueLength) {
  std::mt19937 random(1);
  for (int round = 0; round < 200; ++round) {
    Points points(12);
    // Twelve points on a 6 by 6 grid often coincide or share a line, the cases in which two hulls
    // would most easily differ.
    for (Point2D& point : points) point = {static_cast<double>(random() % 6), static_cast<double>(random() % 6)};
    const Points hull = ConvexClosure(points);
    ASSERT_EQ(Graham_scan(points), hull);
    for (const Point2D& point : points) ASSERT_NE(InsidePolygon(hull, point), 2);
  }
  for (size_t count = 0; count <= 3; ++count) {
    Points few(kSquare.begin(), kSquare.begin() + count);
    EXPECT_EQ(Graham_scan(few).size(), count);
    EXPECT_EQ(ConvexClosure(few).size(), count);
  }
}

TEST(Geometry, CirclesAndRectangles) {
  EXPECT_THAT(Cocircle({1, 1}, {5, 1}, {1, 4}), testing::Optional(testing::Field(&Circle::center, IsAt(3, 2.5))));
  EXPECT_FALSE(Cocircle({0, 0}, {1, 1}, {2, 2}));
  EXPECT_THAT(Incircle({0, 0}, {4, 0}, {0, 3}), testing::FieldsAre(IsAt(1, 1), 1));
  EXPECT_TRUE(Point_In_Circle({}, 5, {3, 4}));
  // Radii 3 and 1 touch from outside at distance 4 and from inside at 2, and these contacts have
  // codes of their own, 2 and 4.
  for (const auto [x, relation] : {std::pair(5.0, 1), {4, 2}, {3, 3}, {2, 4}, {1, 5}}) {
    EXPECT_EQ(CircleRelation({}, 3, {x, 0}, 1), relation);
  }
  EXPECT_THAT(C2Point({}, 5, {6, 0}, 5), testing::Pair(IsAt(3, 4), IsAt(3, -4)));
  EXPECT_NEAR(C2Area({}, 1, {1, 0}, 1), 2 * PI / 3 - std::sqrt(3) / 2, 1e-7);
  EXPECT_NEAR(C2Area({}, 1, {1, 0}, std::sqrt(2)), PI - 1, 1e-7);
  EXPECT_THAT(Clpoint({1, 0}, 5, {2, 0, -8}), UnorderedElementsAre(IsAt(4, 4), IsAt(4, -4)));
  EXPECT_THAT(Clpoint({}, 5, {0, 1, 5}), ElementsAre(IsAt(0, -5)));
  EXPECT_THAT(Cutpoint({}, 3, {5, 0}).first, IsAt(1.8, 2.4));

  EXPECT_THAT(Rect4th({0, 0}, {2, 0}, {2, 1}), IsAt(0, 1));
  EXPECT_EQ(CircleRecRelation({2, 2}, 1.9, {0, 0}, {4, 0}, {4, 4}, {0, 4}), 1);
  EXPECT_EQ(CircleRecRelation({2, 2}, 2, {0, 0}, {4, 0}, {4, 4}, {0, 4}), 0);
  // A strip of 13 by 1 fits a square of 10 when turned by 45 degrees, as (13 + 1) / 1.414 is about
  // 9.9; with a width of 2 it comes to 10.6.
  EXPECT_TRUE(R2inr1(10, 10, 1, 13));
  EXPECT_FALSE(R2inr1(10, 10, 2, 13));
}

TEST(Geometry, WhatHasNoLengthIsNotDividedBy) {
  const Point2D p = {1, 1};
  EXPECT_EQ(PtoLinesegDist({4, 5}, {p, p}).distance, 5);
  EXPECT_EQ(PtoLDist({4, 5}, {p, p}), 5);
  EXPECT_EQ(Angle(p, p, {2, 2}), 0);
  EXPECT_EQ(Symmetry(MakeLine(p, p), p), p);
  EXPECT_EQ(Incircle(p, p, p).center, p);
  // Two equal circles share all their points, so any point at distance 2 will do.
  EXPECT_EQ(Dist(C2Point(p, 2, p, 2).first, p), 2);
  EXPECT_EQ(GravityCenter(Points{p, p, p}), p);
  EXPECT_EQ(Cg_Simple(Points{p, p, p}), p);
}

}  // namespace
}  // namespace dusk::kit::Geometry2D
