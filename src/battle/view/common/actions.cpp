#include "battle/view/common/actions.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "app/animation/animation_api.h"
#include "app/animation/real_particle_system.h"
#include "app/audio/audio_api.h"
#include "app/base/logger.h"
#include "app/pool/game_object_pool.h"
#include "battle/core/battle_scene.h"
#include "battle/core/battle_service.h"
#include "battle/core/effect/buff_effects.h"
#include "battle/core/skill/skill.h"
#include "battle/core/unit/hero_base.h"
#include "battle/core/unit/unit_view.h"
#include "battle/view/common/skill_schedules.h"
#include "engine/assets/asset_package.h"
#include "engine/core/text.h"
#include "engine/render/camera.h"
#include "engine/scene/loop/world.h"
#include "engine/ui/toolkit/picture_widgets.h"
#include "engine/ui/toolkit/text_widgets.h"
#include "engine/ui/toolkit/widget_stage.h"

namespace dusk::battle {
namespace {

Vector3 CenterPoint(const BattleService& battle, BoneEnum bone) {
  return bone == BoneEnum::GCIn ? battle.battle_center_int_pos : battle.battle_center_out_pos;
}

/// Floating texts whose words may still be read, so that a new one keeps clear of them.
struct ShownTexts {
  std::vector<Weak<PlayDmageTextAction>> texts;
};

/// A text has faded by then.
constexpr float kFreshSeconds = 0.8f;
/// Texts kept clear of at once: beyond these no place near a unit is free anyway.
constexpr std::ptrdiff_t kMostFreshTexts = 64;
/// Scene units between two rows of texts, and to a side; how many rows and sides a text may go.
constexpr float kTextRow = 0.34f;
constexpr float kTextSide = 0.6f;
constexpr int kMostTextRows = 8;
constexpr float kTextSides[] = {0, kTextSide, -kTextSide, 2 * kTextSide, -2 * kTextSide};
/// Scene units kept clear round the words, and the share of a line's height that its letters fill.
constexpr float kTextMargin = 0.04f;
constexpr float kLettersOfLine = 0.6f;

/// Where the words of a floating text lie, in scene units in the text's own plane: their middle, the text's right and
/// up, and their half extents along those.
struct WordsBox {
  Vector3 middle;
  Vector3 right;
  Vector3 up;
  Vector2 half;
  /// Where its label stands in its panel, in pixels that count downwards, and how many make a unit.
  float label_y = 0;
  float per_unit = 1;
};

/// What a text covers as it is seen: the lowest and the highest corner of the upright rectangle round it.
struct Footprint {
  Vector2 low;
  Vector2 high;

  float Covers(const Footprint& other) const {
    const Vector2 overlap = glm::min(high, other.high) - glm::max(low, other.low);
    return overlap.x > 0 && overlap.y > 0 ? overlap.x * overlap.y : 0;
  }
};

/// Texts are seen through the camera that draws them, as a tilted or distant camera draws them smaller or closer;
/// where none draws them, in the world's x and y.
class Sight {
 public:
  /// The screen's camera of greatest depth that draws the layer of `object`: it draws over the others.
  explicit Sight(const SceneObject& object) {
    const LayerMask layer = Layers::MaskOf(object.Layer());
    for (const Ref<Camera>& camera : Camera::All()) {
      if (!camera->target_texture && (camera->culling_mask & layer) != 0) camera_ = camera;
    }
  }

  /// Empty where some of it lies behind the camera, which does not draw it.
  std::optional<Footprint> Of(const WordsBox& box, Vector3 shift) const {
    Footprint seen{Vector2(std::numeric_limits<float>::max()), Vector2(std::numeric_limits<float>::lowest())};
    for (const Vector2& corner : {Vector2(-1, -1), Vector2(-1, 1), Vector2(1, -1), Vector2(1, 1)}) {
      const Vector3 world = box.middle + shift + box.right * (corner.x * box.half.x) + box.up * (corner.y * box.half.y);
      const Vector3 at = camera_ ? camera_->WorldToScreenPoint(world) : Vector3(world.x, world.y, 1);
      if (at.z <= 0) return std::nullopt;
      seen.low = glm::min(seen.low, Vector2(at));
      seen.high = glm::max(seen.high, Vector2(at));
    }
    return seen;
  }

  /// Whether all of it lies within the screen of the camera that draws it; anywhere, where none does.
  bool Holds(const Footprint& seen) const {
    if (!camera_) return true;
    const Vector2 screen(camera_->PixelSize());
    return seen.low.x >= 0 && seen.low.y >= 0 && seen.high.x <= screen.x && seen.high.y <= screen.y;
  }

 private:
  Ref<Camera> camera_;
};

std::optional<WordsBox> WordsOf(SceneObject& object) {
  const Ref<WidgetPanel> holder = object.GetComponent<WidgetPanel>();
  const Ref<ComponentWidget> panel = holder ? holder->Ui() : nullptr;
  const Ref<TextWidget> label = panel ? panel->GetChild<TextWidget>("DamageText") : nullptr;
  if (!label || label->Text().empty()) return std::nullopt;
  const float per_unit = std::max(holder->pixels_per_unit, 0.001f);
  const Vector2 words = label->Part().Layout().size;
  const Vector2 at = label->Position();
  const Vector2 frame = label->Size();
  // A buff's words follow its icon; the other texts are centred in their label.
  const Ref<Widget> icon = panel->GetChild("BuffLoader");
  const float left = icon ? icon->Position().x : at.x + (frame.x - words.x) / 2;
  const float right = icon ? at.x + words.x : left + words.x;
  // The panel's middle stands on the object, and its pixels count downwards.
  const Vector2 middle =
      Vector2((left + right) / 2 - panel->Size().x / 2, panel->Size().y / 2 - (at.y + frame.y / 2)) / per_unit;
  const Transform& transform = object.GetTransform();
  return WordsBox{.middle = transform.Position() + transform.Right() * middle.x + transform.Up() * middle.y,
                  .right = transform.Right(),
                  .up = transform.Up(),
                  .half = Vector2((right - left) / 2, words.y * kLettersOfLine / 2) / per_unit + kTextMargin,
                  .label_y = at.y,
                  .per_unit = per_unit};
}

/// Nearest first, in the text's plane: in place, to either side, then a row higher. The nearest free place that keeps
/// the whole text on the screen, as a unit at the screen's edge would push it past; where none does, the nearest free
/// one; where all are taken, the place that is least so.
Vector3 FreePlace(const WordsBox& box, const std::vector<Footprint>& others, const Sight& sight) {
  std::optional<Vector3> nearest_free;
  Vector3 best{};
  float least = std::numeric_limits<float>::max();
  for (int row = 0; row <= kMostTextRows; ++row) {
    for (const float side : kTextSides) {
      const Vector3 shift = box.right * side + box.up * (static_cast<float>(row) * kTextRow);
      const std::optional<Footprint> seen = sight.Of(box, shift);
      if (!seen) continue;
      float covered = 0;
      for (const Footprint& other : others) covered += seen->Covers(other);
      if (covered == 0 && sight.Holds(*seen)) return shift;
      if (covered == 0 && !nearest_free) nearest_free = shift;
      if (covered < least) best = shift, least = covered;
    }
  }
  return nearest_free.value_or(best);
}

}  // namespace

void PlayAnimatorAction::OnInit(const ActionCue& cue, const AnimatorActionViewConfig& config) {
  config_ = config;
  ActionBase::OnInit(cue, config.start, -1);
  in_action_ = false;
}

Ref<Animator> PlayAnimatorAction::OwnersAnimator() const { return Owner() ? Owner()->GetAnimator() : nullptr; }

void PlayAnimatorAction::DoAction() {
  const Ref<Animator> animator = OwnersAnimator();
  if (std::exchange(in_action_, true) || !animator) return;
  if (ClearsTriggers()) animator->ResetAllTriggers();
  if (config_.play_animator_enum == PlayAnimatorEnum::PlayByTrigger) {
    animator->SetTrigger(config_.string_value);
  } else {
    animator->Play(config_.string_value, 0);
  }
}

void PlayAnimatorAction::OnUpdate(bool is_replay) {
  const Ref<Animator> animator = OwnersAnimator();
  // The engine gives the animator its own frame time; this is what it is owed beyond that.
  float extra = 0;
  if (IsCatSkill()) {
    if (!animator || (in_action_ && animator->NormalizedTime() > 1)) UnDoAction();
    DoAction();
    extra = CatchUpFactor() * (BattleDeltaTime(is_replay) - Time::DeltaTime());
  } else {
    ActionBase::OnUpdate(is_replay);
    extra = Time::DeltaTime() * (SpeedPercent() - 1);
  }
  if (animator && extra > 0) animator->Advance(extra);
}

void PlayAnimatorAction::OnRemoved() {
  config_ = {};
  in_action_ = false;
  ActionBase::OnRemoved();
}

void PlayAudioAction::OnInit(ActionCue cue, const AudioActionViewConfig& config, const std::string& sound_tag) {
  config_ = config;
  audio_tag_ = sound_tag;
  cue.speed_percent = 1;
  ActionBase::OnInit(cue, config.start, config.duration);
}

void PlayAudioAction::DoAction() {
  if (config_.audio_path.empty() || config_.audio_name.empty()) {
    return app::TessalLogger::LogError(MissingSoundText());
  }
  const auto audio = Facade<app::IAudioSystem>::That();
  if (!audio) return;
  audio->PushArg(config_.audio_path);
  audio->PushArg(config_.audio_name);
  audio->PushArg(audio_tag_);
  audio->PostEvent(IsCatSkill() ? app::GameEvent("PlayHeroCatBattleSound") : app::GameEvent("PlayBattleSound"));
}

void PlayAudioAction::UnDoAction() {
  ActionBase::UnDoAction();
  const auto audio = Facade<app::IAudioSystem>::That();
  if (!audio) return;
  audio->PushArg(audio_tag_);
  audio->PostEvent(app::GameEvent("StopBattleSoundByTag"));
}

void PlayAudioAction::OnRemoved() {
  config_ = {};
  ActionBase::OnRemoved();
}

Ref<SceneObject> PlayObjectAction::SpawnEffect(const std::string& location, const std::string& name) {
  app::ExploreContainer& container = BattleContainer();
  effect_ = container.SpawnSync(location, container.GetTransform());
  if (!effect_) return nullptr;
  effect_->SetName(name);
  effect_->GetTransform().SetLocalScale(Vector3(1));
  return effect_;
}

void PlayObjectAction::RestoreEffect() {
  const Ref<SceneObject> effect = std::exchange(effect_, nullptr);
  if (!effect) return;
  // A flight that was cut short would go on moving the object in its next use.
  if (const auto tweens = Facade<explore::IAnimationSystem>::That()) tweens->DoKill(effect.Get());
  app::GameObjectSpawnHandleExtensions::Restore(effect);
}

void PlayObjectAction::UnDoAction() {
  ActionBase::UnDoAction();
  RestoreEffect();
}

void PlayObjectAction::OnRemoved() {
  RestoreEffect();
  ActionBase::OnRemoved();
}

void PlayBulletAction::TakeAim(IHeroView& target, const BulletViewConfig& config, int target_index) {
  refer_hero_ = target;
  cant_break_ = config.cant_break;
  asset_name_ = config.effect_name;
  if (config.rand_group.empty()) return;
  const std::vector<std::string> names = Split(config.rand_group, ';');
  if (target_index >= 0 && target_index < std::ssize(names)) asset_name_ = names[target_index];
}

Ref<SceneObject> PlayBulletAction::Launch(const BulletViewConfig& config, Vector3 towards) {
  IHeroView& caster = *Owner();
  Ref<SceneObject> bullet = SpawnEffect(Format("{0}/{1}", caster.GetBundleName(), asset_name_), config.effect_name);
  if (!bullet) return nullptr;
  if (IsCatSkill()) bullet->GetOrAddComponent<explore::RealParticleSystem>();
  // Hidden while it is moved, so that its trail starts at the caster.
  bullet->SetActive(false);
  bullet->GetTransform().SetPosition(caster.FindBone(config.caster_bone).Position());
  bullet->SetActive(true);
  bullet->GetTransform().LookAt(towards);
  return bullet;
}

void PlayBulletAction::OnRemoved() {
  refer_hero_ = nullptr;
  PlayObjectAction::OnRemoved();
}

void PlayBulletEffectAction::OnInit(const ActionCue& cue, IHeroView& target, const EffectBulletViewConfig& config,
                                    int target_index) {
  config_ = config;
  TakeAim(target, config, target_index);
  ActionBase::OnInit(cue, config.start, config.duration, config.effect_index);
}

void PlayBulletEffectAction::DoAction() {
  if (!Owner() || !refer_hero_) return;
  const BoneEnum bone = config_.target_bone;
  const Vector3 aim =
      IsBattleCenter(bone) ? CenterPoint(Owner()->Battle(), bone) : refer_hero_->FindBone(bone).Position();
  const Vector3 end = aim + config_.Offset();
  const Ref<SceneObject> bullet = Launch(config_, end);
  const auto tweens = Facade<explore::IAnimationSystem>::That();
  if (bullet && tweens)
    tweens->DoMove(*bullet, end, config_.move_time / SpeedPercent(), {}, Ease::Linear, IsCatSkill());
}

void PlayBulletEffectAction::OnRemoved() {
  config_ = {};
  PlayBulletAction::OnRemoved();
}

void PlayEntityBulletActionBase::OnInit(const ActionCue& cue, IHeroView& target, const EntityBulletViewConfig& config,
                                        int target_index) {
  constexpr float kShortestLife = 5;
  config_ = config;
  TakeAim(target, config, target_index);
  ActionBase::OnInit(cue, config.start, std::max(kShortestLife, config.duration), config.effect_index);
}

void PlayEntityBulletActionBase::Arrive() {
  if (IHeroView* caster = Owner()) caster->DoHitEffectAction(SkillType(), EffectIndex(), refer_hero_.Live());
  UnDoAction();
}

void PlayEntityBulletActionBase::OnRemoved() {
  config_ = {};
  target_trans_ = nullptr;
  PlayBulletAction::OnRemoved();
}

void PlaySimpleEffectAction::OnInit(const ActionCue& cue, IHeroView& target, bool is_global,
                                    const EffectActionViewConfig& config) {
  config_ = config;
  refer_hero_view_ = target;
  is_global_ = is_global;
  cant_break_ = config.cant_break;
  ActionBase::OnInit(cue, config.start, config.duration, config.effect_index, config.is_hit_asset);
}

bool PlaySimpleEffectAction::DrawsAlternative(const std::string& rand_effect_info) const {
  return Contains(rand_effect_info, ":") && BattleService::RandomInt(1, 101) > 50;
}

void PlaySimpleEffectAction::DoAction() {
  if (!Owner() || !refer_hero_view_) return;
  std::string name = config_.effect_name;
  BoneEnum bone = config_.parent_bone;
  if (DrawsAlternative(config_.rand_effect_info)) {
    const std::vector<std::string> parts = Split(config_.rand_effect_info, ':');
    const std::optional<int> alternative_bone = ParseInt(parts[0]);
    if (parts.size() == 2 && alternative_bone) {
      name = parts[1];
      bone = static_cast<BoneEnum>(*alternative_bone);
    }
  }
  const Ref<SceneObject> effect = SpawnEffect(EffectLocation(Owner()->GetBundleName(), name), name);
  if (!effect) return;
  if (IsCatSkill() || SpeedPercent() > 1) {
    real_particle_system_ = effect->GetOrAddComponent<explore::RealParticleSystem>();
    real_particle_system_->speed_percent = SpeedPercent();
  }
  Place(effect->GetTransform(), bone);
}

void PlaySimpleEffectAction::Place(Transform& effect, BoneEnum bone) const {
  if (config_.effect_parent == EffectParent::GlobalCenter) {
    const Vector3 center = !centres_                ? CenterPoint(refer_hero_view_->Battle(), bone)
                           : bone == BoneEnum::GCIn ? centres_->first
                                                    : centres_->second;
    effect.SetPosition(center + config_.Offset());
    effect.SetRotation(refer_hero_view_->GetHeroTransform().Rotation());
    return;
  }
  Transform& anchor = refer_hero_view_->FindBone(bone);
  if (!is_global_) effect.SetParent(anchor);
  effect.SetPosition(anchor.Position() + config_.Offset());
  const IHeroView* face_to = face_to_hero_view_.Live();
  if (config_.effect_parent == EffectParent::FaceToDef && face_to) {
    effect.LookAt(face_to->GetHeroTransform().Position());
  } else {
    effect.SetRotation(anchor.Rotation());
  }
}

void PlaySimpleEffectAction::ResetParticleClock() {
  const Weak<explore::RealParticleSystem> particles = std::exchange(real_particle_system_, nullptr);
  if (!particles) return;
  particles->speed_percent = 1;
  particles->is_cg = false;
}

void PlaySimpleEffectAction::UnDoAction() {
  // Now, and not at removal: by then the object may show for another action.
  ResetParticleClock();
  face_to_hero_view_ = nullptr;
  PlayObjectAction::UnDoAction();
}

void PlaySimpleEffectAction::OnRemoved() {
  ResetParticleClock();
  config_ = {};
  centres_.reset();
  face_to_hero_view_ = nullptr;
  PlayObjectAction::OnRemoved();
}

const char* PlayDmageTextAction::GetTextTempName(DamageType type) {
  switch (type) {
    case DamageType::Heal: return "SceneMain/Prefabs/Heal";
    case DamageType::CritDamage: return "SceneMain/Prefabs/CriticalDamage";
    case DamageType::BlockDamage: return "SceneMain/Prefabs/BlockDamage";
    case DamageType::HealPower: return "SceneMain/Prefabs/HealPower";
    case DamageType::Miss: return "SceneMain/Prefabs/Miss";
    case DamageType::Buff: return "SceneMain/Prefabs/Buff";
    case DamageType::Debuff: return "SceneMain/Prefabs/Debuff";
    case DamageType::SkillDamage: return "SceneMain/Prefabs/SkillDamage";
    default: return "SceneMain/Prefabs/NormalDmageTxt";
  }
}

namespace {

/// The template of each kind of text, by its location.
template <class F>
void ForEachTextTemplate(F&& each) {
  for (int type = static_cast<int>(DamageType::Heal); type <= static_cast<int>(DamageType::SkillDamage); ++type) {
    each(std::string(PlayDmageTextAction::GetTextTempName(static_cast<DamageType>(type))));
  }
}

}  // namespace

void PlayDmageTextAction::LoadTextTemplates(app::Spawner& spawner) {
  ForEachTextTemplate([&](const std::string& location) {
    // As a text's first showing makes its pool, with one copy parked and its panel built, so that the first text
    // of each kind builds none in its frame.
    if (Assets::HasLocation(location)) spawner.CreateGameObjectPoolSync(location, false, 1, INT32_MAX, -1);
  });
}

void PlayDmageTextAction::ReadyBuffWords(const std::vector<Ref<UnitView>>& views) {
  std::u32string words;
  for (const Ref<UnitView>& view : views) {
    const Ref<HeroBase> hero = view ? view->hero_model : nullptr;
    if (!hero) continue;
    for (const SkillList& group : hero->SkillGroupList()) {
      for (const Ref<SkillBase>& skill : group) {
        for (const Ref<EffectBase>& effect : skill->GetAddBuffEffects()) {
          const Ref<Effect04AddBuff> adder = effect.As<Effect04AddBuff>();
          const SkillRow* buff = adder ? adder->AddedBuff() : nullptr;
          const std::optional<std::string> shown =
              buff ? hero->Battle().GetLocalization(buff->buff_text) : std::nullopt;
          for (const char32_t code : ToCodePoints(shown.value_or(""))) {
            if (words.find(code) == std::u32string::npos) words += code;
          }
        }
      }
    }
  }
  if (words.empty()) return;
  for (const DamageType type : {DamageType::Buff, DamageType::Debuff}) {
    const Ref<app::GameObjectPool> pool = BattleSpawner().TryGetGameObjectPool(GetTextTempName(type));
    const Ref<AssetHandle> handle = pool ? pool->GetAssetHandle() : nullptr;
    if (const Ref<SceneObject> original = handle ? handle->Get<SceneObject>() : nullptr)
      PrepareGlyphs(*original, words);
  }
}

void PlayDmageTextAction::ParkTextsFor(const std::vector<Ref<UnitView>>& views) {
  const auto units = std::ranges::count_if(views, [](const Ref<UnitView>& view) { return static_cast<bool>(view); });
  ForEachTextTemplate([&](const std::string& location) {
    if (const Ref<app::GameObjectPool> pool = BattleSpawner().TryGetGameObjectPool(location)) {
      pool->FillTo(static_cast<int>(units));
    }
  });
}

void PlayDmageTextAction::OnInit(const ActionCue& cue, float start, float duration, const std::string& icon,
                                 const std::string& text, DamageType damage_type) {
  show_text_ = text;
  icon_url_ = icon;
  damage_type_ = damage_type;
  ActionBase::OnInit({.owner = cue.owner, .delay = cue.delay}, start, duration);
}

void PlayDmageTextAction::DoAction() {
  const Ref<IHeroView> owner = Owner();
  if (!owner) return UnDoAction();
  const Ref<SceneObject> object = BattleContainer().SpawnSync(GetTextTempName(damage_type_));
  effect_ = object;
  if (!object) return;
  const float height = IsBuffText() ? kBuffTextHeight : kNumberHeight;
  object->GetTransform().SetPosition(owner->GetHeroTransform().Position() + kUp * height);
  const Ref<ComponentWidget> panel = FillPanel(*object, *owner, damage_type_ != DamageType::Miss);
  if (!panel) return;
  if (const Ref<WidgetTransition> transition = panel->GetTransition("Open")) transition->ignore_time_scale = true;
  Reopen(*panel);
  StandApart(*object);
}

bool PlayDmageTextAction::IsFresh() const {
  const Ref<SceneObject> object = Effect();
  return object && object->ActiveInHierarchy() && CurrentTime() - shown_at_ < kFreshSeconds;
}

void PlayDmageTextAction::StandApart(SceneObject& object) {
  auto& shown = WorldLocal<ShownTexts>().texts;
  std::erase_if(
      shown, [this](const Weak<PlayDmageTextAction>& text) { return !text || text.Get() == this || !text->IsFresh(); });
  shown_at_ = CurrentTime();
  const std::optional<WordsBox> box = WordsOf(object);
  if (!box) return;
  shown_label_y_ = box->label_y;
  const Sight sight(object);
  if (!sight.Of(*box, {})) return;
  // A text rises fastest when it is new: one shown under another that has risen would catch it up. So each one also
  // holds the way that it has risen.
  std::vector<Footprint> others;
  for (const Weak<PlayDmageTextAction>& text : shown) {
    const Ref<SceneObject> other = text->Effect();
    std::optional<WordsBox> words = other ? WordsOf(*other) : std::nullopt;
    if (!words) continue;
    const float risen = std::max(0.0f, text->shown_label_y_ - words->label_y) / words->per_unit;
    words->middle -= words->up * (risen / 2);
    words->half.y += risen / 2;
    if (const std::optional<Footprint> seen = sight.Of(*words, {})) others.push_back(*seen);
  }
  Transform& transform = object.GetTransform();
  transform.SetPosition(transform.Position() + FreePlace(*box, others, sight));
  // The oldest, which have risen farthest, make way, so that a flood of texts in one frame costs each the same.
  if (std::ssize(shown) >= kMostFreshTexts) shown.erase(shown.begin(), shown.end() - (kMostFreshTexts - 1));
  shown.push_back(this);
}

Ref<ComponentWidget> PlayDmageTextAction::FillPanel(SceneObject& object, const IHeroView& owner,
                                                    bool shows_text) const {
  const Ref<WidgetPanel> ui_panel = object.GetComponent<WidgetPanel>();
  Ref<ComponentWidget> panel = ui_panel ? ui_panel->Ui() : nullptr;
  if (!panel) return nullptr;
  if (const auto icon = panel->GetChild<LoaderWidget>("BuffLoader"); icon && !icon_url_.empty())
    icon->SetUrl(icon_url_);
  if (const Ref<Widget> label = panel->GetChild("DamageText"); label && shows_text) {
    label->SetText(IsBuffText() ? owner.Battle().GetLocalization(show_text_).value_or("") : show_text_);
  }
  return panel;
}

void PlayDmageTextAction::Reopen(const ComponentWidget& panel) {
  if (const Ref<WidgetController> open = panel.GetController("open")) {
    open->SetSelectedPage("none");
    open->SetSelectedPage("show");
  }
}

void FollowBattleClock(BattleService& battle) {
  const Weak<BattleService> live = battle;
  WorldLocal<explore::EffectClock>() = {
      .delta_time = [live] { return live ? live->GetDealtaTime() : Time::DeltaTime(); },
      .cg_delta_time = [live] { return live ? live->GetCGDeltaTime() : Time::DeltaTime(); }};
}

void BuffEffectActions::Add(int buff_skill_type, PlaySimpleEffectAction& action) {
  std::erase_if(entries_, [](const Entry& entry) { return !entry.IsCurrent(); });
  entries_.push_back({buff_skill_type, action, action.UseNumber()});
}

void BuffEffectActions::UnDo(int buff_skill_type) {
  for (const Entry& entry : std::exchange(entries_, {})) {
    if (!entry.IsCurrent()) continue;
    entry.buff_skill_type == buff_skill_type ? entry.action->UnDoAction() : entries_.push_back(entry);
  }
}

void BuffEffectActions::UnDoAll() {
  for (const Entry& entry : std::exchange(entries_, {})) {
    if (entry.IsCurrent()) entry.action->UnDoAction();
  }
}

}  // namespace dusk::battle
