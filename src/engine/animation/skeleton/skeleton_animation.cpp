/*
 * Ties a figure to a scene object: a player owns it and moves it on, and a renderer on the same
 * object draws it. Initialize builds the figure when it is first needed, and DropSkeleton ends it
 * when the data changes, a rebuild is asked for or the component is destroyed. Between the two
 * there may be no figure, which the other methods have to allow for.
 */
#include "engine/animation/skeleton/skeleton_animation.h"

#include "engine/core/text.h"

namespace dusk {

void SkeletonPlayer::SetData(Ref<SkeletonData> data) {
  // The next figure is not built here but by the next Initialize, which Animate and GetSkeleton
  // call.
  DropSkeleton();
  data_ = std::move(data);
}

void SkeletonPlayer::DropSkeleton() {
  if (const Ref<Skeleton> skeleton = std::exchange(skeleton_, {})) skeleton->Dispose();
}

void SkeletonPlayer::Initialize(bool rebuild) {
  if (rebuild) DropSkeleton();
  if (skeleton_ || !data_ || IsEnded()) return;
  skeleton_ = New<Skeleton>(*data_);
  // Skin and animation are set in separate guarded calls, since both throw for a name that the
  // data lacks.
  if (!starting_skin.empty()) Guarded([this] { skeleton_->SetSkin(starting_skin); });
  if (!starting_animation_.empty()) Guarded([this] { skeleton_->SetAnimation(0, starting_animation_, loop); });
}

Skeleton& SkeletonPlayer::GetSkeleton() {
  Initialize();
  if (!skeleton_) throw std::logic_error(Format("\"{0}\" has no skeleton data", Name()));
  return *skeleton_;
}

std::string SkeletonPlayer::AnimationName() const {
  if (!skeleton_) return starting_animation_;
  const Ref<TrackEntry> entry = skeleton_->GetCurrent(0);
  return entry ? entry->AnimationName() : "";
}

void SkeletonPlayer::SetAnimationName(const std::string& name) {
  starting_animation_ = name;
  if (!skeleton_) return;
  if (name.empty()) return skeleton_->ClearTrack(0);
  const Ref<TrackEntry> entry = skeleton_->GetCurrent(0);
  // A play that is over does not count, so setting its name again starts it afresh. A changed loop
  // does so too.
  if (entry && entry->AnimationName() == name && entry->Loop() == loop && !entry->IsOver()) return;
  skeleton_->SetAnimation(0, name, loop);
}

void SkeletonPlayer::Animate(float seconds) {
  Initialize();
  if (skeleton_) skeleton_->Advance(seconds * time_scale);
}

void SkeletonPlayer::Draw(DrawList& list, const Material* material, Color tint) const {
  if (!skeleton_) return;
  // Pieces are placed relative to this, not to the piece before, and the list gets it back at the
  // end.
  const Matrix4 space = list.GetTransform();
  for (const Skeleton::Piece& piece : skeleton_->Pieces()) {
    list.SetTransform(space * piece.placement);
    list.AddSprite(*piece.sprite, piece.sprite->LocalArea(), piece.color * tint, material);
  }
  list.SetTransform(space);
}

void SkeletonAnimation::Awake() {
  GetSceneObject().GetOrAddComponent<SkeletonMeshRenderer>();
  SkeletonPlayer::Awake();
}

const Material* SkeletonMeshRenderer::Replaced(const Material* material) const {
  for (const auto& [shared, replacement] : material_overrides) {
    if (shared.Get() == material) return replacement.Live();
  }
  return material;
}

void SkeletonMeshRenderer::Submit(DrawList& list) {
  const auto player = GetComponent<SkeletonAnimation>();
  if (!player) return;
  // The whole figure is drawn once for each material.
  for (const Material* material : MaterialsToDraw(list)) player->Draw(list, Replaced(material));
}

}  // namespace dusk
