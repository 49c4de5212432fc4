#pragma once
// The script of one finished battle as the game server recorded it: who fought, where they stood, and every visible
// event of the fight, each stamped with the replay time in seconds at which it becomes due.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace dusk::battle {

/// A record that cannot be read. Nothing that reads one has changed anything by then.
class InvalidRecord : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// x and z in scene units, relative to the battle area of the room shown; further numbers are ignored.
using RecordPos = std::vector<float>;
/// How far from the battle area x and z may lie. A room is some ten units across and its heroes walk in from twelve
/// away, so this leaves any layout room, while a walk to a point far beyond would keep a replay from ever starting.
inline constexpr float kMostRecordDistance = 64;

struct HeroInfo {
  HeroInfo() = default;
  HeroInfo(int battle_hid, int hero_type, int hp, int atk, int def, int unit_type, int max_unit_count,
           RecordPos position, int level);

  int hero_id = 0;
  /// The key of the hero's star configuration: its model and move speed.
  int type = 0;
  int star = 0;
  /// Maximum and starting hit points.
  int64_t hp = 0;
  int atk = 0;
  int def = 0;
  /// The unit constant type, which chooses the unit-type icon.
  int unit_type = 0;
  int max_unit_count = 0;
  /// Where the entry walk ends.
  RecordPos pos3;
  int level = 0;
};

/// A floating text, drawn in the style of the damage type `action_type`.
struct TextAction {
  /// A number or a word or two over a hero: each byte more is drawn while the text floats.
  static constexpr size_t kMostTextBytes = 64;

  int hid = 0;
  int action_type = 0;
  std::string text;
  float time = 0;
};

/// The targets of one effect of a skill, in hit order, and the seconds between one target and the next.
struct EffectTarget {
  int index = 0;
  std::vector<int> targets;
  float delay = 0;
};

struct SkillRecord {
  int hid = 0;
  int skill_type = 0;
  std::vector<EffectTarget> effect_target_list;
  /// An ultimate, shown over the mask.
  bool is_cat = false;
  float time = 0;
};

/// The entries that say no more than who and when.
struct HeroMoment {
  int hid = 0;
  float time = 0;
};
struct StunRecord : HeroMoment {};
struct IdleRcord : HeroMoment {};
/// Carried, never shown.
struct FrozenRecord : HeroMoment {};
/// Cuts the hero's breakable presentation off.
struct StopRecord : HeroMoment {};

/// Runs there at the hero's own speed.
struct RunRecord {
  int hid = 0;
  RecordPos pos3;
  float time = 0;
};

/// A `max_value` other than 0 is the new maximum, set first.
struct HPRecord {
  int hid = 0;
  int64_t curr_value = 0;
  float time = 0;
  int64_t max_value = 0;
};

struct EnergyRecord {
  int hid = 0;
  int curr_value = 0;
  float time = 0;
};

/// The hit points that fear has taken away, which lower the ceiling of the others.
struct FearRecord {
  int hid = 0;
  int cur_value = 0;
  float time = 0;
};

/// `ani_type` 1 plays the state `ani_arg`, 2 sets it as a trigger; any other does nothing.
struct AnimatorRecord {
  int hid = 0;
  float time = 0;
  std::string ani_arg;
  int ani_type = 0;
};

/// Slides there in `duration` seconds, its animation untouched.
struct MoveRecord {
  int hid = 0;
  float time = 0;
  RecordPos pos3;
  float duration = 0;
};

/// The buff ends, and with it the presentation of the buff skill laid on the hero.
struct EndSkillRecord {
  int hid = 0;
  int skill_type = 0;
  int buff_type = 0;
  float time = 0;
};

/// A shot of the bunker tower; `hid` is not read.
struct BunkerRecord {
  int hid = 0;
  float time = 0;
  std::vector<int> targets;
};

/// `buff_type` is a skill type, whose configuration gives the icon.
struct BuffRecord {
  int hid = 0;
  float time = 0;
  int buff_type = 0;
  float duration = 0;
};

/// One logged battle action.
struct BattleLogInfo {
  BattleLogInfo() = default;
  BattleLogInfo(int hero_id, int hero_type, std::string hero_name, int skill_id, std::string effect_name,
                int effect_value, int target_hero_id, int target_hero_type, std::string target_hero_name);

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

/// The event lists of a battle's record, in the order in which they are stored. Each kind of battle has its own
/// heroes, runs, slides and ends of skills; all other entries are the same for both.
template <class Hero, class Run, class Move, class EndSkill>
struct BattleEventLists {
  std::vector<BuffRecord> buff_list;
  std::vector<BunkerRecord> bunker_list;
  std::vector<Hero> hero_list;
  std::vector<TextAction> text_list;
  std::vector<SkillRecord> skill_list;
  std::vector<StunRecord> stun_list;
  std::vector<IdleRcord> idle_list;
  std::vector<Run> run_list;
  std::vector<HPRecord> hp_list;
  std::vector<EnergyRecord> energy_list;
  std::vector<FearRecord> fear_list;
  std::vector<FrozenRecord> frozen_list;
  std::vector<AnimatorRecord> animator_list;
  std::vector<Move> move_list;
  std::vector<StopRecord> stop_list;
  std::vector<EndSkill> end_skill_list;

  void AddHero(Hero hero_info) { hero_list.push_back(std::move(hero_info)); }
};

/// Within each list the entries stand in the order in which they are applied, and their times do not decrease.
struct BattleRecord : BattleEventLists<HeroInfo, RunRecord, MoveRecord, EndSkillRecord> {
  /// The ids that name each side's invisible carrier of team-bond skills.
  static constexpr int kAttackFetterHID = 1001;
  static constexpr int kDefendFetterHID = 1002;
  /// A compressed record that inflates to more than this many bytes is refused.
  static constexpr size_t kMostRecordBytes = size_t{64} << 20;
  /// The effects of a skill, and the targets of one effect or of a shot, that a record may name; a target may be hit
  /// more than once.
  static constexpr size_t kMostEffects = 32;
  static constexpr size_t kMostTargets = 64;

  /// Reads the JSON text. Absent members keep their defaults.
  static BattleRecord Parse(std::string_view json);
  /// The text of a gzip stream. Throws `InvalidRecord` for a stream that is damaged, cut short or too large.
  static std::string Decompress(std::string_view gzip);

  /// Indented JSON in the layout that `Parse` reads.
  std::string ToString() const;

  /// Role ids of the players of each side.
  std::vector<int64_t> attacker_rid;
  std::vector<int64_t> defender_rid;
  /// 0 or less: a battle in the wild; above 0: at the ruins, before a bunker tower.
  int record_type = 0;
};

/// The side of a battle hero id: its leading decimal digit, or the id itself when it is below 10. 1 is the attackers.
int CampDigit(int battle_hid);
inline bool IsAttackerHID(int battle_hid) { return CampDigit(battle_hid) == 1; }

}  // namespace dusk::battle
