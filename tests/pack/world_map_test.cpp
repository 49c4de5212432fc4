#include <gtest/gtest.h>

#include "engine/core/system/codec.h"
#include "engine/core/types/convert.h"
#include "engine/core/types/json.h"
#include "pack/world_map.h"

namespace dusk::pack {
namespace {

std::vector<int> Data(const Files& files, const std::string& name) {
  return ParseJson(files.at(name)).As<Table>().Get<std::vector<int>>("Data");
}

TEST(WorldMapTest, TheSameSeedMakesTheSameTablesAndAnotherSeedOthers) {
  const Files first = GenerateWorldMap("World", ParseJson(R"({"seed": 3, "chunks": 40, "chunkSize": 5})"));
  const Files again = GenerateWorldMap("World", ParseJson(R"({"seed": 3, "chunks": 40, "chunkSize": 5})"));
  const Files other = GenerateWorldMap("World", ParseJson(R"({"seed": 4, "chunks": 40, "chunkSize": 5})"));
  EXPECT_EQ(first, again);
  EXPECT_NE(first.at("WorldTerrain.json"), other.at("WorldTerrain.json"));
  for (const char* name : {"WorldTerrain.json", "WorldHills.json", "WorldRoads.json"}) {
    EXPECT_EQ(Data(first, name).size(), 40u * 40u) << name;
  }
  const std::string cells = Inflate(Compression::Gzip, first.at("WorldObjects.chunks"));
  EXPECT_EQ(cells.size(), 12u + 200u * 200u);
  EXPECT_EQ(cells.substr(0, 12), std::string("\xC8\0\0\0\xC8\0\0\0\x05\0\0\0", 12));
}

// Every arm of a road piece leads to another road or a bridge, so that no road ends where the tables do not say so.
TEST(WorldMapTest, RoadPiecesFitTheirNeighbours) {
  const Files map = GenerateWorldMap("W", ParseJson(R"({"seed": 20261229})"));
  const std::vector<int> roads = Data(map, "WRoads.json");
  const std::vector<int> terrain = Data(map, "WTerrain.json");
  const auto connected = [&](int row, int col) {
    if (row < 0 || col < 0 || row >= 220 || col >= 220) return false;
    const size_t at = static_cast<size_t>(row) * 220 + static_cast<size_t>(col);
    return roads[at] != 0 || terrain[at] == 30 || terrain[at] == 31;
  };
  // The arms of each piece before it is turned, as (east, north, west, south), and the turns by orientation:
  // a quarter turn takes east to north.
  const std::map<int, std::array<bool, 4>> arms = {{1, {true, false, true, false}},
                                                   {2, {true, true, false, false}},
                                                   {3, {true, true, true, false}},
                                                   {4, {true, true, true, true}},
                                                   {5, {true, false, false, false}}};
  const std::map<int, int> quarters = {{0, 0}, {1, 1}, {2, 2}, {4, 3}};
  int pieces = 0;
  for (int row = 0; row < 220; ++row) {
    for (int col = 0; col < 220; ++col) {
      const int entry = roads[static_cast<size_t>(row) * 220 + static_cast<size_t>(col)];
      if (entry == 0) continue;
      ++pieces;
      const std::array<bool, 4>& base = arms.at(entry >> 3);
      const int turn = quarters.at(entry & 7);
      const int steps[4][2] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};  // east, north, west, south as (row, col)
      for (int side = 0; side < 4; ++side) {
        const bool arm = base[static_cast<size_t>((side - turn + 4) % 4)];
        EXPECT_EQ(arm, connected(row + steps[side][0], col + steps[side][1])) << row << "," << col << " side " << side;
      }
    }
  }
  EXPECT_GT(pieces, 500);
}

TEST(WorldMapTest, ABadDescriptionNamesItsField) {
  EXPECT_THROW(GenerateWorldMap("W", ParseJson(R"({"seed": 1, "chunks": 2})")), BadValue);
  EXPECT_THROW(GenerateWorldMap("W", ParseJson(R"({"chunks": 20})")), BadValue);
  // A table of tree cells too large for the game to load, in the words it would use.
  try {
    GenerateWorldMap("W", ParseJson(R"({"seed": 1, "chunks": 500, "chunkSize": 10})"));
    ADD_FAILURE() << "generated";
  } catch (const BadValue& error) {
    EXPECT_STREQ(error.what(), "a map of objects must have from 0 to 4096 cells each way, got 5000 × 5000");
  }
}

}  // namespace
}  // namespace dusk::pack
