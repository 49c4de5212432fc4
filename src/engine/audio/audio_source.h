#pragma once
// The components that play sounds and hear them. Playback follows unscaled frame time, and has no place in space.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/scene/component.h"

namespace dusk {

/// Plays one clip, and any number of one-shots beside it. Disabling it stops them all.
class AudioSource final : public Component {
 public:
  static constexpr float kMaxPitch = 3;
  /// One more replaces the oldest.
  static constexpr size_t kMaxOneShots = 32;

  const Ref<AudioClip>& Clip() const { return main_.clip; }
  /// Another clip stops the one that plays.
  void SetClip(const Ref<AudioClip>& clip);
  /// From 0 to 1.
  float Volume() const { return volume_; }
  void SetVolume(float volume) { volume_ = volume > 0 ? Clamp01(volume) : 0; }
  /// The speed as a factor, from 0 to `kMaxPitch`.
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch) { pitch_ = pitch > 0 ? std::min(pitch, kMaxPitch) : 0; }

  /// Seconds into the clip; 0 again once it has ended or was stopped. Set before `Play`, it is where that starts.
  float PlaybackTime() const { return static_cast<float>(main_.time); }
  void SetPlaybackTime(float seconds);
  /// Whether the clip or a one-shot is under way, and not paused.
  bool IsPlaying() const { return !paused_ && (main_.IsUnderWay() || !one_shots_.empty()); }

  /// Resumes a paused clip, and starts a playing one over. Does nothing while disabled or without a clip.
  void Play();
  void PlayOneShot(const Ref<AudioClip>& clip, float volume_scale = 1);
  void Stop();
  void Pause() { paused_ = paused_ || IsPlaying(); }
  void UnPause() { paused_ = false; }

  Ref<AudioMixerGroup> output_group;
  bool loop = false;
  bool mute = false;
  /// Plays whenever it is enabled.
  bool play_on_awake = true;

 private:
  friend class AudioPlayback;

  struct Voice {
    Ref<AudioClip> clip;
    /// 0 while stopped.
    uint64_t id = 0;
    double time = 0;
    float volume = 1;

    bool IsUnderWay() const { return id != 0 && clip; }
    /// False once it has ended.
    bool Advance(double seconds, bool loop);
  };

  void OnEnable() override;
  void OnDisable() override;
  void Advance(float seconds);
  float Speed() const { return output_group ? pitch_ * output_group->Pitch() : pitch_; }
  float Gain() const;

  Voice main_;
  std::vector<Voice> one_shots_;
  float volume_ = 1;
  float pitch_ = 1;
  bool paused_ = false;
};

/// The player's ears. There is one volume and one pause for all that is heard, wherever listeners stand.
class AudioListener final : public Component {
 public:
  /// From 0 to 1.
  static float Volume();
  static void SetVolume(float volume);
  static bool IsPaused();
  static void SetPaused(bool paused);
};

void RegisterAudioTypes(TypeRegistry& types);

}  // namespace dusk
