/*
 * Tests decoding and measuring of sound files, and then playback by sources as seen through their
 * state and the voices sent to the output. The file tests build small WAV texts in memory and read
 * one Ogg file from disk. The source tests need no sound device: frames of a chosen length move
 * the playback time, and a recording output stands in where gain and position have to be seen.
 */
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/core/types/json.h"
#include "support/world_test.h"

namespace dusk {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

/// A mono file of another format, made by changing the header of a 16-bit one.
std::string Wav(char format, char bits, const std::string& data) {
  // With no samples the encoder gives just the header, whose fixed offsets are changed here: 20 is
  // the format, 34 the bits of a sample, 40 the size of the data. Only the lowest byte of the size
  // is set, so the data must stay below 256 bytes.
  std::string file = EncodeWav({1, 8000, {}});
  file[20] = format;
  file[34] = bits;
  file[40] = static_cast<char>(data.size());
  // Comes last because it shifts the offsets used above. The extra chunk holds one byte and a
  // padding byte, so a reader has to skip unknown chunks and round odd sizes up.
  return file.insert(12, "LIST\1\0\0\0x\0"s) + data;
}

TEST(AudioFiles, EveryWavWidthBecomesSixteenBits) {
  // Eight-bit samples are unsigned with the middle at 0x80, so 0xC0 is 64 above it and becomes 64
  // * 256 = 16384.
  EXPECT_THAT(DecodeAudio(Wav(1, 8, "\x00\x80\xC0"s)).values, ElementsAre(-32768, 0, 16384));
  // The fifth byte is half a sample and is dropped.
  EXPECT_THAT(DecodeAudio(Wav(1, 16, "\x01\x02\xFF\xFF\x07"s)).values, ElementsAre(513, -1));
  // Only the upper two of the three bytes count.
  EXPECT_THAT(DecodeAudio(Wav(1, 24, "\xAA\x00\xC0"s)).values, ElementsAre(-16384));
  // Floats are scaled by 32767, and values beyond 1 are held at the limit instead of wrapping
  // round.
  EXPECT_THAT(DecodeAudio(Wav(3, 32, "\x00\x00\x80\xBF\x00\x00\x00\x41"s)).values, ElementsAre(-32767, 32767));
}

TEST(AudioFiles, MalformedOnesAreRefused) {
  // In turn: nothing, a bare Ogg mark, an unsupported format, samples of 0 bits, a header cut
  // within its format chunk, no channels, and no frequency.
  for (const std::string& file : {""s, "OggS and no more"s, Wav(2, 16, "ab"), Wav(1, 0, "ab"),
                                  Wav(1, 16, "").substr(0, 36), EncodeWav({0, 8000, {}}), EncodeWav({1, 0, {}})}) {
    EXPECT_THROW(DecodeAudio(file), std::runtime_error);
  }
}

TEST(AudioFiles, LevelsAreMeasuredChannelByChannel) {
  // A left channel of a square wave at half the full level, a right one clipped at both ends, and silence.
  const AudioLevels stereo = MeasureLevels({2, 8000, {16384, 32767, -16384, -32768, 16384, 32767, -16384, -32768}});
  EXPECT_THAT(stereo.peak, ElementsAre(testing::FloatNear(-6.02f, 0.01f), testing::FloatNear(0, 0.01f)));
  EXPECT_THAT(stereo.rms, ElementsAre(testing::FloatNear(-6.02f, 0.01f), testing::FloatNear(0, 0.01f)));
  EXPECT_EQ(stereo.clipped, 4);
  const AudioLevels silent = MeasureLevels({1, 8000, {0, 0}});
  EXPECT_THAT(silent.peak, ElementsAre(-std::numeric_limits<float>::infinity()));
  // Even without samples there is one entry for each channel.
  EXPECT_EQ(MeasureLevels({1, 8000, {}}).rms.size(), 1);
}

TEST(AudioFiles, OggIsDecoded) {
  // A quarter of a second of 440 Hz at half the full level.
  const std::optional<std::string> ogg = ReadFile(TEST_FOLDER "/tone.ogg");
  if (!ogg) FAIL() << "tone.ogg cannot be read";
  const AudioSamples tone = DecodeAudio(*ogg);
  ASSERT_EQ(tone.frequency, 8000);
  ASSERT_EQ(tone.Frames(), 2000);
  // The first two places lie close to a trough of the wave and the third, after 82.5 periods, at a
  // zero crossing. The wide tolerance allows for lossy compression.
  for (const size_t i : {505U, 1014U, 1500U})
    EXPECT_NEAR(tone.values[i], 16384 * std::sin(static_cast<double>(i) * 2 * kPi * 440 / 8000), 1500);
}

struct RecordingOutput final : AudioOutput {
  // Copies the voices, since the span only views the caller's data. Each call replaces the list,
  // so it holds the latest state and not a history.
  void Present(std::span<const AudioVoice> now) override { voices.assign(now.begin(), now.end()); }
  std::vector<AudioVoice> voices;
};

class AudioSources : public WorldTest {
 protected:
  AudioSources() : WorldTest({RegisterAudioTypes}) {
    source_ = Spawn<AudioSource>("Speaker");
    // 200 values in two channels at 100 Hz last exactly one second, so playback times in the tests
    // are also fractions of the clip.
    source_->SetClip(New<AudioClip>(AudioSamples{2, 100, std::vector<int16_t>(200)}));
    Lua("source = Native.SceneObject.Find('Speaker'):GetComponent(Native.AudioSource)");
  }

  Ref<AudioSource> source_;
};

TEST_F(AudioSources, TimeFollowsUnscaledFramesAndPitchWithoutADevice) {
  // Time stands still for the world, yet playback moves by the real frame length times the pitch:
  // 0.5 + 3 * 0.25 * 0.5 = 0.875. Reaching the end stops the source and returns it to 0, while a
  // looping one wraps: nine quarters leave 0.25. Play resumes after a pause but restarts a source
  // that is already playing. A one-shot counts as playing until its second is over, and destroying
  // the clip ends playback.
  Lua(R"(
    Native.Time.TimeScale = 0
    source.PlaybackTime = 0.25; source:Play(); frames(1, 0.25); assert(source.PlaybackTime == 0.5)
    source:Pause(); frames(4, 0.25); assert(not source.IsPlaying and source.PlaybackTime == 0.5)
    source:Play(); source.Pitch = 0.5; frames(3, 0.25); assert(source.IsPlaying and source.PlaybackTime == 0.875)
    frames(1, 0.25); assert(not source.IsPlaying and source.PlaybackTime == 0)

    source.Loop, source.Pitch = true, 1
    source:Play(); frames(9, 0.25); assert(source.IsPlaying and source.PlaybackTime == 0.25)
    source:Play(); assert(source.PlaybackTime == 0)
    source.Enabled = false; source:Play(); assert(not source.IsPlaying)
    source.Enabled = true; assert(source.IsPlaying)

    source:Stop(); source:PlayOneShot(source.Clip); frames(3, 0.25); assert(source.IsPlaying)
    frames(1, 0.25); assert(not source.IsPlaying)
    source:Play(); source.Clip:Destroy(); frames(); assert(not source.IsPlaying))");
}

TEST_F(AudioSources, GroupsMultiplyGainAndPitchDownTheTree) {
  const auto output = std::make_shared<RecordingOutput>();
  SetAudioOutput(output);
  const auto mixer = ReadObject(ParseJson(R"({"type": "AudioMixer",
    "Parameters": [{"Name": "All", "Value": -20}, {"Name": "Music", "Value": -20}, {"Name": "Speed", "Value": 2}],
    "Groups": [{"Path": "Top", "Volume": "All"}, {"Path": "Top/Mus", "Volume": "All"},
               {"Path": "Top/Music", "Volume": "Music", "Pitch": "Speed"}]})"))
                         .As<AudioMixer>();
  // The group "Top/Mus" is there to show that the search wants the name "Music" and is not content
  // with its beginning.
  source_->output_group = mixer->FindMatchingGroups("Music").at(0);
  source_->SetVolume(0.5f);
  source_->Play();
  Frames(1, 0.125f);
  // Each -20 dB is a factor of 0.1, once for the parent and once for the group; with the source's
  // 0.5 that makes 0.005. The pitch of 2 turns a frame of 0.125 into 0.25 of playback.
  EXPECT_FLOAT_EQ(output->voices.at(0).gain, 0.005f);
  EXPECT_EQ(output->voices.at(0).time, 0.25f);

  EXPECT_TRUE(mixer->SetFloat("All", -80));
  EXPECT_FALSE(mixer->SetFloat("Unknown", 0));
  Frames();
  // At -80 dB the gain is exactly 0, not the 0.0001 that the formula would give.
  EXPECT_EQ(output->voices.at(0).gain, 0);

  World::Current().SetPaused(true);
  // No frame runs in between: pausing itself presents an empty list.
  EXPECT_TRUE(output->voices.empty());
}

}  // namespace
}  // namespace dusk
