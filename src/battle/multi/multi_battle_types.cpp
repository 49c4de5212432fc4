#include "battle/multi/battle_util_multi.h"
#include "battle/multi/hero_battle_controller_multi.h"
#include "battle/multi/skill/skill_multi.h"
#include "battle/multi/unit/hero_base_multi.h"
#include "engine/core/types/describe.h"

namespace dusk::battle::multi {
namespace {

/// The words that the squad battle shares with every battle, under its own names.
void RegisterVocabulary(TypeRegistry& types) {
  types.Alias<HeroCamp>("MultiBattle.Core.HeroCamp");
  types.Alias<BattleResult>("MultiBattle.Core.BattleResult");
  types.Alias<DamageType>("MultiBattle.Core.DamageType");
  types.Alias<HeroFacing>("MultiBattle.Core.HeroFacing");
  types.Alias<HeroState>("MultiBattle.Core.HeroState");
  types.Alias<BattleSkillConditionItem>("MultiBattle.Core.BattleSkillConditionItem");
  types.Alias<BattlePropertyRange>("MultiBattle.Core.BattlePropertyRange");
  types.Alias<EnergyConfigItem>("MultiBattle.Core.EnergyConfigItem");
  types.Alias<UnitConfigItem>("MultiBattle.Core.UnitConfigItem");
  types.Alias<BuffGroupItem>("MultiBattle.Core.BuffGroupItem");
  types.Alias<BaseSkillTargetConfig>("MultiBattle.Core.BaseSkillTargetConfig");
  types.Alias<UnitRestrainConfig>("MultiBattle.Core.UnitRestrainConfig");
  types.Alias<UnitRestrainItem>("MultiBattle.Core.UnitRestrainItem");
  types.Alias<UnitRestrain>("MultiBattle.Core.UnitRestrain");
}

/// The tables can only be written.
Value NoTable(HeroBattleControllerMulti&) { return {}; }

void RegisterController(TypeRegistry& types) {
  using Controller = HeroBattleControllerMulti;
  types.Class<Controller, BattleController>("MultiBattle.Core.HeroBattleControllerMulti")
      .StaticProperty("Instance", &Controller::Instance)
      .StaticProperty("IsInBattle", &Controller::IsInBattle, &Controller::SetIsInBattle)
      .Property("BattlePropertyConfig", &NoTable, &Controller::SetBattlePropertyConfig)
      .Property("BattlePropertyRangeConfig", &NoTable, &Controller::SetBattlePropertyRangeConfig)
      .Property("SkillConditonConfig", &NoTable, &Controller::SetSkillConditonConfig)
      .Property("GameConfig", &NoTable, &Controller::SetGameConfig)
      .Property("EnergyConfig", &NoTable, &Controller::SetEnergyConfig)
      .Property("UnitConfig", &NoTable, &Controller::SetUnitConfig)
      .Property("BuffGroupConfig", &NoTable, &Controller::SetBuffGroupConfig)
      .Property("SkilltargetConfig", &NoTable, &Controller::SetSkilltargetConfig)
      .Property("HeroMoveSpeed", &Controller::hero_move_speed)
      .Property("IsStopBattle", &Controller::is_stop_battle)
      .Property("DoRecordBattle", &Controller::do_record_battle);
}

}  // namespace

void RegisterMultiBattleTypes(TypeRegistry& types) {
  types.Include(RegisterBattleCoreTypes);
  types.Include(RegisterSkillMultiTypes);
  RegisterVocabulary(types);
  RegisterMultiUnitTypes(types);
  types.Class<BattleUtilMulti, Component>("MultiBattle.Core.BattleUtilMulti");
  RegisterController(types);
}

}  // namespace dusk::battle::multi
