// Reading skill rows, and ordering hit schedules.

#include <numeric>

#include "battle/core/battle_service.h"
#include "battle/core/skill/skill_row.h"
#include "battle/core/skill/skill_timing.h"
#include "engine/core/text.h"

namespace dusk::battle {
namespace {

// Slots are numbered from 1 in the column names. A higher count would require the type column of
// each added slot in every row.
constexpr int kEffectSlots = 5;

EffectRow ReadEffect(const ConfigRow& row, int slot, int type, const RuleNames& names) {
  EffectRow effect{
      .index = slot,
      .type = type,
      .target = row.Int(Format(names.effect_target_key, slot)),
      .chance = row.Int(Format("INT_EFX_RANDOM_{0}", slot)),
      .chance_growth = row.Int(Format("INT_EFX_RANDOM_GROW_{0}", slot)),
      .conditions = {row.Int(Format("INT_EFX_{0}_CONDITION1", slot)), row.Int(Format("INT_EFX_{0}_CONDITION2", slot))},
  };
  for (int i = 0; i < EffectRow::kArguments; ++i) {
    // Missing arguments and growths have defaults, unlike the columns above. The names count from
    // 1: `i` = 0 in slot 2 reads `INT_EFX_2_ARG_1`.
    effect.arguments[i] = row.IntOr(Format("INT_EFX_{0}_ARG_{1}", slot, i + 1), -1);
    effect.growths[i] = row.IntOr(Format("INT_EFX_{0}_ARG_{1}_GROW", slot, i + 1), 0);
  }
  return effect;
}

// The cooldown is an integer division: 1500 becomes 1, and 999 becomes 0, which means no cooldown.
SkillRow ReadRow(const ConfigRow& row, BattleService& battle) {
  SkillRow skill{
      .source = row.Source(),
      .cooldown = row.Int("INT_SKILL_CD") / 1000,
      .energy = row.Int("INT_SKILL_ENERGY"),
      .recover_atk = row.Int("INT_RECOVER_ATK_TRI"),
      .recover_hit = row.Int("INT_RECOVER_HIT_TRI"),
      .res_cover_type = row.Int("INT_RESCOVER_TYPE"),
      .action = row.Int("INT_ACTION"),
      .superposition = row.Int("INT_SKILL_SUPERPOSITION"),
      .group = row.Int("INT_GROUP"),
      .trigger = row.Int("INT_SKILL_TRIGGER"),
      .trigger_conditions = {row.Int("INT_SKILL_TRIGGER_VALUE_1"), row.Int("INT_SKILL_TRIGGER_VALUE_2"),
                             row.Int("INT_SKILL_TRIGGER_VALUE_3")},
  };
  for (int slot = 1; slot <= kEffectSlots; ++slot) {
    const int type = row.Int(Format("INT_TYPE_EFX_{0}", slot));
    // The other columns of an empty slot are never read, so they may be absent.
    if (!battle.Is(type, ConstKey::NULL_)) skill.effects.push_back(ReadEffect(row, slot, type, battle.Names()));
  }
  return skill;
}

}  // namespace

std::shared_ptr<const SkillRow> SkillRow::ReadSkill(const ConfigRow& row, BattleService& battle) {
  return std::make_shared<SkillRow>(ReadRow(row, battle));
}

std::shared_ptr<const SkillRow> SkillRow::ReadBuff(int skill_type, const Value& table, BattleService& battle) {
  const ConfigRow row(table, Format("the row of buff {0}", skill_type));
  // Made as a mutable row so that the buff columns can be filled in; callers receive it as const.
  const auto buff = std::make_shared<SkillRow>(ReadRow(row, battle));
  buff->buff_text = row.Text("STR_BATTLE_BUFF_INFO");
  buff->buff_icon = row.Text("STR_BUFF_URL");
  buff->buff_info = row.Int("INT_BUFF_INFO");
  return buff;
}

void SkillTrigger::SortTrigger() {
  const std::vector<float> given = trigger_time_list;
  std::ranges::stable_sort(trigger_time_list);

  // Marks entries whose share an earlier exchange has already placed. Times {3, 1} with shares
  // {30, 70} become {1, 3} with {70, 30} at the first entry; without the mark the second entry
  // would swap them back.
  std::vector<bool> moved(given.size());
  for (size_t from = 0; from < given.size(); ++from) {
    if (moved[from]) continue;
    size_t to = 0;
    while (to < given.size() && (to == from || trigger_time_list[to] != given[from])) ++to;
    // No other position holds this time, so the entry was already in place and keeps its share.
    if (to == given.size()) continue;
    moved[to] = true;
    // The share list may be shorter than the time list; a pair is exchanged only if both entries
    // have a share.
    if (std::max(from, to) < trigger_args_list.size()) std::swap(trigger_args_list[from], trigger_args_list[to]);
  }
}

void SkillInfo::SortTrigger() {
  for (SkillTrigger& trigger : skill_triggers) {
    trigger.SortTrigger();
    // The start value must be a float, as an int would cut the fraction off at every addition. A
    // sum of 100.5 still passes, and a larger one is only logged: the shares stay as they are.
    if (std::accumulate(trigger.trigger_args_list.begin(), trigger.trigger_args_list.end(), 0.0f) >= 101) {
      LogError(Format("{0} 技能Args配置错误，他们的和大于了100", skill_type));
    }
  }
}

void HeroActionSkillListAsset::SortTrigger() {
  for (SkillInfo& info : skill_info_list) info.SortTrigger();
}

}  // namespace dusk::battle
