#pragma once
// What the blasts of bombs and mixes have in common.

#include "match3/board/cells/slots.h"
#include "match3/board/field/field.h"
#include "match3/board/field/level_events.h"
#include "match3/content/effects/lined_explosion.h"

namespace dusk::match3 {

using SlotList = std::vector<Ref<Slot>>;

/// The first occurrence of each.
SlotList Distinct(const SlotList& cells);
/// `None` for a piece that is not coloured.
inline ItemColorInfo ColorOf(const SlotContent& content) {
  return content.IsColored() ? content.color_info : ItemColorInfo::None;
}
/// As a design would: before the piece joins the field.
void GiveColor(SlotContent& content, ItemColorInfo color);
/// Adds it to the field, and to the middle of the cell.
void PlaceContent(Field& field, Slot& cell, SlotContent& content);

/// Announces the blast of a bomb or a mix. The scripts hear of it, and may close the level before this returns.
Ref<HitContext> AnnounceBlast(const LevelContent& source, SlotList cells);
/// Until the clip that its body plays is over.
Routine WaitForClip(Ref<LevelContent> content);

/// The shape of a line blast.
struct Rays {
  /// The members of a set of sides, counter-clockwise from the right.
  static std::vector<Side> SidesOf(Side set);

  /// The cells that the rays reach, nearest first, some of them twice. A ray crosses gaps, and stops at the edge of
  /// the area or after a piece that breaks lines. Those that reach any cell are entered into `lines`.
  SlotList Trace(const Field& field, std::vector<LineInfo>& lines) const;

  int2 center;
  std::vector<Side> sides;
  /// The rays on either hand of each middle one.
  int wave_offset = 0;
  /// From the centre to the first cell of a ray.
  int first_distance = 1;
};

/// Seconds between two waves of a line blast.
inline constexpr float kHitSpeed = 0.05f;

/// Pushes and hits those of the cells that lie at that distance from the centre, and takes them off the list.
void HitWave(Field& field, SlotList& cells, int2 center, int distance, const Ref<HitContext>& hit,
             ExplosionParameters push);

}  // namespace dusk::match3
