/*
 * Turns pointer events into clicks through one state: a press has to begin on the button and end
 * while it still looks pressed, and only then does the click event that follows reach Click.
 * Leaving the button takes the pressed look back, and coming back restores it without the sound.
 * Click can also be called directly, whatever the state.
 */
#include "kit/runtime/presentation/button.h"

#include "kit/runtime/presentation/sounds.h"

namespace dusk::kit {

void Button::Awake() {
  if (!animator) animator = GetComponent<ContentAnimator>();
  if (!sound) sound = GetComponent<ContentSound>();
  UIBehaviour::Awake();
}

void Button::SetAction(Action action) {
  NoAction();
  if (action) on_click.Add(std::move(action));
}

void Button::Click() {
  if (!interactable) return;
  Present(kClickClip);
  if (!event_name.empty()) SoundController::PostEvent(event_name);
  on_click();
}

void Button::Present(std::string_view clip) {
  if (animator) animator->Play(clip);
  if (sound) sound->Play(clip);
}

void Button::Release(State next) {
  if (std::exchange(state_, next) == State::PressDown && animator) animator->Rewind(kPressDownClip);
}

void Button::OnPointerDown(PointerEvent& event) {
  event.used = true;
  if (!interactable) return;
  state_ = State::PressDown;
  Present(kPressDownClip);
}

void Button::OnPointerExit(PointerEvent& /*event*/) {
  if (state_ == State::PressDown) Release(State::Escaped);
}

void Button::OnPointerEnter(PointerEvent& /*event*/) {
  if (state_ != State::Escaped) return;
  state_ = State::PressDown;
  if (animator) animator->Play(kPressDownClip);
}

void Button::OnPointerUp(PointerEvent& /*event*/) {
  // From Escaped this gives None, so a click event that still follows finds no PressUp and does
  // nothing.
  Release(state_ == State::PressDown ? State::PressUp : State::None);
}

void Button::OnPointerClick(PointerEvent& event) {
  event.used = true;
  if (std::exchange(state_, State::None) == State::PressUp) Click();
}

}  // namespace dusk::kit
