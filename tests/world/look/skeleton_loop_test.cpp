/*
 * Checks how skeleton animations follow one another, from the track queue of `Skeleton` up to the
 * components that loop through a list and the overview with its buttons. The fixture's two
 * animations last half a second each, and the times in the tests are chosen around that length.
 * The looping tests replace the random source first, so that the number of loops per entry is
 * known, and then sample the playing name once per lap.
 */
#include "engine/core/maths/random.h"
#include "engine/core/types/json.h"
#include "engine/ui/controls/ui_controls.h"
#include "engine/ui/layer/ui_rect.h"
#include "support/thread_clock.h"
#include "support/world_test.h"
#include "world/look/day_night.h"
#include "world/look/skeleton_loop_animation.h"

namespace dusk::world {
namespace {

using testing::ElementsAre;

class SkeletonLoopTest : public WorldTest {
 protected:
  // Both animations turn one bone and end at their last key, at 0.5 s. `Laps` steps by the same
  // half second, so a new length here would shift its samples.
  SkeletonLoopTest() : WorldTest({RegisterWorldLookTypes}) {
    data = ReadObject(ParseJson(R"({"type": "SkeletonData", "Bones": [{"name": "body"}], "Animations": {
      "A": {"tracks": {"body.rotation": [[0, 0], [0.5, 90]]}},
      "B": {"tracks": {"body.rotation": [[0, 0], [0.5, -90]]}}}})"))
               .As<SkeletonData>();
  }

  /// Draws always give the lowest value of their range, or always the highest.
  static void DrawLowest(bool lowest) {
    // The replaced source yields the same bits on each draw. With an upper bound that is left out,
    // a range of 2 to 4 gives 2 for the lowest draw and 3 for the highest.
    Random::Replace([lowest] { return lowest ? 0U : ~0U; });
  }

  /// The names that the figure plays in the middle of each of `laps` half seconds.
  template <class Player>
  std::vector<std::string> Laps(Player& player, int laps) {
    std::vector<std::string> seen;
    // A quarter second puts the samples at 0.25, 0.75, 1.25 and so on, away from the lap borders.
    // Time also advances after the last sample, so three laps leave the figure at 1.75 s, in the
    // middle of the fourth.
    Seconds(0.25f);
    for (int lap = 0; lap < laps; ++lap) {
      const Ref<TrackEntry> entry = player.GetSkeleton().GetCurrent(0);
      seen.push_back(entry ? entry->AnimationName() : "");
      Seconds(0.5f);
    }
    return seen;
  }

  // The nameless entry in the middle must be passed over, although its range of loops is valid.
  static std::vector<SkeletonLoopData> List() {
    return {{.animationName = "A", .minLoopTimes = 2, .maxLoopTimes = 4},
            {.animationName = "", .minLoopTimes = 5, .maxLoopTimes = 6},
            {.animationName = "B", .minLoopTimes = 1, .maxLoopTimes = 2}};
  }

  Ref<SkeletonData> data;
};

TEST_F(SkeletonLoopTest, EachEntryPlaysItsDrawnLoopsThenTheNextTakesOver) {
  for (const bool lowest : {true, false}) {
    DrawLowest(lowest);
    const Ref<SkeletonAnimation> figure = Spawn<SkeletonAnimation>();
    figure->SetData(data);
    const Ref<SkeletonLoopAnimation> loops = figure->GetSceneObject().AddComponent<SkeletonLoopAnimation>();
    loops->skeletonLoopDatas = List();
    loops->skeletonAnimation = figure;
    // `AddComponent` came before the list and the figure were set. Switching the component off and
    // on starts it with both in place.
    loops->SetEnabled(false);
    loops->SetEnabled(true);
    EXPECT_TRUE(figure->loop);
    if (lowest) {
      // The lowest draws give A two loops and B one, a cycle of three laps. The highest give A
      // three and B one, a cycle of four.
      EXPECT_THAT(Laps(*figure, 6), ElementsAre("A", "A", "B", "A", "A", "B"));
    } else {
      EXPECT_THAT(Laps(*figure, 8), ElementsAre("A", "A", "A", "B", "A", "A", "A", "B"));
    }
    figure->GetSceneObject().Destroy();
  }
}

TEST_F(SkeletonLoopTest, DisablingRestartsTheCountOfTheSameEntry) {
  DrawLowest(true);
  const Ref<SkeletonGraphic> figure = Spawn<SkeletonGraphic>();
  figure->SetData(data);
  const Ref<SkeletonLoopAnimationForUI> loops = figure->GetSceneObject().AddComponent<SkeletonLoopAnimationForUI>();
  loops->skeletonLoopDatas = List();
  loops->skeletonGraphic = figure;
  loops->SetEnabled(false);
  loops->SetEnabled(true);
  // The fourth lap begins with A's first loop of two.
  EXPECT_THAT(Laps(*figure, 3), ElementsAre("A", "A", "B"));
  // After 1.75 s the list has wrapped round to its first entry, and the lap that is under way
  // already counts as one play.
  EXPECT_EQ(loops->_loopIndex, 0);
  EXPECT_EQ(loops->skeletonLoopDatas[0].playTimes, 1);
  loops->SetEnabled(false);
  EXPECT_EQ(loops->skeletonLoopDatas[0].playTimes, 0);
  loops->SetEnabled(true);
  // A gets its full two loops again, so the lap begun before the disabling is not counted.
  EXPECT_THAT(Laps(*figure, 3), ElementsAre("A", "A", "B"));
}

TEST_F(SkeletonLoopTest, AListWithNothingToPlayGivesUp) {
  std::vector<SkeletonLoopData> none = {{.animationName = "", .minLoopTimes = 1, .maxLoopTimes = 3},
                                        {.animationName = "A", .minLoopTimes = 0, .maxLoopTimes = 0},
                                        {.animationName = "B", .minLoopTimes = -2, .maxLoopTimes = 0}};
  // The index starts past the end of the three entries, and the call must cope with that.
  int index = 7;
  std::vector<std::string> played;
  // None of the entries can play: one has no name, one draws 0 loops, and one draws −2 or −1. The
  // result does not depend on the draw, so this test does not fix the random source.
  EXPECT_FALSE(PlayNextLoop(none, index, [&](const std::string& name) { played.push_back(name); }));
  EXPECT_TRUE(played.empty());
  std::vector<SkeletonLoopData> empty;
  EXPECT_FALSE(PlayNextLoop(empty, index, [&](const std::string& name) { played.push_back(name); }));
  // A reversed range draws its lower end, which can play.
  none[2].minLoopTimes = 1;
  none[2].maxLoopTimes = 0;
  EXPECT_TRUE(PlayNextLoop(none, index, [&](const std::string& name) { played.push_back(name); }));
  EXPECT_THAT(played, ElementsAre("B"));
}

TEST_F(SkeletonLoopTest, TheOverviewListsAndPlaysEveryAnimation) {
  const Ref<SkeletonAnimation> figure = Spawn<SkeletonAnimation>();
  figure->SetData(data);
  const Ref<SkeletonOverView> view = figure->GetSceneObject().AddComponent<SkeletonOverView>();
  view->SkeletonAnimation = figure;
  Frames();
  EXPECT_THAT(view->Animations(), ElementsAre("A", "B"));
  // A button for each, one under the other, whose press plays it.
  const Ref<Transform> b = figure->GetTransform().Find("Animations/B");
  ASSERT_TRUE(b);
  const Rect frame = UiRect::Of(b->GetSceneObject()).Frame();
  EXPECT_EQ(frame.x, 100);
  EXPECT_EQ(frame.y, 60);
  EXPECT_EQ(frame.width, 140);
  EXPECT_EQ(frame.height, 50);
  b->GetComponent<UiButton>()->Click();
  const auto playing = [&] {
    const Ref<TrackEntry> entry = figure->GetSkeleton().GetCurrent(SkeletonOverView::kTrackIndex);
    return entry ? entry->AnimationName() : "";
  };
  EXPECT_EQ(playing(), "B");
  // What is asked for next waits for the end of what plays.
  view->PlayAnimation("A", 0, true, {});
  // B began with the click and lasts 0.5 s. It still plays at 0.4 s and has given way to A at 0.6
  // s.
  EXPECT_EQ(playing(), "B");
  Seconds(0.4f);
  EXPECT_EQ(playing(), "B");
  Seconds(0.2f);
  EXPECT_EQ(playing(), "A");
  view->ClearTrack();
  EXPECT_FALSE(figure->GetSkeleton().GetCurrent(SkeletonOverView::kTrackIndex));
}

TEST_F(SkeletonLoopTest, AQueuedAnimationTakesOverAtTheEndOfAPlayOrALap) {
  const Ref<Skeleton> skeleton = New<Skeleton>(*data);
  std::vector<std::string> told;
  skeleton->on_complete.Add([&](TrackEntry& entry) { told.push_back(entry.AnimationName()); });
  skeleton->AddAnimation(2, "A", true);  // on an empty track it plays at once
  ASSERT_EQ(skeleton->GetCurrent(2)->AnimationName(), "A");
  skeleton->AddAnimation(2, "B", false);
  skeleton->AddAnimation(2, "A", false);
  skeleton->Advance(0.3f);
  EXPECT_EQ(skeleton->GetCurrent(2)->AnimationName(), "A");
  // The looping A ends its lap at 0.5 and B has played 0.1 of its own when the step ends.
  skeleton->Advance(0.3f);
  EXPECT_EQ(skeleton->GetCurrent(2)->AnimationName(), "B");
  EXPECT_NEAR(skeleton->GetCurrent(2)->TrackTime(), 0.1f, 1e-5f);
  EXPECT_THAT(told, ElementsAre("A"));
  // B stands at 0.1 + 0.45 = 0.55 after this step, past its end at 0.5, so it completes and the
  // last queued A takes over.
  skeleton->Advance(0.45f);
  EXPECT_EQ(skeleton->GetCurrent(2)->AnimationName(), "A");
  EXPECT_THAT(told, ElementsAre("A", "B"));
  // Setting an animation drops what was queued.
  skeleton->AddAnimation(2, "B", false);
  skeleton->SetAnimation(2, "A", false);
  // One second is twice A's length, so a B left in the queue would have taken over. With nothing
  // queued, the finished A stays the current entry.
  skeleton->Advance(1);
  EXPECT_EQ(skeleton->GetCurrent(2)->AnimationName(), "A");
  // An unknown name is refused when it is queued, not when its turn comes.
  EXPECT_THROW(skeleton->AddAnimation(2, "C", false), std::exception);
}

TEST_F(SkeletonLoopTest, AQueueGrowsAtItsEndAtOneCostHoweverLongItIs) {
  const Ref<Skeleton> skeleton = New<Skeleton>(*data);
  std::string told;
  skeleton->on_complete.Add([&](TrackEntry& entry) { told += entry.AnimationName(); });
  skeleton->AddAnimation(0, "A", false);
  skeleton->AddAnimation(0, "B", false);
  skeleton->Advance(0.6f);
  // Added behind a queue that has been handed on, and behind one that has run dry.
  skeleton->AddAnimation(0, "A", false);
  skeleton->Advance(0.6f);
  skeleton->AddAnimation(0, "B", false);
  // The first step ends A and leaves B at 0.1, the second ends B and leaves A at 0.2, and this one
  // ends A and leaves B at 0.3. Three plays are complete and the fourth is running.
  skeleton->Advance(0.6f);
  EXPECT_EQ(told, "ABA");
  EXPECT_EQ(skeleton->GetCurrent(0)->AnimationName(), "B");

  const double start = ThreadCpuSeconds();
  for (int i = 0; i < 100'000; ++i) skeleton->AddAnimation(1, i % 2 ? "B" : "A", false);
  // CPU time of this thread is measured, so other load on the machine counts little towards the
  // limit.
  EXPECT_LT(ThreadCpuSeconds() - start, 2.0) << "each queueing walked the queue";
  for (int i = 0; i < 3; ++i) skeleton->Advance(0.55f);
  // Three steps make 1.65 s, which is three whole plays and 0.15 s of the fourth. That is the
  // entry queued at i = 3, an odd number and so B.
  EXPECT_EQ(skeleton->GetCurrent(1)->AnimationName(), "B");
}

}  // namespace
}  // namespace dusk::world
