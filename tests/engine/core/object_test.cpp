#include <array>
#include <ctime>
#include <functional>
#include <latch>
#include <set>
#include <thread>

#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#endif

#include "engine/core/maths/random.h"
#include "engine/core/system/thread_pool.h"
#include "engine/core/text.h"
#include "engine/core/types/type_info.h"
#include "support/allocations.h"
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

/// A handler that takes itself and others off while the event calls them, as a finished transition does, copies
/// nothing: the raise under way still calls those it stood with, the next does not, and each removed callback goes when
/// the raise ends. Few handlers are walked; many are found through their owners' index.
TEST_F(Objects, HandlersRemovedDuringARaiseAreMarkedInPlaceWithoutAllocating) {
  for (const int count : {3, 24}) {
    Event<> event;
    std::vector<Ref<Thing>> owners;
    std::string calls;
    calls.reserve(32);
    auto held = std::make_shared<int>();
    const std::weak_ptr<int> watch = held;
    for (int i = 0; i < count; ++i) owners.push_back(New<Thing>());
    event.Add(*owners[0], [&, held = std::move(held)] {
      calls += 'a';
      event.Remove(*owners[0]);
      event.Remove(*owners[1]);
    });
    for (int i = 1; i < count; ++i)
      event.Add(*owners[static_cast<size_t>(i)], [&calls, i] { calls += static_cast<char>('a' + i); });
    EXPECT_EQ(AllocationsDuring([&] { event(); }), 0) << count;
    EXPECT_EQ(calls.substr(0, 3), "abc") << count;
    EXPECT_TRUE(watch.expired()) << count;
    EXPECT_FALSE(event.Has(*owners[0]) || event.Has(*owners[1])) << count;
    calls.clear();
    event();
    EXPECT_EQ(calls.substr(0, 2), std::string("cd").substr(0, static_cast<size_t>(count - 2))) << count;
  }
}

/// Random adds, removals by id, owner and key, kills and nested raises, made from inside handlers and between raises,
/// against a plain list kept beside the event: each raise calls, in order, the handlers that stood when it began and
/// whose owners are still there when their turn comes.
TEST_F(Objects, EventsAgreeWithAPlainListWhateverTheirHandlersDo) {
  Random::Seed(36);
  struct Entry {
    HandlerId id;
    int label;
    int owner;  // -1: keyed, with no owner
    int key;
  };
  Event<> event;
  std::vector<Ref<Thing>> owners;
  std::vector<Entry> model;
  std::vector<std::pair<std::vector<Entry>, size_t>> raising;  // the snapshot of each raise under way and its place
  std::array<char, 4> keys{};
  std::string failures;
  int labels = 0;
  int depth = 0;
  const auto alive = [&](int owner) { return owner < 0 || static_cast<bool>(owners[static_cast<size_t>(owner)]); };

  std::function<void(int)> act;
  std::function<void()> raise = [&] {
    raising.emplace_back(model, 0);
    ++depth;
    event();
    --depth;
    auto& [snapshot, place] = raising.back();
    for (; place < snapshot.size(); ++place) {
      if (alive(snapshot[place].owner)) failures += Format("{0} was not called; ", snapshot[place].label);
    }
    raising.pop_back();
  };
  const auto add = [&] {
    const int label = labels++;
    const bool keyed = Random::Range(0, 4) == 0;
    int owner = -1;
    int key = -1;
    if (keyed) key = Random::Range(0, static_cast<int>(keys.size()));
    if (!keyed) {
      owner = Random::Range(0, static_cast<int>(owners.size()));
      if (!alive(owner)) owner = -1, key = 0;
    }
    auto handler = [&, label] {
      auto& [snapshot, place] = raising.back();
      while (place < snapshot.size() && !alive(snapshot[place].owner)) ++place;
      if (place == snapshot.size() || snapshot[place].label != label) {
        failures += Format("{0} called out of turn; ", label);
        return;
      }
      ++place;
      act(label);
    };
    const HandlerId id = owner >= 0 ? event.Add(*owners[static_cast<size_t>(owner)], handler)
                                    : event.AddKeyed(&keys[static_cast<size_t>(std::max(key, 0))], handler);
    model.push_back({id, label, owner, std::max(key, 0)});
  };
  act = [&](int) {
    switch (Random::Range(0, 12)) {
      case 0:
      case 1: add(); break;
      case 2:
      case 3:
        if (!model.empty()) {
          const auto place = static_cast<size_t>(Random::Range(0, static_cast<int>(model.size())));
          event.Remove(model[place].id);
          model.erase(model.begin() + static_cast<ptrdiff_t>(place));
        }
        break;
      case 4: {
        const int owner = Random::Range(0, static_cast<int>(owners.size()));
        if (!alive(owner)) break;
        event.Remove(*owners[static_cast<size_t>(owner)]);
        std::erase_if(model, [owner](const Entry& entry) { return entry.owner == owner; });
        break;
      }
      case 5: {
        const int key = Random::Range(0, static_cast<int>(keys.size()));
        event.RemoveKeyed(&keys[static_cast<size_t>(key)]);
        const auto newest = std::ranges::find_if(
            model.rbegin(), model.rend(), [key](const Entry& entry) { return entry.owner < 0 && entry.key == key; });
        if (newest != model.rend()) model.erase(std::next(newest).base());
        break;
      }
      case 6:
        if (Ref<Thing>& owner = owners[static_cast<size_t>(Random::Range(0, static_cast<int>(owners.size())))]) {
          owner->Kill();
        }
        break;
      case 7:
        if (depth < 3) raise();
        break;
      default: break;
    }
  };

  owners.resize(24);
  for (int round = 0; round < 60; ++round) {
    // Ended owners are let go and freed, so that new ones may take their addresses.
    for (Ref<Thing>& owner : owners) {
      if (!owner) owner = nullptr;
    }
    Frames();
    for (Ref<Thing>& owner : owners) {
      if (!owner) owner = New<Thing>();
    }
    const int target = round % 3 == 0 ? 8 : 40;
    while (static_cast<int>(model.size()) < target) add();
    std::erase_if(model, [&](const Entry& entry) { return !alive(entry.owner); });
    for (int i = 0; i < 5; ++i) raise();
    for (int i = 0; i < 30; ++i) act(-1);
    std::erase_if(model, [&](const Entry& entry) { return !alive(entry.owner); });
    ASSERT_EQ(failures, "") << "round " << round;
    EXPECT_EQ(event.IsEmpty(), model.empty());
    for (int owner = 0; owner < static_cast<int>(owners.size()); ++owner) {
      if (!alive(owner)) continue;
      const bool has = std::ranges::any_of(model, [owner](const Entry& entry) { return entry.owner == owner; });
      EXPECT_EQ(event.Has(*owners[static_cast<size_t>(owner)]), has) << "owner " << owner << " in round " << round;
    }
  }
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

// Objects are pooled in every build but AddressSanitizer's, which gives each block a place of its own to check: there
// a routine's state and frame are two blocks like any others, and this is tried in the other builds, the thread
// sanitizer's among them.
#if !__has_feature(address_sanitizer)
/// A routine's state is made and let go as often as objects are, and takes its memory from theirs: once one has ended,
/// the next asks the system for its frame alone.
TEST_F(Objects, ARoutineMadeAfterOneHasEndedTakesMemoryOnlyForItsFrame) {
  const auto thing = New<Thing>();
  const auto run = [&] {
    const Routine routine = thing->Count(3);
    while (routine.Step()) {
    }
  };
  run();
  EXPECT_EQ(AllocationsDuring(run), 1);
  EXPECT_EQ(thing->value, 3);
}
#endif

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

// What a worker's job took is freed before its answer arrives, however slowly its thread lets go: a frame that
// measures the memory after the answer finds none of it held.
TEST_F(Objects, WhatAWorkerTookIsFreedBeforeItsAnswerArrives) {
  struct Slow {
    ~Slow() {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      freed = true;
    }
    std::atomic<bool>& freed;
  };
  static std::atomic<bool> freed;
  freed = false;
  bool freed_at_answer = false;
  World::Current().RunInBackground([taken = std::make_shared<Slow>(freed)] { return 1; },
                                   [&](int) { freed_at_answer = freed; });
  Frames();
  EXPECT_TRUE(freed_at_answer);
  World::Current().Workers().WaitIdle();
}

#if __has_feature(address_sanitizer)
// Once a frame has freed a great many objects at once, the list it freed them from does not keep room for them.
TEST_F(Objects, AFrameThatFreesAGreatManyKeepsNoRoomForThemAfter) {
  constexpr size_t kMany = 100'000;
  std::vector<Ref<Thing>> many;
  many.reserve(kMany);
  const size_t before = __sanitizer_get_current_allocated_bytes();
  for (size_t i = 0; i < kMany; ++i) many.push_back(New<Thing>());
  many.clear();
  Object::FreeUnowned();
  EXPECT_LT(__sanitizer_get_current_allocated_bytes(), before + 64 * 1024);
}
#endif

template <int kKind>
struct NeverAskedAbout : Object {};

template <int... kKinds>
std::vector<const TypeInfo*> ClassesOf(std::integer_sequence<int, kKinds...>) {
  return {&Types().Of(NeverAskedAbout<kKinds>())...};
}

// An interpreter on another thread makes objects of its own and asks the registry what they are; kinds that no one
// has asked about yet are learnt on both threads at once.
TEST(ObjectsOnTwoThreads, GetIdsOfTheirOwnAndLearnTheirClassesAtOnce) {
  constexpr int kMade = 2000;
  const size_t live = Object::LiveCount();
  std::array<std::vector<Ref<Object>>, 2> made;
  std::array<std::vector<const TypeInfo*>, 2> classes;
  std::latch start(2);
  {
    std::array<std::jthread, 2> threads;
    for (size_t side = 0; side < threads.size(); ++side) {
      threads[side] = std::jthread([&, side] {
        start.arrive_and_wait();
        classes[side] = ClassesOf(std::make_integer_sequence<int, 16>());
        for (int i = 0; i < kMade; ++i) made[side].push_back(New<Thing>());
      });
    }
  }
  std::set<uint64_t> ids;
  for (const auto& side : made) {
    for (const Ref<Object>& object : side) ids.insert(object->InstanceId());
  }
  EXPECT_EQ(ids.size(), 2U * kMade);
  EXPECT_EQ(Object::LiveCount(), live + 2U * kMade);
  EXPECT_EQ(classes[0], classes[1]);
  EXPECT_EQ(classes[0].front(), &Types().Get(typeid(Object)));
  for (auto& side : made) side.clear();
  Object::FreeUnowned();
  EXPECT_EQ(Object::LiveCount(), live);
}

// An object made on another thread is handed to the main one; a last owner that lets go elsewhere, or a worker that
// frees what is unowned, ends the program with what it did.
TEST(ObjectsOnTwoThreads, AreLetGoOfAndFreedOnTheMainThreadOnly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Ref<Thing> made;
  std::jthread([&] { made = New<Thing>(); }).join();
  Ref<Thing> kept = std::move(made);
  EXPECT_DEATH(
      std::jthread([&] { kept = {}; }).join(),
      "Ref: the last owner of an object \\(a Object\\) must let go of it on the main thread, got thread [0-9]+\n");
  EXPECT_DEATH(std::jthread([] { Object::FreeUnowned(); }).join(),
               "Object.FreeUnowned: its caller must be the main thread, got thread [0-9]+\n");
  kept = {};
  Object::FreeUnowned();
}

}  // namespace
}  // namespace dusk
