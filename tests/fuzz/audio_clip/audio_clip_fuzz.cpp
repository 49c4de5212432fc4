// Any bytes are refused as a WAV file, or give samples that survive being written and read again.

#include <cstdlib>

#include "engine/audio/audio_clip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (!bytes.starts_with("RIFF")) return 0;
  dusk::AudioSamples samples;
  try {
    samples = dusk::DecodeAudio(bytes);
  } catch (const std::runtime_error&) {
    return 0;
  }
  if (dusk::DecodeAudio(dusk::EncodeWav(samples)).values != samples.values) std::abort();
  return 0;
}
