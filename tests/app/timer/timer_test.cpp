/*
 * Registers timers from Lua and steps the clock by fixed frames to see which fire, in what order
 * and how often. Each callback made by note adds its letter to fired, so one string shows both
 * order and count.
 */
#include "app/timer/timer_system.h"
#include "support/world_test.h"

namespace dusk::app {
namespace {

using testing::HasSubstr;

class Timers : public WorldTest {
 protected:
  Timers() : WorldTest({RegisterTimerTypes}) {
    StartServices<TimerServiceProvider>();
    Lua(R"(
      timers = Native.Tessal.Services.TimerService.Api.Facade.TimerSystem.That
      fired = ""
      function note(letter) return function() fired = fired .. letter end end)");
  }
};

// By the second frame 5.5 seconds have passed, yet the looping timer fires once and does not catch
// up on missed laps. Its next lap starts at that moment: 0.5 seconds later it is silent, and at
// 1.0 it has passed 0.9 and fires again.
TEST_F(Timers, FireOnceOrInLapsThatStartWhenTheyFire) {
  Lua(R"(
    local once = timers:Register(0.9, note("o"))
    timers:Register(0.9, note("l"), nil, true)
    timers:Register(0, note("z"))
    frames(1, 0.5); assert(fired == "z" and math.abs(once:GetTimeRemaining() - 0.4) < 1e-5)
    frames(1, 5);   assert(fired == "zol" and once.IsCompleted)
    frames(1, 0.5); assert(fired == "zol")
    frames(1, 0.5); assert(fired == "zoll")
    assert(timers.LocalUtcTime == 1767268807))");
}

// The timer pauses at 0.5 of 0.9 seconds and stays there for two seconds. At time scale 0 only the
// real-time timer advances. Once the scale is back at 1, a half-second frame covers the remaining
// 0.4.
TEST_F(Timers, PausingShiftsTheEndAndOnlyRealTimeRunsAtScaleZero) {
  Lua(R"(
    local paused = timers:Register(0.9, note("p"))
    frames(1, 0.5); paused:Pause(); frames(8, 0.25)
    assert(fired == "" and math.abs(paused:GetTimeElapsed() - 0.5) < 1e-5)
    paused:Resume()
    timers:Register(0.9, note("r"), nil, false, true)
    Native.Time.TimeScale = 0; frames(4, 0.5); assert(fired == "r")
    Native.Time.TimeScale = 1; frames(1, 0.5); assert(fired == "rp"))");
}

// Registering under a key replaces the earlier timer, so b runs and a does not. Destroying an
// owner stops its timers, and Unregister drops them without marking them cancelled. Passing a
// destroyed object or nil must not match the timers without an owner, so b and e still fire.
TEST_F(Timers, KeysAndOwnersStopOnlyTheirOwnTimers) {
  Lua(R"(
    local kept, doomed = Native.SceneObject("kept"), Native.SceneObject("doomed")
    timers:Register("key", 1, note("a")); timers:Register("key", 1, note("b"))
    timers:Register(1, note("c"), nil, false, false, doomed)
    local dropped = timers:Register(1, note("d"), nil, false, false, kept)
    timers:Register(1, note("e"))
    timers:Unregister(kept); assert(not dropped.IsCancelled)
    frames(); doomed:DestroyImmediate()
    timers:Unregister(doomed); timers:Unregister(nil)
    frames(1, 2); assert(fired == "be", fired))");
}

// The failing timer loops, yet the error completes it, and the other timer still runs.
TEST_F(Timers, AnErrorEndsOnlyItsOwnTimer) {
  Lua(R"(
    local failing = timers:Register(0, function() error("boom") end, nil, true)
    timers:Register(0, note("k"))
    frames(3); assert(failing.IsCompleted and fired == "k"))");
  EXPECT_THAT(TakeErrors(), HasSubstr("boom"));
}

}  // namespace
}  // namespace dusk::app
