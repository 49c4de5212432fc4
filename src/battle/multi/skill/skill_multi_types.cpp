#include "battle/core/unit/hero_base.h"
#include "battle/multi/effect/effects_multi.h"
#include "battle/multi/skill/targets_finding_multi.h"
#include "engine/core/types/describe.h"

namespace dusk::battle::multi {
namespace {

constexpr std::string_view kSpace = "MultiBattle.Core.";

std::string NameOf(std::string_view core_name) { return std::string(kSpace) + std::string(core_name) + "Multi"; }

/// What a squad skill or buff shows its scripts beyond what every skill does.
template <class Skill, class Base>
Description<Skill> DescribeSkill(TypeRegistry& types, std::string_view core_name) {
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
      .Method("IsEnergyOk", &SkillBase::IsEnergyOk)
      .Method("NextCanUseSkillTime", &SkillBase::NextCanUseSkillTime)
      .Method("GetSkillCDPercent", &SkillBase::GetSkillCDPercent)
      .Method("IsRecoverDone", &SkillBase::IsRecoverDone)
      .Method("GetSkillConfig", &SkillBase::GetSkillConfig)
      .Method("GetAddBuffEffects", &SkillBase::GetAddBuffEffects)
      .Method("GetContactEffects", &SkillBase::GetContactEffects)
      .Method("GetSkillEffects", &SkillBase::GetSkillEffects)
      .Method("BeginSkill", &SkillBase::BeginSkill)
      .Method("EndSkill", &SkillBase::EndSkill)
      .Method("RegisterSkillTrigger", &SkillBase::ReigseterSkillTrigger)
      .Method("UnRegisterTrigger", &SkillBase::UnRegisterTrigger)
      .Method("TryAddHitEnergy", &SkillBase::TryAddHitEnergy);
}

/// What a squad effect shows its scripts.
template <class Effect, class Base>
void DescribeEffect(TypeRegistry& types, std::string_view core_name) {
  types.Class<Effect, Base>(NameOf(core_name))
      .Property("CastHero", &EffectBase::CastHero)
      .Property("TargetHeroList", &EffectBase::TargetHeroList)
      .Property("LookAt", &EffectBase::LookAt)
      .Property("EffectIndex", &EffectBase::EffectIndex)
      .Property("EffectType", &EffectBase::EffectType)
      .Property("EffectTargetType", &EffectBase::EffectTargetType)
      .Property("DmageResult", &EffectBase::DmageResult)
      .Method("IsEffectValid", &EffectBase::IsEffectValid)
      .Method("IsInValid", &EffectBase::IsInValid)
      .Method("GetEffectArgs",
              [](EffectBase& effect, int index) { return index < 0 ? 0 : effect.GetEffectArgs(index); })
      .Method("GetEffectArgsWithGrown",
              [](EffectBase& effect, int index) { return index < 0 ? 0 : effect.GetEffectArgsWithGrown(index); })
      .Method("GetDelayViewTime", &EffectBase::GetDelayViewTime)
      .Method("GetCurArgs", &EffectBase::GetCurArgs);
}

void RegisterSkills(TypeRegistry& types) {
  types.Alias<SkillBase>(std::string(kSpace) + "SkillBaseMulti");
  DescribeSkill<SkillAttackMulti, SkillAttack>(types, "SkillAttack")
      .Property("IsFinishSkill", &SkillBase::IsFinishSkill)
      .Property("CanUseSkill", &SkillBase::CanUseSkill)
      .Method("TryUseNormalSkill", &SkillAttack::TryUseNormalSkill);
  DescribeSkill<SkillCatMulti, SkillCat>(types, "SkillCat")
      .Property("IsFinishSkill", &SkillBase::IsFinishSkill)
      .Property("CanUseSkill", &SkillBase::CanUseSkill);
  DescribeSkill<SkillPassiveMulti, SkillPassive>(types, "SkillPassive")
      .Property("IsFinishSkill", &SkillBase::IsFinishSkill)
      .Property("CanUseSkill", &SkillBase::CanUseSkill);
  // What a buff shows beyond a skill is the core buff's.
  DescribeSkill<Multi<SkillBuff>, SkillBuff>(types, "SkillBuff");
}

void RegisterEffects(TypeRegistry& types) {
  types.Alias<EffectBase>(std::string(kSpace) + "EffectBaseMulti");
  ForEachSharedKind(
      [&]<class Kind>(ConstKey, const char* core_name) { DescribeEffect<Multi<Kind>, Kind>(types, core_name); });
  DescribeEffect<Effect04AddBuffMulti, EffectBase>(types, "Effect04AddBuff");
  DescribeEffect<Effect09RushMulti, EffectBase>(types, "Effect09Rush");
  DescribeEffect<Effect32StealBuffMulti, EffectBase>(types, "Effect32StealBuff");
  DescribeEffect<Effect33TransferBuffMulti, EffectBase>(types, "Effect33TransferBuff");
  DescribeEffect<Effect41MoveRangeDmgMulti, EffectBase>(types, "Effect41MoveRangeDmg");
  DescribeEffect<Effect42BulletMulti, EffectBase>(types, "Effect42Bullet");
  DescribeEffect<Effect46RecoverByDefMulti, Effect14NormalRecover>(types, "Effect46RecoverByDef");

  types.Alias<EffectEntity>(std::string(kSpace) + "EffectEntityMulti");
  types.Class<BulletEntityMulti, EffectEntity>(std::string(kSpace) + "BulletEntityMulti");
  types.Class<RangePointEntityMulti, EffectEntity>(std::string(kSpace) + "RangePointEntityMulti");
}

}  // namespace

void RegisterSkillMultiTypes(TypeRegistry& types) {
  types.Include(RegisterBattleCoreTypes);
  RegisterSkills(types);
  RegisterEffects(types);
  // From now on the squad battle's searches and its own effect kinds are these.
  BattleUtilMulti::PlugIn(TargetsFindingMulti::Rules());
}

}  // namespace dusk::battle::multi
