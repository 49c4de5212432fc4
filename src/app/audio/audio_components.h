#pragma once
// The small components of the audio service.

#include <unordered_map>

#include "engine/audio/audio_mixer.h"
#include "engine/scene/component.h"

namespace dusk::app {

/// Holds the service's sources, and fades the mixers' parameters.
class AudioMono final : public Component {
 public:
  /// Stops the mixer's running fade, whichever parameter that changes. With a duration of 0 the value is set at once,
  /// and may be above 0.
  void VolumeTo(AudioMixer& mixer, const std::string& name, float duration, float target);
  /// Starts a fade that `VolumeTo` does not know of. It runs in game time, and stays within -80 and 0 decibels.
  Routine Fade(AudioMixer& mixer, const std::string& name, float duration, float target);

 private:
  void OnDestroy() override { running_audio_mixer_.clear(); }
  Routine StartFade(Ref<AudioMixer> mixer, std::string name, float duration, float target);

  std::unordered_map<Ref<AudioMixer>, Routine> running_audio_mixer_;
};

/// Posts its key whenever it is enabled.
class PostAudioEvent final : public Component {
 public:
  std::string key;

 private:
  void OnEnable() override;
};

/// Once, when it wakes: disables the sources on and below its object if a mixer's parameter is at or under the
/// threshold, and enables them otherwise.
class MuteAudioSource final : public Component {
 public:
  /// A group of that mixer.
  std::string path;
  std::string param;
  float threshold = -60;

 private:
  void Awake() override;
  bool IsMuted() const;
};

}  // namespace dusk::app
