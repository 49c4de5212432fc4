#pragma once
// Sound through OpenAL.

#include "engine/audio/audio_output.h"

namespace dusk {

/// The system's default device, for `SetAudioOutput`. Null when there is none: the game then runs silently.
std::shared_ptr<AudioOutput> OpenAudioDevice();

/// An output that mixes into memory, as fast as it is asked to.
class LoopbackOutput : public virtual AudioOutput {
 public:
  /// The next frames, in stereo.
  virtual AudioSamples Render(int frames) = 0;
};

/// Null when the library cannot do that.
std::shared_ptr<LoopbackOutput> OpenAudioLoopback(int frequency);

}  // namespace dusk
