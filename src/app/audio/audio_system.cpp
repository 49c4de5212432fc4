/*
 * Runs the audio service around the states: it reads the configuration in the background, takes
 * posts, and supplies the materials, outputs and sources that the states ask for. A post waits
 * while `readiness_` is `Waiting`, is dropped after a failure, and otherwise hands each state
 * listed for its key to `ApplyState`. Pushed arguments gather in `args_` until a post takes them
 * all. Sources go back to a pool together with their handlers.
 */
#include "app/audio/audio_system.h"

#include <algorithm>

#include "app/base/logger.h"
#include "app/resource/resource_system.h"
#include "engine/assets/asset_package.h"
#include "engine/container/framework.h"
#include "engine/core/text.h"
#include "engine/scene/loop/world.h"

namespace dusk::app {
namespace {

constexpr const char* kConfigLocation = "Audio/config.toml";

template <class T>
Ref<T> FindOrCreate(std::string name) {
  if (const Ref<T> found = SceneManager::FindComponent<T>()) return found;
  const Ref<SceneObject> object = SceneObject::Create(std::move(name));
  object->KeepAcrossScenes();
  return object->AddComponent<T>();
}

struct ConfigReading {
  std::shared_ptr<const AudioConfig> config;
  std::string error;
};

// Runs in the background, so a faulty configuration is handed back as a text for the main thread
// to log, with `config` left null.
ConfigReading ReadConfig(const std::string& text) {
  try {
    return {.config = std::make_shared<AudioConfig>(AudioConfig::InitConfig(text))};
  } catch (const std::runtime_error& error) {
    return {.error = error.what()};
  }
}

}  // namespace

void AudioSystem::Init(Container& container) {
  FindOrCreate<AudioListener>("AudioListener");
  audio_mono_ = FindOrCreate<AudioMono>("AudioMono");
  // `readiness_` starts as `Waiting`, so posts made before this event wait as well.
  container.Listen(ResourceEvents::OnInitializeSuccess, *this, Action([this] { LoadConfig(); }));
  // At quit no service is released, and an argument may hold this one.
  World::Current().on_quit.Add(*this, [this] { args_.clear(); });
}

void AudioSystem::Reset() {
  if (audio_mono_) audio_mono_->GetSceneObject().Destroy();
  if (mixer_handle_) mixer_handle_->Release();
  args_.clear();
}

void AudioSystem::LoadConfig() {
  // The new handle is taken before the earlier one is released, so the mixer asset is never
  // without a handle during a reload.
  const auto earlier = std::exchange(mixer_handle_, Assets::LoadAssetSync<AudioMixerAsset>(AudioMixerAsset::kLocation));
  audio_mixer_asset_ = mixer_handle_->Get<AudioMixerAsset>();
  if (earlier) earlier->Release();

  // Raised before the text is loaded, so even a failed load outdates a reading still under way:
  // when reading 1 arrives after the count has reached 2, it is dropped.
  const uint64_t version = ++config_version_;
  const OptionalText text = Assets::LoadText(kConfigLocation);
  if (!text) return OnConfigRead(nullptr, "it cannot be loaded");
  // During a reload the configuration in use keeps serving posts; they wait only when there is
  // none yet.
  if (!config_) readiness_ = Readiness::Waiting;
  World::Current().RunInBackground([text = *text] { return ReadConfig(text); },
                                   [self = Weak<AudioSystem>(this), version](ConfigReading reading) {
                                     if (!self || self->config_version_ != version) return;
                                     self->OnConfigRead(std::move(reading.config), reading.error);
                                   });
}

/// After a failure the earlier configuration, if there is one, stays.
void AudioSystem::OnConfigRead(std::shared_ptr<const AudioConfig> config, const std::string& error) {
  if (config) {
    for (const std::string& fault : config->passed_over)
      TessalLogger::LogWarning(Format("{0}: {1}", kConfigLocation, fault));
    config_ = std::move(config);
  } else {
    LogError(Format("\"{0}\" is not used: {1}", kConfigLocation, error));
  }
  readiness_ = config_ ? Readiness::Ready : Readiness::Failed;
}

void AudioSystem::Post(const std::string& key, const AudioArguments& texts) {
  if (readiness_ == Readiness::Waiting) {
    if (const Ref<Framework> application = Framework::Instance()) application->StartRoutine(PostEventAsync(key, texts));
  } else if (readiness_ == Readiness::Ready) {
    // Texts come after what was pushed: "a" pushed and "b" posted give the arguments a, b.
    args_.insert(args_.end(), texts.begin(), texts.end());
    PostEventInternal(key);
  } else {
    args_.clear();
  }
}

Routine AudioSystem::PostEventAsync(std::string key, AudioArguments texts) {
  while (readiness_ == Readiness::Waiting) co_yield WaitForEndOfFrame();
  // Goes through `Post` again, because the wait may have ended in a failure, which drops the post.
  if (!IsEnded()) Post(key, texts);
}

void AudioSystem::PostEventInternal(const std::string& key) {
  // Emptied before any state runs, so a post made from within starts with no arguments left over.
  // An unknown key uses them up too.
  const AudioPost post{key, std::exchange(args_, {})};
  const auto* states = config_->event_triggers.Find(key);
  if (!states) return TessalLogger::LogWarning("Audio event not found -> " + key);

  if (posting_.empty()) transition_count_ = 0;
  posting_.push_back(key);
  // Also runs when a state throws. A key left in `posting_` would be taken for a cycle by later
  // transitions.
  const ScopeExit done([this] { posting_.pop_back(); });
  for (const AudioStatePtr& state : *states) ApplyState(post, state);
}

Ref<AudioMixerGroup> AudioSystem::FindOutput(const OptionalText& output) const {
  return output && audio_mixer_asset_ ? audio_mixer_asset_->FindAudioMixerGroup(*output) : nullptr;
}

AudioMaterialPtr AudioSystem::MaterialOf(AudioAsset& asset, AudioGroup& group) {
  const AudioMaterialFinder find = [this](const std::string& name) { return FindAudioMat(name); };
  // The asset's own material wins over the group's.
  const AudioMaterialPtr& own = asset.mat.Get(find);
  return own ? own : group.mat.Get(find);
}

AudioMaterialPtr AudioSystem::FindAudioMat(const std::string& name) {
  if (name.empty()) return nullptr;
  if (const auto cached = audio_mats_.find(name); cached != audio_mats_.end()) return cached->second;
  const std::string location = "Audio/" + name + ".toml";
  if (!Assets::HasLocation(location)) return nullptr;

  AudioMaterialPtr material;
  try {
    if (const OptionalText text = Assets::LoadText(location)) {
      material = std::make_shared<AudioMaterial>(AudioMaterial::ParseMat(name, *text));
      for (const std::string& fault : material->faults) TessalLogger::LogWarning(Format("{0}: {1}", location, fault));
    }
  } catch (const std::runtime_error& error) {
    throw std::runtime_error(Format("\"{0}\": {1}", location, error.what()));
  }
  // A null from a text that did not load is kept too, and not tried again. A missing location or a
  // parse error is not kept.
  return audio_mats_[name] = material;
}

Ref<AudioSource> AudioSystem::GetAudioSource(const std::string& prefab) {
  if (!prefab.empty())
    throw std::logic_error(Format("a source made from the prefab \"{0}\" is not implemented", prefab));
  if (!audio_mono_) return {};
  Ref<AudioSource> source;
  if (audio_source_pool_.empty()) {
    source = SceneObject::Create("AudioSource", audio_mono_->GetTransform())->AddComponent<AudioSource>();
  } else {
    source = audio_source_pool_.back();
    audio_source_pool_.pop_back();
    // The entry is already off the pool, so a destroyed source costs one sound and is not met
    // again.
    if (!source) return {};
    source->GetSceneObject().SetActive(true);
  }
  source->play_on_awake = false;
  // The handler counts the plays, so the source must not repeat by itself.
  source->loop = false;
  source->GetSceneObject().GetOrAddComponent<AudioSourceHandler>();
  return source;
}

void AudioSystem::RecycleAudioSource(AudioSource& source) {
  // A source that stood in the pool twice would be given to two sounds at once.
  if (std::ranges::find(audio_source_pool_, Ref<AudioSource>(source)) != audio_source_pool_.end()) return;
  source.GetSceneObject().SetActive(false);
  source.Stop();
  source.SetClip(nullptr);
  source.output_group = nullptr;
  // With 21 sources idle, the next one is destroyed instead of kept.
  if (audio_source_pool_.size() < kMaxIdleSources) {
    audio_source_pool_.emplace_back(source);
  } else {
    source.GetSceneObject().DestroyImmediate();
  }
}

void AudioServiceProvider::Register(Container& container) {
  // `Init` runs when the service is resolved, which `AudioServiceProvider::Init` brings about, and
  // `Reset` when it is released.
  container.Singleton<IAudioSystem, AudioSystem>()
      .OnAfterResolving([&container](AudioSystem& audio) { audio.Init(container); })
      .OnRelease([](AudioSystem& audio) { audio.Reset(); });
}

}  // namespace dusk::app
