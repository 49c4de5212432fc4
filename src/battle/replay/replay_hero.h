#pragma once
// One hero of a recorded battle on screen: its entry walk, runs and slides, poses, skill presentations, buffs, bars,
// floating texts and death. It holds no battle rules; the replay player applies the record's values to it. Without a
// model it is a side's invisible carrier of team-bond skills.

#include "battle/core/battle_record.h"
#include "battle/core/vocabulary.h"
#include "battle/view/common/actions.h"
#include "battle/view/common/head_up_bar.h"
#include "battle/view/common/skill_schedules.h"
#include "engine/core/ordered_map.h"

namespace dusk::battle::replay {

/// Effect index to the battle hero ids it hits, in the order in which the indices first appeared.
using RecordTargets = OrderedMap<int, std::vector<int>>;
using RecordDelays = std::map<int, float>;

enum class ReplayState { Idle = 0, Move = 1, Stun = 2, Skill = 3 };

class ReplayHero final : public Component, public IHeroView {
 public:
  static constexpr std::string_view kBuffManName = "Buffman";

  /// Sets the hero up, and starts its walk from the side of the room to its place.
  void Init(const HeroInfo& hero_info, const Ref<Transform>& parent, const Ref<Transform>& global_effect_root,
            const std::string& modle_name);
  /// A carrier of team bonds knows only its model's name.
  void Init(const std::string& model_name) { modle_name = model_name; }
  void InitData(const HeroInfo& hero_info);
  void LoadHeroTop();

  Ref<Animator> GetAnimator() const override { return animator_; }
  std::string GetBundleName() const override { return BundleName(); }
  Transform& FindBone(BoneEnum bone) override { return bones_.Find(*this, bone); }
  Transform& GetHeroTransform() const override { return GetTransform(); }
  void DoHitEffectAction(int skill_type, int effect_index, IHeroView* refer_hero) override;
  BattleService& Battle() const override;

  void EnterIdleState();
  void EnterStunState();
  /// Runs to a record position at the hero's own speed.
  void EnterMoveState(const RecordPos& target_pos);
  /// Slides to a record position in `duration` seconds, its animation untouched.
  void DoMove(const RecordPos& target_pos, float duration);
  void PlayAnimator(int type, const std::string& arg);
  void EnterSkillState(int skill_type, const RecordTargets& targets_map, const RecordDelays& delay_map, bool is_cat);
  /// Turns towards the first enemy among the targets.
  void AdjustFacingByTarget(const RecordTargets& targets_map);

  /// All but the unbreakable ones, unless forced. Floating texts are left alone.
  void StopCasterActions(bool force_stop);
  /// The buff effects of that skill that are on `hero_view`.
  void CheckEndSkill(int skill_type, const IHeroView& hero_view);
  /// Every buff effect that is on `hero_view`.
  void CheckBuffActionList(const IHeroView& hero_view);

  void ShowDamageText(const std::string& dmage, int action_type);
  void AddBuff(const BuffRecord& buff_record);
  /// The first record of that type.
  void RemoveBuff(int buff_type);
  /// Every record of that type.
  void TryRemoveBuff(int skill_type);
  bool IsStun() const { return is_in_stun; }
  void DoCastSkill();
  void DoHeroDead();

  /// Undoes and gives back all that it shows, and the hero object and its bar to their pools.
  void Dispose();
  /// The same for a carrier, whose object is destroyed.
  void FetterHeroDispose();

  std::string BundleName() const;
  int64_t ValidMaxHP() const { return max_hp - fear_hp_; }
  bool IsAtkCamp() const { return IsAttackerHID(battle_hid); }
  int64_t CurHP() const { return cur_hp_; }
  void SetCurHP(int64_t value);
  int Energy() const { return energy_; }
  void SetEnergy(int value);
  int64_t FearHP() const { return fear_hp_; }
  void SetFearHP(int64_t value);
  HeroFacing Facing() const { return hero_facing_; }
  void SetHeroFacing(HeroFacing facing);
  bool EnableTop() const { return enable_top_; }
  void SetEnableTop(bool enable);
  Ref<SceneObject> HeroTop() const { return hero_top_.object.Live(); }
  float HpBarTarget() const { return hero_top_.cut_target; }
  const std::vector<BuffRecord>& BuffList() const { return buff_list_; }
  const std::vector<Ref<ActionBase>>& ActionList() const { return actions_.All(); }
  const std::vector<Ref<ActionBase>>& BuffActionList() const { return buff_actions_.All(); }
  const std::vector<Ref<ActionBase>>& TextActionList() const { return text_actions_.All(); }
  /// The skill types whose presentation it knows, its own and then those shared by buffs.
  std::vector<int> KnownSkillTypes() const;

  Event<> on_start_move_end;
  Event<> on_hero_dead;
  Event<int64_t> on_hp_changed;
  Event<int> on_energy_changed;
  Event<int64_t> on_fear_hp_changed;
  Event<bool> on_cast_skill;

  int hero_type = 0;
  int hero_star = 0;
  std::string modle_name;
  int unit_type = 0;
  int level = 0;
  int battle_hid = 0;
  bool start_move_end = false;
  bool is_dead = false;
  bool is_in_stun = false;
  int64_t max_unit_count = 0;
  int64_t max_hp = 0;
  /// Neither set nor read by the replay.
  int64_t last_hp = 0;
  int max_energy = 1000;
  /// Configured: a thousandth of a scene unit in a thirtieth of a second.
  float move_speed = 4;
  Weak<Transform> global_effect_root;
  /// The battle area of the room: record positions are relative to it.
  Vector3 pos_offset;
  std::vector<std::string> loaded_modle_names;

 private:
  void Awake() override;
  void Update() override;

  Vector3 ScenePoint(const RecordPos& position) const {
    return Vector3{position.at(0), 0, position.at(1)} + pos_offset;
  }
  /// Plays "run" to `target` at the hero's speed, then calls `arrived`.
  void Walk(Vector3 target, Action arrived);
  void Tween(Vector3 target, float duration, Action done);
  void DoReplayStartMove(Vector3 target);
  void ShowBuffIcons();
  /// Calls `done` once every listed skill has been stored.
  void LoadSKillActionViewConfigs(const std::string& model_name, Action done);
  std::shared_ptr<const SkillActionViewConfigs> FindSchedule(int skill_type, bool& is_buff) const;
  void Forget();

  BoneAnchors bones_;
  Weak<Animator> animator_;
  HeadUpBar hero_top_;
  bool enable_top_ = false;
  int64_t fear_hp_ = 0;
  int64_t cur_hp_ = 0;
  int energy_ = 0;
  HeroFacing hero_facing_ = HeroFacing::FacingRight;
  SkillSchedules skill_action_view_map_;
  SkillSchedules buff_skill_action_view_map_;
  std::vector<int> own_skill_types_;
  std::vector<int> buff_skill_types_;
  RunningActions actions_;
  RunningActions buff_actions_;
  RunningActions text_actions_;
  std::vector<BuffRecord> buff_list_;
  std::string sound_tag_;
};

}  // namespace dusk::battle::replay
