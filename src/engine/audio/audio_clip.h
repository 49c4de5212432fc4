#pragma once
// A sound, decoded whole when it is loaded.

#include <memory>

#include "engine/assets/asset.h"
#include "engine/core/memory_tally.h"

namespace dusk {

struct AudioSamples {
  /// 1 or 2, interleaved.
  int channels = 1;
  /// Frames a second.
  int frequency = 44100;
  std::vector<int16_t> values;

  size_t Frames() const { return values.size() / static_cast<size_t>(channels); }
};

/// Reads a WAV file (8, 16, 24 or 32-bit integers, or floats) or an Ogg Vorbis file. Throws for anything else.
AudioSamples DecodeAudio(std::string_view bytes);
/// As a 16-bit WAV file.
std::string EncodeWav(const AudioSamples& samples);

/// How loud samples are, one entry for each channel, in decibels under full scale; silence is minus infinity.
struct AudioLevels {
  std::vector<float> peak;
  std::vector<float> rms;
  /// Values at either end of the scale, in all channels: what a mix that clips is made of.
  size_t clipped = 0;
};

AudioLevels MeasureLevels(const AudioSamples& samples);

class AudioClip final : public Asset {
 public:
  /// Throws for a channel count or frequency that cannot be played.
  explicit AudioClip(AudioSamples samples = {});

  /// In seconds; 0 once destroyed.
  float Length() const { return static_cast<float>(samples_->Frames()) / static_cast<float>(Frequency()); }
  int Channels() const { return samples_->channels; }
  int Frequency() const { return samples_->frequency; }
  const std::shared_ptr<const AudioSamples>& Samples() const { return samples_; }

 private:
  void OnDestroy() override {
    samples_ = std::make_shared<AudioSamples>();
    tally_.Set(0);
  }

  std::shared_ptr<const AudioSamples> samples_;
  MemoryTally<AudioClip> tally_;
};

}  // namespace dusk
