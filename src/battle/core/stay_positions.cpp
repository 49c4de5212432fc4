#include "battle/core/stay_positions.h"

#include <algorithm>
#include <stdexcept>

#include "app/base/logger.h"
#include "battle/core/unit/hero_base.h"
#include "engine/core/text.h"
#include "engine/core/types/refusal.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"

namespace dusk::battle {
namespace {

struct LineWidthSetting {
  float width = 7;
};

/// Every view has been checked to carry its unit before any is placed.
HeroBase& UnitOf(const Ref<UnitView>& view) { return *view->hero_model; }

void CheckLine(const ViewList& views, RowsRunOut run_out) {
  if (views.size() > kLineRows && run_out == RowsRunOut::Throw) {
    RefuseArgument("heroes", "hold at most five units, a line's", ToText(views.size()));
  }
  for (size_t i = 0; i < views.size(); ++i) {
    if (views[i] && views[i]->hero_model) continue;
    RefuseArgument(Format("heroes.{0}", i + 1), "be the view of a unit", views[i] ? "one without a unit" : "nil");
  }
}

/// The band of reach that a column is meant for: 1 near, 2 middle, 3 far.
int BandOfColumn(int column) { return column <= 2 ? 1 : column <= 6 ? 2 : 3; }

/// Front first, the last unit at the back, the one before it in the middle; the others where their band begins.
void ChooseColumns(const ViewList& sorted) {
  const int count = static_cast<int>(sorted.size());
  int cursor = 0;
  for (int i = 0; i < count && cursor < 10; ++i) {
    HeroBase& hero = UnitOf(sorted[i]);
    for (int j = cursor;; ++j) {
      if (j == 0) {
        hero.col = 0, cursor = 1;
      } else if (j <= 6 && i == count - 1) {
        hero.col = 7, cursor = 7;
      } else if ((j <= 3 && i == count - 2) || (i == 1 && j >= 6)) {
        hero.col = 4, cursor = std::clamp(j, 3, 6);
      } else if (hero.atk_distance_range == BandOfColumn(j)) {
        hero.col = j, cursor = j + 1;
      } else if (j < 9) {
        continue;
      } else {
        cursor = 10;  // this unit and those after it keep their columns
      }
      break;
    }
  }
}

/// The last free row is kept for whoever comes last, and the back columns stay off the first two free rows. Gives
/// how many units found no row.
size_t ChooseRows(const ViewList& sorted, Vector3 center, float row_spacing, uint32_t frame) {
  std::vector<int> free_rows = {0, 1, 2, 3, 4};
  RowDraw draw(frame);
  for (auto view = sorted.rbegin(); view != sorted.rend(); ++view) {
    if (free_rows.empty()) return static_cast<size_t>(sorted.rend() - view);
    HeroBase& hero = UnitOf(*view);
    const int left = static_cast<int>(free_rows.size());
    const int index = hero.col >= 7 && left >= 3 ? 2 + draw.Next(left - 3) : draw.Next(left - 1);
    hero.row = free_rows[static_cast<size_t>(index)];
    free_rows.erase(free_rows.begin() + index);
    const Vector3 at = hero.Position();
    hero.SetPosition({at.x, at.y, center.z + static_cast<float>(hero.row - 2) * row_spacing});
  }
  return 0;
}

}  // namespace

RowDraw::RowDraw(uint32_t seed) {
  uint32_t n = seed + 62;
  n = (n ^ 61) ^ (n >> 16);
  n *= 9;
  n ^= n >> 4;
  n *= 0x27D4EB2Du;
  n ^= n >> 15;
  state_ = n;
  Step();
}

void RowDraw::Step() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
}

int RowDraw::Next(int range) {
  const auto drawn = static_cast<int>((static_cast<uint64_t>(state_) * static_cast<uint32_t>(range)) >> 32);
  Step();
  return drawn;
}

ViewList SetHeroStayPosIndex(Vector3 center, const ViewList& views, float row_spacing, RowsRunOut run_out) {
  CheckLine(views, run_out);
  if (views.size() == 1) {
    HeroBase& hero = UnitOf(views[0]);
    hero.row = 2, hero.col = 4;
    const Vector3 at = hero.Position();
    hero.SetPosition({at.x, at.y, center.z});
    return views;
  }
  ViewList sorted = views;
  std::ranges::stable_sort(sorted, {}, [](const Ref<UnitView>& view) { return view->hero_model->AtkDistance(); });
  const auto frame = static_cast<uint32_t>(Time::FrameCount());
  ChooseColumns(sorted);
  if (const size_t left_out = ChooseRows(sorted, center, row_spacing, frame); left_out > 0) {
    app::TessalLogger::LogError(
        Format("SetHeroStayPosIndex: a line has {0} rows, so the {1} nearest of its {2} units "
               "keep their rows and places",
               kLineRows, left_out, sorted.size()));
  }
  return sorted;
}

float LineWidth() { return WorldLocal<LineWidthSetting>().width; }
void SetLineWidth(float width) { WorldLocal<LineWidthSetting>().width = width; }

}  // namespace dusk::battle
