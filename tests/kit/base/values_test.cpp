/*
 * Pins the seeded random generator and the value types for grid cells, ranges, easing, maths and
 * pairs to exact results. An unkeyed draw multiplies the state by 16807 modulo 2^31 - 1 and moves
 * the sequence on, while a keyed draw is computed from seed and key and leaves the state alone.
 * Tests of randomness and scripts run on the KitTest fixture; the Grid and Values groups are plain
 * tests.
 */
#include <climits>
#include <unordered_set>

#include "engine/core/maths/random.h"
#include "kit/base/util/strings.h"
#include "kit/base/values/easing.h"
#include "kit/base/values/pair.h"
#include "kit/base/values/qmath.h"
#include "stored_examples.h"

namespace dusk::kit {
namespace {

using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;

using SeededRandom = KitTest;

template <class F>
auto Times(int count, F draw) {
  std::vector<decltype(draw())> draws;
  for (int i = 0; i < count; ++i) draws.push_back(draw());
  return draws;
}

TEST_F(SeededRandom, UnkeyedDrawsFollowTheMinimalStandardSequence) {
  // Range scales the draw over ten whole numbers: after 42 the second state, 1126542223, is about
  // 0.52 of the modulus, so Range(0, 9) gives 5. A zero seed is reported as 1, but its state stays
  // 0 because 0 × 16807 is 0.
  QRandom one(1), next(42), range(42), sign(42), zero(0);
  EXPECT_THAT(Times(5, [&] { return one.Next(); }), ElementsAre(16807, 282475249, 1622650073, 984943658, 1144108930));
  EXPECT_THAT(Times(3, [&] { return next.Next(); }), ElementsAre(705894, 1126542223, 1579310009));
  EXPECT_THAT(Times(5, [&] { return range.Range(0, 9); }), ElementsAre(0, 5, 7, 2, 3));
  EXPECT_THAT(Times(3, [&] { return sign.Sign(); }), ElementsAre(-1, 1, 1));
  EXPECT_EQ(QRandom::StaticMain().Next(), 201684);
  EXPECT_EQ(zero.GetSeed(), 1);
  EXPECT_EQ(zero.Next(), 0);
}

TEST_F(SeededRandom, KeyedDrawsDependOnlyOnSeedAndKey) {
  const std::pair<const char*, int> codes[] = {{"", 12345},   {"a", 30347},    {"abc", 32569},
                                               {"ID", 18693}, {"color", 4894}, {"Shuffle_0", 17852}};
  for (const auto& [key, code] : codes) EXPECT_EQ(CheckSum(key), code) << key;

  QRandom random(42);
  EXPECT_EQ(random.Next("abc"), 1515425216);
  EXPECT_EQ(random.Value("abc"), 0.70567489f);
  EXPECT_EQ(random.Value("Shuffle_0"), 0.86808646f);
  EXPECT_EQ(random.Range(0, 9, "abc"), 7);
  EXPECT_EQ(random.Range(9, 0, "abc"), 7);
  const Ref<QRandom> child = random.NewRandom("abc");
  EXPECT_EQ(child->GetSeed(), 1515425216);
  // The keyed draw becomes the child's seed, so its first unkeyed draw is 1515425216 × 16807 mod
  // 2147483647 = 595551892.
  EXPECT_EQ(child->Next(), 595551892);
  EXPECT_EQ(random.Last(), 42);

  QRandom wrapping(1234567890123);
  // The keyed number can be negative for a seed wider than 32 bits. Value goes by its absolute
  // size: 1073144128 / 2147483647 is about 0.4997.
  EXPECT_EQ(wrapping.Next("abc"), -1073144128);
  EXPECT_EQ(wrapping.Value("abc"), 0.49972168f);
  EXPECT_EQ(QRandom::StaticMain().Next("abc"), 126195255);
}

TEST_F(SeededRandom, ARangeNeverPassesItsBounds) {
  // This state × 16807 is 5790 × 2147483647 - 1, so the next draw is 2147483646. As a float that
  // rounds to a Value of 1, and 1 × 10 would give 10 without a clamp to the upper bound.
  constexpr int64_t kBeforeTheLargestDraw = 739806647;
  EXPECT_EQ(QRandom(kBeforeTheLargestDraw).Value(), 1);
  EXPECT_EQ(QRandom(kBeforeTheLargestDraw).Range(0, 9), 9);
  EXPECT_EQ(QRandom(kBeforeTheLargestDraw).Range(INT_MIN, INT_MAX), INT_MAX);
  // 16777217 has no exact float and rounds down to 16777216, so the lower bound needs a clamp as
  // well.
  EXPECT_EQ(QRandom(0).Range(16'777'217, 16'777'300), 16'777'217);
}

TEST_F(SeededRandom, TheClockSeedsAGeneratorThatHasNoSeed) {
  constexpr int64_t kStartOfVirtualTime = 639'028'656'000'000'000;
  constexpr int64_t kWidestTimeZone = 14 * 36'000'000'000;
  EXPECT_LE(std::abs(QRandom().GetSeed() - kStartOfVirtualTime), kWidestTimeZone);
  // The largest engine random number brings out the largest offset that Main adds to the clock
  // seed, 9999.
  Random::Replace([] { return UINT32_MAX; });
  EXPECT_EQ(QRandom::Main().GetSeed(), QRandom().GetSeed() + 9999);
}

TEST_F(SeededRandom, ScriptsDrawTheSameNumbers) {
  Lua(R"(
    local random = Native.QRandom(42)
    assert(random:Range(0, 9, "abc") == 7 and random:Next() == 705894 and random.last == 705894)
    assert(random:NewRandom("abc").seed == 1515425216 and Native.QRandom.staticMain.seed == 12))");
}

TEST(Grid, TheNullCoordinateIsNoCell) {
  EXPECT_EQ(int2::Null, int2(3, 4, true));
  EXPECT_NE(int2::Null, int2::zero);
  EXPECT_THROW(int2::Null.X(), NullReference);
  EXPECT_TRUE(area(int2::zero, int2::Null).IsNull());
  EXPECT_EQ(Format("{0} {1}", int2::Null, area({2, 3}).ToString()), "null position:(2, 3) size:(1, 1)");

  EXPECT_EQ(int2::Parse("at (3, -2)"), int2(3, -2));
  EXPECT_EQ(int2::Parse("(3,-2)"), int2(3, -2));
  EXPECT_EQ(int2::Parse("null"), int2::Null);
  EXPECT_THAT([] { int2::Parse("3x-2"); },
              ThrowsMessage<std::invalid_argument>(
                  StrEq("Can't to parse \"3x-2\" to int2 format. It must have next format: (int,int)")));
}

TEST(Grid, CellsAreMeasuredWithoutOverflow) {
  EXPECT_EQ(int2(1, 2).FourSideDistanceTo({4, -2}), 7);
  EXPECT_EQ(int2(1, 2).EightSideDistanceTo({4, -2}), 4);
  // The true distance, 4294967295, does not fit an int and is held at INT_MAX. Adding a side wraps
  // instead, from INT_MAX to INT_MIN.
  EXPECT_EQ(int2(INT_MIN, 0).FourSideDistanceTo({INT_MAX, 0}), INT_MAX);
  EXPECT_EQ(int2(INT_MAX, 0) + Side::TopRight, int2(INT_MIN, 1));

  const area box({2, 3}, {4, 2});
  // The far edges lie outside: x runs from 2 to 5 and y from 3 to 4.
  EXPECT_TRUE(box.Contains(5, 4) && box.Contains(box.position));
  EXPECT_FALSE(box.Contains(6, 4) || box.Contains(5, 5));
}

TEST(Grid, SidesAgreeWithTheirAngles) {
  for (const Side side : Sides::all) {
    EXPECT_NEAR(Sides::Cos(side), QMath::CosDeg(Sides::ToAngle(side)), 1e-5);
    EXPECT_NEAR(Sides::Sin(side), QMath::SinDeg(Sides::ToAngle(side)), 1e-5);
    EXPECT_EQ(int2::zero + side + Sides::Mirror(side), int2::zero);
    EXPECT_EQ(int2::zero + Sides::Horizontal(side) + Sides::Vertical(side), Sides::ToInt2(side));
  }
  // One step is 45 degrees, and negative steps turn the other way. Right | Top is a combination of
  // flags and not the side TopRight, so it has no mirror and no cell.
  EXPECT_EQ(Sides::Rotate(Side::Right, 2), Side::Top);
  EXPECT_EQ(Sides::Rotate(Side::Right, -1), Side::BottomRight);
  EXPECT_EQ(Sides::Rotate(Side::Null, 0), Side::Right);
  EXPECT_EQ(Sides::Mirror(Side::Right | Side::Top), Side::Null);
  EXPECT_EQ(Sides::ToInt2(Side::Right | Side::Top), int2::Null);
}

TEST(Values, RangesOrderTheirBounds) {
  const FloatRange range(5, 2);
  EXPECT_EQ(range.ToString(), "(2;5)");
  // Lerp is held to the range, but GetTime is not: (8 - 2) / 3 = 2. A range of zero width gives 0,
  // which avoids a division by zero.
  EXPECT_EQ(range.Lerp(2), 5);
  EXPECT_EQ(range.GetTime(8), 2);
  EXPECT_EQ(FloatRange(1).GetTime(3), 0);
  EXPECT_TRUE(range.Overlaps({0, 9}) && range.Overlaps({5, 6}));
  EXPECT_FALSE(range.Overlaps({6, 7}));
  for (const char* bad : {"(1;2", "(1;;2)", "(1; 2)", "(1.5;2)", "(1;3000000000)"}) {
    EXPECT_THROW(IntRange::Parse(bad), std::invalid_argument) << bad;
  }
}

TEST(Values, EasingsRunFromZeroToOne) {
  // Indexed by the numeric value of Easing, so the order must follow the enum. For t = 0.25 the
  // second entry is t² = 0.0625 and the third is 1 - 0.75² = 0.4375.
  const float at_quarter[] = {0.25f,     0.0625f,    0.4375f,   0.125f,    0.015625f,  0.578125f,
                              0.0625f,   0.003906f,  0.683594f, 0.03125f,  0.0009766f, 0.7626953f,
                              0.015625f, -0.176777f, 1.176777f, -0.014683f};
  for (int i = 0; i < 16; ++i) {
    const auto easing = static_cast<Easing>(i);
    EXPECT_EQ(EasingFunctions::Evaluate(easing, 0), 0) << i;
    EXPECT_EQ(EasingFunctions::Evaluate(easing, 1), 1) << i;
    EXPECT_NEAR(EasingFunctions::Ease(0.25f, easing), at_quarter[i], 1e-5) << i;
  }
  for (const Easing easing : {Easing::InOutQuad, Easing::InOutCubic, Easing::InOutQuart, Easing::InOutQuint}) {
    EXPECT_EQ(EasingFunctions::Evaluate(easing, 0.75f), 1 - EasingFunctions::Evaluate(easing, 0.25f));
  }
  EXPECT_EQ(EasingFunctions::Evaluate(static_cast<Easing>(-1), 0.3f), 0.3f);
}

TEST(Values, MathsWrapsClampsAndBreaksTies) {
  EXPECT_EQ(QMath::Repeat(-1, 3), 2);
  EXPECT_EQ(QMath::Repeat(7.0f, -3.0f), -2);
  EXPECT_EQ(QMath::Repeat(7, 0), 0);
  EXPECT_EQ(QMath::Repeat(INT_MIN, -1), -1);
  EXPECT_EQ(QMath::Clamp(12, 10, 0), 10);
  EXPECT_EQ(QMath::Abs(INT_MIN), INT_MIN);
  EXPECT_EQ(QMath::MoveTowards(0, -10, 3), -3);
  EXPECT_EQ(QMath::DegToRad(180), 3.1415923f);

  // EXPECT_EQ cannot tell 0 from -0, hence signbit. On a tie the two-argument Max returns its
  // second argument, while the longer lists keep the first.
  EXPECT_TRUE(std::signbit(QMath::Max(0.0f, -0.0f)));
  EXPECT_FALSE(std::signbit(QMath::Max(0.0f, -0.0f, -0.0f, -1.0f)));
  EXPECT_FALSE(std::signbit(QMath::Min(0.0f, 1.0f, -0.0f)));
  EXPECT_EQ(QMath::Max(-5.0f, NAN), -5);
}

TEST(Values, APairIgnoresItsOrder) {
  // Equality and hash must both ignore the order, or the first two pairs would count as different
  // entries.
  const std::unordered_set<Pair<int2>> pairs = {{int2::up, int2::left}, {int2::left, int2::up}, {int2::up, int2::up}};
  EXPECT_EQ(pairs.size(), 2);
  EXPECT_EQ((Pair{1, 2}.GetAnother(1)), 2);
  EXPECT_EQ((Pair{1, 2}.GetAnother(3)), 1);
}

TEST_F(KitTest, GridValuesPassToScriptsAsTables) {
  for (const int2 cell : {int2(3, -2), int2::Null}) EXPECT_EQ(ToValue(cell).As<int2>(), cell);
  EXPECT_EQ(Lua("return {position = {2, 3}, size = {x = 4, y = 2}}").As<area>(), area({2, 3}, {4, 2}));
}

}  // namespace
}  // namespace dusk::kit
