/*
 * Feeds one semicolon-separated text through ParseLeagueColors and checks both results of the
 * parse: the colour pairs that survive, kept in text order, and the errors logged for the entries
 * left out.
 */
#include "support/world_test.h"
#include "world/map/territory/chunk_mesh_league_range_manager.h"

namespace dusk::world {
namespace {

class LeagueColors : public WorldTest {};

TEST_F(LeagueColors, EntriesAreReadIntoLinearLightAndBadOnesAreLoggedAndSkipped) {
  const auto colors =
      ChunkMeshLeagueRangeManager::ParseLeagueColors("3,#FF0000;x,#00FF00;4.9,#808080;5,red;6,#0000FF80;");
  // Of the five entries, the ones with x and red fail and three remain; the trailing semicolon
  // adds no pair. The assert stops here because the indexing below needs all three.
  ASSERT_EQ(colors.size(), 3u);
  EXPECT_EQ(colors[0].first, 3);
  EXPECT_EQ(colors[0].second, (Color{1, 0, 0, 1}));
  EXPECT_EQ(colors[1].first, 4);                    // the league number is truncated
  EXPECT_NEAR(colors[1].second.r, 0.2195f, 1e-3f);  // 128 / 255 to the power 2.2
  EXPECT_EQ(colors[1].second.a, 1);
  EXPECT_EQ(colors[2].first, 6);
  EXPECT_NEAR(colors[2].second.a, 128 / 255.0f, 1e-6f);  // alpha stays as written
  const std::string errors = TakeErrors();
  EXPECT_THAT(errors, testing::HasSubstr("ChunkMeshLeagueRangeManager.OnIndexArrayChange: leagueColorStr must hold "
                                         "entries \"league,#RRGGBB\" or \"league,#RRGGBBAA\", got the text "
                                         "\"x,#00FF00\", which is skipped"));
  EXPECT_THAT(errors, testing::HasSubstr("got the text \"5,red\", which is skipped"));
}

}  // namespace
}  // namespace dusk::world
