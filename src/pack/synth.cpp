/*
 * Adds waves up in one buffer of doubles and turns it into 16-bit samples at the end. A voice is
 * read first into what its notes share, then into a list of timed notes, and each note is rendered
 * on its own and added to the mix, so that notes and voices may overlap. The mix, which grows as
 * notes need it, and the time at which the last voice stops are carried from voice to voice.
 * Cutting and scaling come last, since the loudest level is known only once all notes are in.
 */
#include "pack/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "engine/core/maths/scalar.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "pack/fields.h"

namespace dusk::pack {
namespace {

// In seconds. It bounds a voice's running time as well as single fields, so a sound has at most
// 600 * 96000 frames.
constexpr double kLongest = 600;
constexpr double kHighestPitch = 96000;
/// 1 dB under full scale: a player's resampler overshoots a little between the samples of a loud clip.
constexpr double kCeiling = 0.891;
/// A "length" that cuts voices short ends them this fast, so as not to click.
constexpr double kCutSeconds = 0.005;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// What the notes of a voice share: `attack` and `release` in seconds, `decay` per second,
// `glide_to` in hertz, or empty where the pitch holds still.
struct Voice {
  Wave wave;
  double volume;
  double attack;
  double release;
  double decay;
  std::optional<double> glide_to;
};

// In hertz and seconds; `start` counts from the beginning of the sound, not of the voice.
struct Note {
  double pitch;
  double start;
  double length;
};

double Number(const Table& json, const char* key, double otherwise, double least, double most) {
  const double number = json.GetOr<double>(key, otherwise);
  // Written as a negation so that NaN, which fails both comparisons, is refused too. The default
  // passes through the same check.
  if (!(number >= least && number <= most)) throw BadValue(Format("{0}: it must be from {1} to {2}", key, least, most));
  return number;
}

double PitchOf(std::string_view name) {
  // The index of a letter is its semitones above C; the spaces stand for the black keys, which is
  // why a name that starts with a space is refused before the search.
  constexpr std::string_view kScale = "C D EF G A B";
  const size_t step = name.size() < 2 || name[0] == ' ' ? std::string_view::npos : kScale.find(name[0]);
  if (step == std::string_view::npos) throw BadValue("a note such as \"F#4\"", name);
  const int accidental = (name[1] == '#') - (name[1] == 'b');
  const int octave = ParseInt(name.substr(accidental == 0 ? 1 : 2)).value_or(-1);
  if (octave < 0 || octave > 9) throw BadValue("a note such as \"F#4\"", name);
  // A4, nine semitones above C4, is the reference. "F#4" gives (5 + 1 - 9) / 12 = -0.25 octaves,
  // so about 370 Hz.
  return 440 * std::exp2((static_cast<int>(step) + accidental - 9) / 12.0 + octave - 4);
}

double Pitch(const Table& json, const char* key) {
  const Value value = json.Get(key);
  return value.If<std::string>() ? PitchOf(*value.If<std::string>()) : Number(json, key, 440, 1, kHighestPitch);
}

Voice ReadVoice(const Table& json) {
  constexpr std::string_view kWaves[] = {"sine", "triangle", "square", "saw", "noise"};
  AllowOnly(json,
            {"wave", "pitch", "to", "notes", "start", "length", "repeat", "volume", "attack", "release", "decay"});
  const auto* wave = std::ranges::find(kWaves, json.GetOr<std::string>("wave", "sine"));
  if (wave == std::end(kWaves)) throw BadValue(Format("wave: there is no \"{0}\"", json.Get("wave")));
  // The index becomes the enumerator, so `kWaves` must keep the order of `Wave`.
  return {.wave = static_cast<Wave>(wave - kWaves),
          .volume = Number(json, "volume", 0.5, 0, 10),
          .attack = Number(json, "attack", 0.005, 0, kLongest),
          .release = Number(json, "release", 0.02, 0, kLongest),
          .decay = Number(json, "decay", 0, 0, 1000),
          .glide_to = json.Get("to").IsNil() ? std::nullopt : std::optional(Pitch(json, "to"))};
}

/// Also moves `end` to where the voice stops, rests included.
std::vector<Note> ReadNotes(const Table& json, double& end) {
  const double length = Number(json, "length", 0.2, 0.001, kLongest);
  const bool is_tune = !json.Get("notes").IsNil();
  std::vector<std::string> words = Split(is_tune ? json.Get<std::string>("notes") : "pitch", ' ');
  std::erase(words, "");

  std::vector<Note> notes;
  // Where the notes of the latest word begin, so that "." lengthens a whole chord. After "-"
  // nothing lies beyond it, and "." only prolongs the rest. It outlives a lap: a "." that opens a
  // repeat holds the last notes of the lap before.
  size_t sounding = 0;
  double time = Number(json, "start", 0, 0, kLongest);
  for (auto laps = static_cast<int>(Number(json, "repeat", 1, 1, 10000)); laps > 0; --laps) {
    for (const std::string& word : words) {
      if (word == ".") {
        for (size_t i = sounding; i < notes.size(); ++i) notes[i].length += length;
      } else {
        sounding = notes.size();
        for (const std::string& name : Split(word, '+')) {
          if (name != "-") notes.push_back({is_tune ? PitchOf(name) : Pitch(json, "pitch"), time, length});
        }
      }
      time += length;
      if (time > kLongest) throw BadValue("length: the sound is longer than ten minutes");
    }
  }
  end = std::max(end, time);
  return notes;
}

// A wave's jumps and corners, drawn sharp, hold overtones above half the rate, and those fold back as notes that do
// not belong. These two are what smooths a jump of 2 at phase 0, and a corner there, over the `step` (the phase's
// advance in a frame) on either side of it.
double SmoothedJump(double phase, double step) {
  // Runs from -1 at phase 0 up to 0 one step later, and from 0 up towards 1 just before the wrap.
  // Added to a square, it brings both sides of the jump to meet at 0.
  if (phase < step) {
    const double x = phase / step;
    return x + x - x * x - 1;
  }
  if (phase > 1 - step) {
    const double x = (phase - 1) / step;
    return x * x + x + x + 1;
  }
  return 0;
}

double SmoothedCorner(double phase, double step) {
  if (phase < step) {
    const double x = phase / step - 1;
    return -x * x * x / 3;
  }
  if (phase > 1 - step) {
    const double x = (phase - 1) / step + 1;
    return x * x * x / 3;
  }
  return 0;
}

/// `phase` is from 0 to 1, and moves on by `step` in a frame; noise takes a new level in each period.
double Level(Wave wave, double phase, double step, double noise) {
  // Half a period on, so that the helpers, which know only phase 0, also smooth the turn at phase
  // 0.5. That one goes the other way, hence the minus signs.
  const double half = std::fmod(phase + 0.5, 1.0);
  // A pitch above half the rate has a longer step; beyond 0.5 the stretches smoothed before and
  // after the wrap would overlap.
  step = std::min(step, 0.5);
  switch (wave) {
    case Wave::Sine: return std::sin(2 * std::numbers::pi * phase);
    case Wave::Triangle:
      return 1 - 4 * std::abs(phase - 0.5) + 4 * step * (SmoothedCorner(phase, step) - SmoothedCorner(half, step));
    case Wave::Square: return (phase < 0.5 ? 1 : -1) + SmoothedJump(phase, step) - SmoothedJump(half, step);
    case Wave::Saw: return 2 * phase - 1 - SmoothedJump(phase, step);
    case Wave::Noise: return noise;
  }
  return 0;
}

void Play(const Voice& voice, const Note& note, double rate, std::vector<double>& mix) {
  const auto first = static_cast<size_t>(std::llround(note.start * rate));
  const auto count = static_cast<size_t>(std::llround(note.length * rate));
  mix.resize(std::max(mix.size(), first + count));
  // A factor for each frame, so the pitch glides by equal ratios: from 4000 to 300 Hz it passes
  // about 1095 Hz halfway. Without "to" it is 1.
  const double glide = std::pow(voice.glide_to.value_or(note.pitch) / note.pitch, 1 / (note.length * rate));
  const double fade = std::exp(-voice.decay / rate);
  // Seeded by the note's first frame, so that the same description gives the same noise each time.
  std::mt19937 random(first);
  double step = note.pitch / rate, volume = voice.volume, phase = 0, noise = 0;
  for (size_t i = 0; i < count; ++i, step *= glide, volume *= fade) {
    // At least one frame, which avoids a division by zero. `swell` is 0 on the first frame and
    // `ebb` on the last, so even without attack or release a note starts and ends at silence. The
    // release lies within the note's length, not after it.
    const double swell = static_cast<double>(i) / std::max(voice.attack * rate, 1.0);
    const double ebb = static_cast<double>(count - i - 1) / std::max(voice.release * rate, 1.0);
    mix[first + i] += Level(voice.wave, phase, step, noise) * volume * std::min({swell, ebb, 1.0});
    phase += step;
    if (phase < 1) continue;
    // Takes off all whole periods, as a step may be longer than 1.
    phase -= std::floor(phase);
    noise = static_cast<double>(random()) / std::mt19937::max() * 2 - 1;
  }
}

}  // namespace

AudioSamples Synthesise(const Value& description) {
  const Table& json = detail::ToTable(description);
  AllowOnly(json, {"rate", "volume", "length", "voices"});
  // Whole, because the samples carry their frequency as an int and each frame count must agree
  // with it.
  const double rate = std::round(Number(json, "rate", 22050, 8000, 96000));
  std::vector<double> mix;
  double end = 0;
  const auto voices = json.Get<std::vector<Table>>("voices");
  // Silence needs its length; otherwise the length of no notes would be blamed.
  if (voices.empty() && json.Get("length").IsNil()) throw BadValue("voices: a sound needs a voice, or else a length");
  for (const Table& fields : voices) {
    const Voice voice = ReadVoice(fields);
    for (const Note& note : ReadNotes(fields, end)) Play(voice, note, rate, mix);
  }
  const auto frames = static_cast<size_t>(std::llround(Number(json, "length", end, 0.001, kLongest) * rate));
  if (frames < mix.size()) {
    // No more than the frames kept, or `frames - i` would wrap below zero: at 22050 a cut takes
    // 111 frames, but a length of 0.001 has 22. The last frame kept is multiplied by 0.
    const auto cut = std::min(frames, static_cast<size_t>(std::ceil(kCutSeconds * rate)));
    for (size_t i = 1; i <= cut; ++i) mix[frames - i] *= static_cast<double>(i - 1) / static_cast<double>(cut);
  }
  mix.resize(frames);

  const double volume = Number(json, "volume", 1, 0, 10);
  double peak = 0;
  for (const double level : mix) peak = std::max(peak, std::abs(level) * volume);
  // Only a peak above 1 is scaled down: one of 2 at volume 1 comes out at 0.891 of full scale,
  // while one of 0.95 stays as it is.
  const double scale = volume * (peak > 1 ? kCeiling / peak : 1) * INT16_MAX;
  AudioSamples samples{.channels = 1, .frequency = static_cast<int>(rate), .values = {}};
  for (const double level : mix) samples.values.push_back(RoundToInt<int16_t>(level * scale));
  return samples;
}

}  // namespace dusk::pack
