#pragma once
// One unit of a battle: a hero or a monster with its troop, or the bodiless carrier of a side's team bonds.

#include <deque>

#include "battle/core/battle_service.h"
#include "battle/core/skill/buff.h"
#include "battle/core/unit/effect_entity.h"
#include "battle/core/unit/out_put_recorder.h"
#include "battle/core/unit/states.h"

namespace dusk::battle {

using SkillList = std::vector<Ref<SkillBase>>;
using BuffList = std::vector<Ref<SkillBuff>>;

/// It owns its skills, its AI, the buffs on it and the bullets it has fired. A dead unit ignores damage, healing and
/// writes of its hit points, defence and position.
class HeroBase : public Object {
 public:
  enum class HeroTypeEnum { Normal = 0, Monster = 1, Empty = 2 };

  BattleService& Battle() const { return *battle_; }
  HeroTypeEnum HeroEnum() const { return hero_enum_; }
  const std::string& ModleName() const { return modle_name_; }
  /// The folder of the model's assets.
  std::string BundleName() const;

  HeroCamp Camp() const { return hero_camp_; }
  bool IsAtkCamp() const { return hero_camp_ == HeroCamp::Atk; }
  bool IsDefCamp() const { return hero_camp_ == HeroCamp::Def; }
  bool CompareCamp(const HeroBase& other) const { return hero_camp_ == other.hero_camp_; }
  /// Units are told apart by their battle ids. False for null.
  bool IsSameUnit(const HeroBase* other) const { return other && other->battle_hid == battle_hid; }
  /// Whether it casts its ultimate unasked, as defenders always do.
  bool IsAutoBattle() const { return IsDefCamp() || is_auto_battle_; }
  void SetIsAutoBattle(bool automatic) { is_auto_battle_ = automatic; }
  /// The class of its troop type; -1 while the unit table does not list that.
  int UnitsType() const;

  // Where it stands is up to the kind of battle.
  virtual Vector3 Position() const = 0;
  virtual void SetPosition(Vector3 position) = 0;
  virtual void AdjustFacingByTarget(const HeroBase& target) = 0;
  /// Its troop charges with it while it dashes. A unit without a troop has nobody to tell.
  virtual void DoRush(bool /*is_rush*/) {}
  HeroFacing Facing() const { return hero_facing_; }
  void SetFacing(HeroFacing facing);
  /// In scene units.
  float AtkDistance() const { return atk_distace_; }
  void SetAtkDistance(float distance);
  float HalfColliderRange() const { return collider_range * 0.5f; }

  // Battle properties: the value at creation, with the changes of buffs and those from before the battle. Not clamped.
  virtual void CreateBattleProperties() = 0;
  int GetBattleProperty(ConstKey property) const;
  int GetBattleProperty(std::string_view name) const;
  /// Sets the property to 0 in both maps, where they hold it.
  void ClearBattleProperty(std::string_view name);
  /// By property constant.
  const ConfigMap<int>& BattlePropertyMap() const { return battle_property_map_; }
  const ConfigMap<int>& ChangedPropertyMap() const { return changed_property_map_; }
  float GetAtk() const;
  float GetDef() const;
  int DEF() const { return def_; }
  void SetDEF(int def);

  // Hit points. Fear is a part of the maximum that cannot be healed.
  bool IsDead() const { return is_dead_; }
  /// Raises `on_hero_dead` each time; death also ends its pause and disposes of its bullets.
  void SetIsDead(bool dead);
  int MaxHP() const;
  int ValidMaxHP() const { return MaxHP() - fear_hp_; }
  int CurHP() const { return cur_hp_; }
  void SetCurHP(int hit_points);
  int FearHP() const { return fear_hp_; }
  void SetFearHP(int hit_points);
  /// Takes the magnitude of what the shields leave of `change`, and raises the triggers of damage and death.
  virtual void DoDmage(EffectBase& effect, int change, int dmage_type);
  void DoHeal(EffectBase& effect, int heal);
  /// Damage from outside any skill: no triggers, and nobody to credit. It leaves at least `least_hp` hit points, and
  /// fear no closer than that to the maximum.
  void DoTrapDamage(int change, int fear_change, int least_hp);
  /// `death_protect` leaves one hit point.
  void DoTrapDamage(int change, int fear_change, bool death_protect) {
    DoTrapDamage(change, fear_change, death_protect ? 1 : 0);
  }
  /// What the shields of its buffs leave of `dmg`, oldest shield first.
  int CaculateShield(int dmg);
  /// Raises the current hit points by a share of themselves.
  void AddMaxHp(int per_ten_thousand);
  void FixCurHp() { SetCurHP(std::min(cur_hp_, MaxHP())); }
  void Resurrection(int hit_points);
  void ClearFear(int per_ten_thousand);
  int StaDoDmage() const { return dmage_output->Value(); }
  int StaDoHeal() const { return heal_output->Value(); }
  /// Brought up to date by each call.
  std::shared_ptr<const TroopScale> Scale();

  int Energy() const { return energy_; }
  void SetEnergy(int energy);
  void AddAtkEnergy() { SetEnergy(Plus(energy_, energy_config.int_recover_atk)); }
  void AddKillEnergy() { SetEnergy(Plus(energy_, energy_config.int_recover_kill)); }
  void AddWinEnergy() { SetEnergy(Plus(energy_, energy_config.int_recover_intrelude)); }
  /// The share of one hit out of `count`.
  void AddHitEnergy(int count);
  /// The same with a floating text.
  void AddSkillEnergy(int add);

  // Buffs count from the moment they are hosted until the unit's next frame drops them, begun or not, flagged or not.
  const BuffList& Buffs() const { return buff_list_; }
  bool IsStun() const { return AnyBuff(&SkillBuff::IsStunBuff); }
  bool IsFrozen() const { return AnyBuff(&SkillBuff::IsFrozenBuff); }
  bool IsSilent() const { return AnyBuff(&SkillBuff::IsSilentBuff); }
  bool IsBlind() const { return AnyBuff(&SkillBuff::IsBlind); }
  bool IsUnDmage() const { return AnyBuff(&SkillBuff::IsUndmage); }
  bool IsNoHPRecover() const { return AnyBuff(&SkillBuff::IsNoHpRecoverBuff); }
  bool IsForceAttack() const { return AnyBuff(&SkillBuff::IsForceAttackBuff); }
  bool HaveEffectBuff(int effect_type) const;
  int GetMarkBuffCount(int group) const;
  int GetIgnoreDef(int category) const;
  int GetExtraTruckEnergy() const;
  int GetCastDmageFearValue() const;
  int GetCastHealClearFearValue() const;
  /// False when one of its buffs makes it immune to `buff`.
  bool CanAddBuff(const SkillBuff& buff) const;
  /// False when the unit is immune to it.
  bool AddBuffSkillToHost(SkillBuff& buff);
  /// A buff of level 1 that it casts itself, for hundredths of a second.
  void AddBuffToSelf(int buff_skill_type, std::shared_ptr<const SkillRow> row, int duration);
  /// With `remove` they are all flagged as well.
  BuffList GetSkillBuffsByGroup(int group, bool remove);
  void RemoveLastBuffEffect();

  Ref<HeroBase> ForceAttackTarget() const { return force_attack_target_; }
  Ref<SkillBase> ForceAttackBuff() const { return force_attack_buff_; }
  /// The forced target while it lives, otherwise null.
  HeroBase* LivingForcedTarget() const;
  /// Without a target it ends the forcing, if that came from `buff`.
  virtual void SetForceAttackTarget(SkillBase* buff, HeroBase* target);

  const std::vector<SkillList>& SkillGroupList() const { return skill_group_list_; }
  void SetSkillGroupList(std::vector<SkillList> groups);
  /// The skill that starts its ultimate; empty when it has none.
  Ref<SkillBase> SkillCatEntry() const;
  std::vector<int> GetAllSkills() const;
  /// Each type once, with those of the buffs that its team bonds can add.
  std::vector<int> GetAllSkillTypes() const;
  void SetSkillInfo(const HeroActionSkillListAsset& skills);
  /// Begins its first skill of that type, which from then on runs for 0.3 s.
  void CallSkill(int skill_type);
  void AddToSkillQueue(SkillBase& skill);
  const std::deque<Ref<SkillBase>>& ToRunningSKillQueue() const { return to_running_skill_queue_; }
  /// Empty when none waits.
  Ref<SkillBase> TakeQueuedSkill();
  /// Takes the normal attacks out of the queue; the other skills keep their order.
  void ClearNormalSkill();
  void AddToRunningSkillList(SkillBase& skill);
  bool IsCatSKillRunning() const;
  void DoCatSkillMaskShow(bool show) { on_cat_skill.RaiseGuarded(show); }
  /// Ends the battle's pause if this unit's ultimate holds it.
  void ReleasePause();

  /// The targets of the last effect that found any. It is that effect's own list, and changes with it.
  HeroList TargetList() const { return target_list_ ? Held(*target_list_) : HeroList(); }
  void SetTargetList(std::shared_ptr<HeroLinks> targets) { target_list_ = std::move(targets); }

  void AddRunningEffectEntity(EffectEntity& entity);
  void DisposeRunningEffectEntity();

  /// One battle frame: the ultimate's readiness, the AI, the troop, the buffs, the running skills, and whether the
  /// troop stands idle. A kind of unit extends the steps that it has more of.
  virtual void OnUpdate();
  /// One engine frame of its bullets and detectors.
  void Update();
  /// Drops buffs, running skills and cooldowns. Hit points and fear stay.
  virtual void OnBattleOver();
  /// Leaves the handlers of `show_hud_text`, `on_hero_cat_skill_hit`, `on_pos_changed` and `on_facing_changed`.
  void ClearAllEventHandle();

  // A handler that fails is logged. It never stops a hit half way, which could leave a unit unable to die.
  /// Raised at death and at resurrection.
  Event<> on_hero_dead;
  /// An effect of an ultimate has damaged it.
  Event<> on_hero_cat_skill_hit;
  Event<int> on_hp_changed;
  /// A floating text, and the icon of a buff.
  Event<const std::string&, const std::string&, DamageType> show_hud_text;
  Event<> on_energy_changed;
  Event<> on_buff_changed;
  Event<> on_fear_hp_changed;
  Event<> on_pos_changed;
  Event<> on_facing_changed;
  /// Its ultimate starts or stops showing.
  Event<bool> on_cat_skill;
  Event<> on_cat_skill_useable_changed;

  /// Unique in a battle.
  int battle_hid = 0;
  int hero_type = 0;
  int hero_function = 0;
  int hero_star = 0;
  int level = 0;
  int atk = 0;
  int unit_type = 0;
  /// The soldiers of the full troop.
  int max_unit_count = 0;
  /// Thousandths of a scene unit in a frame.
  float move_speed = 1;
  /// The width of its body in scene units.
  float collider_range = 0.5f;
  /// From 1 for close combat upwards; follows `SetAtkDistance`. This and the slot are for whoever forms the lines.
  int atk_distance_range = 1;
  int row = 0;
  int col = 0;

  int max_energy = 1000;
  EnergyConfigItem energy_config;
  /// Out of cooldown, with energy enough.
  bool can_use_cat_skill = false;
  /// The player has asked for the ultimate.
  bool use_cat_skill = false;
  /// Makes the running skill state end.
  bool is_break_action = false;

  /// Of the skill that began last, for its view.
  TargetMap target_map;
  DelayMap delay_map;
  /// Damage stored up for a later rush or release.
  int record_dmage = 0;
  /// Before the last damage or healing.
  int last_hp = 0;

  int sta_be_hurt = 0;
  int sta_be_heal = 0;
  Ref<OutPutRecorder> dmage_output = New<OutPutRecorder>();
  Ref<OutPutRecorder> heal_output = New<OutPutRecorder>();

  /// Empty for the carrier of team bonds.
  const Ref<AIBase>& AI() const { return ai_; }

 protected:
  /// A battle id above 200 makes a defender.
  HeroBase(BattleService& battle, HeroTypeEnum kind, int id, std::string model_name);

  virtual int RangeClassOf(float atk_distance) const = 0;

  /// Folds the "HP_PERCENT" of this moment into the maximum, and fills the hit points.
  void InitHitPoints(int base_hit_points);
  void SetMaxHp(int hit_points) { max_hp_ = hit_points; }
  /// From rows of "Configs" and "Level". With `collect_buff_types` it notes the buffs that the skills can add.
  void CreateSkills(const ConfigRow& groups, bool collect_buff_types);

  // What every battle reads of a row, in the order that counts: the properties, the hit points, then the numbers.
  /// A player's hero, with the changes of its properties from before the battle.
  void ReadHeroRow(const ConfigRow& unit_row);
  /// A monster, whose numbers are in `monster`, its monster row.
  void ReadMonsterRow(const ConfigRow& unit_row, const ConfigRow& monster);
  /// The configured properties. Those that it has already stay as they are.
  void CopyConfiguredProperties();
  /// The numbered properties of a monster row, 0 for those that it lacks.
  void ReadMonsterProperties(const ConfigRow& monster);

  // The steps of a frame, in their order. Only a living unit takes them.
  virtual void UpdateAI();
  /// What the unit's body does in the frame, before its buffs are swept.
  virtual void UpdateTroop() {}
  /// Ends and drops the buffs that have ended or are flagged, from the last to the first.
  virtual void DropEndedBuffs();
  /// Steps the running skills, and ends and drops those that have ended.
  void UpdateRunningSkills();
  /// After all else in the frame.
  virtual void UpdateIdle() {}

  ConfigMap<int> battle_property_map_;
  ConfigMap<int> changed_property_map_;
  Ref<AIBase> ai_;

 private:
  int PropertyValue(int key, std::string_view name) const;
  void AddTroopText(int soldiers, DamageType type);
  int SoldiersLost(int64_t loss, int max_hp) const;
  void RaiseDamageTriggers(EffectBase& effect, int dmage_type);
  void Die();

  bool AnyBuff(bool (SkillBuff::*test)() const) const;
  template <class Value>
  int SumOfBuffs(Value value) const;

  void CreateGroupSkills(const ConfigRow& skill_config, int skill_level, bool is_create_buff_group);
  void UpdateCatSkillReadiness();

  Ref<BattleService> battle_;
  HeroTypeEnum hero_enum_;
  HeroCamp hero_camp_;
  std::string modle_name_;
  HeroFacing hero_facing_ = HeroFacing::FacingRight;
  float atk_distace_ = 1;
  mutable int units_type_ = -1;
  bool is_auto_battle_ = false;

  bool is_dead_ = false;
  int max_hp_ = 0;
  int cur_hp_ = 0;
  int fear_hp_ = 0;
  int def_ = 0;
  int energy_ = 0;
  std::shared_ptr<TroopScale> scale_;

  BuffList buff_list_;
  Weak<HeroBase> force_attack_target_;
  Weak<SkillBase> force_attack_buff_;
  std::shared_ptr<HeroLinks> target_list_;

  std::vector<SkillList> skill_group_list_;
  std::vector<int> skill_buff_types_;
  mutable Ref<SkillBase> skill_cat_entry_;
  std::deque<Ref<SkillBase>> to_running_skill_queue_;
  SkillList running_skill_list_;
  std::vector<Ref<EffectEntity>> running_effect_entity_;
};

void RegisterUnitTypes(TypeRegistry& types);

}  // namespace dusk::battle
