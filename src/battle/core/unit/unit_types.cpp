/*
 * Describes units and their output recorders to the type registry, so that code which knows them
 * only by name can read, write and call them. RegisterUnitTypes opens one description of HeroBase
 * and passes it by reference through the Describe functions, each of which adds the names of one
 * subject. Most names bind straight to a member. Lambdas stand in where the outside form differs
 * from the C++ one, as with nullable arguments, untyped rows and the skill queue. Delays are also
 * checked for their range.
 */
#include "battle/core/unit/hero_base.h"
#include "engine/core/text.h"
#include "engine/core/types/describe.h"

namespace dusk::battle {
namespace {

/// The view waits this long at most between one target of an effect and the next: far longer than any skill shows,
/// and short enough that the last target's actions start while the battle lasts.
constexpr double kMostViewDelay = 60;

/// Every delay of a `DelayMap` within 0 to `kMostViewDelay` seconds.
std::string DelaysOutside(const Value& map) {
  // Gives a message about the first delay out of range and looks no further.
  const Table* table = map.If<Table>();
  if (!table) return "";  // not a map: the conversion says so
  for (const TableEntry& entry : table->Entries()) {
    const double* number = entry.value.If<double>();
    const int64_t* whole = entry.value.If<int64_t>();
    // A delay may be written as a floating or a whole number. An entry of another type counts as 0
    // here and so passes this check.
    const double delay = number ? *number : whole ? static_cast<double>(*whole) : 0;
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    // Both ends are allowed: 0 and 60 pass, -1 and 60.5 do not.
    if (!(delay >= 0 && delay <= kMostViewDelay)) {
      return Format("must hold delays from 0 to {0} seconds, got {1}", kMostViewDelay, entry.value.Description());
    }
  }
  return "";
}

using Unit = Description<HeroBase>;

// `ReadOnly` bears on the property just before it, so the type, function, level and star of a unit
// can't be set through the registry.
void DescribeIdentity(Unit& unit) {
  // IsEmptyHero is a constant false in this description; HeroEnum is what tells an Empty unit from
  // the others.
  unit.Property("HeroType", &HeroBase::hero_type)
      .ReadOnly()
      .Property("HeroFunction", &HeroBase::hero_function)
      .ReadOnly()
      .Property("Level", &HeroBase::level)
      .ReadOnly()
      .Property("HeroStar", &HeroBase::hero_star)
      .ReadOnly()
      .Property("IsEmptyHero", [](HeroBase&) { return false; })
      .Property("HeroEnum", &HeroBase::HeroEnum)
      .Property("ModleName", &HeroBase::ModleName)
      .Property("BattleHID", &HeroBase::battle_hid)
      .Property("HeroCamp", &HeroBase::Camp)
      .Property("IsAtkCamp", &HeroBase::IsAtkCamp)
      .Property("IsDefCamp", &HeroBase::IsDefCamp)
      .Property("IsAutoBattle", &HeroBase::IsAutoBattle, &HeroBase::SetIsAutoBattle)
      .Property("UnitType", &HeroBase::unit_type)
      .Property("UnitsType", &HeroBase::UnitsType)
      .Property("MaxUnitCount", &HeroBase::max_unit_count)
      .Method("CompareCamp", &HeroBase::CompareCamp);
}

// Position, HeroFacing and AtkDistance are written through the unit's setters, so its own code
// runs on each change. The speed, the ranges held as members and the grid place are bound
// directly, and a write to them runs nothing else.
void DescribePlace(Unit& unit) {
  unit.Property("Position", &HeroBase::Position, &HeroBase::SetPosition)
      .Property("HeroFacing", &HeroBase::Facing, &HeroBase::SetFacing)
      .Property("AtkDistance", &HeroBase::AtkDistance, &HeroBase::SetAtkDistance)
      .Property("AtkDistanceRange", &HeroBase::atk_distance_range)
      .Property("MoveSpeed", &HeroBase::move_speed)
      .Property("ColliderRange", &HeroBase::collider_range)
      .Property("HalfColliderRange", &HeroBase::HalfColliderRange)
      .Property("Row", &HeroBase::row)
      .Property("Col", &HeroBase::col)
      .Method("AdjustFacingByTarget", &HeroBase::AdjustFacingByTarget);
}

// MaxHP and ValidMaxHP have a getter only, so the maximum is raised through AddMaxHp instead. The
// output setters take a recorder by reference, so they have no form that clears it. Overload picks
// one signature of GetBattleProperty and DoTrapDamage, whose bare names would be ambiguous.
void DescribeHitPoints(Unit& unit) {
  unit.Property("ATK", &HeroBase::atk)
      .Property("DEF", &HeroBase::DEF, &HeroBase::SetDEF)
      .Property("IsDead", &HeroBase::IsDead)
      .Property("MaxHP", &HeroBase::MaxHP)
      .Property("ValidMaxHP", &HeroBase::ValidMaxHP)
      .Property("CurHP", &HeroBase::CurHP, &HeroBase::SetCurHP)
      .Property("FearHP", &HeroBase::FearHP, &HeroBase::SetFearHP)
      .Property("LastHP", &HeroBase::last_hp)
      .Property("RecordDmage", &HeroBase::record_dmage)
      .Property("StaBeHurt", &HeroBase::sta_be_hurt)
      .Property("StaBeHeal", &HeroBase::sta_be_heal)
      .Property("StaDoDmage", &HeroBase::StaDoDmage)
      .Property("StaDoHeal", &HeroBase::StaDoHeal)
      .Property(
          "DmageOutput", [](HeroBase& hero) { return hero.dmage_output; },
          [](HeroBase& hero, OutPutRecorder& recorder) { hero.dmage_output = recorder; })
      .Property(
          "HealOutput", [](HeroBase& hero) { return hero.heal_output; },
          [](HeroBase& hero, OutPutRecorder& recorder) { hero.heal_output = recorder; })
      .Method("CreateBattleProperties", &HeroBase::CreateBattleProperties)
      .Method("GetBattleProperty", Overload<std::string_view>(&HeroBase::GetBattleProperty))
      .Method("ClearBattleProperty", &HeroBase::ClearBattleProperty)
      .Method("GetAtk", &HeroBase::GetAtk)
      .Method("GetDef", &HeroBase::GetDef)
      .Method("DoDmage", &HeroBase::DoDmage)
      .Method("DoHeal", &HeroBase::DoHeal)
      .Method("DoTrapDamage", Overload<int, int, bool>(&HeroBase::DoTrapDamage))
      .Method("AddMaxHp", &HeroBase::AddMaxHp)
      .Method("FixCurHp", &HeroBase::FixCurHp)
      .Method("Resurrection", &HeroBase::Resurrection);
}

// A write to Energy goes through SetEnergy, while the limit and its config are plain members. Each
// kind of gain has its own method, so a caller names the cause.
void DescribeEnergy(Unit& unit) {
  unit.Property("Energy", &HeroBase::Energy, &HeroBase::SetEnergy)
      .Property("MaxEnergy", &HeroBase::max_energy)
      .Property("EnergyConfig", &HeroBase::energy_config)
      .Method("AddAtkEnergy", &HeroBase::AddAtkEnergy)
      .Method("AddKillEnergy", &HeroBase::AddKillEnergy)
      .Method("AddWinEnergy", &HeroBase::AddWinEnergy)
      .Method("AddHitEnergy", &HeroBase::AddHitEnergy)
      .Method("AddSkillEnergy", &HeroBase::AddSkillEnergy);
}

// BuffList has no setter: buffs get in through the two add methods below. Defaults fills the last
// two arguments of GetSkillBuffsByGroup, so a call with a group alone finds buffs without flagging
// them. The fourth argument is accepted but has no effect on the result.
void DescribeBuffs(Unit& unit) {
  unit.Property("BuffList", &HeroBase::Buffs)
      .Property("ForceAttackTarget", &HeroBase::ForceAttackTarget)
      .Property("ForceAttackBuff", &HeroBase::ForceAttackBuff)
      .Method("IsStun", &HeroBase::IsStun)
      .Method("IsFrozen", &HeroBase::IsFrozen)
      .Method("IsSilent", &HeroBase::IsSilent)
      .Method("IsBlind", &HeroBase::IsBlind)
      .Method("IsUnDmage", &HeroBase::IsUnDmage)
      .Method("IsNoHPRecover", &HeroBase::IsNoHPRecover)
      .Method("IsForceAttack", &HeroBase::IsForceAttack)
      .Method("HaveEffectBuff", &HeroBase::HaveEffectBuff)
      .Method("GetMarkBuffCount", &HeroBase::GetMarkBuffCount)
      .Method("GetIgnoreDef", &HeroBase::GetIgnoreDef)
      .Method("GetCastDmageFearValue", &HeroBase::GetCastDmageFearValue)
      .Method("GetCastHealClearFearValue", &HeroBase::GetCastHealClearFearValue)
      .Method("AddBuffSkillToHost",
              [](HeroBase& hero, SkillBuff* buff) {
                // A null buff is answered with false here, because AddBuffSkillToHost takes a
                // reference.
                const bool is_added = buff && hero.AddBuffSkillToHost(*buff);
                // The one result fills both halves of the pair, so they always agree.
                return std::pair(is_added, is_added);
              })
      .Method("AddBuffToSelf",
              [](HeroBase& hero, int type, const Value& row, int duration) {
                // The outside row is untyped, so it is read into a SkillRow first, with the unit's
                // own battle as context.
                hero.AddBuffToSelf(type, SkillRow::ReadBuff(type, row, hero.Battle()), duration);
              })
      .Method("GetSkillBuffsByGroup", [](HeroBase& hero, int group, bool remove,
                                         int /*max_num*/) { return hero.GetSkillBuffsByGroup(group, remove); })
      .Defaults(false, 0)
      .Method("RemoveLastBuffEffect", &HeroBase::RemoveLastBuffEffect)
      .Method("SetForceAttackTarget", &HeroBase::SetForceAttackTarget);
}

// Update and OnUpdate are separate steps: the first moves launched entities, the second runs the
// AI, buffs and skills and does nothing for a dead unit. Calling one does not call the other. The
// `Within` check belongs to DelayMap, the property just before it.
void DescribeSkills(Unit& unit) {
  unit.Property("SkillGroupList", &HeroBase::SkillGroupList, &HeroBase::SetSkillGroupList)
      .Property("SkillCatEntry", &HeroBase::SkillCatEntry)
      .Property("ToRunningSKillQueue",
                [](HeroBase& hero) {
                  // Copied into a SkillList, so changes to the result do not reach the queue.
                  // Skills are queued through AddToSkillQueue, which ignores repeats.
                  return SkillList(hero.ToRunningSKillQueue().begin(), hero.ToRunningSKillQueue().end());
                })
      .Property("CanUseCatSkill", &HeroBase::can_use_cat_skill)
      .Property("UseCatSKill", &HeroBase::use_cat_skill)
      .Property("IsBreakAction", &HeroBase::is_break_action)
      .Property("TargetList", &HeroBase::TargetList,
                [](HeroBase& hero, std::optional<HeroLinks> targets) {
                  // No list becomes a null pointer, which stays distinct from an empty list. A
                  // given list is moved into a new shared one.
                  hero.SetTargetList(targets ? std::make_shared<HeroLinks>(std::move(*targets)) : nullptr);
                })
      .Property("TargetMap", &HeroBase::target_map)
      .Property("DelayMap", &HeroBase::delay_map)
      .Within(Domain::Where(DelaysOutside))
      .Method("GetAllSkills", &HeroBase::GetAllSkills)
      .Method("GetAllSkillTypes", &HeroBase::GetAllSkillTypes)
      .Method("CallSkill", &HeroBase::CallSkill)
      .Method("AddToSkillQueue", &HeroBase::AddToSkillQueue)
      .Method("ClearNormalSkill", &HeroBase::ClearNormalSkill)
      .Method("AddToRunningSkillList", &HeroBase::AddToRunningSkillList)
      .Method("IsCatSKillRunning", &HeroBase::IsCatSKillRunning)
      .Method("SetSkillInfo", &HeroBase::SetSkillInfo)
      .Method("DoCatSkillMaskShow", &HeroBase::DoCatSkillMaskShow)
      .Method("AddRunningEffectEntity", &HeroBase::AddRunningEffectEntity)
      .Method("DisposeRunningEffectEntity", &HeroBase::DisposeRunningEffectEntity)
      .Method("OnUpdate", &HeroBase::OnUpdate)
      .Method("Update", &HeroBase::Update)
      .Method("OnBattleOver", &HeroBase::OnBattleOver);
}

// These are the event members themselves, so a handler added through the registry is raised along
// with those added in C++. ClearAllEventHandle is listed with them as the way to drop handlers.
void DescribeEvents(Unit& unit) {
  unit.Property("OnHeroDead", &HeroBase::on_hero_dead)
      .Property("OnHeroCatSkillHit", &HeroBase::on_hero_cat_skill_hit)
      .Property("OnHPChanged", &HeroBase::on_hp_changed)
      .Property("ShowHUDText", &HeroBase::show_hud_text)
      .Property("OnEnergyChanged", &HeroBase::on_energy_changed)
      .Property("OnBuffChanged", &HeroBase::on_buff_changed)
      .Property("OnFearHPChanged", &HeroBase::on_fear_hp_changed)
      .Property("OnPosChanged", &HeroBase::on_pos_changed)
      .Property("OnFacingChanged", &HeroBase::on_facing_changed)
      .Property("OnCatSkill", &HeroBase::on_cat_skill)
      .Property("OnCatSkillUseableChanged", &HeroBase::on_cat_skill_useable_changed)
      .Method("ClearAllEventHandle", &HeroBase::ClearAllEventHandle);
}

}  // namespace

// The strings are what outside callers look up: a C++ member can be renamed freely, but a changed
// string breaks those callers.
void RegisterUnitTypes(TypeRegistry& types) {
  using Kind = HeroBase::HeroTypeEnum;
  // The recorder has a constructor, so outside code can make one and assign it to a unit's
  // DmageOutput or HealOutput. HeroBase is given none here.
  types.Class<OutPutRecorder>("HeroBattle.Core.OutPutRecorder")
      .Constructor<>()
      .Property("Value", &OutPutRecorder::Value)
      .Method("AddOutput", &OutPutRecorder::AddOutput);

  Unit unit = types.Class<HeroBase>("HeroBattle.Core.HeroBase");
  DescribeIdentity(unit);
  DescribePlace(unit);
  DescribeHitPoints(unit);
  DescribeEnergy(unit);
  DescribeBuffs(unit);
  DescribeSkills(unit);
  DescribeEvents(unit);
  // The plus sign is how .NET writes the name of a nested type.
  types.Enum<Kind>("HeroBattle.Core.HeroBase+HeroTypeEnum",
                   {{"Normal", Kind::Normal}, {"Monster", Kind::Monster}, {"Empty", Kind::Empty}});
}

}  // namespace dusk::battle
