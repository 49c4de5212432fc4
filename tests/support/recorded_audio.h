#pragma once
// An audio service that only notes the events that are posted to it.

#include "app/audio/audio_api.h"
#include "engine/container/framework.h"

namespace dusk {

struct RecordedAudio : Service, app::IAudioSystem {
  static Ref<RecordedAudio> AddTo(Container& services) {
    services.Singleton<app::IAudioSystem, RecordedAudio>();
    return services.Resolve<app::IAudioSystem>().As<RecordedAudio>();
  }

  Ref<app::AudioMixerAsset> GetAudioMixerAsset() const override { return {}; }
  void PushArg(const std::string&) override {}
  void PushInt(int) override {}
  void PushFloat(float) override {}
  void PushArg(bool) override {}
  void PushArg(const Ref<SceneObject>&) override {}
  void PostEvent(const std::string& key) override { posted += key + " "; }

  /// Each key with a blank after it.
  std::string posted;
};

}  // namespace dusk
