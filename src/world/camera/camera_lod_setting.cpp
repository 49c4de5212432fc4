/*
 * Turns a zoom, given as a DxF or as a place from 0 to 1 along the table, into a level, a share or
 * a whole camera set-up. The lookups rely on the DxF rising from level to level, which `Refusal`
 * tests and they do not. For a set-up, `Locate` finds the segment and the DxF wanted there,
 * `Solve` finds a distance and field of view with that product, and the other values are blended.
 * Levels are compared as truncated integers, while shares are worked out on the floats themselves.
 */
#include "world/camera/camera_lod_setting.h"

#include <cmath>

#include "engine/core/text.h"
#include "engine/core/types/value.h"

namespace dusk::world {
namespace {

/// Enough to pin a float between two levels.
constexpr int kBisections = 24;

}  // namespace

const CameraSetting& CameraLodSetting::Level(int level) const {
  // An empty table gets its own message, since the one below would name a range from 0 to -1.
  if (settings.empty()) throw BadValue::Must("lodLevel", "name a level of the table, which has none", ToText(level));
  if (level < 0 || level >= LevelCount()) {
    throw BadValue(Format("lodLevel must lie from 0 to {0}, got {1}", LevelCount() - 1, level));
  }
  return settings[static_cast<size_t>(level)];
}

std::string CameraLodSetting::Refusal(const std::vector<CameraSetting>& levels) {
  if (levels.size() < 2) return Format("must hold two levels at least, got {0}", levels.size());
  for (size_t i = 0; i < levels.size(); ++i) {
    const CameraSetting& level = levels[i];
    // Written as a negated test so that a NaN, which fails every comparison, is refused too; the
    // distance test does the same.
    if (!(level.field_of_view > 0 && level.field_of_view < 180)) {
      return Format("must have at level {0} a field of view above 0 and below 180, got {1}", i, level.field_of_view);
    }
    if (!(level.distance > 0)) return Format("must have at level {0} a distance above 0, got {1}", i, level.distance);
    // A product past a float's range would leave the table no length, and every zoom no field of view.
    if (!std::isfinite(level.DxF())) {
      return Format("must have at level {0} a DxF that a float can hold, got {1} x {2}", i, level.field_of_view,
                    level.distance);
    }
    // Levels compare as truncated values: two that only differ below that make a segment of no width.
    if (i > 0 && Truncated(level.DxF()) <= Truncated(levels[i - 1].DxF())) {
      return Format("must rise in DxF from each level to the next, got {0} at level {1} after {2}", level.DxF(), i,
                    levels[i - 1].DxF());
    }
  }
  return "";
}

float CameraLodSetting::TotalDxF() const {
  float total = 0;
  // `i + 1 < size` also holds for an empty table, where `size - 1` would wrap round. Levels with a
  // DxF of 300, 600 and 1200 give 300 + 600 = 900.
  for (size_t i = 0; i + 1 < settings.size(); ++i) total += Width(i);
  return total;
}

int CameraLodSetting::GetLodLevelByDxF(float dxf) const {
  const int64_t wanted = Truncated(dxf);
  // Searching from the top makes the first hit the highest level. With 300, 600 and 1200, a DxF of
  // 700 passes over 1200 and gives level 1; 200 finds none and gives 0.
  for (int level = LevelCount() - 1; level >= 0; --level) {
    if (Truncated(DxFOf(level)) <= wanted) return level;
  }
  return 0;
}

std::pair<float, float> CameraLodSetting::GetPercentByDxF(float dxf) const {
  const size_t count = settings.size();
  if (count < 2) return {0.0f, 0.0f};
  dxf = Clamp(dxf, settings.front().DxF(), settings.back().DxF());
  // With 300, 600 and 1200, a DxF of 900 moves `upper` to 2 and gives 600 / 900 = 0.67 of the
  // table and 300 / 600 = 0.5 of the segment. Exactly 600 stays with the lower segment, at share
  // 1.
  size_t upper = 1;
  while (upper + 1 < count && Truncated(settings[upper].DxF()) < Truncated(dxf)) ++upper;
  const float total = (dxf - settings.front().DxF()) / TotalDxF();
  const float segment = (dxf - settings[upper - 1].DxF()) / Width(upper - 1);
  return {total, segment};
}

float CameraLodSetting::GetPercentByDxf(float dxf, Vector2Int range) const {
  const size_t count = settings.size();
  if (count < 2) return 0;
  // The last level has no successor and so a width of 0.
  const auto width = [&](size_t i) { return settings[std::min(i + 1, count - 1)].DxF() - settings[i].DxF(); };
  const auto first = static_cast<size_t>(Clamp(range.x, 0, static_cast<int>(count) - 1));
  const auto last = static_cast<size_t>(Clamp(range.y, static_cast<int>(first), static_cast<int>(count) - 1));
  float offset = dxf - settings.front().DxF();
  for (size_t i = 0; i < first; ++i) offset -= width(i);
  float span = 0;
  for (size_t i = first; i <= last; ++i) span += width(i);
  // A range of just the last level has no span and becomes a step: 0 below that level's DxF, 1
  // from it upwards.
  if (span <= 0) return offset < 0 ? 0.0f : 1.0f;
  return Clamp01(offset / span);
}

CameraLodSetting::Place CameraLodSetting::Locate(float percent) const {
  // Past either end, rounding would otherwise find no segment, or solve for a DxF outside it, and give a camera of
  // no field of view and no distance.
  percent = Clamp01(percent);
  // Needs two levels at least, which the callers test. With 300, 600 and 1200, a percent of 0.5
  // leaves 450; the first segment takes 300, the second brings it to -450, so the share is (600 -
  // 450) / 600 = 0.25 and the target 750.
  float remainder = TotalDxF() * percent;
  // The end of the table, kept when rounding leaves a remainder after the last segment.
  Place place{settings.size() - 2, 1, settings.back().DxF()};
  for (size_t i = 0; i + 1 < settings.size(); ++i) {
    const float width = Width(i);
    remainder -= width;
    if (Truncated(remainder) <= 0) {
      place = {i, (width + remainder) / width, settings[i].DxF() + width * ((width + remainder) / width)};
      break;
    }
  }
  // A remainder of 0.00005 truncates to 0 and counts as inside, which puts the target just past
  // the segment's end; the solver must get one within it.
  place.target = Clamp(place.target, settings[place.segment].DxF(), settings[place.segment + 1].DxF());
  return place;
}

std::pair<float, float> CameraLodSetting::Solve(const Place& place) const {
  const CameraSetting& lo = settings[place.segment];
  const CameraSetting& hi = settings[place.segment + 1];
  return GetDistFovWithTwoCameraInfo(lo.distance, lo.field_of_view, hi.distance, hi.field_of_view, place.target)
      .value_or(std::pair(0.0f, 0.0f));
}

float CameraLodSetting::DistanceAt(float percent) const {
  if (settings.size() < 2) return settings.empty() ? CameraSetting().distance : settings.front().distance;
  return Solve(Locate(percent)).first;
}

CameraSetting CameraLodSetting::CalcSetting(float percent) const {
  if (settings.size() < 2) return settings.empty() ? CameraSetting() : settings.front();
  const Place place = Locate(percent);
  const CameraSetting& lo = settings[place.segment];
  const CameraSetting& hi = settings[place.segment + 1];
  // This share is linear in DxF and is not the solver's. From distance 10 and field 30 to 20 and
  // 60, halfway is a DxF of 750, which the solver meets at about 0.58, with 15.8 and 47.4, while
  // fog and clip planes stand at 0.5.
  const float t = place.t;
  CameraSetting s;
  std::tie(s.distance, s.field_of_view) = Solve(place);
  s.fog_range = Lerp(lo.fog_range, hi.fog_range, t);
  s.near_clip_plane = Lerp(lo.near_clip_plane, hi.near_clip_plane, t);
  s.far_clip_plane = Lerp(lo.far_clip_plane, hi.far_clip_plane, t);
  // The angles are blended number by number, so 350 to 10 runs back through 180 and not across 0.
  // The trip through a rotation brings the result into the form `ToEuler` gives.
  s.euler_angles = ToEuler(FromEuler(Lerp(lo.euler_angles, hi.euler_angles, t)));
  return s;
}

std::optional<std::pair<float, float>> CameraLodSetting::GetDistFovWithTwoCameraInfo(float d0, float f0, float d1,
                                                                                     float f1, float dxf) {
  const float low = d0 * f0;
  const float high = d1 * f1;
  if (Truncated(high) < Truncated(low) || Truncated(dxf) < Truncated(low) || Truncated(dxf) > Truncated(high)) {
    return std::nullopt;
  }
  if (WithinEpsilon(dxf, low)) return std::pair(d0, f0);
  if (WithinEpsilon(dxf, high)) return std::pair(d1, f1);
  if (WithinEpsilon(d1, d0)) return std::pair(d0, dxf / d0);
  if (WithinEpsilon(f1, f0)) return std::pair(dxf / f0, f0);

  // Both factors move linearly, so the product is quadratic in t. The search keeps `lo` where the
  // product is below `dxf` and `hi` where it is above, so a solution stays between them.
  const auto product = [&](float t) { return (d0 + t * (d1 - d0)) * (f0 + t * (f1 - f0)); };
  float lo = 0;
  float hi = 1;
  // Negative means not found yet, and a hit ends the loop.
  float t = -1;
  for (int i = 0; i < kBisections && t < 0; ++i) {
    const float mid = (lo + hi) / 2;
    if (WithinEpsilon(dxf, product(lo))) {
      t = lo;
    } else if (WithinEpsilon(dxf, product(hi))) {
      t = hi;
    } else if (WithinEpsilon(dxf, product(mid))) {
      t = mid;
    } else if (product(mid) < dxf) {
      // Once the middle equals the bound, no float is left between the two and the search stops
      // there.
      WithinEpsilon(lo, mid) ? void(t = mid) : void(lo = mid);
    } else {
      WithinEpsilon(hi, mid) ? void(t = mid) : void(hi = mid);
    }
  }
  // Without an exact hit the lower bound serves; after 24 halvings the bounds are about 0.00000006
  // apart.
  if (t < 0) t = lo;
  return std::pair(d0 + t * (d1 - d0), f0 + t * (f1 - f0));
}

}  // namespace dusk::world
