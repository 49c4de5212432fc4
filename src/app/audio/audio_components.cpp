/*
 * Changes mixer parameters at once or over several frames, posts a key on enabling, and switches
 * sources off according to a mixer's level. The fades that VolumeTo starts are remembered by
 * mixer, so that a new one replaces the old.
 */
#include "app/audio/audio_components.h"

#include "app/audio/audio_api.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/loop/time.h"

namespace dusk::app {

void AudioMono::VolumeTo(AudioMixer& mixer, const std::string& name, float duration, float target) {
  // The entry is taken out before the branch, so an immediate change leaves no finished routine
  // behind in the map.
  if (const auto running = running_audio_mixer_.extract(mixer)) StopRoutine(running.mapped());
  if (duration == 0) {
    mixer.SetFloat(name, std::max(target, kSilentDecibels));
  } else {
    running_audio_mixer_[mixer] = Fade(mixer, name, duration, target);
  }
}

Routine AudioMono::Fade(AudioMixer& mixer, const std::string& name, float duration, float target) {
  return StartRoutine(StartFade(mixer, name, duration, target));
}

// Mixer and name are taken by value because the routine runs on after the caller's references may
// have ended.
Routine AudioMono::StartFade(Ref<AudioMixer> mixer, std::string name, float duration, float target) {
  const float start = Clamp(mixer->GetFloat(name).value_or(0), kSilentDecibels, 0.0f);
  target = Clamp(target, kSilentDecibels, 0.0f);
  for (float elapsed = 0; elapsed < duration;) {
    elapsed += Time::DeltaTime();
    mixer->SetFloat(name, Lerp(start, target, elapsed / duration));
    co_yield {};
  }
  if (target <= kSilentDecibels) mixer->SetFloat(name, kSilentDecibels);
}

void PostAudioEvent::OnEnable() { PostAudio(key); }

void MuteAudioSource::Awake() {
  const bool muted = IsMuted();
  for (const Ref<AudioSource>& source : GetComponentsInChildren<AudioSource>()) source->SetEnabled(!muted);
}

bool MuteAudioSource::IsMuted() const {
  const Ref<IAudioSystem> audio = Facade<IAudioSystem>::That();
  if (!audio || !audio->GetAudioMixerAsset()) return false;
  const Ref<AudioMixerGroup> group = audio->GetAudioMixerAsset()->FindAudioMixerGroup(path);
  const auto value = group && group->Mixer() ? group->Mixer()->GetFloat(param) : std::nullopt;
  // An unknown group or parameter counts as audible. With a threshold of -60, a value of -60 mutes
  // and -59 does not.
  return value && threshold >= *value;
}

}  // namespace dusk::app
