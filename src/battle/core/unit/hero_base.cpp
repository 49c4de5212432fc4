// A unit's identity, properties, hit points and energy. Its skills and buffs are in hero_skills.cpp.

#include "battle/core/unit/hero_base.h"

#include "app/base/logger.h"
#include "battle/core/event_bus.h"
#include "engine/core/text.h"

namespace dusk::battle {
namespace {

using app::TessalLogger;

constexpr int kLastAttackerId = 200;
constexpr int kFirstMonsterProperty = 109;
// Both ends are read, which makes 36 numbered properties.
constexpr int kLastMonsterProperty = 144;

// Works in 64 bits, so that the lowest `int` can be negated without overflow.
int64_t Magnitude(int64_t number) { return number < 0 ? -number : number; }

}  // namespace

// Entries are matched by the address of the target's `TroopScale`. `Scale()` hands out the same
// object each time, so repeated hits on one unit add up in one entry.
void OutPutRecorder::AddOutput(HeroBase& hero, int hit_points) {
  const std::shared_ptr<const TroopScale> target = hero.Scale();
  const auto found = std::ranges::find(outputs_, target, &Output::target);
  if (found == outputs_.end()) {
    outputs_.push_back({target, hit_points});
  } else {
    found->hit_points += hit_points;
  }
}

// Turns hit points into soldiers by each target's own scale: 500 hit points on a troop of 100 with
// a maximum of 2000 are 25 soldiers. The sum is rounded down once at the end, so two halves still
// make one soldier.
int OutPutRecorder::Value() const {
  float soldiers = 0;
  for (const auto& [target, hit_points] : std::vector(outputs_)) {
    // Called for its side effect: it refreshes the very object that `target` points to. Without a
    // hero the last numbers stand.
    if (target->hero) target->hero->Scale();
    soldiers += Ratio(static_cast<float>(target->max_unit_count) * static_cast<float>(hit_points),
                      static_cast<float>(target->max_hp));
  }
  return FloorToInt(soldiers);
}

HeroBase::HeroBase(BattleService& battle, HeroTypeEnum kind, int id, std::string model_name)
    : battle_hid(id),
      battle_(battle),
      hero_enum_(kind),
      hero_camp_(id > kLastAttackerId ? HeroCamp::Def : HeroCamp::Atk),
      modle_name_(std::move(model_name)) {}

std::string HeroBase::BundleName() const { return "hero/battle/" + ToLower(modle_name_); }

int HeroBase::UnitsType() const {
  // -1 stands both for "not looked up yet" and for "not listed", so an unlisted type is looked up
  // again at each call. Once found, the class stays, even if `unit_type` changes afterwards.
  if (units_type_ == -1) units_type_ = battle_->GetUnitsType(unit_type).value_or(-1);
  return units_type_;
}

void HeroBase::SetFacing(HeroFacing facing) {
  hero_facing_ = facing;
  on_facing_changed.RaiseGuarded();
}

void HeroBase::SetAtkDistance(float distance) {
  atk_distace_ = distance;
  atk_distance_range = RangeClassOf(distance);
}

void HeroBase::ClearAllEventHandle() {
  on_hp_changed.Clear();
  on_hero_dead.Clear();
  on_energy_changed.Clear();
  on_buff_changed.Clear();
  on_fear_hp_changed.Clear();
  on_cat_skill.Clear();
  on_cat_skill_useable_changed.Clear();
}

int HeroBase::GetBattleProperty(ConstKey property) const {
  return PropertyValue(battle_->GetConst(property), ConstName(property));
}

int HeroBase::GetBattleProperty(std::string_view name) const { return PropertyValue(battle_->GetConst(name), name); }

// Adds three parts at each call: the value at creation, what each buff gives now, and the change
// from before the battle. So 1000 with a buff of 500 and a change of -200 gives 1300. A key
// missing at creation is logged and counts as 0, but the other two parts still apply. The sum is
// 64 bits wide until it is saturated.
int HeroBase::PropertyValue(int key, std::string_view name) const {
  int64_t value = 0;
  if (const auto found = battle_property_map_.find(key); found != battle_property_map_.end()) {
    value = found->second;
  } else {
    TessalLogger::LogError(Format("{0} 初始化出行没有相应的key {1} {2}", battle_hid, name, key));
  }
  for (const Ref<SkillBuff>& buff : buff_list_) value += buff->GetEffectAttrValue(key);
  return Saturate(value + RowOrZeros(changed_property_map_, key));
}

void HeroBase::ClearBattleProperty(std::string_view name) {
  const int key = battle_->GetConst(name);
  for (ConfigMap<int>* map : {&battle_property_map_, &changed_property_map_}) {
    // Looks the key up instead of indexing, so that no entry is created; a new one would silence
    // the error for a missing key. What buffs add is not stored here and remains.
    if (const auto found = map->find(key); found != map->end()) found->second = 0;
  }
}

float HeroBase::GetAtk() const {
  const int bonus =
      battle_->GetPropertyRangeValue(ConstKey::ATK_PERCENT_RANGE, GetBattleProperty(ConstKey::ATK_PERCENT));
  return (1 + Fraction(bonus)) * static_cast<float>(atk);
}

float HeroBase::GetDef() const {
  const int bonus =
      battle_->GetPropertyRangeValue(ConstKey::DEF_PERCENT_RANGE, GetBattleProperty(ConstKey::DEF_PERCENT));
  return (1 + Fraction(bonus)) * static_cast<float>(def_);
}

void HeroBase::SetDEF(int def) {
  if (!is_dead_) def_ = def;
}

// The properties and their changes must be in place before the hit points, which read
// "HP_PERCENT". Handlers of `on_hp_changed` run during that step, before attack, defence and troop
// size are read.
void HeroBase::ReadHeroRow(const ConfigRow& unit_row) {
  CreateBattleProperties();
  if (unit_row.Has("BattleProperties")) {
    for (const auto& [key, change] : unit_row.Child("BattleProperties").IntPairs()) {
      // Kept apart from the value at creation, and added to it on reading rather than replacing
      // it.
      changed_property_map_[key] = change;
      TessalLogger::Log(Format("英雄{0} 战前属性整合 {1} ==> {2}", battle_hid, key, change));
    }
  }
  InitHitPoints(unit_row.Int("HP"));

  const ConfigRow main = unit_row.Child("HeroMainConfig");
  atk = unit_row.Int("ATK");
  SetDEF(unit_row.Int("DEF"));
  hero_type = unit_row.Int("HeroType");
  hero_function = main.Int("INT_FUNCTION_1");
  hero_star = unit_row.Int("HeroStar");
  unit_type = unit_row.Int("UnitType");
  max_unit_count = unit_row.Int("MaxUnitCount");
  move_speed = main.Float("INT_MOVE_SPEED");
}

void HeroBase::ReadMonsterRow(const ConfigRow& unit_row, const ConfigRow& monster) {
  CreateBattleProperties();
  // The hit points come from the unit row, while attack, defence and the troop come from the
  // monster row.
  InitHitPoints(unit_row.Int("HP"));

  atk = monster.Int("INT_ATK");
  SetDEF(monster.Int("INT_DEF"));
  hero_type = monster.Int("INT_DISPLAY_HERO_TYPE");
  hero_function = unit_row.Child("MonsterMainConfig").Int("INT_FUNCTION_1");
  hero_star = monster.Int("INT_STAR");
  unit_type = monster.Int("INT_UNIT_TYPE");
  max_unit_count = monster.Int("INT_TROOP_MAX");
  level = monster.Int("INT_LEVEL");
  move_speed = monster.Float("INT_MOVE_SPEED");
}

void HeroBase::CopyConfiguredProperties() {
  const ConfigMap<int>& initial = Battle().GetBattlePropertyConfig();
  battle_property_map_.insert(initial.begin(), initial.end());
}

// Existing keys are kept here and in `CopyConfiguredProperties`, so for a key that both supply,
// whichever runs first decides.
void HeroBase::ReadMonsterProperties(const ConfigRow& monster) {
  for (int property = kFirstMonsterProperty; property <= kLastMonsterProperty; ++property) {
    battle_property_map_.try_emplace(property, monster.IntOr(Format("INT_BATTLE_PROPERTY_{0}", property), 0));
  }
}

void HeroBase::InitHitPoints(int base_hit_points) {
  SetMaxHp(Truncate((Fraction(GetBattleProperty(ConstKey::HP_PERCENT)) + 1) * static_cast<float>(base_hit_points)));
  SetCurHP(max_hp_);
  // The share is inside `max_hp_` by now. Left in the maps it would count twice: a base of 1000
  // with a fifth more is stored as 1200, and `MaxHP()` would make 1440 of it.
  ClearBattleProperty(ConstName(ConstKey::HP_PERCENT));
}

// Worked out afresh at each call, so a buff on "HP_PERCENT" moves the maximum at once, while the
// current hit points wait for the next `SetCurHP`.
int HeroBase::MaxHP() const {
  return std::max(0, Truncate((1 + Fraction(GetBattleProperty(ConstKey::HP_PERCENT))) * static_cast<float>(max_hp_)));
}

// Fear lowers the ceiling: with a maximum of 1000 and fear of 300, asking for 900 gives 700.
// Reaching 0 does not kill the unit; the callers decide on that. The event is raised even when the
// number stays the same.
void HeroBase::SetCurHP(int hit_points) {
  if (is_dead_) return;
  // Fear can exceed the maximum once a buff that had raised it is gone.
  cur_hp_ = Clamp(hit_points, 0, std::max(0, ValidMaxHP()));
  on_hp_changed.RaiseGuarded(cur_hp_);
}

// Leaves the current hit points alone, even above the new ceiling; the next `SetCurHP` brings them
// down.
void HeroBase::SetFearHP(int hit_points) {
  fear_hp_ = Clamp(hit_points, 0, MaxHP());
  on_fear_hp_changed.RaiseGuarded();
}

// One object for the unit's whole life, updated in place, so recorders that hold it see the new
// numbers too.
std::shared_ptr<const TroopScale> HeroBase::Scale() {
  if (!scale_) scale_ = std::make_shared<TroopScale>(TroopScale{.hero = this});
  scale_->max_unit_count = max_unit_count;
  scale_->max_hp = MaxHP();
  return scale_;
}

int HeroBase::CaculateShield(int dmg) {
  // Walks a copy of the list, so that a change to `buff_list_` during the loop cannot upset it.
  // Damage of 100 against shields of 30 and 50 leaves 20; zero or negative damage passes
  // untouched.
  for (const Ref<SkillBuff>& buff : BuffList(buff_list_)) {
    if (dmg <= 0) break;
    if (buff->record_value <= 0 || !buff->IsShieldBuff()) continue;
    const int taken = std::min(dmg, buff->record_value);
    buff->ReduceRecordValue(taken);
    dmg -= taken;
  }
  return dmg;
}

int HeroBase::SoldiersLost(int64_t loss, int max_hp) const {
  const float share = Ratio(static_cast<float>(max_unit_count) * static_cast<float>(loss), static_cast<float>(max_hp));
  const int soldiers = FloorToInt(share);
  // A loss too small for a whole soldier still shows one: 5 of 1000 hit points in a troop of 100
  // is half a soldier and gives 1, while 25 gives 2.
  return soldiers == 0 && loss != 0 ? 1 : soldiers;
}

void HeroBase::AddTroopText(int soldiers, DamageType type) {
  if (!show_hud_text.IsEmpty()) show_hud_text.RaiseGuarded(ToText(soldiers), "", type);
}

// The order counts: shields, hit points, text, credit, triggers with a possible death, and fear
// last. A negative `change` skips the shields and still hurts by its magnitude.
void HeroBase::DoDmage(EffectBase& effect, int change, int dmage_type) {
  if (is_dead_) return;
  const Ref<HeroBase> attacker = effect.CastHero();
  const int left = CaculateShield(change);
  const int64_t loss = Magnitude(left);
  last_hp = cur_hp_;
  SetCurHP(Plus(cur_hp_, -loss));
  const int soldiers = SoldiersLost(loss, MaxHP());
  if (battle_->Is(effect.SkillCategory(), ConstKey::CAT_SKILL)) on_hero_cat_skill_hit.RaiseGuarded();
  AddTroopText(soldiers, static_cast<DamageType>(dmage_type));

  // What the hit points really fell by, after clamping. A hit of 500 on a unit with 120 left
  // credits 120, while the floating text is reckoned from the full 500.
  const int64_t lost = int64_t{last_hp} - cur_hp_;
  if (attacker && !IsSameUnit(attacker.Get())) attacker->dmage_output->AddOutput(*this, Saturate(lost));
  sta_be_hurt = Plus(sta_be_hurt, Magnitude(lost));
  RaiseDamageTriggers(effect, dmage_type);

  // Fear grows from what the shields left, not from the hit points lost, so overkill counts in
  // full. The product is widened first so that it cannot overflow an `int`.
  const int fear_share = attacker ? attacker->GetCastDmageFearValue() : 0;
  if (const int64_t fear = Magnitude(FloorToInt(Fraction(int64_t{left} * fear_share)))) SetFearHP(Plus(fear_hp_, fear));
}

void HeroBase::RaiseDamageTriggers(EffectBase& effect, int dmage_type) {
  const auto raise = [&](ConstKey trigger) {
    RaiseTrigger({battle_->GetConst(trigger), &effect, this, nullptr, dmage_type});
  };
  // A listener may heal the unit, or hit it again and so kill it first.
  const auto is_dying = [this] { return cur_hp_ <= 0 && !is_dead_; };

  raise(ConstKey::TRI_SKILL_AFTER_EFFECT_NEW);
  raise(ConstKey::TRI_SKILL_AFTER_EFFECT_NEW_1);
  if (dmage_type == static_cast<int>(DamageType::CritDamage)) raise(ConstKey::TRI_SKILL_CRIT_NEW_1);
  raise(ConstKey::TRI_HP_DOWN_NEW);
  if (is_dying()) raise(ConstKey::TRI_HERO_BEFORE_DIE);
  // Asked again because the listeners just called may have saved the unit. It also stops a second
  // round of death triggers and kill energy when a nested hit has already killed it.
  if (!is_dying()) return;

  Die();
  raise(ConstKey::TRI_HERO_DIE_NEW);
  raise(ConstKey::TRI_SKILL_KILL_ENEMY);
  if (const Ref<HeroBase> attacker = effect.CastHero()) attacker->AddKillEnergy();
}

void HeroBase::Die() {
  // Set before any handler runs, so that they see a dead unit and a further hit on it does
  // nothing.
  is_dead_ = true;
  // Its AI stops here, and would never end the pause.
  ReleasePause();
  on_hero_dead.RaiseGuarded();
  DisposeRunningEffectEntity();
}

// Revival by this path leaves the hit points as they were; `Resurrection` also adds some.
void HeroBase::SetIsDead(bool dead) {
  if (dead) return Die();
  is_dead_ = false;
  on_hero_dead.RaiseGuarded();
}

void HeroBase::ReleasePause() {
  if (battle_->HoldsPause(*this)) battle_->RevertCatTimeScale(this);
}

void HeroBase::DoHeal(EffectBase& effect, int heal) {
  if (is_dead_ || IsNoHPRecover()) return;
  if (heal < 0) TessalLogger::LogError("治疗应该 > 0");
  last_hp = cur_hp_;
  SetCurHP(Plus(cur_hp_, heal));
  FixCurHp();

  // The statistics take only what fitted under the ceiling: healing 300 at 700 of 800 counts 100.
  // The fear cleared and the floating text go by the full 300.
  const int gained = Saturate(Magnitude(int64_t{cur_hp_} - last_hp));
  sta_be_heal = Plus(sta_be_heal, gained);
  if (const Ref<HeroBase> healer = effect.CastHero()) {
    healer->heal_output->AddOutput(*this, gained);
    const int64_t cleared = FloorToInt(Fraction(int64_t{heal} * healer->GetCastHealClearFearValue()));
    if (cleared != 0) SetFearHP(Plus(fear_hp_, -cleared));
  }
  const float soldiers =
      Ratio(static_cast<float>(heal) * static_cast<float>(max_unit_count), static_cast<float>(MaxHP()));
  AddTroopText(FloorToInt(soldiers), DamageType::Heal);
}

void HeroBase::DoTrapDamage(int change, int fear_change, int least_hp) {
  if (is_dead_) return;
  // Read once, so that the clamp, the text and the limit on fear share one maximum even if
  // handlers change the buffs.
  const int max_hp = MaxHP();
  if (change != 0) {
    const int64_t loss = Magnitude(CaculateShield(change));
    last_hp = cur_hp_;
    SetCurHP(Clamp(Plus(cur_hp_, -loss), least_hp, max_hp));
    sta_be_hurt = Plus(sta_be_hurt, Magnitude(int64_t{cur_hp_} - last_hp));
    if (cur_hp_ <= 0 && !is_dead_) Die();
    AddTroopText(SoldiersLost(loss, max_hp), DamageType::NormalDamage);
  }
  // With a maximum of 1000 and `least_hp` of 1, fear stops at 999. More would push the ceiling of
  // `SetCurHP` below the hit point that is to be left.
  if (fear_change != 0) SetFearHP(std::min(Plus(max_hp, -int64_t{least_hp}), Plus(fear_hp_, fear_change)));
}

void HeroBase::AddMaxHp(int per_ten_thousand) {
  SetCurHP(std::min(MaxHP(), Plus(cur_hp_, Truncate(Fraction(per_ten_thousand) * static_cast<float>(cur_hp_)))));
}

void HeroBase::Resurrection(int hit_points) {
  if (!is_dead_) return;
  // Must come first, since `SetCurHP` ignores a dead unit.
  is_dead_ = false;
  SetCurHP(Plus(cur_hp_, std::min(MaxHP(), hit_points)));
  on_hero_dead.RaiseGuarded();
}

// The share is of the present fear, not of the maximum: clearing half of 300 leaves 150.
void HeroBase::ClearFear(int per_ten_thousand) {
  SetFearHP(Saturate(int64_t{fear_hp_} - Truncate(Fraction(int64_t{per_ten_thousand} * fear_hp_))));
}

void HeroBase::SetEnergy(int energy) {
  energy = Clamp(energy, 0, std::max(0, max_energy));
  // Unlike hit points, energy raises its event only on a real change, so gains at the maximum stay
  // silent.
  if (std::exchange(energy_, energy) != energy) on_energy_changed.RaiseGuarded();
}

void HeroBase::AddHitEnergy(int count) {
  // Whole-number division drops the rest: 50 energy over 3 hits gives 16 each, 48 in all. A count
  // of 0 gives nothing instead of dividing by zero.
  if (count != 0) SetEnergy(Plus(energy_, (int64_t{energy_config.int_recover_hit} + GetExtraTruckEnergy()) / count));
}

void HeroBase::AddSkillEnergy(int add) {
  SetEnergy(Plus(energy_, add));
  // Shows the amount asked for, not what fitted: 50 added at 980 of 1000 shows 50 and gains 20.
  show_hud_text.RaiseGuarded(ToText(add), "", DamageType::HealPower);
}

}  // namespace dusk::battle
