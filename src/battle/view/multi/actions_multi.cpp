#include "battle/view/multi/actions_multi.h"

#include "app/ui/ui_billboards.h"
#include "battle/core/battle_scene.h"
#include "battle/core/battle_service.h"
#include "battle/view/multi/multi_battle_camera.h"
#include "engine/core/maths/random.h"
#include "engine/core/text.h"
#include "engine/render/camera.h"
#include "engine/ui/toolkit/picture_widgets.h"
#include "engine/ui/toolkit/widget_stage.h"

namespace dusk::battle::multi {
namespace {

/// A share of a scene unit, drawn in tenths: from 0.8 down to -0.01. Texts that come together stand apart from there.
float Scatter() { return static_cast<float>(Random::Range(1, 11)) / 10 * 0.9f - 0.1f; }

}  // namespace

Ref<Transform> HudCameraNode() {
  const Ref<MultiBattleCamera> camera = MultiBattleCamera::Instance();
  if (!camera || !camera->hud_camera) return nullptr;
  return camera->hud_camera->GetTransform();
}

// Numbers of harm open at a slant; buffs are words, and rise less.
DmageTextStyle GetDmageTextStyle(DamageType type) {
  using enum DamageType;
  DmageTextStyle style{.text_temp_name = PlayDmageTextAction::GetTextTempName(type),
                       .shows_text = true,
                       .localized = false,
                       .transition = "Open",
                       .lift = PlayDmageTextActionMulti::kNumberHeight};
  switch (type) {
    case NormalDamage:
    case CritDamage:
    case SkillDamage: style.transition = "Open45"; break;
    case Buff:
    case Debuff:
      style.localized = true;
      style.lift = PlayDmageTextActionMulti::kBuffTextHeight;
      break;
    case Heal:
    case BlockDamage:
    case HealPower: break;
    case Miss:
    default: style.shows_text = false;
  }
  return style;
}

bool PlaySimpleEffectActionMulti::DrawsAlternative(const std::string& rand_effect_info) const {
  constexpr int kAlternativeChance = 50;
  return !rand_effect_info.empty() && BattleService::RollChance() > kAlternativeChance &&
         Contains(rand_effect_info, ":");
}

std::string PlayAudioActionMulti::MissingSoundText() const {
  return Format("不正确的音效路径 {0},{1}", SkillType(), Owner() ? Owner()->GetBundleName() : std::string());
}

// The template keeps its own scale: the interface's panels in the world already measure their pixels in scene units.
void PlayDmageTextActionMulti::DoAction() {
  const Ref<IHeroView> owner = Owner();
  if (!owner) return UnDoAction();
  const DmageTextStyle style = GetDmageTextStyle(damage_type_);
  const Ref<SceneObject> object = BattleContainer().SpawnSync(style.text_temp_name);
  effect_ = object;
  if (!object) return;
  if (const auto billboard = object->GetComponent<app::UiBillboard>()) billboard->SetFaceTarget(HudCameraNode());
  object->SetActive(true);

  const Ref<ComponentWidget> panel = FillPanel(*object, *owner, style.shows_text);
  // It plays when it is told to, below.
  if (const Ref<WidgetTransition> open = panel ? panel->GetTransition("Open") : nullptr) open->Stop(false);

  Transform& transform = object->GetTransform();
  const float lift = style.lift + Scatter();
  const float aside = Scatter();
  transform.SetPosition(owner->GetHeroTransform().Position() + kUp * lift + transform.Right() * aside);
  if (panel) {
    if (const Ref<WidgetTransition> transition = panel->GetTransition(style.transition)) {
      transition->ignore_time_scale = true;
      transition->Play(1, {});
    }
    Reopen(*panel);
  }
  StandApart(*object);
}

void PlayEntityBulletActionMulti::DoAction() {
  if (!Owner() || !refer_hero_) return;
  target_trans_ = refer_hero_->FindBone(config_.target_bone);
  last_effect_pos_ = Owner()->FindBone(config_.caster_bone).Position();
  const Ref<SceneObject> bullet = Launch(config_, target_trans_->Position());
  if (bullet) effect_trans_ = bullet->GetTransform();
}

// It has reached its target when the target lies no farther from where it was and where it is now than these two
// points lie from each other: it then stands on the target, or has passed it in this step.
void PlayEntityBulletActionMulti::OnUpdate(bool is_replay) {
  if (IsFinished()) return;
  ActionBase::OnUpdate(is_replay);
  const Ref<Transform> bullet = effect_ && effect_trans_ ? effect_trans_.Live() : nullptr;
  if (IsFinished() || !bullet || !target_trans_) return;
  const Vector3 target = target_trans_->Position();
  bullet->LookAt(target);
  const Vector3 to_target = target - bullet->Position();
  direction_ = glm::length(to_target) > 0 ? glm::normalize(to_target) : Vector3(0);
  const Vector3 now =
      bullet->Position() + direction_ * (BattleDeltaTime(is_replay) * config_.move_speed * SpeedPercent());
  bullet->SetPosition(now);

  const float step = glm::distance(now, last_effect_pos_);
  const float from_now = glm::distance(target, now);
  const float from_last = glm::distance(target, last_effect_pos_);
  if (step == from_now || step == from_last || (from_now < step && from_last < step)) {
    Arrive();
  } else {
    last_effect_pos_ = now;
  }
}

void PlayEntityBulletActionMulti::OnRemoved() {
  effect_trans_ = nullptr;
  PlayEntityBulletActionBase::OnRemoved();
}

}  // namespace dusk::battle::multi
