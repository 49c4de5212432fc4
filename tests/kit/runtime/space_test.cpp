/*
 * Tests spaces and what lives in them: the context that holds arguments and entities, showing and
 * killing, catchers, update jobs, the clock, and storing as text. Entities record their own life
 * in a string or a step counter, which the tests compare after running frames. Several tests
 * change or destroy things from inside the callbacks that are running on them, since lists and
 * references must survive that.
 */
#include "kit/base/text/serializator.h"
#include "kit/runtime/content/ui_refresh.h"
#include "kit/runtime/spaces/physics_jobs.h"
#include "runtime_test.h"

namespace dusk::kit {
namespace {

using SpaceTest = RuntimeTest;
using testing::HasSubstr;
using testing::ThrowsMessage;

// An entity that counts its updates and lets a test act from within one.
struct Stepper : Probe, ISelfUpdate {
  void UpdateFrame(Updater& updater) override {
    ++steps;
    on_step(updater);
  }
  int steps = 0;
  Callback<void(Updater&)> on_step;
};

// Acts in its second step, then yields once more, so that any step after the action is reported as
// a failure.
Routine Calling(Action action) {
  co_yield {};
  action();
  co_yield {};
  ADD_FAILURE() << "it was stepped after its space had gone";
}

TEST_F(SpaceTest, ContextKeysArgumentsByType) {
  const auto first = New<Probe>();
  // Both probes have the same type and so the same key; the first one stays.
  const auto context = New<LiveContext>("Test", std::vector<Ref<Object>>{first, New<Probe>()});
  EXPECT_TRUE(context->GetArgument<Probe>() == first);
  EXPECT_TRUE(context->GetArgument<GameEntity>().IsEmpty());

  context->SetArgument<GameEntity>(New<Probe>());
  // Replaces the probe set a line earlier, as the key is the same. The first probe is now held
  // under two keys, and removing it by value clears both.
  context->SetArgument(&TypeOf<GameEntity>(), first);
  EXPECT_EQ(context->GetAllArguments().size(), 2u);
  EXPECT_THROW(context->GetArgument<SpacePhysicalItem>(true), std::bad_cast);
  context->RemoveArgument(*first);
  EXPECT_TRUE(context->GetAllArguments().empty());

  context->SetArgument<GameEntity>(first);
  // A lookup goes by the exact key unless the flag is set; then any argument of a fitting type
  // will do, and finding none is an error.
  EXPECT_TRUE(context->GetArgument<Probe>().IsEmpty());
  EXPECT_TRUE(context->GetArgument<Probe>(true) == first);
  EXPECT_THAT([&] { context->SetArgument<Probe>({}); }, ThrowsMessage<std::exception>("value"));
  EXPECT_THAT([&] { context->SetArgument(nullptr, first); }, ThrowsMessage<std::exception>("keyType"));
  EXPECT_THAT([&] { context->SetArgument(&TypeOf<Space>(), first); },
              ThrowsMessage<std::exception>(HasSubstr("not instance of keyType")));
}

TEST_F(SpaceTest, ContextQueriesFollowEveryChangeInOrder) {
  const auto context = New<LiveContext>("Test");
  const std::vector<Ref<Probe>> items = {New<Probe>(), New<Stepper>(), New<Stepper>()};
  EXPECT_FALSE(context->Contains<ISelfUpdate>());
  for (const auto& item : items) EXPECT_TRUE(context->Add(*item));
  EXPECT_FALSE(context->Add(*items[0]));
  EXPECT_EQ(context->Count<ISelfUpdate>(), 2);
  EXPECT_TRUE(context->Get<Probe>({}, items[2].Get()) == items[2]);

  context->Remove(*items[1]);
  // Added again without being initialized, so it moves to the end and its story keeps a single
  // "init".
  context->Add(*items[1], false);
  EXPECT_EQ(context->GetAll<Probe>(), (std::vector{items[0], items[2], items[1]}));
  Weak<Stepper> found;
  EXPECT_TRUE(context->SetupItem(found) && found == items[2]);
  EXPECT_FALSE(context->SetupItem(found, [](Stepper&) { return false; }));

  // Kills a later item while the context is being destroyed; each item must still be killed
  // exactly once.
  items[0]->on_kill.Add([&] { items[2]->Kill(); });
  context->Destroy();
  for (const auto& item : items) EXPECT_EQ(item->story, "init kill ");
  EXPECT_TRUE(LiveContext::Contexts().empty());
}

TEST_F(SpaceTest, ShowCreatesPreparesAndEnablesAndLaterReusesWhatIsActual) {
  int created = 0;
  const auto show = [&] { Space::Show<PlainSpace>([&](Space&) { ++created; }); };
  show();
  const auto space = Space::Find<PlainSpace>();
  EXPECT_EQ(space->root->Name(), "ROOT: PlainSpace (1)");
  // Show only starts the work: the space is busy and disabled until a frame has run.
  EXPECT_TRUE(Space::AnyBusy() && !space->Enabled());
  Frames();
  EXPECT_TRUE(!Space::AnyBusy() && space->root->GetSceneObject().ActiveSelf());

  const auto on = space->AddNew<Probe>();
  const auto off = space->AddNew<Probe>();
  // Hiding and showing the space must not enable an entity that was disabled by itself.
  off->SetEnabled(false);
  Space::Hide(TypeOf<PlainSpace>());
  EXPECT_FALSE(on->Enabled());
  show();
  EXPECT_TRUE(on->Enabled() && !off->Enabled() && created == 1);

  // A space that is no longer actual is not reused: Show kills it with its entities and creates a
  // second one.
  space->actual = false;
  show();
  EXPECT_TRUE(!space && !on && created == 2);
  EXPECT_EQ(Space::Find<PlainSpace>()->context->Name(), "PlainSpace (2)");
  EXPECT_THAT([] { Space::Create(TypeOf<Probe>()); }, ThrowsMessage<std::exception>("Wrong Space type"));
  EXPECT_THAT([] { Space::Create<Space>(); }, ThrowsMessage<std::exception>("Space creation is failed"));
}

TEST_F(SpaceTest, CatchersFireOnceEvenWhenTheyMakeMoreOfWhatTheyCatch) {
  int spaces = 0;
  // The catcher creates another space of the type it waits for, which would recurse without end if
  // it were still registered during its own call.
  Space::BlindCatchSpace<OtherSpace>([&](OtherSpace&) { ++spaces, Space::Create<OtherSpace>(); });
  const auto space = OpenSpace();
  EXPECT_EQ(spaces, 0);
  Space::Create<OtherSpace>();
  EXPECT_EQ(spaces, 1);
  Space::KillAll<OtherSpace>();
  EXPECT_EQ(Space::All(), std::vector{space});

  int caught = 0;
  int offered = 0;
  const auto owner = space->AddNew<Probe>();
  space->BlindCatch<Stepper>(*owner, [](Stepper&) { ADD_FAILURE() << "its owner is gone"; });
  owner->Kill();
  space->BlindCatch<Stepper>(*space, [&](Stepper&) { ++caught, space->AddNew<Stepper>(); });
  // Stays registered until it returns true, here at the third stepper. The other catcher makes an
  // extra one, so four are created but only three are offered.
  space->Catch<Stepper>(*space, [&](Stepper&) { return ++offered == 3; });
  space->AddNew<Probe>();
  for (int i = 0; i < 3; ++i) space->AddNew<Stepper>();
  EXPECT_EQ(caught, 1);
  EXPECT_EQ(offered, 3);
  EXPECT_FALSE(space->on_add_item.Has(*space));
}

TEST_F(SpaceTest, SelfUpdatesRunInEveryLoopAndSurviveEachOthersFaults) {
  const auto space = OpenSpace();
  const auto first = space->AddNew<Stepper>();
  const auto second = space->AddNew<Stepper>();
  // It is subscribed already by being added; a second subscription must not double its steps.
  space->Subscribe(*second);
  Frames(1, 0.05f);
  EXPECT_EQ(second->steps, 4);  // Two fixed steps, the update and the late update.

  Ref<Stepper> added;
  // Puts the worst into one update: the entity disables itself, adds another, asks for a repeat
  // and then throws.
  first->on_step = [&](Updater& updater) {
    first->SetEnabled(false);
    added = space->AddNew<Stepper>();
    updater.repeate = true;
    throw std::runtime_error("broken");
  };
  Frames(1, 0.001f);
  EXPECT_THAT(TakeErrors(), HasSubstr("broken"));
  // The first gets one more step before it is disabled. The second gets three: the update, its
  // repeat and the late update. The added one misses the pass it was made in and gets two.
  EXPECT_EQ((std::array{first->steps, second->steps, added->steps}), (std::array{5, 7, 2}));

  space->RemoveItem(*second);
  // Enabling an entity that has left the space must not bring its updates back.
  second->SetEnabled(true);
  Frames();
  EXPECT_EQ(second->steps, 7);
}

TEST_F(SpaceTest, AJobKeepsTheOrderOfItsSubscribersThroughAnyRemovals) {
  // Records the step counters, which serve as the subscribers' numbers here, in the order they are
  // visited.
  struct Order final : Job<Stepper> {
    void ToWork() override {
      seen.clear();
      ForEachSubscriber([&](Stepper& stepper) { seen.push_back(stepper.steps); });
    }
    std::vector<int> seen;
  };
  const auto job = New<Order>();
  std::vector<Ref<Stepper>> all;
  for (int i = 0; i < 12; ++i) {
    all.push_back(New<Stepper>());
    all.back()->steps = i;
    job->Subscribe(*all.back());
  }
  // Out of order, twice over, and past half of them, so that the list is closed up between.
  for (const int i : {0, 7, 7, 3, 11, 5, 1, 9}) job->Unsubscribe(*all[i]);
  // Number 0 had left and joins again at the end, while 4 never left and keeps its place.
  job->Subscribe(*all[0]);
  job->Subscribe(*all[4]);
  job->Do();
  EXPECT_EQ(job->seen, (std::vector{2, 4, 6, 8, 10, 0}));
  EXPECT_EQ(job->SubscriberCount(), 6u);
  for (const int i : {2, 4, 6, 8, 10, 0}) job->Unsubscribe(*all[i]);
  EXPECT_TRUE(job->Subscribers().empty() && job->SubscriberCount() == 0);
  job->Subscribe(*all[3]);
  job->Do();
  EXPECT_EQ(job->seen, std::vector{3});
}

TEST_F(SpaceTest, PausingEasesTheClockToAStandInAThirdOfASecond) {
  const auto space = OpenSpace();
  Frames();
  space->Pause();
  const auto wait = space->scheduler->Run(space->time->Wait(0.5f));
  // The easing takes twenty frames: ten bring the scale to a half, and eleven more pass the end.
  Frames(10);
  EXPECT_NEAR(space->time->Scale(), 0.5f, 1e-4f);
  Frames(11);
  EXPECT_FALSE(space->TimeScaleChanging());
  Seconds(1);
  // A full second has gone by, twice the wait, but the wait counts the space's own time, which
  // stands still.
  EXPECT_TRUE(space->time->Delta() == 0 && !wait.IsComplete());

  space->Unpause();
  Seconds(1);
  EXPECT_TRUE(wait.IsComplete());
  Frames(1, 0.2f);
  // A long frame of 0.2 seconds is cut to 0.05 for the space.
  EXPECT_EQ(space->time->Delta(), 0.05f);
  // A negative scale becomes 0, and the physics follows it.
  space->SetTimeScale(-1);
  EXPECT_TRUE(space->time->Scale() == 0 && Physics2DJob::TimeScale() == 0);
}

TEST_F(SpaceTest, ItCanBeDestroyedFromItsOwnRoutineOrJobAndLeavesNothing) {
  const auto round = [&](bool from_job) {
    const auto space = OpenSpace();
    const auto stepper = space->AddNew<Stepper>();
    const auto bystander = space->AddNew<Stepper>();
    // The callback is stored inside the space it destroys, so it holds that space only weakly.
    const auto destroy = [weak = Weak<Space>(space)] { weak->Destroy(); };
    if (from_job) {
      stepper->on_step = [destroy](Updater&) { destroy(); };
    } else {
      // The follow-up holds its own space strongly, a cycle that is broken only if the dropped
      // routine releases its captures; the object count at the end would show it.
      space->scheduler->Run(ContinueWith(Calling(destroy), [space] { ADD_FAILURE(); }));
    }
    Frames(1, 0.001f);
    // A reference to a destroyed object tests as false even while it is held. The bystander must
    // go before its first update.
    EXPECT_TRUE(!space && !space->root && !bystander && bystander->steps == 0);
  };
  // A first round creates whatever is made once and kept, so that the count taken after it can be
  // matched exactly.
  round(false);
  Frames(3);
  const size_t before = Object::LiveCount();
  round(false);
  round(true);
  Frames(3);
  EXPECT_EQ(Object::LiveCount(), before);
}

TEST_F(SpaceTest, AFailingKillDoesNotKeepTheSpaceAlive) {
  const auto space = OpenSpace();
  const auto failing = space->AddNew<Probe>();
  const auto next = space->AddNew<Probe>();
  // The error is logged, and neither the next entity nor the space may be spared because of it.
  failing->on_kill.Add([] { throw std::runtime_error("broken"); });
  space->Destroy();
  EXPECT_THAT(TakeErrors(), HasSubstr("broken"));
  EXPECT_TRUE(!space && !failing && !next && Space::All().empty());
}

TEST_F(SpaceTest, EntitiesJoinThePhysicsStepAndTheRefreshList) {
  struct Simulated : SpacePhysicalItem, IPhysic2DSimulated, IUIRefresh {
    void BeforeSimulatePhysic2D(float delta) override { name += Format("{0} ", delta); }
    void AfterSimulatePhysic2D() override { name += "after"; }
    bool Visible() const override { return true; }
    void Refresh() override { ++refreshes; }
    int refreshes = 0;
  };
  Physics2DJob::Initialize();
  const auto item = OpenSpace()->AddNew<Simulated>();
  item->space->SetTimeScale(0.5f);
  Frames(1, 0.03f);
  // One fixed step of 0.02 seconds fits into the frame, and the scale of 0.5 halves it to 0.01.
  EXPECT_EQ(item->name, "0.01 after");
  UIRefresh::Invoke();
  item->Kill();
  UIRefresh::Invoke();
  // The second call comes after the kill, so it must not reach the item any more.
  EXPECT_EQ(item->refreshes, 1);
}

TEST_F(SpaceTest, ItsEntitiesAreStoredWithOnlyWhatDiffers) {
  const auto space = OpenSpace();
  const auto plain = space->AddNew<SpacePhysicalItem>();
  // Values equal to their defaults are left out of the text, so reading it back relies on a new
  // item having the same ones, such as a size of 1.
  for (const char* key : {"random", "name", "size", "position", "direction", "body"}) {
    EXPECT_EQ(Reader(Serializator::ToTextData(plain)).FindEntry(key), nullptr) << key;
  }
  const auto placed = space->AddNew<SpacePhysicalItem>();
  placed->name = "Red";
  placed->SetRandom(New<QRandom>(17));
  placed->SetSize(2);
  placed->SetPosition({1, -2});
  placed->SetStorageElementFlags(StorageElementFlags::DefaultElement);

  const auto copy = OpenSpace();
  Serializator::FromTextData(*copy, Serializator::ToTextData(space));
  const auto items = copy->context->GetAll<SpacePhysicalItem>();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->Size(), 1);
  // The 17 is the seed given above, so the random source was stored too.
  EXPECT_EQ(items[1]->ToString(), "Red (SpacePhysicalItem) r17");
  EXPECT_TRUE(items[1]->Size() == 2 && items[1]->Position() == Vector2(1, -2) && items[1]->IsDefault());
}

}  // namespace
}  // namespace dusk::kit
