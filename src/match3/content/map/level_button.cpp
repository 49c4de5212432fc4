/*
 * Shows a level's number, stars and lock on the map, and leads from a tap to the start of that
 * level. OnClick runs Selecting on the space's scheduler; that routine prepares the page, waits
 * for it and then awards the stars. The page's start button calls StartLevel, which hands the
 * level to PuzzleSpace.
 */
#include "match3/content/map/level_button.h"

#include "kit/pages/localization/label_format.h"
#include "kit/runtime/presentation/button.h"
#include "match3/board/space/puzzle_space.h"
#include "match3/board/space/screens.h"
#include "match3/content/hud/score_hud.h"

namespace dusk::match3 {
namespace {

constexpr int kMaxStars = 3;

}  // namespace

void LevelButtonBody::SetText(const std::string& text) const {
  for (const auto& label : GetComponentsInChildren<kit::LabelFormat>(true)) label->Set("number", text);
}

void LevelButtonBody::SetStars(int count) const {
  for (size_t i = 0; i < stars.size(); ++i) {
    // A count of 2 shows entries 0 and 1 and hides the rest. Entries past the third stay hidden
    // whatever the count.
    if (stars[i]) stars[i]->GetSceneObject().SetActive(static_cast<int>(i) < std::min(count, kMaxStars));
  }
}

void LevelButton::OnAddToSpace(Space& target) {
  SpacePhysicalItem::OnAddToSpace(target);
  if (const auto shown = body.As<LevelButtonBody>(); shown && level) shown->SetText(ToText(level->order));
  // A body that comes from the pool may still show the stars of its last button.
  SetStars(0);
}

void LevelButton::SetStars(int count) const {
  if (const auto shown = body.As<LevelButtonBody>()) shown->SetStars(count);
}

void LevelButton::Lock() {
  locked_ = true;
  if (const auto animator = Animator()) animator->Rewind("Unlock");
}

void LevelButton::UnlockFast() {
  locked_ = false;
  if (const auto animator = Animator()) animator->RewindEnd("Unlock");
}

void LevelButton::UnlockCurrent() {
  // A body from the pool may have been a locked one.
  UnlockFast();
  if (const auto animator = Animator()) animator->Play("Current");
}

void LevelButton::OnClick(int /*mode*/) {
  if (IsAlive() && space) space->scheduler->Run(Selecting());
}

Routine LevelButton::Selecting() {
  const auto stars = kit::Behaviour::GetAll<LevelCompleteStar>();
  // Put back before the page opens, so that no star shows the award of an earlier visit.
  for (const auto& star : stars) star->No();
  if (level) level->OnSelect();
  if (const auto start = kit::Behaviour::GetByID<kit::Button>("StartLevel")) {
    // Held, because the map may scroll it away while the page is open.
    start->SetAction([self = Ref<LevelButton>(this)] { self->StartLevel(); });
  }
  co_yield ShowPageAndWait("LevelSelected");
  for (const auto& star : stars) {
    // Checked again, because a star may have gone while the routine waited for the page.
    if (star) star->Award();
  }
}

void LevelButton::StartLevel() const {
  if (level) PuzzleSpace::TryToStart(level);
}

}  // namespace dusk::match3
