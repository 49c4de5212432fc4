#pragma once
// Turns one use of a skill into the actions of its caster's view.

#include "battle/core/battle_scene.h"
#include "battle/view/common/actions.h"

namespace dusk::battle {

/// A view on which effects may stay for as long as a buff does.
class IBuffEffectHost {
 public:
  virtual ~IBuffEffectHost() = default;
  /// The effect ends when a buff of that type leaves this unit.
  virtual void AddBuffEffectActionMap(int buff_skill_type, PlaySimpleEffectAction& action) = 0;
};

/// Lives for one call. Targets without a view are passed over.
class SkillStaging {
 public:
  /// The actions go into `actions`, those that play sounds under `sound_tag`.
  SkillStaging(IHeroView& caster, RunningActions& actions, std::string sound_tag, SkillBase& skill, TargetMap targets,
               DelayMap delays);

  /// An ultimate first stops what its caster shows.
  bool IsCatSkill() const { return cue_.is_cat_skill; }
  /// Effects at the centre stand here, rather than at the battle's centre points.
  void SetCentPos(const Vector3& center_in, const Vector3& center_out) { centres_ = {center_in, center_out}; }
  /// A caster without an animator then gets no animator action.
  void SetAnimatorRequired(bool required) { animator_required_ = required; }
  /// The view that effects which face the defender turn to.
  void SetFaceToHero(IHeroView* view) { face_to_ = view; }

  /// Each battle has a bullet of its own that homes in on its target; `pool_error` is logged when its pool is empty.
  template <class Bullet>
  void UseEntityBullet(std::string_view pool_error) {
    entity_bullet_pool_error_ = pool_error;
    start_entity_bullet_ = [](const ActionCue& cue, IHeroView& target, const EntityBulletViewConfig& config,
                              int target_index) -> Ref<ActionBase> {
      const Ref<Bullet> bullet = BattleSpawner().Spawn<Bullet>();
      if (bullet) bullet->OnInit(cue, target, config, target_index);
      return bullet;
    };
  }

  /// The kinds of animator, sound and effect action of a battle that shows them in its own way.
  template <class Animator, class Audio, class Effect>
  void UseKinds() {
    spawn_animator_ = &SpawnAs<PlayAnimatorAction, Animator>;
    spawn_audio_ = &SpawnAs<PlayAudioAction, Audio>;
    spawn_effect_ = &SpawnAs<PlaySimpleEffectAction, Effect>;
  }

  void Stage(const SkillActionViewConfigs& schedule);

 private:
  /// The targets of one effect of the skill.
  struct Volley {
    int effect_index;
    const HeroLinks& targets;
    /// Seconds between one target and the next.
    float delay;
  };

  /// Each volley that an entry is for.
  std::vector<Volley> VolleysOf(const TemplateViewConfig& config) const;
  /// Calls `visit(view, target index, cue)`.
  template <class Visit>
  void ForEachTarget(const Volley& volley, const TemplateViewConfig& config, Visit visit) const;
  template <class Shared, class Kind>
  static Ref<Shared> SpawnAs() {
    return BattleSpawner().Spawn<Kind>();
  }
  /// Initialises the action that a pool gave and adds it. Empty when it gave none; `failure` is then logged, unless
  /// it is empty.
  template <class Kind, class... Args>
  Ref<Kind> Start(Ref<Kind> action, std::string_view failure, Args&&... arguments);

  void StageEffectBullet(const EffectBulletViewConfig& config, const Volley& volley);
  void StageEntityBullet(const EntityBulletViewConfig& config, const Volley& volley);
  void StageEffect(const EffectActionViewConfig& config, const Volley& volley);
  Ref<PlaySimpleEffectAction> StartEffect(std::string_view failure, const ActionCue& cue, IHeroView& host,
                                          bool is_global, const EffectActionViewConfig& config);
  /// Makes the effect end with the skill's buff on each of `hosts`, if the skill asks for that.
  void AddBuffActionViewConfig(int effect_index, PlaySimpleEffectAction& action, const HeroLinks& hosts) const;
  Ref<IHeroView> ViewOf(const Weak<HeroBase>& hero) const;

  IHeroView& caster_;
  RunningActions& actions_;
  std::string sound_tag_;
  TargetMap targets_;
  DelayMap delays_;
  /// Empty unless the skill's effects last as long as its buffs.
  EffectList add_buff_effects_;
  ActionCue cue_;
  std::optional<std::pair<Vector3, Vector3>> centres_;
  bool animator_required_ = false;
  std::string_view entity_bullet_pool_error_;
  Ref<PlayAnimatorAction> (*spawn_animator_)() = &SpawnAs<PlayAnimatorAction, PlayAnimatorAction>;
  Ref<PlayAudioAction> (*spawn_audio_)() = &SpawnAs<PlayAudioAction, PlayAudioAction>;
  Ref<PlaySimpleEffectAction> (*spawn_effect_)() = &SpawnAs<PlaySimpleEffectAction, PlaySimpleEffectAction>;
  Ref<ActionBase> (*start_entity_bullet_)(const ActionCue& cue, IHeroView& target, const EntityBulletViewConfig& config,
                                          int target_index) = nullptr;
  Weak<IHeroView> face_to_;
};

}  // namespace dusk::battle
