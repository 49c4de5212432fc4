// What a unit hosts and steps: its buffs, its skills, and the entities that they launch.

#include <functional>

#include "app/base/logger.h"
#include "battle/core/battle_classes.h"
#include "battle/core/effect/buff_effects.h"
#include "battle/core/event_bus.h"
#include "battle/core/unit/hero_base.h"
#include "battle/core/unit/unit_view.h"
#include "engine/core/text.h"

namespace dusk::battle {
namespace {

using app::TessalLogger;

// CallSkill writes this into the skill's own `life_time`, so it replaces a duration that
// SetSkillInfo stored, for later casts too.
constexpr float kCalledSkillLifeTime = 0.3f;
// Rows can make buffs add buffs, and bullets fire bullets, faster than they end. No row that is meant comes near these.
constexpr size_t kMostBuffs = 256;
constexpr size_t kMostEntities = 256;

template <class List, class Item>
bool Holds(const List& list, const Item& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

/// From the last to the first. `visit` may add and remove; what it appends is not visited.
template <class T, class Visit>
void WalkBackwards(std::vector<Ref<T>>& list, Visit visit) {
  // The test comes before the decrement: three items are visited as 2, 1, 0, and an empty list is
  // never entered.
  for (size_t i = list.size(); i-- > 0;) {
    // One visit can remove several items. If the visit at index 4 of five items leaves two, 3 and
    // 2 are passed over and the walk goes on at 1.
    if (i < list.size()) visit(*list[i]);
  }
}

}  // namespace

bool HeroBase::AnyBuff(bool (SkillBuff::*test)() const) const {
  for (size_t i = 0; i < buff_list_.size(); ++i) {
    if ((*buff_list_[i].*test)()) return true;
  }
  return false;
}

// `value` may be a member function or a lambda, as std::invoke takes both. A lambda that returns
// bool adds 1 for each match, which makes the sum a count.
template <class Value>
int HeroBase::SumOfBuffs(Value value) const {
  // Summed in 64 bits, as the int values of many buffs together can leave the range of int before
  // Saturate narrows the result.
  int64_t sum = 0;
  for (const Ref<SkillBuff>& buff : buff_list_) sum += std::invoke(value, *buff);
  return Saturate(sum);
}

bool HeroBase::HaveEffectBuff(int effect_type) const {
  return std::ranges::any_of(buff_list_, [=](const auto& buff) { return buff->IsEffectTypeEquals(effect_type); });
}

int HeroBase::GetMarkBuffCount(int group) const {
  return SumOfBuffs([=](const SkillBuff& buff) { return buff.IsGroupBuff(group); });
}

int HeroBase::GetIgnoreDef(int category) const {
  return SumOfBuffs([=](const SkillBuff& buff) { return buff.GetIgnoreDefValue(category); });
}

int HeroBase::GetExtraTruckEnergy() const { return SumOfBuffs(&SkillBuff::GetExtraTruckEnergy); }
int HeroBase::GetCastDmageFearValue() const { return SumOfBuffs(&SkillBuff::GetFearBuffValue); }
int HeroBase::GetCastHealClearFearValue() const { return SumOfBuffs(&SkillBuff::GetClearFearBuffValue); }

// Asks the immunities of the buffs already hosted. Argument 0 of an immunity is the effect type
// that it refuses; if that is ALL, argument 1 gives a group to refuse instead. An immunity without
// the argument it needs refuses nothing.
bool HeroBase::CanAddBuff(const SkillBuff& buff) const {
  const auto is_refused_by = [&](const Ref<EffectBase>& immunity) {
    const std::optional<int> kind = immunity->TryGetEffectArgs(0);
    if (!kind) return false;
    if (!battle_->Is(*kind, ConstKey::ALL)) return buff.IsEffectTypeEquals(*kind);
    const std::optional<int> group = immunity->TryGetEffectArgs(1);
    return group && buff.IsGroupBuff(*group);
  };
  return std::ranges::none_of(BuffList(buff_list_), [&](const Ref<SkillBuff>& hosted) {
    return std::ranges::any_of(hosted->GetIgnoreEffect(), is_refused_by);
  });
}

// Whatever can refuse the buff comes first, so a refused one leaves no record, flags no other buff
// and raises no event.
bool HeroBase::AddBuffSkillToHost(SkillBuff& buff) {
  if (!CanAddBuff(buff)) return false;
  if (buff_list_.size() >= kMostBuffs) {
    TessalLogger::LogError(Format("Buff {0} is dropped: unit {1} has too many", buff.SkillType(), battle_hid));
    return false;
  }
  battle_->RecordBuffState(buff, battle_hid);
  const int max = battle_->GetConfigValue(ConstKey::CBP_HERO_BATTLE_MAX_BUFF_NUM);
  // Done before the new buff is appended, or it would flag itself. `|=` keeps a flag that was set
  // earlier.
  if (!buff.IsSkillSuperposition()) {
    for (const Ref<SkillBuff>& hosted : buff_list_) hosted->remove_flag |= hosted->SkillType() == buff.SkillType();
  }
  // New buffs go to the back, so the front one is the oldest. With a limit of 10 and 10 hosted, it
  // is flagged, not erased, and the list holds 11 for now. The test for empty keeps front() valid
  // when the limit is 0.
  if (!buff_list_.empty() && std::ssize(buff_list_) >= max) buff_list_.front()->remove_flag = true;
  buff_list_.emplace_back(buff);
  on_buff_changed.RaiseGuarded();
  show_hud_text.RaiseGuarded(buff.GetBuffHUDText(), buff.GetBuffIcon(),
                             buff.IsDebuff() ? DamageType::Debuff : DamageType::Buff);
  return true;
}

void HeroBase::AddBuffToSelf(int buff_skill_type, std::shared_ptr<const SkillRow> buff_row, int duration) {
  battle_->Classes().buff(buff_skill_type, std::move(buff_row), *this, *this, 1, duration)->DoAddBuff();
}

// `remove` only flags the buffs found: they stay hosted for now, and false does not clear a flag
// that is already set.
BuffList HeroBase::GetSkillBuffsByGroup(int group, bool remove) {
  BuffList found = buff_list_;
  std::erase_if(found, [=](const Ref<SkillBuff>& buff) { return !buff->IsGroupBuff(group); });
  for (const Ref<SkillBuff>& buff : found) buff->remove_flag |= remove;
  return found;
}

void HeroBase::RemoveLastBuffEffect() {
  if (const Ref<UnitView> view = battle_->GetHeroViewByModle(this)) view->RecoverDoneEffectUnDoActionAll();
}

HeroBase* HeroBase::LivingForcedTarget() const {
  return force_attack_target_ && !force_attack_target_->IsDead() ? force_attack_target_.Get() : nullptr;
}

// The last buff to name a target owns it. If A sets X and then B sets Y, a null from A changes
// nothing, while a null from B clears the target.
void HeroBase::SetForceAttackTarget(SkillBase* buff, HeroBase* target) {
  if (target) force_attack_buff_ = buff;
  if (force_attack_buff_ == buff) force_attack_target_ = target;
}

void HeroBase::CreateSkills(const ConfigRow& groups, bool collect_buff_types) {
  for (const ConfigRow& group : groups.Rows()) {
    CreateGroupSkills(group.Child("Configs"), group.Int("Level"), collect_buff_types);
  }
}

// Appends a group even when no row gave a skill, so each config keeps its own group.
void HeroBase::CreateGroupSkills(const ConfigRow& skill_config, int skill_level, bool is_create_buff_group) {
  SkillList group;
  for (const ConfigRow& skill_row : skill_config.Rows()) {
    const Ref<SkillBase> skill = CreateSkill(skill_row, *this, skill_level);
    if (!skill) continue;
    group.push_back(skill);
    if (!is_create_buff_group) continue;
    for (const Ref<EffectBase>& effect : skill->GetAddBuffEffects()) {
      const Ref<Effect04AddBuff> adder = effect.As<Effect04AddBuff>();
      if (adder && adder->GetAddSkillBuffType() != 0) skill_buff_types_.push_back(adder->GetAddSkillBuffType());
    }
  }
  skill_group_list_.push_back(std::move(group));
}

void HeroBase::SetSkillGroupList(std::vector<SkillList> groups) {
  // Other methods dereference the skills of a group without a test, so null ones must not get in.
  for (SkillList& group : groups) std::erase_if(group, [](const Ref<SkillBase>& skill) { return !skill; });
  skill_group_list_ = std::move(groups);
}

Ref<SkillBase> HeroBase::SkillCatEntry() const {
  if (skill_cat_entry_) return skill_cat_entry_;
  const int category = battle_->GetConst(ConstKey::CAT_SKILL);
  const int trigger = battle_->GetConst(ConstKey::TRI_NORMAL_NEW);
  for (const SkillList& group : skill_group_list_) {
    const auto entry = std::ranges::find_if(group, [=](const Ref<SkillBase>& skill) {
      return skill->SkillCategory() == category && skill->TriggerType() == trigger;
    });
    // The search goes on after a match, so the last group with an entry wins, though within a
    // group it is the first. Once found, the entry is kept for later calls.
    if (entry != group.end()) skill_cat_entry_ = *entry;
  }
  return skill_cat_entry_;
}

std::vector<int> HeroBase::GetAllSkills() const {
  std::vector<int> types;
  for (const SkillList& group : skill_group_list_) {
    for (const Ref<SkillBase>& skill : group) types.push_back(skill->SkillType());
  }
  return types;
}

// Each type keeps its first place: skills 5, 7 and buffs 7, 9 give 5, 7, 9.
std::vector<int> HeroBase::GetAllSkillTypes() const {
  std::vector<int> types;
  for (const std::vector<int>& source : {GetAllSkills(), skill_buff_types_}) {
    for (const int type : source) {
      if (!Holds(types, type)) types.push_back(type);
    }
  }
  return types;
}

void HeroBase::SetSkillInfo(const HeroActionSkillListAsset& skills) {
  for (const SkillInfo& info : skills.skill_info_list) {
    for (const SkillList& group : skill_group_list_) {
      for (const Ref<SkillBase>& skill : group) {
        if (skill->SkillType() != info.skill_type) continue;
        skill->life_time = info.duration;
        skill->SetSkillTriggers(info.skill_triggers);
      }
    }
  }
}

// Starts the first skill of this type at once, past the queue. An unknown type does nothing.
void HeroBase::CallSkill(int skill_type) {
  for (const SkillList& group : skill_group_list_) {
    const auto found = std::ranges::find_if(group, [=](const auto& skill) { return skill->SkillType() == skill_type; });
    if (found == group.end()) continue;
    (*found)->life_time = kCalledSkillLifeTime;
    (*found)->BeginSkill(false);
    return;
  }
}

void HeroBase::AddToSkillQueue(SkillBase& skill) {
  if (!Holds(to_running_skill_queue_, &skill)) to_running_skill_queue_.emplace_back(skill);
}

Ref<SkillBase> HeroBase::TakeQueuedSkill() {
  if (to_running_skill_queue_.empty()) return nullptr;
  Ref<SkillBase> skill = to_running_skill_queue_.front();
  to_running_skill_queue_.pop_front();
  return skill;
}

void HeroBase::ClearNormalSkill() {
  const int normal = battle_->GetConst(ConstKey::CAT_NORMAL);
  std::erase_if(to_running_skill_queue_, [=](const Ref<SkillBase>& skill) { return skill->SkillCategory() == normal; });
}

void HeroBase::AddToRunningSkillList(SkillBase& skill) {
  if (!Holds(running_skill_list_, &skill)) running_skill_list_.emplace_back(skill);
}

// Buffs count too: the ultimate still runs while this unit hosts a buff of its skill group, and
// SkillCatState stays current for that long unless it is broken off or taken over.
bool HeroBase::IsCatSKillRunning() const {
  const Ref<SkillBase> entry = SkillCatEntry();
  if (!entry) return false;
  const auto belongs = [&](const auto& skill) { return skill->SkillGroup() == entry->SkillGroup(); };
  return std::ranges::any_of(running_skill_list_, belongs) || std::ranges::any_of(buff_list_, belongs);
}

void HeroBase::AddRunningEffectEntity(EffectEntity& entity) {
  if (Holds(running_effect_entity_, &entity)) return;
  if (running_effect_entity_.size() >= kMostEntities) {
    TessalLogger::LogError(Format("Unit {0} has too many bullets and detectors on their way", battle_hid));
    // An entity that is not listed would never be stepped by Update, so it is disposed here. A
    // repeated one has returned earlier and is left alone.
    entity.Dispose();
    return;
  }
  running_effect_entity_.emplace_back(entity);
}

void HeroBase::DisposeRunningEffectEntity() {
  // The member is emptied first, so a Dispose that reaches back to it does not disturb this loop.
  for (const Ref<EffectEntity>& entity : std::exchange(running_effect_entity_, {})) entity->Dispose();
}

void HeroBase::Update() {
  WalkBackwards(running_effect_entity_, [this](EffectEntity& entity) {
    if (!entity.is_executed) return entity.Update();
    std::erase(running_effect_entity_, &entity);
    entity.Dispose();
  });
}

void HeroBase::OnUpdate() {
  if (is_dead_) return;
  UpdateCatSkillReadiness();
  UpdateAI();
  UpdateTroop();
  DropEndedBuffs();
  UpdateRunningSkills();
  UpdateIdle();
}

void HeroBase::UpdateAI() {
  if (ai_) ai_->OnUpdate();
}

void HeroBase::UpdateCatSkillReadiness() {
  const Ref<SkillBase> entry = hero_enum_ == HeroTypeEnum::Empty ? nullptr : SkillCatEntry();
  const bool ready = entry && !entry->IsInCD() && entry->IsEnergyOk();
  // Stores the new value and compares it with the old one in one step, so the event is raised only
  // on a change.
  if (std::exchange(can_use_cat_skill, ready) != ready) on_cat_skill_useable_changed.RaiseGuarded();
}

void HeroBase::DropEndedBuffs() {
  WalkBackwards(buff_list_, [this](SkillBuff& buff) {
    if (!buff.HasEnded()) return;
    if (const Ref<UnitView> view = battle_->GetHeroViewByModle(this)) {
      Guarded([&] { view->RecoverDoneEffectUnDoAction(buff.SkillType()); });
    }
    // Erased before EndSkill and the trigger, so that whatever they set off sees the unit without
    // this buff.
    std::erase(buff_list_, &buff);
    buff.EndSkill();
    battle_->RecordEndSkillState(buff, battle_hid);
    RaiseTrigger({battle_->GetConst(ConstKey::TRI_BUFF_DISAPPEAR), nullptr, buff.CastHero().Get(), &buff});
    on_buff_changed.RaiseGuarded();
  });
}

void HeroBase::UpdateRunningSkills() {
  WalkBackwards(running_skill_list_, [this](SkillBase& skill) {
    // The end is tested before the step, so a skill that ends during its OnUpdate stays listed
    // until the next frame.
    if (!skill.HasEnded()) return skill.OnUpdate();
    std::erase(running_skill_list_, &skill);
    // A buff runs in its caster's list, but is ended by its host.
    if (skill.AsBuff()) return;
    skill.EndSkill();
    battle_->RecordEndSkillState(skill, battle_hid);
  });
}

void HeroBase::OnBattleOver() {
  for (const SkillList& group : skill_group_list_) {
    for (const Ref<SkillBase>& skill : group) skill->ResetCooldown();
  }
  // Walks a copy, which stays whole even if EndSkill changes the running list.
  for (const Ref<SkillBase>& skill : SkillList(running_skill_list_)) skill->EndSkill();
  running_skill_list_.clear();
  DisposeRunningEffectEntity();
  // Unlike DropEndedBuffs, this loop raises neither the disappear trigger nor on_buff_changed; it
  // only takes the buffs' own triggers off.
  for (const Ref<SkillBuff>& buff : std::exchange(buff_list_, {})) buff->UnRegisterTrigger();

  if (hero_enum_ != HeroTypeEnum::Empty) FixCurHp();
  if (scale_) Scale();
  if (!is_dead_) AddWinEnergy();
}

}  // namespace dusk::battle
