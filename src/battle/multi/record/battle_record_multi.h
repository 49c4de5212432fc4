#pragma once
// The record of a squad battle. A live battle writes nothing into it; its shape is that of the replay's record.

#include <string>
#include <vector>

#include "engine/core/object.h"

namespace dusk::battle::multi {

/// x, y and z.
using Pos3 = std::vector<float>;

struct HeroInfo {
  HeroInfo() = default;
  HeroInfo(int battle_hid, int hero_type, int64_t hp, int atk, int def, int unit_type, int max_unit_count,
           Pos3 position, int level);

  int hero_id = 0;
  int type = 0;
  int star = 0;
  int64_t hp = 0;
  int atk = 0;
  int def = 0;
  int unit_type = 0;
  int max_unit_count = 0;
  Pos3 pos3 = Pos3(3);
  int level = 0;
};

struct TextAction {
  int hid = 0;
  int action_type = 0;
  std::string text;
  float time = 0;
};
struct HPRecord {
  int hid = 0;
  int64_t curr_value = 0;
  float time = 0;
  int64_t max_value = 0;
};
struct EndSkillRecord {
  int hid = 0;
  int skill_type = 0;
  float time = 0;
};
struct EnergyRecord {
  int hid = 0;
  int curr_value = 0;
  float time = 0;
};
struct FearRecord {
  int hid = 0;
  int cur_value = 0;
  float time = 0;
};
struct EffectTarget {
  int index = 0;
  std::vector<int> targets;
  float delay = 0;
};
struct SkillRecord {
  int hid = 0;
  int skill_type = 0;
  std::vector<EffectTarget> effect_target_list;
  bool is_cat = false;
  float time = 0;
};
struct StunRecord {
  int hid = 0;
  float time = 0;
};
struct FrozenRecord {
  int hid = 0;
  float time = 0;
};
struct RunRecord {
  int hid = 0;
  Pos3 pos3 = Pos3(3);
  float time = 0;
};
struct IdleRcord {
  int hid = 0;
  float time = 0;
};
struct BunkerRecord {
  int hid = 0;
  float time = 0;
  std::vector<int> targets;
};
struct BuffRecord {
  int hid = 0;
  float time = 0;
  int buff_type = 0;
  float duration = 0;
};
struct AnimatorRecord {
  int hid = 0;
  float time = 0;
  std::string ani_arg;
  int ani_type = 0;
};
struct MoveRecord {
  int hid = 0;
  float time = 0;
  Pos3 pos3 = Pos3(3);
  float duration = 0;
};
struct StopRecord {
  int hid = 0;
  float time = 0;
};

/// A readable line about one effect.
struct BattleLogInfo {
  int hero_id = 0;
  int hero_type = 0;
  std::string hero_name;
  int skill_id = 0;
  std::string effect_name;
  int effect_value = 0;
  int target_hero_id = 0;
  int target_hero_type = 0;
  std::string target_hero_name;
};

/// Never written by a live battle, so it stays empty; scripts read it as the replay's record.
class BattleRecord final : public Object {
 public:
  void AddHero(HeroInfo hero_info) { hero_list.push_back(std::move(hero_info)); }
  /// Indented JSON, the fields' names as keys.
  std::string ToString() const;

  std::vector<BuffRecord> buff_list;
  std::vector<BunkerRecord> bunker_list;
  std::vector<HeroInfo> hero_list;
  std::vector<TextAction> text_list;
  std::vector<SkillRecord> skill_list;
  std::vector<StunRecord> stun_list;
  std::vector<IdleRcord> idle_list;
  std::vector<RunRecord> run_list;
  std::vector<HPRecord> hp_list;
  std::vector<EnergyRecord> energy_list;
  std::vector<FearRecord> fear_list;
  std::vector<FrozenRecord> frozen_list;
  std::vector<AnimatorRecord> animator_list;
  std::vector<MoveRecord> move_list;
  std::vector<StopRecord> stop_list;
  std::vector<EndSkillRecord> end_skill_list;
  int record_type = 0;
};

/// The squad battle's record, made on first use; it goes with the world.
BattleRecord& SquadBattleRecord();

}  // namespace dusk::battle::multi
