/*
 * Builds squad units from configuration rows. Heroes and monsters first read their numbers through
 * the core and then share `Arm`, which adds energy, skills, AI and distances; the carrier of team
 * bonds only creates skills. The monster keeps its row because its battle properties are read from
 * it.
 */
#include "battle/multi/unit/hero_kinds_multi.h"

#include "battle/multi/unit/ai_multi.h"

namespace dusk::battle::multi {

// Expects the unit's numbers to be read already. `stats` is the star row for heroes and the
// monster row for monsters; the search range comes from a battle-wide constant instead.
void HeroBaseMulti::Arm(const ConfigRow& unit_row, const ConfigRow& stats) {
  SetEnergy(stats.Int("INT_INITIAL_ENERGY"));
  CreateSkills(unit_row.Child("SkillConfigs"), false);
  energy_config = Battle().GetEnergyConfig(stats.Int("CONST_REVOVER_ENERGY"));
  // It finds the ultimate among the skills.
  ai_ = New<AIBattleMulti>(*this);
  // At 1000 configured units to a scene unit, 2500 becomes 2.5.
  SetAtkDistance(static_cast<float>(stats.Int("INT_ANGLE_DISTANCE")) / SCENE_TO_CONFIG_DISTANCE_SCALE);
  searching_range =
      static_cast<float>(Battle().GetConfigValue(ConstKey::HERO_DISTANCE)) / SCENE_TO_CONFIG_DISTANCE_SCALE;
}

// The base is constructed before the members, so the model name is taken from `source_data` and
// not from the stored star row.
HeroNormalMulti::HeroNormalMulti(const ConfigRow& source_data)
    : HeroBaseMulti(HeroTypeEnum::Normal, source_data.Int("BattleHID"),
                    source_data.Child("HeroStarConfig").Text("STR_MOD")),
      hero_main_config_(source_data.Child("HeroMainConfig")),
      hero_star_config_(source_data.Child("HeroStarConfig")) {
  ReadHeroRow(source_data);
  Arm(source_data, hero_star_config_);
}

void HeroNormalMulti::CreateBattleProperties() { CopyConfiguredProperties(); }

HeroMonsterMulti::HeroMonsterMulti(const ConfigRow& source_data)
    : HeroBaseMulti(HeroTypeEnum::Monster, source_data.Int("BattleHID"),
                    source_data.Child("MonsterConfig").Text("STR_MOD")),
      monster_config_(source_data.Child("MonsterConfig")),
      monster_main_config_(source_data.Child("MonsterMainConfig")) {
  ReadMonsterRow(source_data, monster_config_);
  Arm(source_data, monster_config_);
}

void HeroMonsterMulti::CreateBattleProperties() { ReadMonsterProperties(monster_config_); }

HeroEmptyMulti::HeroEmptyMulti(const ConfigRow& source_data, std::string model_name, int battle_hid)
    : HeroBaseMulti(HeroTypeEnum::Empty, battle_hid, std::move(model_name)) {
  // Skips `Arm`, so no AI is created, and passes the row itself instead of its "SkillConfigs"
  // child.
  CreateSkills(source_data, true);
}

}  // namespace dusk::battle::multi
