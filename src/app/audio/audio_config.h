#pragma once
// What the audio configuration says: groups of clips, the states that play and stop them, and the keys that apply
// those states. These are plain values, so that a worker can read them. docs/audio.md describes the files.

#include <limits>
#include <memory>
#include <optional>
#include <set>

#include "engine/core/maths/random.h"
#include "engine/core/ordered_map.h"
#include "engine/core/types/value.h"

namespace dusk::app {

class AudioSourceHandler;
class AudioSystem;

using AudioArguments = std::vector<Value>;
using OptionalText = std::optional<std::string>;

/// Fills "{0}", "{1}"... Unlike `Format` it throws for a malformed pattern and for a missing argument.
std::string FillPlaceholders(std::string_view pattern, const AudioArguments& arguments);

/// How a sound plays. Times are in seconds, and volumes from 0 to 1.
struct AudioMaterial {
  static constexpr int kEndless = std::numeric_limits<int>::max();
  /// The material name of a sound that has no material, by which an exclusion can stop such sounds.
  static constexpr const char* kNoneName = "AudioMaterial(default)";

  struct VolumeFade {
    float duration = 0;
    float volume = 0;
  };
  struct VolumePitch {
    float min = 0;
    float max = 0;
  };

  /// Throws for a syntax error; what it passes over is in `faults`.
  static AudioMaterial ParseMat(std::string name, std::string_view toml);

  std::string name;
  /// Plays in all; one when below 2.
  int loop = -1;
  int max_count = std::numeric_limits<int>::max();
  float volume = 1;
  std::optional<VolumeFade> fade_in;
  std::optional<VolumeFade> fade_out;
  std::optional<VolumePitch> pitch;
  /// What the file gives and the game passes over or changes as it plays, each with its line: "line 2: volume: it
  /// must be a number from 0 to 1, got 1e+300".
  std::vector<std::string> faults;
};

using AudioMaterialPtr = std::shared_ptr<const AudioMaterial>;
using AudioMaterialFinder = Callback<AudioMaterialPtr(const std::string& name)>;

/// A material by its name, looked up when it is first needed. The answer is kept, also when there is none.
class LazyAudioMaterial {
 public:
  explicit LazyAudioMaterial(std::string name = {}) : name_(std::move(name)) {}
  const AudioMaterialPtr& Get(const AudioMaterialFinder& find);
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
  std::optional<AudioMaterialPtr> found_;
};

struct AudioAsset {
  /// How a new play treats an earlier one of the same include: it is kept, stopped, continued with another clip, or
  /// joined up to the material's count.
  enum class AudioMode { Default = 0, Break = 1, Replace = 2, Override = 3 };

  const std::string& Id() const { return location; }
  std::string GetId(const AudioArguments& arguments) const { return FillPlaceholders(location, arguments); }
  std::string GetGroupName(const AudioArguments& arguments) const {
    return group_name ? *group_name : GetId(arguments);
  }

  OptionalText group_name;
  std::string location;
  std::string prefab;
  /// Where the file gives it.
  int line = 0;
  AudioMode mode = AudioMode::Default;
  LazyAudioMaterial mat;
};

using AudioAssetPtr = std::shared_ptr<AudioAsset>;

struct AudioUtils {
  /// A draw that lands on `last` takes the next element instead. Null for an empty list.
  template <class Pointer>
  static Pointer RandomIgnoreLast(const std::vector<Pointer>& list, const Pointer& last) {
    if (list.size() < 2) return list.empty() ? nullptr : list.front();
    const auto index = static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())));
    return list[list[index] == last ? (index + 1) % list.size() : index];
  }
};

struct AudioGroup {
  /// The name by which its sounds are matched; nothing without assets.
  OptionalText GetName(const AudioArguments& arguments) const;
  AudioAssetPtr Random() const { return AudioUtils::RandomIgnoreLast(audio_assets, last_audio_asset); }

  /// Nothing for the group around an inline asset.
  OptionalText name;
  LazyAudioMaterial mat;
  /// Whether every play draws an asset, even while one is playing.
  bool random = false;
  std::vector<AudioAssetPtr> audio_assets;
  AudioAssetPtr last_audio_asset;
};

using AudioGroupPtr = std::shared_ptr<AudioGroup>;

struct AudioState {
  /// A change of a mixer's parameter.
  struct VolumeState {
    std::string name;
    float duration = 0;
    float target = 0;
  };

  AudioGroupPtr Random() const { return AudioUtils::RandomIgnoreLast(include, last_group); }

  // Its share in a post; main thread only, and in audio_states.cpp.
  /// Changes the mixer's parameter, to the first argument if there is one.
  void OnPostEvent(const AudioSystem& system, const AudioArguments& args) const;
  /// Appends the registered sounds that its exclusions select.
  void Exclude(const AudioSystem& system, const AudioArguments& args,
               std::vector<Ref<AudioSourceHandler>>& sounds) const;
  /// A state that plays nothing posts a transition at once; the others, whenever one of their sounds ends by itself.
  void OnAppliedState(AudioSystem& system) const;
  void OnRemove(AudioSystem& system) const;

  /// A mixer group's path.
  OptionalText output;
  OptionalText tag;
  bool clear = false;
  /// Stops sounds without their fade-out.
  bool force = false;
  /// The named states that are applied before this one.
  std::vector<std::string> uses;
  /// Where it is written in the configuration, for what names nothing; 0 when unknown.
  int line = 0;
  std::vector<AudioGroupPtr> include;
  std::vector<AudioGroupPtr> exclude;
  std::set<std::string> exclude_group, exclude_tag, exclude_event, exclude_mat;
  std::vector<std::string> transitions;
  std::optional<VolumeState> volume_state;
  AudioGroupPtr last_group;
};

using AudioStatePtr = std::shared_ptr<AudioState>;

/// The tables keep the order of the file.
struct AudioConfig {
  /// Throws at the first error.
  static AudioConfig InitConfig(std::string_view toml);

  bool HasEventKey(const std::string& key) const { return event_triggers.contains(key); }
  /// Null when there is none.
  AudioGroupPtr FindAudioGroup(const std::string& name) const;

  OrderedMap<std::string, AudioGroupPtr> audio_groups;
  OrderedMap<std::string, std::vector<AudioStatePtr>> audio_states;
  OrderedMap<std::string, std::vector<AudioStatePtr>> event_triggers;
  /// For each asset's id, the groups that list it.
  OrderedMap<std::string, std::vector<AudioGroupPtr>> audio_group_map;
  /// What the file gives and the reading leaves out, such as an include of a group that is not there, each with its
  /// line: "line 12: group: there is no group \"pop\"".
  std::vector<std::string> passed_over;
};

}  // namespace dusk::app
