#pragma once
// The skills and buffs of the squad battle are the core's: what sets this battle apart is in its rules (the look-at
// hero of target choice, a buff that never turns its caster, effects that forget their targets before each roll),
// which `BattleUtilMulti` supplies. Scripts meet them under the names of this battle.

#include "battle/core/battle_classes.h"

namespace dusk::battle::multi {

/// The tag by which the core builds the squad battle's own classes.
struct Squad;

/// A core class as the squad battle names it.
template <class Kind>
using Multi = Named<Kind, Squad>;

using SkillBaseMulti = SkillBase;
/// The normal attack.
using SkillAttackMulti = Multi<SkillAttack>;
/// The ultimate, or one of the skills that it calls.
using SkillCatMulti = Multi<SkillCat>;
/// Fires on its trigger.
using SkillPassiveMulti = Multi<SkillPassive>;
/// Lives on a host for a time. Every buff of the squad battle is built as `Multi<SkillBuff>`; this name stands for
/// the core's class so that a buff of either kind can be handed over.
using SkillBuffMulti = SkillBuff;

/// The aiming of the squad battle: target choice gives a hero to look at, a buff never turns its caster, and every
/// effect forgets its targets before each roll.
inline constexpr AimRules kSquadAiming{.looks_at = true, .buffs_turn_caster = false, .clear_before_roll = true};

/// Describes the squad battle's skills, buffs, effects and skill entities, and plugs its target finding and its own
/// effect kinds into `BattleUtilMulti`.
void RegisterSkillMultiTypes(TypeRegistry& types);

}  // namespace dusk::battle::multi
