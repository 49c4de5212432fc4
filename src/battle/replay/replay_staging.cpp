/*
 * Each entry of a skill schedule becomes one or more running actions here: an action is taken from
 * the battle's spawner, initialised and handed to a RunningActions set. StageRecordedSkill builds
 * a Staging for the one call and feeds it the entries kind by kind. Bullet and effect entries
 * first pick the groups they apply to, then go either to the caster once per group or to the
 * targets one by one. The Staging keeps only references to the plan and the groups, so both must
 * outlive the call.
 */
#include "battle/replay/replay_staging.h"

#include "app/base/logger.h"
#include "battle/core/battle_scene.h"
#include "battle/view/line/entity_bullet_action.h"
#include "engine/core/text.h"

namespace dusk::battle::replay {
namespace {

class Staging {
 public:
  Staging(const StagingPlan& plan, const std::vector<TargetGroup>& groups)
      : plan_(plan), groups_(groups), cue_{.owner = &plan.caster, .skill_type = plan.skill_type} {}

  void Animator(const AnimatorActionViewConfig& config) {
    if (config.string_value.empty() || !plan_.caster.GetAnimator()) return;
    Start<PlayAnimatorAction>(plan_.actions, {}, cue_, config);
  }

  void Audio(const AudioActionViewConfig& config) {
    Start<PlayAudioAction>(plan_.actions, {}, CatCue(0), config, plan_.sound_tag);
  }

  void EffectBullet(const EffectBulletViewConfig& config) {
    for (const TargetGroup& group : GroupsOf(config)) {
      // A bullet to the battle centre starts once per group, on the caster and with target index
      // -1, however many targets the group holds.
      if (IsBattleCenter(config.target_bone)) {
        Start<PlayBulletEffectAction>(Effects(), "", cue_, plan_.caster, config, -1);
        continue;
      }
      ForEachTarget(group, config, [&](IHeroView& target, int index, float delay) {
        Start<PlayBulletEffectAction>(Effects(), "找对象池出错:PlayBulletEffectAction", cue_.After(delay), target,
                                      config, index);
      });
    }
  }

  void EntityBullet(const EntityBulletViewConfig& config) {
    for (const TargetGroup& group : GroupsOf(config)) {
      // An entity bullet needs a target to fly to, so a centre bone is logged and skipped, once
      // for each group the entry applies to.
      if (IsBattleCenter(config.target_bone)) {
        app::TessalLogger::LogError(Format("技能表现效果错误,实体子弹TargetBone不能为GCIn,GCOut：{0},{1},{2}",
                                           plan_.skill_type, config.effect_index,
                                           config.target_bone == BoneEnum::GCIn ? "GCIn" : "GCOut"));
        continue;
      }
      ForEachTarget(group, config, [&](IHeroView& target, int index, float delay) {
        Start<PlayEntityBulletAction>(plan_.actions, "找对象池出错:PlayEntityBulletAction", CatCue(delay), target,
                                      config, index);
      });
    }
  }

  void Effect(const EffectActionViewConfig& config) {
    using enum EffectParent;
    const EffectParent parent = config.effect_parent;
    // GlobalDef is global too, but the first branch below takes it, so the caster's branch sees
    // only GlobalAtk and GlobalCenter of these three.
    const bool is_global = parent == GlobalAtk || parent == GlobalDef || parent == GlobalCenter;
    for (const TargetGroup& group : GroupsOf(config)) {
      if (parent == Def || parent == GlobalDef) {
        ForEachTarget(group, config, [&](IHeroView& target, int, float delay) {
          Start<PlaySimpleEffectAction>(Effects(), "找对象池出错:PlaySimpleEffectAction", cue_.After(delay), target,
                                        is_global, config);
        });
      } else if (parent == Atk || parent == FaceToDef || is_global) {
        // Made once per group rather than once per cast: an entry that applies to two groups
        // starts two effects on the caster.
        Start<PlaySimpleEffectAction>(Effects(), "找对象池出错: PlaySimpleEffectAction", cue_, plan_.caster, is_global,
                                      config);
      }
    }
  }

 private:
  // Only sounds and entity bullets carry the cat flag; the other kinds use the plain cue.
  ActionCue CatCue(float delay) const {
    ActionCue cue = cue_.After(delay);
    cue.is_cat_skill = plan_.is_cat;
    return cue;
  }

  RunningActions& Effects() const { return plan_.effects ? *plan_.effects : plan_.actions; }

  /// Copies, since what an action sets off may reach back.
  std::vector<TargetGroup> GroupsOf(const TemplateViewConfig& config) const {
    std::vector<TargetGroup> applying;
    for (const TargetGroup& group : groups_) {
      const int index = config.effect_index;
      // With groups 1, 2 and 3, an entry of index 2 applies to group 2 alone and an entry of index
      // 0 to all three.
      if (!plan_.matches_effect_index || index == 0 || index == group.effect_index) applying.push_back(group);
    }
    return applying;
  }

  /// Calls `visit(view, target index, delay)`.
  template <class Visit>
  void ForEachTarget(const TargetGroup& group, const TemplateViewConfig& config, Visit visit) const {
    const float step = plan_.spaces_targets ? group.delay_step : 0;
    for (int i = 0; i < std::ssize(group.targets); ++i) {
      // A null target still uses up its slot: with a step of 0.1, the targets A, null, C give A
      // index 0 at 0 seconds and C index 2 at 0.2.
      if (IHeroView* target = group.targets[static_cast<size_t>(i)]) visit(*target, i, step * static_cast<float>(i));
      if (config.only_hit_target) return;
    }
  }

  /// Logs `failure`, unless it is empty, when the pool gives none.
  template <class Kind, class... Args>
  void Start(RunningActions& into, std::string_view failure, Args&&... arguments) {
    const Ref<Kind> action = BattleSpawner().Spawn<Kind>();
    if (!action) {
      if (!failure.empty()) app::TessalLogger::LogError(std::string(failure));
      return;
    }
    // The action is initialised before it joins the set, so the set never receives one without its
    // cue and config.
    action->OnInit(std::forward<Args>(arguments)...);
    into.Add(*action);
  }

  const StagingPlan& plan_;
  const std::vector<TargetGroup>& groups_;
  ActionCue cue_;
};

}  // namespace

void StageRecordedSkill(const StagingPlan& plan, const SkillActionViewConfigs& schedule,
                        const std::vector<TargetGroup>& groups, bool with_caster_actions) {
  Staging staging(plan, groups);
  if (with_caster_actions) {
    staging.Animator(schedule.animator_action_view_config);
    for (const AudioActionViewConfig& config : schedule.audio_action_view_config_list) staging.Audio(config);
  }
  for (const EffectBulletViewConfig& config : schedule.effect_bullet_view_config_list) staging.EffectBullet(config);
  if (with_caster_actions) {
    // Entity bullets join the caster's own actions, as the sounds do, and are left out together
    // with them.
    for (const EntityBulletViewConfig& config : schedule.entity_bullet_view_config_list) staging.EntityBullet(config);
  }
  for (const EffectActionViewConfig& config : schedule.effect_action_view_config_list) staging.Effect(config);
}

}  // namespace dusk::battle::replay
