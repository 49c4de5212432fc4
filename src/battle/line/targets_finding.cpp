/*
 * Turns a row of the target table into a list of units. `FindTargets` first handles the kinds that
 * depend on the skill, the trigger or the caster's current targets, and leaves the others to
 * `Select`. That picks a side, shuffles it if asked, filters or ranks it by one attribute and cuts
 * it to the wanted number. Lists are passed by value and moved along, so the battle's own lists
 * are never changed.
 */
#include "battle/line/targets_finding.h"

#include "app/base/logger.h"
#include "battle/line/heroes.h"

namespace dusk::battle {
namespace {

using enum ConstKey;

// Null entries are dropped before the predicate runs, so predicates may take a plain reference.
template <class Predicate>
HeroList Where(HeroList heroes, Predicate wanted) {
  std::erase_if(heroes, [&](const Ref<HeroBase>& hero) { return !hero || !wanted(*hero); });
  return heroes;
}

HeroList Living(HeroList heroes) {
  return Where(std::move(heroes), [](const HeroBase& hero) { return !hero.IsDead(); });
}

HeroList NotFound(std::string_view error = "日志输出：找不到目标") {
  app::TessalLogger::LogError(error);
  return {};
}

}  // namespace

// Asks for the enemies of the opposite camp: the attackers are found as the enemies of the
// defenders. The result is the battle's own list, which callers copy by passing it to `Living`.
const HeroList& TargetsFinding::SideOf(HeroCamp camp) const {
  return battle_.FindEnemyHeroList(camp == HeroCamp::Atk ? HeroCamp::Def : HeroCamp::Atk);
}

HeroList TargetsFinding::FindTargets(int skill_target_id, const EffectBase& effect) const {
  const BaseSkillTargetConfig row = battle_.GetSkillTargetConfig(skill_target_id);
  const auto selects = [&](ConstKey selection) { return battle_.Is(row.const_target_type, selection); };
  HeroBase& caster = *effect.CastHero();
  SkillBase& skill = *effect.Skill();

  // Aims back at the caster of the effect that triggered this skill, if there is one and it still
  // lives.
  if (selects(TARGET_INVERSE)) return skill.TriggerEffect() ? Living({skill.TriggerEffect()->CastHero()}) : HeroList();
  if (selects(TARGET_ALONG_SKILL)) return skill.AsBuff() ? Held({skill.Host()}) : HeroList();
  if (selects(TARGET_ALLY_EXCEPT_SELF)) {
    return Where(Living(SideOf(caster.Camp())), [&](const HeroBase& ally) { return !caster.IsSameUnit(&ally); });
  }
  if (selects(TARGET_ALONG)) return Living(caster.TargetList());
  if (selects(TARGET_CONTACT)) return {};
  if (selects(TARGET_ALONG_BACK)) return BehindTarget(caster);
  return Select(caster, row);
}

// Behind means on the far side of the first target as seen from the caster. With the caster at 0,
// the target at 4 and its allies at 3, 6 and 9, the answer is the one at 6. If caster and target
// share an x, the left side counts as behind.
HeroList TargetsFinding::BehindTarget(const HeroBase& caster) const {
  const HeroList targets = caster.TargetList();
  if (targets.empty()) return {};
  const HeroBase& target = *targets.front();
  const float x = target.Position().x;
  const bool looks_right = x > caster.Position().x;
  const HeroList behind = Where(Living(SideOf(target.Camp())), [&](const HeroBase& unit) {
    return !target.IsSameUnit(&unit) && (looks_right ? unit.Position().x > x : unit.Position().x < x);
  });
  if (behind.empty()) return NotFound("backHero hero 为空");
  return {*std::ranges::min_element(behind, {}, [&](const auto& unit) { return LineDistance(*unit, target); })};
}

HeroList TargetsFinding::Select(HeroBase& caster, const BaseSkillTargetConfig& row) const {
  // The caster still has to pass the attribute filter, but the limit on the number does not apply.
  if (battle_.Is(row.const_target_type, TARGET_SELF)) return FilterByTargetAttr(caster, {caster}, row);

  // A side that is neither ally nor enemy means the defenders, whoever asks.
  const bool wants_attackers = battle_.Is(row.const_target_team_side, caster.IsAtkCamp() ? TARGET_ALLY : TARGET_ENEMY);
  HeroList source = Living(SideOf(wants_attackers ? HeroCamp::Atk : HeroCamp::Def));
  // Shuffling comes before filtering and the cut. Without an attribute the cut then keeps a random
  // few, and in a ranking it settles ties at random.
  if (battle_.Is(row.const_target_type, TARGET_RANDOM)) source = RandomHeroes(std::move(source));

  HeroList found = FilterByTargetAttr(caster, std::move(source), row);
  // The size can only shrink, so no null entries are added: of 5 found with a limit of 3, 3 stay,
  // with 2 found both stay, and a negative limit leaves none.
  found.resize(std::min<size_t>(found.size(), std::max(0, row.int_target_num)));
  return found;
}

HeroList TargetsFinding::FilterByTargetAttr(const HeroBase& caster, HeroList source,
                                            const BaseSkillTargetConfig& row) const {
  const auto by = [&](ConstKey attribute) { return battle_.Is(row.const_target_attr, attribute); };
  // Both helpers move `source` away, so at most one of them may run in a call; every branch below
  // returns at once.
  const auto filter = [&](auto wanted) { return Where(std::move(source), wanted); };
  const auto rank = [&](auto measure) { return Rank(caster, std::move(source), row, measure); };
  // The filters compare this with a unit's own value, while `Rank` reads the same column as the
  // choice between lowest and highest.
  const int standard = row.const_target_attr_standard;

  if (by(NULL_)) return source;
  if (by(BATTLE_TROOP_TYPE)) return filter([=](const HeroBase& unit) { return unit.UnitsType() == standard; });
  if (by(STATE_TYPE)) return filter([=](const HeroBase& unit) { return unit.HaveEffectBuff(standard); });
  if (by(HERO_TYPE)) return filter([=](const HeroBase& unit) { return unit.hero_function == standard; });
  if (by(BATTLE_DISTANCE)) return rank([&](const HeroBase& unit) { return LineDistance(caster, unit); });
  if (by(TROOP_ALL_HP)) return rank([](const HeroBase& unit) { return unit.CurHP(); });
  // Widened before multiplying, since 100000 attack times 30000 units is 3000000000, more than a
  // 32-bit int holds.
  if (by(TROOP_ALL_ATK)) return rank([](const HeroBase& unit) { return int64_t{unit.atk} * unit.max_unit_count; });
  return NotFound();
}

template <class Measure>
HeroList TargetsFinding::Rank(const HeroBase& caster, HeroList source, const BaseSkillTargetConfig& row,
                              Measure measure) const {
  const bool is_min = battle_.Is(row.const_target_attr_standard, MIN);
  const auto is_better = [&](const Ref<HeroBase>& a, const Ref<HeroBase>& b) {
    return is_min ? measure(*a) < measure(*b) : measure(*a) > measure(*b);
  };
  // With no range type the result is the whole list, best first, with ties in their incoming
  // order. Otherwise the best unit becomes the centre of a group.
  if (battle_.Is(row.int_range_type, NULL_)) {
    std::ranges::stable_sort(source, is_better);
    return source;
  }
  // `min_element` on an empty list returns the end, which must not be dereferenced.
  if (source.empty()) return NotFound();

  // A copied `Ref`, because the list it comes from is moved away in the next statement.
  const Ref<HeroBase> standard = *std::ranges::min_element(source, is_better);
  HeroList found = Where(std::move(source), [&](const HeroBase& unit) {
    // The centre is left out here so that it cannot appear twice when it is put in front below.
    return !standard->IsSameUnit(&unit) && IsAround(unit, *standard, caster, row);
  });
  if (battle_.Is(row.const_target_except, NO)) found.insert(found.begin(), standard);
  return found;
}

bool TargetsFinding::IsAround(const HeroBase& unit, const HeroBase& standard, const HeroBase& caster,
                              const BaseSkillTargetConfig& row) const {
  const float x = standard.Position().x;
  // Units on the same spot belong to the group whatever the range or direction.
  if (Approximately(unit.Position().x, x)) return true;
  // The gap is compared in config units and rounded down: for a range of 300, a gap of 299.7 is
  // inside and 300 is outside.
  if (FloorToInt(LineDistance(unit, standard) * ENGINE_TO_CONFIG_DISTANCE_SCALE) >= row.int_target_range) return false;

  // True if the unit lies past the centre as seen from the caster. For a caster at 0 and a centre
  // at 4, a unit at 6 is beyond and one at 3 is not; for a caster at 8 it is the other way round.
  const bool is_beyond = (x > caster.Position().x) == (unit.Position().x > x);
  if (battle_.Is(row.int_range_type, TARGET_RANGE_TYPE_POS)) return is_beyond;
  if (battle_.Is(row.int_range_type, TARGET_RANGE_TYPE_NEGA)) return !is_beyond;
  return true;
}

// Each step draws from the units not yet placed and rotates the drawn one to the front of them.
// Drawing index 2 from A, B, C gives C, A, B, and the next draw is between A and B.
HeroList TargetsFinding::RandomHeroes(HeroList source) {
  for (auto next = source.begin(); next != source.end(); ++next) {
    const auto drawn = next + BattleService::RandomInt(0, static_cast<int>(source.end() - next));
    std::rotate(next, drawn, drawn + 1);
  }
  return source;
}

}  // namespace dusk::battle
