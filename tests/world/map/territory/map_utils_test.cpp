/*
 * Checks two independent helpers: a weighted choice among the RandomObj items below a
 * RandomContainer, and the cutting of texts between two marker patterns. The choice tests replace
 * the random source with fixed draws, so the expected item follows from the weights. The cutting
 * tests call the helper from C++ and through Lua, covering its matches, its refusal of bad
 * patterns and its running time.
 */
#include "world/map/territory/map_utils.h"

#include "engine/core/maths/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "support/thread_clock.h"
#include "support/world_test.h"
#include "world/map/territory/territory_types.h"

namespace dusk::world {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class MapUtils : public WorldTest {
 protected:
  MapUtils() : WorldTest({RegisterTerritoryTypes}) {}

  Ref<RandomObj> Weighted(const char* name, int weight, const Ref<Transform>& parent) {
    const Ref<RandomObj> item = Spawn<RandomObj>(name, parent);
    item->random = weight;
    return item;
  }
};

TEST_F(MapUtils, AChoiceGoesByWeightAndSeesInactiveObjects) {
  const Ref<RandomContainer> container = Spawn<RandomContainer>("Decor");
  const Ref<Transform> root(&container->GetTransform());
  Weighted("A", 1, root);
  const Ref<RandomObj> b = Weighted("B", 3, root);
  Weighted("C", 0, Ref<Transform>(&b->GetTransform()));
  b->GetSceneObject().SetActive(false);

  // Draw every entry of the row of four once: A stands once, B three times, C never.
  std::vector<std::string> chosen;
  for (uint32_t entry = 0; entry < 4; ++entry) {
    // The draws 0, 0x40000000, 0x80000000 and 0xC0000000 start the four quarters of the 32-bit
    // range. With weights 1 + 3 + 0 = 4, each quarter stands for one entry of the row.
    Random::Replace([entry] { return entry << 30; });
    chosen.push_back(container->RandomObject()->Name());
  }
  EXPECT_THAT(chosen, ElementsAre("A", "B", "B", "B"));
  // C is found although its weight is 0 and it hangs below the inactive B: the weight bars it from
  // being chosen, not from being listed.
  EXPECT_EQ(container->RandomObjs().size(), 3u);
}

TEST_F(MapUtils, WeightsThatAddUpBeyondAnIntCanAllBeChosen) {
  const Ref<RandomContainer> container = Spawn<RandomContainer>("Decor");
  const Ref<Transform> root(&container->GetTransform());
  Weighted("A", std::numeric_limits<int>::max(), root);
  Weighted("B", std::numeric_limits<int>::max(), root);
  // Entry 2^31 of the row, past A's share.
  uint32_t draws = 0;
  // Two weights of 2^31 − 1 total 2^32 − 2, too much for a signed 32-bit int, and A's share ends
  // at entry 2^31 − 2. The opening draw of 0 must not settle the choice, since zeros alone lead to
  // A below.
  Random::Replace([&draws] { return draws++ == 0 ? 0U : 0x80000000U; });
  EXPECT_EQ(container->RandomObject()->Name(), "B");
  draws = 0;
  Random::Replace([] { return 0U; });
  EXPECT_EQ(container->RandomObject()->Name(), "A");
}

TEST_F(MapUtils, NoPositiveWeightChoosesNothing) {
  const Ref<RandomContainer> container = Spawn<RandomContainer>("Decor");
  EXPECT_FALSE(container->RandomObject());
  Weighted("A", 0, Ref<Transform>(&container->GetTransform()));
  Weighted("B", -4, Ref<Transform>(&container->GetTransform()));
  EXPECT_FALSE(container->RandomObject());
}

TEST_F(MapUtils, TextsBetweenMarkersAreCutOut) {
  struct Case {
    const char* text;
    const char* start;
    const char* end;
    std::vector<std::string> found;
  };
  const Case cases[] = {
      {"a[x]b[y]", "\\[", "\\]", {"x", "y"}},
      {"<a>one\ntwo</a>", "<a>", "</a>", {"one\ntwo"}},  // across lines
      {"{{a}}", "{", "}", {"a"}},                        // the match "{a" keeps what follows its last "{"
      {"[]", "\\[", "\\]", {""}},
      {"no markers", "\\[", "\\]", {}},
      {"[a[b", "\\[", "\\]", {}},                  // no end follows
      {"«x» «» «y", "«", "»", {"x", ""}},          // characters of more than one byte
      {"\xff[x]\xfe[]", "\\[", "\\]", {"x", ""}},  // no UTF-8: byte by byte
  };
  for (const Case& test : cases) {
    EXPECT_EQ(StringExtensions::GetMiddleMatchValue(test.text, test.start, test.end), test.found) << test.text;
  }
  EXPECT_THROW(StringExtensions::GetMiddleMatchValue("a", "(", "b"), std::invalid_argument);
  EXPECT_THAT(LuaError("Native.StringExtensions.GetMiddleMatchValue('aab', 'a+', 'b')"),
              AllOf(HasSubstr("GetMiddleMatchValue"),
                    HasSubstr(R"(s must be a pattern whose matches all have one length, got "a+")")));
  EXPECT_THAT(LuaError("Native.StringExtensions.GetMiddleMatchValue('a', 'a', '(')"),
              HasSubstr(R"(e must be a valid pattern (missing closing parenthesis), got "(")"));
  // The backslashes pass through two layers of escaping: four in C++ leave two in the Lua source,
  // which Lua reads as one.
  EXPECT_EQ(Lua("return Native.StringExtensions.GetMiddleMatchValue('a[x]b', '\\\\[', '\\\\]')[1]").As<std::string>(),
            "x");
}

TEST_F(MapUtils, CuttingTextsTakesTimeInProportionToTheText) {
  // Every place after a start marker once looked for an end marker up to the end of the text.
  std::string open;
  std::string closed;
  for (int i = 0; i < 200000; ++i) {
    open += "[entry";
    closed += "[entry]";
  }
  const double start = ThreadCpuSeconds();
  // This text has 1,200,000 characters and no end marker; scanning to its end from each of 200,000
  // starts would take about 1.2 × 10^11 steps.
  EXPECT_TRUE(StringExtensions::GetMiddleMatchValue(open, "\\[", "\\]").empty());
  EXPECT_EQ(StringExtensions::GetMiddleMatchValue(closed, "\\[", "\\]").size(), 200000u);
  EXPECT_LT(ThreadCpuSeconds() - start, 3.0);
}

}  // namespace
}  // namespace dusk::world
