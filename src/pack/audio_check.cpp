#include "pack/audio_check.h"

#include <algorithm>
#include <set>

#include "app/audio/audio_config.h"
#include "engine/assets/asset.h"
#include "engine/assets/asset_files.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/text.h"
#include "engine/core/types/type_info.h"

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

class ConfigCheck {
 public:
  ConfigCheck(const Files& content, Problems& problems)
      : content_(content), problems_(problems), sounds_(SoundLocations(content)) {}

  void Check(const app::AudioConfig& config) {
    for (const std::string& fault : config.passed_over) Add(fault);
    for (const auto& [name, group] : config.audio_groups) Check(*group);
    for (const auto* table : {&config.audio_states, &config.event_triggers}) {
      for (const auto& [name, states] : *table) {
        for (const app::AudioStatePtr& state : states) {
          for (const auto* groups : {&state->include, &state->exclude}) {
            for (const app::AudioGroupPtr& group : *groups) Check(*group);
          }
          for (const std::string& used : state->uses) {
            if (!config.audio_states.Find(used)) {
              Add(Format("line {0}: event \"{1}\": using: there is no state \"{2}\"", state->line, name, used));
            }
          }
          // The game posts a transition as an event, and only warns of one that is not there.
          for (const std::string& event : state->transitions) {
            if (config.event_triggers.Find(event)) continue;
            Add(Format("line {0}: \"{1}\": transition: there is no event \"{2}\"", state->line, name, event));
          }
        }
      }
    }
  }

 private:
  void Check(const app::AudioGroup& group) {
    const std::string owner = group.name ? Format("group \"{0}\"", *group.name) : "include";
    if (group.name) CheckMaterial(0, owner, group.mat.Name());
    for (const app::AudioAssetPtr& asset : group.audio_assets) {
      if (!checked_.insert(asset.get()).second) continue;
      // A name with placeholders is known only when an event is posted.
      if (Contains(asset->location, "{") || sounds_.contains(ToLower(asset->location))) {
        CheckMaterial(asset->line, owner, asset->mat.Name());
        continue;
      }
      Add(Format("line {0}: {1}: name: there is no sound \"{2}\"", asset->line, owner, asset->location));
    }
  }

  void CheckMaterial(int line, const std::string& owner, const std::string& name) {
    if (name.empty() || Contains(name, "{")) return;
    const std::string path = Format("Audio/{0}.toml", name);
    const auto found =
        std::ranges::find_if(content_, [&](const auto& file) { return ToLower(file.first) == ToLower(path); });
    const std::string where = line > 0 ? Format("line {0}: {1}", line, owner) : owner;
    if (found == content_.end()) return Add(Format("{0}: mat: there is no material {1}", where, path));
    if (!materials_.insert(path).second) return;
    try {
      app::AudioMaterial::ParseMat(name, found->second);
    } catch (const std::exception& error) {
      problems_.Add(Format("{0}: {1}", path, error.what()));
    }
  }

  void Add(const std::string& text) { problems_.Add(Format("{0}: {1}", kConfigPath, text)); }

  const Files& content_;
  Problems& problems_;
  std::set<std::string> sounds_;
  std::set<const app::AudioAsset*> checked_;
  std::set<std::string> materials_;
};

}  // namespace

void CheckAudio(const Files& content, Problems& problems) {
  CheckSoundFormats(content, problems);
  const auto config = content.find(std::string(kConfigPath));
  if (config == content.end()) return;
  problems.Attempt(config->first,
                   [&] { ConfigCheck(content, problems).Check(app::AudioConfig::InitConfig(config->second)); });
}

}  // namespace dusk::pack
