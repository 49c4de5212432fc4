/*
 * Runs a flat map and a std::map through the same 3000 seeded random steps, compares what each
 * call returns, then the whole contents in order. The step number picks the kind of change and the
 * random key where it lands. After each change both maps are asked about that same key.
 */
#include <map>

#include "engine/core/flat_map.h"
#include "engine/core/maths/random.h"
#include "support/world_test.h"

namespace dusk {
namespace {

TEST(FlatMap, AgreesWithAStandardMapThroughAnyMixOfChanges) {
  FlatMap<int, int> flat;
  std::map<int, int> model;
  Random::Seed(11);
  for (int step = 0; step < 3000; ++step) {
    const int key = Random::Range(0, 200);
    switch (step % 5) {
      case 0: flat[key] = step, model[key] = step; break;
      case 1: EXPECT_EQ(flat.insert_or_assign(key, -step).second, model.insert_or_assign(key, -step).second); break;
      case 2: EXPECT_EQ(flat.erase(key), model.erase(key)) << key; break;
      case 3: {
        // Erasing at an iterator hands back the next entry, as a walk that drops some entries needs.
        const auto at = flat.lower_bound(key);
        // This leaves the switch, not the loop, so the checks after the switch still run.
        if (at == flat.end()) break;
        // Copied first, since `at` no longer refers to this entry once it is erased.
        const int erased = at->first;
        const auto next = flat.erase(at);
        model.erase(erased);
        const auto expected = model.upper_bound(erased);
        ASSERT_EQ(next == flat.end(), expected == model.end());
        if (next != flat.end()) EXPECT_EQ(next->first, expected->first);
        break;
      }
      default:
        // A negative value leaves a remainder of zero or below: with key 15, the value 8 goes (1
        // == 1) but -8 stays (-1).
        EXPECT_EQ(erase_if(flat, [&](const auto& entry) { return entry.second % 7 == key % 7; }),
                  std::erase_if(model, [&](const auto& entry) { return entry.second % 7 == key % 7; }));
    }
    EXPECT_EQ(flat.contains(key), model.contains(key));
    const auto upper = flat.upper_bound(key);
    const auto model_upper = model.upper_bound(key);
    ASSERT_EQ(upper == flat.end(), model_upper == model.end());
    if (upper != flat.end()) EXPECT_EQ(upper->first, model_upper->first);
  }
  EXPECT_TRUE(
      std::ranges::equal(flat, model, [](const auto& a, const auto& b) { return a == std::pair(b.first, b.second); }));
  EXPECT_THROW(std::as_const(flat).at(-1), std::out_of_range);
  flat.clear();
  EXPECT_TRUE(flat.empty());
  EXPECT_EQ(flat.find(3), flat.end());
}

}  // namespace
}  // namespace dusk
