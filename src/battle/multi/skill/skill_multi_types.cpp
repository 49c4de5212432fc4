/*
 * Describes the skills, buffs, effects and entities of the squad battle to the type registry,
 * under names that begin with "MultiBattle.Core." and end in "Multi". One template lists the
 * members that the skills share and another those of the effects, both through pointers to core
 * members, so a kind adds here just what is its own. `RegisterSkillMultiTypes` is the way in: it
 * includes the core types, describes skills and then effects, and last hands the target finder's
 * rules to `BattleUtilMulti`. Small lambdas stand where a script's arguments or results need
 * another shape than the C++ ones, such as a signed index or a pair.
 */
#include "battle/core/unit/hero_base.h"
#include "battle/multi/effect/effects_multi.h"
#include "battle/multi/skill/targets_finding_multi.h"
#include "engine/core/text.h"
#include "engine/core/types/describe.h"

namespace dusk::battle::multi {
namespace {

// Ends with its dot, so a bare class name can be appended directly.
constexpr std::string_view kSpace = "MultiBattle.Core.";

// `NameOf("SkillCat")` gives "MultiBattle.Core.SkillCatMulti". The core name must come without the
// suffix, or it would be doubled.
std::string NameOf(std::string_view core_name) { return std::string(kSpace) + std::string(core_name) + "Multi"; }

/// What a squad skill or buff shows its scripts beyond what every skill does.
template <class Skill, class Base>
Description<Skill> DescribeSkill(TypeRegistry& types, std::string_view core_name) {
  // The quoted strings are the names that scripts use, spelling and capitals included, so they
  // must stay as they are even when a C++ member is renamed. "RegisterSkillTrigger" already
  // differs from the member behind it. `SkillTriggers` is given a setter of its own, so that a
  // script's assignment goes through `SetSkillTriggers`.
  return types.Class<Skill, Base>(NameOf(core_name))
      .Property("FaceToHero", &SkillBase::FaceToHero)
      .Property("SkillCategory", &SkillBase::SkillCategory)
      .Property("IsCatNormal", &SkillBase::IsCatNormal)
      .Property("AtkAddEnergy", &SkillBase::AtkAddEnergy)
      .Property("ResCoverType", &SkillBase::ResCoverType)
      .Property("HiterAddEnergy", &SkillBase::HiterAddEnergy)
      .Property("HasAction", &SkillBase::HasAction)
      .Property("CallSKillEnergy", &SkillBase::CallSKillEnergy)
      .Property("IsSkillSuperposition", &SkillBase::IsSkillSuperposition)
      .Property("SkillGroup", &SkillBase::SkillGroup)
      .Property("TriggerType", &SkillBase::TriggerType)
      .Property("TriggerCondition1", &SkillBase::TriggerCondition1)
      .Property("TriggerCondition2", &SkillBase::TriggerCondition2)
      .Property("TriggerCondition3", &SkillBase::TriggerCondition3)
      .Property("BeginUseSkillTime", &SkillBase::BeginUseSkillTime)
      .Property("IsFinishSkill", &SkillBase::IsFinishSkill)
      .Property("CanUseSkill", &SkillBase::CanUseSkill)
      .Property("SkillTriggers", &SkillBase::SkillTriggers,
                [](SkillBase& skill, const std::vector<SkillTrigger>& schedules) { skill.SetSkillTriggers(schedules); })
      .Method("IsEnergyOk", &SkillBase::IsEnergyOk)
      .Method("NextCanUseSkillTime", &SkillBase::NextCanUseSkillTime)
      .Method("GetSkillCDPercent", &SkillBase::GetSkillCDPercent)
      .Method("IsRecoverDone", &SkillBase::IsRecoverDone)
      .Method("GetSkillConfig", &SkillBase::GetSkillConfig)
      .Method("GetAddBuffEffects", &SkillBase::GetAddBuffEffects)
      .Method("GetContactEffects", &SkillBase::GetContactEffects)
      .Method("GetSkillEffects", &SkillBase::GetSkillEffects)
      .Method("GetEffectConditionValues",
              [](SkillBase& skill, int effect_index) {
                // Scripts receive the two conditions as a pair, the same form in which `TryRead`
                // and `GetDmg` answer.
                const std::array<int, 2> conditions = skill.GetEffectConditionValues(effect_index);
                return std::pair(conditions[0], conditions[1]);
              })
      .Method("GetSKillGrownValue", &SkillBase::GetSKillGrownValue)
      .Method("BeginSkill", &SkillBase::BeginSkill)
      .Method("OnUpdate", &SkillBase::OnUpdate)
      .Method("EndSkill", &SkillBase::EndSkill)
      .Static("DoEffects",
              [](const EffectList& effects, HeroBase* target, int percent) {
                // The core takes the target by reference, so a null from a script has to stop
                // here; the call then does nothing.
                if (target) SkillBase::DoEffects(effects, *target, percent);
              })
      .Method("RegisterSkillTrigger", &SkillBase::ReigseterSkillTrigger)
      .Method("UnRegisterTrigger", &SkillBase::UnRegisterTrigger)
      .Method("TryAddHitEnergy", &SkillBase::TryAddHitEnergy);
}

/// An argument and whether the effect has one at that position, as scripts read it.
template <std::optional<int> (EffectBase::*kRead)(size_t) const>
std::pair<bool, int> TryRead(EffectBase& effect, int index, int missing) {
  // A script's index is signed but the reader takes a `size_t`: -1 would turn into a huge
  // position. A negative index is therefore answered as a missing argument before the reader is
  // called.
  const std::optional<int> value = index < 0 ? std::nullopt : (effect.*kRead)(index);
  // With `missing` as -1, an argument of 30 reads as (true, 30) and an absent one as (false, -1).
  // An argument that really is -1 gives (true, -1), so the flag is what tells the two apart.
  return {value.has_value(), value.value_or(missing)};
}

/// What a squad effect shows its scripts.
template <class Effect, class Base>
Description<Effect> DescribeEffect(TypeRegistry& types, std::string_view core_name) {
  // `GetEffectArgs` and `GetEffectArgsWithGrown` answer 0 for a negative index, which looks the
  // same as an argument of 0. A script that must know the difference has the two `TryGet` forms,
  // which go through `TryRead`.
  return types.Class<Effect, Base>(NameOf(core_name))
      .Property("CastHero", &EffectBase::CastHero)
      .Property("TargetHeroList", &EffectBase::TargetHeroList)
      .Property("LookAt", &EffectBase::LookAt)
      .Property("EffectIndex", &EffectBase::EffectIndex)
      .Property("EffectType", &EffectBase::EffectType)
      .Property("EffectTargetType", &EffectBase::EffectTargetType)
      .Property("DmageResult", &EffectBase::DmageResult)
      .Method("IsEffectValid", &EffectBase::IsEffectValid)
      .Method("IsInValid", &EffectBase::IsInValid)
      .Method("CheckEffectArgs", &EffectBase::CheckEffectArgs)
      .Method("BeginEffect", &EffectBase::BeginEffect)
      .Method("OnUpdate", &EffectBase::OnUpdate)
      .Method("GetEffectArgs",
              [](EffectBase& effect, int index) { return index < 0 ? 0 : effect.GetEffectArgs(index); })
      .Method("GetEffectArgsWithGrown",
              [](EffectBase& effect, int index) { return index < 0 ? 0 : effect.GetEffectArgsWithGrown(index); })
      .Method("TryGetEffectArgs",
              [](EffectBase& effect, int index) { return TryRead<&EffectBase::TryGetEffectArgs>(effect, index, -1); })
      .Method("TryGetEffectArgsWithGrown",
              [](EffectBase& effect, int index) {
                // A missing grown argument reads as 0, where the plain one above reads as -1.
                return TryRead<&EffectBase::TryGetEffectArgsWithGrown>(effect, index, 0);
              })
      .Method("JudgeEffectCanExecute", &EffectBase::JudgeEffectCanExecute)
      .Method("GetDelayViewTime", &EffectBase::GetDelayViewTime)
      .Method("GetCurArgs", &EffectBase::GetCurArgs)
      .Method("GetCastHeroHitProb", &EffectBase::GetCastHeroHitProb)
      .Method("GetCasterHeroCritProb", &EffectBase::GetCasterHeroCritProb)
      .Method("GetCatSkillDmagePercent", &EffectBase::GetCatSkillDmagePercent)
      .Method("GetDmg", [](EffectBase& effect, const HeroBase& target) {
        // The amount comes first and the type second; scripts depend on that order.
        const EffectBase::Damage damage = effect.GetDmg(target);
        return std::pair(damage.amount, damage.type);
      });
}

/// What some kinds show beyond every effect: the markers' answers, by which buffs and units read them, and the
/// members of their own that two other kinds have.
template <class Kind>
void DescribeMarker(Description<Multi<Kind>>& /*kind*/) {}

// A kind without a specialisation falls to the empty template above and shows just the common
// members. Each specialisation has to be declared before `RegisterEffects`, whose loop would
// otherwise instantiate the empty one for that kind.
template <>
void DescribeMarker<Effect02CallSkill>(Description<Multi<Effect02CallSkill>>& kind) {
  kind.Method("CallSkill", &Effect02CallSkill::CallSkill);
}

// Two lambdas spell out the two calls, since a bare member pointer carries neither a default
// argument nor a choice between overloads.
template <>
void DescribeMarker<Effect13AttrChange>(Description<Multi<Effect13AttrChange>>& kind) {
  // By a property's constant, or signed without one.
  kind.Method("GetEffectAttrValue",
              [](Effect13AttrChange& change, int attr_key) { return change.GetEffectAttrValue(attr_key); })
      .Method("GetEffectAttrValue", [](Effect13AttrChange& change) { return change.GetEffectAttrValue(); });
}

template <>
void DescribeMarker<Effect17FearState>(Description<Multi<Effect17FearState>>& kind) {
  kind.Method("GetFearValue", &Effect17FearState::GetFearValue);
}

template <>
void DescribeMarker<Effect18FearClear>(Description<Multi<Effect18FearClear>>& kind) {
  kind.Method("GetClearFearValue", &Effect18FearClear::GetClearFearValue);
}

template <>
void DescribeMarker<Effect39DisDef>(Description<Multi<Effect39DisDef>>& kind) {
  kind.Property("Category", &Effect39DisDef::Category).Property("Args", &Effect39DisDef::Args);
}

template <>
void DescribeMarker<Effect49ExtraTruckEnergy>(Description<Multi<Effect49ExtraTruckEnergy>>& kind) {
  kind.Property("Args", &Effect49ExtraTruckEnergy::Args);
}

/// A skill that the scripts build from a row of their skill table, as a unit builds its own.
template <class Skill>
Ref<Skill> MakeSkill(int skill_type, int skill_category, const Value& row, HeroBase& cast_hero, int level) {
  // The label carries the skill type: for type 1203 it is "the row of skill 1203".
  const ConfigRow config(row, Format("the row of skill {0}", skill_type));
  // The battle is taken from the caster, so a script passes none. The numbers in the row are read
  // before the skill is built, which gets the finished `SkillRow`.
  return New<Skill>(skill_type, skill_category, SkillRow::ReadSkill(config, cast_hero.Battle()), cast_hero, level);
}

/// A buff that the scripts build, to offer it to its host with `DoAddBuff`. Its category is always "CAT_BUFF".
Ref<Multi<SkillBuff>> MakeBuff(int skill_type, int /*skill_category*/, const Value& row, HeroBase& cast_hero,
                               HeroBase& host, int level, int duration) {
  // The category is accepted and dropped, which keeps type, category, row and caster at the same
  // positions as in `MakeSkill`; the host follows the caster. `ReadBuff` takes the script's row as
  // it is, together with the skill type, without a `ConfigRow` around it.
  return New<Multi<SkillBuff>>(skill_type, SkillRow::ReadBuff(skill_type, row, cast_hero.Battle()), cast_hero, host,
                               level, duration);
}

void RegisterSkills(TypeRegistry& types) {
  // `SkillBaseMulti` is the core class itself in C++, so scripts get a second name for it and not
  // a class of their own.
  types.Alias<SkillBase>(std::string(kSpace) + "SkillBaseMulti");
  // The core class is given as the base, so a squad attack is also a `SkillAttack` to the
  // registry.
  DescribeSkill<SkillAttackMulti, SkillAttack>(types, "SkillAttack")
      .Constructor(&MakeSkill<SkillAttackMulti>)
      .Method("TryUseNormalSkill", &SkillAttack::TryUseNormalSkill);
  DescribeSkill<SkillCatMulti, SkillCat>(types, "SkillCat").Constructor(&MakeSkill<SkillCatMulti>);
  DescribeSkill<SkillPassiveMulti, SkillPassive>(types, "SkillPassive").Constructor(&MakeSkill<SkillPassiveMulti>);
  // What a buff shows beyond a skill is the core buff's. Its end is a property here, as for the other kinds, where the
  // hero battle's buff has a method.
  DescribeSkill<Multi<SkillBuff>, SkillBuff>(types, "SkillBuff").Constructor(&MakeBuff);
}

// Kinds that the squad battle shares with the core are described in one loop; those with a class
// of their own here follow one by one. A new own kind needs its line here as well as its place in
// `CreateOwnEffectMulti`, which creates them.
void RegisterEffects(TypeRegistry& types) {
  types.Alias<EffectBase>(std::string(kSpace) + "EffectBaseMulti");
  // The kind arrives as the lambda's template argument, and the constant beside it is not needed
  // here. The description is kept in a variable so that `DescribeMarker` can add to it.
  ForEachSharedKind([&]<class Kind>(ConstKey, const char* core_name) {
    Description<Multi<Kind>> kind = DescribeEffect<Multi<Kind>, Kind>(types, core_name);
    DescribeMarker<Kind>(kind);
  });
  // The base told to the registry is `EffectBase`, although the method added is a member of the
  // core's `Effect04AddBuff`.
  DescribeEffect<Effect04AddBuffMulti, EffectBase>(types, "Effect04AddBuff")
      .Method("GetAddSkillBuffType", &Effect04AddBuff::GetAddSkillBuffType);
  DescribeEffect<Effect09RushMulti, EffectBase>(types, "Effect09Rush");
  DescribeEffect<Effect32StealBuffMulti, EffectBase>(types, "Effect32StealBuff");
  DescribeEffect<Effect33TransferBuffMulti, EffectBase>(types, "Effect33TransferBuff");
  DescribeEffect<Effect41MoveRangeDmgMulti, EffectBase>(types, "Effect41MoveRangeDmg");
  DescribeEffect<Effect42BulletMulti, EffectBase>(types, "Effect42Bullet");
  // Its base is the normal recovery and not plain `EffectBase`, so the registry treats it as a
  // kind of `Effect14NormalRecover`.
  DescribeEffect<Effect46RecoverByDefMulti, Effect14NormalRecover>(types, "Effect46RecoverByDef");

  // These names are written with their suffix because they do not pass through `NameOf`. The two
  // entities add no members of their own here.
  types.Alias<EffectEntity>(std::string(kSpace) + "EffectEntityMulti");
  types.Class<BulletEntityMulti, EffectEntity>(std::string(kSpace) + "BulletEntityMulti");
  types.Class<RangePointEntityMulti, EffectEntity>(std::string(kSpace) + "RangePointEntityMulti");
}

}  // namespace

void RegisterSkillMultiTypes(TypeRegistry& types) {
  // Comes first because the descriptions below name core classes as their bases and aliases.
  types.Include(RegisterBattleCoreTypes);
  RegisterSkills(types);
  RegisterEffects(types);
  // From now on the squad battle's searches and its own effect kinds are these.
  BattleUtilMulti::PlugIn(TargetsFindingMulti::Rules());
}

}  // namespace dusk::battle::multi
