#pragma once
// The skills and buffs of the squad battle are the core's: what sets this battle apart is in its rules (the look-at
// hero of target choice, a buff that never turns its caster), which `BattleUtilMulti` supplies. Scripts meet them
// under the names of this battle.

#include "battle/core/skill/buff.h"
#include "battle/core/skill/skill.h"

namespace dusk::battle::multi {

using SkillBaseMulti = SkillBase;
/// The normal attack.
using SkillAttackMulti = SkillAttack;
/// The ultimate, or one of the skills that it calls.
using SkillCatMulti = SkillCat;
/// Fires on its trigger.
using SkillPassiveMulti = SkillPassive;
/// Lives on a host for a time.
using SkillBuffMulti = SkillBuff;

}  // namespace dusk::battle::multi
