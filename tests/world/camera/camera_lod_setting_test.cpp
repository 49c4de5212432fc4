/*
 * Checks, on small tables built by hand, how the product of field of view and distance (DxF) maps
 * to a zoom level, to a share of the table, and from a share back to a camera set-up.
 * GetPercentByDxF and CalcSetting are near inverses, and one test runs them one after the other.
 * The remaining tests cover the two-set-up solver and tables too short to hold a segment. No scene
 * or frame is needed.
 */
#include "world/camera/camera_lod_setting.h"

#include <gtest/gtest.h>

namespace dusk::world {
namespace {

/// Levels (field of view, distance): (10, 20), (20, 40), (30, 100), so DxF 200, 800 and 3000.
CameraLodSetting Table() {
  CameraLodSetting table;
  for (const auto [fov, distance, near] :
       {std::tuple(10.0f, 20.0f, 1.0f), {20.0f, 40.0f, 2.0f}, {30.0f, 100.0f, 4.0f}}) {
    CameraSetting s;
    s.field_of_view = fov;
    s.distance = distance;
    // The clip planes and fog differ from level to level, so a value taken from the wrong level or
    // left unblended shows up.
    s.near_clip_plane = near;
    s.far_clip_plane = near * 100;
    s.euler_angles = {45, 0, 0};
    s.fog_range = {distance, distance * 2};
    table.settings.push_back(s);
  }
  return table;
}

TEST(CameraLodSetting, LevelsChangeAtEachBoundaryWithinThePrecision) {
  const CameraLodSetting table = Table();
  struct Case {
    float dxf;
    int level;
  };
  // A level begins at its own DxF, so 799.999 is still level 0 and 800 is level 1. Values below
  // the table give the first level and values above it the last.
  for (const Case& c :
       {Case{-5, 0}, {0, 0}, {200, 0}, {799.999f, 0}, {800, 1}, {800.001f, 1}, {2999.999f, 1}, {3000, 2}, {1e6f, 2}}) {
    EXPECT_EQ(table.GetLodLevelByDxF(c.dxf), c.level) << c.dxf;
  }
}

TEST(CameraLodSetting, PercentsAlongTheTableAndItsSegment) {
  const CameraLodSetting table = Table();
  struct Case {
    float dxf, total, segment;
  };
  // The table is 2800 long: 600 from level 0 to 1, 2200 from 1 to 2.
  for (const Case& c : {Case{100, 0, 0},
                        {200, 0, 0},
                        {500, 300.0f / 2800, 0.5f},
                        {800, 600.0f / 2800, 1},
                        {801, 601.0f / 2800, 1.0f / 2200},
                        {1900, 1700.0f / 2800, 0.5f},
                        {3000, 1, 1},
                        {4000, 1, 1}}) {
    // For 1900 the first segment's 600 and half of the second's 2200 make 1700 of 2800. Exactly on
    // a boundary the lower segment counts as full: 800 gives a share of 1, not 0 of the next.
    const auto [total, segment] = table.GetPercentByDxF(c.dxf);
    EXPECT_FLOAT_EQ(total, c.total) << c.dxf;
    EXPECT_FLOAT_EQ(segment, c.segment) << c.dxf;
  }
}

TEST(CameraLodSetting, PercentsWithinALevelRange) {
  const CameraLodSetting table = Table();
  struct Case {
    float dxf;
    Vector2Int range;
    float percent;
  };
  // (0, 0) spans 200..800; (1, 1) 800..3000; (0, 2) ends at the last level, whose own width is 0.
  for (const Case& c : {Case{500, {0, 0}, 0.5f},
                        {900, {0, 0}, 1},
                        {100, {0, 0}, 0},
                        {1900, {1, 1}, 0.5f},
                        {800, {1, 1}, 0},
                        {1600, {0, 2}, 0.5f},
                        {2999, {0, 2}, 2799.0f / 2800},
                        {3000, {1, 2}, 1}}) {
    // The share is clamped to 0..1. In (0, 2) a DxF of 1600 lies 1400 past the start of 2800,
    // which is 0.5.
    EXPECT_FLOAT_EQ(table.GetPercentByDxf(c.dxf, c.range), c.percent) << c.dxf;
  }
}

void ExpectSetUp(const CameraSetting& got, const CameraSetting& wanted) {
  EXPECT_FLOAT_EQ(got.near_clip_plane, wanted.near_clip_plane);
  EXPECT_FLOAT_EQ(got.far_clip_plane, wanted.far_clip_plane);
  EXPECT_FLOAT_EQ(got.field_of_view, wanted.field_of_view);
  EXPECT_FLOAT_EQ(got.distance, wanted.distance);
  EXPECT_NEAR(glm::distance(got.euler_angles, wanted.euler_angles), 0, 1e-4f);
  EXPECT_EQ(got.fog_range, wanted.fog_range);
}

TEST(CameraLodSetting, TheEndsOfTheTableAreItsFirstAndLastLevels) {
  const CameraLodSetting table = Table();
  ExpectSetUp(table.CalcSetting(0), table.settings[0]);
  ExpectSetUp(table.CalcSetting(1), table.settings[2]);
  // Past the ends the set-up stays that of the end rather than one of no field of view.
  ExpectSetUp(table.CalcSetting(-0.5f), table.settings[0]);
  ExpectSetUp(table.CalcSetting(1.5f), table.settings[2]);
}

TEST(CameraLodSetting, RoundingNeverLeavesTheFarthestLevelWithoutAFieldOfView) {
  // Subtracting the widths from their sum leaves 0.00024 here, which would find no segment at 1.
  CameraLodSetting table;
  // The DxF are about 3527.5, 6954.5 and 8274, which floats cannot all hold exactly. The last two
  // levels also share a field of view, so only the distance differs between them.
  for (const auto [fov, distance] : {std::pair(25.0f, 141.1f), {35.0f, 198.7f}, {35.0f, 236.4f}}) {
    CameraSetting s;
    s.field_of_view = fov;
    s.distance = distance;
    table.settings.push_back(s);
  }
  const CameraSetting far = table.CalcSetting(1);
  EXPECT_FLOAT_EQ(far.field_of_view, 35);
  EXPECT_FLOAT_EQ(far.distance, 236.4f);
}

TEST(CameraLodSetting, BetweenLevelsFieldOfViewAndDistanceMultiplyToTheDxF) {
  const CameraLodSetting table = Table();
  for (const float dxf : {500.0f, 800.0f, 1234.5f, 1900.0f, 2999.0f}) {
    const CameraSetting s = table.CalcSetting(table.GetPercentByDxF(dxf).first);
    // The tolerance grows with the value, about 0.005 at 500, because float error does too.
    EXPECT_NEAR(s.DxF(), dxf, dxf * 1e-5f) << dxf;
    // 800 itself is checked against the lower segment, of which it is the upper end.
    const int lower = dxf <= 800 ? 0 : 1;
    EXPECT_GE(s.field_of_view, table.settings[lower].field_of_view);
    EXPECT_LE(s.field_of_view, table.settings[lower + 1].field_of_view);
    EXPECT_GE(s.distance, table.settings[lower].distance);
    EXPECT_LE(s.distance, table.settings[lower + 1].distance);
  }
  // Halfway in DxF from level 0 to 1: strictly between, and the clip planes follow the share of the segment.
  const CameraSetting half = table.CalcSetting(300.0f / 2800);
  // Only bounds are checked here, as the two cannot both be at their middles: 15 times 30 is 450,
  // not the 500 wanted. The planes and fog are plain averages, such as (1 + 2) / 2 = 1.5.
  EXPECT_GT(half.field_of_view, 10);
  EXPECT_LT(half.field_of_view, 20);
  EXPECT_GT(half.distance, 20);
  EXPECT_LT(half.distance, 40);
  EXPECT_NEAR(half.near_clip_plane, 1.5f, 1e-5f);
  EXPECT_NEAR(half.fog_range.x, 30, 1e-4f);
  EXPECT_NEAR(half.euler_angles.x, 45, 1e-3f);
}

TEST(CameraLodSetting, TheSolverRefusesADxFOutsideItsSetUps) {
  EXPECT_FALSE(CameraLodSetting::GetDistFovWithTwoCameraInfo(20, 10, 40, 20, 100));
  EXPECT_FALSE(CameraLodSetting::GetDistFovWithTwoCameraInfo(20, 10, 40, 20, 900));
  // The set-ups must come in rising order: 500 lies between 800 and 200, yet is refused.
  EXPECT_FALSE(CameraLodSetting::GetDistFovWithTwoCameraInfo(40, 20, 20, 10, 500));
  // Equal distances or fields of view are solved directly.
  EXPECT_EQ(CameraLodSetting::GetDistFovWithTwoCameraInfo(20, 10, 20, 40, 400), std::pair(20.0f, 20.0f));
  EXPECT_EQ(CameraLodSetting::GetDistFovWithTwoCameraInfo(20, 10, 80, 10, 400), std::pair(40.0f, 10.0f));
}

TEST(CameraLodSetting, AShortTableGivesWhatItHas) {
  CameraLodSetting table;
  EXPECT_EQ(table.CalcSetting(0.5f), CameraSetting());
  EXPECT_EQ(table.GetLodLevelByDxF(100), 0);
  table.settings.push_back(Table().settings[1]);
  EXPECT_EQ(table.CalcSetting(0.5f), table.settings[0]);
  // One level has no width to take a share of, so both shares are 0 rather than a division by
  // zero.
  EXPECT_EQ(table.GetPercentByDxF(900), std::pair(0.0f, 0.0f));
}

}  // namespace
}  // namespace dusk::world
