/*
 * Supplies the columns that only the squad battle reads from two tables; the shared loaders in
 * BattleTables call these readers with a row and the item to fill.
 */
#include "battle/multi/multi_types.h"

namespace dusk::battle::multi {

void SetUnitConfig(BattleTables& tables, const Value& rows) {
  tables.SetUnitConfigWith(rows, [](const ConfigRow& row, UnitConfigItem& item) {
    item.str_low_model_45 = row.Text("STR_LOW_MODEL_45");
    item.int_attack_distance = row.Int("INT_ATTACK_DISTANCE");
    item.int_move_speed = row.Int("INT_MOVE_SPEED");
  });
}

void SetSkilltargetConfig(BattleTables& tables, const Value& rows) {
  // Each argument column keeps its own field, so INT_EFX_3_ARG lands in int_efx_3_arg.
  tables.SetSkilltargetConfigWith(rows, [](const ConfigRow& row, BaseSkillTargetConfig& item) {
    item.int_efx_1_arg = row.Int("INT_EFX_1_ARG");
    item.int_efx_2_arg = row.Int("INT_EFX_2_ARG");
    item.int_efx_3_arg = row.Int("INT_EFX_3_ARG");
    item.int_efx_4_arg = row.Int("INT_EFX_4_ARG");
    item.int_efx_5_arg = row.Int("INT_EFX_5_ARG");
  });
}

}  // namespace dusk::battle::multi
