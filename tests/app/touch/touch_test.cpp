/*
 * Feeds fingers, pointer and wheel into the input and checks the gestures that TouchMgr reports,
 * then covers ray casts against touchable objects and the lock on input. The fixture subscribes to
 * the gesture events from Lua and writes each as its name and arguments, giving only the x of a
 * position. Next runs one frame and returns the events of that frame alone. Gestures depend on the
 * length of a frame as well as on movement, so the seconds passed to Next matter.
 */
#include "app/touch/lock_input.h"
#include "app/touch/touch_mgr.h"
#include "app/touch/touch_system.h"
#include "support/world_test.h"

namespace dusk::app {
namespace {

class Touches : public WorldTest {
 protected:
  Touches() : WorldTest({RegisterTouchTypes}) {
    Lua(R"(
      mgr = Native.SceneObject("Camera"):AddComponent(Native.TouchMgr)
      heard = {}
      for name in ("FingerDown FingerUp DragStart DragUpdate DragStop PinchStart PinchUpdate PinchStop InputClick "
                   .. "PullStart PullUpdate PullEnd"):gmatch("%a+") do
        mgr["On" .. name]:Add(function(...)
          local words = {name}
          for _, value in ipairs{...} do
            words[#words + 1] = type(value) == "table" and ("%.0f"):format(value.x) or tostring(value)
          end
          heard[#heard + 1] = table.concat(words, " ")
        end)
      end)");
  }

  // Calling this again for a finger that is already down moves it.
  static void Down(int finger, float x) { Input::FeedTouch(finger, {x, 100}, true); }
  static void Up(int finger, float x) { Input::FeedTouch(finger, {x, 100}, false); }
  /// The events of the next frame, with the x of each position.
  std::string Next(float seconds = 0.05f) {
    Frames(1, seconds);
    return Lua("local all = table.concat(heard, ', '); heard = {}; return all").As<std::string>();
  }
};

TEST_F(Touches, ATapClicks) {
  Down(0, 100);
  Up(0, 102);
  EXPECT_EQ(Next(), "FingerDown 100");
  // Down and up were fed before the same frame but are reported one frame apart. The click gives
  // the place of release, since a travel of 2 is too small for a drag.
  EXPECT_EQ(Next(), "InputClick 102, FingerUp");
  EXPECT_THAT(LuaError("return mgr.Touch0"),
              testing::HasSubstr("TouchMgr.Touch0: the object must have a finger down, got one with none down"));
}

TEST_F(Touches, TravelStartsADragWhoseOffsetGrows) {
  Down(0, 100);
  EXPECT_EQ(Next(), "FingerDown 100");
  Down(0, 120);
  // This frame lasts only 5 milliseconds, and the move to 120 does not start a drag yet. The next
  // frame does, and names 120 as the start.
  EXPECT_EQ(Next(0.005f), "");
  Down(0, 130);
  EXPECT_EQ(Next(), "DragStart 120 false, DragUpdate 120 130 10");
  // The finger rests at 130, yet the offset grows from 10 to 20: each frame adds the distance of
  // 10 from the start.
  EXPECT_EQ(Next(), "DragUpdate 120 130 20");
  Lua("assert(mgr.IsClickPrevented and mgr.IsTouchDown and mgr.Touch0.x == 130 and #mgr.Touches == 1)");
  Up(0, 140);
  // The stop names 130, the last place held, and not the 140 at which the finger was lifted.
  EXPECT_EQ(Next(), "DragStop 130, FingerUp");
  Lua("assert(not mgr.IsClickPrevented)");
}

TEST_F(Touches, ALongTapStartsADragOnlyWhenAllowed) {
  Lua("mgr.longTapStartsDrag = false");
  Down(0, 100);
  EXPECT_EQ(Next(), "FingerDown 100");
  EXPECT_EQ(Next(0.8f), "");
  Lua("mgr.longTapStartsDrag = true");
  // The flag true marks a drag started by holding still, and the offset is 0 because the finger
  // has not moved.
  EXPECT_EQ(Next(), "DragStart 100 true, DragUpdate 100 100 0");
}

TEST_F(Touches, APinchTurnsIntoADragWhenAFingerLeavesOrJoins) {
  Down(0, 100);
  Down(1, 300);
  // A pinch reports the middle and the distance: fingers at 100 and 300 give 200 and 200, and
  // moving one to 500 gives 300 and 400.
  EXPECT_EQ(Next(), "PinchStart 200 200.0");
  Down(1, 500);
  EXPECT_EQ(Next(), "PinchUpdate 300 400.0");
  Up(0, 100);
  EXPECT_EQ(Next(), "PinchStop, DragStart 500 false, DragUpdate 500 500 0");
  Down(0, 100);
  EXPECT_EQ(Next(), "PinchStart 300 400.0");
  Down(2, 600);
  // A third finger ends the pinch and gives one frame of dragging; after that nothing is reported
  // while all three stay down. Their average is (100 + 500 + 600) / 3 = 400.
  EXPECT_EQ(Next(), "PinchStop, DragStart 500 false, DragUpdate 500 500 0");
  EXPECT_EQ(Next(), "");
  Lua("assert(mgr.TouchCount == 3 and mgr.AverageTouchPos.x == 400)");
}

TEST_F(Touches, TheWheelIsAPinchAndNothingElse) {
  Input::FeedPointer({300, 100});
  Input::FeedWheel(-1);
  EXPECT_EQ(Next(), "PinchStart 300 200.0");
  // One step of the wheel plays out as a whole pinch over three frames. The distance shrinks from
  // 200 to 200 / 1.1, and only the leading digits are compared.
  EXPECT_THAT(Next(), testing::StartsWith("PinchUpdate 300 181.8"));
  EXPECT_EQ(Next(), "PinchStop");
}

TEST_F(Touches, ATouchThatBeginsOnTheInterfaceStaysThere) {
  Input::AddInterfaceTest(*SceneObject::Create(), [](Vector2 point) { return point.x < 200; });
  Down(0, 100);
  EXPECT_EQ(Next(), "");
  // The finger has left the interface area, but where it began decides. A second finger that
  // begins outside is silenced along with it.
  Down(0, 400);
  Down(1, 500);
  EXPECT_EQ(Next(), "");
  Lua("assert(mgr.IsTouchUi and mgr.IsInputOnLockedArea)");
  Up(0, 400);
  Up(1, 500);
  EXPECT_EQ(Next(), "FingerUp");
  Down(0, 100);
  Up(0, 100);
  EXPECT_EQ(Next(), "");
  EXPECT_EQ(Next(), "FingerUp");
}

// A request to lower the rate takes effect after one second. Raising it within that time cancels
// the request, and a new request restarts the wait: 0.75 seconds after the second one the rate is
// still 60, and 0.25 later it is 24.
TEST_F(Touches, PullsPassThroughAndTheFrameRateDropsASecondAfterTheLastRequest) {
  Lua("mgr:PullGestureOnStart(); mgr:PullGestureOnUpdate({x = 2}); mgr:PullGestureOnReleased({x = 1}, {x = 3}, 'key')");
  EXPECT_EQ(Next(), "PullStart, PullUpdate 2, PullEnd 1 3 key");
  Lua(R"(
    local app = Native.Application
    mgr:DecreaseFrameRate(nil, nil); frames(3, 0.25); mgr:IncreaseFrameRate(mgr, {}); frames(8, 0.25)
    assert(app.TargetFrameRate == 60)
    mgr:DecreaseFrameRate(); frames(3, 0.25); mgr:DecreaseFrameRate(); frames(3, 0.25)
    assert(app.TargetFrameRate == 60)
    frames(1, 0.25); assert(app.TargetFrameRate == 24))");
}

// The box at 5 is hit at 4.5, on its near face. Of two equal hits the later object wins, and
// IsOverrideDistance lets the far one win over both. Enabled switches the collider and leaves the
// component active. RemoveTouchAble affects only the search in RayCast; IsCast still finds the
// removed object.
TEST_F(Touches, RaysFindTheNearestTouchableAndTheLaterOfEqualOnes) {
  Container& container = StartServices<TouchServiceProvider>();
  Lua(R"(
    local touch = Native.Tessal.Services.TouchService.Api.Facade.TouchSystem.That
    local function place(z)
      local object = Native.SceneObject("at" .. z)
      object.Transform.Position = {x = 0, y = 0, z = z}
      object:AddComponent(Native.BoxCollider)
      return object:AddComponent(Native.TouchableMono)
    end
    local ray = {origin = {x = 0, y = 0, z = 0}, direction = {x = 0, y = 0, z = 1}}
    local first, second, far = place(5), place(5), place(9)
    assert(touch:RayCast(ray) == second and select(2, second:IsTouched(ray)) == 4.5)
    far.IsOverrideDistance = true; assert(touch:RayCast(ray) == far)
    far.Enabled = false
    assert(not far.TouchCollider.Enabled and far.IsActiveAndEnabled and not touch:IsCast(ray, far))
    touch:RemoveTouchAble(second); assert(touch:RayCast(ray) == first and touch:IsCast(ray, second))
    first.TouchCollider:DestroyImmediate(); assert(touch:RayCast(ray) == nil)
    touch:AddTouchAble(second); assert(touch:RayCast(ray) == second))");
  container.Terminate();
  EXPECT_FALSE(TouchManager::Instance().RayCast({}));
}

struct Listener final : Object, ITouchableListener {
  void SetCanTouch(bool can_touch) override {
    heard += can_touch ? "+" : "-";
    // The reference is emptied before the call, so the removal happens once, even if another
    // notification follows.
    if (const auto other = std::exchange(removes, {})) LockInput::Remove(*other);
  }
  std::string heard;
  Ref<Listener> removes;
};

TEST_F(Touches, TheLockTellsListenersOfChangesAndLeavesThemFree) {
  const auto twice = New<Listener>(), late = New<Listener>();
  LockInput::Add(*twice);
  LockInput::Add(*twice);
  Lua("Native.LockInput.Touchable = false; Native.LockInput.Touchable = false");
  // Each Add is a registration of its own and is told the current state at once, hence two pluses.
  // Setting false a second time changes nothing and tells nobody.
  EXPECT_EQ(twice->heard, "++--");
  LockInput::Remove(*twice);
  LockInput::SetTouchable(true);
  // Remove takes out one of the two registrations and tells it that touch is allowed; the other
  // hears the change to true.
  EXPECT_EQ(twice->heard, "++--++");

  LockInput::Add(*late);
  twice->removes = late;
  LockInput::SetTouchable(false);
  // The remaining registration of twice is told first and removes late in the middle of the round.
  // So late never hears the false and is left with the plus that Remove gives.
  EXPECT_EQ(late->heard, "++");
}

}  // namespace
}  // namespace dusk::app
