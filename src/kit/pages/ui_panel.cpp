/*
 * Shows and hides a panel through its animator and counts the animating panels of the world.
 * `SetVisible` starts a clip, `LateUpdate` notices its end and `Finish` settles the state. A set
 * `playing_on_` stands for one in the count, so the two must change together.
 */
#include "kit/pages/ui_panel.h"

#include "engine/scene/loop/world.h"
#include "kit/base/util/routines.h"
#include "kit/runtime/presentation/content_sound.h"

namespace dusk::kit {
namespace {

struct PlayingPanels {
  int count = 0;
};

std::string_view ClipFor(bool visible) { return visible ? "Show" : "Hide"; }

}  // namespace

bool UIPanel::IsPlaying() { return WorldLocal<PlayingPanels>().count > 0; }

void UIPanel::SetVisible(bool visible, bool immediate) {
  if (IsEnded()) return;
  if (visible == IsShown()) {
    if (immediate) Finish();
    return;
  }
  hiding_ = false;
  // Before the check below, which would skip the clip on an inactive object.
  if (visible) GetSceneObject().SetActive(true);
  const std::string_view clip = ClipFor(visible);
  if (const auto sound = GetComponent<ContentSound>()) sound->Play(clip);

  const Ref<ContentAnimator> animator = GetComponent<ContentAnimator>();
  hiding_ = !visible;
  if (immediate || !IsActiveAndEnabled() || !animator || !animator->HasClip(clip)) {
    // If a clip is still running, `Finish` sets the end pose itself.
    if (animator && !Playing()) animator->RewindEnd(clip);
    return Finish();
  }
  // A reversal keeps its place in the count: hiding during "Show" leaves it at 1.
  if (!Playing()) ++WorldLocal<PlayingPanels>().count;
  playing_on_ = animator;
  // The first frame at once, or a panel shown after the animator's update would flash in its resting pose.
  animator->Rewind(clip);
  animator->Play(clip, WrapMode::Once);
}

void UIPanel::LateUpdate() {
  // A lost or disabled animator also ends it; otherwise the count would stay up and hold back the
  // pages.
  if (Playing() && !(playing_on_ && playing_on_->IsActiveAndEnabled() && playing_on_->IsPlaying())) Finish();
}

void UIPanel::Finish() {
  // Both fields are cleared first, because `SetActive(false)` can re-enter through `OnDisable`,
  // and the count must fall only once.
  const bool hides = std::exchange(hiding_, false);
  if (const Ref<ContentAnimator> animator = std::exchange(playing_on_, {}); !animator.IsEmpty()) {
    --WorldLocal<PlayingPanels>().count;
    if (animator->IsPlaying() && !GetSceneObject().IsDying()) {
      animator->Stop();
      animator->RewindEnd(ClipFor(!hides));
    }
  }
  if (hides) GetSceneObject().SetActive(false);
}

Routine UIPanel::WaitPlaying() {
  while (Playing()) co_yield StillWaiting();
}

}  // namespace dusk::kit
