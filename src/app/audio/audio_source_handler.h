#pragma once
// One sound of the audio service, on a pooled source: it loads the clip, plays, repeats and fades it as its material
// says, and gives the source back. The next sound that takes the source takes the handler too.

#include "app/audio/audio_api.h"
#include "app/audio/audio_config.h"
#include "engine/assets/asset_handle.h"
#include "engine/audio/audio_source.h"

namespace dusk::app {

class AudioSystem;

struct AudioPost {
  std::string key;
  AudioArguments args;
};

struct AudioPlayState {
  /// Seconds into the clip, and plays finished.
  float time = 0;
  int loop = 0;
};

class AudioSourceHandler final : public Component {
 public:
  /// Registers the sound. It starts in the handler's next update.
  void Setup(AudioSystem& system, const AudioPost& post, const AudioStatePtr& state, const AudioGroupPtr& group,
             const AudioAssetPtr& asset);
  /// The sound leaves the service's list at once. Without `force` it is still heard through its fade-out.
  void Stop(bool force);

  /// "instanceId" to the scripts: another with every set-up.
  int SetupId() const { return setup_id_; }
  /// The clip's location, filled with the post's arguments.
  const std::string& AudioId() const { return audio_id_; }
  const std::string& EventKey() const { return event_key_; }
  const std::string& GroupName() const { return group_name_; }
  std::string MatName() const { return material_ ? material_->name : AudioMaterial::kNoneName; }
  const AudioAssetPtr& GetAudioAsset() const { return asset_; }
  const Ref<AudioSource>& GetAudioSource() const { return source_; }

  const AudioStatePtr& State() const { return state_; }
  /// The output follows the state.
  void SetState(const AudioStatePtr& state);
  const OptionalText& Output() const { return output_; }
  void SetOutput(const OptionalText& output);

  /// 0 unless it is playing.
  float Elapsed() const { return source_ && source_->IsPlaying() ? source_->PlaybackTime() : 0; }
  /// Whether the placeholder plays while the clip is downloaded.
  bool IsDefault() const { return source_ && source_->Clip() && source_->Clip()->Name() == "__default"; }
  AudioPlayState PlayState() const { return {Elapsed(), loop_count_}; }
  /// The time counts when the clip is loaded.
  void SetPlayState(AudioPlayState state);

 private:
  void Update() override;
  void OnDestroy() override;

  bool IsRegistered() const;
  void LoadAndPlay();
  Ref<AudioClip> LoadAudioClip();
  void Download();
  void OnHandleComplete(AssetHandle& handle);
  void SetHandle(const Ref<AssetHandle>& handle);

  void Play(float start_time);
  void StopFading();
  /// Each of these two takes the place of a running fade.
  void FadeIn(AudioMaterial::VolumeFade fade);
  void FadeOut(AudioMaterial::VolumeFade fade);
  /// A fade-out goes on to `End`.
  Routine Fade(AudioMaterial::VolumeFade fade, bool is_out);
  /// Counts a play. True when that was the last, and the sound is removed.
  bool End();
  void Remove(bool recycle, bool finish);

  Weak<AudioSystem> system_;
  Ref<AudioSource> source_;
  AudioStatePtr state_;
  AudioAssetPtr asset_;
  AudioMaterialPtr material_;
  Ref<ICallback> on_complete_;
  Ref<AssetHandle> handle_;
  OptionalText output_;
  std::string audio_id_;
  std::string event_key_;
  std::string group_name_;
  int setup_id_ = 0;
  int loop_count_ = 0;
  float start_time_ = 0;
  bool is_fade_ = false;
};

}  // namespace dusk::app
