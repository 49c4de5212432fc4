#include "world/map/roads/road_manager.h"

#include "engine/core/maths/random.h"
#include "engine/core/text.h"
#include "engine/render/renderers.h"
#include "engine/render/resources/mesh.h"
#include "engine/scene/scene_object.h"
#include "support/thread_clock.h"
#include "support/world_test.h"

namespace dusk::world {
namespace {

/// A table of 3 variants (columns) by 5 kinds (rows), and an atlas whose coordinate i is (i, 0), so that each
/// coordinate names its own index.
class Roads : public WorldTest {
 protected:
  Roads() : WorldTest({RegisterRoadTypes}) {
    Random::Replace([] { return 0U; });  // every variant 1
    manager_ = Spawn<RoadManager>("Roads");
    manager_->roadAsset = New<RoadAsset>();
    manager_->roadAsset->size = {3, 5};
    manager_->roadAsset->roadConfig = New<TextAsset>(
        "10001,10002,10003\n20001,20002,20003\n30001,30002,30003\n40001,40002,40003\n50001,50002, 50003\r");
    manager_->textureAsset = New<TextureAsset>();
    for (int i = 0; i < 100; ++i) manager_->textureAsset->uvs.emplace_back(i, 0);
    for (const char* name : {"Road1", "Road2"}) {
      const Ref<SceneObject> road = SceneObject::Create(name);
      road->AddComponent<MeshFilter>();
      road->SetActive(false);
      manager_->roadTemplate.push_back(road);
      manager_->oneRoadTemplate.push_back(road);
    }
  }

  /// The x of each texture coordinate: the index it names in the atlas.
  static std::vector<float> Atlas(const std::vector<Vector2>& uvs, size_t first, size_t count = 4) {
    std::vector<float> indices;
    for (size_t i = first; i < first + count; ++i) indices.push_back(uvs.at(i).x);
    return indices;
  }

  std::vector<Ref<Mesh>> Meshes() const {
    std::vector<Ref<Mesh>> meshes;
    for (const Ref<Transform>& child : manager_->GetTransform().Children()) {
      if (child->GetSceneObject().ActiveInHierarchy())
        meshes.push_back(child->GetSceneObject().GetComponent<MeshFilter>()->mesh);
    }
    return meshes;
  }

  Ref<RoadManager> manager_;
};

TEST_F(Roads, EachKindAndTurnComesFromTheNeighbours) {
  struct Case {
    const char* cells;  // rows of a 3 × 3 grid around the middle cell, which holds a road
    int kind;
    float rotation;
  };
  const Case cases[] = {
      {"... .#. ...", 4, 0}, {"... .#. .#.", 1, 0}, {"... ##. ...", 1, 1}, {".#. .#. ...", 1, 2},
      {"... .## ...", 1, 3}, {".#. .#. .#.", 2, 0}, {"... ### ...", 2, 1}, {"... .## .#.", 5, 0},
      {"... ##. .#.", 5, 1}, {".#. ##. ...", 5, 2}, {".#. .## ...", 5, 3}, {".#. .## .#.", 3, 0},
      {"... ### .#.", 3, 1}, {".#. ##. .#.", 3, 2}, {".#. ### ...", 3, 3}, {".#. ### .#.", 4, 0},
  };
  for (const Case& test : cases) {
    std::vector<std::vector<int>> rows(3, std::vector<int>(3));
    for (int i = 0; i < 11; ++i) {
      if (test.cells[i] == '#') rows[static_cast<size_t>(i / 4)][static_cast<size_t>(i % 4)] = 1;
    }
    float rotation = -1;
    EXPECT_EQ(RoadManager::GetRoadLike(1, 1, rows, rotation), test.kind) << test.cells;
    EXPECT_EQ(rotation, test.rotation) << test.cells;
  }
  float rotation = -1;
  EXPECT_EQ(RoadManager::GetRoadLike(0, 0, {{7}}, rotation), 4) << "a 1 × 1 grid reads nothing outside";
  EXPECT_EQ(rotation, 0);
  // Far off the grid, at the ends of an int, every neighbour is outside it.
  for (const int far : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
    EXPECT_EQ(RoadManager::GetRoadLike(far, far, {{7}}, rotation), 4) << far;
  }
  EXPECT_EQ(Lua("local kind, turns = Native.RoadManager.GetRoadLike(0, 1, {{1, 1}}) return kind * 10 + turns"),
            Value(11.0));
}

TEST_F(Roads, AThreeCellRoadMergesIntoOneMeshOfTurnedTiles) {
  manager_->SetRoads(3, 1, "0,0,1;1,0,1;2,0,1");
  int changes = 0;
  manager_->OnRoadChange.Add([&] {
    ++changes;
    EXPECT_TRUE(Meshes().empty()) << "the traffic hears of a change before the meshes are built";
  });
  manager_->Generate();
  manager_->Generate();
  EXPECT_EQ(changes, 2);
  Frames(2);
  const std::vector<Ref<Mesh>> meshes = Meshes();
  ASSERT_EQ(meshes.size(), 1U) << "two calls in a frame build once";
  const Mesh& mesh = *meshes[0];
  ASSERT_EQ(mesh.VertexCount(), 12);
  // A dead end turned 3 times, starting at its second corner: [1 2 3 0] → [2 3 0 1]. The straight piece is tile
  // (1, 0) of a table of 5 rows: 4 × (1 × 5 + 0) = 20, turned once.
  EXPECT_EQ(Atlas(mesh.Uvs(0), 0), std::vector<float>({2, 3, 0, 1}));
  EXPECT_EQ(Atlas(mesh.Uvs(0), 4), std::vector<float>({20, 21, 22, 23}));
  EXPECT_EQ(Atlas(mesh.Uvs(0), 8), std::vector<float>({0, 1, 2, 3}));
  EXPECT_EQ(mesh.Vertices()[0], Vector3(1.5f, 0, -0.5f));
  EXPECT_EQ(mesh.Vertices()[2], Vector3(0.5f, 0, 0.5f));
  EXPECT_EQ(mesh.Vertices()[4], Vector3(0.5f, 0, -0.5f)) << "columns run toward −x";
  EXPECT_EQ(mesh.Uvs(1)[5], Vector2(0, 2.0f / 3));
  EXPECT_EQ(mesh.Triangles(), std::vector<int>({0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 8, 9, 10, 8, 10, 11}));

  // A single piece starts at the tile's first corner, and is centred on itself.
  const Ref<SceneObject> piece = manager_->CreateRoad(1, 1, 0);
  const Mesh& single = *piece->GetComponent<MeshFilter>()->mesh;
  EXPECT_EQ(Atlas(single.Uvs(0), 0), std::vector<float>({23, 20, 21, 22}));
  EXPECT_EQ(single.Vertices()[0], Vector3(-0.5f, 0, -0.5f));
  EXPECT_EQ(single.Vertices()[1], Vector3(-0.5f, 0, 0.5f));
  EXPECT_EQ(piece->GetTransform().Parent().Get(), &manager_->GetTransform());
}

TEST_F(Roads, AGridOfAsManyTypesAsCellsIsReadAndBuiltInOneWalk) {
  // 90,000 road types: a walk over the grid for each, or a search of the types found so far for each cell, takes
  // minutes; one walk takes moments.
  std::string text;
  for (int row = 0; row < 300; ++row) {
    for (int col = 0; col < 300; ++col) text += Format("{0},{1},{2};", col, row, row * 300 + col + 1);
  }
  text.pop_back();
  const double start = ThreadCpuSeconds();
  manager_->SetRoads(300, 300, text);
  manager_->Generate();
  Frames(2);
  EXPECT_LT(ThreadCpuSeconds() - start, 10 * kCpuBudgetScale);
  // Types 1 and 2 have templates; the others are told of once and not drawn.
  const std::vector<Ref<Mesh>> meshes = Meshes();
  ASSERT_EQ(meshes.size(), 2U);
  EXPECT_EQ(meshes[0]->VertexCount(), 4);
  EXPECT_EQ(meshes[1]->VertexCount(), 4);
  EXPECT_THAT(TakeErrors(), testing::HasSubstr("No road template for road type 3"));
}

TEST_F(Roads, AGridFullOfRoadsLooksUpEachTileOfALargeTableOnce) {
  // The largest table, without the codes in use: a search of it for every cell takes minutes.
  manager_->roadAsset->size = {256, 256};
  std::string table;
  for (int row = 0; row < 256; ++row) {
    if (row > 0) table += '\n';
    for (int col = 0; col < 256; ++col) table += col > 0 ? ",0" : "0";
  }
  manager_->roadAsset->roadConfig = New<TextAsset>(table);
  manager_->SetRoadRows(std::vector<std::vector<int>>(400, std::vector<int>(400, 1)));
  const double start = ThreadCpuSeconds();
  manager_->Generate();
  Frames(2);
  EXPECT_LT(ThreadCpuSeconds() - start, 10 * kCpuBudgetScale);
  const std::vector<Ref<Mesh>> meshes = Meshes();
  ASSERT_EQ(meshes.size(), 1U);
  EXPECT_EQ(meshes[0]->VertexCount(), 400 * 400 * 4);
}

TEST_F(Roads, AMutedCellIsLeftOutButStillShapesItsNeighbours) {
  manager_->SetRoads(3, 1, "0,0,1;1,0,1;2,0,2");
  manager_->SetMutes("1,0");
  manager_->Generate();
  Frames(2);
  const std::vector<Ref<Mesh>> meshes = Meshes();
  ASSERT_EQ(meshes.size(), 2U) << "one mesh for each type, in the order first found";
  EXPECT_EQ(meshes[0]->VertexCount(), 4);
  EXPECT_EQ(Atlas(meshes[0]->Uvs(0), 0), std::vector<float>({2, 3, 0, 1})) << "still a dead end";
  EXPECT_EQ(Atlas(meshes[1]->Uvs(0), 0), std::vector<float>({0, 1, 2, 3})) << "[1 2 3 0] turned once";

  manager_->ClearMutes();
  manager_->Generate();
  Frames(2);
  EXPECT_EQ(Meshes()[0]->VertexCount(), 8) << "the old meshes are gone";
  EXPECT_EQ(manager_->GetTransform().ChildCount(), 2);
}

TEST_F(Roads, TheSameTextIsSkippedAndVariantsStayWhileTheSizeDoes) {
  int draws = 0;
  Random::Replace([&] { return ++draws % 3 == 0 ? ~0U : 0U; });
  manager_->SetRoads(2, 2, "0,0,1;1,0,1");
  const IntGrid variants = manager_->Variants();
  EXPECT_EQ(draws, 4);
  manager_->SetRoads(2, 2, "0,1,2");
  EXPECT_EQ(manager_->Variants(), variants) << "the same size keeps every variant";
  EXPECT_EQ(manager_->Roads().cells, std::vector<int>({0, 0, 2, 0}));
  EXPECT_EQ(draws, 4);
  manager_->SetRoads(2, 2, "0,1,2");
  manager_->SetRoads(3, 2, "0,1,2");
  EXPECT_EQ(manager_->Roads().columns, 3) << "another size with the same text is no repeat";
  EXPECT_EQ(draws, 10);
}

TEST_F(Roads, ABadEntryFailsTheCallAndTheSameTextCanBeSentAgain) {
  Scripts().Globals().Set("roads", manager_);
  for (const std::string bad : {"0,0,1;", "0,0", "0,x,1", "5,0,1", "0,-1,1"}) {
    EXPECT_NE(LuaError("roads:SetRoads(2, 2, '1,1,1;" + bad + "')"), "") << bad;
  }
  manager_->SetRoads(2, 2, "");
  EXPECT_NE(LuaError("roads:SetRoads(2, 2, '1,1,1;0,x,1')"), "");
  EXPECT_EQ(manager_->Roads().At(1, 1), 1) << "the cells before the bad entry keep their values";
  EXPECT_NE(LuaError("roads:SetRoads(2, 2, '1,1,1;0,x,1')"), "") << "a failed text is not taken as the last one";
  manager_->SetRoads(2, 2, "1,1,1;0,1,2");
  EXPECT_EQ(manager_->Roads().At(1, 0), 2);
  EXPECT_NE(LuaError("roads:SetRoads(2, 2, '0,0,1;0,x,1')"), "");
  EXPECT_EQ(manager_->Roads().At(1, 0), 0) << "the failed call cleared the grid";
  manager_->SetRoads(2, 2, "1,1,1;0,1,2");
  EXPECT_EQ(manager_->Roads().cells, std::vector<int>({0, 0, 2, 1}))
      << "the text before a failed call is no repeat of what the grid holds";
  EXPECT_NE(LuaError("roads:SetRoads(-1, 2, '')"), "");
  EXPECT_NE(LuaError("roads:SetRoads(100000, 100000, '')"), "") << "too large a grid is refused, not allocated";
  EXPECT_NE(LuaError("roads:SetRoads(0, 2147483643, '')"), "") << "so is a grid of no cells whose rows are too many";
  EXPECT_EQ(manager_->Roads().columns, 2);
}

TEST_F(Roads, TheTableRefusesWhatDoesNotFitAndUnknownCodesTakeTheFirstTile) {
  for (const char* bad : {"1,2,3\n4,5,6\n7,8,9\n1,1,1\n2,2,2\n3,3,3", "1,2,3,4", "1,2,x", "1,2,3\n\n4,5,6"}) {
    manager_->roadAsset->roadConfig = New<TextAsset>(bad);
    EXPECT_THROW(manager_->roadAsset->Init(), BadValue) << bad;
  }
  EXPECT_FALSE(RoadAsset::IsInit());
  manager_->roadAsset->roadConfig = New<TextAsset>("10001,10002,10003\n20001");
  manager_->roadAsset->Init();
  int row = -1;
  int col = -1;
  EXPECT_TRUE(RoadManager::TryGetRoadIndex(20001, row, col));
  EXPECT_EQ(Vector2Int(row, col), Vector2Int(1, 0));
  EXPECT_FALSE(RoadManager::TryGetRoadIndex(50003, row, col));
  EXPECT_EQ(Vector2Int(row, col), Vector2Int(0, 0));
}

TEST_F(Roads, ATableFieldThatIsNoTileCodeIsRefusedWithItsLineAndField) {
  const std::tuple<const char*, int, int, const char*> cases[] = {
      {"10001,10002,10003\n20001,2000a", 2, 2, "\"2000a\" is not a tile code"},
      {"10001,-10002", 1, 2, "\"-10002\" is not a tile code"},
      {"0,0,0\n0,60001", 2, 2, "\"60001\" is not a tile code"},
      {"10004", 1, 1, "\"10004\" is not a tile code"},
      {"10001,10002,10003,10001", 1, 0, "4 fields, where the table has 3 columns"},
      {"0\n0\n0\n0\n0\n0", 6, 0, "the table has 5 lines"},
  };
  for (const auto& [text, line, field, problem] : cases) {
    try {
      ReadRoadTable(text, {3, 5});
      ADD_FAILURE() << text;
    } catch (const RoadTableError& error) {
      EXPECT_EQ(error.line, line) << text;
      EXPECT_EQ(error.field, field) << text;
      EXPECT_THAT(error.problem, testing::HasSubstr(problem)) << text;
    }
  }
  EXPECT_EQ(ReadRoadTable(" 0,50003\r\n40002", {3, 5}).cells,
            std::vector<int>({0, 50003, 0, 40002, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // No text is no lines, whatever the size: an asset made without a table reads as empty.
  EXPECT_EQ(ReadRoadTable("", {2, 1}).cells, std::vector<int>({0, 0}));
  EXPECT_TRUE(ReadRoadTable("", {0, 0}).cells.empty());
}

TEST_F(Roads, ARefusedPieceLeavesNoCloneBehind) {
  manager_->SetRoads(3, 3, "1,1,1");
  Scripts().Globals().Set("roads", manager_);
  for (int i = 0; i < 100; ++i) EXPECT_THAT(LuaError("roads:CreateRoad(1, 4000, 4)"), testing::HasSubstr("3 × 3"));
  manager_->oneRoadTemplate[1] = SceneObject::Create("NoMesh");
  EXPECT_THAT(LuaError("roads:CreateRoad(2, 1, 1)"), testing::HasSubstr("mesh filter"));
  Frames(1);
  EXPECT_EQ(manager_->GetTransform().ChildCount(), 0);
  EXPECT_TRUE(manager_->CreateRoad(1, 1, 1));
}

}  // namespace
}  // namespace dusk::world
