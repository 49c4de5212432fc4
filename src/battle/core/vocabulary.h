#pragma once
// The enumerations, scales and small arithmetic that every part of a battle uses.

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/maths/scalar.h"
#include "engine/core/object.h"

namespace dusk::battle {

class EffectBase;
class HeroBase;
class SkillBase;

enum class HeroCamp { Atk = 0, Def = 1 };
enum class HeroFacing { FacingRight = 0, FcingLeft = 1 };
enum class BattleResult { Win = 1, Fail = 2, Escape = 3 };
enum class HeroState {
  Idle = 0,
  SkillCat = 1,
  SkillPassivity = 2,
  SkillNormal = 3,
  Stun = 4,
  Move = 5,
  Silent = 6,
  Frozen = 7,
  /// Walking between patrol points, in battles that have them.
  Patrol = 8,
};
enum class DamageType {
  Heal = 0,
  NormalDamage = 1,
  CritDamage = 2,
  BlockDamage = 3,
  HealPower = 4,
  Miss = 5,
  Buff = 6,
  Debuff = 7,
  SkillDamage = 8,
};

using HeroList = std::vector<Ref<HeroBase>>;
/// Units that a skill, an effect or another unit remembers without keeping them.
using HeroLinks = std::vector<Weak<HeroBase>>;
using EffectList = std::vector<Ref<EffectBase>>;
/// For each effect index of a skill, its targets, and the seconds between one target and the next.
using TargetMap = std::map<int, HeroLinks>;
using DelayMap = std::map<int, float>;

/// Configured distances are thousandths of a scene unit.
inline constexpr float ENGINE_TO_CONFIG_DISTANCE_SCALE = 1000;
/// Configured percentages and chances are per 10000.
inline constexpr float CONFIG_PERCENT_SCALE = 10000;

/// A configured percentage as a fraction.
constexpr float Fraction(int64_t per_ten_thousand) {
  return static_cast<float>(per_ten_thousand) / CONFIG_PERCENT_SCALE;
}

/// 0 when there is nothing to divide by.
constexpr float Ratio(float part, float whole) { return whole == 0 ? 0 : part / whole; }

/// Sums and products of configured numbers are taken in 64 bits and come back through this.
constexpr int Saturate(int64_t number) { return static_cast<int>(Clamp<int64_t>(number, INT32_MIN, INT32_MAX)); }
constexpr int Plus(int a, int64_t b) { return Saturate(a + b); }

/// The units that are still there, safe to walk while they are hit.
inline HeroList Held(const HeroLinks& links) {
  HeroList heroes;
  heroes.reserve(links.size());
  for (const Weak<HeroBase>& link : links) {
    if (link) heroes.emplace_back(link);
  }
  return heroes;
}

}  // namespace dusk::battle
