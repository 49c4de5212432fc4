#include "match3/content/dialogues/dialogue_bodies.h"

#include "kit/base/util/engine_extensions.h"
#include "kit/pages/rect_transforms.h"
#include "match3/board/space/screens.h"

namespace dusk::match3 {

void Character::Link(Transform& anchor) {
  parent = anchor;
  GetTransform().SetParent(anchor, false);
  GetTransform().ResetLocal();
}

void SpeachBubble::Link(Transform& anchor) {
  GetTransform().SetParent(anchor, false);
  kit::Maximize(UiRect::Of(GetSceneObject()));
}

void SpeachBubble::ApplyArrow(Vector3 offset) {
  constexpr float kShortest = 0.1f;
  if (!arrow) return;
  const float length = glm::length(offset) / arrow->GetTransform().WorldScale().z - arrow_offset;
  const bool shown = length > kShortest && std::isfinite(length);
  arrow->GetSceneObject().SetActive(shown);
  if (!shown) return;
  arrow->SetSize({length, arrow->Size().y});
  arrow->GetTransform().SetEulerAngles({0, 0, GetArrowAngle(offset)});
}

float SpeachBubble::GetArrowAngle(Vector3 offset) { return kit::Angle(Vector2(offset)); }

Routine SpeachBubble::Show() {
  if (!animator_) co_return;
  // The clip's first sample is a frame away, and until then it would be drawn whole.
  animator_->Rewind("Show");
  animator_->Play("Show");
  // Another instruction of the beat may put it back into its pool meanwhile, where no clip ends.
  co_yield WaitForClip(animator_);
}

Routine SpeachBubble::Hide() {
  character = {};
  if (animator_) co_yield animator_->PlayAndWait("Hide");
  Kill();
}

void SpeachBubble::Initialize() {
  ContextedBehaviour::Initialize();
  animator_ = GetComponent<kit::ContentAnimator>();
}

void SpeachBubble::Rollout() {
  character = {};
  ApplyArrow({});
}

void SpeachBubble::Update() {
  if (!arrow || !character || !character->speach_source) return;
  ApplyArrow(character->speach_source->Position() - arrow->GetTransform().Position());
}

}  // namespace dusk::match3
