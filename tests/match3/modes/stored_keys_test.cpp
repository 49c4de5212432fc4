// The keys under which catalogues store the modes, bombs and mixes.

#include "kit/base/text/serializator.h"
#include "match3/support/board_test.h"

namespace dusk::match3 {
namespace {

using StoredKeysTest = BoardTest;

TEST_F(StoredKeysTest, EachClassReadsItsOwnKeysAndWritesThemLast) {
  // Format turns the doubled braces here into single ones. The strings below that skip Format keep
  // theirs, where they stand for a list holding one object.
  const auto push = [](std::string_view key, int radius) {
    return Format("{0}:{{type:Q.ExplosionParameters,radius:{1},force:9}}", key, radius);
  };
  const std::string recipes = "mixes:{{type:Q.ChipMixRecipe,first:A,second:B,mix:M}}";
  const std::string jump = push("startExplosion", 1) + "," + push("endExplosion", 2);
  // Keys are listed in the order in which they must be written, since the comparison is of text.
  const std::pair<std::string, std::string> cases[] = {
      {"MatchThreeGameplay", "squares:1,swapDuration:2,swapOffset:3," + push("swapBouncing", 4) + "," +
                                 push("matchBouncing", 5) +
                                 ",combinations:{{type:Q.Combination,bomb:B,count:6,ctype:7}}," + recipes},
      {"MatchClickGameplay",
       "combinations:{{type:Q.MatchClickGameplay+Combination,bomb:B,helper:H,count:5,vertCount:2,horizCount:3}}," +
           recipes},
      {"MatchChainGameplay", "line:L,superMatchStackSize:9"},
      {"Bomb", "activationType:6," + push("explosion", 1)},
      {"LinedBomb", "activationType:1,side:12,offset:2," + push("explosion", 1)},
      {"ColorNodeBomb", "nodeEffect:N," + push("explosion", 1) + ",MixPriority:3"},
      {"JumpingColoredBomb", "jumpingEffectName:J," + jump},
      {"ExplosionMix", "effectName:E,distance:4," + push("explosion", 1)},
      {"LineExplosionMix", "effectName:E,side:15,offset:1," + push("explosion", 1)},
      {"JumpingMix", "effectName:E,count:5," + jump},
      {"BombsBonus", "count:5,bombs:{A,B}," + push("explosion", 1)},
      {"EmitBombsNode", "count:2,tag:T,bombs:{A,B}"},
  };
  for (const auto& [type, keys] : cases) {
    // The short prefix is expanded in nested types too, and shortened again before comparing.
    const std::string text = Replace("{type:Q." + type + "," + keys + "}", "Q.", "QMatchThree.Core.");
    std::string written = kit::Serializator::ToTextData(kit::Serializator::FromTextData<ISerializable>(text));
    // Quotes, spaces and line breaks are dropped, so the layout of the written text does not
    // matter.
    std::erase_if(written, [](char letter) { return letter == '"' || letter <= ' '; });
    // Other keys may come before these, but the closing brace in the pattern lets nothing follow
    // them. A key that was not read, or was written under another name or in another place, breaks
    // the ending.
    EXPECT_THAT(Replace(written, "QMatchThree.Core.", "Q."), testing::EndsWith(keys + "}"));
  }
}

}  // namespace
}  // namespace dusk::match3
