/*
 * Pins ParseScreenSize: two whole numbers joined by an x, both from 1 to 16384, are read; a
 * missing side, 0, 16385, a fraction or trailing text gives nullopt.
 */
#include <gtest/gtest.h>

#include "host/application.h"

namespace dusk {
namespace {

TEST(ScreenSize, ReadsWidthByHeightWithinBoundsAndRefusesTheRest) {
  EXPECT_EQ(ParseScreenSize("648x1152"), (Vector2Int{648, 1152}));
  EXPECT_EQ(ParseScreenSize("1x16384"), (Vector2Int{1, 16384}));
  for (const char* refused : {"", "x", "648", "648x", "x1152", "0x720", "-1x720", "1280x0", "16385x720",
                              "99999999999x720", "1280x720junk", "1280x720x3", "1280.5x720", "abc"}) {
    EXPECT_EQ(ParseScreenSize(refused), std::nullopt) << refused;
  }
}

}  // namespace
}  // namespace dusk
