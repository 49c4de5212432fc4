/*
 * Pins down how the coroutine core steps its routines: their order, nesting, errors, stopping,
 * waits, and work handed over from other threads. Small routines append words to a shared string,
 * so that the expected text shows both what ran and in which order. Most tests step a core of
 * their own by hand, while the waits are measured in frames of the world through the global one.
 * The last test uses a bare world that never runs a frame.
 */
#include <atomic>
#include <set>
#include <thread>

#include "engine/core/operation.h"
#include "engine/core/system/thread_pool.h"
#include "kit/base/util/log.h"
#include "kit/base/util/utils.h"
#include "runtime_test.h"

namespace dusk::kit {
namespace {

using Loop = CoroutineCore::Loop;
using Story = std::shared_ptr<std::string>;

// Calls the action once per step and yields after it, so the end is reached one step after the
// last call. By default it is practically endless.
Routine Repeating(Action action, int steps = INT_MAX) {
  for (int i = 0; i < steps; ++i) {
    action();
    co_yield {};
  }
}

Routine Telling(const Story& story, const std::string& word, int steps = INT_MAX) {
  return Repeating([=] { *story += word; }, steps);
}

Routine FailingAfter(int steps) {
  for (int i = 0; i < steps; ++i) co_yield {};
  throw std::runtime_error("broken");
}

// "released" is written when the routine's locals are destroyed, whether it finished or was
// cleared. "after " is written only if it is resumed once the nested routine is over.
Routine Holding(Story story, Routine nested) {
  const ScopeExit end([story] { *story += "released"; });
  co_yield nested;
  *story += "after ";
}

Routine Yielding(Yield yield) { co_yield yield; }

class RoutineTest : public RuntimeTest {
 protected:
  // Runs one update and takes the story so far, including words written before the step, for
  // example by Run itself.
  std::string Step() {
    core->Update();
    return std::exchange(*story, {});
  }
  // Counts frames of 0.125 seconds until the wait is over, giving up at 100. That length is exact
  // in binary, so sums of it carry no rounding.
  int FramesTaken(const Yield& wait) {
    const RunningRoutine routine = GlobalCoroutine::Run(Yielding(wait));
    int frames = 0;
    for (; !routine.IsComplete() && frames < 100; ++frames) Frames(1, 0.125f);
    return frames;
  }

  const Ref<CoroutineCore> core = New<CoroutineCore>();
  const Story story = std::make_shared<std::string>();
};

TEST_F(RoutineTest, ARoutineKeepsItsLocalsUntilTheNestedStepThatEndsItIsOver) {
  int steps = 0;
  core->Run(Holding(story, Repeating([&] {
                      // Run without options already takes the nested routine's first step, so the
                      // counter saves the Clear for the first Step. "cleared " still gets written
                      // after it, which needs the captured locals to be alive.
                      if (++steps < 2) return;
                      core->Clear();
                      *story += "cleared ";
                    })));
  EXPECT_EQ(Step(), "cleared released");
  EXPECT_EQ(Step(), "");
}

TEST_F(RoutineTest, AStepRunsSingleCallsThenTheRoutinesOfItsLoopByOrder) {
  // Lower orders run first and equal ones in the order they were started, hence "-", "a", "b",
  // "3".
  for (const auto& [word, order] : {std::pair{"3", 3}, {"a", 0}, {"-", -5}, {"b", 0}}) {
    core->Run(Telling(story, word), CoroutineOptions::Run, Loop::Update, order);
  }
  core->Run(Telling(story, "late"), CoroutineOptions::Run, Loop::LateUpdate);
  // The single call queues another and then throws; the queued one still runs in the same step,
  // ahead of all routines.
  core->SingleCall([&] {
    core->SingleCall([&] { *story += "!"; });
    throw std::runtime_error("broken");
  });
  EXPECT_EQ(Step(), "!-ab3");
  EXPECT_THAT(TakeErrors(), testing::HasSubstr("broken"));
  core->enable = false;
  EXPECT_EQ(Step(), "");
}

TEST_F(RoutineTest, StartsAndStopsDuringAStepHoldFromItsEnd) {
  const Routine stopped = Telling(story, "s");
  const Routine dropped = Telling(story, "d");
  const auto change = [&] {
    core->Run(Telling(story, "n"), CoroutineOptions::Run);
    // Without options a routine takes its first step at once, even in the middle of an update, so
    // "i" comes before "s". "n" has to wait for the next step.
    core->Run(Telling(story, "i"));
    core->Stop(stopped);
    core->StopAll(dropped);
  };
  for (const Routine& logic : {Repeating(change, 1), stopped, dropped}) core->Run(logic, CoroutineOptions::Run);
  // Stop still lets the routine take its turn in the running step, while StopAll already keeps "d"
  // from being told.
  EXPECT_EQ(Step(), "is");
  EXPECT_EQ(Step(), "ni");
  // A stopped routine is not a finished one; the two still listed are "n" and "i".
  EXPECT_FALSE(stopped.IsDone());
  EXPECT_EQ(core->Routines().size(), 2u);
}

TEST_F(RoutineTest, AnErrorEndsOnlyTheNestedRoutineAndItsParentGoesOnInThatStep) {
  struct Recorder : Log::ILogger {
    void OnLogMessage(const Log::Message& message) override {
      if (message.kind == Log::Message::Kind::Exception) heads.push_back(message.head);
    }
    std::vector<std::string> heads;
  } kit_log;
  Log::AddLogger(kit_log);
  core->Run(Holding(story, FailingAfter(2)));
  EXPECT_EQ(Step(), "");
  // The nested routine fails in this step, and its parent writes "after " in the same one instead
  // of losing a frame.
  EXPECT_EQ(Step(), "after released");
  Log::RemoveLogger(kit_log);
  EXPECT_EQ(std::ranges::count(TakeErrors(), '\n'), 1);
  EXPECT_THAT(kit_log.heads, testing::ElementsAre(testing::HasSubstr("broken")));
}

TEST_F(RoutineTest, ClearingFromANestedRoutineEndsItsParentsAndAllOthers) {
  core->Run(Holding(story, Repeating([&] { core->Clear(); })), CoroutineOptions::Run);
  core->Run(Telling(story, "other"), CoroutineOptions::Run);
  // The second step tells "released" but no "other", so the Clear reached the unrelated routine
  // too.
  for (const char* expected : {"other", "released", ""}) EXPECT_EQ(Step(), expected);
  EXPECT_TRUE(core->Routines().empty());

  core->Dispose();
  // On a disposed core the word is told just once and the routine counts as complete, although
  // Telling would go on.
  EXPECT_TRUE(core->Run(Telling(story, "once")).IsComplete());
  EXPECT_EQ(Step(), "once");
}

TEST_F(RoutineTest, CompleteAndSkipFramesRunManyStepsAtOnce) {
  core->Run(Holding(story, Telling(story, "x", 3)), CoroutineOptions::Complete);
  EXPECT_EQ(Step(), "xxxafter released");

  // An endless one must give the frame back, even though the virtual clock stands still.
  int steps = 0;
  const RunningRoutine endless(Repeating([&] { ++steps; }), CoroutineOptions::SkipFrames);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(endless.Advance());
  EXPECT_GT(steps, 3);
}

TEST_F(RoutineTest, CompletingARoutineSkipsTheWaitsThatNeedFrames) {
  // No time passes between Run and Step, so a wait that was not skipped would keep "after " out of
  // the story.
  for (const Routine& wait : {Wait(1), WaitRel(1), WaitTimeSpan(1), SkipFrames(INT_MAX), New<SpaceTime>()->Wait(1)}) {
    core->Run(Holding(story, wait), CoroutineOptions::Complete);
    EXPECT_EQ(Step(), "after released");
  }
}

TEST_F(RoutineTest, ParallelStepsTwiceAtFirstAndEndsAStepAfterItsLastRoutine) {
  const auto both = core->RunParallel({Telling(story, "a", 2), Telling(story, "b", 3)});
  // Both words are told twice before RunParallel returns; only "b" has a third step left.
  EXPECT_EQ(std::exchange(*story, {}), "abab");
  EXPECT_EQ(Step(), "b");
  Step();
  Step();
  EXPECT_FALSE(both.IsComplete());
  Step();
  EXPECT_TRUE(both.IsComplete());
}

TEST_F(RoutineTest, AWaitTakesAsManyFramesHoweverLongTheGameHasRun) {
  std::set<int> counts;
  for (int round = 0; round < 50; ++round) {
    // The rounds add up to 1225 frames of 0.3 seconds, over six minutes. If a wait compared
    // rounded absolute times, the frame count could change as the clock grows.
    Frames(round, 0.3f);
    const auto wait = GlobalCoroutine::Run(Wait(0.1f));
    int frames = 0;
    for (; !wait.IsComplete(); ++frames) Frames();
    counts.insert(frames);
  }
  EXPECT_EQ(counts.size(), 1U);
}

TEST_F(RoutineTest, WaitsHoldARoutineForTheirFrames) {
  Frames(1, 0.125f);
  EXPECT_EQ(FramesTaken(Wait(0.5f)), 4);
  EXPECT_EQ(FramesTaken(WaitTimeSpan(0.5)), 4);
  EXPECT_EQ(FramesTaken(WaitRel(0.5f)), 4);
  EXPECT_EQ(FramesTaken(WaitRel(0)), 1);
  // Zero and negative counts still cost one frame, the same as 1.
  for (const int count : {INT_MIN, 0, 1, 2, 4}) EXPECT_EQ(FramesTaken(SkipFrames(count)), std::max(count, 1));
  // Two frames for the quarter second and one for the empty wait, which cannot end in the frame it
  // starts in.
  EXPECT_EQ(FramesTaken(ContinueWith(Wait(0.25f), WaitRel(0))), 3);
  EXPECT_EQ(FramesTaken(WaitForEndOfFrame()), 1);
  EXPECT_EQ(FramesTaken(GlobalCoroutine::Run(Wait(0.25f))), 2);

  const auto operation = New<Operation>();
  GlobalCoroutine::Run(ContinueWith(Wait(1), [operation] { operation->Finish(); }));
  EXPECT_EQ(FramesTaken(operation), 8);
}

TEST_F(RoutineTest, AWaitingThreadIsReleasedHoweverTheWorkEnds) {
  // Hands work over on a second thread while this one keeps running frames, and tells whether the
  // call returned. The worker is declared after the flag, so it is joined before the flag goes
  // away.
  const auto released = [&](Action hand_over, Action each_frame) {
    std::atomic<bool> done = false;
    const std::jthread worker([&] {
      hand_over();
      done = true;
    });
    return RunUntil([&] { return each_frame(), done.load(); });
  };
  CoroutineCore* scheduler = core.Get();

  EXPECT_TRUE(released([&] { RunInMainThread([&] { *story += "a"; }, nullptr, true); }, {}));
  EXPECT_TRUE(released([&] { RunInMainThread(Telling(story, "b", 3)); }, {}));
  // Only Clear is called on this core and never Update, so the routine is dropped without a step
  // and "never" stays out of the story.
  EXPECT_TRUE(released([&] { RunInMainThread(Telling(story, "never"), scheduler); }, [&] { core->Clear(); }));
  EXPECT_TRUE(released([&] { RunInMainThread(FailingAfter(1), scheduler); }, [&] { core->Update(); }));
  EXPECT_EQ(*story, "abbb");
  EXPECT_THAT(TakeErrors(), testing::HasSubstr("broken"));

  RunInMainThread(Telling(story, "c", 1), scheduler);
  EXPECT_THAT(TakeErrors(), testing::HasSubstr("It is already the main thread"));
  // Called on the main thread it reports an error but still runs the routine; the story was not
  // taken before, so it begins with "abbb".
  EXPECT_EQ(Step(), "abbbc");
}

TEST(ClosingWorldTest, ItReleasesTheWorkersThatWaitForAFrame) {
  std::atomic<int> stage = 0;
  Utils::SetMainThread();
  {
    World world({});
    world.Workers().Submit([&] {
      stage = 1;
      // The second call may be made when the world is already closing, and has to return as well.
      for (int i = 0; i < 2; ++i) RunInMainThread([] { ADD_FAILURE() << "no frame ran"; }, nullptr, true);
      stage = 2;
    });
    while (stage == 0) std::this_thread::yield();
  }
  EXPECT_EQ(stage, 2);
}

}  // namespace
}  // namespace dusk::kit
