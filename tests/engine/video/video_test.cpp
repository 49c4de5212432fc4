/*
 * Tests video from encoded bytes to a player in a running world. The codec tests encode grey
 * frames whose brightness tells their index, or read recorded fixtures, and check the order,
 * timing, seeking, colour, sound and failures of what the decoder returns. The player tests open
 * the same clips, advance the world by frames or seconds, and compare the picture in the texture,
 * the clock and the list of events. Opening takes effect in later frames, so those tests run some
 * before they look at the result.
 */
#include "engine/video/video_player.h"

#include <filesystem>

#include "engine/audio/audio_output.h"
#include "engine/core/system/files.h"
#include "support/world_test.h"

namespace dusk {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Frames per second of the encoded clips: frame n is shown from n / 10 s on, and the ten frames of
// the usual clip last one second.
constexpr int kRate = 10;

/// Frame `index` is flat grey, `index * 20` bright, so that a decoded frame tells which it is.
std::vector<Image> Frames(int count, int width = 32, int height = 16) {
  // The index may go up to 12, which gives 240; 13 would give 260, which does not fit a byte and
  // wraps to 4. Tests that derive from WorldTest have a Frames of their own that advances the
  // world, and inside them that one hides this function.
  std::vector<Image> frames;
  for (int index = 0; index < count; ++index) {
    const auto level = static_cast<uint8_t>(index * 20);
    frames.emplace_back(width, height, Pixel{level, level, level, 255});
  }
  return frames;
}

// Undoes the brightness of Frames. Rounding forgives a lossy codec an error of less than 10
// levels: 103 / 20 is 5.15 and still tells frame 5.
int Which(const Image& image) { return static_cast<int>(std::lround(image.At(image.Width() / 2, 1)[0] / 20.0)); }

std::shared_ptr<const std::string> Clip(int count = 10) {
  static const auto bytes = std::make_shared<const std::string>(EncodeVideo(Frames(count), kRate));
  return count == 10 ? bytes : std::make_shared<const std::string>(EncodeVideo(Frames(count), kRate));
}

// A file that cannot be read fails the test but does not end it: the caller goes on with an empty
// string.
std::string Fixture(const std::string& name) {
  std::optional<std::string> bytes = ReadFile(TEST_FOLDER "/" + name);
  if (!bytes) ADD_FAILURE() << name << " cannot be read";
  return bytes.value_or(std::string());
}

TEST(VideoCodecTest, FramesComeBackInOrderWithTheirTimes) {
  const auto decoder = OpenVideo(*Clip());
  EXPECT_EQ(decoder->Info().size, Vector2Int(32, 16));
  EXPECT_NEAR(decoder->Info().frame_rate, kRate, 0.01);
  // The tolerance is a little over one frame of 0.1 s, so a duration counted up to the start of
  // the last frame passes too.
  EXPECT_NEAR(decoder->Info().duration, 1.0, 0.11);
  std::vector<int> seen;
  while (std::optional<VideoFrame> frame = decoder->Next()) {
    // The size is read before the frame is added, so it is the index of this frame: the fourth is
    // expected at 3 * 0.1 s.
    EXPECT_NEAR(frame->time, seen.size() * 0.1, 1e-3);
    seen.push_back(Which(frame->image));
  }
  EXPECT_THAT(seen, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9));
  // Asking once more after the end gives nothing again.
  EXPECT_FALSE(decoder->Next());
}

// Frame 5 is shown from 0.5 to 0.6 s, so 0.55 gives 5, and 0.1, the very start of a frame, gives
// that frame. Times outside the clip are held to its first or last frame, and one that is no
// number counts as the start. One decoder serves all the cases, so it also has to seek backwards,
// and decoding must go on with the following frame.
TEST(VideoCodecTest, SeekGivesTheFrameShownThen) {
  const auto decoder = OpenVideo(*Clip());
  for (const auto& [time, expected] :
       std::vector<std::pair<double, int>>{{0.55, 5}, {0.1, 1}, {-3, 0}, {0.95, 9}, {1e30, 9}, {std::nan(""), 0}}) {
    decoder->Seek(time);
    const std::optional<VideoFrame> frame = decoder->Next();
    ASSERT_TRUE(frame) << time;
    EXPECT_EQ(Which(frame->image), expected) << time;
    if (expected < 9) EXPECT_EQ(Which(decoder->Next()->image), expected + 1) << time;
  }
}

// Rows 8 to 15 are made bright and the others stay black. Rows 14 and 2 are read because they lie
// well away from the border between the halves, where compression blurs.
TEST(VideoCodecTest, TheTopRowStaysOnTop) {
  std::vector<Image> frames = Frames(1);
  for (int x = 0; x < 32; ++x) {
    for (int y = 8; y < 16; ++y) frames[0].At(x, y) = {250, 250, 250, 255};
  }
  const std::optional<VideoFrame> frame = OpenVideo(EncodeVideo(frames, kRate))->Next();
  ASSERT_TRUE(frame);
  EXPECT_GT(frame->image.At(16, 14)[0], 200);
  EXPECT_LT(frame->image.At(16, 2)[0], 50);
}

// Nothing at all, plain text and a real clip cut off after 40 bytes must fail alike, with an error
// that says loading failed. The encoder refuses an empty list of frames and a rate of zero.
TEST(VideoCodecTest, WhatIsNoVideoIsALoadError) {
  for (const std::string& bytes : {std::string(), std::string("not a video at all"), Clip()->substr(0, 40)}) {
    try {
      OpenVideo(bytes);
      ADD_FAILURE() << "opened " << bytes.size() << " bytes";
    } catch (const VideoError& error) {
      EXPECT_TRUE(error.IsLoadError());
    }
  }
  EXPECT_THROW(EncodeVideo({}, kRate), VideoError);
  EXPECT_THROW(EncodeVideo(Frames(1), 0), VideoError);
}

TEST(VideoCodecTest, TheLibrarysCommentaryIsInformationInTheLog) {
  // Declared before the hook, which refers to it, so that it outlives the hook.
  std::vector<LogMessage> heard;
  const LogHook hook([&](const LogMessage& message) { heard.push_back(message); });
  std::string damaged = *Clip();
  // Turning over the first byte makes the file unreadable while most of it is still a video, which
  // gives the library something to say.
  damaged[0] = static_cast<char>(~damaged[0]);
  EXPECT_THROW(OpenVideo(damaged), VideoError);
  ASSERT_FALSE(heard.empty());
  for (const LogMessage& message : heard) {
    EXPECT_EQ(message.type, LogType::Log) << message.text;
    EXPECT_FALSE(message.text.empty() || message.text.ends_with('\n')) << message.text;
  }
}

/// A file from outside may be damaged anywhere, in its picture or its sound: it opens and decodes, or fails with a
/// `VideoError`.
TEST(VideoCodecTest, ADamagedFileDecodesOrFailsWithAVideoError) {
  for (const auto& [name, bytes, tries] :
       {std::tuple("the encoder's", *Clip(), 300), std::tuple("H.264 and AAC", Fixture("sound_h264_aac.mp4"), 150),
        std::tuple("VP9 and Opus", Fixture("sound_vp9_opus.webm"), 150)}) {
    SCOPED_TRACE(name);
    int failed = 0;
    // The step spreads the damage over the whole file, one byte per copy. Division rounds down, so
    // there may be more copies than asked for: 1000 bytes and 300 tries give a step of 3 and 334
    // copies. The step is at least 1, or a short file would never end the loop.
    for (size_t at = 0; at < bytes.size(); at += std::max<size_t>(1, bytes.size() / tries)) {
      std::string damaged = bytes;
      damaged[at] = static_cast<char>(~damaged[at]);
      try {
        const auto decoder = OpenVideo(damaged);
        decoder->Seek(0.5);
        // The limit keeps a damaged file from holding the test up with endless frames. An
        // exception of another type is not caught here and so fails the test.
        for (int frame = 0; frame < 40 && decoder->Next(); ++frame) {
        }
      } catch (const VideoError&) {
        ++failed;
      }
    }
    // Without a single failure the damage would not have reached anything that matters, and the
    // test would show little.
    EXPECT_GT(failed, 0);
  }
}

/// The levels of the sound from `from` to `to` seconds.
AudioLevels LevelsBetween(const AudioSamples& sound, double from, double to) {
  // Turns seconds into an index into interleaved stereo values. The cast comes before the doubling
  // so that the index is even and the range starts with a left value: 0.1 s at 48000 is frame
  // 4800, index 9600. The sound must have two channels and reach as far as the end asked for.
  const auto frame = [&](double seconds) { return static_cast<size_t>(seconds * sound.frequency) * 2; };
  return MeasureLevels({2, sound.frequency, {sound.values.begin() + frame(from), sound.values.begin() + frame(to)}});
}

/// Each holds a 1 kHz tone, at -6 dB on the left and -12 dB on the right, for its first second of two, as its writer
/// encoded it.
TEST(VideoCodecTest, TheSoundTrackIsDecodedInStepWithThePicture) {
  for (const char* name : {"sound_h264_aac.mp4", "sound_vp8_vorbis.webm", "sound_vp9_opus.webm"}) {
    SCOPED_TRACE(name);
    const auto decoder = OpenVideo(Fixture(name));
    const std::shared_ptr<const AudioSamples> sound = decoder->Sound();
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->channels, 2);
    EXPECT_EQ(sound->frequency, 48000);
    EXPECT_NEAR(static_cast<double>(sound->Frames()) / sound->frequency, 2, 0.05);
    // The window keeps clear of both ends of the tone. A sine's power lies 3 dB under its peak, so
    // peaks of -6 and -12 go with -9 and -15.
    const AudioLevels tone = LevelsBetween(*sound, 0.1, 0.9);
    // Lossy codecs overshoot a peak a little; the power of the tone they keep.
    EXPECT_NEAR(tone.peak[0], -6, 2);
    EXPECT_NEAR(tone.peak[1], -12, 2);
    EXPECT_NEAR(tone.rms[0], -9, 0.5);
    EXPECT_NEAR(tone.rms[1], -15, 0.5);
    // The silence is measured from 30 ms after the tone ends, which leaves out what a codec smears
    // past it.
    EXPECT_LT(LevelsBetween(*sound, 1.03, 1.95).peak[0], -50);
    // Where the tone ends, as near as the file's stamps tell, in milliseconds.
    size_t last = 0;
    // Finds the last loud value of the left channel, the louder of the two; frame * 2 skips the
    // right one. It has to lie within 10 ms of the first second's end.
    for (size_t frame = 0; frame < sound->Frames(); ++frame) {
      if (std::abs(sound->values[frame * 2]) > 4000) last = frame;
    }
    EXPECT_NEAR(static_cast<double>(last) / sound->frequency, 1, 0.01);
    // Reading the sound leaves the picture at its start.
    std::optional<VideoFrame> first = decoder->Next();
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->time, 0, 1e-3);
    // Starts at one for the frame already taken above.
    int frames = 1;
    while (decoder->Next()) ++frames;
    EXPECT_EQ(frames, 20);
  }
  // A clip encoded from pictures alone has no sound, and null says so.
  EXPECT_FALSE(OpenVideo(*Clip())->Sound());
}

/// Half a second of a 1 kHz tone at -6 dB in both channels, in Vorbis at 96 kHz: it is kept at half that rate, which
/// takes half the memory and sounds the same.
TEST(VideoCodecTest, ASoundTrackFinerThanAnOutputMixesIsKeptAtTheFinestThatOneDoes) {
  // The expected -9 is again the -6 dB peak less the 3 dB of a sine, now in both channels.
  const std::shared_ptr<const AudioSamples> sound = OpenVideo(Fixture("sound_96k_vorbis.webm"))->Sound();
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->frequency, 48000);
  EXPECT_NEAR(static_cast<double>(sound->Frames()) / sound->frequency, 0.5, 0.02);
  const AudioLevels tone = LevelsBetween(*sound, 0.05, 0.45);
  EXPECT_NEAR(tone.rms[0], -9, 0.5);
  EXPECT_NEAR(tone.rms[1], -9, 0.5);
}

/// Red, as each file's writer decodes it: an HD clip by the BT.709 matrix, and a full-range one over all the values,
/// told without a word in the log. The right half of the one with alpha is transparent.
TEST(VideoCodecTest, ColoursFollowTheStreamsMatrixRangeAndAlpha) {
  struct Case {
    const char* name;
    Pixel left;
    Pixel right;
  };
  // The expected reds differ a little from file to file, and each channel may be off by 2. In the
  // last case only the alpha changes from left to right: the colour is still there under the
  // transparent half.
  for (const Case& test : {Case{"red_bt709.mp4", {251, 0, 0, 255}, {251, 0, 0, 255}},
                           Case{"red_full_range.mp4", {254, 0, 0, 255}, {254, 0, 0, 255}},
                           Case{"alpha_vp9.webm", {253, 0, 0, 255}, {253, 0, 0, 0}}}) {
    SCOPED_TRACE(test.name);
    std::vector<std::string> logged;
    // The hook is in place before the file is opened, so that messages from opening and from
    // decoding are both caught.
    const LogHook hook([&](const LogMessage& message) { logged.push_back(message.text); });
    const auto decoder = OpenVideo(Fixture(test.name));
    int frames = 0;
    while (std::optional<VideoFrame> frame = decoder->Next()) {
      ++frames;
      // One point from each half of the picture, at x 8 and 56, checked in every frame.
      for (const auto& [x, expected] : {std::pair(8, test.left), std::pair(56, test.right)}) {
        const Pixel seen = frame->image.At(x, 18);
        for (int channel = 0; channel < 4; ++channel) {
          EXPECT_NEAR(seen[channel], expected[channel], 2) << "channel " << channel << " at x " << x;
        }
      }
    }
    EXPECT_EQ(frames, 3);
    EXPECT_THAT(logged, testing::IsEmpty());
  }
}

// Holds one player in a world and writes each of its events down as a number, type * 1000 + code,
// so that a whole history can be compared at once: 4000 is type 4 without a code, and 6100 is type
// 6 with code 100.
class VideoPlayerTest : public WorldTest {
 protected:
  VideoPlayerTest() : WorldTest({RegisterVideoTypes}) {
    player = Spawn<VideoPlayer>("Screen");
    player->on_event.Add([this](VideoPlayer&, MediaEventType type, MediaErrorCode code) {
      events.push_back(static_cast<int>(type) * 1000 + static_cast<int>(code));
    });
  }
  // The index of the frame now in the texture. There must be a texture, so tests call it only
  // after the player has opened something.
  int Shown() const { return Which(player->GetTexture()->GetImage()); }

  Ref<VideoPlayer> player;
  std::vector<int> events;
};

TEST_F(VideoPlayerTest, PlaysIntoItsTextureAndTellsTheEnd) {
  player->OpenClip(New<VideoClip>(*Clip()), true);
  // Opening does not finish within the call; its results arrive with the frames run next.
  EXPECT_FALSE(player->HasMetaData());
  Frames(2);
  ASSERT_TRUE(player->GetTexture());
  EXPECT_EQ(player->GetTexture()->Size(), Vector2(32, 16));
  EXPECT_THAT(events, ElementsAre(0, 1000, 2000, 3000));
  EXPECT_EQ(Shown(), 0);

  // It has played since the first frame, in which the file was opened.
  Seconds(0.51f);
  // The 33 are the two frames run above and 31 more, which is 0.51 s in sixtieths rounded up. At
  // 0.55 s the clip shows frame 5.
  EXPECT_NEAR(player->CurrentTime(), 33.0 / 60, 1e-4);
  EXPECT_EQ(Shown(), 5);
  EXPECT_TRUE(player->IsPlaying());
  Seconds(0.6f);
  // The clip's one second is over by now. The last picture stays, and the end is told once,
  // however many frames pass after it.
  EXPECT_EQ(Shown(), 9);
  EXPECT_TRUE(player->IsFinished());
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(events.back(), 4000);
  EXPECT_EQ(std::ranges::count(events, 4000), 1);

  // Playing a finished clip starts it from the beginning.
  player->Play();
  Frames(3);
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_EQ(Shown(), 0);
}

// Frame 7 covers 0.7 to 0.8 s. The clock keeps the 0.72 asked for instead of moving to the frame's
// start, and the second that passes afterwards changes nothing, as the player is still paused. The
// events lack the 2000 that a clip opened to play brings, and the seek adds 11000 and 12000.
TEST_F(VideoPlayerTest, PausedSeekShowsTheNewPicture) {
  player->OpenClip(New<VideoClip>(*Clip()), false);
  Frames(2);
  EXPECT_TRUE(player->IsPaused());
  EXPECT_EQ(Shown(), 0);
  player->Seek(0.72);
  EXPECT_TRUE(player->IsSeeking());
  Frames(2);
  EXPECT_FALSE(player->IsSeeking());
  EXPECT_EQ(Shown(), 7);
  EXPECT_DOUBLE_EQ(player->CurrentTime(), 0.72);
  EXPECT_THAT(events, ElementsAre(0, 1000, 3000, 11000, 12000));
  Seconds(1);
  EXPECT_EQ(Shown(), 7);
}

// After 1.35 s the clock has wrapped to about 0.35. The wrap is told neither as an end, 4000, nor
// as a seek, 11000.
TEST_F(VideoPlayerTest, ALoopStartsAgainWithoutFinishing) {
  player->loop = true;
  player->OpenClip(New<VideoClip>(*Clip()), true);
  Seconds(1.35f);
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_FALSE(player->IsFinished());
  EXPECT_LT(player->CurrentTime(), 0.5);
  EXPECT_EQ(std::ranges::count(events, 4000), 0);
  EXPECT_EQ(std::ranges::count(events, 11000), 0);
}

// Keeps the voices of the latest call only, so an empty list means silence now. They are copied
// because a span does not own what it shows.
struct HeardVoices final : AudioOutput {
  void Present(std::span<const AudioVoice> now) override { voices.assign(now.begin(), now.end()); }
  std::vector<AudioVoice> voices;
};

TEST_F(VideoPlayerTest, ItsSoundIsHeardInStepWithThePictureAtItsChannelsVolume) {
  const auto output = std::make_shared<HeardVoices>();
  SetAudioOutput(output);
  const auto mixer = New<AudioMixer>();
  // The volume is in decibels, and the Movie group names it as its own. A gain is 10 ^ (dB / 20):
  // -6 gives 0.501 and the -12 set later gives 0.251.
  mixer->parameters = {{"MovieVolume", -6}};
  mixer->SetGroups({{"Master"}, {"Master/Movie", "MovieVolume"}});
  player->output_group = mixer->FindMatchingGroups("Movie").front();
  player->loop = true;
  player->OpenClip(New<VideoClip>(Fixture("sound_vp9_opus.webm")), true);
  std::vector<uint64_t> runs;
  // One voice, at the picture's time and the channel's volume; a new run of it wherever the sound jumps.
  const auto heard = [&](const char* when) {
    SCOPED_TRACE(when);
    // Stops here when there is not exactly one voice, as the next lines read the first.
    if (output->voices.size() != 1) return ADD_FAILURE() << output->voices.size() << " voices";
    const AudioVoice& voice = output->voices[0];
    EXPECT_NEAR(voice.time, player->CurrentTime(), 1e-4);
    EXPECT_NEAR(voice.gain, 0.501, 0.001);
    EXPECT_EQ(voice.pitch, 1);
    EXPECT_NEAR(static_cast<double>(voice.samples->Frames()) / voice.samples->frequency, 2, 0.05);
    if (runs.empty() || runs.back() != voice.id) runs.push_back(voice.id);
  };
  Frames(2);
  heard("at the start");
  Seconds(0.5f);
  heard("half a second on");
  player->Pause();
  Frames(1);
  EXPECT_THAT(output->voices, testing::IsEmpty());
  player->Play();
  Frames(1);
  heard("played again");
  player->Seek(1.5);
  Frames(1);
  heard("sought");
  // The one frame run since the seek has already moved the clock on by a sixtieth of a second.
  EXPECT_NEAR(player->CurrentTime(), 1.5 + 1.0 / 60, 1e-4);
  // 1.5 s and 0.7 s more pass the end of the two-second file, so the clock is back at about 0.2.
  Seconds(0.7f);
  heard("looped");
  EXPECT_LT(player->CurrentTime(), 0.5);
  // The start, playing after the pause, the seek and the loop each begin a run; the check half a
  // second on finds the first run still going.
  EXPECT_EQ(runs.size(), 4u);
  mixer->SetFloat("MovieVolume", -12);
  Frames(1);
  ASSERT_EQ(output->voices.size(), 1u);
  EXPECT_NEAR(output->voices[0].gain, 0.251, 0.001);
  player->Stop();
  Frames(1);
  EXPECT_THAT(output->voices, testing::IsEmpty());
  // Closed within the same frame, so the sound asked for by Play must not come out.
  player->Play();
  player->Close();
  Frames(1);
  EXPECT_THAT(output->voices, testing::IsEmpty());
}

// Nothing was open before the first failure, so only the error is told. The second open first
// tells 5000 for the clip it replaces. A missing file and unreadable content end with the same
// code, and the logged text tells them apart.
TEST_F(VideoPlayerTest, FailuresAreToldWithTheirCodes) {
  player->OpenClip(New<VideoClip>("garbage"), true);
  Frames(2);
  EXPECT_THAT(TakeErrors(), HasSubstr("cannot be played"));
  EXPECT_THAT(events, ElementsAre(6100));
  EXPECT_FALSE(player->CanPlay());
  EXPECT_FALSE(player->GetTexture());

  events.clear();
  player->OpenFile(Folder() / "missing.mp4", true);
  Frames(2);
  EXPECT_THAT(TakeErrors(), HasSubstr("missing.mp4"));
  EXPECT_THAT(events, ElementsAre(5000, 6100));
}

// The second open succeeds with the file already deleted, so its bytes must come from memory. Once
// RemoveCache has dropped them, the third has to go to the disk and fails.
TEST_F(VideoPlayerTest, AFileIsKeptUntilItsCacheIsRemoved) {
  const std::string path = Folder() / "clip.mp4";
  WriteFile(path, *Clip());
  player->OpenFile(path, false);
  Frames(2);
  ASSERT_TRUE(player->HasMetaData());
  std::filesystem::remove(path);
  player->OpenFile(path, false);
  Frames(2);
  EXPECT_TRUE(player->HasMetaData());
  VideoPlayer::RemoveCache(path);
  player->OpenFile(path, false);
  Frames(2);
  EXPECT_FALSE(player->HasMetaData());
  EXPECT_THAT(TakeErrors(), HasSubstr("cannot be read"));
}

// The second open comes before any frame has run. The first clip is told only as closed, 5000, and
// its own events never follow; the three after that belong to the second, which is opened paused
// and therefore brings no 2000. Its three frames last 0.3 s.
TEST_F(VideoPlayerTest, OpeningAgainDropsWhatTheFirstWouldBring) {
  player->OpenClip(New<VideoClip>(*Clip()), true);
  player->OpenClip(New<VideoClip>(*Clip(3)), false);
  Frames(3);
  EXPECT_THAT(events, ElementsAre(5000, 0, 1000, 3000));
  EXPECT_NEAR(player->Duration(), 0.3, 0.11);
  player->Close();
  EXPECT_EQ(events.back(), 5000);
  EXPECT_FALSE(player->GetTexture());
}

TEST_F(VideoPlayerTest, ADestroyedPlayerLetsGoOfItsTextureWhileItsWorkerIsBusy) {
  player->OpenClip(New<VideoClip>(*Clip()), true);
  Frames(1);
  // A weak reference does not keep the texture alive, so it turns empty once the player and its
  // worker have let go.
  const Weak<Texture> texture = player->GetTexture();
  ASSERT_TRUE(texture);
  // Frames are being decoded as it goes; they are dropped when they come back.
  player->GetSceneObject().Destroy();
  Frames(3);
  EXPECT_FALSE(texture);
  // The fixture still holds this reference, but one to a destroyed object tests as false.
  EXPECT_FALSE(player);
}

}  // namespace
}  // namespace dusk
