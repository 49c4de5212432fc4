#pragma once
// How the game asks for sound: push the arguments of one post, then post a key. The configuration decides what the
// key plays, stops or fades.
//
//   audio->PushFloat(-12);
//   audio->PostEvent("SetMusicVolume");

#include <array>
#include <string_view>

#include "engine/audio/audio_mixer.h"
#include "engine/container/container.h"

namespace dusk::app {

/// The mixers that the configuration can name.
class AudioMixerAsset final : public Asset {
 public:
  /// Where the audio service finds the game's mixers.
  static constexpr const char* kLocation = "Audio/AudioMixerAsset";

  /// By a mixer's name, "/", and a group's path. Empty when there is none.
  Ref<AudioMixerGroup> FindAudioMixerGroup(std::string_view path) const;

  std::vector<Ref<AudioMixer>> audio_mixers;
};

/// A pushed object that implements this hears how the sound of that post ended.
class ICallback {
 public:
  virtual ~ICallback() = default;
  /// "finish" when the sound ended by itself, "break" when it was stopped.
  virtual void Invoke(const std::string& reason) = 0;
};

class IAudioSystem {
 public:
  virtual ~IAudioSystem() = default;

  /// Empty until the package is initialised, and when it has none.
  virtual Ref<AudioMixerAsset> GetAudioMixerAsset() const = 0;

  /// Arguments belong to the next post that runs, whatever its key.
  virtual void PushArg(const std::string& text) = 0;
  /// Keeps a literal from being taken for a bool.
  void PushArg(const char* text) { PushArg(std::string(text)); }
  virtual void PushInt(int number) = 0;
  virtual void PushFloat(float number) = 0;
  virtual void PushArg(bool flag) = 0;
  virtual void PushArg(const Ref<SceneObject>& object) = 0;

  /// Before the configuration is read, the post waits for it.
  virtual void PostEvent(const std::string& key) = 0;
};

/// The keys that the game's own code posts, each named here once, so that a content's configuration can be checked to
/// have them all. Code names one through `GameEvent`.
inline constexpr std::array kGameEvents = {
    "Shuffle",
    "FlowchartClick",
    "BombTrack",
    "LevelFailed",
    "LevelComplete",
    "GoalsAreReached",
    "CityFightWin",
    "StoryChoiceBtn",
    "MainNotInNight",
    "ElevatorOpen",
    "ElevatorClose",
    "ElevatorArriveOpen",
    "OpenDoor",
    "StopBattleSound",
    "PlayBattleSound",
    "PlayHeroCatBattleSound",
    "StopBattleSoundByTag",
    "ChangeBattleSountPitch",
    "ChangeBattleSountShifterPitch",
    "ChangeBattleCatSountShifterPitch",
    "ChangeBattleCatSountPitch",
};

/// One of `kGameEvents`; a key that is not listed does not compile.
consteval const char* GameEvent(std::string_view key) {
  for (const char* listed : kGameEvents) {
    if (std::string_view(listed) == key) return listed;
  }
  throw "the game posts only the audio events of kGameEvents";
}

/// Posts a key without arguments; does nothing in an application without the audio service.
inline void PostAudio(const std::string& key) {
  if (const Ref<IAudioSystem> audio = Facade<IAudioSystem>::That()) audio->PostEvent(key);
}

}  // namespace dusk::app
