#include <thread>

#include "engine/core/system/thread_pool.h"
#include "support/world_test.h"

namespace dusk {
namespace {

struct Thing : Object {
  void Kill() { MarkEnded(); }
  Routine Count(int limit) {
    const ScopeExit note([this] { left = true; });
    for (value = 1; value < limit; ++value) co_yield {};
  }
  Routine StopItself() {
    const auto local = std::make_unique<int>(7);
    running.Stop();
    running = {};
    value = *local;
    co_yield {};
    value = -1;
  }

  Routine running;
  int value = 0;
  bool left = false;
};

using Objects = WorldTest;

TEST_F(Objects, StayReadableUntilTheFrameEndsAndTestFalseOnceEnded) {
  Ref<Thing> owner = New<Thing>();
  const Weak<Thing> link = owner;
  owner->Kill();
  EXPECT_FALSE(owner || link);
  owner = nullptr;
  EXPECT_EQ(link->value, 0);
  Frames();
  EXPECT_THROW(link->value = 1, NullReference);
}

TEST_F(Objects, EventsCallASnapshotAndDropHandlersWithTheirOwner) {
  Event<int> event;
  std::string calls;
  const auto owner = New<Thing>();
  HandlerId once = event.Add([&, mark = std::string(40, 'a')](int) {
    event.Remove(once);
    event.Add([&](int) { calls += 'c'; });
    calls += mark[0];
  });
  event.Add(*owner, [&](int) { calls += 'b'; });
  event(1);
  event(2);
  owner->Kill();
  event(3);
  EXPECT_EQ(calls, "abbcc");
}

TEST_F(Objects, ARoutineKeepsItsObjectAndUnwindsWhenStopped) {
  Weak<Thing> link = New<Thing>();
  const Routine routine = link->Count(5);
  Frames();
  EXPECT_TRUE(routine.Step() && routine.Step());
  EXPECT_EQ(link->value, 2);
  routine.Stop();
  EXPECT_TRUE(link->left);
  Frames();
  EXPECT_TRUE(link.IsEmpty());
}

TEST_F(Objects, ARoutineThatStopsItselfFinishesItsStep) {
  const auto thing = New<Thing>();
  thing->running = thing->StopItself();
  EXPECT_FALSE(thing->running.Step());
  EXPECT_EQ(thing->value, 7);
}

TEST_F(Objects, WorkersLogAndHandResultsToTheMainThread) {
  const auto main_thread = std::this_thread::get_id();
  int sum = 0;
  for (int i = 1; i <= 20; ++i) {
    World::Current().RunInBackground(
        [i] {
          LogInfo("x");
          return i;
        },
        [&](int result) { sum += std::this_thread::get_id() == main_thread ? result : 0; });
  }
  World::Current().RunInBackground([]() -> int { throw std::runtime_error("lost"); }, [&](int) { sum = -1000; });
  EXPECT_EQ(sum, 0);
  Frames();
  EXPECT_EQ(sum, 210);
  EXPECT_EQ(TakeLogs().size(), 40U);
  EXPECT_EQ(TakeErrors(), "lost\n");
}

}  // namespace
}  // namespace dusk
