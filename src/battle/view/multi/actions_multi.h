#pragma once
// The presentation actions of the squad battle. Those that act as in every battle are the shared kinds; the floating
// text and the homing bullet are its own, and its animator, sound and effect actions differ in a detail each.

#include "battle/view/common/actions.h"

namespace dusk::battle::multi {

using ActionBaseMulti = ActionBase;
using PlayBulletEffectActionMulti = PlayBulletEffectAction;
/// Runs an effect's particles and animators at the action's speed.
using RealParticleSystemMulti = explore::RealParticleSystem;

/// Clears the triggers that its animator holds before it plays. Through an ultimate's pause its state runs at twice
/// the battle's speed.
class PlayAnimatorActionMulti final : public PlayAnimatorAction {
 private:
  bool ClearsTriggers() const override { return true; }
  float CatchUpFactor() const override { return 2; }
};

/// An entry with an alternative effect always shows the alternative: the chance roll that decides it, drawn for every
/// entry that has any text there, runs from 100 to 10000 and is held against 50.
class PlaySimpleEffectActionMulti final : public PlaySimpleEffectAction {
 private:
  bool DrawsAlternative(const std::string& rand_effect_info) const override;
};

/// Names the skill and the model of an entry without a sound.
class PlayAudioActionMulti final : public PlayAudioAction {
 private:
  std::string MissingSoundText() const override;
};

/// How a floating text of one kind looks and rises.
struct DmageTextStyle {
  /// The location of its template.
  const char* text_temp_name;
  /// Whether it shows its text, and whether that is a localization key.
  bool shows_text;
  bool localized;
  /// The panel's transition that plays.
  const char* transition;
  /// Scene units above the unit.
  float lift;
};

/// The node of the battle camera's head-up camera, which floating texts and bars face; empty without one.
Ref<Transform> HudCameraNode();

/// The style of `type`; a value outside the enumeration shows no text.
DmageTextStyle GetDmageTextStyle(DamageType type);

/// A floating number or word, which rises by its style and faces the head-up camera; from its scattered place it moves,
/// as in every battle, to the nearest where it covers no fresh text.
class PlayDmageTextActionMulti final : public PlayDmageTextAction {
 public:
  using PlayDmageTextAction::kBuffTextHeight;
  using PlayDmageTextAction::kNumberHeight;

 private:
  void DoAction() override;
};

/// Flies straight at its target's node, wherever that goes.
class PlayEntityBulletActionMulti final : public PlayEntityBulletActionBase {
 public:
  void OnUpdate(bool is_replay) override;
  void OnRemoved() override;

 private:
  void DoAction() override;

  Weak<Transform> effect_trans_;
  Vector3 last_effect_pos_;
  Vector3 direction_;
};

}  // namespace dusk::battle::multi
