/*
 * Tests the audio service from a posted event to the rendered samples. Most tests write a
 * configuration, post events and compare the registered sounds, written as a string such as "abc",
 * with a `Completion` telling why a sound ended. The last ones open a loopback output and measure
 * the mix itself, since a registered sound says nothing about what is heard. Frame lengths are
 * chosen against the one-second tones, so that four steps of 0.25 s end a sound played once.
 */
#include "app/base/logger.h"
#include "audio_fixture.h"
#include "engine/core/types/json.h"
#include "engine/scene/instantiate.h"
#include "host/openal/openal_output.h"

namespace dusk::app {
namespace {

using testing::HasSubstr;

// Reasons are appended, so a second call would show as "finishfinish", and an empty string means
// that the sound has not ended yet.
struct Completion final : Object, ICallback {
  void Invoke(const std::string& reason) override { heard += reason; }
  std::string heard;
};

class Audio : public AudioFixture {
 protected:
  // The callback goes in as a pushed argument and belongs to the next post, so call this right
  // before the post to be watched.
  Ref<Completion> PushCompletion() {
    const auto completion = New<Completion>();
    audio_->PushValue(completion);
    return completion;
  }
};

TEST_F(Audio, PostsWaitForTheConfigurationAndEachTakesThePushedArguments) {
  // Pushed arguments come before those of the call: 7, x and y fill `{0}{1}{2}` to "7xy". The post
  // is made before there is a configuration and must keep its arguments until then.
  Lua("audio:PushInt(7); audio:PostEvent('Three', 'x', 'y')");
  Frames(3);
  Write("Sound/7xy.wav", Tone(1));
  Configure(R"(event = [{ name = "Three", states = [{ include = { bundle = "{0}", name = "{0}{1}{2}" } }] }])");
  EXPECT_EQ(Sounds(), "7xy");

  TessalLogger::SetEnableLog(true);
  // A post uses up the pushed arguments even when its event is unknown. If "lost" stayed behind,
  // the next post would have three arguments and would not fail.
  Lua("audio:PushArg('lost'); audio:PostEvent('Unknown')");
  EXPECT_THAT(TakeLogs(), HasSubstr("Audio event not found -> Unknown"));
  EXPECT_THAT(LuaError("audio:PostEvent('Three', 'x', 'y')"),
              testing::AllOf(HasSubstr(": the arguments must fill \""), HasSubstr(", got 2 of them")));
  Lua("audio:PushArg(true); audio:PushFloat(0.1); audio:PostEvent('Three', '!')");
  // The sound is registered at once, before its file is known to be missing; a frame later it is
  // gone again.
  EXPECT_EQ(Sounds(), "7xyTrue0.1!");
  Frames();
  EXPECT_EQ(Sounds(), "7xy");
}

TEST_F(Audio, BadFilesAreNamedAndABadConfigurationLeavesTheEarlierOne) {
  audio_->PostEvent("Play");
  Configure("[[event]");
  EXPECT_THAT(TakeErrors(), HasSubstr("\"Audio/config.toml\" is not used: line 1"));
  Assets::DefaultPackage().UnloadUnusedAssets();
  Configure(R"(event = [{ name = "Play", states = [{ include = { bundle = "x", name = "a" } }] },
                        { name = "Bad", states = [{ include = { bundle = "x", name = "b", mat = "bad" } }] },
                        { name = "Prefab", states = [{ include = { bundle = "x", name = "b", prefab = "p" } }] }])");
  // The post that was waiting when the broken file came is dropped with it, and is not played when
  // a good configuration follows.
  EXPECT_EQ(Sounds(), "");
  Assets::DefaultPackage().UnloadUnusedAssets();
  Configure("[[event]");
  EXPECT_NE(TakeErrors(), "");
  // The broken file leaves the earlier configuration in use, so `Play` still works.
  EXPECT_EQ(Post("Play"), "a");

  Write("Audio/bad.toml", "loop = ");
  EXPECT_THAT(LuaError("audio:PostEvent('Bad')"), HasSubstr("Audio/bad.toml"));
  EXPECT_THAT(LuaError("audio:PostEvent('Prefab')"), HasSubstr("not implemented"));
  Frames();
  EXPECT_EQ(Sounds(), "a");
  // The posts that failed leave no second source switched on beside the one that plays `a`.
  Lua("assert(not audio.AudioMono.Transform:GetChild(1).SceneObject.ActiveSelf)");
}

TEST_F(Audio, TheModeSaysWhatASecondPostDoes) {
  Write("Audio/two.toml", "max_count = 2");
  Configure(R"(
    group = [{ name = "pair", random = true, srcs = [{ name = "a", mode = "replace" }, { name = "b", mode = "REPLACE" }] }]
    event = [
      { name = "Default", states = [{ include = { bundle = "x", name = "a" } }] },
      { name = "Adopt", states = [{ output = "Master/Sound", include = { bundle = "x", name = "a" } }] },
      { name = "Break", states = [{ include = { bundle = "x", name = "a", mode = "Break" } }] },
      { name = "Replace", states = [{ include = { group = "pair" } }] },
      { name = "Override", states = [{ include = { bundle = "x", name = "{0}", group = "g", mode = "Override", mat = "two" } }] },
      { name = "Clear", states = [{ clear = true }] }])");
  // By default a second post of an asset keeps the playing sound, with its setup id, and only
  // moves it to the new output.
  EXPECT_EQ(Post("Default"), "a");
  const int first = Sound()->SetupId();
  EXPECT_EQ(Post("Adopt"), "a");
  EXPECT_EQ(Sound()->SetupId(), first);
  EXPECT_EQ(Sound()->GetAudioSource()->output_group->Name(), "Sound");
  // `Clear` names no output, so it passes over a sound that plays on `Master/Sound`; hence the
  // explicit `Stop`. Further down it does clear a sound without an output.
  EXPECT_EQ(Post("Clear"), "a");
  Sound()->Stop(true);
  EXPECT_EQ(Post("Break"), "a");
  EXPECT_EQ(Post("Break"), "a");
  // `Break` starts a new sound on each post: the first takes `first` + 1 and the second `first` +
  // 2, as `Adopt` used up no id.
  EXPECT_EQ(Sound()->SetupId(), first + 2);
  EXPECT_FALSE(Sound()->GetAudioSource()->output_group);
  EXPECT_EQ(Post("Clear"), "");

  // In a group with the mode `Replace`, in any letter case, a post swaps to the other asset and
  // goes on from the time already played, so 0.25 s stays 0.25 s.
  std::string playing = Post("Replace");
  Frames(1, 0.25f);
  for (int i = 0; i < 4; ++i) {
    const std::string other = playing == "a" ? "b" : "a";
    EXPECT_EQ(playing = Post("Replace"), other);
    EXPECT_EQ(Sound()->Elapsed(), 0.25f);
  }
  Post("Clear");

  // `Override` lets sounds pile up until the material's `max_count` of 2, when the oldest gives
  // way: a, b, c leaves "bc".
  Lua("for _, name in ipairs{'a', 'b', 'c'} do audio:PostEvent('Override', name) end");
  EXPECT_EQ(Sounds(), "bc");
}

TEST_F(Audio, AGroupKeepsItsPlayingAssetAndNeverDrawsTheLastAgain) {
  Configure(R"(group = [{ name = "g", srcs = [{ name = "a" }, { name = "b" }, { name = "c" }] }, { name = "empty" }]
               event = [{ name = "Play", states = [{ include = { group = "g" } }, { include = { group = "empty" } }] }])");
  std::string last;
  // The draw is random, so many rounds are needed to catch a repeat. Within a round the second
  // post must return the asset still playing; the four steps then end it before the next draw.
  for (int i = 0; i < 20; ++i) {
    const std::string drawn = Post("Play");
    EXPECT_NE(std::exchange(last, drawn), drawn);
    EXPECT_EQ(Post("Play"), drawn);
    Frames(4, 0.25f);
    EXPECT_EQ(Sounds(), "");
  }
}

TEST_F(Audio, ExclusionsStopAndTagsReroute) {
  Write("Audio/m.toml", "");
  Configure(R"(
    group = [{ name = "g", src = { name = "a" } }]
    state = [{ name = "a", states = [{ include = { group = "g" }, output = "Master/Background" }] }]
    event = [
      { name = "All", states = [{ using = ["a", "unknown"], output = "Master/Sound", tag = "t", include = { bundle = "x", name = "b", mat = "m" } }, { transition = ["C"] }] },
      { name = "C", states = [{ output = "Master/Sound", include = { bundle = "x", name = "c" } }] },
      { name = "Group", states = [{ exclude = ["g"] }] },
      { name = "Mat", states = [{ exclude = ["m"] }] },
      { name = "Event", states = [{ exclude = ["C"] }] },
      { name = "Inline", states = [{ exclude = [{ bundle = "x", name = "b" }] }] },
      { name = "Elsewhere", states = [{ output = "Master/Sound", exclude = ["g"] }] },
      { name = "Untagged", states = [{ exclude = ["tag://t"] }] },
      { name = "Tag", states = [{ output = "Master/Sound", tag = "{0}", clear = true, exclude = ["tag://{0}"] }] },
      { name = "OnlyTag", states = [{ output = "Master/Sound", tag = "{0}", exclude = ["tag://{0}"] }] },
      { name = "Reroute", states = [{ output = "Master/Background", tag = "{0}" }, { output = "Master/Sound", clear = true }] }])");
  // `All` brings in `a` on `Master/Background` through the state it uses, `b` on `Master/Sound`
  // with tag, and `c` through the transition. `Elsewhere` names another output than that of `a`
  // and so stops nothing, and `Untagged` stops nothing because it has no tag itself. `Reroute`
  // first moves the tagged `b` to the background, so the clearing of `Master/Sound` that follows
  // only reaches `c`.
  const std::pair<const char*, const char*> cases[] = {{"Group", "bc"},  {"Mat", "ac"},        {"Event", "ab"},
                                                       {"Inline", "ac"}, {"Elsewhere", "abc"}, {"Untagged", "abc"},
                                                       {"Tag", "a"},     {"OnlyTag", "a"},     {"Reroute", "ab"}};
  for (const auto& [key, left] : cases) {
    EXPECT_EQ(Post("All"), "abc");
    // Fills `{0}` in the events that take their tag from the post.
    audio_->PushArg("t");
    EXPECT_EQ(Post(key), left) << key;
    // The forced stop empties the list, so that no case starts with sounds left by the one before.
    Lua("for _, sound in ipairs(audio.AudioSourceHandlers) do sound:Stop(true) end");
  }
}

TEST_F(Audio, ASoundRepeatsThenFinishesAndPostsItsTransition) {
  // At pitch 2 the one-second tone takes 0.5 s, and three rounds take 1.5 s, or six steps of 0.25
  // s. After five the sound still plays; the sixth finishes it and posts `B`.
  Write("Audio/thrice.toml", "loop = 3\npitch = { min = 2, max = 2 }");
  Configure(R"(event = [
    { name = "A", states = [{ include = { bundle = "x", name = "a", mat = "thrice" }, transition = ["B"] }] },
    { name = "B", states = [{ include = { bundle = "x", name = "b" }, transition = ["B"] }] }])");
  const auto completion = PushCompletion();
  Post("A");
  Frames(5, 0.25f);
  EXPECT_EQ(Sounds() + completion->heard, "a");
  Frames(1, 0.25f);
  EXPECT_EQ(Sounds() + completion->heard, "bfinish");
  // `B` names itself as its transition, so it is still playing after 5 s.
  Frames(20, 0.25f);
  EXPECT_EQ(Sounds(), "b");
}

TEST_F(Audio, ACycleOfTransitionsIsCut) {
  // The two events call each other within a single post, with no sound to wait for on the way. The
  // mode is `Override`, so a second round would show as "aa".
  Configure(R"(event = [
    { name = "A", states = [{ include = { bundle = "x", name = "a", mode = "Override" } }, { transition = ["B"] }] },
    { name = "B", states = [{ transition = ["A"] }] }])");
  EXPECT_EQ(Post("A"), "a");
  EXPECT_THAT(TakeErrors(), HasSubstr("A -> B -> A"));
}

TEST_F(Audio, AStoppedSoundLeavesAtOnceAndFadesOutUnlessForced) {
  Write("Audio/soft.toml", R"(loop = true
                              volume = 0.5
                              fade_in = { duration = 0.25, volume = 1 }
                              fade_out = { duration = 0.25 })");
  Configure(R"(event = [
    { name = "Play", states = [{ include = { bundle = "x", name = "a", mat = "soft" }, transition = ["Play"] }] },
    { name = "Stop", states = [{ clear = true, exclude = ["soft"] }] },
    { name = "Force", states = [{ clear = true, force = true }] }])");
  auto completion = PushCompletion();
  audio_->PostEvent("Play");
  const Ref<AudioSource> source = Sound()->GetAudioSource();
  Frames(1, 0.125f);
  // The fade runs from the material's volume 0.5 to 1 in 0.25 s, and halfway it stands at 0.75.
  EXPECT_EQ(source->Volume(), 0.75f);
  Frames(2, 0.125f);
  EXPECT_EQ(source->Volume(), 1);

  audio_->PostEvent("Stop");
  // The handler leaves the list and reports "break" at once, while the source plays on until its
  // fade is over. A broken sound does not post its transition, so `Play` does not come back.
  EXPECT_EQ(Sounds() + completion->heard, "break");
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_LT(source->Volume(), 1);
  Frames(2, 0.125f);
  EXPECT_FALSE(source->GetSceneObject().ActiveSelf());
  EXPECT_EQ(Sounds(), "");

  completion = PushCompletion();
  Post("Play");
  Seconds(5);
  // The source that faded out is used again, so `source` also shows how the forced stop treats the
  // new sound: it ends without a fade.
  ASSERT_EQ(Sound()->GetAudioSource(), source);
  audio_->PostEvent("Force");
  EXPECT_EQ(completion->heard, "break");
  EXPECT_FALSE(source->IsPlaying());

  // Here no frame lies between start and stop, and the source must be off after the one frame that
  // `Post` runs.
  audio_->PostEvent("Play");
  EXPECT_EQ(Post("Stop"), "");
  EXPECT_FALSE(source->GetSceneObject().ActiveSelf());
}

TEST_F(Audio, ThePoolKeepsTwentyOneSourcesAndReleasingDestroysThem) {
  Configure(R"(event = [{ name = "Play", states = [{ include = { bundle = "x", name = "a", mode = "Override" } }] }])");
  // 24 posts and the watched one make 25 sources under the owner. Once they have all ended, 21 are
  // kept and the other four destroyed.
  Lua("for i = 1, 24 do audio:PostEvent('Play') end");
  const auto completion = PushCompletion();
  Post("Play");
  const Ref<AudioMono> owner = audio_->GetAudioMono();
  EXPECT_EQ(owner->GetTransform().ChildCount(), 25);
  Seconds(1.1f);
  EXPECT_EQ(owner->GetTransform().ChildCount(), 21);
  EXPECT_EQ(completion->heard, "finish");

  Post("Play");
  Container::Current()->Terminate();
  Frames();
  // The reference tests false once its object is destroyed. The service must also have let go of
  // its assets, or the unloading below would leave some loaded.
  EXPECT_FALSE(owner);
  Assets::DefaultPackage().UnloadUnusedAssets();
  EXPECT_EQ(Assets::DefaultPackage().LoadedAssetCount(), 0);
}

TEST_F(Audio, MixerParametersFadeOneAtATime) {
  Configure(R"(event = [
    { name = "Fade", states = [{ output = "Master/Background", volume = { name = "Music", duration = 1, target = -200 } }] },
    { name = "Set", states = [{ output = "Master/Sound", volume = { name = "Effects" } }] }])");
  EXPECT_FALSE(audio_->GetAudioMixerAsset()->FindAudioMixerGroup("Master"));
  Frames(1, 0.25f);
  audio_->PostEvent("Fade");
  Frames(1, 0.25f);
  EXPECT_EQ(Mixer()->GetFloat("Music"), -40);
  // Setting `Effects` ends the running fade of `Music`, although it is another parameter: `Music`
  // stays at -40 for the next 2 s.
  Lua("audio:PushFloat(5); audio:PostEvent('Set'); frames(8, 0.25)");
  EXPECT_EQ(Mixer()->GetFloat("Music"), -40);
  EXPECT_EQ(Mixer()->GetFloat("Effects"), 5);
  Lua("audio:PostEvent('Fade'); frames(8, 0.25)");
  // The target is -200, but the value stops at -80.
  EXPECT_EQ(Mixer()->GetFloat("Music"), -80);
  // A pushed integer is refused as a volume; it is not converted.
  EXPECT_THAT(LuaError("audio:PushInt(5); audio:PostEvent('Set')"), HasSubstr("a float"));
}

TEST_F(Audio, SceneComponentsPostAndMute) {
  Configure(R"(event = [{ name = "Play", states = [{ include = { bundle = "x", name = "a" } }] }])");
  // The limit itself counts as muted: at -60 the child's source is disabled, at -59.9 it is
  // enabled. In the second round `Play` keeps the sound that is already there, so one `a` remains.
  for (const auto& [volume, heard] : {std::pair(-60.0f, false), {-59.9f, true}}) {
    Mixer()->SetFloat("Effects", volume);
    const auto object = Instantiate(*ReadTemplate(ParseJson(R"({"children": [{"components": [{"type": "AudioSource"}]}],
      "components": [{"type": "PostAudioEvent", "key": "Play"},
                     {"type": "MuteAudioSource", "path": "Master/Sound", "param": "Effects"}]})")));
    EXPECT_EQ(object->GetComponentInChildren<AudioSource>()->Enabled(), heard);
    EXPECT_EQ(Sounds(), "a");
  }
}

TEST_F(Audio, APostedSoundIsHeardAndAMutedGroupIsSilent) {
  const auto output = OpenAudioLoopback(kFrequency);
  ASSERT_TRUE(output);
  SetAudioOutput(output);
  const auto peak = [&] {
    output->Render(1024);  // Changes of gain are smoothed.
    // At 8000 Hz the 400 Hz tone has a period of 20 frames, so 100 frames surely hold a peak.
    return std::ranges::max(output->Render(100).values);
  };
  Configure(R"(event = [
    { name = "Play", states = [{ output = "Master/Sound", include = { bundle = "x", name = "a" } }] },
    { name = "Volume", states = [{ output = "Master/Sound", volume = { name = "Effects" } }] },
    { name = "Stop", states = [{ output = "Master/Sound", clear = true }] }])");
  // Dithering, and the tail that hides the click of a stop, stay under -66 dB.
  constexpr int kSilence = 16;
  EXPECT_LE(peak(), kSilence);
  Post("Play");
  const int full = peak();
  EXPECT_GT(full, 8000);

  Lua("audio:PushFloat(-20); audio:PostEvent('Volume'); frames()");
  // -20 dB is a factor of 10^(-20 / 20) = 0.1. The tolerance is needed because the peaks come from
  // a dithered mix.
  EXPECT_NEAR(peak(), full / 10.0, 50);
  Lua("audio:PushFloat(-80); audio:PostEvent('Volume'); frames()");
  EXPECT_LE(peak(), kSilence);
  Lua("audio:PushFloat(0); audio:PostEvent('Volume'); frames()");
  EXPECT_NEAR(peak(), full, 50);
  Post("Stop");
  EXPECT_LE(peak(), kSilence);
}

TEST_F(Audio, SoundsThatStartTogetherAreLimitedAndNotClipped) {
  const auto output = OpenAudioLoopback(kFrequency);
  ASSERT_TRUE(output);
  SetAudioOutput(output);
  Configure(R"(event = [{ name = "Play", states = [{ include = { bundle = "x", name = "a", mode = "Override" } }] }])");
  // Eight tones at half the full level, in step, add up to four times full scale.
  for (int i = 0; i < 8; ++i) audio_->PostEvent("Play");
  Frames();
  const AudioSamples mixed = output->Render(kFrequency / 2);
  EXPECT_GT(std::ranges::max(mixed.values), 30000);
  // A sine that peaks at full scale spends a seventh of its time near it; clipped, this one would spend two thirds.
  const auto near_full = std::ranges::count_if(mixed.values, [](int16_t value) { return std::abs(value) >= 32000; });
  EXPECT_LT(near_full, std::ssize(mixed.values) / 6);
}

TEST(AudioOutput, AStoppedSoundFadesOutRatherThanClicks) {
  constexpr int kRate = 44100;
  const auto output = OpenAudioLoopback(kRate);
  ASSERT_TRUE(output);
  // A second of 441 Hz at half the full level, each step of which is at most a sixteenth of its height.
  auto tone = std::make_shared<AudioSamples>(AudioSamples{1, kRate, {}});
  for (int i = 0; i < kRate; ++i) tone->values.push_back(RoundToInt<int16_t>(16384 * std::sin(i * 0.02 * kPi)));
  const auto largest_step = [](const AudioSamples& mixed) {
    int step = 0;
    // The two channels alternate in the samples, so a step of one channel is the distance to the
    // value two places back.
    for (size_t i = 2; i < mixed.values.size(); i += 2)
      step = std::max(step, std::abs(mixed.values[i] - mixed.values[i - 2]));
    return step;
  };
  // Cut short near its height, once from the start and once started further on.
  for (const float time : {0.0f, 0.2f}) {
    const AudioVoice voice{.id = 1, .samples = tone, .time = time, .gain = 1, .pitch = 1, .loop = false};
    output->Present({&voice, 1});
    AudioSamples mixed = output->Render(2048 + 25);
    for (int frame = 0; frame < 4; ++frame) {
      // `Present` takes the whole list of voices, so an empty list is what stops the tone. The
      // four short renders are joined to the first one, because the click would lie at the seam.
      output->Present({});
      const AudioSamples more = output->Render(kRate / 60);
      mixed.values.insert(mixed.values.end(), more.values.begin(), more.values.end());
    }
    // Without this check, silence would pass the test of the steps too.
    EXPECT_GT(std::ranges::max(mixed.values), 8000);
    // The tone's own largest step is about 16384 * 0.02 * pi = 1029, so 1100 leaves hardly any
    // room for a jump.
    EXPECT_LT(largest_step(mixed), 1100);
    EXPECT_LE(std::ranges::max(output->Render(kRate / 60).values), 16) << "the stopped sound is still heard";
  }
}

TEST(AudioOutput, SoundsThatFadeOutGiveWayToNewOnesWhenTheDeviceHasNoMoreSources) {
  constexpr int kRate = 44100;
  const auto output = OpenAudioLoopback(kRate);
  ASSERT_TRUE(output);
  auto tone = std::make_shared<AudioSamples>(AudioSamples{1, kRate, {}});
  for (int i = 0; i < kRate; ++i) tone->values.push_back(RoundToInt<int16_t>(16384 * std::sin(i * 0.02 * kPi)));
  // More voices than the library has sources, then as many others in their place.
  constexpr int kCrowd = 300;
  const auto crowd = [&](uint64_t first) {
    std::vector<AudioVoice> voices;
    // With a gain of 1 / 300 each, the voices in step add up to one tone at its normal level. They
    // loop, so none of them frees its source by ending.
    for (uint64_t id = first; id < first + kCrowd; ++id) voices.push_back({id, tone, 0, 1.0f / kCrowd, 1, true});
    return voices;
  };
  output->Present(crowd(1));
  EXPECT_GT(std::ranges::max(output->Render(2048).values), 1000);
  // The ids from 1001 on share none with the first crowd, so the old voices all stop in the same
  // call in which the new ones ask for sources.
  output->Present(crowd(1001));
  // This stretch may still hold the old voices fading out; only the next one shows whether the new
  // ones are heard.
  output->Render(2048);
  EXPECT_GT(std::ranges::max(output->Render(2048).values), 1000) << "the new voices wait for the old ones";
}

}  // namespace
}  // namespace dusk::app
