/*
 * Describes the shared battle types to the type registry, giving each the name, fields, properties
 * and methods by which scripts reach it. The helpers go group by group: enums, table rows, battle
 * records, content, skills, the unit view and the controller, and `RegisterBattleCoreTypes` runs
 * them in order. Plain data is described as records, whose fields may carry a domain, while live
 * objects are described as classes with accessors. The order matters where one class derives from
 * another, since a base has to be described before what builds on it. The strings are the names
 * that scripts use, so renaming a C++ member leaves them untouched, while editing a string changes
 * what scripts see.
 */
#include "battle/core/battle_classes.h"
#include "battle/core/battle_controller.h"
#include "battle/core/battle_record_types.h"
#include "battle/core/event_bus.h"
#include "battle/core/room_records.h"
#include "battle/core/unit/hero_base.h"
#include "engine/assets/asset.h"
#include "engine/core/types/describe.h"
#include "engine/scene/scene_object.h"

namespace dusk::battle {
namespace {

// Besides the enums this describes `ExploreEventInfo`, whose trigger type and category are bounded
// by enums of their own.
void RegisterEnums(TypeRegistry& types) {
  types.Enum<RoomWidth>("Explore.RoomWidth", {{"W1", RoomWidth::W1}, {"W2", RoomWidth::W2}, {"W3", RoomWidth::W3}});
  // Each `Within` applies to the field just before it. The upper bounds for the trigger type and
  // the category are the enumerators `OnClick` and `Chest`, so an enumerator with a higher number
  // would fall outside the domain until the bound is moved to it.
  types.Record<ExploreEventInfo>("Explore.ExploreEventInfo")
      .Field("EventID", &ExploreEventInfo::event_id)
      .Within(Domain::Range(0, ExploreEventInfo::kMostId))
      .Field("EventTriggerType", &ExploreEventInfo::event_trigger_type)
      .Within(Domain::Range(0, static_cast<int>(EventTriggerType::OnClick)))
      .Field("EventCategory", &ExploreEventInfo::event_category)
      .Within(Domain::Range(0, static_cast<int>(EventCategory::Chest)));
  types.Enum<HeroCamp>("HeroBattle.Core.HeroCamp", {{"Atk", HeroCamp::Atk}, {"Def", HeroCamp::Def}});
  // The script name `FcingLeft` is spelled just like the enumerator, and scripts have to use that
  // spelling.
  types.Enum<HeroFacing>("HeroBattle.Core.HeroFacing",
                         {{"FacingRight", HeroFacing::FacingRight}, {"FcingLeft", HeroFacing::FcingLeft}});
  types.Enum<BattleResult>(
      "HeroBattle.Core.BattleResult",
      {{"Win", BattleResult::Win}, {"Fail", BattleResult::Fail}, {"Escape", BattleResult::Escape}});
  // `StateBase` hands these values to scripts through its `HeroState` property. The list also
  // names states for which `BattleController::OnStateEnter` has no case of its own, such as
  // `SkillNormal` and `Patrol`; there they go to `EnterOwnState`.
  types.Enum<HeroState>("HeroBattle.Core.HeroState", {{"Idle", HeroState::Idle},
                                                      {"SkillCat", HeroState::SkillCat},
                                                      {"SkillPassivity", HeroState::SkillPassivity},
                                                      {"SkillNormal", HeroState::SkillNormal},
                                                      {"Stun", HeroState::Stun},
                                                      {"Move", HeroState::Move},
                                                      {"Silent", HeroState::Silent},
                                                      {"Frozen", HeroState::Frozen},
                                                      {"Patrol", HeroState::Patrol}});
  types.OpenEnum<DamageType>("HeroBattle.Core.DamageType", {{"Heal", DamageType::Heal},
                                                            {"NormalDamage", DamageType::NormalDamage},
                                                            {"CritDamage", DamageType::CritDamage},
                                                            {"BlockDamage", DamageType::BlockDamage},
                                                            {"HealPower", DamageType::HealPower},
                                                            {"Miss", DamageType::Miss},
                                                            {"Buff", DamageType::Buff},
                                                            {"Debuff", DamageType::Debuff},
                                                            {"SkillDamage", DamageType::SkillDamage}});
}

// Describes a record that says no more than which unit and when. `Entry` needs members called
// `hid` and `time`; a record with further fields has to be described in full, as its neighbours
// are, or those fields would stay unknown to the registry.
template <class Entry>
void MomentRecord(TypeRegistry& types, const char* name) {
  types.Record<Entry>(name).Field("HID", &Entry::hid).Field("Time", &Entry::time).Within(RecordSeconds());
}

// The times and delays of the records written out here share the domain `RecordSeconds()`, so a
// change to that bound reaches them together. A new timed entry should take the same domain.
void RegisterBattleRecord(TypeRegistry& types) {
  // The description is kept in a variable so that `DescribeHeroInfo` can add the fields to it.
  // `HeroInfo`, `RunRecord` and `MoveRecord` are all given `kLinePositions`, so the three have to
  // stay on the same choice to agree about positions.
  auto hero_info = types.Record<HeroInfo>("HeroBattle.Core.HeroInfo");
  DescribeHeroInfo(hero_info, kLinePositions);
  // Three of the four fields have a domain, each written right after its field. Moving a field
  // without its `Within` would hand the bound to another field.
  types.Record<TextAction>("HeroBattle.Core.TextAction")
      .Field("HID", &TextAction::hid)
      .Field("ActionType", &TextAction::action_type)
      .Within(DamageTypes())
      .Field("Text", &TextAction::text)
      .Within(FloatingText())
      .Field("Time", &TextAction::time)
      .Within(RecordSeconds());
  // `Delay` is a length of time and not a moment, yet it takes the same bound as the `Time`
  // fields.
  types.Record<EffectTarget>("HeroBattle.Core.EffectTarget")
      .Field("Index", &EffectTarget::index)
      .Field("Targets", &EffectTarget::targets)
      .Field("Delay", &EffectTarget::delay)
      .Within(RecordSeconds());
  types.Record<SkillRecord>("HeroBattle.Core.SkillRecord")
      .Field("HID", &SkillRecord::hid)
      .Field("SkillType", &SkillRecord::skill_type)
      .Field("EffectTargetList", &SkillRecord::effect_target_list)
      .Field("IsCat", &SkillRecord::is_cat)
      .Field("Time", &SkillRecord::time)
      .Within(RecordSeconds());
  MomentRecord<StunRecord>(types, "HeroBattle.Core.StunRecord");
  MomentRecord<IdleRcord>(types, "HeroBattle.Core.IdleRcord");
  MomentRecord<FrozenRecord>(types, "HeroBattle.Core.FrozenRecord");
  MomentRecord<StopRecord>(types, "HeroBattle.Core.StopRecord");
  auto run = types.Record<RunRecord>("HeroBattle.Core.RunRecord");
  DescribeRunRecord(run, kLinePositions);
  // The domain belongs to `Time`; `MaxValue`, which follows it, has none.
  types.Record<HPRecord>("HeroBattle.Core.HPRecord")
      .Field("HID", &HPRecord::hid)
      .Field("CurrValue", &HPRecord::curr_value)
      .Field("Time", &HPRecord::time)
      .Within(RecordSeconds())
      .Field("MaxValue", &HPRecord::max_value);
  types.Record<EnergyRecord>("HeroBattle.Core.EnergyRecord")
      .Field("HID", &EnergyRecord::hid)
      .Field("CurrValue", &EnergyRecord::curr_value)
      .Field("Time", &EnergyRecord::time)
      .Within(RecordSeconds());
  types.Record<FearRecord>("HeroBattle.Core.FearRecord")
      .Field("HID", &FearRecord::hid)
      .Field("CurValue", &FearRecord::cur_value)
      .Field("Time", &FearRecord::time)
      .Within(RecordSeconds());
  types.Record<AnimatorRecord>("HeroBattle.Core.AnimatorRecord")
      .Field("HID", &AnimatorRecord::hid)
      .Field("Time", &AnimatorRecord::time)
      .Within(RecordSeconds())
      .Field("AniArg", &AnimatorRecord::ani_arg)
      .Field("AniType", &AnimatorRecord::ani_type);
  auto move = types.Record<MoveRecord>("HeroBattle.Core.MoveRecord");
  DescribeMoveRecord(move, kLinePositions);
  types.Record<EndSkillRecord>("HeroBattle.Core.EndSkillRecord")
      .Field("HID", &EndSkillRecord::hid)
      .Field("SkillType", &EndSkillRecord::skill_type)
      .Field("BuffType", &EndSkillRecord::buff_type)
      .Field("Time", &EndSkillRecord::time)
      .Within(RecordSeconds());
  types.Record<BunkerRecord>("HeroBattle.Core.BunkerRecord")
      .Field("HID", &BunkerRecord::hid)
      .Field("Time", &BunkerRecord::time)
      .Within(RecordSeconds())
      .Field("Targets", &BunkerRecord::targets);
  // Two domains here: one for the moment in `Time` and one for the length in `Duration`.
  types.Record<BuffRecord>("HeroBattle.Core.BuffRecord")
      .Field("HID", &BuffRecord::hid)
      .Field("Time", &BuffRecord::time)
      .Within(RecordSeconds())
      .Field("BuffType", &BuffRecord::buff_type)
      .Field("Duration", &BuffRecord::duration)
      .Within(RecordSeconds());
  // Scripts may build this record with nine arguments, taken by position: the acting hero's id,
  // type and name, then the skill, effect name and value, then the target's id, type and name.
  // Several neighbours are plain ints, so two of them swapped would still compile and put values
  // under the wrong names. C++ gives no pointer to a constructor, hence the lambda.
  types.Record<BattleLogInfo>("HeroBattle.Core.BattleLogInfo")
      .Constructor([](int hero_id, int hero_type, std::string hero_name, int skill_id, std::string effect_name,
                      int effect_value, int target_hero_id, int target_hero_type, std::string target_hero_name) {
        // The strings arrive by value and are moved on, which spares a second copy.
        return BattleLogInfo(hero_id, hero_type, std::move(hero_name), skill_id, std::move(effect_name), effect_value,
                             target_hero_id, target_hero_type, std::move(target_hero_name));
      })
      .Field("HeroId", &BattleLogInfo::hero_id)
      .Field("HeroType", &BattleLogInfo::hero_type)
      .Field("HeroName", &BattleLogInfo::hero_name)
      .Field("SkillId", &BattleLogInfo::skill_id)
      .Field("EffectName", &BattleLogInfo::effect_name)
      .Field("EffectValue", &BattleLogInfo::effect_value)
      .Field("TargetHeroId", &BattleLogInfo::target_hero_id)
      .Field("TargetHeroType", &BattleLogInfo::target_hero_type)
      .Field("TargetHeroName", &BattleLogInfo::target_hero_name);
  auto record = types.Record<BattleRecord>("HeroBattle.Core.BattleRecord");
  // `DescribeEventLists` adds its fields first and returns the description, so the three fields
  // below go onto the same record.
  DescribeEventLists(record)
      .Field("AttackerRID", &BattleRecord::attacker_rid)
      .Field("DefenderRID", &BattleRecord::defender_rid)
      .Field("RecordType", &BattleRecord::record_type);
}

// The field names are in the upper-case style of table columns, and each member is the same name
// in lower case. The energy, unit, buff group and skill target rows are also the value types of
// maps that `RegisterController` lets scripts replace, so scripts need these descriptions to fill
// such a map.
void RegisterTableRows(TypeRegistry& types) {
  types.Record<BattlePropertyRange>("HeroBattle.Core.BattlePropertyRange")
      .Field("MinValue", &BattlePropertyRange::min_value)
      .Field("MaxValue", &BattlePropertyRange::max_value);
  types.Record<BattleSkillConditionItem>("HeroBattle.Core.BattleSkillConditionItem")
      .Field("CONST_CONDITION_TYPE", &BattleSkillConditionItem::const_condition_type)
      .Field("INT_CONDITION_VALUE1", &BattleSkillConditionItem::int_condition_value1)
      .Field("INT_CONDITION_VALUE2", &BattleSkillConditionItem::int_condition_value2)
      .Field("INT_CONDITION_VALUE3", &BattleSkillConditionItem::int_condition_value3);
  // The script name keeps the spelling `INT_RECOVER_INTRELUDE`, the same as the member's.
  types.Record<EnergyConfigItem>("HeroBattle.Core.EnergyConfigItem")
      .Field("CONST_TYPE", &EnergyConfigItem::const_type)
      .Field("INT_RECOVER_ATK", &EnergyConfigItem::int_recover_atk)
      .Field("INT_RECOVER_HIT", &EnergyConfigItem::int_recover_hit)
      .Field("INT_RECOVER_KILL", &EnergyConfigItem::int_recover_kill)
      .Field("INT_RECOVER_INTRELUDE", &EnergyConfigItem::int_recover_intrelude);
  types.Record<UnitConfigItem>("HeroBattle.Core.UnitConfigItem")
      .Field("CONST_TYPE", &UnitConfigItem::const_type)
      .Field("INT_UNITS_TYPE", &UnitConfigItem::int_units_type)
      .Field("STR_LOW_MODEL_45", &UnitConfigItem::str_low_model_45)
      .Field("INT_ATTACK_DISTANCE", &UnitConfigItem::int_attack_distance)
      .Field("INT_MOVE_SPEED", &UnitConfigItem::int_move_speed);
  // The groups are six separate fields and not a list, so a seventh would need both a member and a
  // line here.
  types.Record<BuffGroupItem>("HeroBattle.Core.BuffGroupItem")
      .Field("INT_BUFF_GROUP_1", &BuffGroupItem::int_buff_group_1)
      .Field("INT_BUFF_GROUP_2", &BuffGroupItem::int_buff_group_2)
      .Field("INT_BUFF_GROUP_3", &BuffGroupItem::int_buff_group_3)
      .Field("INT_BUFF_GROUP_4", &BuffGroupItem::int_buff_group_4)
      .Field("INT_BUFF_GROUP_5", &BuffGroupItem::int_buff_group_5)
      .Field("INT_BUFF_GROUP_6", &BuffGroupItem::int_buff_group_6);
  // The five `INT_EFX_n_ARG` fields are likewise separate, each bound to the member with its own
  // number. A wrong pairing would compile, since a name is not checked against its member.
  types.Record<BaseSkillTargetConfig>("HeroBattle.Core.BaseSkillTargetConfig")
      .Field("CONST_TARGET_TEAM_SIDE", &BaseSkillTargetConfig::const_target_team_side)
      .Field("CONST_TARGET_TYPE", &BaseSkillTargetConfig::const_target_type)
      .Field("INT_TARGET_RANGE", &BaseSkillTargetConfig::int_target_range)
      .Field("INT_RANGE_TYPE", &BaseSkillTargetConfig::int_range_type)
      .Field("INT_TARGET_NUM", &BaseSkillTargetConfig::int_target_num)
      .Field("CONST_TARGET_ATTR", &BaseSkillTargetConfig::const_target_attr)
      .Field("CONST_TARGET_ATTR_STANDARD", &BaseSkillTargetConfig::const_target_attr_standard)
      .Field("CONST_TARGET_EXCEPT", &BaseSkillTargetConfig::const_target_except)
      .Field("INT_EFX_1_ARG", &BaseSkillTargetConfig::int_efx_1_arg)
      .Field("INT_EFX_2_ARG", &BaseSkillTargetConfig::int_efx_2_arg)
      .Field("INT_EFX_3_ARG", &BaseSkillTargetConfig::int_efx_3_arg)
      .Field("INT_EFX_4_ARG", &BaseSkillTargetConfig::int_efx_4_arg)
      .Field("INT_EFX_5_ARG", &BaseSkillTargetConfig::int_efx_5_arg);
}

// Two sets of nested data, each described from the inner record outwards: unit restraints up to
// `UnitRestrainConfig`, then skill timing from `SkillTrigger` up to the asset that lists the
// skills.
void RegisterContent(TypeRegistry& types) {
  types.Record<UnitRestrain>("HeroBattle.Core.UnitRestrain")
      .Field("UnitType2", &UnitRestrain::unit_type2)
      .Field("RestrainValue", &UnitRestrain::restrain_value);
  types.Record<UnitRestrainItem>("HeroBattle.Core.UnitRestrainItem")
      .Field("UnitType", &UnitRestrainItem::unit_type)
      .Field("Restrains", &UnitRestrainItem::restrains);
  types.Record<UnitRestrainConfig>("HeroBattle.Core.UnitRestrainConfig").Field("Configs", &UnitRestrainConfig::configs);

  types.Record<SkillTrigger>("HeroBattle.Core.SkillTrigger")
      .Field("EffectIndex", &SkillTrigger::effect_index)
      .Field("TriggerTimeList", &SkillTrigger::trigger_time_list)
      .Field("TriggerArgsList", &SkillTrigger::trigger_args_list);
  types.Record<SkillInfo>("HeroBattle.Core.SkillInfo")
      .Field("SkillType", &SkillInfo::skill_type)
      .Field("Duration", &SkillInfo::duration)
      .Field("SkillTriggers", &SkillInfo::skill_triggers);
  // The field is spelled `SKillInfoList`, with a capital K, unlike `SkillInfo` above. Anything
  // that finds the field by its exact name has to match that.
  types.Record<HeroActionSkillListAsset>("HeroBattle.Core.HeroActionSkillListAsset")
      .Field("SKillInfoList", &HeroActionSkillListAsset::skill_info_list);
}

/// Scripts meet these in a unit's lists, and may look at them and hand them back.
void RegisterSkills(TypeRegistry& types) {
  // These two are described without members: scripts can hold such an object and hand it back, but
  // get nothing to read or call on it from here. `EffectBase` must be known before
  // `DescribeSharedClasses` below, which names it as the base of each shared effect.
  types.Class<EffectBase>("HeroBattle.Core.EffectBase");
  types.Class<EffectEntity>("HeroBattle.Core.EffectEntity");
  types.Class<StateBase>("HeroBattle.Core.StateBase").Property("HeroState", &StateBase::State);
  // Scripts can do more than look here: they can reset a unit's AI or run its update themselves.
  types.Class<AIBase>("HeroBattle.Core.AIBase")
      .Property("CurState", &AIBase::CurState)
      .Method("Reset", &AIBase::Reset)
      .Method("OnUpdate", &AIBase::OnUpdate)
      .Method("TryConvertToCompareState", &AIBase::TryConvertToCompareState);
  // `ReadOnly` applies to `LifeTime`, the property just before it. `RemoveFlag` is a data member
  // without that mark, so scripts may set it as well as read it.
  types.Class<SkillBase>("HeroBattle.Core.SkillBase")
      .Property("SkillType", &SkillBase::SkillType)
      .Property("Level", &SkillBase::Level)
      .Property("CastHero", &SkillBase::CastHero)
      .Property("SkillEffectList", &SkillBase::SkillEffectList)
      .Property("SkillCD", &SkillBase::SkillCD)
      .Property("IsInCD", &SkillBase::IsInCD)
      .Property("LifeTime", &SkillBase::life_time)
      .ReadOnly()
      .Property("RemoveFlag", &SkillBase::remove_flag);
  // Described by hand because `DescribeSharedClasses<void>` leaves the buff out. `RecordValue` can
  // be written while `ExtendTime` is read-only. `IsShieldBuff` returns a pair: whether the buff is
  // a shield, and its shield value, or 0 when it is none, so `ShieldValue` is not asked of other
  // buffs.
  types.Class<SkillBuff, SkillBase>("HeroBattle.Core.SkillBuff")
      .Property("BuffHostHero", &SkillBuff::BuffHostHero)
      .Property("RecordValue", &SkillBuff::record_value)
      .Property("ExtendTime", &SkillBuff::extend_time)
      .ReadOnly()
      .Method("DoAddBuff", &SkillBuff::DoAddBuff)
      .Method("AddBuffToHost", &SkillBuff::AddBuffToHost)
      .Method("ResetAddBuffTime", &SkillBuff::ResetAddBuffTime)
      .Method("IsFinishSkill", &SkillBuff::IsFinishSkill)
      .Method("GetBuffHUDText", &SkillBuff::GetBuffHUDText)
      .Method("GetBuffIcon", &SkillBuff::GetBuffIcon)
      .Method("IsDebuff", &SkillBuff::IsDebuff)
      .Method("IsGroupBuff", &SkillBuff::IsGroupBuff)
      .Method("IsEffectTypeEquals",
              [](SkillBuff& buff, const Value& effect) {
                // A script may name the effect by a string key or give its number. A string is
                // looked up through the buff's own battle, so the buff must still belong to one;
                // any other value is read as an int.
                const std::string* key = effect.If<std::string>();
                return buff.IsEffectTypeEquals(key ? buff.Battle().GetConst(*key) : effect.As<int>());
              })
      .Method("IsStunBuff", &SkillBuff::IsStunBuff)
      .Method("IsFrozenBuff", &SkillBuff::IsFrozenBuff)
      .Method("IsSilentBuff", &SkillBuff::IsSilentBuff)
      .Method("IsBlind", &SkillBuff::IsBlind)
      .Method("IsUndmage", &SkillBuff::IsUndmage)
      .Method("IsNoHpRecoverBuff", &SkillBuff::IsNoHpRecoverBuff)
      .Method("IsForceAttackBuff", &SkillBuff::IsForceAttackBuff)
      .Method(
          "IsShieldBuff",
          [](SkillBuff& buff) { return std::pair(buff.IsShieldBuff(), buff.IsShieldBuff() ? buff.ShieldValue() : 0); })
      .Method("GetIgnoreEffect", &SkillBuff::GetIgnoreEffect)
      .Method("GetFearBuffValue", &SkillBuff::GetFearBuffValue)
      .Method("GetClearFearBuffValue", &SkillBuff::GetClearFearBuffValue)
      .Method("GetIgnoreDefValue", &SkillBuff::GetIgnoreDefValue)
      .Method("GetExtraTruckEnergy", &SkillBuff::GetExtraTruckEnergy)
      .Method("GetEffectAttrValue", &SkillBuff::GetEffectAttrValue)
      .Method("ReduceRecordValue", &SkillBuff::ReduceRecordValue);
  // With `void` for the tag the core's classes are described themselves, as "HeroBattle.Core." +
  // "SkillAttack" + "" = "HeroBattle.Core.SkillAttack". It comes last because the classes derive
  // from `SkillBase` and `EffectBase` above. A tagged battle derives its classes from these in
  // turn, so it has to be described after this call.
  DescribeSharedClasses<void>(types, "HeroBattle.Core.", "");
}

// `EvenWhenEnded` marks the entry just before it: `HeroModel`, `IsDead` and `Dispose` stay usable
// on a view that has ended, so a script can still learn whose view it was and dispose of it.
// `HeroFacing` reads through `hero_model` and therefore needs a view that has its unit.
void RegisterUnitView(TypeRegistry& types) {
  types.Class<UnitView, Component>("HeroBattle.Core.UnitView")
      .Property("HeroModel", &UnitView::hero_model)
      .EvenWhenEnded()
      .Property("IsDead", &UnitView::IsDead)
      .EvenWhenEnded()
      .Property("HeroFacing", [](UnitView& view) { return view.hero_model->Facing(); })
      .Property("BundleName", &UnitView::BundleName)
      .Property("FetterEffectObj", &UnitView::fetter_effect_obj)
      .Method("Init", &UnitView::Init)
      .Method("InitEmpty", &UnitView::InitEmpty)
      .Method("LoadHeroTop", &UnitView::LoadHeroTop)
      .Method("OnUpdate", &UnitView::OnUpdate)
      .Method("EnterSkillState", &UnitView::EnterSkillState)
      .Method("EnterIdleState", &UnitView::EnterIdleState)
      .Method("EnterMoveState", &UnitView::EnterMoveState)
      .Method("UpdateMoveState", &UnitView::UpdateMoveState)
      .Method("EnterStunState", &UnitView::EnterStunState)
      .Method("EnterFrozenState", &UnitView::EnterFrozenState)
      .Method("EnterSilentState", &UnitView::EnterSilentState)
      .Method("EnterEscapeState", &UnitView::EnterEscapeState)
      .Method("StopCasterActions", &UnitView::StopCasterActions)
      .Method("RecoverDoneEffectUnDoAction", &UnitView::RecoverDoneEffectUnDoAction)
      .Method("RecoverDoneEffectUnDoActionAll", &UnitView::RecoverDoneEffectUnDoActionAll)
      .Method("SetCloakingValue", &UnitView::SetCloakingValue)
      .Method("SetFetterEffectActive", &UnitView::SetFetterEffectActive)
      .Method("OnBattleOver", &UnitView::OnBattleOver)
      .Method("Dispose", &UnitView::Dispose)
      .EvenWhenEnded();
}

// The table is a template argument, so each map gets a function of its own whose address can serve
// as a getter. It returns a const reference and makes no copy itself.
template <auto kMap>
const auto& ReadMap(BattleController& controller) {
  return controller.tables.*kMap;
}

// Replaces the whole map and merges nothing, so entries missing from the new map are gone. `Map`
// has to be spelled out where the address is taken, as there is no argument to deduce it from.
template <auto kMap, class Map>
void WriteMap(BattleController& controller, Map map) {
  controller.tables.*kMap = std::move(map);
}

// Here the template argument is a member function of `BattleTables`, which gets the raw rows as
// the script gave them. The parentheses around `.*kSetter` are required, because a call binds more
// tightly than `.*`.
template <auto kSetter>
void WriteTable(BattleController& controller, const Value& rows) {
  (controller.tables.*kSetter)(rows);
}

/// The tables can only be written.
Value NoTable(BattleController&) { return {}; }

// The tables appear in two forms. The `...Config` properties take raw rows and read back as an
// empty value; the `...Map` properties show the maps held in `tables`. Five of those maps can also
// be replaced whole, while `BattlePropertyMap`, `BattlePropertyCacheRangeMap` and
// `BattleSkillConditionCacheMap` have no setter here.
void RegisterController(TypeRegistry& types) {
  using T = BattleTables;
  // The lambdas for the two sides return their lists by value, so a script that changes such a
  // list does not change the side. `AliveHeroViewList` is built anew at each read. Writing a time
  // scale does more than store a number: 150 sets the engine's scale to 1.5 and moves the sound
  // pitch, and writing 1 to `CurTimeScale` pauses. Writing `HeroModel2ViewMap` replaces every
  // entry, so carriers missing from the new map hear no more triggers.
  types.Class<BattleController, Component>("HeroBattle.Core.BattleController")
      .Property("BattlePropertyConfig", &NoTable, &WriteTable<&T::SetBattlePropertyConfig>)
      .Property("BattlePropertyRangeConfig", &NoTable, &WriteTable<&T::SetBattlePropertyRangeConfig>)
      .Property("SkillConditonConfig", &NoTable, &WriteTable<&T::SetSkillConditonConfig>)
      .Property("GameConfig", &NoTable, &WriteTable<&T::SetGameConfig>)
      .Property("EnergyConfig", &NoTable, &WriteTable<&T::SetEnergyConfig>)
      .Property("UnitConfig", &NoTable, &WriteTable<&T::SetUnitConfig>)
      .Property("BuffGroupConfig", &NoTable, &WriteTable<&T::SetBuffGroupConfig>)
      .Property("SkilltargetConfig", &NoTable, &WriteTable<&T::SetSkilltargetConfig>)
      .Property("BattlePropertyMap", &ReadMap<&T::battle_property_map>)
      .Property("BattlePropertyCacheRangeMap", &ReadMap<&T::battle_property_cache_range_map>)
      .Property("BattleSkillConditionCacheMap", &ReadMap<&T::battle_skill_condition_cache_map>)
      .Property("GameConfigMap", &ReadMap<&T::game_config_map>, &WriteMap<&T::game_config_map, ConfigMap<int>>)
      .Property("EnergyConfigMap", &ReadMap<&T::energy_config_map>,
                &WriteMap<&T::energy_config_map, ConfigMap<EnergyConfigItem>>)
      .Property("UnitConfigMap", &ReadMap<&T::unit_config_map>,
                &WriteMap<&T::unit_config_map, ConfigMap<UnitConfigItem>>)
      .Property("BuffGroupMap", &ReadMap<&T::buff_group_map>, &WriteMap<&T::buff_group_map, ConfigMap<BuffGroupItem>>)
      .Property("SkillTargetConfigMap", &ReadMap<&T::skill_target_config_map>,
                &WriteMap<&T::skill_target_config_map, ConfigMap<BaseSkillTargetConfig>>)
      .Property("AtkHeroViewList", [](BattleController& battle) { return battle.Attackers().views; })
      .Property("DefHeroViewList", [](BattleController& battle) { return battle.Defenders().views; })
      .Property("AtkHeroModelList", [](BattleController& battle) { return battle.Attackers().heroes; })
      .Property("DefHeroModelList", [](BattleController& battle) { return battle.Defenders().heroes; })
      .Property("AliveHeroViewList", &BattleController::AliveHeroViewList)
      .Property("HeroModel2ViewMap", &BattleController::HeroModel2ViewMap, &BattleController::SetHeroModel2ViewMap)
      .Property("TargetTimeScale", &BattleController::TargetTimeScale, &BattleController::SetTargetTimeScale)
      .Property("CurTimeScale", &BattleController::CurTimeScale, &BattleController::SetCurTimeScale)
      .Property("IsCatUIShow", &BattleController::is_cat_ui_show)
      .Property("OnBattleOverCallBack", &BattleController::on_battle_over_call_back)
      .Method("RemoveFromModel2ViewMap", &BattleController::RemoveFromModel2ViewMap)
      .Method("IsBattleState", &BattleController::IsBattleState)
      .Method("GetBattleSoundTag", &BattleController::GetBattleSoundTag);
}

}  // namespace

// The one entry point of these registrations; the helpers above are local. The asset and pool
// types are included ahead of the battle's own. `RegisterSkills` has to run before another kind of
// battle describes its tagged classes, which take the core's as their bases.
void RegisterBattleCoreTypes(TypeRegistry& types) {
  types.Include(RegisterAssetTypes);
  types.Include(app::RegisterPoolTypes);
  RegisterEnums(types);
  RegisterTableRows(types);
  RegisterBattleRecord(types);
  RegisterContent(types);
  RegisterSkills(types);
  RegisterUnitTypes(types);
  RegisterUnitView(types);
  RegisterController(types);
  // Described by name and base alone, so this line gives scripts no members of the bus itself.
  types.Class<EventDispatchManger, Component>("EventDispatchSystem.EventDispatchManger");
}

}  // namespace dusk::battle
