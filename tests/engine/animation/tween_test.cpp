/*
 * Tests easing curves and the tweens, sequences and transform tweens that use them. Tweens run by
 * themselves once made: a test starts one, steps the world by frames of a chosen length, and
 * compares the value or the transform with one worked out by hand. The fixture's value is read and
 * written through callbacks, and a shared counter tells how often something completed.
 */
#include "engine/animation/animated_component.h"
#include "engine/animation/tween/transform_tweens.h"
#include "support/world_test.h"

namespace dusk {
namespace {

class TweenTest : public WorldTest {
 protected:
  TweenTest() : WorldTest({RegisterAnimationTypes}) {}

  // The two callbacks work on the fixture's own field, so tweens made here all share one value.
  // Linear easing keeps the expected numbers plain fractions of the way.
  Ref<Tween> ValueTo(float end, float duration) {
    return Tween::To<float>([this] { return value; }, [this](float now) { value = now; }, end, duration)
        ->SetEase(Ease::Linear);
  }

  float value = 0;
  int completions = 0;
  Action count = [this] { ++completions; };
  // Needs a running world, which the base class has set up before this member is initialised.
  Transform& body = SceneObject::Create("Body")->GetTransform();
};

TEST(Ease, CurvesHaveTheirKnownValuesAndNoJumps) {
  // Pairs of curve number and its value a quarter of the way in. Numbers outside the range, here
  // 99 and -1, give the same 0.4375 as curve 0, which is 1 - 0.75 * 0.75.
  const std::pair<int, float> at_a_quarter[] = {
      {0, 0.4375f},   {1, 0.25f},      {2, 0.07612f},  {3, 0.38268f},  {4, 0.14645f},  {5, 0.0625f},   {6, 0.4375f},
      {7, 0.125f},    {9, 0.57813f},   {13, 0.03125f}, {15, 0.7627f},  {18, 0.82322f}, {22, 0.06699f}, {24, 0.91161f},
      {25, 0.01197f}, {26, -0.06414f}, {28, -0.0997f}, {30, 0.47266f}, {32, 0.75f},    {99, 0.4375f},  {-1, 0.4375f}};
  for (const auto& [ease, expected] : at_a_quarter) EXPECT_NEAR(Eased(Ease(ease), 0.25f), expected, 1e-4) << ease;

  for (int ease = 0; ease < 36; ++ease) {
    for (float step = 0; step < 1000; ++step) {
      ASSERT_NEAR(Eased(Ease(ease), step / 1000), Eased(Ease(ease), (step + 1) / 1000), 0.05) << ease << " " << step;
    }
  }
}

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndEndsExactly) {
  const Ref<Tween> tween = ValueTo(0.3f, 1)->SetDelay(0.5f).OnComplete(count);
  Frames(1, 0.25f);
  // Changed while the delay still runs. The start is read after it, so half a second into the
  // tween the value is midway between 10.3 and 0.3, which is 5.3.
  value = 10.3f;
  Frames(3, 0.25f);
  EXPECT_FLOAT_EQ(value, 5.3f);
  Frames(4, 0.25f);
  // Compared exactly: the last step sets the end value itself and leaves no rounding error.
  EXPECT_EQ(value, 0.3f);
  EXPECT_EQ(completions, 1);
  // The reference reads as empty once the tween has ended, even though the test still holds it.
  EXPECT_FALSE(tween);
}

TEST_F(TweenTest, OneOfNoDurationCompletesInTheNextUpdateEvenWhileTimeStands) {
  Time::SetTimeScale(0);
  // The tween made inside the callback waits for the next frame, so the two values arrive in
  // separate frames.
  ValueTo(1, 0)->OnComplete([this] { ValueTo(2, 0); });
  EXPECT_EQ(value, 0);
  Frames();
  EXPECT_EQ(value, 1);
  Frames();
  EXPECT_EQ(value, 2);
}

TEST_F(TweenTest, YoyoRunsBackAndEndsWhereItBegan) {
  ValueTo(4, 1)->SetLoops(2, Tween::Loop::Yoyo).OnComplete(count);
  // Five quarters of a second are one whole run to 4 and a quarter of the way back, which is 3.
  // Both loops together count as one completion.
  Frames(5, 0.25f);
  EXPECT_EQ(value, 3);
  Frames(3, 0.25f);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, NeverCompletesWhenKilledOrphanedOrFailing) {
  const Ref<Tween> self_killing = ValueTo(1, 0)->OnComplete(count);
  // With no duration the tween would complete in the same update; the kill from its own callback
  // has to win over that.
  self_killing->OnUpdate([self_killing] { self_killing->Kill(); });
  TweenPosition(body, kUp, 0)->OnComplete(count);
  body.GetSceneObject().DestroyImmediate();
  ValueTo(1, 0.1f)->OnUpdate([] { throw std::runtime_error("broken"); }).OnComplete(count);
  Seconds(1);
  EXPECT_EQ(completions, 0);
  // The message appears once although many frames ran, so the first exception ends the tween.
  EXPECT_EQ(TakeErrors(), "broken\n");
}

TEST_F(TweenTest, SequenceStartsEachTweenFromWhereTheLastEnded) {
  const Ref<TweenSequence> sequence = TweenSequence::Start();
  sequence->Append(ValueTo(10, 0.1f)).AppendCallback(count).AppendInterval(0.1f).Append(ValueTo(20, 0.2f));
  // Appending a sequence to itself must add nothing; it still ends after 0.4 seconds.
  sequence->Append(sequence).OnComplete(count);
  // One long step passes the first tween, the callback and the pause, and goes 0.1 into the last
  // tween. Halfway from 10 to 20 is 15; a start read when the tween was made would give 10.
  Frames(1, 0.3f);
  EXPECT_NEAR(value, 15, 1e-3);
  EXPECT_EQ(completions, 1);
  Frames(1, 0.3f);
  EXPECT_EQ(value, 20);
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, TurnsTheShortWayAndWalksPathsAtAnEvenSpeed) {
  body.SetLocalEulerAngles({0, 0, 10});
  TweenLocalEulerAngles(body, {0, 0, 330}, 0.5f)->SetEase(Ease::Linear);
  TweenLocalPath(body, {{1, 0, 0}, {1, 3, 0}}, 0.5f, PathType::Linear)->SetEase(Ease::Linear);
  // From 10 to 330 degrees the short way is 40 degrees backwards, so half of it is -10, read as
  // 350. The path from the origin is 1 + 3 units long; half of that ends one unit up the second
  // leg, not at the corner.
  Frames(1, 0.25f);
  EXPECT_NEAR(body.LocalEulerAngles().z, 350, 1e-2);
  EXPECT_NEAR(glm::distance(body.LocalPosition(), Vector3(1, 1, 0)), 0, 1e-5);
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndComesToRest) {
  const Vector3 rest(5, 6, 7);
  body.SetLocalPosition(rest);
  TweenShake(body, 1, {2, 1, 0}, 10, 90);
  float farthest = 0;
  for (int frame = 0; frame < 61; ++frame) {
    Frames();
    farthest = std::max(farthest, glm::distance(body.LocalPosition(), rest));
    // The strength along z is 0, so that coordinate may not change at all.
    ASSERT_EQ(body.LocalPosition().z, 7);
  }
  EXPECT_GT(farthest, 0.2f);
  // The limit is the largest single strength, 2, not the length of (2, 1, 0), which is about 2.24.
  EXPECT_LE(farthest, 2);
  EXPECT_EQ(body.LocalPosition(), rest);
}

}  // namespace
}  // namespace dusk
