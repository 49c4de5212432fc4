/*
 * Supplies the steps from which line blasts and other bomb effects are built. `Trace` turns rays
 * into a list of cells, `AnnounceBlast` wraps a list in a hit context, and `HitWave` then consumes
 * the list wave by wave. The caller keeps the list between waves and raises the distance until
 * nothing is left in it.
 */
#include "match3/content/bombs/blast.h"

#include "match3/content/bombs/bombs.h"
#include "match3/content/design/variables.h"

namespace dusk::match3 {

SlotList Distinct(const SlotList& cells) { return kit::DistinctBy(cells, std::identity()); }

void GiveColor(SlotContent& content, ItemColorInfo color) { content.SetupVariable(*New<ColoredVariable>(color)); }

void PlaceContent(Field& field, Slot& cell, SlotContent& content) {
  content.SetPosition(cell.Position());
  field.AddContent(content);
  // The piece may no longer be alive once it has joined the field, and then the cell must not
  // receive it.
  if (content.IsAlive()) cell.AddContent(content);
}

Ref<HitContext> AnnounceBlast(const LevelContent& source, SlotList cells) {
  return New<HitContext>(*source.Context(), std::move(cells), source.ID(), HitReason::BombExplosion);
}

Routine WaitForClip(Ref<LevelContent> content) {
  // A reference to the member, not a copy, so the wait also ends if the animator is cleared
  // meanwhile.
  const auto& animator = content->animator;
  while (animator && animator->IsActiveAndEnabled() && animator->IsPlaying()) co_yield {};
}

std::vector<Side> Rays::SidesOf(Side set) {
  return kit::Where(Sides::all, [set](Side side) { return kit::ContainsFlag(set, side); });
}

SlotList Rays::Trace(const Field& field, std::vector<LineInfo>& lines) const {
  struct Line {
    Side direction;
    int offset;
  };
  const area bounds = field.Area();
  // Rays farther out than this miss the board.
  const int width = std::min(wave_offset, std::max(bounds.Width(), bounds.Height()));
  std::vector<Line> rays;
  for (const Side side : sides) {
    // A width of 1 gives offsets -1, 0 and 1, three rays for each side. A negative width gives no
    // rays at all, since the loop starts at 0.
    for (int offset = -std::max(width, 0); offset <= width; ++offset) rays.push_back({side, offset});
  }

  SlotList cells;
  for (int distance = first_distance; !rays.empty(); ++distance) {
    // All rays advance one step together, which puts the nearest cells first. On columns 0 to 4
    // with the centre at 2, a ray to the right visits 3 and 4 and is dropped at distance 3.
    rays = kit::Where(rays, [&](Line ray) {
      const LineInfo start(ray.direction, ray.offset);
      const int2 at = center + start.offset + Sides::ToInt2(ray.direction) * distance;
      const Ref<Slot> cell = field.slots->Get(at);
      if (cell) {
        cells.push_back(cell);
        auto line = std::ranges::find_if(lines, [&](auto& other) { return other.Equal(ray.direction, ray.offset); });
        if (line == lines.end()) line = lines.insert(line, start);
        line->size = std::max(line->size, distance);
      }
      // Tested after the cell was added, so the piece that stops the ray is itself hit.
      return bounds.Contains(at) && !LinedBomb::IsLineBreaker(cell);
    });
  }
  return cells;
}

void HitWave(Field& field, SlotList& cells, int2 center, int distance, const Ref<HitContext>& hit,
             ExplosionParameters push) {
  const auto is_reached = [&](const Ref<Slot>& cell) {
    return cell->coordinate.EightSideDistanceTo(center) <= distance;
  };
  // The hits walk a filtered copy, and the caller's list shrinks only afterwards. Cells nearer
  // than the distance count as reached too.
  for (const Ref<Slot>& cell : kit::Where(cells, is_reached)) {
    field.Explode(cell->Position(), push);
    cell->HitAndScore(hit);
  }
  std::erase_if(cells, is_reached);
}

}  // namespace dusk::match3
