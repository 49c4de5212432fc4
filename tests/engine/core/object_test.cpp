#include <ctime>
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

/// Seconds of processor time that this thread has used, which a loaded machine does not stretch.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

TEST_F(Objects, ManyHandlersKeepTheirOrderAndSnapshotAndEachGoesAtOnce) {
  Event<> event;
  std::string calls;
  std::vector<Ref<Thing>> owners;
  std::vector<HandlerId> ids;
  for (int i = 0; i < 26; ++i) {
    owners.push_back(New<Thing>());
    ids.push_back(event.Add(*owners.back(), [&calls, i] { calls += static_cast<char>('a' + i); }));
  }
  // During a raise, removing and adding change the next raise only.
  event.Add([&] {
    event.Remove(*owners[0]);
    event.Remove(ids[1]);
    event.Add(*owners[2], [&] { calls += '+'; });
  });
  event();
  EXPECT_EQ(calls, "abcdefghijklmnopqrstuvwxyz");
  calls.clear();
  owners[3]->Kill();
  event.Remove(*owners[4]);
  event.Remove(*owners[4]);
  event();
  EXPECT_EQ(calls, "cfghijklmnopqrstuvwxyz+");
  EXPECT_TRUE(event.Has(*owners[2]));
  EXPECT_FALSE(event.Has(*owners[0]));
  event.Remove(*owners[2]);
  EXPECT_FALSE(event.Has(*owners[2]));

  // Removing each of many handlers, by owner or by id, costs the same however many there are.
  Event<> crowded;
  constexpr int kCount = 40'000;
  std::vector<Ref<Thing>> many;
  std::vector<HandlerId> many_ids;
  for (int i = 0; i < kCount; ++i) {
    many.push_back(New<Thing>());
    many_ids.push_back(crowded.Add(*many.back(), [] {}));
  }
  const double start = ThreadSeconds();
  for (int i = 0; i < kCount; i += 2) crowded.Remove(*many[static_cast<size_t>(i)]);
  for (int i = kCount - 1; i > 0; i -= 2) crowded.Remove(many_ids[static_cast<size_t>(i)]);
  EXPECT_LT(ThreadSeconds() - start, 2.0) << "removing one handler walks them all";
  EXPECT_TRUE(crowded.IsEmpty());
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
