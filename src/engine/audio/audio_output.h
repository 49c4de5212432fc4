#pragma once
// The back end that makes sounds heard. The engine keeps the time itself, so the game runs alike without one.

#include <span>

#include "engine/audio/audio_clip.h"

namespace dusk {

/// One sound, as it should be playing now.
struct AudioVoice {
  /// The same from frame to frame for as long as the sound runs on without a jump.
  uint64_t id;
  std::shared_ptr<const AudioSamples> samples;
  /// Seconds into the samples.
  float time;
  float gain;
  float pitch;
  bool loop;
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  /// Once a frame, and when the application pauses: starts the voices that are new, and stops those not listed.
  virtual void Present(std::span<const AudioVoice> voices) = 0;
};

/// The current world plays through `output` until it closes. Null takes the output away.
void SetAudioOutput(std::shared_ptr<AudioOutput> output);

/// For sounds that no `AudioSource` plays, such as a video's: an id for each run of one, and the voice to mix into
/// this frame beside the sources'. It is listed again in every frame in which it should be heard, before the frame
/// ends; the listener's volume and pause apply to it as to the sources.
uint64_t NewAudioVoiceId();
void MixAudioVoice(const AudioVoice& voice);

}  // namespace dusk
