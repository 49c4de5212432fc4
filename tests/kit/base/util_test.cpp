/*
 * Pins down the helpers for collections, routines, logging, threads, reflection, text, vectors and
 * the scene tree by exact results. Random results are repeatable because the generators are
 * seeded, and tests that depend on time step it themselves through Frames. The log test takes the
 * application's logger out of the shared list and puts it back at the end, which later log checks
 * depend on.
 */
#include <list>
#include <thread>

#include "app/base/logger.h"
#include "kit/base/util/code_locker.h"
#include "kit/base/util/collections.h"
#include "kit/base/util/engine_extensions.h"
#include "kit/base/util/routines.h"
#include "kit/base/util/strings.h"
#include "kit/base/util/utils.h"
#include "stored_examples.h"

namespace dusk::kit {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Ints = std::vector<int>;

using Collections = KitTest;
using KitUtilities = KitTest;

// Each item trades places with an earlier one, never with itself, so the result is a single cycle.
// In the unkeyed case the draws are about 0.0003, 0.52 and 0.74: index 4 swaps with 0, index 3
// with 1, index 2 with 1 and index 1 with 0, which gives {2, 4, 3, 1, 0}. A keyed shuffle leaves
// Last() at 42.
TEST_F(Collections, AShuffleIsOneCycleDrawnFromTheEnd) {
  QRandom random(42);
  EXPECT_THAT(Shuffle(Ints{0, 1, 2, 3, 4}, random, "abc"), ElementsAre(3, 0, 1, 4, 2));
  EXPECT_EQ(random.Last(), 42);
  EXPECT_THAT(Shuffle(Ints{0, 1, 2, 3, 4}, random), ElementsAre(2, 4, 3, 1, 0));
  EXPECT_THAT(Shuffle(Ints{1, 2}), ElementsAre(2, 1));

  // One item needs no swap and an empty list has nothing to pick, so neither may use up a draw.
  const int64_t last = random.Last();
  EXPECT_THAT(Shuffle(Ints{7}, random), ElementsAre(7));
  EXPECT_EQ(GetRandom(Ints(), random), 0);
  EXPECT_EQ(random.Last(), last);
}

TEST_F(Collections, PicksAndGrabsTakeTheFirstEqualItem) {
  QRandom random(42);
  std::list<int> list = {5, 6, 5, 7};
  // Seed 42 with this key gives about 0.7057, and 0.7057 × 4 lands on index 2, the second 5.
  // Removal goes by equality, so the first 5 leaves: {6, 5, 7} and not {5, 6, 7}.
  EXPECT_EQ(GrabRandom(list, random, "abc"), 5);
  EXPECT_THAT(list, ElementsAre(6, 5, 7));
  EXPECT_EQ(Grab(list, [](int n) { return n > 9; }), 0);
  EXPECT_EQ(Grab(list), 6);
  RemoveRange(list, list);
  EXPECT_EQ(GrabRandom(list), 0);
}

TEST_F(Collections, TheEarliestItemWinsATie) {
  const auto tens = [](int n) { return n / 10; };
  Ints numbers = {51, 72, 73, 14, 15};
  EXPECT_EQ(GetMax(numbers, tens), 72);
  EXPECT_EQ(GetMin(numbers, tens), 14);
  EXPECT_EQ(GetMin(Ints(), tens), 0);
  // A NaN key in first place must not block the search. The rest tie at -1, and the earliest of
  // them, 72, wins.
  EXPECT_EQ(GetMax(numbers, [](int n) { return n == 51 ? NAN : -1.0f; }), 72);
  EXPECT_THAT(DistinctBy(numbers, tens), ElementsAre(51, 72, 14));
  EXPECT_THAT(Exclude(numbers, Ints{72, 15}), ElementsAre(51, 73, 14));
  // The filters are tried in turn over the whole list. None is below 0, the second filter finds
  // 14, and tens, which would accept 51, is not reached.
  EXPECT_EQ(FirstOrDefaultFiltered(numbers, [](int n) { return n < 0; }, [](int n) { return n < 20; }, tens), 14);
  Sort(numbers, tens);
  EXPECT_THAT(numbers, ElementsAre(14, 15, 51, 72, 73));
  // The end is included, and the loop must stop before adding the step again, since INT32_MAX + 2
  // overflows.
  EXPECT_THAT(Enumerator::For(INT32_MAX - 2, INT32_MAX, 2), ElementsAre(INT32_MAX - 2, INT32_MAX));
}

struct Palette : Object, IDefault {
  bool IsDefault() const override { return true; }
};

TEST_F(Collections, ObjectsAreChosenByClassAndByDefaultMark) {
  const std::vector<Ref<Object>> objects = {New<Tag>(), nullptr, New<Palette>(), New<PriceTag>()};
  EXPECT_THAT(CastIfPossible<Tag>(objects), ElementsAre(objects[0], objects[3]));
  EXPECT_EQ(CastOne<IDefault>(objects), objects[2]);
  EXPECT_EQ(NotNull(objects).size(), 3);
  EXPECT_EQ(IDefaultOrFirst(objects), objects[2]);
  EXPECT_EQ(IDefaultOrFirst(CastIfPossible<Tag>(objects)), objects[0]);
  // The condition outranks the default mark: the Palette is marked but does not match, so the
  // PriceTag is returned.
  EXPECT_EQ(IDefaultOrFirst(objects, [&](const auto& object) { return object == objects[3]; }), objects[3]);
  EXPECT_TRUE(IDefaultOrFirst(CastIfPossible<Tag>(objects), [](const auto&) { return false; }).IsEmpty());
}

// The shared pointer is taken by value so that the coroutine frame keeps the list alive between
// steps.
Routine Countdown(int from, std::shared_ptr<Ints> reached) {
  reached->push_back(from);
  co_yield Yield::Of(from);
  co_yield WaitForSeconds{100};
  if (from > 1) co_yield Countdown(from - 1, reached);
}

TEST_F(KitUtilities, RoutinesAreRunOnlyAsFarAsAsked) {
  const auto reached = std::make_shared<Ints>();
  for (const int number : Collect<int>(Countdown(5, reached))) {
    if (number == 4) break;
  }
  EXPECT_THAT(*reached, ElementsAre(5, 4));
  EXPECT_THAT(ToList(Collect<int>(Countdown(3, reached))), ElementsAre(3, 2, 1));

  reached->clear();
  // Without a gate, one Step runs the routine, its nested ones and the 100-second waits to the
  // end.
  EXPECT_FALSE(Complete(Countdown(3, reached)).Step());
  EXPECT_THAT(*reached, ElementsAre(3, 2, 1));

  int pauses = 0;
  for (const Routine paced = Complete(Countdown(2, reached), std::make_shared<DelayedAccess>(0)); paced.Step();)
    ++pauses;
  EXPECT_EQ(pauses, 5) << "four values and the end of one nested routine";
}

TEST_F(KitUtilities, AGateOpensOnceInEachPeriod) {
  // at_once grants the first request, while later counts from its construction. The refused
  // request at 0.5 s does not restart the period, so both open at 1 s.
  DelayedAccess at_once(1), later(1, DelayedAccess::AccessMoment::ThisMoment);
  EXPECT_TRUE(at_once.GetAccess());
  Frames(1, 0.5f);
  EXPECT_FALSE(at_once.GetAccess() || later.GetAccess());
  Frames(1, 0.5f);
  EXPECT_TRUE(at_once.GetAccess() && later.GetAccess());
}

TEST_F(KitUtilities, ATimerReportsInHumanUnits) {
  {
    ExecutionTimer timer("Load");
    Frames(1, 0.005f);
    timer.Flash("A");
    Frames(1, 0.007f);
    timer.Flash();
  }
  EXPECT_THAT(TakeLogs(), HasSubstr("Load:\nTotal: 12.00ms.\nA: 5.00ms.\nCheckpoint1: 7.00ms."));

  const std::pair<double, const char*> cases[] = {{1500, "1.50s."},
                                                  {12.3456, "12.35ms."},
                                                  {0.5, "500.00mcs."},
                                                  {0.0005, "500.00ns."},
                                                  {0.001, "1000.00ns."},
                                                  {1e-7, "~0"},
                                                  {0, "0"},
                                                  {-2, "-2.00ms."}};
  for (const auto& [milliseconds, text] : cases) EXPECT_EQ(ExecutionTimer::TimeUnits(milliseconds), text);
}

struct Recorder : Log::ILogger {
  void OnLogMessage(const Log::Message& message) override {
    heads.push_back(message.head);
    // Logs from within the callback; the count in the log test fails if such a message comes back
    // to this logger.
    Log::Error("from inside");
  }
  std::vector<std::string> heads;
};

TEST_F(KitUtilities, TheLogReachesTheApplicationOrHoldsABoundedBacklog) {
  app::TessalLogger::SetEnableLog(false);
  Log::Error("seen");
  EXPECT_THAT(TakeErrors(), HasSubstr("seen"));

  Log::RemoveLogger(Log::ApplicationLogger());
  // With no logger attached the messages are held, and the oldest are dropped beyond
  // kMaxHeldMessages. Adding the recorder hands it that backlog.
  for (int i = 1; i <= 1000; ++i) Log::Plain(ToText(i));
  Recorder recorder;
  Log::AddLogger(recorder);
  Log::Error("new");
  Log::RemoveLogger(recorder);
  Log::AddLogger(Log::ApplicationLogger());
  ASSERT_EQ(recorder.heads.size(), Log::kMaxHeldMessages + 1);
  EXPECT_THAT(std::span(recorder.heads).last(2), ElementsAre("1000", "new"));
}

TEST_F(KitUtilities, ALockerKeepsThreadsApart) {
  CodeLocker locker;
  int total = 0;
  const auto count = [&] {
    EXPECT_FALSE(Utils::IsMainThread());
    for (int i = 0; i < 5000; ++i) {
      // total is a plain int, so the increments depend on this lock. TryLock fails even for the
      // thread that holds it: the lock is not re-entrant.
      const auto held = locker.Lock();
      EXPECT_FALSE(locker.TryLock());
      ++total;
    }
  };
  {
    const std::jthread first(count), second(count), third(count);
  }
  EXPECT_EQ(total, 15000);
  EXPECT_TRUE(Utils::IsMainThread());
}

TEST_F(KitUtilities, ClassesAreListedAndMade) {
  EXPECT_THAT(Utils::FindInheritorTypes<Tag>(false), ElementsAre(&TypeOf<Tag>(), &TypeOf<PriceTag>()));
  EXPECT_THAT(Utils::FindInheritorTypes<Tag>(true), ElementsAre(&TypeOf<PriceTag>()));
  EXPECT_EQ(Utils::GetAllMembersWithAttribute<SerializeAs>().at(0).second->key, "price");
  EXPECT_EQ(Utils::GetMemberDeep(TypeOf<PriceTag>(), "id")->owner, &TypeOf<Tag>());

  const Value arguments[] = {4};
  EXPECT_EQ(Utils::Emit<Tag>(TypeOf<Tag>(), arguments)->id, 4);
  EXPECT_TRUE(Utils::Emit<Box>(TypeOf<Tag>()).IsEmpty());
  EXPECT_THROW(Utils::Emit<Box>(TypeOf<Box>(), arguments), BadValue);
}

TEST_F(KitUtilities, NamesAndTextsAreMadeReadable) {
  EXPECT_EQ(NameFormat("levelScriptBase"), "Level Script Base");
  EXPECT_EQ(NameFormat("XMLData"), "XMLData");
  EXPECT_EQ(NameFormat("m_bigBombNode", "m_", "Node", false), "BigBomb");
  EXPECT_EQ(Brackets("key"), "{key}");
  EXPECT_EQ(Brackets("x", BracketType::Angle), "<x>");
  EXPECT_EQ(Brackets("x", BracketType{7}), "x");
  EXPECT_EQ(Ellipsis("雪花", 2), "雪花");
  EXPECT_EQ(Ellipsis("abcdef", 0), "abcdef");
  // Length counts UTF-16 units: the emoji takes two, so a limit of 2 would split it and it is
  // dropped whole.
  EXPECT_EQ(Ellipsis("雪😀花", 2), "雪...");
}

TEST_F(KitUtilities, VectorsTurnAndWalk) {
  EXPECT_NEAR(Angle(Vector2(0, -2), true), 270, 1e-4);
  EXPECT_NEAR(Angle(Vector2(0, -2), false), 90, 1e-4);
  EXPECT_NEAR(Rotate({1, 0}, 90).y, 1, 1e-6);
  EXPECT_EQ(To2D({1, 2, 3}, Asix3D::XZ, true), Vector2(3, 1));
  EXPECT_EQ(WithMagnitude({}, 2), Vector2());
  EXPECT_TRUE(MagnitudeIsLessThan({3, 4}, 5) && MagnitudeIsGreaterThan({}, 0));

  // The path is 5 long, so a reserve of 2 covers 2/5 of it and ends at (1.2, 1.6). With 7 the
  // target is reached and 2 stay in reserve.
  float reserve = 2;
  EXPECT_NEAR(MoveByPath({}, {3, 4}, reserve).y, 1.6f, 1e-6);
  EXPECT_EQ(reserve, 0);
  reserve = 7;
  EXPECT_EQ(MoveByPath({}, {3, 4}, reserve), Vector2(3, 4));
  EXPECT_EQ(reserve, 2);
}

struct Lamp : Component {};

TEST_F(KitUtilities, HierarchiesAreSearchedDepthFirst) {
  const auto add = [](const char* name, const Ref<Transform>& parent) {
    return Ref<Transform>(SceneObject::Create(name, parent)->GetTransform());
  };
  // Both deep and near are called x; deep is found first because branch was added before near.
  const auto root = add("root", {}), branch = add("branch", root), deep = add("x", branch), near = add("x", root);
  EXPECT_EQ(GetChildByName(*root, "x"), deep);
  EXPECT_THAT(AndAllChild(*root), ElementsAre(root, branch, deep, near));
  EXPECT_THAT(AllChild(*root, false), ElementsAre(branch, near));

  Ref<Lamp> lamp = GetOrAddComponent<Lamp>(deep);
  deep->GetSceneObject().SetActive(false);
  EXPECT_FALSE(SetupComponent(root, lamp));
  EXPECT_TRUE(SetupChildComponent(root, lamp));
  DestroyObject(branch);
  // Destruction takes effect as the frame passes, and deep goes with its parent.
  Frames();
  EXPECT_FALSE(lamp);
  EXPECT_TRUE(GetOrAddComponent<Lamp>(deep).IsEmpty());
}

}  // namespace
}  // namespace dusk::kit
