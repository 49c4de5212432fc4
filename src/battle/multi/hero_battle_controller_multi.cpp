#include "battle/multi/hero_battle_controller_multi.h"

#include "battle/core/battle_scene.h"
#include "battle/core/unit/hero_base.h"
#include "battle/multi/battle_util_multi.h"
#include "engine/core/types/convert.h"
#include "engine/scene/loop/world.h"
#include "engine/scene/scene_object.h"

namespace dusk::battle::multi {
namespace {

constexpr std::string_view kRoot = "Battle45Root";

struct Current {
  Weak<HeroBattleControllerMulti> controller;
  bool is_in_battle = false;
};

/// The slots of `config_tables_`.
enum TableSlot : size_t {
  kBattleProperty,
  kBattlePropertyRange,
  kSkillConditon,
  kGame,
  kEnergy,
  kUnit,
  kBuffGroup,
  kSkilltarget,
};

}  // namespace

Ref<HeroBattleControllerMulti> HeroBattleControllerMulti::Instance() {
  const Current& current = WorldLocal<Current>();
  if (!current.controller && current.is_in_battle) {
    BattleContainer();
    SceneObject::Create("HeroBattleController", BattleNode("TEMP", kRoot))->AddComponent<HeroBattleControllerMulti>();
  }
  return current.controller.Live();
}

Ref<HeroBattleControllerMulti> HeroBattleControllerMulti::TryGetInstance() {
  return WorldLocal<Current>().controller.Live();
}

bool HeroBattleControllerMulti::IsInBattle() { return WorldLocal<Current>().is_in_battle; }
void HeroBattleControllerMulti::SetIsInBattle(bool in_battle) { WorldLocal<Current>().is_in_battle = in_battle; }

void HeroBattleControllerMulti::Awake() {
  WorldLocal<Current>().controller = this;
  hero_top_ui_ = &BattleNode("Root/BattleHUD/HeroTopHud", kRoot).GetSceneObject();
  BattleContainer();
  is_battle_over_ = is_battle_start_ = false;
  BattleUtilMulti& util = BattleUtilMulti::Instance();
  hero_root_ = SceneObject::Create("HeroRoot", util.TempNode())->GetTransform();
  skill_trigger_args_by_time_.triger_type = util.GetConst(ConstKey::TRI_TIME_NEW);
}

void HeroBattleControllerMulti::OnDestroy() {
  Weak<HeroBattleControllerMulti>& controller = WorldLocal<Current>().controller;
  if (controller == this) controller = nullptr;
  BattleController::OnDestroy();
  config_tables_ = {};
  fetter_hero_view_atk_ = fetter_hero_view_def_ = nullptr;
  enumerator_ = delay_stop_battle_ = cloaking_flash_ = {};
}

void HeroBattleControllerMulti::SetBattlePropertyConfig(const Value& rows) {
  tables.SetBattlePropertyConfig(rows);
  config_tables_[kBattleProperty] = rows.As<Table>();
}

void HeroBattleControllerMulti::SetBattlePropertyRangeConfig(const Value& rows) {
  tables.SetBattlePropertyRangeConfig(rows);
  config_tables_[kBattlePropertyRange] = rows.As<Table>();
}

void HeroBattleControllerMulti::SetSkillConditonConfig(const Value& rows) {
  tables.SetSkillConditonConfig(rows);
  config_tables_[kSkillConditon] = rows.As<Table>();
}

void HeroBattleControllerMulti::SetGameConfig(const Value& rows) {
  tables.SetGameConfig(rows);
  config_tables_[kGame] = rows.As<Table>();
}

void HeroBattleControllerMulti::SetEnergyConfig(const Value& rows) {
  tables.SetEnergyConfig(rows);
  config_tables_[kEnergy] = rows.As<Table>();
}

void HeroBattleControllerMulti::SetUnitConfig(const Value& rows) {
  multi::SetUnitConfig(tables, rows);
  config_tables_[kUnit] = rows.As<Table>();
}

void HeroBattleControllerMulti::SetBuffGroupConfig(const Value& rows) {
  tables.SetBuffGroupConfig(rows);
  config_tables_[kBuffGroup] = rows.As<Table>();
}

void HeroBattleControllerMulti::SetSkilltargetConfig(const Value& rows) {
  multi::SetSkilltargetConfig(tables, rows);
  config_tables_[kSkilltarget] = rows.As<Table>();
}

bool HeroBattleControllerMulti::HaveNextBattle() const {
  return enemy_all_hero_model_list_.contains(cur_wave_index_ + 1);
}

bool HeroBattleControllerMulti::IsCurWaveEnemyAllDead() const {
  const auto wave = enemy_all_hero_model_list_.find(cur_wave_index_);
  return wave == enemy_all_hero_model_list_.end() ||
         std::ranges::all_of(wave->second, [](const Ref<HeroBase>& hero) { return !hero || hero->IsDead(); });
}

}  // namespace dusk::battle::multi
