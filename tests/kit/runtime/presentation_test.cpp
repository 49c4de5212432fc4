/*
 * Tests what the player sees and hears: clips run by an animator, a button's clicks, and sounds
 * posted or played from stored descriptions. The animator tests share one object whose local x
 * shows how far a clip has got, and they advance time in quarter seconds. The sound tests name
 * clips on a component and then look at the recorded posts or at the audio sources in the scene.
 */
#include "engine/assets/asset_package.h"
#include "engine/core/types/json.h"
#include "engine/input/input.h"
#include "engine/ui/layer/ui_canvas.h"
#include "engine/ui/layer/ui_shape.h"
#include "kit/runtime/presentation/button.h"
#include "kit/runtime/presentation/content_animator.h"
#include "kit/runtime/presentation/content_sound.h"
#include "kit/runtime/presentation/sounds.h"
#include "runtime_test.h"
#include "support/recorded_audio.h"

namespace dusk::kit {
namespace {

/// Its clips take x from 0 to 1 in one second.
class AnimatorTest : public RuntimeTest {
 protected:
  AnimatorTest() {
    const std::string slide = R"({"$type": "AnimationClip", "Tracks": {"LocalPosition.x": [[0, 0], [1, 1]]}})";
    animator = Spawn<ContentAnimator>();
    ReadFields(*animator, ParseJson(R"({"clips": [{"name": "Slide", "clip": )" + slide + "}]}").As<Table>());
    // "Back" shares the clip of "Slide" but runs it from the end, and "Empty" has no clip at all.
    animator->clips.push_back({"Back", animator->clips[0].clip, true});
    animator->clips.push_back({"Empty", {}});
  }
  // Lets the given number of quarter seconds pass and returns x; 0 reads the current position
  // without running a frame.
  float After(int quarters) {
    Frames(quarters, 0.25f);
    return animator->GetTransform().LocalPosition().x;
  }

  Ref<ContentAnimator> animator;
};

TEST_F(AnimatorTest, ClipsRunByTheirModeAndDirection) {
  struct Case {
    const char* name;
    WrapMode mode;
    float after_one, after_five;
    bool goes_on;
  };
  // The second reading comes at 1.25 seconds: Default and Once have stopped at their ends, Loop is
  // 0.25 into its second pass, and PingPong is on the way back at 0.75.
  for (const Case& c :
       {Case{"Slide", WrapMode::Default, 0.25f, 1, false}, Case{"Back", WrapMode::Once, 0.75f, 0, false},
        Case{"Slide", WrapMode::Loop, 0.25f, 0.25f, true}, Case{"Slide", WrapMode::PingPong, 0.25f, 0.75f, true}}) {
    animator->Play(c.name, c.mode);
    EXPECT_FLOAT_EQ(After(1), c.after_one);
    EXPECT_FLOAT_EQ(After(4), c.after_five);
    EXPECT_EQ(animator->IsPlaying(), c.goes_on);
  }
  EXPECT_FALSE(animator->PlayAndWait("Empty") || animator->PlayAndWait("Unknown"));
}

TEST_F(AnimatorTest, ALoopCanBeLeftToFinishOrBeHeldAtEitherEnd) {
  animator->clips[0].clip->wrap_mode = WrapMode::Loop;
  const auto waiting = GlobalCoroutine::Run(animator->PlayAndWait("Slide"));
  // One and a half seconds leave the loop in the middle of its second pass, at 0.5.
  After(6);
  animator->Complete("Slide");
  // Complete neither jumps nor stops: the pass runs on from 0.5 to 0.75, and the waiting routine
  // is held until it reaches 1.
  EXPECT_FLOAT_EQ(After(1), 0.75f);
  EXPECT_FALSE(waiting.IsComplete());
  EXPECT_FLOAT_EQ(After(2), 1);
  EXPECT_TRUE(waiting.IsComplete());

  animator->Rewind("Slide");
  EXPECT_EQ(After(1), 0);
  animator->RewindEnd("Slide");
  // No frame runs here, so RewindEnd has to apply the end position by itself.
  EXPECT_EQ(After(0), 1);
  EXPECT_FALSE(animator->IsPlaying());

  // Destroying the object must also end a wait for its clip, or the routine would hang for good.
  const auto orphan = GlobalCoroutine::Run(animator->PlayAndWait("Slide"));
  animator->GetSceneObject().DestroyImmediate();
  Frames();
  EXPECT_TRUE(orphan.IsComplete());
}

TEST_F(AnimatorTest, AClipThatIsAskedForAgainFinishesItsPassFirst) {
  animator->CompleteAndPlay("Slide");
  After(2);
  animator->CompleteAndPlay("Slide");
  // The second request comes at 0.5. Three quarters later the clip has reached 1 and stays there
  // for that reading, instead of having wrapped to 0.25; the new pass shows from the next frame.
  EXPECT_FLOAT_EQ(After(3), 1);
  EXPECT_FLOAT_EQ(After(1), 0.25f);
}

TEST_F(AnimatorTest, ABodyStandsStillWithItsSpace) {
  AddPrefab<SpaceObject>("Chip")->GetSceneObject().AddComponent<ContentAnimator>()->clips = animator->clips;
  const auto space = OpenSpace();
  const auto chip = SpacePhysicalItem::NewWithBody<SpacePhysicalItem>("Chip");
  space->AddItem(*chip);
  space->SetTimeScale(0);
  ClipComponent::PlayClip(chip->body, "Slide");
  // Two seconds are twice the clip's length, so it can still be playing only because the space's
  // clock stands still.
  Seconds(2);
  EXPECT_TRUE(chip->body->GetComponent<ContentAnimator>()->IsPlaying("Slide"));
  space->SetTimeScale(1);
  Seconds(1.1f);
  EXPECT_FALSE(chip->body->GetComponent<ContentAnimator>()->IsPlaying());
}

TEST_F(AnimatorTest, ASamplerStopsShortOfTheLastFrame) {
  const auto sampler = animator->GetSceneObject().AddComponent<AnimationSampler>();
  sampler->SetRealTime(1);
  sampler->clip = animator->clips[0].clip;
  sampler->SetRealTime(5);
  // A time past the end is held just below 1, so that the last frame itself is never sampled.
  EXPECT_FLOAT_EQ(After(0), 0.9999f);
}

TEST_F(AnimatorTest, AButtonClicksOnlyWhenItIsReleasedOnItself) {
  const auto object = Ref<SceneObject>(animator->GetSceneObject());
  object->GetTransform().SetParent(Spawn<UiCanvas>("Canvas")->GetTransform(), false);
  object->AddComponent<UiShape>();
  animator->clips.push_back({"PressDown", animator->clips[0].clip});
  animator->clips.push_back({"Click", animator->clips[0].clip});
  const auto button = object->AddComponent<Button>();
  Scripts().Globals().Set("button", button);
  // The second SetAction has to replace the first; if both were kept, a click would also call
  // Lua's error.
  Lua("clicks = 0; button:SetAction(error); button:SetAction(function() clicks = clicks + 1 end)");
  Frames();

  const Vector2 on = button->RectTransform()->WorldRect().Center();
  // Touches down on the button, moves to the release point while still down, then lifts there,
  // with a frame after each so that the input is handled in order. The returned count is the total
  // so far, not that of this press.
  const auto press = [&](Vector2 release_at) {
    for (const auto& [point, down] : {std::pair{on, true}, {release_at, true}, {release_at, false}}) {
      Input::FeedTouch(0, point, down);
      Frames();
    }
    return Lua("return clicks").As<int>();
  };
  EXPECT_EQ(press(on + 300.0f), 0);
  EXPECT_FALSE(animator->IsPlaying());
  EXPECT_EQ(press(on), 1);
  EXPECT_TRUE(animator->IsPlaying("Click"));
  button->interactable = false;
  // The total stays at 1, as a button that is not interactable ignores the press.
  EXPECT_EQ(press(on), 1);
}

using SoundTest = RuntimeTest;

TEST_F(SoundTest, APathIsPostedAtMostOnceWithinTheLimiterDelay) {
  const auto audio = RecordedAudio::AddTo(StartServices<>());
  const auto sound = Spawn<ContentSound>();
  sound->clips = {{"Hit", "event:/Boom"}, {"Also", "event:/Boom"}, {"Mute", ""}};
  Frames(10);
  // "Hit" and "Also" share a path, so three rounds make six requests for it. Two posts come out,
  // which shows that the limit goes by path and not by clip name.
  for (int i = 0; i < 3; ++i) {
    for (const char* name : {"Hit", "Also", "Mute", "Unknown"}) sound->Play(name);
    Frames(1, 0.02f);
  }
  EXPECT_EQ(audio->posted, "Boom Boom ");
}

TEST_F(SoundTest, AStoredSoundPlaysItsClipThroughItsModifiers) {
  using namespace std::string_literals;
  // One second of 8-bit silence at 8 kHz.
  WriteFile(Folder() / "package/content/Match3/Sounds/Pop.wav",
            "RIFF\x64\x1f\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1f\0\0\x40\x1f\0\0\1\0\x08\0data\x40\x1f\0\0"s +
                std::string(8000, '\x80'));
  // Equal min and max leave the random modifiers a single possible value, so pitch and volume can
  // be compared exactly.
  WriteFile(Folder() / "package/content/Match3/Sounds.qs", R"({"items":{
      {"type":"Quenor.Sounds.SoundShuffle","ID":"pops","paths":{"Pop"},"modifiers":{
          {"type":"Quenor.Sounds.SoundPitchModifier","min":2,"max":2},
          {"type":"Quenor.Sounds.SoundVolumeModifier","min":0.5,"max":0.5}}},
      {"type":"Quenor.Sounds.Music","ID":"theme","path":"Pop"}}})");
  Assets::Simulate();
  const auto sound = Spawn<ContentSound>();
  sound->clips = {{"Hit", "pops"}, {"Theme", "theme"}, {"Lost", "nothing"}};
  Frames(10);
  for (const char* name : {"Hit", "Theme", "Lost"}) sound->Play(name);
  // The sources need not be there right after Play, so frames run until both are. "Lost" names no
  // stored sound and adds none.
  ASSERT_TRUE(RunUntil([] { return SceneManager::FindComponents<AudioSource>().size() == 2; }));
  // Set while the theme is already playing: its volume must drop to 0.25, while the shuffle keeps
  // the 0.5 of its modifier.
  SoundController::SetMusicVolumeMultiplier(0.25f);

  const auto sources = SceneManager::FindComponents<AudioSource>();
  EXPECT_TRUE(sources[0]->IsPlaying() && sources[0]->Pitch() == 2 && sources[0]->Volume() == 0.5f);
  EXPECT_TRUE(sources[1]->IsPlaying() && sources[1]->loop && sources[1]->Volume() == 0.25f);
}

}  // namespace
}  // namespace dusk::kit
