#include "pack/audio_check.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "app/audio/audio_api.h"
#include "app/audio/audio_components.h"
#include "app/audio/audio_config.h"
#include "engine/assets/asset.h"
#include "engine/assets/asset_files.h"
#include "engine/assets/asset_package.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/callback.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/core/types/type_info.h"
#include "kit/runtime/presentation/button.h"
#include "kit/runtime/presentation/content_sound.h"
#include "kit/runtime/presentation/sounds.h"
#include "pack/scene_json.h"

namespace dusk::pack {
namespace {

constexpr std::string_view kConfigPath = "Audio/config.toml";
constexpr std::string_view kSoundFolder = "sound/";

/// The extensions of the sounds that the game plays: ".wav", ".ogg".
const std::vector<std::string>& PlayedExtensions() {
  static const std::vector<std::string> extensions = [] {
    const Importer* clips = TypeOf<AudioClip>().FindMarker<Importer>();
    return clips ? clips->extensions : std::vector<std::string>();
  }();
  return extensions;
}

bool IsPlayed(std::string_view path) {
  return std::ranges::any_of(PlayedExtensions(),
                             [&](const std::string& extension) { return ToLower(path).ends_with(extension); });
}

/// A file under "Sound/" is played by its location, whatever its extension, and a clip only loads from a format that
/// it decodes. A stored asset (".json") is left to its own check.
void CheckSoundFormats(const Files& content, Problems& problems) {
  for (const auto& [path, bytes] : content) {
    if (!ToLower(path).starts_with(kSoundFolder) || IsPlayed(path) || path.ends_with(".json")) continue;
    problems.Add(Format("{0}: the game plays only {1} sounds, and cannot play this one", path,
                        Join(PlayedExtensions(), " and ")));
  }
}

/// The locations of the sounds, as the game finds them: in any case.
std::set<std::string> SoundLocations(const Files& content) {
  std::set<std::string> locations;
  for (const auto& [path, bytes] : content) {
    if (IsPlayed(path)) locations.insert(ToLower(WithoutExtension(path)));
  }
  return locations;
}

/// "event \"Click\"" or "state \"click\"": the entry that holds a state.
std::string EntryName(bool is_event, const std::string& name) {
  return Format("{0} \"{1}\"", is_event ? "event" : "state", name);
}

bool HasPlaceholders(std::string_view text) { return Contains(text, "{"); }

using StateVisit = Callback<void(const app::AudioState& state, bool is_event, const std::string& name)>;

/// Each state of `config`, those of the state entries first, with the name of its entry.
void ForEachState(const app::AudioConfig& config, const StateVisit& visit) {
  for (const bool is_event : {false, true}) {
    for (const auto& [name, states] : is_event ? config.event_triggers : config.audio_states) {
      for (const app::AudioStatePtr& state : states) visit(*state, is_event, name);
    }
  }
}

/// The groups that a state plays, then those whose sounds it stops.
std::vector<app::AudioGroupPtr> GroupsOf(const app::AudioState& state) {
  std::vector<app::AudioGroupPtr> groups = state.include;
  groups.insert(groups.end(), state.exclude.begin(), state.exclude.end());
  return groups;
}

/// The material names that the sounds of `config` may play with, as a sound gives them: its asset's, or its group's,
/// as written, or else `AudioMaterial::kNoneName`.
std::set<std::string, std::less<>> MaterialNames(const app::AudioConfig& config) {
  std::set<std::string, std::less<>> names = {app::AudioMaterial::kNoneName};
  const auto add = [&](const app::AudioGroup& group) {
    names.insert(group.mat.Name());
    for (const app::AudioAssetPtr& asset : group.audio_assets) names.insert(asset->mat.Name());
  };
  for (const auto& [name, group] : config.audio_groups) add(*group);
  ForEachState(config, [&](const app::AudioState& state, bool, const std::string&) {
    for (const app::AudioGroupPtr& group : GroupsOf(state)) add(*group);
  });
  return names;
}

class ConfigCheck {
 public:
  ConfigCheck(const Files& content, const app::AudioMixerAsset* mixers, Problems& problems)
      : content_(content), mixers_(mixers), problems_(problems), sounds_(SoundLocations(content)) {}

  void Check(const app::AudioConfig& config) {
    for (const std::string& fault : config.passed_over) Add(fault);
    materials_played_ = MaterialNames(config);
    for (const auto& [name, group] : config.audio_groups) Check(*group);
    ForEachState(config, [&](const app::AudioState& state, bool is_event, const std::string& name) {
      Check(config, state, is_event, name);
    });
  }

 private:
  void Check(const app::AudioConfig& config, const app::AudioState& state, bool is_event, const std::string& name) {
    for (const app::AudioGroupPtr& group : GroupsOf(state)) Check(*group);
    for (const std::string& used : state.uses) {
      if (!config.audio_states.Find(used)) {
        Add(Format("line {0}: event \"{1}\": using: there is no state \"{2}\"", state.line, name, used));
      }
    }
    // The game posts a transition as an event, and only warns of one that is not there.
    for (const std::string& event : state.transitions) {
      if (config.event_triggers.Find(event)) continue;
      Add(Format("line {0}: \"{1}\": transition: there is no event \"{2}\"", state.line, name, event));
    }
    const std::string at = Format("line {0}: {1}", state.line, EntryName(is_event, name));
    const Ref<AudioMixerGroup> output = CheckOutput(state, at);
    CheckVolume(state, output, at);
    CheckExclusions(config, state, is_event, at);
  }

  /// A sound on an output that is not there plays past every mixer, and a change of its volume does nothing.
  Ref<AudioMixerGroup> CheckOutput(const app::AudioState& state, const std::string& at) {
    if (!state.output) return nullptr;
    const Ref<AudioMixerGroup> group = mixers_ ? mixers_->FindAudioMixerGroup(*state.output) : nullptr;
    if (group) return group;
    Add(Format("{0}: output: there is no mixer group \"{1}\"{2}", at, *state.output,
               mixers_ ? "" : Format(": the content has no {0} that loads", app::AudioMixerAsset::kLocation)));
    return nullptr;
  }

  void CheckVolume(const app::AudioState& state, const Ref<AudioMixerGroup>& output, const std::string& at) {
    if (!state.volume_state) return;
    // The game reads both as floats, so a number past a float's range becomes infinite; a fade of a negative length
    // ends before it begins, leaving the parameter where it was.
    if (const float duration = state.volume_state->duration; !std::isfinite(duration) || duration < 0) {
      Add(Format("{0}: volume: duration: it must be a number of seconds from 0 that a float holds, got {1}", at,
                 duration));
    }
    if (const float target = state.volume_state->target; !std::isfinite(target)) {
      Add(Format("{0}: volume: target: it must be a number that a float holds, got {1}", at, target));
    }
    const std::string& parameter = state.volume_state->name;
    if (!state.output) {
      return Add(Format("{0}: volume: \"{1}\" is a parameter of the output's mixer, and the state has no output", at,
                        parameter));
    }
    const Ref<AudioMixer> mixer = output ? output->Mixer() : nullptr;
    if (!mixer || mixer->GetFloat(parameter)) return;
    Add(Format("{0}: volume: the mixer \"{1}\" has no parameter \"{2}\"", at, mixer->Name(), parameter));
  }

  /// A text of "exclude" is a tag, the key of an event, a group or a material, in that order; an event's key is
  /// known only to an event's states.
  void CheckExclusions(const app::AudioConfig& config, const app::AudioState& state, bool is_event,
                       const std::string& at) {
    for (const std::string& material : state.exclude_mat) {
      if (materials_played_.contains(material) &&
          (material == app::AudioMaterial::kNoneName || HasMaterial(material))) {
        continue;
      }
      if (HasMaterial(material)) {
        // A sound has the material under the name that it was given, in its case.
        Add(Format("{0}: exclude: no sound plays with the material \"{1}\", so this stops none", at, material));
      } else if (!is_event && config.HasEventKey(material)) {
        Add(
            Format("{0}: exclude: \"{1}\" is taken for a material, which is not there: only an event's states stop "
                   "the sounds of an event",
                   at, material));
      } else {
        Add(Format("{0}: exclude: there is no {1}group or material \"{2}\"", at, is_event ? "event, " : "", material));
      }
    }
    // A state stops sounds by a tag only when it is the state's own.
    const std::string tag = state.tag.value_or("");
    for (const std::string& excluded : state.exclude_tag) {
      if (tag.empty()) {
        Add(Format("{0}: exclude: \"tag://{1}\" stops nothing, since the state has no tag", at, excluded));
      } else if (excluded != tag && !HasPlaceholders(excluded) && !HasPlaceholders(tag)) {
        Add(Format("{0}: exclude: \"tag://{1}\" stops nothing, since the state's tag is \"{2}\"", at, excluded, tag));
      }
    }
  }

  void Check(const app::AudioGroup& group) {
    const std::string owner = group.name ? Format("group \"{0}\"", *group.name) : "include";
    if (group.name) CheckMaterial(0, owner, group.mat.Name());
    for (const app::AudioAssetPtr& asset : group.audio_assets) {
      if (!checked_.insert(asset.get()).second) continue;
      if (!asset->prefab.empty()) {
        Add(Format("line {0}: {1}: prefab: a sound is not started from a prefab, such as \"{2}\"", asset->line, owner,
                   asset->prefab));
      }
      // A name with placeholders is known only when an event is posted.
      if (HasPlaceholders(asset->location) || sounds_.contains(ToLower(asset->location))) {
        CheckMaterial(asset->line, owner, asset->mat.Name());
        continue;
      }
      Add(Format("line {0}: {1}: name: there is no sound \"{2}\"", asset->line, owner, asset->location));
    }
  }

  /// The file of a material, in any case.
  const std::string* FindMaterial(const std::string& name) const {
    const std::string path = ToLower(Format("Audio/{0}.toml", name));
    const auto found = std::ranges::find_if(content_, [&](const auto& file) { return ToLower(file.first) == path; });
    return found == content_.end() ? nullptr : &found->second;
  }
  bool HasMaterial(const std::string& name) const { return FindMaterial(name) != nullptr; }

  void CheckMaterial(int line, const std::string& owner, const std::string& name) {
    if (name.empty() || HasPlaceholders(name)) return;
    const std::string path = Format("Audio/{0}.toml", name);
    const std::string* found = FindMaterial(name);
    const std::string where = line > 0 ? Format("line {0}: {1}", line, owner) : owner;
    if (!found) return Add(Format("{0}: mat: there is no material {1}", where, path));
    if (!materials_.insert(path).second) return;
    try {
      app::AudioMaterial::ParseMat(name, *found);
    } catch (const std::exception& error) {
      problems_.Add(Format("{0}: {1}", path, error.what()));
    }
  }

  void Add(const std::string& text) { problems_.Add(Format("{0}: {1}", kConfigPath, text)); }

  const Files& content_;
  const app::AudioMixerAsset* mixers_;
  Problems& problems_;
  std::set<std::string> sounds_;
  std::set<const app::AudioAsset*> checked_;
  std::set<std::string> materials_;
  std::set<std::string, std::less<>> materials_played_;
};

/// Where the kit's sounds are catalogued: "Match3/Sounds.qs".
std::string KitSoundsLocation() { return Format("Match3/{0}", kit::SoundBase::GetStorage().FileName()); }

/// Without the catalogue, none; the game would log that it has none as it looks.
Ref<kit::SoundBase> FindKitSound(const std::string& id) {
  if (!Assets::HasLocation(KitSoundsLocation())) return nullptr;
  return kit::SoundBase::GetStorage().GetItemByID(id);
}

/// What content names as a sound: a button's `eventName`, a component that posts its `key`, and a kit component's
/// sound, which is "event:/" and a key, or else the ID of a sound of the catalogue Sounds. Without `config`, no event
/// is there.
void CheckSoundNames(const Files& content, const app::AudioConfig* config, Problems& problems) {
  // A game that describes none of these kinds has no such components to check.
  const TypeInfo* button = Types().Find(typeid(kit::Button));
  const TypeInfo* poster = Types().Find(typeid(app::PostAudioEvent));
  const TypeInfo* sounds = Types().Find(typeid(kit::ContentSound));
  ForEachObject(content, problems, [&](const std::string& file) -> ObjectVisit {
    return [&, file](const Table& object, const std::string& path) {
      const auto report = [&](const Table& component, const std::string& field, const std::string& what) {
        problems.Add(Format("{0}: {1}: {2}: {3}: {4}", file, path, TypeNameOf(component), field, what));
      };
      const auto require_event = [&](const Table& component, const std::string& field, const std::string& key) {
        if (key.empty() || (config && config->HasEventKey(key))) return;
        const std::string within =
            config ? Format(" in {0}", kConfigPath) : Format(": the content has no {0}", kConfigPath);
        report(component, field, Format("there is no audio event \"{0}\"{1}", key, within));
      };
      for (const Table& component : ComponentsOf(object, button)) {
        require_event(component, "eventName", TextOr(component, "eventName", ""));
      }
      for (const Table& component : ComponentsOf(object, poster)) {
        require_event(component, "key", TextOr(component, "key", ""));
      }
      for (const Table& component : ComponentsOf(object, sounds)) {
        int index = 0;
        for (const Value& entry : component.Get("clips").As<Table>().Items()) {
          const std::string field = Format("clips[{0}].clip", index++);
          const Table* sound = entry.If<Table>();
          const std::string clip = sound ? TextOr(*sound, "clip", "") : "";
          if (clip.starts_with(kit::SoundController::kEventPrefix)) {
            require_event(component, field, clip.substr(kit::SoundController::kEventPrefix.size()));
          } else if (!clip.empty() && !FindKitSound(clip)) {
            report(component, field,
                   Format("there is no sound \"{0}\" in the catalogue {1}, and an audio event is \"{2}KEY\"", clip,
                          KitSoundsLocation(), kit::SoundController::kEventPrefix));
          }
        }
      }
    };
  });
}

}  // namespace

void CheckAudio(const Files& content, const app::AudioMixerAsset* mixers, Problems& problems) {
  CheckSoundFormats(content, problems);
  const auto config = content.find(std::string(kConfigPath));
  std::optional<app::AudioConfig> read;
  if (config != content.end()) {
    problems.Attempt(config->first, [&] {
      read = app::AudioConfig::InitConfig(config->second);
      ConfigCheck(content, mixers, problems).Check(*read);
    });
  }
  // What names an event is checked against a configuration that reads.
  if (config == content.end() || read) CheckSoundNames(content, read ? &*read : nullptr, problems);
}

}  // namespace dusk::pack
