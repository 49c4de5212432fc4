#pragma once
// The places that units were given in their battle lines, in the order of the views, for tests to compare.

#include <vector>

#include "battle/core/battle_controller.h"
#include "battle/core/unit/hero_base.h"
#include "battle/core/unit/unit_view.h"

namespace dusk::battle {

inline std::vector<int> Columns(const ViewList& views) {
  std::vector<int> columns;
  for (const auto& view : views) columns.push_back(view->hero_model->col);
  return columns;
}

inline std::vector<int> Rows(const ViewList& views) {
  std::vector<int> rows;
  for (const auto& view : views) rows.push_back(view->hero_model->row);
  return rows;
}

}  // namespace dusk::battle
