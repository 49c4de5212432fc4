#pragma once
// A state machine that plays one clip at a time on its object.
//
//   {"type": "AnimatorController",
//    "States": {"idle": {"clip": {"$asset": "Hero/Idle"}}, "attack": {"clip": {"$asset": "Hero/Attack"}, "speed": 2}},
//    "Transitions": [{"to": "idle", "trigger": "IsToIdle", "fade": 0.1},
//                    {"from": "attack", "to": "idle", "exitTime": 1},
//                    {"to": "attack", "parameter": "status", "value": 2}]}

#include <map>
#include <optional>
#include <set>

#include "engine/animation/animated_component.h"
#include "engine/animation/clip/animation_clip.h"

namespace dusk {

class AnimatorController final : public Asset {
 public:
  struct State {
    Ref<AnimationClip> clip;
    float speed = 1;
  };

  enum class Compare { Equal = 0, NotEqual = 1, Greater = 2, Less = 3 };

  /// Taken when all the conditions that it names hold; the first one listed wins.
  struct Transition {
    /// Empty for any state. Such a transition never restarts its own state, but still uses up its trigger.
    std::string from;
    std::string to;
    std::string trigger;
    std::string parameter;
    Compare compare = Compare::Equal;
    float value = 1;
    /// The normalized time that the state must have reached.
    float exit_time = 0;
    /// Seconds over which the new state is blended in.
    float fade = 0;
  };

  OrderedMap<std::string, State> states;
  std::vector<Transition> transitions;
  /// Empty for the first state.
  std::string default_state;
};

/// Deactivating its object takes it back to the default state and forgets its parameters.
class Animator final : public AnimatedComponent {
 public:
  const Ref<AnimatorController>& Controller() const { return controller_; }
  void SetController(Ref<AnimatorController> controller);
  /// The clips of all states.
  std::vector<Ref<AnimationClip>> Clips() const;
  bool HasState(const std::string& name) const { return controller_ && controller_->states.contains(name); }

  /// Without a time a state that is current plays on. An unknown state is a warning. The pose follows with the next
  /// step.
  void Play(const std::string& state, std::optional<float> normalized_time = {});
  void CrossFade(const std::string& state, float seconds);
  /// Empty without states.
  std::string CurrentState() const;
  /// Lengths of the state's clip played so far: it goes on past 1, whether or not the clip loops.
  float NormalizedTime() const;
  /// The seconds that one pass of the current state takes.
  float StateLength() const;

  /// A trigger stays set until a transition uses it.
  void SetTrigger(const std::string& name) { triggers_.insert(name); }
  void ResetTrigger(const std::string& name) { triggers_.erase(name); }
  void ResetAllTriggers() { triggers_.clear(); }
  /// A parameter that was never set is 0.
  float GetFloat(const std::string& name) const;
  int GetInteger(const std::string& name) const { return RoundToInt(GetFloat(name)); }
  bool GetBool(const std::string& name) const { return GetFloat(name) != 0; }
  void SetFloat(const std::string& name, float value) { parameters_[name] = value; }
  void SetInteger(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
  void SetBool(const std::string& name, bool value) { SetFloat(name, value ? 1 : 0); }

  /// One step by hand, on top of the frame's own: transitions, the pose, then the clip's events.
  void Advance(float seconds);

  float speed = 1;

 private:
  struct Playback {
    std::string state;
    double seconds = 0;
  };

  void Animate(float seconds) override { Advance(seconds); }
  void OnDisable() override;

  void Reset();
  AnimatorController::State StateNamed(const std::string& name) const;
  float ClipLength(const std::string& state) const;
  bool Holds(const AnimatorController::Transition& transition) const;
  void TakeTransition();
  void Enter(const std::string& state, float fade);
  AnimatorController::State Step(Playback& playback, float seconds, float weight);

  Ref<AnimatorController> controller_;
  Playback current_;
  Playback fading_;
  float fade_length_ = 0;
  float fade_elapsed_ = 0;
  std::set<std::string> triggers_;
  std::map<std::string, float> parameters_;
  bool advancing_ = false;
};

}  // namespace dusk
