/*
 * Turns the entries of a recorded battle into what one hero shows: tweened positions, animator
 * poses, staged skills, bars and texts. For a hero with a model the long `Init` has to come first,
 * since it sets the hit points and starts the entry walk whose end the player waits for. After
 * that, outside calls change the state, while `Update` advances three separate sets of actions:
 * casting, buff effects and texts. `is_dead` blocks new poses, moves and skills; it is set by
 * `DoHeroDead`, which `SetCurHP` reaches. Both ways of disposing go through `Forget`, so that
 * nothing still runs on an object that is given up.
 */
#include "battle/replay/replay_hero.h"

#include "app/animation/animation_api.h"
#include "app/base/logger.h"
#include "app/pool/game_object_pool.h"
#include "battle/core/battle_scene.h"
#include "battle/core/content.h"
#include "battle/core/skill/skill_timing.h"
#include "battle/line/battle_util.h"
#include "battle/replay/replay_battle_controller.h"
#include "battle/replay/replay_staging.h"
#include "engine/animation/clip/animator.h"
#include "engine/assets/asset_package.h"
#include "engine/core/maths/scalar.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/core/types/json.h"

namespace dusk::battle::replay {
namespace {

/// Scene units from the battle area at which the heroes start their entry walk.
constexpr float kEntryDistance = 12;
constexpr float kTextSeconds = 2;

// From 0 to 100 for a part within the whole: 250 of 1000 gives 25. The division is done in float,
// as integers would give 0 here, and a whole of 0 gives 0.
float Percent(int64_t part, int64_t whole) {
  return whole == 0 ? 0 : static_cast<float>(part) / static_cast<float>(whole) * 100;
}

/// The clamp is in single precision, as the server's client did it, and truncates back.
int64_t ClampHitPoints(int64_t value, int64_t most) {
  // The lower bound is applied last, so a negative `most` still gives 0. Floats hold whole numbers
  // exactly only up to 16,777,216, so 16,777,217 comes back as 16,777,216.
  const float clamped = std::max(0.0f, std::min(static_cast<float>(value), static_cast<float>(most)));
  return Truncate<int64_t>(clamped);
}

// Looked up at each use and not kept, so callers have to cope with null.
ReplayBattleController* Player() { return ReplayBattleController::Current(); }

}  // namespace

// A carrier without a model has no animator, which is why each use of `animator_` is checked.
void ReplayHero::Awake() {
  animator_ = GetComponentInChildren<Animator>();
  if (animator_) animator_->update_mode = AnimationClock::Scaled;
}

BattleService& ReplayHero::Battle() const { return BattleUtil::Instance(); }

std::string ReplayHero::BundleName() const { return "hero/battle/" + ToLower(modle_name); }

void ReplayHero::Init(const HeroInfo& hero_info, const Ref<Transform>& parent, const Ref<Transform>& effect_root,
                      const std::string& model_name) {
  // Taken anew on each `Init`, so a hero that comes back from the pool does not share a tag with
  // its earlier life.
  if (ReplayBattleController* player = Player()) sound_tag_ = player->GetBattleSoundTag();
  // Before the walk starts: without tweens it ends at once, and must not be undone.
  start_move_end = false;
  InitData(hero_info);
  // Must be set before the schedules are loaded below, because `BundleName` is built from it.
  modle_name = model_name;
  GetTransform().SetParent(parent, true);
  GetTransform().SetLocalScale({1, 1, 1});
  SetHeroFacing(IsAtkCamp() ? HeroFacing::FacingRight : HeroFacing::FcingLeft);
  global_effect_root = effect_root;
  if (animator_) animator_->update_mode = AnimationClock::Scaled;
  // The entry walk is already under way here, but it is a tween and not an action, so these stops
  // leave it running.
  actions_.StopAll();
  text_actions_.StopAll();
  buff_list_.clear();
  LoadHeroTop();
  LoadSKillActionViewConfigs(modle_name, nullptr);
}

// The order matters: `is_dead` is cleared first because a dead hero refuses the walk, and `max_hp`
// is set before `SetCurHP`, which clamps to it. `pos_offset` must already hold the room's battle
// area: with an offset of x 50 an attacker starts at 38 and a defender at 62.
void ReplayHero::InitData(const HeroInfo& hero_info) {
  is_dead = false;
  max_unit_count = hero_info.max_unit_count;
  max_hp = hero_info.hp;
  hero_type = hero_info.type;
  hero_star = hero_info.star;
  unit_type = hero_info.unit_type;
  SetCurHP(hero_info.hp);
  level = hero_info.level;
  GetTransform().SetPosition(pos_offset + Vector3{IsAtkCamp() ? -kEntryDistance : kEntryDistance, 0, 0});
  DoReplayStartMove(ScenePoint(hero_info.pos3));
}

// The side is the viewer's and not the attacker's: a defender counts as own when
// `self_is_attacker` is false. Without a player the hero counts as the other side's and has no
// units type.
void ReplayHero::LoadHeroTop() {
  ReplayBattleController* player = Player();
  const bool is_own_side = player && IsAtkCamp() == player->self_is_attacker;
  const std::optional<int> units_type = player ? player->GetUnitsType(unit_type) : std::nullopt;
  hero_top_.Load(GetTransform(), {.shown = !is_dead,
                                  .is_own_side = is_own_side,
                                  .units_type = units_type,
                                  .hp_percent = Percent(cur_hp_, max_hp),
                                  .energy_percent = 0});
  // Stays false when no bar could be loaded, even for a living hero.
  enable_top_ = hero_top_.object && !is_dead;
}

void ReplayHero::DoHitEffectAction(int skill_type, int effect_index, IHeroView* refer_hero) {
  actions_.StartHitEffects(skill_type, effect_index, refer_hero);
}

void ReplayHero::EnterIdleState() {
  if (is_dead) return;
  if (animator_) animator_->SetTrigger("IsToIdle");
  is_in_stun = false;
}

// Breakable casting actions end here, while the unbreakable ones, the floating texts and the buff
// effects this hero has put on others go on.
void ReplayHero::EnterStunState() {
  if (is_dead) return;
  if (animator_) animator_->SetTrigger("IsToStun");
  StopCasterActions(false);
  is_in_stun = true;
}

// Type 2 sets `arg` as a trigger and type 1 plays it as a state; another type changes no pose. The
// idle trigger is reset first, so that one still pending cannot end the new pose.
void ReplayHero::PlayAnimator(int type, const std::string& arg) {
  if (is_dead) return;
  if (animator_) {
    animator_->ResetTrigger("IsToIdle");
    if (type == 2) animator_->SetTrigger(arg);
    if (type == 1) animator_->Play(arg);
  }
  // Follows `arg` whatever the type, and also without an animator: "IsToStun" sets the flag, and
  // another name clears it.
  is_in_stun = arg == "IsToStun";
}

// Without a tween system the hero jumps to the target and `done` runs before this returns, so
// callers must have their state ready beforehand.
void ReplayHero::Tween(Vector3 target, float duration, Action done) {
  const Ref<explore::IAnimationSystem> tweens = Facade<explore::IAnimationSystem>::That();
  if (!tweens) {
    GetTransform().SetPosition(target);
    if (done) done();
    return;
  }
  tweens->DoMove(GetSceneObject(), target, duration, std::move(done), Ease::Linear, false);
}

void ReplayHero::Walk(Vector3 target, Action arrived) {
  if (animator_) {
    animator_->ResetTrigger("IsToIdle");
    animator_->Play("run");
  }
  // The configured speed counts per thirtieth of a second, hence the 30 to get scene units per
  // second. A distance of 12 at a speed of 6 takes 2 seconds; a speed of 0 gives a duration of 0
  // instead of a division by zero.
  const float speed = move_speed * 30 / ENGINE_TO_CONFIG_DISTANCE_SCALE;
  const float distance = glm::length(target - GetTransform().Position());
  Tween(target, speed > 0 ? distance / speed : 0, std::move(arrived));
}

void ReplayHero::DoReplayStartMove(Vector3 target) {
  if (is_dead) return;
  // The hero may be destroyed before it arrives, so the callback holds it weakly. The flag is set
  // before the event, so that a listener which looks at it already finds this hero arrived.
  Walk(target, [self = Weak<ReplayHero>(this)] {
    if (!self) return;
    self->EnterIdleState();
    self->start_move_end = true;
    self->on_start_move_end();
  });
}

void ReplayHero::EnterMoveState(const RecordPos& target_pos) {
  if (is_dead) return;
  Walk(ScenePoint(target_pos), [self = Weak<ReplayHero>(this)] {
    if (self) self->EnterIdleState();
  });
  is_in_stun = false;
}

void ReplayHero::DoMove(const RecordPos& target_pos, float duration) {
  if (is_dead) return;
  Tween(ScenePoint(target_pos), duration, nullptr);
}

// The hero's own schedule wins over the shared one. `is_buff` only says that the shared set has
// the type, so it is true for a type found in both, although the own schedule is returned.
std::shared_ptr<const SkillActionViewConfigs> ReplayHero::FindSchedule(int skill_type, bool& is_buff) const {
  auto shared = buff_skill_action_view_map_.Find(skill_type);
  is_buff = shared != nullptr;
  auto own = skill_action_view_map_.Find(skill_type);
  return own ? own : shared;
}

void ReplayHero::EnterSkillState(int skill_type, const RecordTargets& targets_map, const RecordDelays& delay_map,
                                 bool is_cat) {
  if (is_dead) return;
  bool is_buff = false;
  const auto schedule = FindSchedule(skill_type, is_buff);
  if (!schedule) {
    // The load below notes the name before anything else, so the retry it sets off ends here if
    // the type is still unknown. Without this check the two methods would call each other without
    // end.
    if (std::ranges::find(loaded_modle_names, kBuffManName) != loaded_modle_names.end()) return;
    LoadSKillActionViewConfigs(std::string(kBuffManName),
                               [self = Weak<ReplayHero>(this), skill_type, targets_map, delay_map, is_cat] {
                                 if (self) self->EnterSkillState(skill_type, targets_map, delay_map, is_cat);
                               });
    return;
  }
  // Has to come before the staging, or it could stop the actions that this very skill adds.
  if (is_cat) StopCasterActions(false);
  AdjustFacingByTarget(targets_map);

  ReplayBattleController* player = Player();
  // One group for each effect index, in the record's order. Targets {1: [5, 6], 2: [7]} with
  // delays {2: 0.5} give group 1 a delay of 0 and group 2 a delay of 0.5.
  std::vector<TargetGroup> groups;
  for (const auto& [index, ids] : targets_map) {
    const auto delay = delay_map.find(index);
    TargetGroup& group =
        groups.emplace_back(index, std::vector<IHeroView*>{}, delay == delay_map.end() ? 0 : delay->second);
    // An id without a hero stays in the list as null, so the targets after it keep their places.
    for (const int id : ids) group.targets.push_back(player ? player->GetHeroViewByHID(id).Get() : nullptr);
  }
  // Effects of a shared skill go to `buff_actions_`, where they can be stopped by target and run
  // on after the caster's death.
  StageRecordedSkill({.caster = *this,
                      .skill_type = skill_type,
                      .is_cat = is_cat,
                      .actions = actions_,
                      .effects = is_buff ? &buff_actions_ : nullptr,
                      .sound_tag = sound_tag_},
                     *schedule, groups, true);
}

void ReplayHero::AdjustFacingByTarget(const RecordTargets& targets_map) {
  ReplayBattleController* player = Player();
  if (is_dead || !player) return;
  const float x = GetTransform().Position().x;
  for (const auto& [index, ids] : targets_map) {
    for (const int id : ids) {
      const Ref<ReplayHero> target = player->GetHeroViewByHID(id);
      if (!target) continue;
      const float target_x = target->GetTransform().Position().x;
      // Checked before the camp, so a target at exactly the same x, the caster itself included,
      // ends the search without a turn. Other targets of the own camp are passed over.
      if (target_x == x) return;
      if (target->IsAtkCamp() == IsAtkCamp()) continue;
      const HeroFacing facing = x > target_x ? HeroFacing::FcingLeft : HeroFacing::FacingRight;
      if (facing != hero_facing_) SetHeroFacing(facing);
      return;
    }
  }
}

void ReplayHero::StopCasterActions(bool force_stop) { force_stop ? actions_.StopAll() : actions_.StopBreakable(); }

// The caster holds the effects it has put on others, so this is asked of the caster, with the hero
// that carries them as `hero_view`.
void ReplayHero::CheckEndSkill(int skill_type, const IHeroView& hero_view) {
  buff_actions_.Stop(
      [&](const ActionBase& action) { return action.IsOnHero(hero_view) && action.SkillType() == skill_type; });
}

void ReplayHero::CheckBuffActionList(const IHeroView& hero_view) {
  buff_actions_.Stop([&](const ActionBase& action) { return action.IsOnHero(hero_view); });
}

void ReplayHero::ShowDamageText(const std::string& dmage, int action_type) {
  const Ref<PlayDmageTextAction> action = BattleSpawner().Spawn<PlayDmageTextAction>();
  if (!action) return;
  action->OnInit({.owner = this}, 0, kTextSeconds, "", dmage, static_cast<DamageType>(action_type));
  text_actions_.Add(*action);
}

// The ceiling is lowered by fear but the bar is not: with `max_hp` 1000 and fear 200, a value of
// 900 becomes 800 and shows as 80 percent.
void ReplayHero::SetCurHP(int64_t value) {
  cur_hp_ = ClampHitPoints(value, ValidMaxHP());
  on_hp_changed(cur_hp_);
  // While the bar shows no hit points, death is not looked at either, so a hero cannot fall
  // through this method.
  if (!hero_top_.ShowsHitPoints()) return;
  hero_top_.ShowHitPoints(Percent(cur_hp_, max_hp));
  // A hero that has fallen does not fall again when a later entry repeats it.
  if (cur_hp_ <= 0 && !is_dead) DoHeroDead();
}

void ReplayHero::SetEnergy(int value) {
  // Clamped before it is compared, so 1200 on a hero already at 1000 raises no event. The inner
  // `max` keeps the upper bound from falling below 0, which `std::clamp` does not allow.
  value = std::clamp(value, 0, std::max(0, max_energy));
  if (value == energy_) return;
  energy_ = value;
  on_energy_changed(energy_);
  hero_top_.ShowEnergy(Percent(energy_, max_energy));
}

// Leaves `cur_hp_` as it is. A hero at 1000 of 1000 that gets a fear of 300 stays at 1000 until
// the next `SetCurHP`, which then allows 700 at most.
void ReplayHero::SetFearHP(int64_t value) {
  fear_hp_ = ClampHitPoints(value, max_hp);
  on_fear_hp_changed(fear_hp_);
  hero_top_.ShowRedBar(Percent(cur_hp_, max_hp));
}

void ReplayHero::SetHeroFacing(HeroFacing facing) {
  hero_facing_ = facing;
  GetTransform().SetRotation(LookRotation(facing == HeroFacing::FcingLeft ? -kRight : kRight));
}

void ReplayHero::SetEnableTop(bool enable) {
  enable_top_ = enable;
  if (const Ref<SceneObject> top = hero_top_.object) top->SetActive(enable);
}

// Records of one type may stand side by side, each with an icon of its own; `RemoveBuff` takes
// them away one at a time, the earliest added first.
void ReplayHero::AddBuff(const BuffRecord& buff_record) {
  buff_list_.push_back(buff_record);
  ShowBuffIcons();
}

void ReplayHero::RemoveBuff(int buff_type) {
  const auto found = std::ranges::find(buff_list_, buff_type, &BuffRecord::buff_type);
  if (found != buff_list_.end()) buff_list_.erase(found);
  ShowBuffIcons();
}

void ReplayHero::TryRemoveBuff(int skill_type) {
  // Walks from the back because each removal takes the first match and shifts the rest. With types
  // 4, 9, 4 the last entry removes the first one, leaving 9, 4; then 4 goes, and 9 stays. The
  // `min` keeps the index inside the shrunken list.
  for (size_t left = buff_list_.size(); left > 0; left = std::min(left - 1, buff_list_.size())) {
    if (buff_list_[left - 1].buff_type == skill_type) RemoveBuff(skill_type);
  }
}

void ReplayHero::ShowBuffIcons() {
  if (!hero_top_.object) return;
  std::vector<std::string> urls;
  for (const BuffRecord& buff : buff_list_) {
    if (urls.size() == HeadUpBar::kMostBuffIcons) break;
    const Table config = Battle().GetSkillConfig(buff.buff_type);
    // A buff without a configuration or a picture still takes a place, with an empty name, and
    // counts towards the limit.
    urls.push_back(config ? config.GetOr<std::string>("STR_BUFF_URL", "") : "");
  }
  hero_top_.ShowBuffIcons(urls);
}

void ReplayHero::DoCastSkill() { on_cast_skill(true); }

void ReplayHero::DoHeroDead() {
  // Set first, so that whatever the calls below set off finds the hero dead and cannot pose it
  // again or let it fall twice.
  is_dead = true;
  SetEnableTop(false);
  if (animator_) {
    // The death plays on even while scaled time is slowed or stopped. `Init` puts the clock back
    // when the hero is used again.
    animator_->update_mode = AnimationClock::Unscaled;
    animator_->ResetTrigger("IsToIdle");
    animator_->ResetTrigger("IsToStun");
    animator_->Play("die");
  }
  if (ReplayBattleController* player = Player()) player->OnHeroDead(*this);
  actions_.StopBreakable();
  on_hero_dead();
  // Comes last, after the listeners have heard of the death. The player is looked up again because
  // one of them may have ended it.
  if (ReplayBattleController* player = Player()) player->CheckReplayEnd();
}

void ReplayHero::Update() {
  // Runs before the check for death, so effects that a fallen caster has left on others still
  // advance.
  buff_actions_.ForEach([](ActionBase& action) { action.OnUpdate(true); });
  if (is_dead) return actions_.AdvanceUnbreakable(true);
  actions_.Advance(true);
  text_actions_.Advance(true);
  if (ReplayBattleController* player = Player()) {
    // Each record that has run out takes one of its type, the oldest: a newer one that runs out first takes an older
    // one with it, and goes itself on a later frame.
    const float now = player->replay_time;
    // A copy, since `RemoveBuff` erases from the list itself. A buff from second 3 that lasts 2
    // goes on the first frame whose clock is past 5.
    const std::vector<BuffRecord> buffs = buff_list_;
    for (auto buff = buffs.rbegin(); buff != buffs.rend(); ++buff) {
      if (buff->time + buff->duration < now) RemoveBuff(buff->buff_type);
    }
  }
  hero_top_.StepCutBar();
}

void ReplayHero::LoadSKillActionViewConfigs(const std::string& model_name, Action done) {
  loaded_modle_names.push_back(model_name);
  const std::optional<HeroActionSkillListAsset> skills =
      battle::LoadSkillList("hero/battle/" + ToLower(model_name), model_name);
  if (!skills) return;
  const bool is_buff_man = model_name == kBuffManName;
  SkillSchedules& into = is_buff_man ? buff_skill_action_view_map_ : skill_action_view_map_;
  std::vector<int>& types = is_buff_man ? buff_skill_types_ : own_skill_types_;
  size_t stored = 0;
  for (const SkillInfo& skill : skills->skill_info_list) {
    // A listed skill without a file is passed over and not counted, which also keeps `done` from
    // being called.
    if (!Assets::HasLocation(Format("{0}/{1}", BundleName(), skill.skill_type))) continue;
    into.Load(BundleName(), skill.skill_type,
              Format("SkillActionViewConfigsAsset Json Error:{0}, {1}", BundleName(), skill.skill_type));
    if (!into.Find(skill.skill_type)) continue;
    // The same list is loaded again when a pooled hero is set up anew, so a type may already be
    // here.
    if (std::ranges::find(types, skill.skill_type) == types.end()) types.push_back(skill.skill_type);
    ++stored;
  }
  // One listed skill that could not be stored is enough to drop the waiting cast. Those that were
  // stored stay and serve later casts.
  if (done && stored == skills->skill_info_list.size()) done();
}

std::vector<int> ReplayHero::KnownSkillTypes() const {
  std::vector<int> known = own_skill_types_;
  known.insert(known.end(), buff_skill_types_.begin(), buff_skill_types_.end());
  return known;
}

void ReplayHero::Forget() {
  const Ref<explore::IAnimationSystem> tweens = Facade<explore::IAnimationSystem>::That();
  // A pooled object lives on, so the weak reference in a walk's callback would not stop it: an
  // unfinished walk has to be killed here, or it would still move the hero and report an arrival.
  if (tweens) tweens->DoKill(&GetSceneObject());
  is_dead = false;
  actions_.StopAll();
  buff_list_.clear();
  buff_actions_.StopAll();
  text_actions_.StopAll();
}

void ReplayHero::Dispose() {
  Forget();
  // Hides the bar while `hero_top_` still holds it, thus before `Restore`.
  SetEnableTop(false);
  app::GameObjectSpawnHandleExtensions::Restore(Ref<SceneObject>(GetSceneObject()));
  hero_top_.Restore();
}

void ReplayHero::FetterHeroDispose() {
  Forget();
  GetSceneObject().Destroy();
}

}  // namespace dusk::battle::replay
