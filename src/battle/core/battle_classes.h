#pragma once
// The classes that a kind of battle builds for the shared skills, buffs and effect kinds, so that its scripts meet
// them under the names of that battle. A battle is told by a tag type; the single-line battle has none and builds
// the core's classes themselves.

#include <string>
#include <type_traits>
#include <vector>

#include "battle/core/effect/buff_effects.h"
#include "battle/core/effect/damage_effects.h"
#include "battle/core/effect/marker_effects.h"
#include "battle/core/skill/buff.h"
#include "engine/core/types/describe.h"

namespace dusk::battle {

/// What the rules of a battle build, in place of `New` of the core's classes.
struct BattleClasses {
  using MakeSkill = Ref<SkillBase> (*)(int skill_type, int skill_category, std::shared_ptr<const SkillRow> row,
                                       HeroBase& cast_hero, int level);
  using MakeBuff = Ref<SkillBuff> (*)(int skill_type, std::shared_ptr<const SkillRow> row, HeroBase& cast_hero,
                                      HeroBase& host, int level, int duration);

  MakeSkill attack;
  MakeSkill cat;
  MakeSkill passive;
  MakeBuff buff;
  /// The kinds that every battle shares. Those of its own come from `IBattleRules::CreateOwnEffect`.
  std::vector<EffectKind> effects;
};

/// `Kind` as the battle tagged `Battle` names it to its scripts. It adds nothing but its name.
template <class Kind, class Battle>
class Named final : public Kind {
 public:
  using Kind::Kind;
};

/// Without a tag, `Kind` itself.
template <class Kind, class Battle>
using NamedIn = std::conditional_t<std::is_void_v<Battle>, Kind, Named<Kind, Battle>>;

/// Calls `visit.template operator()<Kind>(type, name)` for each shared effect kind, by its number.
template <class Visit>
void ForEachSharedKind(Visit&& visit) {
  using enum ConstKey;
  visit.template operator()<Effect01NormalDmage>(EFFECT_NORMAL_DAMAGE, "Effect01NormalDmage");
  visit.template operator()<Effect02CallSkill>(EFFECT_CALL_SKILL, "Effect02CallSkill");
  visit.template operator()<Effect03RandomDmage>(EFFECT_RANDOM_DAMAGE, "Effect03RandomDmage");
  visit.template operator()<Effect05RecoverByDmage>(EFFECT_DAMAGE_RECOVER, "Effect05RecoverByDmage");
  visit.template operator()<Effect06EnergyAdd>(EFFECT_ENERGY_ADD, "Effect06EnergyAdd");
  visit.template operator()<Effect07EnergyReduce>(EFFECT_ENERGY_REDUCE, "Effect07EnergyReduce");
  visit.template operator()<Effect08RecordDmage>(EFFECT_RECORD_DAMAGE, "Effect08RecordDmage");
  visit.template operator()<Effect10HPPercentRecover>(EFFECT_HP_PERCENT_RECOVER, "Effect10HPPercentRecover");
  visit.template operator()<Effect11FearDmage>(EFFECT_FEAR_DAMAGE, "Effect11FearDmage");
  visit.template operator()<Effect12AbsortRecover>(EFFECT_ABSORB_RECOVER, "Effect12AbsortRecover");
  visit.template operator()<Effect13AttrChange>(EFFECT_ATTR_CHANGE, "Effect13AttrChange");
  visit.template operator()<Effect14NormalRecover>(EFFECT_NORMAL_RECOVER, "Effect14NormalRecover");
  visit.template operator()<Effect15Stun>(EFFECT_VERTIGO, "Effect15Stun");
  visit.template operator()<Effect16Silent>(EFFECT_SILENT, "Effect16Silent");
  visit.template operator()<Effect17FearState>(EFFECT_FEAR, "Effect17FearState");
  visit.template operator()<Effect18FearClear>(EFFECT_FEAR_CLEAR, "Effect18FearClear");
  visit.template operator()<Effect19ProbEnergyReduce>(EFFECT_PROPORTION_ENERGY_REDUCE, "Effect19ProbEnergyReduce");
  visit.template operator()<Effect20HPRedmage>(EFFECT_HP_REDAMAGE, "Effect20HPRedmage");
  visit.template operator()<Effect21ReDmage>(EFFECT_REDAMAGE, "Effect21ReDmage");
  visit.template operator()<Effect22UnDmage>(EFFECT_UNDAMAGE, "Effect22UnDmage");
  visit.template operator()<Effect23Bleeding>(EFFECT_BLEEDING, "Effect23Bleeding");
  visit.template operator()<Effect24PercentBleeding>(EFFECT_HP_PERCENT_BLEEDING, "Effect24PercentBleeding");
  visit.template operator()<Effect25GuardRecover>(EFFECT_GUARD_RECOVER, "Effect25GuardRecover");
  visit.template operator()<Effect26BuffRemove>(EFFECT_BUFF_REMOVE, "Effect26BuffRemove");
  visit.template operator()<Effect27ProEnergyAdd>(EFFECT_PROPORTION_ENERGY_ADD, "Effect27ProEnergyAdd");
  visit.template operator()<Effect28SureCritDmage>(EFFECT_SURE_CRIT_DAMAGE, "Effect28SureCritDmage");
  visit.template operator()<Effect29DelayDmage>(EFFECT_DELAY_DAMAGE, "Effect29DelayDmage");
  visit.template operator()<Effect30HPShield>(EFFECT_HP_SHIELD_EFF, "Effect30HPShield");
  visit.template operator()<Effect31EffectImmue>(EFFECT_EFFECT_IMMUE, "Effect31EffectImmue");
  visit.template operator()<Effect34BuffExtend>(EFFECT_BUFF_EXTEND, "Effect34BuffExtend");
  visit.template operator()<Effect35SureHitDamage>(EFFECT_SURE_HIT_DAMAGE, "Effect35SureHitDamage");
  visit.template operator()<Effect36Frozen>(EFFECT_FROZEN, "Effect36Frozen");
  visit.template operator()<Effect37Burn>(EFFECT_BURNABLE, "Effect37Burn");
  visit.template operator()<Effect38NoHPRecover>(EFFECT_NO_HP_RECOVER, "Effect38NoHPRecover");
  visit.template operator()<Effect39DisDef>(EFFECT_DIS_DEF_DAMAGE, "Effect39DisDef");
  visit.template operator()<Effect40Blind>(EFFECT_BLIND, "Effect40Blind");
  visit.template operator()<Effect43ReleaseDmg>(EFFECT_RELEASE_DAMAGE, "Effect43ReleaseDmg");
  visit.template operator()<Effect44DisDefDmg>(EFFECT_IGNORE_DEF_DAMAGE, "Effect44DisDefDmg");
  visit.template operator()<Effect45RealDmg>(EFFECT_REAL_DAMAGE, "Effect45RealDmg");
  visit.template operator()<Effect47ForceAttack>(EFFECT_FORCE_ATTACK, "Effect47ForceAttack");
  visit.template operator()<Effect48ClearFear>(EFFECT_FEAR_RECOVER, "Effect48ClearFear");
  visit.template operator()<Effect49ExtraTruckEnergy>(EFFECT_TRUCK_EXTRA_RECOVER_ENERGY, "Effect49ExtraTruckEnergy");
}

template <class Battle>
const BattleClasses& ClassesOf() {
  static const BattleClasses classes = [] {
    BattleClasses made{
        .attack = [](int type, int category, std::shared_ptr<const SkillRow> row, HeroBase& caster,
                     int level) -> Ref<SkillBase> {
          return New<NamedIn<SkillAttack, Battle>>(type, category, std::move(row), caster, level);
        },
        .cat = [](int type, int category, std::shared_ptr<const SkillRow> row, HeroBase& caster, int level)
            -> Ref<SkillBase> { return New<NamedIn<SkillCat, Battle>>(type, category, std::move(row), caster, level); },
        .passive = [](int type, int category, std::shared_ptr<const SkillRow> row, HeroBase& caster,
                      int level) -> Ref<SkillBase> {
          return New<NamedIn<SkillPassive, Battle>>(type, category, std::move(row), caster, level);
        },
        .buff = [](int type, std::shared_ptr<const SkillRow> row, HeroBase& caster, HeroBase& host, int level,
                   int duration) -> Ref<SkillBuff> {
          return New<NamedIn<SkillBuff, Battle>>(type, std::move(row), caster, host, level, duration);
        },
    };
    ForEachSharedKind([&]<class Kind>(ConstKey type, const char*) {
      made.effects.push_back(EffectKind::Of<NamedIn<Kind, Battle>>(type));
    });
    return made;
  }();
  return classes;
}

/// Describes the classes of `ClassesOf<Battle>` but the buff, each as `prefix`, the core's name and `suffix`: for the
/// tag `Squad`, "Effect01NormalDmage" might become "Squad.Effect01NormalDmageMulti". With a tag they derive from the
/// core's classes, which must be described first; without one from `SkillBase` and `EffectBase`.
template <class Battle>
void DescribeSharedClasses(TypeRegistry& types, std::string_view prefix, std::string_view suffix) {
  const auto name = [&](std::string_view core_name) {
    return std::string(prefix) + std::string(core_name) + std::string(suffix);
  };
  const auto describe = [&]<class Kind, class Root>(std::string_view core_name) {
    if constexpr (std::is_void_v<Battle>) {
      types.Class<Kind, Root>(name(core_name));
    } else {
      types.Class<Named<Kind, Battle>, Kind>(name(core_name));
    }
  };
  describe.template operator()<SkillAttack, SkillBase>("SkillAttack");
  describe.template operator()<SkillCat, SkillBase>("SkillCat");
  describe.template operator()<SkillPassive, SkillBase>("SkillPassive");
  if constexpr (!std::is_void_v<Battle>) describe.template operator()<SkillBuff, SkillBase>("SkillBuff");
  ForEachSharedKind(
      [&]<class Kind>(ConstKey, const char* core_name) { describe.template operator()<Kind, EffectBase>(core_name); });
}

}  // namespace dusk::battle
