/*
 * Turns a row of the target table and an effect into the heroes to act on and the hero to face.
 * `FindTargets` first settles the target types that need neither range nor count, then gathers the
 * living heroes of one side, or those behind the current target. `FilterByTargetAttr` narrows or
 * ranks the candidates, and a row with a range goes on through `Ranked`, `AroundChosen` and
 * `InShape`. At the end the list is cut to the row's count. Camps and rows are read from the
 * battle on each search, and `Rules` packs the search for `BattleUtilMulti`.
 */
#include "battle/multi/skill/targets_finding_multi.h"

#include "app/base/logger.h"
#include "battle/core/unit/hero_base.h"
#include "battle/multi/effect/effects_multi.h"

namespace dusk::battle::multi {
namespace {

using enum ConstKey;

// Copies the wanted heroes in their old order and drops null entries, so the predicates can take a
// reference.
template <class Predicate>
HeroList Where(const HeroList& heroes, Predicate wanted) {
  HeroList kept;
  for (const Ref<HeroBase>& hero : heroes) {
    if (hero && wanted(*hero)) kept.push_back(hero);
  }
  return kept;
}

// Also serves as a null filter: a list that holds a single null comes back empty.
HeroList Living(const HeroList& heroes) {
  return Where(heroes, [](const HeroBase& hero) { return !hero.IsDead(); });
}

/// The direction on the ground plane from `from` to `to`, not normalised.
Vector3 FlatDirection(const HeroBase& from, const HeroBase& to) {
  // From (1, 5, 2) to (4, 9, 6) this gives (3, 0, 4): the difference in height is dropped.
  const Vector3 offset = to.Position() - from.Position();
  return {offset.x, 0, offset.z};
}

// The cast comes before the division so that fractions survive: 1500 thousandths become 1.5.
float Scaled(int config_distance) { return static_cast<float>(config_distance) / SCENE_TO_CONFIG_DISTANCE_SCALE; }

/// Sorts by `measure`, smallest first or largest first; equals keep their order.
template <class Measure>
void SortBy(HeroList& heroes, bool smallest_first, Measure measure) {
  // Both heroes are dereferenced, so the list must hold no nulls. The stable sort matters after a
  // random draw: heroes with equal measures stay in the drawn order.
  std::ranges::stable_sort(heroes, [&](const Ref<HeroBase>& a, const Ref<HeroBase>& b) {
    return smallest_first ? measure(*a) < measure(*b) : measure(*a) > measure(*b);
  });
}

/// The first hero whose measure is strictly better than all before it; null for none.
template <class Measure>
Ref<HeroBase> Best(const HeroList& heroes, bool smallest_first, Measure measure) {
  // With distances 4, 2 and 2, smallest first, the second hero wins and the third does not replace
  // it. The list must hold no nulls.
  Ref<HeroBase> best;
  for (const Ref<HeroBase>& hero : heroes) {
    if (!best || (smallest_first ? measure(*hero) < measure(*best) : measure(*hero) > measure(*best))) best = hero;
  }
  return best;
}

}  // namespace

SkillRulesMulti TargetsFindingMulti::Rules() {
  return {
      .find_targets =
          [](BattleUtilMulti& battle, int skill_target_id, const EffectBase& effect, Ref<HeroBase>& look_at) {
            // A finder holds just a reference to the battle, so one is made for each search.
            TargetChoice choice = TargetsFindingMulti(battle).FindTargets(skill_target_id, effect);
            // Assigned even when it is null, so a search without anyone to face clears what the
            // caller had.
            look_at = std::move(choice.look_at);
            return std::move(choice.heroes);
          },
      .create_own_effect = &CreateOwnEffectMulti,
  };
}

BaseSkillTargetConfig TargetsFindingMulti::GetSkillTargetConfig(int skill_target_id) const {
  return battle_.GetSkillTargetConfig(skill_target_id);
}

const HeroList& TargetsFindingMulti::CampList(HeroCamp camp) const {
  // The enemies of the other camp are this camp.
  return battle_.FindEnemyHeroList(camp == HeroCamp::Atk ? HeroCamp::Def : HeroCamp::Atk);
}

TargetChoice TargetsFindingMulti::FindTargets(int skill_target_id, const EffectBase& effect) const {
  const BaseSkillTargetConfig row = GetSkillTargetConfig(skill_target_id);
  const Ref<HeroBase> caster = effect.CastHero();
  const Ref<SkillBase> skill = effect.Skill();
  // The caster decides which side is friendly and the skill holds the trigger and the buff's host,
  // so without either there is no answer.
  if (!caster || !skill) return {};
  const auto selects = [&](ConstKey type) { return Is(row.const_target_type, type); };

  // These choose without a range, a count or anyone to look at.
  if (selects(TARGET_CONTACT_ANGLE)) return {};
  // Aims back at whoever cast the effect that triggered this skill. Without such an effect the
  // list holds one null, which `Living` removes.
  if (selects(TARGET_INVERSE_ANGLE)) {
    const Ref<EffectBase> cause = skill->TriggerEffect();
    return {Living({cause ? cause->CastHero() : nullptr}), nullptr};
  }
  // Only a buff has a host, so any other skill finds nobody. The host is not tested for being
  // alive.
  if (selects(TARGET_ALONG_SKILL_ANGLE)) {
    const SkillBuff* buff = skill->AsBuff();
    const Ref<HeroBase> host = buff ? buff->BuffHostHero() : nullptr;
    return {host ? HeroList{host} : HeroList(), nullptr};
  }
  if (selects(TARGET_ALLY_EXCEPT_SELF_ANGLE)) {
    return {Where(CampList(caster->Camp()),
                  [&](const HeroBase& ally) { return !ally.IsDead() && !caster->IsSameUnit(&ally); }),
            nullptr};
  }
  // All living current targets are taken; the row's count does not cut them.
  if (selects(TARGET_ALONG_ANGLE)) return {Living(caster->TargetList()), nullptr};

  // A side that is neither ally nor enemy means the defenders, whoever asks.
  const bool wants_attackers =
      Is(row.const_target_team_side, caster->IsAtkCamp() ? TARGET_ALLY_ANGLE : TARGET_ENEMY_ANGLE);
  // The caster is the sole candidate, and the result returns before the cut by count, with the
  // hero to face that the filter chose.
  if (selects(TARGET_SELF_ANGLE)) return FilterByTargetAttr(*caster, {caster}, row);

  HeroList found;
  if (selects(TARGET_ALONG_BACK_ANGLE)) {
    found = FindTargetAlongBack(effect, row);
  } else {
    // An attacker's allies and a defender's enemies are the attackers; in the other two cases the
    // defenders are searched.
    HeroList candidates = Living(CampList(wants_attackers ? HeroCamp::Atk : HeroCamp::Def));
    // The draw comes before the filter and the cut. With five living heroes, no attribute and a
    // count of 2, the first two of the random order remain, which makes them a random pair. A
    // ranking attribute without a range sorts that order again.
    if (selects(TARGET_RANDOM_ANGLE)) {
      if (candidates.empty()) return {};
      candidates = RandomHeroes(std::move(candidates));
    }
    // The filter's hero to face is dropped here; the first hero left after the cut takes that
    // place.
    found = FilterByTargetAttr(*caster, std::move(candidates), row).heroes;
  }
  // The list can only shrink: three found with a count of 5 stay three, since growing would append
  // nulls. A negative count becomes 0 before it turns unsigned, and 0 leaves nobody.
  found.resize(std::min<size_t>(found.size(), std::max(0, row.int_target_num)));
  // Read before the list is moved out on the next line.
  Ref<HeroBase> look_at = found.empty() ? nullptr : found.front();
  return {std::move(found), std::move(look_at)};
}

TargetChoice TargetsFindingMulti::FilterByTargetAttr(const HeroBase& caster, HeroList source,
                                                     const BaseSkillTargetConfig& row) const {
  const auto by = [&](ConstKey attribute) { return Is(row.const_target_attr, attribute); };
  // Read in two ways: the filters below compare a hero's type or state with it, while `Ranked`
  // takes it as the direction of the order.
  const int standard = row.const_target_attr_standard;
  // This case and the three filters after it return without applying the row's range; just the
  // attributes left for `Ranked` reach it.
  if (by(NULL_)) return {std::move(source), nullptr};
  if (by(BATTLE_TROOP_TYPE)) return {Where(source, [=](const HeroBase& hero) { return hero.UnitsType() == standard; })};
  if (by(STATE_TYPE)) return {Where(source, [=](const HeroBase& hero) { return hero.HaveEffectBuff(standard); })};
  if (by(HERO_TYPE)) return {Where(source, [=](const HeroBase& hero) { return hero.hero_function == standard; })};
  Ref<HeroBase> look_at;
  HeroList found = Ranked(caster, std::move(source), row, look_at);
  return {std::move(found), std::move(look_at)};
}

HeroList TargetsFindingMulti::Ranked(const HeroBase& caster, HeroList source, const BaseSkillTargetConfig& row,
                                     Ref<HeroBase>& look_at) const {
  // Any value other than `MIN` means largest first.
  const bool smallest_first = Is(row.const_target_attr_standard, MIN);
  const bool has_range = !Is(row.int_range_type, NULL_);
  Ref<HeroBase> chosen;
  // With a range a single centre is enough, so the best hero is picked and `source` stays in
  // order. Without one, `source` itself is sorted.
  const auto rank = [&](auto measure) {
    if (has_range) {
      chosen = Best(source, smallest_first, measure);
    } else {
      SortBy(source, smallest_first, measure);
    }
  };
  if (Is(row.const_target_attr, BATTLE_DISTANCE)) {
    rank([&](const HeroBase& hero) { return glm::distance(caster.Position(), hero.Position()); });
  } else if (Is(row.const_target_attr, TROOP_ALL_HP)) {
    rank([](const HeroBase& hero) { return hero.CurHP(); });
  } else if (Is(row.const_target_attr, TROOP_ALL_ATK)) {
    // Widened before multiplying: an attack of 100000 with 50000 units is 5000000000, beyond 32
    // bits. The count is the maximum one, so losses do not change the rank.
    rank([](const HeroBase& hero) { return int64_t{hero.atk} * hero.max_unit_count; });
  }
  // Without a range the candidates are the answer, in the order of the attribute if it ranks them.
  if (!has_range) return source;
  // Reached with a range when there are no candidates, or when the attribute is none of the three
  // ranked above.
  if (!chosen) {
    app::TessalLogger::LogError("找不到目标");
    return {};
  }
  look_at = chosen;
  return AroundChosen(caster, chosen, source, row);
}

HeroList TargetsFindingMulti::AroundChosen(const HeroBase& caster, const Ref<HeroBase>& chosen, const HeroList& source,
                                           const BaseSkillTargetConfig& row) const {
  // The other shapes open at the caster and point towards the chosen hero, who is included only by
  // lying inside.
  if (!Is(row.int_range_type, TARGET_RANGE_TYPE_CENTER)) {
    return InShape(source, caster.Position(), FlatDirection(caster, *chosen), row);
  }
  HeroList found;
  // Put first so that the chosen hero survives a count of 1; the loop below skips it and so cannot
  // add it twice.
  if (Is(row.const_target_except, NO)) found.push_back(chosen);
  for (const Ref<HeroBase>& hero : source) {
    // Compared in configured units: 1.2 scene units are 1200, inside a radius of 1500. The
    // comparison is strict, so the rim itself is outside.
    const float distance = glm::distance(hero->Position(), chosen->Position());
    if (!chosen->IsSameUnit(hero.Get()) && distance * SCENE_TO_CONFIG_DISTANCE_SCALE < row.int_efx_1_arg) {
      found.push_back(hero);
    }
  }
  return found;
}

HeroList TargetsFindingMulti::InShape(const HeroList& source, const Vector3& origin, const Vector3& facing,
                                      const BaseSkillTargetConfig& row) const {
  const float first = Scaled(row.int_efx_1_arg);
  if (Is(row.int_range_type, TARGET_RANGE_TYPE_SECTOR)) {
    const Vector3 direction = Normalized(facing);
    // For a sector the second argument is an angle and stays unscaled; for a rectangle it is a
    // length and is scaled.
    const auto angle = static_cast<float>(row.int_efx_2_arg);
    return Where(source, [&](const HeroBase& hero) {
      return BattleUtilMulti::CheckSectorRange(origin, hero.Position(), direction, angle, first);
    });
  }
  if (Is(row.int_range_type, TARGET_RANGE_TYPE_RECTANGLE)) {
    const float height = Scaled(row.int_efx_2_arg);
    return Where(source, [&](const HeroBase& hero) {
      return BattleUtilMulti::CheckRectRange(origin, hero.Position(), facing, first, height);
    });
  }
  // A centred range ends up here only from `FindTargetAlongBack`, as `AroundChosen` handles it
  // itself.
  return {};
}

HeroList TargetsFindingMulti::FindTargetAlongBack(const EffectBase& effect, const BaseSkillTargetConfig& row) const {
  const Ref<HeroBase> caster = effect.CastHero();
  const HeroList targets = caster ? caster->TargetList() : HeroList();
  if (targets.empty()) return {};
  const HeroBase& anchor = *targets.front();
  // The candidates are the camp of the target, whatever side the row names. The direction runs
  // from caster to target, so the shape extends beyond the target.
  HeroList found = InShape(CampList(anchor.Camp()), anchor.Position(), FlatDirection(*caster, anchor), row);
  // Distance to the caster is the sole attribute that counts here; with another one the camp's
  // order stays.
  if (Is(row.const_target_attr, BATTLE_DISTANCE)) {
    SortBy(found, Is(row.const_target_attr_standard, MIN),
           [&](const HeroBase& hero) { return glm::distance(caster->Position(), hero.Position()); });
  }
  return found;
}

HeroList TargetsFindingMulti::RandomHeroes(HeroList source) {
  HeroList drawn;
  drawn.reserve(source.size());
  while (!source.empty()) {
    // The index must stay below the size, so this relies on `RandomInt` leaving out its upper
    // bound.
    const auto next = source.begin() + BattleService::RandomInt(0, static_cast<int>(source.size()));
    drawn.push_back(*next);
    // Erasing the drawn hero means that each entry comes out exactly once and the loop ends.
    source.erase(next);
  }
  return drawn;
}

}  // namespace dusk::battle::multi
