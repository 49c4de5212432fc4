/*
 * Turns a score into the fill of a bar and the state of star notches, both measured against the
 * third star's score. A notch has to be placed before it hears of scores, since Place sets the
 * threshold that OnChangeScore compares with.
 */
#include "match3/content/hud/score_hud.h"

#include "engine/ui/layer/ui_rect.h"
#include "match3/content/design/level_script.h"

namespace dusk::match3 {

float ShareOfThirdStar(int score, const LevelStars& stars) {
  // A third star at 0 counts as reached, which also avoids a division by zero.
  return stars.third > 0 ? static_cast<float>(score) / static_cast<float>(stars.third) : 1;
}

void ScoreBar::SetFillValue(float value) {
  if (!fill_rect) return;
  if (value > 0) {
    const Ref<UiRect> parent = fill_rect->ParentRect();
    const float width = parent ? parent->Size().x : 0;
    fill_rect->Stretch();
    // The right edge is pulled in from the parent's. With a width of 200, a least width of 20 and
    // a value of 0.5 it moves in by 90, which leaves 110.
    fill_rect->SetOffsetMax({-Lerp(width - std::max(width_min, 0.0f), 0, value), 0});
  }
  fill_rect->GetSceneObject().SetActive(value > 0);
}

void StarNotch::Initialize() { animator_ = GetComponent<kit::ContentAnimator>(); }

void StarNotch::Place(const LevelStars& stars) {
  fill_ = false;
  target_score_ = stars.GetValue(index);
  if (animator_) animator_->RewindEnd("Rollback");

  const Ref<UiRect> rect = RectTransform();
  const Ref<UiRect> parent = rect ? rect->ParentRect() : nullptr;
  if (!parent) return;
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({0, 0});
  rect->SetAnchoredPosition({ShareOfThirdStar(target_score_, stars) * parent->Size().x, 0});
}

void StarNotch::OnChangeScore(int score) {
  const bool filled = score >= target_score_;
  // The exchange stores the new state and returns the old one, so a clip plays only when the
  // threshold is crossed, in either direction.
  if (std::exchange(fill_, filled) != filled && animator_) animator_->Play(filled ? "Fill" : "Rollback");
}

void LevelCompleteStar::No() {
  if (const auto animator = GetComponent<kit::ContentAnimator>()) animator->Rewind("Award");
}

void LevelCompleteStar::Award() {
  if (const auto animator = GetComponent<kit::ContentAnimator>()) animator->Play("Award");
}

}  // namespace dusk::match3
