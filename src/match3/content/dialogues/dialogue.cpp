/*
 * Puts characters and a speech bubble on tagged anchors and takes them off again, in routines that
 * may run side by side within one beat. characters_ and bubble_ record what is shown, and they are
 * looked up afresh after a wait because another routine may have changed them. Entering the space
 * sets in_space_, without which Show and Say emit nothing, and starts moving the field's areas
 * aside. Leaving it starts the way back and removes characters and bubble without clips. Whoever
 * moves the areas holds the dialogue through Act meanwhile.
 */
#include "match3/content/dialogues/dialogue.h"

#include "engine/core/text.h"
#include "engine/core/types/type_info.h"
#include "engine/scene/loop/time.h"
#include "kit/launch/app.h"
#include "kit/runtime/content/asset_manager.h"
#include "kit/runtime/content/object_tag.h"
#include "kit/runtime/presentation/button.h"
#include "kit/runtime/routines/coroutine_extensions.h"
#include "match3/board/space/level_camera.h"
#include "match3/board/space/screens.h"
#include "match3/content/bridge/match3_utils.h"

namespace dusk::match3 {
namespace {

constexpr std::string_view kBubbleAnchor = "Bubble";

Ref<kit::ContentAnimator> AnimatorOf(const Ref<Transform>& anchor) {
  return anchor ? anchor->GetComponent<kit::ContentAnimator>() : nullptr;
}

// Carries two kinds of message: the spoken line from Say, and the word "clear" from Clear.
void TellScripts(const std::string& text) {
  Guarded([&] { Match3Utils::Dialogues().on_say(text); });
}

// A reference to a flag outside the dialogue, so that scripts can set it as well as the button.
bool& Tapped() { return Match3Utils::Dialogues().tap_to_continue; }

}  // namespace

// Only characters count here; a bubble alone does not keep the dialogue.
void Dialogue::Release() {
  if (characters_.empty()) Kill();
}

Ref<Character> Dialogue::CharacterAt(Side side) const {
  const auto found = characters_.find(side);
  return found == characters_.end() ? nullptr : found->second;
}

// Someone with another ID leaves with the "Hide" clip first. The same ID is swapped in place
// without clips. An unknown name still dismisses whoever stands there, and shows nobody.
Routine Dialogue::Show(Side side, std::string character_name) {
  const Ref<Character> prefab = kit::AssetManager::GetPrefab<Character>(character_name);
  const Ref<Character> standing = CharacterAt(side);
  const bool is_another = standing && prefab && standing->character_id != prefab->character_id;
  if (is_another) co_yield Hide(side);
  Dismiss(side);

  // Looked up only now, because during the wait for Hide the layout may have changed or the
  // dialogue may have left the space.
  const Ref<Transform> anchor = GetParent(side);
  if (!prefab || !anchor || !in_space_) co_return;
  const Ref<Character> character = kit::AssetManager::Emit(prefab, *Context());
  characters_[side] = character;
  character->Link(*anchor);
  if (const Routine pages = WaitForPages()) co_yield pages;
  const bool replaces_itself = standing && !is_another;
  if (const auto animator = AnimatorOf(anchor); animator && !replaces_itself) co_yield animator->PlayAndWait("Show");
}

Routine Dialogue::Hide(Side side) {
  const Ref<Character> character = CharacterAt(side);
  if (character.IsEmpty()) co_return;
  if (bubble_ && bubble_->character == character) co_yield HideBubble();
  if (const auto animator = AnimatorOf(character->parent)) co_yield animator->PlayAndWait("Hide");
  // While the clip ran, Show may have put somebody else on this side, who must stay.
  if (CharacterAt(side) == character) Dismiss(side);
}

void Dialogue::Dismiss(Side side) {
  const Ref<Character> character = CharacterAt(side);
  characters_.erase(side);
  if (!character) return;
  // Otherwise the bubble's Update would go on aiming its arrow at a body that is back in the pool.
  if (bubble_ && bubble_->character == character) bubble_->character = {};
  character->Kill();
}

Routine Dialogue::Say(Side side, std::string text) {
  TellScripts(text);
  if (bubble_) co_yield HideBubble();
  const Ref<Transform> anchor = GetParent(kBubbleAnchor);
  if (!anchor || !in_space_) co_return;
  // Of two lines that are said at once, the later stays.
  DropBubble();
  bubble_ = kit::AssetManager::Emit<SpeachBubble>("", *Context());
  if (!bubble_) co_return;
  bubble_->Link(*anchor);
  if (bubble_->label) bubble_->label->SetText(std::move(text));
  // With nobody on that side the bubble still appears, and its arrow is not aimed.
  bubble_->character = CharacterAt(side);
  co_yield bubble_->Show();
}

Routine Dialogue::HideBubble() {
  // A second hiding would kill the bubble again when the pool has handed it to the next line.
  if (bubble_is_hiding_ || !bubble_) {
    while (bubble_is_hiding_) co_yield {};
    co_return;
  }
  bubble_is_hiding_ = true;
  // Runs also when the routine is destroyed during the clip. A flag left set would keep later
  // callers waiting in the loop above.
  const ScopeExit forget([this] {
    bubble_is_hiding_ = false;
    bubble_ = {};
  });
  co_yield bubble_->Hide();
}

void Dialogue::DropBubble() {
  if (const Ref<SpeachBubble> bubble = std::exchange(bubble_, {})) bubble->Kill();
}

Routine Dialogue::Clear() {
  TellScripts("clear");
  co_yield HideBubble();
  std::vector<Routine> hidings;
  // Hide returns at once for a side where nobody stands, so all four can be queued.
  for (const Side side : kSides) hidings.push_back(Hide(side));
  co_yield kit::Parallel(std::move(hidings));
}

Routine Dialogue::TapToContinue() {
  const Ref<kit::Button> button = kit::Behaviour::GetByID<kit::Button>("Dialogue.TapToContinue");
  if (!button) {
    // Without a button the script decides. No callback, or one that returns true, goes on at once;
    // after false the loop waits until something sets the flag.
    const Callback<bool()> goes_on_at_once = Match3Utils::Dialogues().init_tap_to_continue;
    Tapped() = !goes_on_at_once || goes_on_at_once();
    while (!Tapped()) co_yield {};
    co_return;
  }

  // An animator only plays on an active object. A level that closes meanwhile must not leave the button behind.
  button->GetSceneObject().SetActive(true);
  const ScopeExit put_away([&] {
    button->on_click.Remove(*this);
    if (button) button->GetSceneObject().SetActive(false);
  });
  const Ref<kit::ContentAnimator> animator = button->GetComponent<kit::ContentAnimator>();
  while (animator && animator->IsPlaying()) co_yield {};
  if (animator) co_yield animator->PlayAndWait("Show");

  // Reset after the "Show" clip, so that a tap left from an earlier wait does not count.
  Tapped() = false;
  button->on_click.Add(*this, [] { Tapped() = true; });
  while (!Tapped()) co_yield {};
  button->on_click.Remove(*this);
  if (animator) co_yield animator->PlayAndWait("Hide");
}

Routine Dialogue::AnimateRects(float target_time) {
  // In a frame of 0.02 s an area moves by 5 * 0.02 = 0.1, so the way from 0 to 1 takes about 0.2
  // s.
  constexpr float kSpeed = 5;
  while (acting_) co_yield {};
  // Act throws when the dialogue is held, hence the loop before it.
  const auto acting = Act();
  // Two dialogues that pulled opposite ways would never end.
  for (auto rects = GetRects(); !rects.empty() && !HasSuccessor();) {
    std::erase_if(rects, [&](const Ref<kit::RectTransformLerp>& rect) {
      if (rect) rect->SetTime(MoveTowards(rect->Time(), target_time, kSpeed * dusk::Time::UnscaledDeltaTime()));
      return !rect || rect->Time() == target_time;
    });
    co_yield {};
  }
}

bool Dialogue::HasSuccessor() const {
  // False while this dialogue is in the space itself, so only one that has left gives way to
  // another.
  return !in_space_ && space && space->context->Contains<Dialogue>([](Dialogue& other) { return other.in_space_; });
}

/// A space that is destroyed ends this at once, and the next level must still find the normal layout.
Routine Dialogue::RestoreRects() {
  const ScopeExit arrive([this, rects = GetRects()] {
    for (const auto& rect : rects) {
      if (rect && !HasSuccessor()) rect->SetTime(0);
    }
  });
  co_yield AnimateRects(0);
}

void Dialogue::Refresh() {
  // Walks a copy, so that the loop does not depend on characters_ staying unchanged.
  for (const auto& [side, character] : std::map(characters_)) {
    const Ref<Transform> anchor = GetParent(side);
    if (!anchor || !character) continue;
    character->Link(*anchor);
    // The anchor of a new layout has not played its clip; OnAddToSpace left it at the start.
    // Jumping to the end shows the character without a second entrance.
    if (const auto animator = AnimatorOf(anchor)) animator->RewindEnd("Show");
  }
  if (const Ref<Transform> anchor = GetParent(kBubbleAnchor); anchor && bubble_) bubble_->Link(*anchor);
}

std::vector<Ref<kit::RectTransformLerp>> Dialogue::GetRects() {
  std::vector<Ref<kit::RectTransformLerp>> rects;
  for (const Ref<UIAreaRect>& field_area : kit::Behaviour::GetAllByID<UIAreaRect>("FieldRect")) {
    if (const auto rect = field_area->GetComponent<kit::RectTransformLerp>()) rects.push_back(rect);
  }
  return rects;
}

std::vector<Ref<Transform>> Dialogue::GetParents(std::string_view anchor_name) {
  return kit::ObjectTag::GetAll<Transform>(Format("Character.{0}", anchor_name));
}

Ref<Transform> Dialogue::GetParent(std::string_view anchor_name) {
  for (const Ref<Transform>& anchor : GetParents(anchor_name)) {
    if (anchor && anchor->GetSceneObject().ActiveInHierarchy()) return anchor;
  }
  return {};
}

Ref<Transform> Dialogue::GetParent(Side side) { return GetParent(EnumName(side)); }

void Dialogue::OnAddToSpace(Space& target) {
  GameEntity::OnAddToSpace(target);
  in_space_ = true;
  for (const Side side : kSides) {
    // Inactive anchors are rewound too, since a change of screen may activate them later.
    for (const Ref<Transform>& anchor : GetParents(EnumName(side))) {
      if (const auto animator = AnimatorOf(anchor)) animator->Rewind("Show");
    }
  }
  target.scheduler->Run(AnimateRects(1));
  kit::App::OnScreenResize().Add(*this, &Dialogue::Refresh);
}

void Dialogue::OnRemoveFromSpace(Space& target) {
  // in_space_ must be false before RestoreRects starts, because HasSuccessor relies on it.
  if (std::exchange(in_space_, false)) target.scheduler->Run(RestoreRects());
  kit::App::OnScreenResize().Remove(*this);
  GameEntity::OnRemoveFromSpace(target);
  for (const Side side : kSides) Dismiss(side);
  DropBubble();
}

}  // namespace dusk::match3
