/*
 * Makes the same seeded random changes to a flat set and a std::set, and compares each answer, the
 * membership of the value just used and, at the end, the contents in order.
 */
#include <set>

#include "engine/core/flat_set.h"
#include "engine/core/maths/random.h"
#include "support/world_test.h"

namespace dusk {
namespace {

TEST(FlatSet, AgreesWithAStandardSetThroughAnyMixOfChanges) {
  // The list is out of order and holds 5 twice, yet the set must walk as 1, 3, 5.
  FlatSet<int> flat{5, 1, 5, 3};
  std::set<int> model{1, 3, 5};
  EXPECT_TRUE(std::ranges::equal(flat, model));
  Random::Seed(7);
  for (int step = 0; step < 3000; ++step) {
    const int value = Random::Range(0, 200);
    switch (step % 4) {
      case 0:
      case 1: EXPECT_EQ(flat.insert(value).second, model.insert(value).second) << value; break;
      case 2: EXPECT_EQ(flat.erase(value), model.erase(value)) << value; break;
      default: {
        // Erasing at an iterator hands back the next entry, as a walk that drops some entries needs.
        const auto at = flat.lower_bound(value);
        if (at == flat.end()) break;
        // The value is copied out because the erase invalidates `at`, and the model has to drop
        // the same one.
        const int erased = *at;
        const auto next = flat.erase(at);
        model.erase(erased);
        const auto expected = model.upper_bound(erased);
        EXPECT_EQ(next == flat.end(), expected == model.end());
        if (next != flat.end()) EXPECT_EQ(*next, *expected);
      }
    }
    EXPECT_EQ(flat.contains(value), model.contains(value));
  }
  EXPECT_TRUE(std::ranges::equal(flat, model));
  EXPECT_EQ(flat.size(), model.size());
  flat.clear();
  EXPECT_TRUE(flat.empty());
  EXPECT_EQ(flat.find(3), flat.end());
}

}  // namespace
}  // namespace dusk
