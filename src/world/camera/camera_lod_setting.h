#pragma once
// The table of zoom levels of the world camera. The zoom is one number, the DxF: the vertical field of view in degrees
// times the distance to the point looked at. The table turns a DxF into a level and into a whole camera set-up.

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/maths/math.h"

namespace dusk::world {

/// Closer than the smallest positive float: for finite values, equal. The map's camera and markers test zooms and
/// edges so.
inline bool WithinEpsilon(float a, float b) { return std::abs(a - b) < std::numeric_limits<float>::denorm_min(); }

/// The camera at one zoom level.
struct CameraSetting {
  float near_clip_plane = 0.3f;
  float far_clip_plane = 1000;
  /// Vertical, in degrees.
  float field_of_view = 60;
  /// From the camera to the point it looks at.
  float distance = 10;
  /// Degrees.
  Vector3 euler_angles;
  /// Fog start and end.
  Vector2 fog_range;

  float DxF() const { return field_of_view * distance; }
  Vector3 Forward() const { return FromEuler(euler_angles) * kForward; }
  bool operator==(const CameraSetting&) const = default;
};

/// Level 0 is the nearest zoom; the DxF grows with the level. Levels are compared on values times `Precision`, cut
/// towards zero, so that differences below 0.0001 do not count. A table of fewer than two levels answers level 0 and
/// the set-up of its only entry, or a default one.
class CameraLodSetting final : public Asset {
 public:
  static constexpr int Precision = 10000;

  /// The value as levels compare it.
  static int64_t Truncated(float value) { return Truncate<int64_t>(value * static_cast<float>(Precision)); }

  int LevelCount() const { return static_cast<int>(settings.size()); }
  /// The set-up of one level; a level the table does not have is refused, naming it and the levels there are.
  const CameraSetting& Level(int level) const;
  float DxFOf(int level) const { return Level(level).DxF(); }
  /// What is wrong with these levels as a table, to follow its name; empty when they make one: two levels at least,
  /// each with a field of view and a distance above 0 whose product a float holds, and the DxF rising from each level
  /// to the next.
  static std::string Refusal(const std::vector<CameraSetting>& levels);

  /// The DxF of the last level less that of the first, summed segment by segment.
  float TotalDxF() const;
  /// The highest level whose DxF is not above `dxf`; 0 when there is none.
  int GetLodLevelByDxF(float dxf) const;
  /// Where `dxf`, clamped to the table, lies along the whole table and along its segment, each from 0 to 1. The
  /// segment is the one that ends at the first level at or above it.
  std::pair<float, float> GetPercentByDxF(float dxf) const;
  /// Where `dxf` lies from level `range.x` to the level after `range.y` (or the last), from 0 to 1.
  float GetPercentByDxf(float dxf, Vector2Int range) const;
  /// The set-up at a place along the table, from 0 to 1 (clamped). Field of view and distance are solved so that
  /// their product is the DxF there.
  CameraSetting CalcSetting(float percent) const;
  /// The distance alone of that set-up.
  float DistanceAt(float percent) const;

  /// A distance and field of view between two set-ups, each moving linearly, whose product is `dxf`; nothing when
  /// `dxf` lies outside their products or they fall.
  static std::optional<std::pair<float, float>> GetDistFovWithTwoCameraInfo(float min_distance, float min_field_of_view,
                                                                            float max_distance, float max_field_of_view,
                                                                            float dxf);

  std::vector<CameraSetting> settings;

 private:
  /// A place along the table: its segment, the share of that segment, and the DxF to solve for.
  struct Place {
    size_t segment;
    float t;
    float target;
  };

  Place Locate(float percent) const;
  /// Distance and field of view; zeros when the solver refuses.
  std::pair<float, float> Solve(const Place& place) const;
  float Width(size_t segment) const { return settings[segment + 1].DxF() - settings[segment].DxF(); }
};

}  // namespace dusk::world
