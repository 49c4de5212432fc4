/*
 * Writes a small content folder, simulates the asset package over it and starts the audio service,
 * so that tests can work with real files. A test usually calls `Configure` once and then `Post`,
 * which returns the sounds registered after a frame; the Lua global `audio` reaches the same
 * service as `audio_`.
 */
#pragma once
// The audio service over a plain content folder: a mixer, and one-second tones "a", "b" and "c".

#include "app/audio/audio_system.h"
#include "app/resource/resource_system.h"
#include "engine/assets/asset_package.h"
#include "engine/core/text.h"
#include "support/world_test.h"

namespace dusk::app {

class AudioFixture : public WorldTest {
 protected:
  static constexpr int kFrequency = 8000;

  AudioFixture() : WorldTest({RegisterAudioServiceTypes}) {
    // The files have to be there before the assets are simulated, and the service starts after
    // that.
    Write("Audio/AudioMixerAsset.json", R"({"type": "AudioMixerAsset", "audioMixers": [{"$asset": "Audio/Master"}]})");
    Write("Audio/Master.json", R"({"type": "AudioMixer", "Parameters": [{"Name": "Music"}, {"Name": "Effects"}],
      "Groups": [{"Path": "Master"}, {"Path": "Master/Background", "Volume": "Music"},
                 {"Path": "Master/Sound", "Volume": "Effects"}]})");
    for (const char* name : {"a", "b", "c"}) Write(Format("Sound/{0}.wav", name), Tone(1));
    Assets::Simulate();
    audio_ = StartServices<AudioServiceProvider>().Resolve<IAudioSystem>().As<AudioSystem>();
    Lua("audio = Native.Tessal.Services.AudioService.Api.Facade.AudioSystem.That");
  }

  /// 400 Hz at half the full level.
  static std::string Tone(int seconds) {
    AudioSamples tone{1, kFrequency, {}};
    // A step of 0.1 pi gives 20 samples a period, and 8000 / 20 = 400 Hz.
    for (int i = 0; i < seconds * kFrequency; ++i)
      tone.values.push_back(RoundToInt<int16_t>(16384 * std::sin(i * 0.1 * kPi)));
    return EncodeWav(tone);
  }

  void Write(const std::string& path, std::string_view bytes) {
    WriteFile(Folder() / ("package/content/" + path), bytes);
  }

  static void AnnouncePackage() { Container::Current()->Raise(ResourceEvents::OnInitializeSuccess); }

  // The file is written before the package is announced, because posts made earlier wait for the
  // configuration that follows the announcement.
  void Configure(std::string_view toml) {
    Write("Audio/config.toml", toml);
    AnnouncePackage();
    Frames();
  }

  /// Posts the key, runs a frame, and gives the clips of the registered sounds.
  std::string Post(const std::string& key) {
    audio_->PostEvent(key);
    Frames();
    return Sounds();
  }

  // Names are joined without a separator in the order of the handlers, so "ab" means two sounds,
  // `a` and then `b`.
  std::string Sounds() const {
    std::string names;
    for (const auto& sound : audio_->AudioSourceHandlers()) names += Replace(sound->AudioId(), "Sound/", "");
    return names;
  }

  Ref<AudioSourceHandler> Sound(size_t index = 0) const { return audio_->AudioSourceHandlers().at(index); }
  Ref<AudioMixer> Mixer() const { return audio_->GetAudioMixerAsset()->audio_mixers.at(0); }

  Ref<AudioSystem> audio_;
};

}  // namespace dusk::app
