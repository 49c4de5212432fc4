/*
 * Feeds touches, keys, text and wheel steps to Input by hand, lets frames pass, and checks what
 * each frame shows. Fed input waits for the next frame, so a check comes after Frames or Seconds.
 * The later tests add gestures and listen to the events that they raise from the same input.
 */
#include "engine/core/text.h"
#include "engine/input/gestures.h"
#include "support/world_test.h"

namespace dusk {
namespace {

class Inputs : public WorldTest {
 protected:
  Inputs() : WorldTest({RegisterInputTypes}) {}

  /// The touches of the next frame, each as its finger, the first letter of its phase, and its x.
  std::string NextTouches() {
    Frames();
    std::string text;
    for (const Touch& touch : Input::Touches()) {
      // The phase's number is the index into the letters, so their order must match the enum's.
      text += Format("{0}{1}{2} ", touch.finger_id, "BMSEC"[static_cast<int>(touch.phase)], touch.position.x);
    }
    return std::string(Trim(text));
  }

  // The finger rests at `from` for the whole time and reaches `to` only as it lifts; the last
  // frame lets the gestures see the release.
  void Stroke(Vector2 from, Vector2 to, float seconds) {
    Input::FeedTouch(0, from, true);
    Seconds(seconds);
    Input::FeedTouch(0, to, false);
    Frames();
  }
};

TEST_F(Inputs, StepsBetweenTwoFramesAreShownOneAFrame) {
  Input::FeedTouch(7, {1, 0}, true);
  Input::FeedTouch(7, {2, 0}, true);
  Input::FeedTouch(7, {3, 0}, true);
  Input::FeedTouch(7, {4, 0}, false);
  Input::FeedTouch(7, {5, 0}, true);
  Input::FeedTouch(2, {9, 0}, true);
  Input::FeedTouch(3, {9, 0}, false);
  EXPECT_EQ(Input::TouchCount(), 0);
  // Finger 7's two moves merge into one frame (x 3, not 2), but its press, release and second
  // press each take their own. Pressed again, it lists after finger 2. Finger 3 was never down, so
  // its release shows nothing.
  for (const char* expected : {"7B1 2B9", "7M3 2S9", "7E4 2S9", "2S9 7B5"}) EXPECT_EQ(NextTouches(), expected);
  Lua("local touch = Native.Input.Touches[2]; assert(touch.FingerId == 7 and touch.Position.x == 5)");

  Input::FeedFocusLost();
  EXPECT_EQ(NextTouches(), "2C9 7C5");
  EXPECT_EQ(NextTouches(), "");
}

TEST_F(Inputs, ThoseWhoJoinedTheInputPhaseFirstSeeTheNewFrame) {
  int seen = -1;
  // Joining the phase here is still late enough to find the touch already counted.
  World::Current().On(World::Phase::Input).Add([&] { seen = Input::TouchCount(); });
  Input::FeedTouch(0, {}, true);
  Frames();
  EXPECT_EQ(seen, 1);
}

TEST_F(Inputs, KeysAndTextLastOneFrame) {
  Input::FeedKey("Escape", true);
  Input::FeedKey("escape", false);
  Input::FeedText("你");
  Input::FeedKey("left", true);
  Input::FeedText("好");
  Frames();
  Lua(R"(
    local input = Native.Input
    assert(input.KeyWentDown("escape") and input.KeyWentUp("escape") and not input.IsKeyHeld("escape"))
    assert(input.IsKeyHeld("left") and input.TypedText == "你好"))");
  // Presses and text share one list in the order fed, and a release adds nothing: escape, 你, left,
  // 好.
  EXPECT_EQ(Input::Keystrokes()[2].key, "left");

  Input::FeedKey("left", true);
  Frames();
  EXPECT_TRUE(Input::IsKeyHeld("left"));
  // Feeding a held key again is a repeat: it adds a keystroke but does not count as going down.
  EXPECT_FALSE(Input::KeyWentDown("left") || Input::KeyWentDown("escape"));
  EXPECT_EQ(Input::Keystrokes().size(), 1);
}

// What keeps a screen at its touch rate: a key that is held, or one that was pressed and let go within the frame.
TEST_F(Inputs, AnyKeyIsHeldFromItsPressToItsRelease) {
  const auto held = [this] {
    Frames();
    return Lua("return Native.Input.IsAnyKeyHeld").As<bool>();
  };
  EXPECT_FALSE(held());
  Input::FeedKey("f1", true);
  Input::FeedKey("f1", false);
  EXPECT_TRUE(held());
  EXPECT_FALSE(held());
  Input::FeedKey("left shift", true);
  EXPECT_TRUE(held());
  EXPECT_TRUE(held());
  Input::FeedText("a");
  Input::FeedKey("left shift", false);
  EXPECT_FALSE(held());
}

TEST_F(Inputs, TheInterfaceTestGoesWithItsOwner) {
  const auto owner = SceneObject::Create();
  Input::AddInterfaceTest(*owner, [](Vector2 point) { return point.y > 100; });
  Input::FeedTouch(0, {0, 200}, true);
  Frames();
  EXPECT_TRUE(Input::IsTouchOverInterface());
  EXPECT_FALSE(Input::IsOverInterface({0, 50}));
  owner->DestroyImmediate();
  // The touch is still down at y 200, but the test that claimed it went with its owner.
  EXPECT_FALSE(Input::IsTouchOverInterface());
}

TEST_F(Inputs, TapsAreShortAndStillAndLongPressesStill) {
  Lua(R"(
    local object = Native.SceneObject("gestures")
    local tap, press = object:AddComponent(Native.TapGesture), object:AddComponent(Native.PressGesture)
    heard = ""
    for letter, event in pairs{t = tap.OnTapped, p = press.OnPressed, l = press.OnLongPressed, r = press.OnReleased} do
      event:Add(function() heard = heard .. letter end)
    end)");
  const auto heard = [this] { return Lua("local all = heard; heard = ''; return all").As<std::string>(); };
  Stroke({100, 100}, {105, 100}, 0.1f);
  // A tap is told between the press and the release. Moving 5 still taps, moving 30 does not, and
  // a full second makes a long press instead.
  EXPECT_EQ(heard(), "ptr");
  Stroke({100, 100}, {130, 100}, 0.1f);
  EXPECT_EQ(heard(), "pr");
  Stroke({100, 100}, {100, 100}, 1);
  EXPECT_EQ(heard(), "plr");

  Input::FeedTouch(1, {300, 300}, true);
  Stroke({100, 100}, {100, 100}, 0.1f);
  Input::FeedTouch(1, {300, 300}, false);
  Frames();
  // With another finger down the stroke is no tap, and both fingers together give one press and
  // one release.
  EXPECT_EQ(heard(), "pr");
}

TEST_F(Inputs, TwoFingersMoveScaleAndTurn) {
  const auto gesture = Spawn<DragPinchGesture>();
  gesture->min_pointers = 2;
  std::string heard;
  gesture->on_started.Add([&] { heard += "s"; });
  gesture->on_transformed.Add([&] { heard += "t"; });
  gesture->on_completed.Add([&] { heard += "c"; });
  Input::FeedTouch(0, {0, 100}, true);
  Input::FeedTouch(0, {100, 100}, true);
  Frames(2);
  Input::FeedTouch(1, {200, 100}, true);
  Frames();
  // One finger's drag is below the minimum of two, and the second finger's arrival alone starts
  // nothing.
  EXPECT_EQ(heard, "");

  Input::FeedTouch(1, {100, 300}, true);
  Frames(2);
  // The fingers go from (100, 100) and (200, 100) to (100, 100) and (100, 300). Their middle moves
  // from (150, 100) to (100, 200), their distance doubles from 100 to 200, and the line between
  // them turns from 0 to 90 degrees.
  EXPECT_EQ(gesture->DeltaPosition(), Vector2(-50, 100));
  EXPECT_FLOAT_EQ(gesture->DeltaScale(), 2);
  EXPECT_FLOAT_EQ(gesture->DeltaRotation(), 90);
  Input::FeedTouch(0, {100, 100}, false);
  Frames();
  EXPECT_EQ(heard, "stc");
}

TEST_F(Inputs, TheWheelPinchesWithoutTouching) {
  const auto gesture = Spawn<DragPinchGesture>();
  float scale = 1;
  gesture->on_transformed.Add([&] { scale *= gesture->DeltaScale(); });
  Input::FeedPointer({300, 400});
  for (int i = 0; i < 3; ++i) {
    Input::FeedWheel(1);
    Frames();
    EXPECT_EQ(Input::TouchCount(), 0);
    // The wheel stands in for two pointers that the gesture sees and the touch count does not; a
    // frame without a wheel step drops them.
    EXPECT_EQ(gesture->PointerCount(), 2);
  }
  Frames();
  EXPECT_EQ(gesture->PointerCount(), 0);
  // Three steps of 1.1 multiply to 1.331.
  EXPECT_NEAR(scale, 1.331f, 1e-4);
  EXPECT_NEAR(gesture->ScreenPosition().x, 300, 1e-3);
}

}  // namespace
}  // namespace dusk
