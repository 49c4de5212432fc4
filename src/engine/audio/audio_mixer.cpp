/*
 * Turns a mixer group and the mixer's parameters into one gain and one pitch factor for a sound.
 * The tree exists only in the path strings: groups sit in a flat list, and those above a group are
 * found by comparing paths. Nothing is cached, so a value stored by `SetFloat` counts from the
 * next call of `Gain` or `Pitch`.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>

#include "engine/core/text.h"

namespace dusk {
namespace {

constexpr float kMaxDecibels = 20;
constexpr float kMaxPitch = 10;

float DecibelsToGain(float decibels) {
  // -6 gives about 0.5, and 40 is held to 20, a factor of 10. NaN fails the comparison and gives
  // 0.
  return decibels > kSilentDecibels ? std::pow(10.0f, std::min(decibels, kMaxDecibels) / 20) : 0;
}

bool IsWithin(std::string_view path, std::string_view group) {
  // The slash test keeps "Master/Battle" from counting as above "Master/BattleTwo".
  return path.starts_with(group) && (path.size() == group.size() || path[group.size()] == '/');
}

}  // namespace

AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, AudioGroupLayout layout)
    : mixer_(mixer), layout_(std::move(layout)) {}

float AudioMixerGroup::Gain() const { return Combine(&AudioGroupLayout::volume, DecibelsToGain); }

float AudioMixerGroup::Pitch() const {
  const auto bounded = [](float pitch) { return pitch > 0 ? std::min(pitch, kMaxPitch) : 0; };
  // Bounded once more, since factors of 5 in two nested groups multiply to 25.
  return bounded(Combine(&AudioGroupLayout::pitch, bounded));
}

float AudioMixerGroup::Combine(std::string AudioGroupLayout::* parameter, float (*to_factor)(float)) const {
  float factor = 1;
  if (!mixer_) return factor;
  for (const Ref<AudioMixerGroup>& group : mixer_->groups_) {
    if (!IsWithin(Path(), group->Path())) continue;
    if (const auto value = mixer_->GetFloat(group->layout_.*parameter)) factor *= to_factor(*value);
  }
  return factor;
}

std::vector<AudioGroupLayout> AudioMixer::Groups() const {
  std::vector<AudioGroupLayout> layouts;
  for (const Ref<AudioMixerGroup>& group : groups_) layouts.push_back(group->layout_);
  return layouts;
}

void AudioMixer::SetGroups(const std::vector<AudioGroupLayout>& layouts) {
  groups_.clear();
  for (const AudioGroupLayout& layout : layouts) groups_.push_back(New<AudioMixerGroup>(*this, layout));
}

std::vector<Ref<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view path) const {
  // Whether the path's names stand whole among the group's, as "/path/" in "/group path/".
  const auto matches = [path](std::string_view names) {
    // For "Battle" in "Master/BattleMusic/Battle" the hit at 7 ends inside a name, so the search
    // goes on to the one at 19.
    for (size_t at = names.find(path); at != std::string_view::npos; at = names.find(path, at + 1)) {
      const size_t end = at + path.size();
      if ((at == 0 || names[at - 1] == '/') && (end == names.size() || names[end] == '/')) return true;
    }
    return false;
  };
  std::vector<Ref<AudioMixerGroup>> found;
  for (const Ref<AudioMixerGroup>& group : groups_) {
    if (path.empty() || matches(group->Path())) found.push_back(group);
  }
  return found;
}

std::optional<float> AudioMixer::GetFloat(std::string_view name) const {
  const auto found = std::ranges::find(parameters, name, &AudioParameter::name);
  // An unnamed parameter is not found here, so a group whose layout names none keeps the factor 1.
  return name.empty() || found == parameters.end() ? std::nullopt : std::optional(found->value);
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
  const auto found = std::ranges::find(parameters, name, &AudioParameter::name);
  if (found == parameters.end() || std::isnan(value)) return false;
  found->value = value;
  return true;
}

}  // namespace dusk
