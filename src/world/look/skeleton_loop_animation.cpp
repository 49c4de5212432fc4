/*
 * Keeps a figure cycling through its list by letting each finished loop ask for the next
 * animation. Enabling subscribes to the skeleton's completions and plays the first entry due; from
 * then on every completion calls PlayAnimation, which leaves the choice to PlayNextLoop. The
 * counts live in the list entries, so disabling has to reset them as well as unsubscribe. The
 * developer overlay is separate and queues animations straight on the skeleton.
 */
#include "world/look/skeleton_loop_animation.h"

#include <utility>

#include "engine/core/maths/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/ui_controls.h"
#include "engine/ui/layer/ui_canvas.h"
#include "engine/ui/layer/ui_rect.h"
#include "engine/ui/layer/ui_shape.h"
#include "engine/ui/layer/ui_text.h"

namespace dusk::world {

bool PlayNextLoop(std::vector<SkeletonLoopData>& datas, int& loop_index,
                  const Callback<void(const std::string&)>& play) {
  const int count = static_cast<int>(datas.size());
  // Also covers a list that was shortened since the last call. With an empty list the loop below
  // never runs, so the modulo never divides by zero.
  if (loop_index < 0 || loop_index >= count) loop_index = 0;
  // One round is not enough: in a list of one entry, the first try only ends the finished turn,
  // and the second draws a new count and plays it.
  for (int tried = 0; tried < 2 * count; ++tried) {
    SkeletonLoopData& data = datas[static_cast<size_t>(loop_index)];
    // A count of 0 marks the start of a turn. Limits 2 and 4 draw 2 or 3; a draw of 0 skips the
    // entry for this round.
    if (data.playTimes == 0) data.loopTimes = Random::Range(data.minLoopTimes, data.maxLoopTimes);
    if (data.playTimes < data.loopTimes && !data.animationName.empty()) {
      play(data.animationName);
      ++data.playTimes;
      return true;
    }
    data.playTimes = 0;
    loop_index = (loop_index + 1) % count;
  }
  return false;
}

void SkeletonLoopBase::Listen(Skeleton& skeleton) {
  listened_ = &skeleton;
  skeleton.on_complete.Add(*this, [this](TrackEntry&) { PlayAnimation(); });
}

void SkeletonLoopBase::OnDisable() {
  // The handle is emptied as it is read, so a second disable removes nothing, and a skeleton
  // destroyed meanwhile is passed over.
  if (const Weak<Skeleton> skeleton = std::exchange(listened_, {})) skeleton->on_complete.Remove(*this);
  for (SkeletonLoopData& data : skeletonLoopDatas) data.playTimes = 0;
}

void SkeletonLoopAnimation::PlayAnimation() {
  if (!skeletonAnimation) return;
  PlayNextLoop(skeletonLoopDatas, _loopIndex,
               [&player = *skeletonAnimation](const std::string& name) { player.SetAnimationName(name); });
}

void SkeletonLoopAnimation::OnEnable() {
  if (!skeletonAnimation || !skeletonAnimation->Data()) return;
  // When the same entry is due again its loop simply runs on, so the figure must loop by itself to
  // reach the next completion.
  skeletonAnimation->loop = true;
  Listen(skeletonAnimation->GetSkeleton());
  PlayAnimation();
}

void SkeletonLoopAnimationForUI::PlayAnimation() {
  if (!skeletonGraphic || !skeletonGraphic->Data()) return;
  PlayNextLoop(skeletonLoopDatas, _loopIndex, [&skeleton = skeletonGraphic->GetSkeleton()](const std::string& name) {
    skeleton.SetAnimation(0, name, true);
  });
}

void SkeletonLoopAnimationForUI::OnEnable() {
  if (!skeletonGraphic || !skeletonGraphic->Data()) return;
  Skeleton& skeleton = skeletonGraphic->GetSkeleton();
  // Clearing the tracks alone would leave the slots as the last animation set them.
  skeleton.SetSlotsToSetupPose();
  skeleton.ClearTracks();
  Listen(skeleton);
  PlayAnimation();
}

void SkeletonOverView::Start() {
  _animations.clear();
  if (!SkeletonAnimation || !SkeletonAnimation->Data()) return;
  for (const auto& [name, source] : SkeletonAnimation->Data()->Animations()) _animations.push_back(name);
  ShowButtons();
}

void SkeletonOverView::ShowButtons() {
  if (_animations.empty()) return;
  const Ref<UiCanvas> canvas = SceneObject::Create("Animations", GetTransform())->AddComponent<UiCanvas>();
  for (size_t i = 0; i < _animations.size(); ++i) {
    const std::string& name = _animations[i];
    const Ref<SceneObject> object = SceneObject::Create(name, canvas->GetTransform());
    Rect frame = kFirstButton;
    // The third button, i = 2, starts at y 120 and ends at 170, which leaves a gap of 10 before
    // the next.
    frame.y += kButtonStep * static_cast<float>(i);
    UiRect::Of(*object).SetFrame(frame);
    object->AddComponent<UiShape>()->color = Color(0.9f, 0.9f, 0.9f, 1);
    // The name is captured by value, since the reference ends with this pass of the loop; Loop is
    // read at the press, so changing it affects later presses.
    object->AddComponent<UiButton>()->on_click.Add(*this, [this, name] { PlayAnimation(name, 0, Loop, {}); });
    const Ref<SceneObject> title = SceneObject::Create("Title", object->GetTransform());
    UiRect::Of(*title).Stretch();
    const Ref<UiText> text = title->AddComponent<UiText>();
    text->SetText(name);
    text->font_size = kFontSize;
    text->color = Color(0.1f, 0.1f, 0.1f, 1);
    text->align = TextAlign::Center;
    text->vertical_align = TextVerticalAlign::Middle;
    // The title covers the whole button and would otherwise take the press meant for it.
    text->catches_pointer = false;
  }
}

void SkeletonOverView::PlayAnimation(const std::string& name, int /*track_index*/, bool loop,
                                     const Callback<void()>& /*done*/) {
  if (SkeletonAnimation) SkeletonAnimation->GetSkeleton().AddAnimation(_trackIndex, name, loop);
}

void SkeletonOverView::ClearTrack() {
  // Empties every track, including those the figure itself plays on, not just the overlay's.
  if (SkeletonAnimation && SkeletonAnimation->Data()) SkeletonAnimation->GetSkeleton().ClearTracks();
}

}  // namespace dusk::world
