/*
 * Plays one sound at a time on the AudioSource of its object, and can be set up again for another.
 * Setup binds the post's state, group and asset and registers the handler with the system; a later
 * Update loads the clip and starts it, and from then on watches for its end, repeats it or fades
 * it out. Endings pass through Remove, which unregisters the sound, releases its asset and tells
 * the callback, except when the component is destroyed. Since callbacks may post again, setup_id_
 * tells one sound from the next on the same handler.
 */
#include "app/audio/audio_source_handler.h"

#include <algorithm>

#include "app/audio/audio_system.h"
#include "engine/assets/asset_package.h"
#include "engine/core/text.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"

namespace dusk::app {
namespace {

constexpr const char* kPlaceholderLocation = "Audio/__default";
constexpr float kPlaceholderStartTime = 1.5f;

struct SetupCounter {
  uint32_t count = 0;
};

// Searches from the back, so of several callbacks the one pushed last is told; other arguments are
// passed over.
Ref<ICallback> LastCallback(const AudioArguments& args) {
  for (auto argument = args.rbegin(); argument != args.rend(); ++argument) {
    const auto* object = argument->If<Ref<Object>>();
    if (const Ref<ICallback> callback = object ? object->As<ICallback>() : nullptr) return callback;
  }
  return {};
}

}  // namespace

// The state must not be null, while a missing group or asset throws. No clip is loaded here: that
// is left to Update.
void AudioSourceHandler::Setup(AudioSystem& system, const AudioPost& post, const AudioStatePtr& state,
                               const AudioGroupPtr& group, const AudioAssetPtr& asset) {
  setup_id_ = static_cast<int>(++WorldLocal<SetupCounter>().count);
  // First, so that the next update gives the source back when the rest fails.
  system_ = system;
  source_ = GetComponent<AudioSource>();
  if (!group || !asset) {
    throw std::invalid_argument(Format("AudioGroup is {0}, AudioAsset is {1}, cannot be null",
                                       group ? group->name.value_or("inline") : "", asset ? asset->Id() : ""));
  }
  material_ = system.MaterialOf(*asset, *group);
  audio_id_ = asset->GetId(post.args);
  // The asset's own name is filled in only where the group has none.
  OptionalText group_name = group->GetName(post.args);
  group_name_ = group_name ? std::move(*group_name) : asset->GetGroupName(post.args);

  on_complete_ = LastCallback(post.args);
  event_key_ = post.key;
  asset_ = asset;
  // Forgets the earlier path, so that an equal one is looked up again and not skipped by
  // SetOutput.
  output_.reset();
  SetState(state);
  SetPlayState({});
  is_fade_ = false;
  // Remembered for the next random draw, which avoids repeating the same group and asset.
  state->last_group = group;
  group->last_audio_asset = asset;
  if (!IsRegistered()) system.handlers_.emplace_back(this);
}

// Without a fade, or on an inactive object, where no routine would run, the sound is removed at
// once. Otherwise it is unregistered and its callback hears "break" now, while the source stays in
// use until the fade is over.
void AudioSourceHandler::Stop(bool force) {
  const auto fade = material_ ? material_->fade_out : std::nullopt;
  if (force || !fade || !source_ || !GetSceneObject().ActiveInHierarchy()) return Remove(true, false);
  const int setup_id = setup_id_;
  Remove(false, false);
  // The callback may have stopped it by force.
  if (setup_id != setup_id_ || !GetSceneObject().ActiveInHierarchy()) return;
  // Uses up the remaining plays, so that End removes the sound after the fade. With a loop of 3
  // the count goes from 3 to 4, which is not below 3.
  loop_count_ = material_->loop < 0 ? AudioMaterial::kEndless : material_->loop;
  FadeOut(*fade);
}

void AudioSourceHandler::SetState(const AudioStatePtr& state) {
  state_ = state;
  SetOutput(state->output);
}

void AudioSourceHandler::SetOutput(const OptionalText& output) {
  if (output == output_) return;
  output_ = output;
  if (source_ && system_) source_->output_group = system_->FindOutput(output);
}

void AudioSourceHandler::SetPlayState(AudioPlayState state) {
  start_time_ = state.time;
  loop_count_ = state.loop;
}

void AudioSourceHandler::Update() {
  if (!source_ || !system_) return;
  // A source without a clip has not started yet; this is how the first update after Setup comes to
  // load it.
  const Ref<AudioClip> clip = source_->Clip();
  if (!clip) return LoadAndPlay();
  if (source_->IsPlaying()) {
    const auto fade = material_ && !is_fade_ ? material_->fade_out : std::nullopt;
    // Starts the fade so that it ends with the clip: 10 seconds with a fade of 2 begin to fade at
    // 8. The is_fade_ flag keeps later updates from starting it anew.
    if (fade && clip->Length() <= source_->PlaybackTime() + fade->duration) FadeOut(*fade);
  } else if (!End()) {
    StopFading();
    Play(0);
  }
}

// The callback is dropped without a call, so a destroyed sound reports neither "finish" nor
// "break".
void AudioSourceHandler::OnDestroy() {
  if (system_) std::erase(system_->handlers_, this);
  on_complete_ = nullptr;
  SetHandle(nullptr);
}

bool AudioSourceHandler::IsRegistered() const {
  return system_ && std::ranges::any_of(system_->handlers_, [this](const auto& sound) { return sound == this; });
}

void AudioSourceHandler::LoadAndPlay() {
  // A sound that is not registered, such as one whose Setup threw, gets no clip and so goes on to
  // Remove, which gives the source back.
  source_->SetClip(IsRegistered() ? LoadAudioClip() : nullptr);
  if (!source_->Clip()) return Remove(true, true);
  // The start time holds for the first play; repeats begin at 0.
  const float start_time = std::exchange(start_time_, 0);
  Play(IsDefault() ? kPlaceholderStartTime : start_time);
}

// An unknown location, or a remote one before the remote is ready, gives no clip, and the sound
// ends. A clip that must be downloaded is replaced by the placeholder until Download delivers it.
Ref<AudioClip> AudioSourceHandler::LoadAudioClip() {
  if (!Assets::HasLocation(audio_id_)) return {};
  const bool is_remote = Assets::NeedsDownload(audio_id_);
  if (is_remote && !Assets::IsRemoteReady()) return {};
  SetHandle(Assets::LoadAssetSync<AudioClip>(is_remote ? kPlaceholderLocation : audio_id_));
  if (is_remote) Download();
  return handle_->Get<AudioClip>();
}

/// It outlasts the sound, so that the clip is there the next time.
void AudioSourceHandler::Download() {
  const Ref<AssetHandle> handle = Assets::LoadAssetAsync<AudioClip>(audio_id_);
  // By the time the clip arrives the handler may be destroyed, stopped or playing another sound;
  // the weak reference, the registration and the id rule these out. The handle is held weakly
  // because a strong reference in its own callback would keep it alive. It is either passed on or
  // released.
  handle->WhenDone([self = Weak<AudioSourceHandler>(this), setup_id = setup_id_, handle = Weak<AssetHandle>(handle)] {
    if (self && self->setup_id_ == setup_id && self->IsRegistered()) {
      self->OnHandleComplete(*handle);
    } else {
      handle->Release();
    }
  });
}

void AudioSourceHandler::OnHandleComplete(AssetHandle& handle) {
  // Takes over the downloaded clip's handle and releases the placeholder's. If the download
  // brought no clip, the sound ends here.
  SetHandle(handle);
  const Ref<AudioClip> clip = handle.Get<AudioClip>();
  if (!clip || !source_) return Remove(true, true);
  StopFading();
  source_->SetClip(clip);
  Play(0);
}

void AudioSourceHandler::SetHandle(const Ref<AssetHandle>& handle) {
  // The member changes before the release, so it does not refer to a released handle.
  if (const Ref<AssetHandle> earlier = std::exchange(handle_, handle)) earlier->Release();
}

// Volume and pitch are set anew for each play, because a fade has moved the volume and the pitch
// is drawn from its range every time.
void AudioSourceHandler::Play(float start_time) {
  source_->SetVolume(material_ ? material_->volume : 1);
  const auto pitch = material_ ? material_->pitch : std::nullopt;
  source_->SetPitch(pitch ? Random::Range(pitch->min, pitch->max) : 1);
  source_->Stop();
  source_->SetPlaybackTime(start_time);
  source_->Play();
  if (const auto fade = material_ ? material_->fade_in : std::nullopt) FadeIn(*fade);
}

void AudioSourceHandler::StopFading() {
  StopAllRoutines();
  is_fade_ = false;
}

void AudioSourceHandler::FadeIn(AudioMaterial::VolumeFade fade) {
  StopFading();
  StartRoutine(Fade(fade, false));
}

void AudioSourceHandler::FadeOut(AudioMaterial::VolumeFade fade) {
  StopFading();
  is_fade_ = true;
  StartRoutine(Fade(fade, true));
}

Routine AudioSourceHandler::Fade(AudioMaterial::VolumeFade fade, bool is_out) {
  // A fade is cut to what is left of the clip: 2 seconds with 0.5 left take 0.5. Without a clip
  // the loop is skipped, and a fade-out ends at once.
  const float remaining = source_->Clip() ? std::max(source_->Clip()->Length() - source_->PlaybackTime(), 0.0f) : 0;
  const float duration = std::min(fade.duration, remaining);
  const float start = source_->Volume();
  for (float elapsed = 0; elapsed < duration;) {
    // Unscaled time lets the fade go on while game time is slowed or halted, unlike the mixer
    // fades of AudioMono.
    elapsed += Time::UnscaledDeltaTime();
    source_->SetVolume(Lerp(start, fade.volume, elapsed / duration));
    co_yield {};
  }
  if (!is_out) co_return;
  is_fade_ = false;
  // Has to stay the last step: End may call Remove, which stops all routines, this one included.
  End();
}

bool AudioSourceHandler::End() {
  // Counts finished plays. From 0, a loop of 3 gives 1 and 2, which play again, and then 3, which
  // removes the sound. The endless value is the largest int, so counting it up would overflow.
  if (loop_count_ != AudioMaterial::kEndless) ++loop_count_;
  if (material_ && loop_count_ < material_->loop) return false;
  // Taken now: the callback may post, and so give this handler a new sound.
  const AudioStatePtr owner = IsRegistered() ? state_ : nullptr;
  Remove(true, true);
  // The state hears of the ending if the sound was still registered; one that was stopped and has
  // merely faded out has no owner here.
  if (owner && system_) owner->OnRemove(*system_);
  return true;
}

// With recycle the source goes back to the system; without it the source plays on for a fade-out.
// Taking the callback out first means it is called at most once, even if Remove runs again after
// the fade.
void AudioSourceHandler::Remove(bool recycle, bool finish) {
  const Ref<ICallback> callback = std::exchange(on_complete_, {});
  StopFading();
  if (system_) {
    if (recycle && source_) system_->RecycleAudioSource(*source_);
    std::erase(system_->handlers_, this);
  }
  SetHandle(nullptr);
  // Comes last because the callback may set this handler up for a new sound, which any cleaning
  // after it would destroy.
  if (callback) callback->Invoke(finish ? "finish" : "break");
}

}  // namespace dusk::app
