#include "battle/multi/multi_types.h"

namespace dusk::battle::multi {

void SetUnitConfig(BattleTables& tables, const Value& rows) {
  const auto read = [](const ConfigRow& row) {
    return UnitConfigItem{
        .const_type = row.Int("CONST_TYPE"),
        .int_units_type = row.Int("INT_UNITS_TYPE"),
        .str_low_model_45 = row.Text("STR_LOW_MODEL_45"),
        .int_attack_distance = row.Int("INT_ATTACK_DISTANCE"),
        .int_move_speed = row.Int("INT_MOVE_SPEED"),
    };
  };
  OverlayConfig(tables.unit_config_map, ReadConfigTable(rows, "UnitConfig", "CONST_TYPE", read));
}

void SetSkilltargetConfig(BattleTables& tables, const Value& rows) {
  const auto read = [](const ConfigRow& row) {
    return BaseSkillTargetConfig{
        .const_target_team_side = row.Int("CONST_TARGET_TEAM_SIDE"),
        .const_target_type = row.Int("CONST_TARGET_TYPE"),
        .int_target_range = 0,
        .int_range_type = row.Int("INT_RANGE_TYPE"),
        .int_target_num = row.Int("INT_TARGET_NUM"),
        .const_target_attr = row.Int("CONST_TARGET_ATTR"),
        .const_target_attr_standard = row.Int("CONST_TARGET_ATTR_STANDARD"),
        .const_target_except = row.Int("CONST_TARGET_EXCEPT"),
        .int_efx_1_arg = row.Int("INT_EFX_1_ARG"),
        .int_efx_2_arg = row.Int("INT_EFX_2_ARG"),
        .int_efx_3_arg = row.Int("INT_EFX_3_ARG"),
        .int_efx_4_arg = row.Int("INT_EFX_4_ARG"),
        .int_efx_5_arg = row.Int("INT_EFX_5_ARG"),
    };
  };
  OverlayConfig(tables.skill_target_config_map, ReadConfigTable(rows, "SkilltargetConfig", "INT_TARGET_ID", read));
}

}  // namespace dusk::battle::multi
