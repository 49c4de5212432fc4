// What applying a state does: it changes a mixer, stops sounds, plays or re-routes one, and posts a transition.

#include <algorithm>

#include "app/audio/audio_system.h"
#include "engine/core/text.h"

namespace dusk::app {
namespace {

/// Transitions that branch can be very many without any cycle.
constexpr int kMaxTransitionsOfOnePost = 256;

bool HasText(const OptionalText& text) { return text && !text->empty(); }

/// This looks at the state's own tag, and not at any sound's.
bool ExcludesOwnTag(const AudioState& state, const AudioArguments& args) {
  // Both sides are filled with the same arguments, so a match holds for every sound that passes
  // the output check in `Excludes`.
  return HasText(state.tag) && std::ranges::any_of(state.exclude_tag, [&](const std::string& tag) {
           return FillPlaceholders(tag, args) == FillPlaceholders(*state.tag, args);
         });
}

// An output on the state narrows the choice first; without one, sounds on every output are
// considered. After that a single match is enough.
bool Excludes(const AudioState& state, const AudioArguments& args, const AudioSourceHandler& sound) {
  if (state.output && sound.Output() != state.output) return false;
  return state.exclude_group.contains(sound.GroupName()) || state.exclude_mat.contains(sound.MatName()) ||
         state.exclude_event.contains(sound.EventKey()) || ExcludesOwnTag(state, args) ||
         std::ranges::any_of(state.exclude,
                             [&](const AudioGroupPtr& group) { return group->GetName(args) == sound.GroupName(); });
}

/// The asset with which a group goes on while one of its sounds plays.
AudioAssetPtr ContinuingAsset(const AudioGroup& group, const AudioSourceHandler& sound, const AudioArguments& args) {
  const bool is_alone = group.audio_assets.size() == 1;
  for (const AudioAssetPtr& asset : group.audio_assets) {
    // Of several assets the one playing is returned: with b playing among a and b, a gives false
    // != false and is passed over, b gives false != true. A lone asset is returned only when it is
    // not playing; otherwise the sound's own asset is.
    const bool is_playing = asset->GetId(args) == sound.AudioId();
    if (is_alone != is_playing) return asset;
  }
  return sound.GetAudioAsset();
}

}  // namespace

void AudioState::OnPostEvent(const AudioSystem& system, const AudioArguments& args) const {
  if (!volume_state) return;
  const Ref<AudioMixerGroup> group = system.FindOutput(output);
  if (!group || !group->Mixer() || !system.GetAudioMono()) return;
  float target = volume_state->target;
  if (!args.empty()) {
    // Only the first argument counts, and it replaces the configured target. A throw here leaves
    // `ApplyState` before this state stops or plays a sound.
    const double* pushed = args.front().If<double>();
    if (!pushed) throw BadValue("a float", args.front());
    target = static_cast<float>(*pushed);
  }
  system.GetAudioMono()->VolumeTo(*group->Mixer(), volume_state->name, volume_state->duration, target);
}

void AudioState::Exclude(const AudioSystem& system, const AudioArguments& args,
                         std::vector<Ref<AudioSourceHandler>>& sounds) const {
  for (const Ref<AudioSourceHandler>& sound : system.AudioSourceHandlers()) {
    if (Excludes(*this, args, *sound)) sounds.push_back(sound);
  }
}

void AudioState::OnAppliedState(AudioSystem& system) const {
  if (include.empty()) system.PostTransition(*this);
}

void AudioState::OnRemove(AudioSystem& system) const { system.PostTransition(*this); }

void AudioSystem::ApplyState(const AudioPost& post, const AudioStatePtr& state) {
  for (const std::string& name : state->uses) {
    if (const auto* used = config_->audio_states.Find(name)) {
      for (const AudioStatePtr& each : *used) ApplyState(post, each);
    }
  }
  state->OnPostEvent(*this, post.args);
  // Stopping comes before playing, so a state with both `clear` and an include ends the old sounds
  // and not the one it starts.
  StopSounds(*state, post.args);
  if (!state->include.empty()) {
    Play(post, state);
  } else if (HasText(state->tag) && HasText(state->output)) {
    Reroute(*state, post.args);
  }
  state->OnAppliedState(*this);
}

void AudioSystem::StopSounds(const AudioState& state, const AudioArguments& args) {
  std::vector<Ref<AudioSourceHandler>> sounds;
  // Collected first, because `Stop` takes sounds out of `handlers_`. A state without an output
  // clears only sounds that have none, whereas `Excludes` then considers them all.
  for (const Ref<AudioSourceHandler>& sound : handlers_) {
    if (state.clear && sound->Output() == state.output) sounds.push_back(sound);
  }
  state.Exclude(*this, args, sounds);

  // A callback may post, and so give a stopped handler a new sound.
  std::vector<int> setup_ids(sounds.size());
  std::ranges::transform(sounds, setup_ids.begin(), &AudioSourceHandler::SetupId);
  for (size_t i = 0; i < sounds.size(); ++i) {
    // With ids 7 and 8 noted, stopping the first may lead to the second handler being set up as 9.
    // Then 9 != 8, and the new sound plays on.
    if (sounds[i]->SetupId() == setup_ids[i]) sounds[i]->Stop(state.force);
  }
}

AudioSystem::LastInclude AudioSystem::FindLastInclude(const AudioState& state, const AudioArguments& args) const {
  // The sounds are the outer loop, so the oldest matching sound wins, whatever the order of the
  // includes.
  for (const Ref<AudioSourceHandler>& sound : handlers_) {
    for (const AudioGroupPtr& group : state.include) {
      if (group->GetName(args) == sound->GroupName()) return {sound, group};
    }
  }
  return {};
}

void AudioSystem::Play(const AudioPost& post, const AudioStatePtr& state) {
  auto [earlier, group] = FindLastInclude(*state, post.args);
  if (!group) group = state->Random();
  AudioAssetPtr asset = earlier ? ContinuingAsset(*group, *earlier, post.args) : nullptr;
  // A random group draws again even while one of its sounds plays. If nothing is drawn, the
  // earlier sound simply goes on.
  if (group->random || !asset) asset = group->Random();
  if (!asset) return;
  const OptionalText& group_name = asset->group_name;
  const AudioGroupPtr named = group_name ? config_->FindAudioGroup(*group_name) : nullptr;
  if (named) group = named;

  AudioPlayState resumed;
  if (earlier) {
    // `Default` keeps the earlier sound and only hands it the new state. `Break` starts afresh,
    // `Replace` goes on from the earlier position unless the clip is the same, and `Override` lets
    // sounds overlap up to the material's limit.
    switch (asset->mode) {
      case AudioAsset::AudioMode::Default: return earlier->SetState(state);
      case AudioAsset::AudioMode::Break: earlier->Stop(false); break;
      case AudioAsset::AudioMode::Replace:
        if (asset->GetId(post.args) == earlier->GetAudioAsset()->GetId(post.args)) return earlier->SetState(state);
        // Read before `Stop`, since the elapsed time is 0 once the source no longer plays. A sound
        // 12.5 seconds into its third play passes on 12.5 and 2.
        resumed = earlier->PlayState();
        earlier->Stop(false);
        break;
      case AudioAsset::AudioMode::Override: MakeRoom(MaterialOf(*asset, *group)); break;
    }
  }

  const Ref<AudioSource> source = GetAudioSource(asset->prefab);
  if (!source) return;
  const Ref<AudioSourceHandler> sound = source->GetComponent<AudioSourceHandler>();
  sound->Setup(*this, post, state, group, asset);
  sound->SetPlayState(resumed);
}

void AudioSystem::MakeRoom(const AudioMaterialPtr& material) {
  if (!material) return;
  const auto oldest = std::ranges::find(handlers_, material->name, &AudioSourceHandler::MatName);
  if (oldest == handlers_.end()) return;
  // With `max_count` 3 and three sounds playing, the oldest is stopped, and the new one makes
  // three again. At most one is stopped for each call.
  if (std::ranges::count(handlers_, material->name, &AudioSourceHandler::MatName) >= material->max_count) {
    (*oldest)->Stop(false);
  }
}

void AudioSystem::Reroute(const AudioState& state, const AudioArguments& args) {
  const std::string tag = FillPlaceholders(state.tag.value_or(""), args);
  for (const Ref<AudioSourceHandler>& sound : handlers_) {
    // Both tags are filled with this post's arguments, not with those the sound was started with.
    const OptionalText& theirs = sound->State()->tag;
    if (theirs && FillPlaceholders(*theirs, args) == tag) sound->SetOutput(state.output);
  }
}

/// A key that is being posted already is left out of the draw, since it would lead here again.
void AudioSystem::PostTransition(const AudioState& state) {
  if (state.transitions.empty()) return;
  std::vector<std::string> keys = state.transitions;
  std::erase_if(keys, [this](const std::string& key) { return std::ranges::find(posting_, key) != posting_.end(); });
  // Counted only inside a running post: the 257th transition throws. A transition posted outside
  // one starts a new chain at 0.
  if (!posting_.empty() && ++transition_count_ > kMaxTransitionsOfOnePost) {
    throw std::runtime_error(Format("the audio event \"{0}\" leads to too many transitions", posting_.front()));
  }
  if (keys.empty()) {
    return LogError(
        Format("Audio transitions form a cycle: {0} -> {1}", Join(posting_, " -> "), state.transitions.front()));
  }
  // The transition is posted without texts, and the arguments of the post that led to it are not
  // passed on.
  PostEvent(keys[static_cast<size_t>(Random::Range(0, static_cast<int>(keys.size())))]);
}

}  // namespace dusk::app
