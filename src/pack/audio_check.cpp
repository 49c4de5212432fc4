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
#include "pack/json_place.h"
#include "pack/lua_calls.h"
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

/// A sound that an event may start, with what the game matches an exclusion against: the material, group and event
/// that it plays under, and the outputs that it may be on.
struct Play {
  std::string material;
  std::string group;
  std::string event;
  std::set<app::OptionalText> outputs;
};

/// The group under whose name a sound plays: as the game names it when no argument fills its placeholders.
std::string GroupNameOf(const app::AudioGroup& group, const app::AudioAsset& asset) {
  if (group.audio_assets.size() == 1 || !group.name) return asset.group_name.value_or(asset.location);
  return *group.name;
}

/// Whether `text` is what `pattern` may become once a post fills its placeholders, each with any text.
bool Fits(std::string_view pattern, std::string_view text) {
  const size_t open = pattern.find('{');
  const size_t close = pattern.find('}', open);
  if (open == std::string_view::npos || close == std::string_view::npos) return pattern == text;
  if (!text.starts_with(pattern.substr(0, open))) return false;
  const std::string_view rest = pattern.substr(close + 1);
  for (size_t from = open; from <= text.size(); ++from) {
    if (Fits(rest, text.substr(from))) return true;
  }
  return false;
}

/// Whether two texts may be one once a post fills their placeholders.
bool MayMatch(const std::string& one, const std::string& other) {
  if (HasPlaceholders(one) && HasPlaceholders(other)) return true;
  return HasPlaceholders(one) ? Fits(one, other) : Fits(other, one);
}

/// Every sound that the events of `config` start, as the game sets each up: its material is its asset's, or else its
/// group's, whichever has a file (`has_material`); it plays on its state's output, and on that of a state without
/// sounds that re-routes the sounds of its tag.
std::vector<Play> PlaysOf(const app::AudioConfig& config, const Callback<bool(const std::string&)>& has_material) {
  std::vector<const app::AudioState*> reroutes;
  ForEachState(config, [&](const app::AudioState& state, bool, const std::string&) {
    if (state.include.empty() && state.tag && !state.tag->empty() && state.output && !state.output->empty())
      reroutes.push_back(&state);
  });
  std::vector<Play> plays;
  const auto add = [&](const app::AudioState& state, const std::string& event) {
    std::set<app::OptionalText> outputs = {state.output};
    for (const app::AudioState* reroute : reroutes) {
      if (state.tag && MayMatch(*state.tag, *reroute->tag)) outputs.insert(reroute->output);
    }
    for (const app::AudioGroupPtr& included : state.include) {
      for (const app::AudioAssetPtr& asset : included->audio_assets) {
        const app::AudioGroupPtr named = asset->group_name ? config.FindAudioGroup(*asset->group_name) : nullptr;
        const app::AudioGroup& group = named ? *named : *included;
        std::string material = app::AudioMaterial::kNoneName;
        for (const std::string& name : {asset->mat.Name(), group.mat.Name()}) {
          if (!has_material(name)) continue;
          material = name;
          break;
        }
        plays.push_back({std::move(material), GroupNameOf(group, *asset), event, outputs});
      }
    }
  };
  for (const auto& [event, states] : config.event_triggers) {
    for (const app::AudioStatePtr& state : states) {
      add(*state, event);
      for (const std::string& used : state->uses) {
        if (const auto* entry = config.audio_states.Find(used)) {
          for (const app::AudioStatePtr& each : *entry) add(*each, event);
        }
      }
    }
  }
  return plays;
}

/// "on \"Master/Sound\"", or "on no output".
std::string OutputText(const app::OptionalText& output) {
  return output ? Format("on \"{0}\"", *output) : "on no output";
}

class ConfigCheck {
 public:
  ConfigCheck(const Files& content, const app::AudioMixerAsset* mixers, Problems& problems)
      : content_(content), mixers_(mixers), problems_(problems), sounds_(SoundLocations(content)) {}

  void Check(const app::AudioConfig& config) {
    for (const std::string& fault : config.passed_over) Add(fault);
    plays_ = PlaysOf(config, [this](const std::string& name) { return HasMaterial(name); });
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
  /// known only to an event's states. A state with an output stops only the sounds on it.
  void CheckExclusions(const app::AudioConfig& config, const app::AudioState& state, bool is_event,
                       const std::string& at) {
    for (const std::string& material : state.exclude_mat) {
      if (CheckReached(state, at, Format("the material \"{0}\"", material), &Play::material, material)) continue;
      if (HasMaterial(material) || material == app::AudioMaterial::kNoneName) {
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
    for (const std::string& event : state.exclude_event) {
      if (CheckReached(state, at, Format("the event \"{0}\"", event), &Play::event, event)) continue;
      Add(Format("{0}: exclude: the event \"{1}\" plays no sound, so this stops none", at, event));
    }
    std::vector<std::string> groups(state.exclude_group.begin(), state.exclude_group.end());
    // A table names a group, or a sound by the group name that it plays under; a group without sounds has none.
    for (const app::AudioGroupPtr& group : state.exclude) {
      if (!group->audio_assets.empty()) groups.push_back(GroupNameOf(*group, *group->audio_assets.front()));
    }
    for (const std::string& group : groups) {
      if (CheckReached(state, at, Format("the group \"{0}\"", group), &Play::group, group)) continue;
      Add(Format("{0}: exclude: no event plays the group \"{1}\", so this stops none", at, group));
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

  /// Whether some sound plays under `name` as `member` gives it; when it does, but never on the state's output, that
  /// is said here.
  bool CheckReached(const app::AudioState& state, const std::string& at, const std::string& what,
                    std::string Play::* member, const std::string& name) {
    std::set<app::OptionalText> outputs;
    for (const Play& play : plays_) {
      if (!MayMatch(play.*member, name)) continue;
      if (!state.output || play.outputs.contains(state.output)) return true;
      outputs.insert(play.outputs.begin(), play.outputs.end());
    }
    if (outputs.empty()) return false;
    std::vector<std::string> where;
    for (const app::OptionalText& output : outputs) where.push_back(OutputText(output));
    Add(Format("{0}: exclude: the sounds of {1} play {2}, and the state stops only those {3}", at, what,
               Join(where, " or "), OutputText(state.output)));
    return true;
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
      for (const std::string& fault : app::AudioMaterial::ParseMat(name, *found).faults) {
        problems_.Add(Format("{0}: {1}", path, fault));
      }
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
  std::vector<Play> plays_;
};

/// Where the kit's sounds are catalogued: "Match3/Sounds.qs".
std::string KitSoundsLocation() { return Format("Match3/{0}", kit::SoundBase::GetStorage().FileName()); }

/// Without the catalogue, none; the game would log that it has none as it looks.
Ref<kit::SoundBase> FindKitSound(const std::string& id) {
  if (!Assets::HasLocation(KitSoundsLocation())) return nullptr;
  return kit::SoundBase::GetStorage().GetItemByID(id);
}

/// "there is no audio event \"Knock\" in Audio/config.toml", or that the content has none.
std::string NoEvent(const std::string& key, const app::AudioConfig* config) {
  const std::string within = config ? Format(" in {0}", kConfigPath) : Format(": the content has no {0}", kConfigPath);
  return Format("there is no audio event \"{0}\"{1}", key, within);
}

/// The keys that the scripts post as they are written: a text given to a function named `PostEvent`.
void CheckScriptPosts(const Files& content, const app::AudioConfig* config, Problems& problems) {
  for (const auto& [path, bytes] : content) {
    if (!path.ends_with(".lua")) continue;
    for (const LuaCallText& key : LiteralsPassedTo(bytes, "PostEvent")) {
      if (config && config->HasEventKey(key.text)) continue;
      problems.Add(Format("{0}:{1}: PostEvent: {2}", path, key.line, NoEvent(key.text, config)));
    }
  }
}

/// The keys that the game's own code posts, which a configuration must have all of.
void CheckGameEvents(const app::AudioConfig& config, Problems& problems) {
  for (const char* key : app::kGameEvents) {
    if (config.HasEventKey(key)) continue;
    problems.Add(Format("{0}: the game posts the audio event \"{1}\", and the configuration has no such event",
                        kConfigPath, key));
  }
}

/// What content names as a sound: a button's `eventName`, a component that posts its `key`, and a kit component's
/// sound, which is "event:/" and a key, or else the ID of a sound of the catalogue Sounds; a story's `PlayAudio` key,
/// also one from its flowchart's variable, as the flowchart starts. Without `config`, no event is there.
void CheckSoundNames(const Files& content, const app::AudioConfig* config, Problems& problems) {
  // A game that describes none of these kinds has no such components to check.
  const TypeInfo* button = Types().Find(typeid(kit::Button));
  const TypeInfo* poster = Types().Find(typeid(app::PostAudioEvent));
  const TypeInfo* sounds = Types().Find(typeid(kit::ContentSound));
  const TypeInfo* story_audio = Types().Find("StoryCommands.PlayAudio");
  const TypeInfo* flowchart = Types().Find("Engine.Flowchart");
  // The command's flowchart is on its object, and a clone may change the variable that the template's command
  // plays, so each is read as the game builds it; a script may set the variable later, which is not known here.
  ForEachBuiltObject(content, problems, [&](const SceneObjectAt& at) {
    const Table& object = at.Object();
    for (const Table& command : ComponentsOf(object, story_audio)) {
      for (const StoryText& key : StoryTextsOf(object, command, "_sourceBundlePath", flowchart)) {
        // What comes unchanged from a template, the template's own check has said.
        if (!IsWrittenHere(at, command, key, flowchart)) continue;
        const auto report = [&](const std::string& what) { problems.Add(at.Problem(command, key.field, what)); };
        if (!key.variable.empty()) {
          if (config && config->HasEventKey(key.text)) continue;
          report(Format("the flowchart's variable \"{0}\" starts as \"{1}\", and {2}", key.variable, key.text,
                        NoEvent(key.text, config)));
        } else if (key.text.empty()) {
          report("a PlayAudio command plays the audio event that it names, and names none");
        } else if (!config || !config->HasEventKey(key.text)) {
          report(NoEvent(key.text, config));
        }
      }
    }
  });
  ForEachObjectAt(content, problems, [&](const std::string&) -> ObjectAtVisit {
    return [&](const SceneObjectAt& at) {
      const Table& object = at.Object();
      const auto report = [&](const Table& component, const std::string& field, const std::string& what) {
        problems.Add(at.Problem(component, field, what));
      };
      const auto require_event = [&](const Table& component, const std::string& field, const std::string& key) {
        if (key.empty() || (config && config->HasEventKey(key))) return;
        report(component, field, NoEvent(key, config));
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

/// A sequence's sound clip pushes its folder and its name and posts the event that battles post, whose states play
/// the sounds that the two fill in: each must be one that the content has.
void CheckSequenceSounds(const Files& content, const app::AudioConfig& config, Problems& problems) {
  const std::vector<app::AudioStatePtr>* states = config.event_triggers.Find("PlayBattleSound");
  if (!states) return;
  const std::set<std::string> sounds = SoundLocations(content);
  ForEachJson(content, [&](const std::string& path, const std::string& text, const Table& root) {
    if (TextOr(root, "type", "") != "SequenceAsset") return;
    int track_index = 0;
    for (const Value& track : ListOf(root, "Tracks").Items()) {
      const int track_at = track_index++;
      const Table* fields = track.If<Table>();
      if (!fields) continue;
      int clip_index = 0;
      for (const Value& clip : ListOf(*fields, "Clips").Items()) {
        const int clip_at = clip_index++;
        const Table* sound = clip.If<Table>();
        if (!sound || TextOr(*sound, "$type", "") != "TimeLineExt.AudioActionPlayableAsset") continue;
        // What the clip plays when it leaves them out.
        const app::AudioArguments arguments{Value(TextOr(*sound, "audioPath", "sound/hero")),
                                            Value(TextOr(*sound, "audioName", ""))};
        for (const app::AudioStatePtr& state : *states) {
          for (const app::AudioGroupPtr& group : state->include) {
            for (const app::AudioAssetPtr& asset : group->audio_assets) {
              if (!HasPlaceholders(asset->location)) continue;
              const std::string played = asset->GetId(arguments);
              if (sounds.contains(ToLower(played))) continue;
              problems.Add(AtJsonPlace(
                  path, text, {"Tracks", std::to_string(track_at), "Clips", std::to_string(clip_at), "audioName"},
                  Format("the audio event \"PlayBattleSound\" plays the sound \"{0}\" from it, and the content has "
                         "no such sound",
                         played)));
            }
          }
        }
      }
    }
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
  if (config == content.end() || read) {
    CheckSoundNames(content, read ? &*read : nullptr, problems);
    CheckScriptPosts(content, read ? &*read : nullptr, problems);
  }
  if (read) {
    CheckGameEvents(*read, problems);
    CheckSequenceSounds(content, *read, problems);
  }
}

}  // namespace dusk::pack
