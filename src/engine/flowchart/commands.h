#pragma once
// The commands that every story has.

#include "engine/audio/audio_source.h"
#include "engine/flowchart/flow_value.h"
#include "engine/flowchart/say_dialog.h"

namespace dusk {

/// A command that only takes time. Once a skip has passed it, its next turn is over at once.
class PausingCommand : public FlowCommand, public ISkip {
 public:
  bool Skip() final { return is_skiped = true; }

 protected:
  /// The command continues when this ends.
  virtual Routine Pause() = 0;

 private:
  void OnEnter() final;
  void OnExit() final { StopAllRoutines(); }
  Routine PauseThenContinue();
};

class SayCommand final : public PausingCommand {
 public:
  /// `dialog` or, without one, the first below the flowchart's object.
  Ref<SayDialog> Dialog() const { return dialog ? Ref<SayDialog>(dialog) : GetComponentInChildren<SayDialog>(true); }
  std::string GetSummary() const override { return text.Get(*this); }
  bool HasReference(const std::string& name) const override { return speaker.Refers(name) || text.Refers(name); }

  FlowText speaker;
  FlowText text;
  Ref<Sprite> portrait;
  bool wait_for_click = true;
  Weak<SayDialog> dialog;

 private:
  Routine Pause() override;
};

/// Waits in scaled time.
class WaitCommand final : public PausingCommand {
 public:
  bool HasReference(const std::string& name) const override { return seconds.Refers(name); }

  FlowValue<float> seconds{1};

 private:
  Routine Pause() override { co_yield WaitForSeconds{seconds.Get(*this)}; }
};

/// Waits until a variable is true.
class WaitForFlagCommand final : public PausingCommand {
 public:
  bool HasReference(const std::string& name) const override { return variable == name; }

  std::string variable;

 private:
  Routine Pause() override;
};

class SetFlagCommand final : public FlowCommand {
 public:
  bool HasReference(const std::string& name) const override { return variable == name || value.Refers(name); }

  std::string variable;
  FlowValue<bool> value{true};

 private:
  void OnEnter() override;
};

class SetActiveCommand final : public FlowCommand {
 public:
  bool HasReference(const std::string& name) const override { return target.Refers(name) || active.Refers(name); }

  FlowObject target;
  FlowValue<bool> active{true};

 private:
  void OnEnter() override;
};

/// Starts another block of the flowchart if the condition holds, and continues beside it or after it.
class CallBlockCommand final : public FlowCommand {
 public:
  std::string GetSummary() const override { return block; }
  bool HasReference(const std::string& name) const override { return condition.Refers(name); }

  std::string block;
  FlowValue<bool> condition{true};
  bool wait_until_finished = false;

 private:
  void OnEnter() override;
  void OnExit() override { StopAllRoutines(); }
  Routine ContinueAfter(Ref<FlowBlock> called);
};

/// Plays on one of the flowchart's three sources, which go with it. Music and ambiance loop until another clip, or
/// none, takes their place.
class PlaySoundCommand final : public FlowCommand {
 public:
  enum class Channel { SoundEffect = 0, Music = 1, Ambiance = 2 };
  using MixerGroupLookup = Callback<Ref<AudioMixerGroup>(const std::string& source_name)>;

  static constexpr std::string_view kSoundEffectSource = "audioSourceSoundEffect";
  static constexpr std::string_view kMusicSource = "audioSourceMusic";
  static constexpr std::string_view kAmbianceSource = "audioSourceAmbiance";

  /// Says through which group a source plays; one for the world.
  static MixerGroupLookup& FindMixerGroup();

  Ref<AudioClip> clip;
  Channel channel = Channel::SoundEffect;
  float volume = 1;

 private:
  void OnEnter() override;
  AudioSource& Source() const;
};

/// What the commands that bring an object into the scene share: where it goes, and who hears of it.
class PlacingCommand : public FlowCommand {
 public:
  Color GetButtonColor() const override { return ButtonColor(235, 191, 217); }
  bool HasReference(const std::string& name) const override;

  FlowValue<Weak<Transform>> parent_transform;
  /// At the command's own place in the world, instead of the local position and rotation below.
  FlowValue<bool> spawn_at_self;
  FlowValue<Vector3> spawn_position;
  FlowValue<Vector3> spawn_rotation;
  FlowObject newly_spawned_object;

 protected:
  /// Parents, poses and activates it, and stores it in `newly_spawned_object`.
  void Place(SceneObject& object);
};

class SpawnCommand : public PlacingCommand {
 public:
  std::string GetSummary() const override;
  bool HasReference(const std::string& name) const override;

  FlowObject source_object;

 protected:
  void OnEnter() override;
  /// The placed copy; empty without a source.
  Ref<SceneObject> Spawn();
};

}  // namespace dusk
