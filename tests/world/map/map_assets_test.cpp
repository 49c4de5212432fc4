/*
 * Checks the tables that describe the map: terrain bytes, road entries, objects cut into chunks,
 * and the ranges that turn a terrain id into a type. The tests fill a table from plain lists, read
 * it back by row and column or by a flat index, and look at what reads outside it give. Further
 * tests use the same tables from scripts and without a running world. The last one checks that
 * sizes are limited before memory is taken, also when a file is imported.
 */
#include "world/map/map_assets.h"

#include "engine/assets/asset.h"
#include "engine/core/system/codec.h"
#include "engine/core/text.h"
#include "map_fixture.h"
#include "world/map/chunk_mesh.h"
#include "world/map/map_objects.h"

namespace dusk::world {
namespace {

using testing::ElementsAre;

class MapAssetsTest : public WorldTest {
 protected:
  MapAssetsTest() : WorldTest({RegisterWorldMapTypes}) {}
};

TEST_F(MapAssetsTest, TerrainBytesAreReadByChunkAndOutsideTheTableGiveZeroWithAnError) {
  WorldTerrainAsset terrain;
  // The number of values in a row: row 1, column 2 is read at 1 × 3 + 2 = 5, the sixth value.
  terrain.TotalSize = 3;
  terrain.From({1, 2, 3, 4, 5, 6});
  EXPECT_EQ(terrain.GetValue(1, 2), 6);
  EXPECT_EQ(terrain.GetValue(0, 1), 2);
  EXPECT_EQ(terrain.GetValue(4), 5);
  EXPECT_EQ(terrain.GetValue(2, 0), 0);
  // A column of -1 is refused as a column and does not wrap to the end of the row before. It adds
  // no second message to the log.
  EXPECT_EQ(terrain.GetValue(0, -1), 0);
  // A small map under a large scene misses whole borders of chunks: the first miss says where, once a filling.
  const char* said =
      "找不到值: row 2, column 0 lies outside the table of 6 values, 3 to a row; later reads outside it "
      "are not logged\n";
  EXPECT_EQ(TakeErrors(), said);
  // Setting the size counts as a new filling, so the next miss is logged again with the same text.
  terrain.SetTotalSize(3);
  EXPECT_EQ(terrain.GetValue(2, 0), 0);
  EXPECT_EQ(TakeErrors(), said);
  // The read by flat index throws where the read by row and column gives 0.
  EXPECT_THROW(terrain.GetValue(6), std::out_of_range);
}

// A plain TEST without the WorldTest fixture, so that filling a table has to work with nothing
// else set up.
TEST(MapAssetsWithoutWorld, TablesAreFilledWithNoWorldRunning) {
  // As a tool reads them: with no streamers to tell.
  WorldTerrainAsset terrain;
  terrain.From({1, 2});
  terrain.SetTotalSize(1);
  EXPECT_EQ(terrain.GidOf(1, 1, 0), 2);
  WorldTerrainType2GidAsset types;
  types.SetLayers({{"River", 1, 2}});
  EXPECT_EQ(types.TypeOf(0, 2), "River");
}

TEST_F(MapAssetsTest, RoadEntriesKeepTheIdAboveTheOrientationThatTheFlipsMake) {
  struct Case {
    bool diagonal, horizontal, vertical;
    RoadRotaion orientation;
  };
  // Each combination of the three flips with its orientation. The order also fixes where the
  // entries land: number 5 is row 1, column 1 of the four-column table.
  const std::vector<Case> cases = {
      {false, false, false, RoadRotaion::None},       {false, false, true, RoadRotaion::ZOP},
      {false, true, false, RoadRotaion::XOP},         {false, true, true, RoadRotaion::Deg180},
      {true, false, false, RoadRotaion::XOPAndDeg90}, {true, false, true, RoadRotaion::Deg90},
      {true, true, false, RoadRotaion::Deg270},       {true, true, true, RoadRotaion::XOPAndDeg270},
  };
  std::vector<int64_t> ids;
  std::vector<bool> d, h, v;
  for (const Case& c : cases) {
    ids.push_back(17);
    d.push_back(c.diagonal);
    h.push_back(c.horizontal);
    v.push_back(c.vertical);
  }
  WorldRoadAsset roads;
  roads.TotalSize = 4;
  roads.From(ids, d, h, v);
  ASSERT_EQ(roads.Data.size(), 8u);
  // Diagonal, not horizontal, vertical: 17 × 8 + 1.
  EXPECT_EQ(roads.Data[5], 137);
  for (size_t i = 0; i < cases.size(); ++i) {
    // Reading splits an entry again: 137 / 8 gives the id 17 and the remainder 1 the orientation.
    EXPECT_EQ(roads.GetValue(static_cast<int>(i) / 4, static_cast<int>(i) % 4),
              Vector2Int(17, static_cast<int>(cases[i].orientation)))
        << i;
  }
  // A miss reads as id -1 with orientation 0, exactly like a stored id of -1 without flips, so a
  // caller cannot tell the two apart.
  EXPECT_EQ(roads.GetValue(2, 0), Vector2Int(-1, 0));
  EXPECT_EQ(roads.GetValue(-1, 3), Vector2Int(-1, 0));
  EXPECT_EQ(TakeErrors(),
            "找不到值: row 2, column 0 lies outside the table of 8 values, 4 to a row; later reads "
            "outside it are not logged\n");

  // The sign survives the shift; ids from 4096 on wrap into it.
  roads.From({-1, 4095, 4096}, {false, false, false}, {false, false, false}, {false, false, true});
  EXPECT_EQ(roads.GetValue(0, 0), Vector2Int(-1, 0));
  EXPECT_EQ(roads.GetValue(0, 1), Vector2Int(4095, 0));
  // 4096 × 8 + 3 is 32,771, which a signed 16-bit entry holds as -32,765. Shifting that down by
  // three bits gives -4096, while the low bits still give 3.
  EXPECT_EQ(roads.GetValue(0, 2), Vector2Int(-4096, 3));
  // The three flip lists must be as long as the list of ids.
  EXPECT_THROW(roads.From({1, 2}, {false}, {false, false}, {false, false}), BadValue);
}

TEST_F(MapAssetsTest, ObjectCellsAreCutIntoWholeChunksAndLookedUpWithTheirChunkSize) {
  // 25 × 20 cells in chunks of 10: two chunk columns, and the last five cell columns in none.
  std::vector<uint8_t> cells(25 * 20, 0);
  const auto at = [&](int row, int col) -> uint8_t& {
    // Addresses the flat list by row and column with the full width of 25, before any cutting into
    // chunks.
    return cells[static_cast<size_t>(row) * 25 + static_cast<size_t>(col)];
  };
  at(0, 3) = 7;
  at(2, 1) = 9;
  at(5, 11) = 4;
  at(15, 19) = 255;
  at(3, 22) = 5;
  ChunkAsset objects;
  objects.From(cells, 25, 20, 10);
  EXPECT_EQ(objects.width, 2);
  EXPECT_EQ(objects.height, 2);
  // The full width is kept next to the chunk counts, because a flat index can be split into row
  // and column only with it.
  EXPECT_EQ(objects.size, 25);
  // Entries are (column, row, value) in map coordinates, not counted within the chunk. Cells of
  // value 0 are left out.
  EXPECT_THAT(objects.GetChunk(0, 0), ElementsAre(Vector3Int(3, 0, 7), Vector3Int(1, 2, 9)));
  EXPECT_THAT(objects.GetChunk(0, 1), ElementsAre(Vector3Int(11, 5, 4)));
  EXPECT_TRUE(objects.GetChunk(1, 0).empty());
  EXPECT_THAT(objects.GetChunk(1, 1), ElementsAre(Vector3Int(19, 15, 255)));

  // Index 51 splits into row 51 / 25 = 2 and column 1, which belongs to chunk (0, 0).
  EXPECT_EQ(objects.GetValue(2 * 25 + 1), 9);
  // Column 11 is in the second chunk column: 25 / 2 would have put it in the first.
  EXPECT_EQ(objects.GetValue(5 * 25 + 11), 4);
  EXPECT_EQ(objects.GetValue(15 * 25 + 19), 255);
  // The cell lies inside a chunk but holds 0, and such a cell reads as -1 and not as 0.
  EXPECT_EQ(objects.GetValue(2 * 25 + 2), -1);
  // Beyond the last whole chunk, and outside the map.
  EXPECT_EQ(objects.GetValue(3 * 25 + 22), -1);
  EXPECT_EQ(objects.GetValue(25 * 20 + 3), -1);
  EXPECT_EQ(objects.GetValue(-1), -1);
  // GetChunk throws for a chunk that does not exist, while GetValue answers -1 for a cell that
  // does not.
  for (const auto& [row, col] : {std::pair(2, 0), std::pair(0, 2), std::pair(-1, 0)}) {
    try {
      objects.GetChunk(row, col);
      ADD_FAILURE() << row << ", " << col;
    } catch (const BadValue& error) {
      EXPECT_THAT(error.what(), testing::HasSubstr(
                                    Format("row and col must name one of the 2 x 2 chunks, got ({0}, {1})", row, col)));
    }
  }
  // 25 × 21 asks for 525 cells and the list has 500. A chunk size of 0 is refused as well, since
  // the sizes are divided by it.
  EXPECT_THROW(objects.From(cells, 25, 21, 10), BadValue);
  EXPECT_THROW(objects.From(cells, 25, 20, 0), BadValue);
}

TEST_F(MapAssetsTest, TerrainTypesComeFromTheFirstRangeThatHoldsTheId) {
  WorldTerrainType2GidAsset types;
  types.Add({"GroundTerrain", 1, 20});
  // Ids 15 to 20 lie in both this range and the one before. The range added first wins, so 17 is
  // ground and River begins in effect at 21.
  types.Add({"River", 15, 30});
  types.Add({"hill", 31, 31});
  EXPECT_EQ(types.GetTerrainType(1), "GroundTerrain");
  EXPECT_EQ(types.GetTerrainType(17), "GroundTerrain");
  EXPECT_EQ(types.GetTerrainType(21), "River");
  // Both ends of a range belong to it, so a range from 31 to 31 holds one id.
  EXPECT_EQ(types.GetTerrainType(31), "hill");
  EXPECT_EQ(types.GetTerrainType(0), "");
  EXPECT_EQ(types.GetFirstGid("River"), 15);
  // A type that is not in the table gives 0.
  EXPECT_EQ(types.GetFirstGid("TollGate"), 0);
}

TEST_F(MapAssetsTest, ScriptsBuildAndReadTheTables) {
  // Cell and chunk numbers start at 0 in scripts too, but the list that GetChunk returns starts at
  // 1. The 3 is at index 1, which is row 0, column 1, and with chunks of one cell that is chunk
  // (0, 1).
  EXPECT_EQ(ToText(Lua(R"(
    local roads = Native.WorldRoadAsset()
    roads:From({17}, {true}, {false}, {true})
    local cell = roads:GetValue(0, 0)
    local objects = Native.ChunkAsset()
    objects:From({0, 3, 0, 0}, 2, 2, 1)
    local types = Native.WorldTerrainType2GidAsset()
    types:Add({TerrainType = "River", FirstGid = 5, MaxGid = 9})
    return table.concat({cell.x, cell.y, objects:GetValue(1), objects:GetChunk(0, 1)[1].z, types:GetTerrainType(6)}, " ")
  )")),
            "17 1 3 3 River");
}

TEST_F(MapAssetsTest, SizesThatWouldExhaustMemoryAreRefusedBeforeAnythingIsMade) {
  Scripts().Globals().Set("chunk", Spawn<ChunkMesh>("Chunk"));
  Scripts().Globals().Set("objects", Spawn<ChunkObjManager>("Objects"));
  Scripts().Globals().Set("bytes", New<app::ByteArray>());
  // Values right at the limits, such as 256 and 1, must still be accepted, so the refusals below
  // show where each range ends.
  Lua("chunk.chunkSize = 256; objects.maxLoadCnt = 1; objects.maxLoadTime = 0.001");
  // The empty cell lists show the order of the checks: the complaint is about the size, not the
  // missing cells. 5000 × 1 would be few chunks, but each side has its own limit of 4096.
  const std::pair<const char*, const char*> cases[] = {
      {"chunk.chunkSize = 32768", "chunkSize must lie from 0 to 256, got 32768"},
      {"Native.MeshUtils.GenerateMeshBody(32768, 0, 1, 0, 0, nil, bytes)",
       "chunkSize must lie from 0 to 256, got 32768"},
      {"objects.maxLoadCnt = 0", "maxLoadCnt must be at least 1, got 0"},
      {"objects.maxLoadTime = -1", "maxLoadTime must be above 0, got -1"},
      {"Native.ChunkAsset():From({}, 4096, 4096, 1)", "a map of objects holds at most 1048576 chunks, got 4096 × 4096"},
      {"Native.ChunkAsset():From({}, 5000, 1, 1)", "w must lie from 0 to 4096, got 5000"},
  };
  for (const auto& [source, complaint] : cases) EXPECT_THAT(LuaError(source), testing::HasSubstr(complaint));

  // A file of 1,200 × 1,200 cells in chunks of one cell.
  std::string cells = std::string("\xB0\x04\0\0\xB0\x04\0\0\x01\0\0\0", 12) + std::string(1200 * 1200, '\0');
  const std::string file = Deflate(Compression::Gzip, cells);
  const Importer* importer = TypeOf<ChunkAsset>().FindMarker<Importer>();
  // The pointer is used right below, so the test has to stop here if the type has no importer.
  ASSERT_TRUE(importer);
  const std::string address = "World/Objects.chunks";
  const AssetResolver none;
  try {
    // Both sides are within 4096, so it is the product that is refused: 1200 × 1200 = 1,440,000
    // chunks.
    importer->import({address, file, none});
    ADD_FAILURE() << "imported";
  } catch (const BadValue& error) {
    EXPECT_THAT(error.what(), testing::HasSubstr("at most 1048576 chunks, got 1200 × 1200"));
  }
}

}  // namespace
}  // namespace dusk::world
