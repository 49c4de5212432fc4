#pragma once
// A tree of groups through which sounds pass, steered by named parameters. As content:
//
//   {"type": "AudioMixer",
//    "Parameters": [{"Name": "MusicVolume", "Value": -6}, {"Name": "BattlePitch", "Value": 1}],
//    "Groups": [{"Path": "Master"},
//               {"Path": "Master/Background", "Volume": "MusicVolume"},
//               {"Path": "Master/Battle", "Pitch": "BattlePitch"}]}

#include <optional>

#include "engine/assets/asset.h"

namespace dusk {

class AudioMixer;

/// A volume of this many decibels, or fewer, is silence.
inline constexpr float kSilentDecibels = -80;

struct AudioParameter {
  std::string name;
  float value = 0;
};

struct AudioGroupLayout {
  /// The names from the top group down, joined with "/".
  std::string path;
  /// The parameter that holds its volume in decibels, and the one that holds its speed as a factor. May be empty.
  std::string volume;
  std::string pitch;
};

class AudioMixerGroup final : public Object {
 public:
  AudioMixerGroup(AudioMixer& mixer, AudioGroupLayout layout);

  const std::string& Path() const { return layout_.path; }
  std::string Name() const { return Path().substr(Path().rfind('/') + 1); }
  Ref<AudioMixer> Mixer() const { return mixer_; }
  /// The factors by which it and the groups above it change a sound.
  float Gain() const;
  float Pitch() const;

 private:
  friend class AudioMixer;
  float Combine(std::string AudioGroupLayout::* parameter, float (*to_factor)(float)) const;

  Weak<AudioMixer> mixer_;
  AudioGroupLayout layout_;
};

class AudioMixer final : public Asset {
 public:
  std::vector<AudioGroupLayout> Groups() const;
  void SetGroups(const std::vector<AudioGroupLayout>& layouts);
  /// The groups that have this run of whole names in their path, in the order listed; all of them for an empty one.
  std::vector<Ref<AudioMixerGroup>> FindMatchingGroups(std::string_view path) const;

  /// Nothing, and false, when there is no such parameter.
  std::optional<float> GetFloat(std::string_view name) const;
  bool SetFloat(std::string_view name, float value);

  std::vector<AudioParameter> parameters;

 private:
  friend class AudioMixerGroup;
  std::vector<Ref<AudioMixerGroup>> groups_;
};

}  // namespace dusk
