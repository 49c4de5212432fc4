/*
 * Keeps the time of all playing sounds and tells the output what should be heard. Enabled sources
 * list themselves with the world's playback object, which advances them in the input phase and
 * presents their voices at the end of the frame. A voice's id carries its state: 0 is stopped, and
 * a fresh id marks a start or a jump in time.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_output.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"

namespace dusk {

/// Moves the enabled sources on before each frame's updates, and tells the output after them.
class AudioPlayback final : public Object {
 public:
  AudioPlayback() {
    World& world = World::Current();
    world.On(World::Phase::Input).Add(*this, &AudioPlayback::Advance);
    world.On(World::Phase::EndOfFrame).Add(*this, [this] {
      Present();
      // Cleared even when there is no output, so voices mixed in do not pile up.
      others.clear();
    });
    world.on_pause.Add(*this, [this](bool suspended) {
      // Set before presenting, so that the output gets an empty list and falls silent at once.
      suspended_ = suspended;
      Present();
    });
    world.on_closing.Add(*this, [this] { SetOutput(nullptr); });
  }

  uint64_t NewVoiceId() { return ++last_voice_id_; }

  void SetOutput(std::shared_ptr<AudioOutput> output) {
    // The old output is handed an empty list first, which stops its sounds before it is let go.
    if (output_) output_->Present({});
    output_ = std::move(output);
  }

  std::vector<Ref<AudioSource>> sources;
  /// Voices from elsewhere, for this frame.
  std::vector<AudioVoice> others;
  float volume = 1;
  bool paused = false;

 private:
  void Advance() {
    if (paused || suspended_) return;
    for (const Ref<AudioSource>& source : sources) source->Advance(Time::UnscaledDeltaTime());
  }

  void Present() {
    if (!output_) return;
    for (const Ref<AudioSource>& source : sources) {
      // A source at speed 0 drops out of the list but keeps its id and time, so it is listed again
      // where it stood.
      if (paused || suspended_ || !source->IsPlaying() || source->Speed() == 0) continue;
      List(*source, source->main_, source->loop);
      for (const AudioSource::Voice& one_shot : source->one_shots_) List(*source, one_shot, false);
    }
    if (!paused && !suspended_) {
      // Works on a copy: a pause handler can present the same voices again within the frame, and
      // the volume must not be applied twice.
      for (AudioVoice voice : others) {
        voice.gain *= volume;
        voices_.push_back(std::move(voice));
      }
    }
    output_->Present(voices_);
    voices_.clear();
  }

  void List(const AudioSource& source, const AudioSource::Voice& voice, bool loop) {
    if (!voice.IsUnderWay()) return;
    // The gains multiply: a one-shot at 0.5, from a source at 0.8 in a group at 0.5, under a
    // listener at 0.5, is heard at 0.1.
    voices_.push_back({voice.id, voice.clip->Samples(), static_cast<float>(voice.time),
                       voice.volume * source.Gain() * volume, source.Speed(), loop});
  }

  std::shared_ptr<AudioOutput> output_;
  std::vector<AudioVoice> voices_;
  uint64_t last_voice_id_ = 0;
  bool suspended_ = false;
};

namespace {
AudioPlayback& Playback() { return WorldLocal<AudioPlayback>(); }
}  // namespace

void SetAudioOutput(std::shared_ptr<AudioOutput> output) { Playback().SetOutput(std::move(output)); }
uint64_t NewAudioVoiceId() { return Playback().NewVoiceId(); }
void MixAudioVoice(const AudioVoice& voice) { Playback().others.push_back(voice); }

bool AudioSource::Voice::Advance(double seconds, bool loop) {
  if (!clip) return false;
  const double length = clip->Length();
  time += seconds;
  // Keeps the overshoot: with a length of 2, 1.9 plus 0.3 goes on at 0.2. A clip of length 0 is
  // not wrapped and so ends even when looping.
  if (loop && length > 0) time = std::fmod(time, length);
  return time < length;
}

void AudioSource::SetClip(const Ref<AudioClip>& clip) {
  if (clip != main_.clip) main_ = {clip};
}

void AudioSource::SetPlaybackTime(float seconds) {
  main_.time = main_.clip && seconds > 0 ? std::min(seconds, main_.clip->Length()) : 0;
  // The output must hear of the jump. A stopped clip keeps id 0 and only remembers the time for
  // `Play`.
  if (main_.IsUnderWay()) main_.id = Playback().NewVoiceId();
}

void AudioSource::Play() {
  if (!IsActiveAndEnabled() || !main_.clip) return;
  // The pause is cleared in any case. Only a clip that was running unpaused goes back to 0; a
  // paused or stopped one starts from the time it holds.
  if (!std::exchange(paused_, false) && main_.IsUnderWay()) main_.time = 0;
  main_.id = Playback().NewVoiceId();
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& clip, float volume_scale) {
  if (!IsActiveAndEnabled() || !clip) return;
  // New ones go to the back, so the front is the oldest.
  if (one_shots_.size() == kMaxOneShots) one_shots_.erase(one_shots_.begin());
  one_shots_.push_back({clip, Playback().NewVoiceId(), 0, volume_scale > 0 ? Clamp01(volume_scale) : 0});
}

void AudioSource::Stop() {
  main_ = {main_.clip};
  one_shots_.clear();
  paused_ = false;
}

void AudioSource::OnEnable() {
  Playback().sources.emplace_back(this);
  if (play_on_awake) Play();
}

void AudioSource::OnDisable() {
  std::erase(Playback().sources, this);
  Stop();
}

void AudioSource::Advance(float seconds) {
  if (!IsPlaying()) return;
  const double step = static_cast<double>(seconds) * Speed();
  // The id is tested because one-shots may play beside a stopped clip, whose preset time must not
  // move. At the end the clip stays, with id and time back at 0.
  if (main_.id != 0 && !main_.Advance(step, loop)) main_ = {main_.clip};
  for (Voice& one_shot : one_shots_) {
    if (!one_shot.Advance(step, false)) one_shot.id = 0;
  }
  // Ended one-shots were only marked in the loop and leave here, so the loop never erases under
  // itself.
  std::erase_if(one_shots_, [](const Voice& one_shot) { return one_shot.id == 0; });
}

float AudioSource::Gain() const {
  // A muted source is still listed and advanced, so it is in the right place when unmuted.
  if (mute) return 0;
  return output_group ? volume_ * output_group->Gain() : volume_;
}

float AudioListener::Volume() { return Playback().volume; }
void AudioListener::SetVolume(float volume) { Playback().volume = volume > 0 ? Clamp01(volume) : 0; }
bool AudioListener::IsPaused() { return Playback().paused; }
void AudioListener::SetPaused(bool paused) { Playback().paused = paused; }

}  // namespace dusk
