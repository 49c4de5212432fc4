#pragma once
// The words of the squad battle: its enumerations, its trigger record and the readers of its eight tables. They are
// the core's, which scripts meet under "MultiBattle.Core" as well.

#include "battle/core/config.h"
#include "battle/core/event_bus.h"
#include "battle/core/vocabulary.h"

namespace dusk::battle::multi {

using battle::BattleResult;
using battle::DamageType;
using battle::HeroCamp;
using battle::HeroFacing;
using battle::HeroState;
using battle::SkillTriggerArgs;

/// A configured distance divided by this gives scene units.
inline constexpr float SCENE_TO_CONFIG_DISTANCE_SCALE = battle::ENGINE_TO_CONFIG_DISTANCE_SCALE;
using battle::CONFIG_PERCENT_SCALE;

// Six of the eight tables read as in every battle. These two have columns of the squad battle's own; each reads the
// whole table before it changes anything, adds to the map, and lets a newer row win.
/// Also the soldiers' model, reach and pace.
void SetUnitConfig(BattleTables& tables, const Value& rows);
/// The shapes' sizes in place of the range, which stays 0.
void SetSkilltargetConfig(BattleTables& tables, const Value& rows);

}  // namespace dusk::battle::multi
