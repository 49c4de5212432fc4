#include "host/openal/openal_output.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>
#include <map>

namespace dusk {
namespace {

/// What a mixer's 20 dB of boost needs.
constexpr float kMaxGain = 10;
/// Sounds that start together add up. The library is asked, whatever its own default, to lower the whole mix for a
/// moment rather than clip it.
constexpr std::array<ALCint, 3> kLimited = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
/// How many frames a stopped sound is kept, silent, for its fade to be mixed: some 50 ms at 60 frames a second, more
/// than one update of a device's mix.
constexpr int kFadingPresents = 3;

using Device = std::unique_ptr<ALCdevice, decltype([](ALCdevice* device) { alcCloseDevice(device); })>;
using Context = std::unique_ptr<ALCcontext, decltype([](ALCcontext* context) {
                                  if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
                                  alcDestroyContext(context);
                                })>;

class DeviceOutput : public virtual AudioOutput {
 public:
  DeviceOutput(Device device, const ALCint* attributes)
      : device_(std::move(device)), context_(device_ ? alcCreateContext(device_.get(), attributes) : nullptr) {}
  DeviceOutput(const DeviceOutput&) = delete;
  DeviceOutput& operator=(const DeviceOutput&) = delete;

  ~DeviceOutput() override {
    if (!IsOpen()) return;
    DeviceOutput::Present({});
    for (const Fading& fading : fading_) alDeleteSources(1, &fading.source.id);
    fading_.clear();
    for (const auto& [samples, buffer] : buffers_) alDeleteBuffers(1, &buffer);
  }

  bool IsOpen() const { return context_ != nullptr; }

  void Present(std::span<const AudioVoice> voices) override {
    if (alcGetCurrentContext() != context_.get()) alcMakeContextCurrent(context_.get());
    std::erase_if(fading_, [](Fading& fading) {
      if (--fading.presents > 0) return false;
      alDeleteSources(1, &fading.source.id);
      return true;
    });
    std::erase_if(sources_, [this, voices](const auto& entry) {
      if (std::ranges::find(voices, entry.first, &AudioVoice::id) != voices.end()) return false;
      Release(entry.second);
      return true;
    });
    // A source holds its samples, so no source that is left plays one of these.
    std::erase_if(buffers_, [](const auto& entry) {
      if (entry.first.expired()) alDeleteBuffers(1, &entry.second);
      return entry.first.expired();
    });
    for (const AudioVoice& voice : voices) {
      if (const auto found = sources_.find(voice.id); found != sources_.end()) {
        Adjust(found->second.id, voice);
      } else {
        Start(voice);
      }
    }
  }

 protected:
  ALCdevice* Handle() const { return device_.get(); }

 private:
  struct Source {
    ALuint id = 0;
    /// Keeps the buffer that the source plays.
    std::shared_ptr<const AudioSamples> samples;
  };
  struct Fading {
    Source source;
    int presents;
  };

  /// A sound cut off where it stands would click, so one that is still heard goes to silence first. The library
  /// smooths a change of gain over its next update; the source goes a few frames later, once that has been mixed.
  void Release(const Source& source) {
    ALint state = AL_STOPPED;
    ALfloat gain = 0;
    alGetSourcei(source.id, AL_SOURCE_STATE, &state);
    alGetSourcef(source.id, AL_GAIN, &gain);
    if (state != AL_PLAYING || gain <= 0) {
      alDeleteSources(1, &source.id);
      return;
    }
    alSourcef(source.id, AL_GAIN, 0);
    fading_.push_back({source, kFadingPresents});
  }

  static void Adjust(ALuint source, const AudioVoice& voice) {
    alSourcef(source, AL_GAIN, std::min(kMaxGain, voice.gain));
    alSourcef(source, AL_PITCH, voice.pitch);
    alSourcei(source, AL_LOOPING, voice.loop ? AL_TRUE : AL_FALSE);
  }

  /// When the device has no source to spare, the voice joins in once it has.
  void Start(const AudioVoice& voice) {
    const ALuint buffer = BufferOf(voice.samples);
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    bool made = alGetError() == AL_NO_ERROR;
    // Sounds on their way out give up their sources to one that starts.
    if (!made && !fading_.empty()) {
      for (const Fading& fading : fading_) alDeleteSources(1, &fading.source.id);
      fading_.clear();
      alGenSources(1, &source);
      made = alGetError() == AL_NO_ERROR;
    }
    if (!made) return;
    sources_[voice.id] = {source, voice.samples};
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_MAX_GAIN, kMaxGain);
    alSourcef(source, AL_SEC_OFFSET, voice.time);
    Adjust(source, voice);
    // An offset at the very end would start it over.
    if (voice.time * static_cast<float>(voice.samples->frequency) < static_cast<float>(voice.samples->Frames())) {
      alSourcePlay(source);
    }
  }

  ALuint BufferOf(const std::shared_ptr<const AudioSamples>& samples) {
    const auto [entry, is_new] = buffers_.try_emplace(samples);
    if (is_new) {
      alGenBuffers(1, &entry->second);
      alBufferData(entry->second, samples->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                   samples->values.data(), static_cast<ALsizei>(samples->values.size() * sizeof(int16_t)),
                   samples->frequency);
    }
    return entry->second;
  }

  Device device_;
  Context context_;
  std::map<uint64_t, Source> sources_;
  std::vector<Fading> fading_;
  std::map<std::weak_ptr<const AudioSamples>, ALuint, std::owner_less<>> buffers_;
};

template <class Function>
Function FindExtension(const char* name) {
  return reinterpret_cast<Function>(alcGetProcAddress(nullptr, name));
}

class MemoryOutput final : public DeviceOutput, public LoopbackOutput {
 public:
  explicit MemoryOutput(int frequency)
      : DeviceOutput(Device(FindExtension<LPALCLOOPBACKOPENDEVICESOFT>("alcLoopbackOpenDeviceSOFT")(nullptr)),
                     Attributes(frequency).data()),
        frequency_(frequency) {}

  AudioSamples Render(int frames) override {
    AudioSamples mixed{2, frequency_, std::vector<int16_t>(static_cast<size_t>(std::max(frames, 0)) * 2)};
    if (frames > 0)
      FindExtension<LPALCRENDERSAMPLESSOFT>("alcRenderSamplesSOFT")(Handle(), mixed.values.data(), frames);
    return mixed;
  }

 private:
  static std::array<ALCint, 9> Attributes(int frequency) {
    return {ALC_FORMAT_CHANNELS_SOFT,
            ALC_STEREO_SOFT,
            ALC_FORMAT_TYPE_SOFT,
            ALC_SHORT_SOFT,
            ALC_FREQUENCY,
            frequency,
            kLimited[0],
            kLimited[1],
            0};
  }

  int frequency_;
};

}  // namespace

std::shared_ptr<AudioOutput> OpenAudioDevice() {
  const auto output = std::make_shared<DeviceOutput>(Device(alcOpenDevice(nullptr)), kLimited.data());
  return output->IsOpen() ? output : nullptr;
}

std::shared_ptr<LoopbackOutput> OpenAudioLoopback(int frequency) {
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) return nullptr;
  const auto output = std::make_shared<MemoryOutput>(frequency);
  return output->IsOpen() ? output : nullptr;
}

}  // namespace dusk
