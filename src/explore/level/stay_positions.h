#pragma once
// The exploration places its lines with the battle's own placement.

#include "battle/core/stay_positions.h"

namespace dusk::explore {

using battle::RowDraw;
using battle::SetHeroStayPosIndex;

}  // namespace dusk::explore
