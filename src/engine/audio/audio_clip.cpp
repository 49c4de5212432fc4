/*
 * Decodes WAV and Ogg Vorbis into interleaved 16-bit samples, writes such samples as WAV, and
 * measures their loudness. DecodeAudio picks the decoder by the leading bytes, and both decoders
 * pass CheckLayout before they produce samples. AudioClip checks the layout again, since its
 * samples may come from elsewhere, and then holds them in shared memory. Bad input is reported by
 * throwing.
 */
#include "engine/audio/audio_clip.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <bit>
#include <cmath>
#include <limits>

#include "engine/core/text.h"

namespace dusk {
namespace {

constexpr int kMaxFrequency = 384000;
/// About 25 minutes of stereo. A small Ogg file can claim any length.
constexpr size_t kMaxValues = size_t{1} << 27;
constexpr uint32_t kIntegerFormat = 1, kFloatFormat = 3, kExtensibleFormat = 0xFFFE;

void CheckLayout(int64_t channels, int64_t frequency) {
  if (channels != 1 && channels != 2) throw std::runtime_error(Format("a sound has {0} channels", channels));
  if (frequency < 1 || frequency > kMaxFrequency) throw std::runtime_error(Format("a sound has {0} Hz", frequency));
}

// Builds the number from its last byte down: 44 AC 00 00 gives 0xAC44, which is 44100. `size` must
// be at most 4 to fit the result.
uint32_t ReadLittle(std::string_view bytes, size_t offset, size_t size) {
  if (offset + size > bytes.size()) throw std::runtime_error("the WAV file is cut short");
  uint32_t number = 0;
  for (size_t i = size; i-- > 0;) number = number << 8 | static_cast<uint8_t>(bytes[offset + i]);
  return number;
}

void AppendLittle(std::string& bytes, size_t number, size_t size) {
  for (size_t i = 0; i < size; ++i) bytes += static_cast<char>(number >> (8 * i));
}

/// A chunk that claims more than the file has ends with the file, as those written to a stream do.
std::string_view FindChunk(std::string_view file, std::string_view name) {
  // The first 12 bytes are "RIFF", a size and "WAVE". Each chunk has an 8-byte header and is
  // padded to an even length, so one of 5 bytes at 12 is followed by the next at 12 + 8 + 5 + 1 =
  // 26.
  for (size_t offset = 12; offset + 8 <= file.size();) {
    const size_t size = ReadLittle(file, offset + 4, 4);
    if (file.substr(offset, 4) == name) return file.substr(offset + 8, size);
    offset += 8 + size + size % 2;
  }
  throw std::runtime_error(Format("the WAV file has no \"{0}\" chunk", name));
}

int16_t ToSample(uint32_t raw, uint32_t bits, bool is_float) {
  if (is_float) return RoundToInt<int16_t>(std::bit_cast<float>(raw) * 32767.0);
  // 8-bit samples are unsigned around 128: 128 becomes 0, 255 becomes 32512 and 0 becomes -32768.
  // Wider ones keep their top 16 bits, so 0x123456 in 24 bits becomes 0x1234.
  return static_cast<int16_t>(bits == 8 ? (raw - 128) << 8 : raw >> (bits - 16));
}

AudioSamples DecodeWav(std::string_view file) {
  const std::string_view header = FindChunk(file, "fmt ");
  uint32_t format = ReadLittle(header, 0, 2);
  // The extensible header keeps the real format in the first two bytes of its sub-format, at
  // offset 24.
  if (format == kExtensibleFormat) format = ReadLittle(header, 24, 2);
  const uint32_t channels = ReadLittle(header, 2, 2);
  const uint32_t frequency = ReadLittle(header, 4, 4);
  const uint32_t bits = ReadLittle(header, 14, 2);
  CheckLayout(channels, frequency);
  const bool is_float = format == kFloatFormat && bits == 32;
  // This leaves widths of 1 to 4 whole bytes, which ReadLittle can hold and the division below
  // needs.
  if (!is_float && (format != kIntegerFormat || bits == 0 || bits > 32 || bits % 8 != 0)) {
    throw std::runtime_error(Format("WAV format {0} with {1} bits is not supported", format, bits));
  }

  const std::string_view data = FindChunk(file, "data");
  const size_t width = bits / 8;
  // Rounds down to whole frames: 10 bytes of 16-bit stereo give 5 / 2 * 2 = 4 values, and the last
  // 2 bytes are dropped.
  std::vector<int16_t> values(data.size() / width / channels * channels);
  for (size_t i = 0; i < values.size(); ++i) values[i] = ToSample(ReadLittle(data, i * width, width), bits, is_float);
  return {static_cast<int>(channels), static_cast<int>(frequency), std::move(values)};
}

AudioSamples DecodeOgg(std::string_view file) {
  // The decoder is closed on each way out, including the throws below.
  const std::unique_ptr<stb_vorbis, void (*)(stb_vorbis*)> decoder(
      stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(file.data()),
                             Truncate(static_cast<double>(file.size())), nullptr, nullptr),
      stb_vorbis_close);
  if (!decoder) throw std::runtime_error("the Ogg file holds no readable Vorbis stream");
  const stb_vorbis_info info = stb_vorbis_get_info(decoder.get());
  CheckLayout(info.channels, info.sample_rate);

  AudioSamples samples{info.channels, static_cast<int>(info.sample_rate), {}};
  std::array<int16_t, 4096> block{};
  while (const int frames =
             stb_vorbis_get_samples_short_interleaved(decoder.get(), info.channels, block.data(), block.size())) {
    // The decoder counts frames, not values, so a full block of stereo is 2048 frames.
    samples.values.insert(samples.values.end(), block.begin(), block.begin() + ptrdiff_t{frames} * info.channels);
    if (samples.values.size() > kMaxValues) throw std::runtime_error("the Ogg file is too long");
  }
  return samples;
}

}  // namespace

AudioSamples DecodeAudio(std::string_view bytes) {
  if (bytes.starts_with("OggS")) return DecodeOgg(bytes);
  // The length is checked first because substr throws its own error when it starts past the end.
  if (bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WAVE") return DecodeWav(bytes);
  throw std::runtime_error("neither a WAV nor an Ogg file");
}

std::string EncodeWav(const AudioSamples& samples) {
  const auto channels = static_cast<size_t>(samples.channels);
  const auto frequency = static_cast<size_t>(samples.frequency);
  const size_t data_size = samples.values.size() * 2;
  std::string file = "RIFF";
  // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 8 + 16 for the format chunk and 8 for
  // the data header make 36.
  AppendLittle(file, 36 + data_size, 4);
  file += "WAVEfmt ";
  AppendLittle(file, 16, 4);
  AppendLittle(file, kIntegerFormat, 2);
  AppendLittle(file, channels, 2);
  AppendLittle(file, frequency, 4);
  // Bytes per second, then bytes per frame below: 44100 Hz in stereo gives 176400 and 4.
  AppendLittle(file, frequency * channels * 2, 4);
  AppendLittle(file, channels * 2, 2);
  AppendLittle(file, 16, 2);
  file += "data";
  AppendLittle(file, data_size, 4);
  for (const int16_t value : samples.values) AppendLittle(file, static_cast<uint16_t>(value), 2);
  return file;
}

// Levels are in decibels relative to 32768, so a peak of 16384 is about -6 and silence is minus
// infinity. Clipped values are counted over all channels together.
AudioLevels MeasureLevels(const AudioSamples& samples) {
  const auto channels = static_cast<size_t>(std::max(samples.channels, 1));
  std::vector<int> peaks(channels);
  std::vector<double> squares(channels);
  AudioLevels levels;
  for (size_t i = 0; i < samples.values.size(); ++i) {
    const int value = samples.values[i];
    peaks[i % channels] = std::max(peaks[i % channels], std::abs(value));
    squares[i % channels] += static_cast<double>(value) * value;
    if (value <= std::numeric_limits<int16_t>::min() || value >= std::numeric_limits<int16_t>::max()) ++levels.clipped;
  }
  const auto decibels = [](double level) { return static_cast<float>(20 * std::log10(level / 32768)); };
  // At least 1, so that empty samples give minus infinity rather than 0 / 0.
  const auto frames = static_cast<double>(std::max<size_t>(samples.values.size() / channels, 1));
  for (size_t channel = 0; channel < channels; ++channel) {
    levels.peak.push_back(decibels(peaks[channel]));
    levels.rms.push_back(decibels(std::sqrt(squares[channel] / frames)));
  }
  return levels;
}

AudioClip::AudioClip(AudioSamples samples) {
  CheckLayout(samples.channels, samples.frequency);
  // Drops the values of an incomplete last frame.
  samples.values.resize(samples.Frames() * static_cast<size_t>(samples.channels));
  // Must precede the move below, which takes the values away.
  tally_.Set(samples.values.size() * sizeof(int16_t));
  samples_ = std::make_shared<AudioSamples>(std::move(samples));
}

}  // namespace dusk
