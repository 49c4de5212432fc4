#pragma once
// A unit's place in the scene, and all that the rules know of how it is shown.

#include "battle/core/vocabulary.h"
#include "engine/scene/component.h"

namespace dusk::battle {

struct HeroActionSkillListAsset;

/// By itself it shows nothing: it gives its unit the timing of its model's skills and steps it, which is all that a
/// battle needs. A view that draws derives from it, overrides the hooks, and follows the events of `HeroBase`.
class UnitView : public Component {
 public:
  /// Stands where the unit does, under `parent`.
  virtual void Init(HeroBase& model, const Ref<Transform>& parent);
  /// For the carrier of team bonds, which has no body.
  virtual void InitEmpty(HeroBase& model);

  /// Also true without a unit.
  bool IsDead() const;
  bool IsEscape() const { return is_escape_; }
  /// The folder of the model's assets.
  std::string BundleName() const;

  /// One battle frame of the unit, then of what it shows. Nothing once it is dead or has escaped.
  void OnUpdate();
  /// Ends the battle for the unit.
  virtual void OnBattleOver();
  /// From here on the unit takes no part in the battle.
  void EnterEscapeState();
  /// Gives its objects back to their pools, or destroys those that have none. The view ends with the frame.
  void Dispose();

  void SetFetterEffectActive(bool active);

  // What the rules ask.
  /// While any view says so, a decided battle waits half a second before it reports its result.
  virtual bool IsPlayingActions() const { return false; }
  /// Where the effect of a team bond goes.
  virtual Ref<Transform> FootAnchor() { return GetTransform(); }

  // What the rules tell.
  /// The battle starts.
  virtual void LoadHeroTop() {}
  virtual void EnterIdleState() {}
  virtual void EnterMoveState() {}
  virtual void UpdateMoveState() {}
  virtual void EnterStunState() {}
  virtual void EnterFrozenState() {}
  virtual void EnterSilentState() {}
  /// A skill of any category, or a buff that the unit cast, has begun. Both maps are keyed by effect index.
  virtual void EnterSkillState(SkillBase& /*skill*/, const TargetMap& /*targets*/, const DelayMap& /*delays*/) {}
  virtual void StopCasterActions() {}
  /// A buff of this type has left the unit.
  virtual void RecoverDoneEffectUnDoAction(int /*buff_skill_type*/) {}
  virtual void RecoverDoneEffectUnDoActionAll() {}
  /// 1 is opaque.
  virtual void SetCloakingValue(float /*value*/, bool /*is_dead*/) {}

  Ref<HeroBase> hero_model;
  Ref<SceneObject> fetter_effect_obj;

 protected:
  /// From both kinds of `Init`, when the model has a list of skills and the unit has taken its timing from it.
  virtual void OnSkillListLoaded(const HeroActionSkillListAsset& /*skills*/) {}
  /// From `OnUpdate`, after the unit's frame.
  virtual void UpdateActions() {}
  /// From `Dispose`, once, before the objects go.
  virtual void OnDispose() {}

  /// Moves the bullets and detectors of a living unit. An override calls this one.
  void Update() override;
  void OnDestroy() override;

 private:
  void LoadSkillList();

  bool is_escape_ = false;
  bool is_disposed_ = false;
};

}  // namespace dusk::battle
