#pragma once
// The audio service: it applies the states that the configuration lists for a key, on pooled sources.

#include <unordered_map>

#include "app/audio/audio_api.h"
#include "app/audio/audio_components.h"
#include "app/audio/audio_source_handler.h"

namespace dusk::app {

class AudioSystem final : public Service, public IAudioSystem {
 public:
  static constexpr size_t kMaxIdleSources = 21;

  Ref<AudioMixerAsset> GetAudioMixerAsset() const override { return audio_mixer_asset_; }
  const Ref<AudioMono>& GetAudioMono() const { return audio_mono_; }
  /// The sounds that are set up or playing, oldest first.
  const std::vector<Ref<AudioSourceHandler>>& AudioSourceHandlers() const { return handlers_; }

  using IAudioSystem::PushArg;
  void PushArg(const std::string& text) override { args_.emplace_back(text); }
  void PushInt(int number) override { args_.emplace_back(number); }
  void PushFloat(float number) override { args_.emplace_back(number); }
  void PushArg(bool flag) override { args_.emplace_back(flag); }
  void PushArg(const Ref<SceneObject>& object) override { args_.emplace_back(object); }
  /// "PushArg" to the scripts. This is how an `ICallback` is passed.
  void PushValue(const Value& value) { args_.push_back(value); }

  /// An error in a state reaches the caller; what was done before it stays done.
  void PostEvent(const std::string& key) override { Post(key, {}); }
  /// The texts are pushed when the post runs.
  void PostEvent(const std::string& key, const std::string& text) { Post(key, {text}); }
  void PostEvent(const std::string& key, const std::string& first, const std::string& second) {
    Post(key, {first, second});
  }

  void Init(Container& container);
  void Reset();

 private:
  friend class AudioSourceHandler;
  friend struct AudioState;
  enum class Readiness { Waiting, Ready, Failed };

  /// The sound of a state's includes that is playing already.
  struct LastInclude {
    Ref<AudioSourceHandler> handler;
    AudioGroupPtr group;
  };

  void LoadConfig();
  void OnConfigRead(std::shared_ptr<const AudioConfig> config, const std::string& error);
  void Post(const std::string& key, const AudioArguments& texts);
  Routine PostEventAsync(std::string key, AudioArguments texts);
  void PostEventInternal(const std::string& key);

  // In audio_states.cpp.
  void ApplyState(const AudioPost& post, const AudioStatePtr& state);
  void StopSounds(const AudioState& state, const AudioArguments& args);
  void Play(const AudioPost& post, const AudioStatePtr& state);
  LastInclude FindLastInclude(const AudioState& state, const AudioArguments& args) const;
  void MakeRoom(const AudioMaterialPtr& material);
  void Reroute(const AudioState& state, const AudioArguments& args);
  void PostTransition(const AudioState& state);

  Ref<AudioMixerGroup> FindOutput(const OptionalText& output) const;
  /// The asset's material, or else the group's. Null when neither has one.
  AudioMaterialPtr MaterialOf(AudioAsset& asset, AudioGroup& group);
  AudioMaterialPtr FindAudioMat(const std::string& name);
  /// Empty when the pooled source was destroyed meanwhile.
  Ref<AudioSource> GetAudioSource(const std::string& prefab);
  void RecycleAudioSource(AudioSource& source);

  Ref<AssetHandle> mixer_handle_;
  Ref<AudioMixerAsset> audio_mixer_asset_;
  Ref<AudioMono> audio_mono_;
  std::shared_ptr<const AudioConfig> config_;
  Readiness readiness_ = Readiness::Waiting;
  /// Counts the readings, so that only the newest is taken.
  uint64_t config_version_ = 0;
  std::unordered_map<std::string, AudioMaterialPtr> audio_mats_;
  AudioArguments args_;
  std::vector<Ref<AudioSourceHandler>> handlers_;
  std::vector<Ref<AudioSource>> audio_source_pool_;
  /// The keys being posted, outermost first, and how many transitions the outermost has led to.
  std::vector<std::string> posting_;
  int transition_count_ = 0;
};

class AudioServiceProvider final : public Component, public IServiceProvider {
 public:
  void Register(Container& container) override;
  void Init(Container& container) override { container.Resolve<IAudioSystem>(); }
};

void RegisterAudioServiceTypes(TypeRegistry& types);

}  // namespace dusk::app
