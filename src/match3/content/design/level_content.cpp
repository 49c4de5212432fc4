/*
 * Carries content from its entry into a space to its kill. OnAddToSpace takes the events and the
 * gameplay from the context, OnEnable then finds the animator and the sound on the body, and
 * OnRemoveFromSpace lets go of both. Clips are played by name, each gated by what the simulation
 * allows, and the waits for them run as routines on the scheduler of the field.
 */
#include "match3/content/design/level_content.h"

#include "kit/base/util/engine_extensions.h"
#include "match3/board/field/field.h"
#include "match3/board/field/level_events.h"
#include "match3/board/space/screens.h"
#include "match3/board/turn/level_gameplay.h"
#include "match3/content/design/colors.h"
#include "match3/content/design/content_info.h"
#include "match3/content/effects/effect.h"

namespace dusk::match3 {
namespace {

constexpr kit::FloatRange kBlinkPause{2, 6};

}  // namespace

std::vector<Ref<ContentInfoVariable>> LevelContent::EmitVariables() const {
  std::vector<Ref<ContentInfoVariable>> variables;
  for (const TypeInfo* type : GetVariblesTypes()) variables.push_back(type->Create().As<ContentInfoVariable>());
  return variables;
}

void LevelContent::ApplyDesign(ContentInfo& design) {
  for (const Ref<ContentInfoVariable>& variable : design.Variables()) SetupVariable(*variable);
}

bool LevelContent::CanPlay(std::string_view clip) const {
  return animator && AllowAnimations() && animator->IsActiveAndEnabled() && animator->HasClip(clip);
}

// Uses the animator unchecked, so CanPlay has to hold for the same clip beforehand.
Routine LevelContent::Animate(std::string_view clip) {
  animator->Play(clip);
  return WaitForClip(animator);
}

kit::RunningRoutine LevelContent::RunOnField(Routine logic) {
  return kit::Run(std::move(logic), field.IsEmpty() ? nullptr : field->scheduler);
}

// Enables first, because OnEnable is what finds the animator.
void LevelContent::Show() {
  SetEnabled(true);
  if (animator && AllowAnimations()) animator->Play("Awake");
}

void LevelContent::Hide() {
  if (!Enabled()) return;
  if (!CanPlay("Hide")) return SetEnabled(false);
  // The qualified name runs this class's routine even where a subclass overrides Hiding. The
  // content stays enabled until the clip has ended.
  RunOnField(LevelContent::Hiding());
}

void LevelContent::HideAndKill() {
  if (!field || !CanPlay("Hide")) return Kill();
  // The lambda holds a strong reference, so the content still exists when the clip ends and Kill
  // is called.
  RunOnField(kit::ContinueWith(Animate("Hide"), [self = Ref<LevelContent>(this)] { self->Kill(); }));
}

Routine LevelContent::Hiding() {
  if (CanPlay("Hide")) co_yield Animate("Hide");
  SetEnabled(false);
}

Routine LevelContent::HidingAndKill() {
  co_yield Hiding();
  Kill();
}

void LevelContent::PlaySound(std::string_view clip) {
  if (sound && AllowSounds()) sound->Play(clip);
}

void LevelContent::PlayClip(std::string_view clip, std::optional<WrapMode> mode) {
  PlaySound(clip);
  if (!animator || !AllowAnimations()) return;
  if (mode) return animator->Play(clip, *mode);
  animator->Play(clip);
}

// Takes the clip's name by value: a view in the routine's frame could outlive the caller's text
// while the routine waits.
Routine LevelContent::PlayClipAndWait(std::string clip) {
  PlaySound(clip);
  if (CanPlay(clip)) co_yield Animate(clip);
}

void LevelContent::ShowScoreEffect(int points, ItemColorInfo color) {
  if (!gameplay) return;
  const Ref<Effect> effect = Effect::Emit(field, gameplay->score_effect, Position());
  if (!effect || !effect->body) return;
  SetFirstText(effect->body->GetSceneObject(), ToText(points),
               color.type == ItemColor::Known ? gameplay->color_palette->Get(color.id) : Color::White());
}

void LevelContent::OnAddToSpace(Space& target) {
  // Both are set before the base runs, so that what the base sets off finds them.
  events = Context()->GetArgument<LevelEvents>();
  Context()->SetupItem(gameplay);
  SpacePhysicalItem::OnAddToSpace(target);
}

void LevelContent::OnRemoveFromSpace(Space& target) {
  SpacePhysicalItem::OnRemoveFromSpace(target);
  // They went into the pool with the body.
  animator = {};
  sound = {};
  std::exchange(blinking_, {}).Destroy();
}

void LevelContent::OnEnable() {
  SpacePhysicalItem::OnEnable();
  if (!body) return;
  const bool playing = gameplay && gameplay->IsPlaying();
  if (kit::SetupComponent(body, animator)) {
    if (playing && AllowAnimations()) {
      animator->Play("Awake");
    } else {
      // Outside play the content stands at once as it would after the clip.
      animator->RewindEnd("Awake");
    }
    if (AllowAnimations() && animator->HasClip("Blink")) {
      // Enabling twice must not leave two blinking routines on one animator.
      blinking_.Destroy();
      blinking_ = RunOnField(Blinking());
    }
  }
  // The lookup comes before the test of `playing`, so that `sound` is filled even when nothing is
  // to be heard yet.
  if (kit::SetupComponent(body, sound) && playing) PlaySound("Awake");
}

Routine LevelContent::Blinking() {
  while (IsAlive() && Enabled() && AllowAnimations()) {
    if (animator && !animator->IsPlaying()) co_yield PlayClipAndWait("Blink");
    const Ref<kit::SpaceTime> time = Time();
    co_yield time ? time->Wait(QRandom::Main().Range(kBlinkPause)) : Routine();
  }
}

void LevelContent::OnKill() {
  // Comes before the base's part, since a kill empties `field`.
  if (!field.IsEmpty()) field->RemoveContent(*this);
  SpacePhysicalItem::OnKill();
}

}  // namespace dusk::match3
