#include "world/look/skeleton_loop_animation.h"

#include <utility>

#include "engine/core/maths/random.h"

namespace dusk::world {

bool PlayNextLoop(std::vector<SkeletonLoopData>& datas, int& loop_index,
                  const Callback<void(const std::string&)>& play) {
  const int count = static_cast<int>(datas.size());
  if (loop_index < 0 || loop_index >= count) loop_index = 0;
  for (int tried = 0; tried < 2 * count; ++tried) {
    SkeletonLoopData& data = datas[static_cast<size_t>(loop_index)];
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
  skeleton.SetSlotsToSetupPose();
  skeleton.ClearTracks();
  Listen(skeleton);
  PlayAnimation();
}

void SkeletonOverView::Start() {
  _animations.clear();
  if (!SkeletonAnimation || !SkeletonAnimation->Data()) return;
  for (const auto& [name, source] : SkeletonAnimation->Data()->Animations()) _animations.push_back(name);
}

void SkeletonOverView::PlayAnimation(const std::string& name, int /*track_index*/, bool loop,
                                     const Callback<void()>& /*done*/) {
  if (SkeletonAnimation) SkeletonAnimation->GetSkeleton().SetAnimation(_trackIndex, name, loop);
}

void SkeletonOverView::ClearTrack() {
  if (SkeletonAnimation && SkeletonAnimation->Data()) SkeletonAnimation->GetSkeleton().ClearTracks();
}

}  // namespace dusk::world
