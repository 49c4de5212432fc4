#pragma once
// Sounds from short descriptions, so that a game can do without recordings. The voices play together:
//
//   {"voices": [{"wave": "triangle", "notes": "C5 E5 - G5", "length": 0.12, "decay": 9},
//               {"wave": "noise", "pitch": 4000, "to": 300, "start": 0.1, "length": 0.3, "volume": 0.2}]}
//
// The sound: "rate" (22050 frames a second), "volume" (1), "length" (seconds; by default until the last voice ends).
// A voice:
//   "wave"               "sine" (the default), "triangle", "square", "saw" or "noise"; the triangle, square and
//                        saw are smoothed where they turn or jump, so that no overtone folds back above half the rate
//   "pitch", "to"        hertz or a note such as "F#4" (440), and where it glides to in each note
//   "notes"              instead of "pitch": notes one after another; "-" rests, "." holds, "C4+E4" is a chord
//   "start", "length"    seconds before the first note (0), and of each note (0.2)
//   "repeat"             how often all its notes are played (1)
//   "volume"             0.5
//   "attack", "release"  seconds in which a note swells (0.005) and, at its end, dies away (0.02)
//   "decay"              how fast it fades meanwhile: to 1/e in 1/decay seconds (0)

#include "engine/audio/audio_clip.h"

namespace dusk::pack {

/// Mono. A sound that would clip is scaled down to 1 dB under full scale, and one that "length" cuts short ends in a
/// quick fade. Throws a `BadValue` that names the field at fault.
AudioSamples Synthesise(const Value& description);

}  // namespace dusk::pack
