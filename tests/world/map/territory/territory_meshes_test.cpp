#include "world/map/territory/territory_meshes.h"

#include "engine/core/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"
#include "world/map/map_fixture.h"
#include "world/map/territory/chunk_mesh_league_range_manager.h"
#include "world/map/territory/territory_types.h"

namespace dusk::world {
namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// The map drawn as rows of characters: "." is empty, a digit the cell's value.
MergeSource Source(const std::vector<std::string>& rows) {
  MergeSource source;
  source.chunkSize = static_cast<int>(rows.size());
  source.mapSize = source.chunkSize;
  source.window = source.chunkSize + 2;
  source.cells.assign(size_t(source.window) * size_t(source.window), 0);
  for (int r = 0; r < source.chunkSize; ++r) {
    for (int c = 0; c < source.chunkSize; ++c) {
      const char cell = rows[size_t(r)][size_t(c)];
      source.cells[size_t(r + 1) * size_t(source.window) + size_t(c + 1)] = cell == '.' ? 0 : cell - '0';
    }
  }
  return source;
}

/// Slot i has the pattern value 100 + i.
const std::vector<int> kMarked = {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112};

/// The slot of every cell with a value, "-" for an interior one: rows of two characters a cell.
std::vector<std::string> Slots(const MergeSource& source, bool fog = false) {
  std::vector<std::string> rows;
  for (int r = 0; r < source.chunkSize; ++r) {
    std::string row;
    for (int c = 0; c < source.chunkSize; ++c) {
      NodeData node;
      if (source.Value(r, c) == 0) {
        row += " .";
      } else if (!ClassifyBorderCell(source, r, c, node, kMarked, fog)) {
        row += " -";
      } else {
        row += Format("{0,2}", node.FixedUvIndex >= 100 ? node.FixedUvIndex - 100 : -node.FixedUvIndex);
      }
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(BorderPatterns, EdgesCornersNotchesAndInteriorsFollowTheEightNeighbours) {
  // A 5 × 5 square at the map's edge (outside counts as different), and an L whose inside bend is a notch of its
  // top-right diagonal.
  EXPECT_THAT(Slots(Source({"11111.",  //
                            "11111.",  //
                            "11111.",  //
                            "11111.",  //
                            "11111.",  //
                            "......"})),
              ElementsAre(" 4 0 0 0 5 .",  //
                          " 2 - - - 3 .",  //
                          " 2 - - - 3 .",  //
                          " 2 - - - 3 .",  //
                          " 6 1 1 1 7 .",  //
                          " . . . . . ."));
  EXPECT_THAT(Slots(Source({"......",  //
                            ".222..",  //
                            ".222..",  //
                            ".22222",  //
                            ".22222",  //
                            ".22222"})),
              ElementsAre(" . . . . . .",  //
                          " . 4 0 5 . .",  //
                          " . 2 - 3 . .",  //
                          " . 2 - 9 0 5",  //
                          " . 2 - - - 3",  //
                          " . 6 1 1 1 7"));
  // Owners that touch each keep their own border; a strip one cell wide matches no slot.
  EXPECT_THAT(Slots(Source({"1133",  //
                            "1133",  //
                            "5555",  //
                            "...."})),
              ElementsAre(" 4 5 4 5",  //
                          " 6 7 6 7",  //
                          " 0 0 0 0",  //
                          " . . . ."));
  // The fog of war keeps interior cells, with slot 12.
  EXPECT_THAT(Slots(Source({"111",  //
                            "111",  //
                            "111"}),
                    true),
              ElementsAre(" 4 0 5", " 212 3", " 6 1 7"));
}

TEST(BorderPatterns, TheNeighbourFlagsAreSetAndANotchWithoutAValueFallsBackToTheSides) {
  const MergeSource source = Source({"11.",  //
                                     "111",  //
                                     "111"});
  NodeData node;
  ASSERT_TRUE(ClassifyBorderCell(source, 1, 1, node, kMarked, false));
  EXPECT_EQ(node.FixedUvIndex, 109);  // the top-right diagonal differs
  EXPECT_TRUE(node.HasTop && node.HasDown && node.HasLeft && node.HasRight);
  EXPECT_TRUE(node.HasLeftTop && node.HasLeftDown && node.HasRightDown);
  EXPECT_FALSE(node.HasRightTop);
  std::vector<int> no_notches = kMarked;
  no_notches[9] = 0;
  ASSERT_TRUE(ClassifyBorderCell(source, 1, 1, node, no_notches, false));
  EXPECT_EQ(node.FixedUvIndex, 0);  // no slot of 0 to 7 has all four sides
}

/// A node of one cell at (row, col) of a chunk of 10 from row 0, with the pattern value of `slot`.
NodeData Node(int row, int col, int slot, int owner = 0, float w = 1, int x_count = 1, int y_count = 1) {
  NodeData node;
  node.Row = row;
  node.Col = col;
  node.StartX = w * static_cast<float>(col);
  node.StartY = w * static_cast<float>(9 - row);
  node.UvIndex = owner;
  node.FixedUvIndex = slot + 1;
  node.XCount = x_count;
  node.YCount = y_count;
  return node;
}

LeagueRangeStyle Style(float w = 1) {
  LeagueRangeStyle style;
  style.leagueRangeLvs = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  style.tileWidth = w;
  return style;
}

using League = ChunkMeshMergedForLeagueRange;

TEST(SolidBorders, AQuadCoversTheNodesRowsAndCarriesItsSlotsDirectionsAndEdges) {
  // Two cells stacked from row 3, tiles of 2: the first spans y 12 to 14, the one below it 10 to 12.
  const BorderMeshBody body =
      League::GenerateSolidMesh({Node(3, 1, 2, 4, 2, 1, 2)}, {{4, Color{1, 0, 0, 1}}}, Style(2));
  EXPECT_THAT(body.vertices, ElementsAre(Vector3(2, 10, 0), Vector3(2, 14, 0), Vector3(4, 14, 0), Vector3(4, 10, 0)));
  EXPECT_THAT(body.uvs[3], ElementsAre(Vector2(0, 0), Vector2(0, 0), Vector2(1, 0), Vector2(1, 0)));
  EXPECT_THAT(body.uvs[2], ElementsAre(Vector2(0, 1), Vector2(0, 1), Vector2(0, 0), Vector2(0, 0)));
  EXPECT_THAT(body.uvs[1], Each(Vector2(0, 0)));
  EXPECT_THAT(body.colors, Each(Color{1, 0, 0, 1}));
  EXPECT_THAT(body.triangles, ElementsAre(0, 1, 2, 0, 2, 3));

  // Corner 4 splits the other way; a value of no slot still gets its four uv3 and uv4 entries; no colour is grey.
  const BorderMeshBody mixed = League::GenerateSolidMesh({Node(0, 0, 4), Node(5, 5, 40)}, {}, Style());
  EXPECT_THAT(mixed.triangles, ElementsAre(0, 1, 3, 1, 2, 3, 4, 5, 6, 4, 6, 7));
  EXPECT_EQ(mixed.uvs[2].size(), 8u);
  EXPECT_EQ(mixed.uvs[3].size(), 8u);
  EXPECT_THAT(mixed.colors, Each(Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST(SolidBorders, CornersBlendTowardsTheDiagonalThatMeetsThem) {
  // A top-left corner at (0, 0) with the top edge to its right and the left edge below: its p3 at (1, 9) meets the
  // edge's p0 and the left edge's p2.
  const BorderMeshBody body = League::GenerateSolidMesh({Node(0, 0, 4), Node(0, 1, 0), Node(1, 0, 2)}, {}, Style());
  EXPECT_EQ(body.vertices[3], Vector3(1, 9, 0));
  EXPECT_EQ(body.uvs[1][3], Vector2(0, 0));  // the diagonal itself
  EXPECT_EQ(body.vertices[4], Vector3(1, 9, 0));
  EXPECT_EQ(body.uvs[1][4], Vector2(1, 0));  // (1, −1) less its part along (0, −1)
  EXPECT_EQ(body.vertices[10], Vector3(1, 9, 0));
  EXPECT_EQ(body.uvs[1][10], Vector2(0, -1));  // (1, −1) less its part along (1, 0)
  EXPECT_EQ(body.uvs[1][0], Vector2(0, 0));

  // Two diagonals at one place, as where the corners of a region one cell wide meet: the first is kept, and the
  // build goes on.
  const BorderMeshBody narrow = League::GenerateSolidMesh({Node(0, 0, 4), Node(1, 0, 6)}, {}, Style());
  EXPECT_EQ(narrow.vertices[3], narrow.vertices[6]);
  EXPECT_EQ(narrow.uvs[1][3], Vector2(0, 0));
  EXPECT_EQ(narrow.uvs[1][6], Normalized(Vector2(1, -1)));  // (1, −1) less its part along (1, 1)
}

/// The distance from `origin` of each vertex.
std::vector<float> Radii(const BorderMeshBody& body, size_t first, size_t count, Vector2 origin) {
  std::vector<float> radii;
  for (size_t i = first; i < first + count; ++i) {
    radii.push_back(glm::length(Vector2(body.vertices[i]) - origin));
  }
  return radii;
}

TEST(DashedBorders, InnerCornersAreFansOverTheirWholeDegreesOfNinety) {
  struct Case {
    int count;
    float spanned;
  };
  for (const Case test : {Case{5, 90}, {4, 88}, {1, 90}}) {
    BorderMeshBody body;
    const int degrees = LeagueRangeStyle{.innerCount = test.count}.InnerDegree();
    League::GenerateInnerCorner(
        body, Color::White(), {1, 0}, {0, 0}, 1, test.count, [&](int k) { return -static_cast<float>(k * degrees); },
        false, false);
    ASSERT_EQ(body.vertices.size(), size_t(3 * test.count));
    EXPECT_EQ(body.triangles.size(), body.vertices.size());
    // Every triangle ends at the origin; the last one's far point lies the whole span round from the start.
    EXPECT_EQ(body.vertices.back(), Vector3(1, 0, 0));
    const Vector2 last = Vector2(body.vertices[body.vertices.size() - 2]) - Vector2(1, 0);
    const float spanned = std::acos(glm::dot(Normalized(last), Vector2(-1, 0))) * 180 / std::numbers::pi_v<float>;
    EXPECT_NEAR(spanned, test.spanned, 1e-3f) << test.count;
    EXPECT_GT(last.y, 0);  // turned from −x towards +y
    EXPECT_THAT(body.uvs[1], Each(Vector2(1, 0)));
  }
  BorderMeshBody none;
  League::GenerateInnerCorner(none, Color::White(), {1, 0}, {0, 0}, 1, 0, [](int) { return 0.0f; }, false, false);
  League::GenerateOuterCorner(none, Color::White(), {1, 0}, {0, 0}, 1, -2, [](int) { return 0.0f; }, false, false);
  EXPECT_TRUE(none.vertices.empty());
}

TEST(DashedBorders, OwnersAbove10000AreDashed) {
  for (const int owner : {10000, 10001}) {
    const bool dashed = owner > 10000;
    const BorderMeshBody body = League::GenerateDashMesh({Node(0, 1, 0, owner), Node(0, 0, 4, owner)}, {}, Style());
    ASSERT_EQ(body.vertices.size(), 4u + 15u);
    EXPECT_THAT(std::vector(body.uvs[1].begin(), body.uvs[1].begin() + 4),
                Each(dashed ? Vector2(0, 1) : Vector2(0, 0)));
    EXPECT_THAT(std::vector(body.uvs[1].begin() + 4, body.uvs[1].end()), Each(dashed ? Vector2(1, 1) : Vector2(1, 0)));
    // The top edge's texture has v = 1 on the border's side, the top.
    EXPECT_THAT(std::vector(body.uvs[0].begin(), body.uvs[0].begin() + 4),
                ElementsAre(Vector2(1, 0), Vector2(1, 1), Vector2(0, 1), Vector2(0, 0)));
  }
}

/// A chunk object of a map of `rows`, drawing its cells from a territory copy.
template <class Kind>
Ref<Kind> Chunk(const std::vector<std::string>& rows, float tile_width = 1) {
  const Ref<SceneObject> object = SceneObject::Create("Chunk");
  object->AddComponent<MeshFilter>();
  const Ref<Kind> chunk = object->AddComponent<Kind>();
  chunk->chunkSize = chunk->mapSize = static_cast<int>(rows.size());
  chunk->tileWidth = tile_width;
  TerritoryCells cells;
  for (const std::string& row : rows) {
    for (const char cell : row) cells.push_back(static_cast<int16_t>(cell == '.' ? 0 : cell - '0'));
  }
  chunk->SetTerritory(std::make_shared<const TerritoryCells>(std::move(cells)));
  return chunk;
}

class BorderMeshes : public WorldTest {
 protected:
  BorderMeshes() : WorldTest({RegisterTerritoryTypes}) {}
};

TEST_F(BorderMeshes, ADashedNotchHidesItsNeighboursAndDrawsAQuarterRingRoundTheDifferingCell) {
  const Ref<League> chunk = Chunk<League>({"......",  //
                                           ".222..",  //
                                           ".222..",  //
                                           ".22222",  //
                                           ".22222",  //
                                           ".22222"});
  chunk->leagueRangeLvs = Style().leagueRangeLvs;
  const Ref<Mesh> mesh = chunk->GenerateMesh();
  // Corners 4, 5, 5, 6, 7 of five triangles; edges at (1, 2), (2, 1), (3, 1), (4, 1), (4, 5) and three at the
  // bottom, without those beside the notch; and the notch's five quads.
  ASSERT_EQ(mesh->VertexCount(), 5 * 15 + 8 * 4 + 5 * 4);
  BorderMeshBody body;
  body.vertices = mesh->Vertices();
  // The notch at row 3, column 3 rounds the cell (2, 4), whose top-right corner is (5, 4) in the chunk's plane.
  const size_t notch = 15 + 4 + 15 + 4 + 4;  // after rows 1 and 2 (less (2, 3), beside the notch) and the edge (3, 1)
  EXPECT_THAT(Radii(body, notch, 20, {5, 4}),
              Each(testing::AnyOf(testing::FloatNear(1, 1e-4f), testing::FloatNear(2, 1e-4f))));
  EXPECT_EQ(mesh->Vertices()[notch], Vector3(4, 4, 0));  // the band starts at its inner radius, beside the notch
  EXPECT_THAT(mesh->Uvs(1), Each(Not(Vector2(0, 1))));   // owner 1 is solid
}

TEST_F(BorderMeshes, ScriptsAreRefusedCornersOfMoreSegmentsThanWholeDegrees) {
  Scripts().Globals().Set("chunk", Chunk<ChunkMeshMergedForLeagueRange>({"1"}));
  Lua("chunk.innerCount = 90; chunk.outerCount = 0");
  EXPECT_THAT(LuaError("chunk.innerCount = 2000000000"), HasSubstr("innerCount must be at most 90, got 2000000000"));
  EXPECT_THAT(LuaError("chunk.outerCount = 91"), HasSubstr("outerCount must be at most 90, got 91"));
}

TEST_F(BorderMeshes, ACellKindWithoutATerritoryDrawsItsOwnCellsOnAWorkerToo) {
  const Ref<SceneObject> object = SceneObject::Create("Chunk");
  const Ref<MeshFilter> filter = object->AddComponent<MeshFilter>();
  const Ref<ChunkMeshMergedForBlock> block = object->AddComponent<ChunkMeshMergedForBlock>();
  block->chunkSize = block->mapSize = 2;
  block->IndexArray = {2, 2, 0, 2};
  block->GenerateMeshAsync();
  Frames(3);
  ASSERT_TRUE(filter->mesh);
  const std::vector<Vector3> built = filter->mesh->Vertices();
  EXPECT_EQ(built.size(), 12u);
  EXPECT_EQ(built, block->GenerateMesh()->Vertices()) << "the same as a build here";
}

TEST_F(BorderMeshes, SiblingsTileTintAndColourTheirCells) {
  const Ref<ChunkMeshMergedForFogOfWar> fog = Chunk<ChunkMeshMergedForFogOfWar>({"11", "1."});
  fog->leagueRangeLvs = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4};
  fog->textureAsset = New<TextureAsset>();
  for (int tile = 0; tile < 2; ++tile) {
    for (int corner = 0; corner < 4; ++corner) fog->textureAsset->uvs.emplace_back(tile, corner);
  }
  const Ref<Mesh> tiles = fog->GenerateMesh();
  // (0, 0) is a corner of pattern 2 (tile 1), (0, 1) and (1, 0) are strips of no slot, pattern 0: no tile.
  ASSERT_EQ(tiles->VertexCount(), 12);
  EXPECT_THAT(std::vector(tiles->Uvs(1).begin(), tiles->Uvs(1).begin() + 4),
              ElementsAre(Vector2(1, 0), Vector2(1, 1), Vector2(1, 2), Vector2(1, 3)));
  EXPECT_THAT(std::vector(tiles->Uvs(1).begin() + 4, tiles->Uvs(1).end()), Each(Vector2(0, 0)));
  EXPECT_THAT(tiles->Colors(), Each(Color::White()));

  const Ref<ChunkMeshMergedForBlock> block = Chunk<ChunkMeshMergedForBlock>({"22", ".2"});
  block->isMerged = true;
  const Ref<Mesh> blocks = block->GenerateMesh();
  ASSERT_EQ(blocks->VertexCount(), 8);  // the top row is one run of two
  EXPECT_THAT(std::vector(blocks->Uvs(0).begin(), blocks->Uvs(0).begin() + 4),
              ElementsAre(Vector2(0, 0), Vector2(0, 1), Vector2(2, 1), Vector2(2, 0)));
  EXPECT_TRUE(blocks->Colors().empty());

  const Ref<ChunkMeshMergedForResBoundary> bounds = Chunk<ChunkMeshMergedForResBoundary>({"12", "9."});
  bounds->defineColors = {Color{1, 0, 0, 1}, Color{0, 1, 0, 1}};
  const Ref<Mesh> boundary = bounds->GenerateMesh();
  ASSERT_EQ(boundary->VertexCount(), 12);
  EXPECT_EQ(boundary->Colors()[0], (Color{1, 0, 0, 1}));
  EXPECT_EQ(boundary->Colors()[4], (Color{0, 1, 0, 1}));
  EXPECT_EQ(boundary->Colors()[8], Color::White());  // 9 has no colour
  EXPECT_TRUE(boundary->Uvs(0).empty());
}

/// A 40 × 40 map in chunks of 10 with a solid border template, all of it in view.
class BorderStreaming : public MapTest {
 protected:
  BorderStreaming() : MapTest(RegisterTerritoryTypes) {
    const Ref<SceneObject> tile = SceneObject::Create("Border");
    tile->AddComponent<MeshFilter>();
    const Ref<League> border = tile->AddComponent<League>();
    border->isMerged = true;
    border->leagueRangeLvs = Style().leagueRangeLvs;
    tile_template = CloneAsTemplate(*tile);
    tile->Destroy();
    const Ref<SceneObject> object = SceneObject::Create("Borders");
    object->SetActive(false);
    manager = object->AddComponent<ChunkMeshLeagueRangeManager>();
    manager->mapSetting = WorldGrid({40, 40});
    manager->tileTemplate = tile_template->GetComponent<ChunkMesh>();
    object->SetActive(true);
    View(0, 0, 3, 3);
  }

  void View(int row0, int col0, int row1, int col1) {
    const auto at = [](int row, int col) { return Vector3(-20 + col * 10 + 5, 0, 20 - row * 10 - 5); };
    manager->OnRangeChange(at(row1, col0), at(row0, col0), at(row0, col1), at(row1, col1), {});
  }

  void HandOver(const std::string& change, const std::string& colors) {
    auto [cells, keys] = ChunkIndexArray::TryGet(40, 10, change);
    if (manager->IndexArray()) {
      // Later changes apply to the cells handed over before.
      TerritoryCells kept = *manager->IndexArray();
      for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] != 0) kept[i] = cells[i];
      }
      if (change.find(",-1,") != std::string::npos) kept = cells;
      cells = std::move(kept);
    }
    manager->OnIndexArrayChange(std::make_shared<const TerritoryCells>(std::move(cells)), keys, colors);
  }

  int Vertices(int row, int col) const {
    const Ref<ChunkMesh> chunk = manager->ChunkAt(row, col);
    const Ref<MeshFilter> filter = chunk ? chunk->GetComponent<MeshFilter>() : nullptr;
    return filter && filter->mesh ? filter->mesh->VertexCount() : -1;
  }

  Ref<SceneObject> tile_template;
  Ref<ChunkMeshLeagueRangeManager> manager;
};

TEST_F(BorderStreaming, AHandOverMakesChunksOnlyWhereCellsHoldValuesAndColoursThemByLeague) {
  EXPECT_FALSE(manager->ChunkAt(1, 1));  // nothing before the first hand-over
  HandOver("15,15,2,3", "2,#FF0000;x");
  EXPECT_THAT(TakeErrors(), testing::HasSubstr("\"x\""));
  const Ref<ChunkMesh> chunk = manager->ChunkAt(1, 1);
  ASSERT_TRUE(chunk);
  EXPECT_EQ(chunk->GetSceneObject().Name(), "chuck_1_1");
  for (const auto [row, col] : {std::pair(0, 0), {0, 1}, {1, 0}, {2, 2}}) EXPECT_FALSE(manager->ChunkAt(row, col));
  EXPECT_EQ(manager->LeagueColorDict.at(2), (Color{1, 0, 0, 1}));
  Frames(2);
  // A 3 × 3 square: four corners, four edges, no interior.
  ASSERT_EQ(Vertices(1, 1), 8 * 4);
  EXPECT_THAT(chunk->GetComponent<MeshFilter>()->mesh->Colors(), Each(Color{1, 0, 0, 1}));

  // Chunks out of view wait; a chunk emptied keeps its object with nothing to draw.
  View(0, 0, 1, 1);
  HandOver("35,35,3,1", "");
  EXPECT_FALSE(manager->ChunkAt(3, 3));
  HandOver("15,15,-1,3", "");
  Frames(2);
  EXPECT_EQ(Vertices(1, 1), 0);
  EXPECT_EQ(manager->LeagueColorDict.at(2), (Color{1, 0, 0, 1}));  // colours stay
}

TEST_F(BorderStreaming, AChunkThatAHandOverPassedByOutOfViewIsRebuiltWhenItComesBack) {
  HandOver("15,15,2,3", "");
  Frames(2);
  ASSERT_EQ(Vertices(1, 1), 8 * 4);
  View(2, 2, 3, 3);  // (1, 1) leaves the view, and waits for its expiry
  HandOver("15,15,-1,3", "");
  Frames(2);
  EXPECT_EQ(Vertices(1, 1), 8 * 4);
  View(0, 0, 3, 3);
  Frames(2);
  EXPECT_EQ(Vertices(1, 1), 0);
}

TEST_F(BorderStreaming, TheIndexArrayFeedsTheStreamerWhileTheCameraLooksFromAfar) {
  const Ref<ChunkIndexArray> array = Spawn<ChunkIndexArray>("Territory");
  array->league_range_managers = {manager};
  camera->Init(3000);
  View(0, 0, 3, 3);  // the camera's own view of this small map is of no interest here
  array->SetMapData(40, "5,5,1,4;25,25,10001,2", "1,#00FF00;10001,#0000FF");
  Frames(3);
  // The square holds cells 4 to 7 on both axes: four corners, the top and bottom edges each one run of two, the left
  // edge one stack of two, and the two right edge cells apart (their pattern value is above the merge limit).
  EXPECT_EQ(Vertices(0, 0), 9 * 4);
  EXPECT_GT(Vertices(2, 2), 0);
  EXPECT_EQ(manager->ChunkAt(2, 2)->GetComponent<MeshFilter>()->mesh->Colors()[0], (Color{0, 0, 1, 1}));
}

}  // namespace
}  // namespace dusk::world
