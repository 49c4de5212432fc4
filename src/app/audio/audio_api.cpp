/*
 * Resolves a path made of a mixer's name and a group path to the first matching group. A mixer of
 * that name without such a group lets the search go on.
 */
#include "app/audio/audio_api.h"

namespace dusk::app {

Ref<AudioMixerGroup> AudioMixerAsset::FindAudioMixerGroup(std::string_view path) const {
  const size_t slash = path.find('/');
  if (slash == std::string_view::npos) return {};
  for (const Ref<AudioMixer>& mixer : audio_mixers) {
    if (!mixer || mixer->Name() != path.substr(0, slash)) continue;
    // Splits at the first slash: "Main/Music/Boss" asks the mixer "Main" for "Music/Boss".
    const auto groups = mixer->FindMatchingGroups(path.substr(slash + 1));
    if (!groups.empty()) return groups.front();
  }
  return {};
}

}  // namespace dusk::app
