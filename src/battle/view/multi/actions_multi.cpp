#include "battle/view/multi/actions_multi.h"

namespace dusk::battle::multi {

DmageTextStyle GetDmageTextStyle(DamageType type) {
  constexpr float kLift = 2;
  constexpr float kBuffLift = 0.8f;
  switch (type) {
    case DamageType::Heal: return {"SceneMain/Prefabs/Heal", true, false, "Open", kLift};
    case DamageType::NormalDamage: return {"SceneMain/Prefabs/NormalDmageTxt", true, false, "Open45", kLift};
    case DamageType::CritDamage: return {"SceneMain/Prefabs/CriticalDamage", true, false, "Open45", kLift};
    case DamageType::BlockDamage: return {"SceneMain/Prefabs/BlockDamage", true, false, "Open", kLift};
    case DamageType::HealPower: return {"SceneMain/Prefabs/HealPower", true, false, "Open", kLift};
    case DamageType::Miss: return {"SceneMain/Prefabs/Miss", false, false, "Open", kLift};
    case DamageType::Buff: return {"SceneMain/Prefabs/Buff", true, true, "Open", kBuffLift};
    case DamageType::Debuff: return {"SceneMain/Prefabs/Debuff", true, true, "Open", kBuffLift};
    case DamageType::SkillDamage: return {"SceneMain/Prefabs/SkillDamage", true, false, "Open45", kLift};
  }
  return {"SceneMain/Prefabs/NormalDmageTxt", false, false, "Open", kLift};
}

}  // namespace dusk::battle::multi
