#pragma once
// The kinds of presentation action. A template that is missing, or a view that is gone, leaves an action with nothing
// to show; it still ends on time.

#include "battle/core/vocabulary.h"
#include "battle/view/common/action_base.h"
#include "battle/view/common/view_configs.h"

namespace dusk {
class ComponentWidget;
}

namespace dusk::app {
class Spawner;
}

namespace dusk::explore {
class RealParticleSystem;
}

namespace dusk::battle {

class UnitView;

/// It lasts a second. An ultimate's lasts as long as the animator's state, and drives that through the pause.
class PlayAnimatorAction : public ActionBase {
 public:
  void OnInit(const ActionCue& cue, const AnimatorActionViewConfig& config);
  void OnUpdate(bool is_replay) override;
  void OnRemoved() override;

 protected:
  /// Whether it first clears the triggers that the animator still holds, so that none of them cuts its state short.
  virtual bool ClearsTriggers() const { return false; }
  /// How many times over an ultimate's state is given what the battle's clock runs ahead of the engine's.
  virtual float CatchUpFactor() const { return 1; }

 private:
  void DoAction() override;
  Ref<Animator> OwnersAnimator() const;

  AnimatorActionViewConfig config_;
  bool in_action_ = false;
};

/// Its clock ignores the attack speed. Its end stops every sound that has its tag.
class PlayAudioAction : public ActionBase {
 public:
  void OnInit(ActionCue cue, const AudioActionViewConfig& config, const std::string& sound_tag);
  void UnDoAction() override;
  void OnRemoved() override;

 protected:
  /// What is logged for an entry without a sound.
  virtual std::string MissingSoundText() const { return "不正确的音效路径 null"; }

 private:
  void DoAction() override;

  AudioActionViewConfig config_;
  std::string audio_tag_;
};

/// An action that holds a pooled scene object while it shows.
class PlayObjectAction : public ActionBase {
 public:
  /// Empty while it shows nothing.
  Ref<SceneObject> Effect() const { return effect_.Live(); }

  void UnDoAction() override;
  void OnRemoved() override;

 protected:
  /// Under the battle's container, at its own size. Empty when there is no such template.
  Ref<SceneObject> SpawnEffect(const std::string& location, const std::string& name);

  Weak<SceneObject> effect_;

 private:
  void RestoreEffect();
};

/// Something that flies from the caster to a target.
class PlayBulletAction : public PlayObjectAction {
 public:
  void OnRemoved() override;

 protected:
  /// A `target_index` that the random group has no name for keeps the entry's own.
  void TakeAim(IHeroView& target, const BulletViewConfig& config, int target_index);
  /// Shows the bullet at the caster's bone, turned towards a point. Needs an owner.
  Ref<SceneObject> Launch(const BulletViewConfig& config, Vector3 towards);

  Weak<IHeroView> refer_hero_;

 private:
  std::string asset_name_;
};

/// Flies, in a fixed time, to where its target stood when it left.
class PlayBulletEffectAction final : public PlayBulletAction {
 public:
  void OnInit(const ActionCue& cue, IHeroView& target, const EffectBulletViewConfig& config, int target_index);
  void OnRemoved() override;

 private:
  void DoAction() override;

  EffectBulletViewConfig config_;
};

/// A bullet that flies at its entry's speed until it reaches its target's bone, where it sets off the caster's hit
/// effects that wait for it. It flies for at least five seconds before it gives up. Each battle steers it its own way.
class PlayEntityBulletActionBase : public PlayBulletAction {
 public:
  void OnInit(const ActionCue& cue, IHeroView& target, const EntityBulletViewConfig& config, int target_index);
  void OnRemoved() override;

 protected:
  /// Sets off the hit effects that wait for it on its target, and ends.
  void Arrive();

  EntityBulletViewConfig config_;
  Weak<Transform> target_trans_;
};

/// An effect on a bone of its target view, or at the battle's centre.
class PlaySimpleEffectAction : public PlayObjectAction {
 public:
  void OnInit(const ActionCue& cue, IHeroView& target, bool is_global, const EffectActionViewConfig& config);
  void UnDoAction() override;
  void OnRemoved() override;
  bool IsOnHero(const IHeroView& view) const override { return refer_hero_view_ == &view; }
  /// Where an effect at the centre stands, in place of the battle's centre points. Kept until it goes back to its
  /// pool.
  void SetCentPos(const Vector3& center_in, const Vector3& center_out) { centres_ = {center_in, center_out}; }
  /// An effect that faces the defender looks at this view's node rather than turning with its bone.
  void SetFaceToHero(IHeroView* view) { face_to_hero_view_ = view; }

 protected:
  /// Whether it shows the entry's alternative, a bone and an effect written "bone:name", in place of its own. By
  /// default one time in two, for an entry that has one.
  virtual bool DrawsAlternative(const std::string& rand_effect_info) const;

 private:
  void DoAction() override;
  void Place(Transform& effect, BoneEnum bone) const;
  void ResetParticleClock();

  EffectActionViewConfig config_;
  bool is_global_ = false;
  Weak<explore::RealParticleSystem> real_particle_system_;
  std::optional<std::pair<Vector3, Vector3>> centres_;
  Weak<IHeroView> face_to_hero_view_;
};

/// A floating number or word.
class PlayDmageTextAction : public PlayObjectAction {
 public:
  /// The location of the template of a text of `type`; a value outside the enumeration has that of normal damage.
  static const char* GetTextTempName(DamageType type);
  /// Loads the texts' templates into the spawner's pools, so that their glyphs are ready before the first is shown.
  static void LoadTextTemplates(app::Spawner& spawner);
  /// Readies the glyphs of the words that the buffs these units' skills add can show, on the templates of buff texts
  /// loaded by then: a buff's words come only as it lands, and would otherwise be drawn in that frame.
  static void ReadyBuffWords(const std::vector<Ref<UnitView>>& views);
  /// Parks a copy of each text for each of these units, who come onto the field together: a skill that strikes them
  /// all shows a text of one kind on each in one frame, which would otherwise make and build the copies it lacks.
  static void ParkTextsFor(const std::vector<Ref<UnitView>>& views);
  /// For buffs `text` is a localization key.
  void OnInit(const ActionCue& cue, float start, float duration, const std::string& icon, const std::string& text,
              DamageType damage_type);

 protected:
  /// Scene units above the unit's node.
  static constexpr float kNumberHeight = 2;
  static constexpr float kBuffTextHeight = 0.8f;

  void DoAction() override;
  bool IsBuffText() const { return damage_type_ == DamageType::Buff || damage_type_ == DamageType::Debuff; }
  /// The panel of the text's object, with its icon and, where `shows_text`, its words. Null when it has none.
  Ref<ComponentWidget> FillPanel(SceneObject& object, const IHeroView& owner, bool shows_text) const;
  /// Its controller "open" goes to its first page and then to "show", which plays the panel's look again.
  static void Reopen(const ComponentWidget& panel);
  /// Moves the text, just shown, to the nearest place beside or above where its words cover none of the texts that
  /// are still fresh, on any unit, as the camera that draws them shows them: texts that arrive together stay readable.
  void StandApart(SceneObject& object);
  bool IsFresh() const;

  std::string show_text_;
  std::string icon_url_;
  DamageType damage_type_ = DamageType::NormalDamage;
  /// The action's clock when the text was shown, as its start may come after a delay, and where its label stood then.
  float shown_at_ = 0;
  float shown_label_y_ = 0;
};

/// Effects that run on a battle's clock run on this battle's, while it lives, and on the engine's after it.
void FollowBattleClock(BattleService& battle);

/// The effects that end with a buff on one unit. They belong to the views of the buffs' casters.
class BuffEffectActions {
 public:
  void Add(int buff_skill_type, PlaySimpleEffectAction& action);
  void UnDo(int buff_skill_type);
  void UnDoAll();

 private:
  struct Entry {
    int buff_skill_type;
    Weak<ActionBase> action;
    uint32_t use_number;

    /// False once the action has gone back to its pool, and so perhaps to another effect.
    bool IsCurrent() const { return action && action->UseNumber() == use_number; }
  };

  std::vector<Entry> entries_;
};

}  // namespace dusk::battle
