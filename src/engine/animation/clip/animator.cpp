/*
 * Plays the states of a controller and blends from one to the next. `Play`, `CrossFade` and
 * transitions all change state through `Enter`, which keeps the old playback for the fade.
 * `Advance` then takes at most one transition, samples the fading state and the current one over
 * it, and fires the current clip's events. States are looked up by name each time, so the
 * controller may change between steps.
 */
#include "engine/animation/clip/animator.h"

#include <algorithm>

#include "engine/core/text.h"

namespace dusk {

void Animator::SetController(Ref<AnimatorController> controller) {
  controller_ = std::move(controller);
  Reset();
}

void Animator::Reset() {
  current_ = {};
  fade_length_ = 0;
  triggers_.clear();
  parameters_.clear();
}

void Animator::OnDisable() {
  // Disabling only the component keeps its state and parameters; they are cleared when the object
  // itself is inactive.
  if (!GetSceneObject().ActiveInHierarchy()) Reset();
}

std::vector<Ref<AnimationClip>> Animator::Clips() const {
  std::vector<Ref<AnimationClip>> clips;
  if (!controller_) return clips;
  for (const auto& [name, state] : controller_->states) {
    if (state.clip && std::ranges::count(clips, state.clip) == 0) clips.push_back(state.clip);
  }
  return clips;
}

std::string Animator::CurrentState() const {
  // Before the first advance this names the state that playback will begin with.
  if (!current_.state.empty() || !controller_ || controller_->states.empty()) return current_.state;
  return controller_->default_state.empty() ? controller_->states.begin()->first : controller_->default_state;
}

AnimatorController::State Animator::StateNamed(const std::string& name) const {
  const auto* state = controller_ ? controller_->states.Find(name) : nullptr;
  return state ? *state : AnimatorController::State{};
}

/// A state with nothing to play lasts a second, so that its normalized time still runs.
float Animator::ClipLength(const std::string& state) const {
  const Ref<AnimationClip> clip = StateNamed(state).clip;
  return clip && clip->Length() > 0 ? clip->Length() : 1;
}

// Not wrapped: a looping clip of 2 seconds stands at 2.5 after 5 seconds.
float Animator::NormalizedTime() const { return static_cast<float>(current_.seconds / ClipLength(CurrentState())); }

// Counts the state's speed but not the animator's own.
float Animator::StateLength() const { return ClipLength(CurrentState()) / StateNamed(CurrentState()).speed; }

float Animator::GetFloat(const std::string& name) const {
  const auto found = parameters_.find(name);
  return found == parameters_.end() ? 0 : found->second;
}

void Animator::Play(const std::string& state, std::optional<float> normalized_time) {
  // Without a time, playing the current state changes nothing. With one, it starts again from
  // there: 0.5 in a clip of 4 seconds is 2 seconds.
  if (!normalized_time && state == CurrentState()) return;
  Enter(state, 0);
  // `Enter` only warns about an unknown state, so the playback that goes on must not be moved.
  if (HasState(state)) current_.seconds = SaneStep(normalized_time.value_or(0) * ClipLength(state));
}

void Animator::CrossFade(const std::string& state, float seconds) {
  if (state != CurrentState()) Enter(state, seconds);
}

void Animator::Enter(const std::string& state, float fade) {
  if (!HasState(state)) return LogWarning(Format("The animator of \"{0}\" has no state \"{1}\"", Name(), state));
  fading_ = std::exchange(current_, {state});
  fade_length_ = SaneStep(fade);
  fade_elapsed_ = 0;
}

bool Animator::Holds(const AnimatorController::Transition& transition) const {
  using Compare = AnimatorController::Compare;
  if (!transition.from.empty() && transition.from != current_.state) return false;
  if (!transition.trigger.empty() && !triggers_.contains(transition.trigger)) return false;
  if (NormalizedTime() < transition.exit_time) return false;
  if (transition.parameter.empty()) return true;
  const float value = GetFloat(transition.parameter);
  switch (transition.compare) {
    case Compare::NotEqual: return value != transition.value;
    case Compare::Greater: return value > transition.value;
    case Compare::Less: return value < transition.value;
    default: return value == transition.value;
  }
}

void Animator::TakeTransition() {
  for (const AnimatorController::Transition& transition : controller_->transitions) {
    if (!Holds(transition)) continue;
    // The trigger is used up even if the transition is then skipped, as one from any state is when
    // its target is already playing.
    triggers_.erase(transition.trigger);
    if (!transition.from.empty() || transition.to != current_.state) return Enter(transition.to, transition.fade);
  }
}

AnimatorController::State Animator::Step(Playback& playback, float seconds, float weight) {
  const AnimatorController::State state = StateNamed(playback.state);
  // A negative speed gives a step of 0, so the state stands still and does not run backwards.
  playback.seconds += SaneStep(seconds * state.speed);
  if (state.clip) state.clip->Sample(GetSceneObject(), state.clip->WrappedTime(playback.seconds), weight);
  return state;
}

void Animator::Advance(float seconds) {
  // A setter or event may call back into this method, and such a call does nothing. The flag is
  // tested last, so the other early returns cannot leave it set.
  if (!controller_ || IsEnded() || std::exchange(advancing_, true)) return;
  const ScopeExit done([this] { advancing_ = false; });
  seconds = SaneStep(seconds * speed);
  if (current_.state.empty()) current_.state = CurrentState();
  TakeTransition();

  fade_elapsed_ += seconds;
  // A fade of 0.5 seconds with steps of 0.25 gives the weights 0.5 and 1. Without a fade the
  // weight is 1 at once.
  const float weight = fade_elapsed_ < fade_length_ ? fade_elapsed_ / fade_length_ : 1;
  // The old state is written in full first, because the current one blends into whatever values it
  // finds. Its events no longer fire.
  if (weight < 1) Step(fading_, seconds, 1);
  const double from = current_.seconds;
  // The returned copy keeps the clip that was sampled for the events, even if a setter has changed
  // the controller.
  const AnimatorController::State state = Step(current_, seconds, weight);
  if (state.clip) state.clip->FireEvents(GetSceneObject(), from, current_.seconds);
}

}  // namespace dusk
