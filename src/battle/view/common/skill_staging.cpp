/*
 * Turns a skill's schedule into running actions: animator, sounds, effect bullets, entity bullets
 * and effects, in that order. `VolleysOf` matches a bullet's or effect's configuration with the
 * target lists of the skill's effects, and `ForEachTarget` spreads a volley over its targets with
 * growing delays. Actions are initialised first and then handed to the shared `actions_`, which
 * plays them on. For a skill that reports `IsRecoverDone`, effects are also registered with the
 * views of their targets under a buff type, so that those views can undo them.
 */
#include "battle/view/common/skill_staging.h"

#include "app/base/logger.h"
#include "battle/core/battle_scene.h"
#include "battle/core/unit/hero_base.h"
#include "engine/core/text.h"

namespace dusk::battle {

SkillStaging::SkillStaging(IHeroView& caster, RunningActions& actions, std::string sound_tag, SkillBase& skill,
                           TargetMap targets, DelayMap delays)
    : caster_(caster),
      actions_(actions),
      sound_tag_(std::move(sound_tag)),
      targets_(std::move(targets)),
      delays_(std::move(delays)),
      add_buff_effects_(skill.IsRecoverDone() ? skill.GetAddBuffEffects() : EffectList()),
      cue_{.owner = caster,
           .skill_type = skill.SkillType(),
           .is_cat_skill = skill.Battle().Is(skill.SkillCategory(), ConstKey::CAT_SKILL),
           .speed_percent = skill.IsCatNormal() ? 1 / skill.GetSkillCDPercent() : 1} {}

std::vector<SkillStaging::Volley> SkillStaging::VolleysOf(const TemplateViewConfig& config) const {
  std::vector<Volley> volleys;
  for (const auto& [index, targets] : targets_) {
    // Index 0 takes the targets of every effect. With targets under 1, 2 and 3, a configuration
    // for 2 yields one volley and one for 0 yields three.
    if (config.effect_index != 0 && config.effect_index != index) continue;
    const auto delay = delays_.find(index);
    // An effect without a delay entry hits its targets all at once.
    volleys.push_back({index, targets, delay == delays_.end() ? 0 : delay->second});
  }
  return volleys;
}

Ref<IHeroView> SkillStaging::ViewOf(const Weak<HeroBase>& hero) const {
  return caster_.Battle().GetHeroViewByModle(hero.Live()).As<IHeroView>();
}

template <class Visit>
void SkillStaging::ForEachTarget(const Volley& volley, const TemplateViewConfig& config, Visit visit) const {
  for (int i = 0; i < std::ssize(volley.targets); ++i) {
    const Ref<IHeroView> view = ViewOf(volley.targets[i]);
    // The delay grows with the place in the list: at 0.2, the first three targets get 0, 0.2 and
    // 0.4. A target without a view is skipped but still uses up its place, so the later ones keep
    // their timing.
    if (view) visit(*view, i, cue_.After(volley.delay * static_cast<float>(i)));
    // Stands outside the view check: only the first target is considered, even if it has no view.
    if (config.only_hit_target) return;
  }
}

// Initialises the action before adding it to the running ones. When the spawn gave none, the
// failure text is logged, and an empty text means that the absence is passed over silently.
template <class Kind, class... Args>
Ref<Kind> SkillStaging::Start(Ref<Kind> action, std::string_view failure, Args&&... arguments) {
  if (action) {
    action->OnInit(std::forward<Args>(arguments)...);
    actions_.Add(*action);
  } else if (!failure.empty()) {
    app::TessalLogger::LogError(std::string(failure));
  }
  return action;
}

void SkillStaging::Stage(const SkillActionViewConfigs& schedule) {
  const AnimatorActionViewConfig& config = schedule.animator_action_view_config;
  if (!config.string_value.empty() && (!animator_required_ || caster_.GetAnimator())) {
    Start(spawn_animator_(), {}, cue_, config);
  }
  for (const AudioActionViewConfig& config : schedule.audio_action_view_config_list) {
    Start(spawn_audio_(), {}, cue_, config, sound_tag_);
  }
  for (const EffectBulletViewConfig& config : schedule.effect_bullet_view_config_list) {
    for (const Volley& volley : VolleysOf(config)) StageEffectBullet(config, volley);
  }
  for (const EntityBulletViewConfig& config : schedule.entity_bullet_view_config_list) {
    for (const Volley& volley : VolleysOf(config)) StageEntityBullet(config, volley);
  }
  for (const EffectActionViewConfig& config : schedule.effect_action_view_config_list) {
    for (const Volley& volley : VolleysOf(config)) StageEffect(config, volley);
  }
}

void SkillStaging::StageEffectBullet(const EffectBulletViewConfig& config, const Volley& volley) {
  const auto fire = [&](IHeroView& target, int index, const ActionCue& cue) {
    Start(BattleSpawner().Spawn<PlayBulletEffectAction>(), "找对象池出错:PlayBulletEffectAction", cue, target, config,
          index);
  };
  // A centre point needs no target, so the bullet is fired once per volley, even for an empty
  // target list. The caster stands in as the target, -1 says that no place in the list applies,
  // and the cue carries no added delay.
  IsBattleCenter(config.target_bone) ? fire(caster_, -1, cue_) : ForEachTarget(volley, config, fire);
}

void SkillStaging::StageEntityBullet(const EntityBulletViewConfig& config, const Volley& volley) {
  if (IsBattleCenter(config.target_bone)) {
    return app::TessalLogger::LogError(Format("技能表现效果错误,实体子弹TargetBone不能为GCIn,GCOut：{0},{1},{2}",
                                              cue_.skill_type, config.effect_index,
                                              config.target_bone == BoneEnum::GCIn ? "GCIn" : "GCOut"));
  }
  ForEachTarget(volley, config, [&](IHeroView& target, int index, const ActionCue& cue) {
    // `OnInit` is not called here, so preparing the bullet is up to the callback. An unset
    // callback and one that returns null end in the same logged error.
    const Ref<ActionBase> bullet = start_entity_bullet_ ? start_entity_bullet_(cue, target, config, index) : nullptr;
    if (bullet) {
      actions_.Add(*bullet);
    } else {
      app::TessalLogger::LogError(std::string(entity_bullet_pool_error_));
    }
  });
}

void SkillStaging::StageEffect(const EffectActionViewConfig& config, const Volley& volley) {
  using enum EffectParent;
  const EffectParent parent = config.effect_parent;
  const bool is_global = parent == GlobalAtk || parent == GlobalDef || parent == GlobalCenter;
  // `GlobalDef` also counts as global, so it has to be caught here, before the branch below would
  // give it a single effect on the caster. Here each target with a view gets an effect of its own.
  if (parent == Def || parent == GlobalDef) {
    ForEachTarget(volley, config, [&](IHeroView& target, int index, const ActionCue& cue) {
      const auto action = StartEffect("找对象池出错:PlaySimpleEffectAction", cue, target, is_global, config);
      // `index` is the place in this same volley, so the effect is registered with just the unit
      // that it plays on.
      if (action) AddBuffActionViewConfig(config.effect_index, *action, {volley.targets[index]});
    });
  } else if (parent == Atk || parent == FaceToDef || is_global) {
    const auto action = StartEffect("找对象池出错: PlaySimpleEffectAction", cue_, caster_, is_global, config);
    // One effect on the caster serves the whole volley, so it is registered with all of the
    // targets.
    if (action) AddBuffActionViewConfig(config.effect_index, *action, volley.targets);
  }
}

Ref<PlaySimpleEffectAction> SkillStaging::StartEffect(std::string_view failure, const ActionCue& cue, IHeroView& host,
                                                      bool is_global, const EffectActionViewConfig& config) {
  Ref<PlaySimpleEffectAction> action = spawn_effect_();
  if (!action) {
    app::TessalLogger::LogError(std::string(failure));
    return nullptr;
  }
  // Before it starts, which may be at once.
  if (config.effect_parent == EffectParent::FaceToDef) action->SetFaceToHero(face_to_.Live());
  // Like the facing above, the centre points have to be set before `OnInit`, which may already use
  // them.
  if (centres_) action->SetCentPos(centres_->first, centres_->second);
  action->OnInit(cue, host, is_global, config);
  actions_.Add(*action);
  return action;
}

void SkillStaging::AddBuffActionViewConfig(int effect_index, PlaySimpleEffectAction& action,
                                           const HeroLinks& hosts) const {
  // Effect indices count from one, and 0 is treated as the first: 0 and 1 both read entry 0, and 3
  // reads entry 2. An index beyond the list registers nothing.
  const int place = effect_index == 0 ? 1 : effect_index;
  if (place < 1 || place > std::ssize(add_buff_effects_)) return;
  // The effect's first argument is the buff type under which the hosts file the action; without it
  // there is no key to undo the action by.
  const std::optional<int> buff_skill_type = add_buff_effects_[place - 1]->TryGetEffectArgs(0);
  if (!buff_skill_type) return;
  for (const Weak<HeroBase>& host : hosts) {
    const Ref<IBuffEffectHost> view = caster_.Battle().GetHeroViewByModle(host.Live()).As<IBuffEffectHost>();
    if (view) view->AddBuffEffectActionMap(*buff_skill_type, action);
  }
}

}  // namespace dusk::battle
