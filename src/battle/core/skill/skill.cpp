/*
 * Carries a skill from its table row to its hits. Construction turns the row's slots into effects,
 * and `BeginSkill` pays the cost, aims the effects that pass their roll, starts those with targets
 * and puts the skill on the caster's running list. From then on `OnUpdate` drives the effects and
 * `EndSkill` undoes them. The row is shared and read-only, while the aim of a use is kept on the
 * effects and in the caster's `target_map` and `delay_map`, which each new use clears. Normal
 * attacks queue themselves on a timer event, and passives register for their trigger.
 */
#include "battle/core/skill/skill.h"

#include "battle/core/battle_classes.h"
#include "battle/core/battle_controller.h"
#include "battle/core/event_bus.h"
#include "battle/core/unit/hero_base.h"

namespace dusk::battle {
namespace {

template <class Predicate>
EffectList Select(EffectList effects, Predicate wanted) {
  // Works on its own copy of the list, so the skill keeps all its effects; the result shares the
  // same effect objects.
  std::erase_if(effects, [&](const Ref<EffectBase>& effect) { return !wanted(*effect); });
  return effects;
}

}  // namespace

SkillBase::SkillBase(int skill_type, int skill_category, std::shared_ptr<const SkillRow> row, HeroBase& cast_hero,
                     int level)
    : battle_(cast_hero.Battle()),
      row_(std::move(row)),
      skill_type_(skill_type),
      skill_category_(skill_category),
      level_(level),
      cast_hero_(cast_hero) {
  // Only the base part exists at this point: an effect that called `AsBuff` or `IsCatNormal` while
  // being created would get the base answer.
  CreateSkillEffectList();
}

void SkillBase::CreateSkillEffectList() {
  for (const EffectRow& row : row_->effects) {
    // A slot for which no effect is made is left out, so a position in this list is not a slot
    // number. Go by `EffectIndex`.
    if (const Ref<EffectBase> effect = CreateEffect({*this, row})) skill_effect_list_.push_back(effect);
  }
}

const EffectRow* SkillBase::SlotRow(int effect_index) const {
  // The row keeps only filled slots, so the search is by number: with slots 1 and 3 filled, slot 3
  // sits at position 1.
  const auto found = std::ranges::find(row_->effects, effect_index, &EffectRow::index);
  return found == row_->effects.end() ? nullptr : &*found;
}

int SkillBase::GetSKillGrownValue(int effect_index, int arg_index) const {
  const EffectRow* slot = SlotRow(effect_index);
  // Callers count arguments from 1 to 4 but the row counts from 0, and its `at` would throw for a
  // position outside.
  if (!slot || arg_index < 1 || arg_index > EffectRow::kArguments) return 0;
  return slot->GetSKillGrownValue(arg_index - 1);
}

std::array<int, 2> SkillBase::GetEffectConditionValues(int effect_index) const {
  const EffectRow* slot = SlotRow(effect_index);
  return slot ? slot->GetEffectConditionValues() : std::array<int, 2>{};
}

EffectList SkillBase::EffectsOfType(ConstKey type) const {
  return Select(skill_effect_list_, [&](const EffectBase& effect) { return effect.IsOfType(type); });
}

EffectList SkillBase::GetContactEffects() const {
  return Select(skill_effect_list_, [this](const EffectBase& effect) {
    const int selection = battle_->GetSkillTargetConfig(effect.EffectTargetType()).const_target_type;
    return battle_->Is(selection, battle_->Names().target_contact);
  });
}

EffectList SkillBase::GetSkillEffects(int mask) const {
  // Slot 1 is bit 0, so a mask of 5 picks slots 1 and 3. Slot numbers must start at 1, since a
  // negative shift is undefined.
  return Select(skill_effect_list_, [=](const EffectBase& effect) { return (mask >> (effect.EffectIndex() - 1)) & 1; });
}

void SkillBase::SetSkillTriggers(const std::vector<SkillTrigger>& schedules) {
  skill_triggers_ = schedules;
  for (const Ref<EffectBase>& effect : skill_effect_list_) {
    // The order of the list decides: a schedule for slot 0 that stands before one for slot 2 also
    // wins for slot 2.
    const auto schedule = std::ranges::find_if(skill_triggers_, [&](const SkillTrigger& each) {
      return each.effect_index == effect->EffectIndex() || each.effect_index == 0;
    });
    if (schedule != skill_triggers_.end()) effect->SetSkillTrigger(*schedule);
  }
}

float SkillBase::GetSkillCDPercent() const {
  if (!IsCatNormal() || !cast_hero_) return 1;
  const int speed = battle_->GetPropertyRangeValue(ConstKey::ATK_SPEED_PERCENT_RANGE,
                                                   cast_hero_->GetBattleProperty(ConstKey::ATK_SPEED_PERCENT));
  // The inverse of the speed factor: 2 gives 0.5. A speed of 0 or less keeps the plain cooldown
  // instead of dividing by it.
  return speed > 0 ? 1 / Fraction(speed) : 1;
}

bool SkillBase::IsEnergyOk() const { return cast_hero_ && cast_hero_->Energy() >= CallSKillEnergy(); }

bool SkillBase::BeginSkill(bool immediate_do_effect) {
  if (!cast_hero_) return false;
  HeroBase& caster = *cast_hero_;
  // A flag left from an earlier use would make `HasEnded` true at once.
  remove_flag = false;
  if (AtkAddEnergy()) caster.AddAtkEnergy();
  // The gain from attacking comes before the cost. Nothing here checks that the energy suffices,
  // which is up to `CanUseSkill`; the wider type keeps the subtraction from overflowing.
  caster.SetEnergy(Saturate(int64_t{caster.Energy()} - CallSKillEnergy()));
  begin_use_skill_time_ = battle_->BattleTime();

  caster.target_map.clear();
  caster.delay_map.clear();
  face_to_hero_ = nullptr;
  const AimRules& aiming = battle_->Aiming();
  // All effects roll and aim before the first one begins, so what one effect does at its start
  // cannot change whom the next one finds.
  for (const Ref<EffectBase>& effect : skill_effect_list_) {
    // A failed roll skips `Aim`, so without this the effect would go into the second loop with any
    // targets left from an earlier use.
    if (aiming.clear_before_roll) effect->ClearAim();
    if (effect->Roll()) Aim(*effect, caster, aiming);
  }
  bool began = false;
  for (const Ref<EffectBase>& effect : skill_effect_list_) {
    if (!effect->HasTargets() || !effect->IsEffectValid()) continue;
    effect->BeginEffect(immediate_do_effect);
    began = true;
  }
  // A unit to look at is enough for the use to count, even if no effect began.
  if (!began && !face_to_hero_) return false;

  caster.AddToRunningSkillList(*this);
  if (IsUltimate()) RaiseTrigger({battle_->GetConst(ConstKey::TRI_ACTIVATE_SKILL), nullptr, &caster, this, 1});
  EventDispatchManger::Instance().DispatchEvent(GameEventType::BATTLE_BEGIN_USE_SKILL, this);
  return true;
}

void SkillBase::Aim(EffectBase& effect, HeroBase& caster, const AimRules& aiming) {
  TargetChoice choice = FindTargets(effect, caster);
  if (aiming.looks_at && choice.look_at) {
    face_to_hero_ = choice.look_at;
    effect.SetLookAt(choice.look_at.Get());
  }
  HeroList& targets = choice.heroes;
  // The look-at unit was taken before this filter, so the caster may face a unit that the effect
  // cannot act on.
  std::erase_if(targets, [&](const Ref<HeroBase>& hero) { return !effect.JudgeEffectCanExecute(*hero); });
  effect.SetTargets(targets);
  const Ref<HeroBase> look_at = effect.LookAt();
  if (targets.empty() && !look_at) return;

  // The return above leaves at least one of the two to face. The caster turns only towards the
  // other camp.
  if (!AsBuff() || aiming.buffs_turn_caster) {
    const HeroBase& facing = look_at ? *look_at : *targets.front();
    if (!caster.CompareCamp(facing)) caster.AdjustFacingByTarget(facing);
  }
  caster.SetTargetList(effect.SharedTargets());
  caster.target_map[effect.EffectIndex()] = HeroLinks(targets.begin(), targets.end());
  caster.delay_map[effect.EffectIndex()] = effect.GetDelayViewTime();
}

TargetChoice SkillBase::FindTargets(const EffectBase& effect, const HeroBase& caster) const {
  // A forced target replaces only choices on the enemy side; effects meant for allies or the
  // caster choose as usual.
  if (HeroBase* forced = caster.LivingForcedTarget()) {
    const int side = battle_->GetSkillTargetConfig(effect.EffectTargetType()).const_target_team_side;
    if (battle_->Is(side, battle_->Names().target_enemy)) return {{forced}, forced};
  }
  return battle_->ChooseTargets(effect.EffectTargetType(), effect);
}

void SkillBase::OnUpdate() {
  if (!IsUltimate() && battle_->IsPauseState()) return;
  for (const Ref<EffectBase>& effect : skill_effect_list_) {
    if (effect->IsEffectValid()) effect->OnUpdate();
  }
}

void SkillBase::EndSkill() {
  for (const Ref<EffectBase>& effect : skill_effect_list_) effect->UnDoEffect();
}

void SkillBase::DoEffects(const EffectList& effects, HeroBase& target, int percent) {
  // A copy: a hit can kill the caster, which clears the bullet that carries the list.
  for (const Ref<EffectBase>& effect : EffectList(effects)) {
    // The roll comes before the new factor is set, and the factor is stored even if the roll
    // fails. A `percent` of 0 or less keeps the previous one.
    const bool takes_part = effect->Roll();
    if (percent > 0) effect->SetDmgPercent(percent);
    if (takes_part) effect->HitOnce(target);
  }
}

void SkillBase::TryAddHitEnergy(const HeroList& targets, int count) const {
  if (!HiterAddEnergy()) return;
  for (const Ref<HeroBase>& target : targets) target->AddHitEnergy(count);
}

SkillAttack::SkillAttack(int skill_type, int skill_category, std::shared_ptr<const SkillRow> row, HeroBase& cast_hero,
                         int level)
    : SkillBase(skill_type, skill_category, std::move(row), cast_hero, level) {
  EventDispatchManger::Instance().RegisterHander(GameEventType::BATTLE_TRIGGER_TIME, *this,
                                                 [this](const EventPayload&) { TryUseNormalSkill(); });
}

void SkillAttack::TryUseNormalSkill() {
  const Ref<HeroBase> caster = CastHero();
  // Only queues the attack. The cooldown starts in `BeginSkill`, so `CanUseSkill` stays true while
  // the attack waits.
  if (caster && CanUseSkill() && Battle().HasEnemyInReach(*caster)) caster->AddToSkillQueue(*this);
}

bool SkillCat::CanUseSkill() const {
  // `IsEnergyOk` is false without a caster, which is why `CastHero()` can be dereferenced below.
  if (!IsEnergyOk() || IsInCD()) return false;
  const BattleController* controller = Battle().Controller();
  return (CastHero()->IsAutoBattle() || CastHero()->use_cat_skill) && controller && controller->IsBattleState();
}

SkillPassive::SkillPassive(int skill_type, int skill_category, std::shared_ptr<const SkillRow> row, HeroBase& cast_hero,
                           int level)
    : SkillBase(skill_type, skill_category, std::move(row), cast_hero, level) {
  ReigseterSkillTrigger();
}

Ref<SkillBase> CreateSkill(const ConfigRow& row, HeroBase& owner, int level) {
  BattleService& battle = owner.Battle();
  const int category = row.Int("INT_CATEGORY");
  const int type = row.Int("INT_TYPE");
  // Read only once the category is known: a row of another category yields null without its
  // remaining columns being needed.
  const auto read = [&] { return SkillRow::ReadSkill(row, battle); };
  const BattleClasses& classes = battle.Classes();
  if (battle.Is(category, ConstKey::CAT_NORMAL)) return classes.attack(type, category, read(), owner, level);
  if (battle.Is(category, ConstKey::CAT_SKILL)) return classes.cat(type, category, read(), owner, level);
  if (battle.Is(category, ConstKey::CAT_PASSIVE)) return classes.passive(type, category, read(), owner, level);
  return nullptr;
}

}  // namespace dusk::battle
