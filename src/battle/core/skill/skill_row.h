#pragma once
// A row of the skill table, read once and shared by the skills that are made from it.

#include <memory>

#include "battle/core/config.h"

namespace dusk::battle {

class BattleService;

/// The columns of one effect slot that is not empty.
struct EffectRow {
  static constexpr int kArguments = 4;

  /// What each level adds to the argument at this position, from 0.
  int GetSKillGrownValue(size_t position) const { return growths.at(position); }
  /// Ids in the condition table; 0 or less stands for none.
  const std::array<int, 2>& GetEffectConditionValues() const { return conditions; }

  /// From 1 to 5.
  int index = 0;
  int type = 0;
  int target = 0;
  int chance = 0;
  int chance_growth = 0;
  /// -1 where the row has none.
  std::array<int, kArguments> arguments{};
  std::array<int, kArguments> growths{};
  std::array<int, 2> conditions{};
};

struct SkillRow {
  /// Both throw `BadValue` for a row that lacks a key.
  static std::shared_ptr<const SkillRow> ReadSkill(const ConfigRow& row, BattleService& battle);
  static std::shared_ptr<const SkillRow> ReadBuff(int skill_type, const Value& row, BattleService& battle);

  Table source;
  /// Whole seconds: the milliseconds beyond are dropped.
  int cooldown = 0;
  int energy = 0;
  int recover_atk = 0;
  int recover_hit = 0;
  int res_cover_type = 0;
  int action = 0;
  int superposition = 0;
  int group = 0;
  int trigger = 0;
  std::array<int, 3> trigger_conditions{};
  std::vector<EffectRow> effects;

  // Only for buffs.
  std::string buff_text;
  std::string buff_icon;
  int buff_info = 0;
};

}  // namespace dusk::battle
