#include "app/pool/game_object_pool.h"
#include "app/scene/scene_containers.h"
#include "engine/assets/asset_package.h"
#include "engine/core/system/files.h"
#include "engine/core/text.h"
#include "engine/core/types/describe.h"
#include "engine/render/renderers.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"
#include "map_fixture.h"
#include "world/map/map_objects.h"
#include "world/map/terrain_streamers.h"

namespace dusk::world {
namespace {

using testing::ElementsAre;
using testing::Pair;

/// The camera at DxF 800 about the origin sees chunks 108 .. 110 in rows and 109 .. 110 in columns of the world grid.
class StreamersTest : public MapTest {
 protected:
  explicit StreamersTest(Registration more = RegisterWorldMapTypes) : MapTest(more) {
    for (const int gid : {1, 2, 3, 5, 9}) {
      WriteFile(Folder() / Format("package/content/sceneworld/Terrain_{0}.json", gid), R"({"components": []})");
    }
    WriteFile(Folder() / "package/content/sceneworld/TerrainRoad_4.json", R"({"components": []})");
    Assets::Simulate();
    app::ObjectPooling::Initalize();
    container = SceneObject::Create("WorldContainer")->AddComponent<app::SceneContainer>();
    types->Add({"GroundTerrain", 1, 2});
    types->Add({"River", 3, 3});
    types->Add({"TollGate", 5, 5});
    terrain->Data.assign(220 * 220, 0);
  }
  ~StreamersTest() override { app::ObjectPooling::Destroy(); }

  template <class T>
  Ref<T> Make(const std::function<void(T&)>& setup) {
    const Ref<SceneObject> object = SceneObject::Create(typeid(T).name());
    object->SetActive(false);
    const Ref<T> made = object->AddComponent<T>();
    made->mapSetting = WorldGrid();
    setup(*made);
    object->SetActive(true);
    return made;
  }
  /// A terrain streamer of the fixture's tables.
  Ref<ChunkTerrainManager> Terrain(GroundType ground = GroundType::Ground) {
    return Make<ChunkTerrainManager>([&](ChunkTerrainManager& m) {
      m.groundType = ground;
      m.TerrainAsset = terrain;
      m.TerrainLayerAsset = types;
    });
  }
  void SetTerrain(int row, int col, uint8_t gid) {
    terrain->Data[static_cast<size_t>(col) + static_cast<size_t>(row) * 220] = gid;
  }
  static Vector3 Corner(int row, int col) { return {-1100 + col * 10.0f, 0, 1100 - row * 10.0f}; }

  Ref<app::SceneContainer> container;
  Ref<WorldTerrainAsset> terrain = New<WorldTerrainAsset>();
  Ref<WorldTerrainType2GidAsset> types = New<WorldTerrainType2GidAsset>();
};

TEST_F(StreamersTest, GroundAndRiverStreamersSplitThePiecesAndPlaceThemByType) {
  SetTerrain(108, 109, 1);
  SetTerrain(109, 110, 3);
  SetTerrain(110, 109, 5);
  SetTerrain(110, 110, 2);
  SetTerrain(100, 100, 1);  // out of view
  const auto ground = Terrain();
  const auto river = Terrain(GroundType::RiverOrBridge);
  camera->Init(800);
  const int key = ChunkTerrainStreamer::Parse2Key(108, 109);
  EXPECT_EQ(key, 108 * 220 + 109);
  // Far off the map the key saturates instead of wrapping back onto a chunk.
  EXPECT_EQ(ChunkTerrainStreamer::Parse2Key(std::numeric_limits<int>::max(), 2), std::numeric_limits<int>::max());
  EXPECT_EQ(ChunkTerrainStreamer::Parse2Key(std::numeric_limits<int>::min(), 0), std::numeric_limits<int>::min());
  ASSERT_EQ(ground->VisibleObjects().size(), 2u);
  ASSERT_EQ(river->VisibleObjects().size(), 2u);
  const Transform& piece = ground->VisibleObjects().at(key)->GetTransform();
  EXPECT_EQ(piece.Position(), Corner(108, 109) + Vector3(5, -0.01f, -5));
  EXPECT_EQ(piece.LocalScale(), Vector3(10, 10, 10));
  ExpectNear(piece.LocalEulerAngles(), {90, 0, 0});
  EXPECT_EQ(piece.GetSceneObject().GetTransform().Parent(), &container->GetTransform());
  const Transform& water = river->VisibleObjects().at(ChunkTerrainStreamer::Parse2Key(109, 110))->GetTransform();
  EXPECT_EQ(water.Position(), Corner(109, 110) + Vector3(5, -0.01f, -5));
  const Transform& gate = river->VisibleObjects().at(ChunkTerrainStreamer::Parse2Key(110, 109))->GetTransform();
  EXPECT_EQ(gate.Position(), Corner(110, 109) + Vector3(10, -0.01f, 0));
}

TEST_F(StreamersTest, PiecesGoBackToTheirPoolAtTheNextFrameUnlessTheirChunkCameBack) {
  SetTerrain(108, 109, 1);
  const auto ground = Terrain();
  camera->Init(800);
  const Ref<SceneObject> shown = ground->VisibleObjects().begin()->second;
  // Away and back within the frame: the piece stays.
  camera->SetCameraPosByViewPos({300, 0, 300}, {}, true);
  camera->SetCameraPosByViewPos({0, 0, 0}, {}, true);
  Frames();
  EXPECT_EQ(ground->VisibleObjects().begin()->second, shown);
  camera->SetCameraPosByViewPos({300, 0, 300}, {}, true);
  Frames();
  EXPECT_TRUE(ground->VisibleObjects().empty());
  EXPECT_FALSE(shown->ActiveSelf());  // parked
  // Back again: the pool hands out the same piece.
  camera->SetCameraPosByViewPos({0, 0, 0}, {}, true);
  EXPECT_EQ(ground->VisibleObjects().begin()->second, shown);
  // Disabled, every piece goes back; enabled, they come again from the kept keys.
  ground->SetEnabled(false);
  EXPECT_TRUE(ground->VisibleObjects().empty());
  ground->SetEnabled(true);
  EXPECT_EQ(ground->VisibleObjects().size(), 1u);
}

TEST_F(StreamersTest, ASecondMapShowsItsOwnTerrainAndAFailedSpawnSkipsOnlyItsPiece) {
  SetTerrain(108, 109, 1);
  SetTerrain(108, 110, 7);  // no such piece
  const auto first = Terrain();
  camera->Init(800);
  EXPECT_EQ(first->VisibleObjects().size(), 1u);
  TakeErrors();
  TakeLogs();

  const Ref<WorldTerrainAsset> other = New<WorldTerrainAsset>();
  std::vector<uint8_t> bytes(220 * 220, 0);
  bytes[109 + 108 * 220] = 2;
  bytes[110 + 108 * 220] = 2;
  other->From(bytes);
  first->Destroy();
  const auto second = Make<ChunkTerrainManager>([&](ChunkTerrainManager& m) {
    m.TerrainAsset = other;
    m.TerrainLayerAsset = types;
  });
  camera->UpdateTileRange();
  ASSERT_EQ(second->VisibleObjects().size(), 2u);
  EXPECT_EQ(ChunkTerrainManager::GetGidByKey(*other, ChunkTerrainStreamer::Parse2Key(108, 109), 108, 109), 2);
  EXPECT_EQ(ChunkTerrainManager::GetGidByKey(*terrain, ChunkTerrainStreamer::Parse2Key(108, 109), 108, 109), 1);

  // New bytes for the same table are read again, and a chunk in view that showed nothing gets its piece.
  bytes[109 + 108 * 220] = 1;
  bytes[109 + 109 * 220] = 3;
  other->From(bytes);
  EXPECT_EQ(ChunkTerrainManager::GetGidByKey(*other, ChunkTerrainStreamer::Parse2Key(108, 109), 108, 109), 1);
  EXPECT_FALSE(second->VisibleObjects().contains(ChunkTerrainStreamer::Parse2Key(109, 109)));
  camera->UpdateTileRange();
  EXPECT_FALSE(second->VisibleObjects().contains(ChunkTerrainStreamer::Parse2Key(109, 109)));  // water: not ground
  bytes[109 + 109 * 220] = 2;
  other->From(bytes);
  camera->UpdateTileRange();
  EXPECT_TRUE(second->VisibleObjects().contains(ChunkTerrainStreamer::Parse2Key(109, 109)));
  TakeErrors();
  TakeLogs();
}

TEST_F(StreamersTest, TablesThatScriptsWriteAreReadAgain) {
  SetTerrain(108, 109, 1);
  const auto streamer = Terrain();
  camera->Init(800);
  const int key = ChunkTerrainStreamer::Parse2Key(108, 109);
  ASSERT_TRUE(streamer->VisibleObjects().contains(key));
  Scripts().Globals().Set("terrain", terrain);
  Scripts().Globals().Set("types", types);
  // The bytes, the stride and the layers, each written as a whole: what was read of the old ones is forgotten.
  Lua(R"(
    local bytes = terrain.Data
    bytes[109 + 108 * 220 + 1], bytes[110 + 109 * 220 + 1] = 0, 3
    terrain.Data = bytes
  )");
  EXPECT_EQ(ChunkTerrainManager::GetGidByKey(*terrain, key, 108, 109), 0);
  Lua("terrain.TotalSize = 110");
  EXPECT_EQ(ChunkTerrainManager::GetGidByKey(*terrain, key, 108, 109), terrain->Data[109 + 108 * 110]);
  Lua("terrain.TotalSize = 220");
  const int water = ChunkTerrainStreamer::Parse2Key(109, 110);
  EXPECT_EQ(ChunkTerrainManager::GetTerrainTypebyGid(*types, water, 3), "River");
  Lua(R"(types.TerrainLayersInfoList = {{TerrainType = "GroundTerrain", FirstGid = 1, MaxGid = 3}})");
  EXPECT_EQ(ChunkTerrainManager::GetTerrainTypebyGid(*types, water, 3), "GroundTerrain");
  camera->UpdateTileRange();
  EXPECT_TRUE(streamer->VisibleObjects().contains(water)) << "the water chunk is ground now";
}

/// A piece that asks for the view again as it comes: a pass starts inside the spawn of another.
class Repass final : public Component {
  void OnEnable() override {
    if (const Ref<WorldCamera> camera = WorldCamera::Instance()) camera->UpdateTileRange();
  }
};

class RepassingPiecesTest : public StreamersTest {
 protected:
  RepassingPiecesTest()
      : StreamersTest([](TypeRegistry& types) { types.Class<Repass, Component>("StreamersTest.Repass"); }) {
    WriteFile(Folder() / "package/content/sceneworld/Terrain_5.json",
              R"({"components": [{"type": "StreamersTest.Repass"}]})");
  }
};

TEST_F(RepassingPiecesTest, APieceIsPlacedByItsOwnTypeWhenAPassRunsInsideItsSpawn) {
  SetTerrain(108, 109, 5);  // a toll gate, whose spawn places the water below it first
  SetTerrain(109, 110, 3);
  const auto river = Terrain(GroundType::RiverOrBridge);
  camera->Init(800);
  ASSERT_EQ(river->VisibleObjects().size(), 2u);
  const Transform& gate = river->VisibleObjects().at(ChunkTerrainStreamer::Parse2Key(108, 109))->GetTransform();
  EXPECT_EQ(gate.Position(), Corner(108, 109) + Vector3(10, -0.01f, 0));
  const Transform& water = river->VisibleObjects().at(ChunkTerrainStreamer::Parse2Key(109, 110))->GetTransform();
  EXPECT_EQ(water.Position(), Corner(109, 110) + Vector3(5, -0.01f, -5));
}

TEST_F(StreamersTest, ChunksThatShowedNothingAreLookedAtAgainForAnotherGroundTypeOrTable) {
  SetTerrain(109, 110, 3);  // water
  const int water = ChunkTerrainStreamer::Parse2Key(109, 110);
  const auto streamer = Terrain();
  camera->Init(800);
  EXPECT_TRUE(streamer->VisibleObjects().empty());
  streamer->groundType = GroundType::RiverOrBridge;
  camera->UpdateTileRange();
  EXPECT_TRUE(streamer->VisibleObjects().contains(water));

  // Another table: its ground shows in the chunk that the first one left empty.
  const Ref<WorldTerrainAsset> other = New<WorldTerrainAsset>();
  std::vector<uint8_t> bytes(220 * 220, 0);
  bytes[109 + 108 * 220] = 1;
  other->From(bytes);
  streamer->groundType = GroundType::Ground;
  streamer->TerrainAsset = other;
  camera->UpdateTileRange();
  EXPECT_TRUE(streamer->VisibleObjects().contains(ChunkTerrainStreamer::Parse2Key(108, 109)));
}

TEST_F(StreamersTest, GateHillAndRoadPiecesKeepTheirPlacementRules) {
  const Ref<WorldTerrainAsset> gates = New<WorldTerrainAsset>();
  gates->Data.assign(220 * 220, 0);
  gates->Data[109 + 108 * 220] = 9;
  const auto gate = Make<ChunkTerrainGateManager>([&](ChunkTerrainGateManager& m) { m.TerrainGateAsset = gates; });
  const Ref<WorldRoadAsset> roads = New<WorldRoadAsset>();
  roads->Data.assign(220 * 220, 0);
  roads->Data[110 + 109 * 220] = static_cast<int16_t>(4 << 3 | static_cast<int>(RoadRotaion::XOPAndDeg90));
  const auto road = Make<ChunkTerrainRoadManager>([&](ChunkTerrainRoadManager& m) { m.RoadAsset = roads; });
  camera->Init(800);
  const Transform& g = gate->VisibleObjects().at(ChunkTerrainStreamer::Parse2Key(108, 109))->GetTransform();
  EXPECT_EQ(g.LocalPosition(), Corner(108, 109) + Vector3(10, -0.01f, 0));
  const Transform& r = road->VisibleObjects().at(ChunkTerrainStreamer::Parse2Key(109, 110))->GetTransform();
  EXPECT_EQ(r.Position(), Corner(109, 110) + Vector3(5, 0, -5));
  EXPECT_EQ(r.LocalScale(), Vector3(-0.01f, 0.01f, 0.01f));
  ExpectNear(Vector3(FromEuler({0, -90, 0}) * kForward), r.Forward());

  struct Hill {
    int row, col;
    Vector3 offset;
  };
  for (const Hill& h : std::vector<Hill>{
           {0, 219, {20, -0.01f, 10}}, {1, 5, {20, -0.01f, 0}}, {5, 7, {10, -0.01f, 0}}, {2, 219, {10, -0.01f, 10}}}) {
    EXPECT_EQ(ChunkTerrainHillManager::HillOffset(h.row, h.col), h.offset) << h.row << "," << h.col;
  }
  EXPECT_EQ(ChunkTerrainRoadManager::Orientation(3).second, Vector3(0.01f, 0.01f, -0.01f));
  EXPECT_EQ(ChunkTerrainRoadManager::Orientation(4).first, -270);
  EXPECT_EQ(ChunkTerrainRoadManager::Orientation(12), std::pair(0.0f, Vector3(0.01f)));
}

// A road piece's parts of one material come in as one draw, in every copy alike: the copies still draw together.
TEST_F(StreamersTest, APiecesPartsOfOneMaterialAreJoinedAsItComesIn) {
  const auto part = [](const char* name, const char* position, const char* material) {
    return Format(R"({{"name": "{0}", "position": {1}, "scale": [160, 2, 160], "components": [
        {{"type": "MeshFilter", "Mesh": "Cube"}},
        {{"type": "MeshRenderer", "SharedMaterial": {{"$asset": "{2}"}}}}]}})",
                  name, position, material);
  };
  WriteFile(Folder() / "package/content/Road.json", R"({"type": "Material", "Shader": "Solid/Unlit"})");
  WriteFile(Folder() / "package/content/Kerb.json", R"({"type": "Material", "Shader": "Solid/Unlit"})");
  WriteFile(Folder() / "package/content/sceneworld/TerrainRoad_4.json",
            Format(R"({{"children": [{0}, {1}, {2}]}})", part("Middle", "[0, 1, 0]", "Road"),
                   part("Arm", "[160, 1, 0]", "Road"), part("Kerb", "[0, 3, 90]", "Kerb")));
  Assets::Simulate();
  const Ref<WorldRoadAsset> roads = New<WorldRoadAsset>();
  roads->Data.assign(220 * 220, 0);
  for (const int col : {109, 110}) roads->Data[static_cast<size_t>(col) + 109 * 220] = 4 << 3;
  const auto road = Make<ChunkTerrainRoadManager>([&](ChunkTerrainRoadManager& m) { m.RoadAsset = roads; });
  camera->Init(800);
  std::vector<const Mesh*> middles;
  for (const int col : {109, 110}) {
    const SceneObject& piece = *road->VisibleObjects().at(ChunkTerrainStreamer::Parse2Key(109, col));
    std::vector<std::string> drawing;
    for (const Ref<MeshRenderer>& renderer : piece.GetComponentsInChildren<MeshRenderer>()) {
      if (renderer->IsActiveAndEnabled()) drawing.push_back(renderer->GetSceneObject().Name());
    }
    EXPECT_THAT(drawing, testing::UnorderedElementsAre("Middle", "Kerb"));
    const Mesh& middle = *piece.GetTransform().Find("Middle")->GetComponent<MeshFilter>()->mesh;
    EXPECT_EQ(middle.VertexCount(), 48);
    middles.push_back(&middle);
  }
  EXPECT_EQ(middles[0], middles[1]);
  // Back in its pool, a piece has its parts as they were made, for whoever takes it next; shown again, it is joined
  // again.
  const Ref<SceneObject> shown = road->VisibleObjects().begin()->second;
  camera->SetCameraPosByViewPos({300, 0, 300}, {}, true);
  Frames();
  ASSERT_TRUE(road->VisibleObjects().empty());
  for (const Ref<MeshRenderer>& renderer : shown->GetComponentsInChildren<MeshRenderer>(true)) {
    EXPECT_TRUE(renderer->Enabled()) << renderer->GetSceneObject().Name();
    EXPECT_EQ(renderer->GetComponent<MeshFilter>()->mesh->VertexCount(), 24) << renderer->GetSceneObject().Name();
  }
  camera->SetCameraPosByViewPos({0, 0, 0}, {}, true);
  ASSERT_EQ(road->VisibleObjects().begin()->second, shown);
  EXPECT_EQ(shown->GetTransform().Find("Middle")->GetComponent<MeshFilter>()->mesh.Get(), middles[0]);
  EXPECT_FALSE(shown->GetTransform().Find("Arm")->GetComponent<MeshRenderer>()->Enabled());
}

class MapObjectsTest : public StreamersTest {
 protected:
  MapObjectsTest() {
    places = SceneObject::Create("Places")->AddComponent<MapPositionManager>();
    const Ref<SceneObject> tree = SceneObject::Create("Tree");
    tree->AddComponent<ChunkObj>();
    tree->AddComponent<MapPosition>()->distance = 0.5f;
    tree_template = CloneAsTemplate(*tree);
    tree->Destroy();
    // Three trees in chunk (108, 109) and one in (110, 110).
    std::vector<uint8_t> cells(2200 * 2200, 0);
    for (const auto [row, col] : {std::pair(1080, 1090), {1081, 1092}, {1089, 1099}, {1105, 1101}}) {
      cells[static_cast<size_t>(row) * 2200 + static_cast<size_t>(col)] = 1;
    }
    objects->From(cells, 2200, 2200, 10);
    holder = SceneObject::Create("MapObjects")->AddComponent<ChunkObjContainer>();
    manager = Make<ChunkObjManager>([&](ChunkObjManager& m) {
      m.chunkAsset = objects;
      m.templates = {tree_template->GetComponent<ChunkObj>()};
      m.root = holder->GetTransform();
      m.Container = holder;
    });
  }

  int Shown() const {
    return static_cast<int>(
        std::ranges::count_if(holder->VisibleObjs, [](const auto& e) { return static_cast<bool>(e.second); }));
  }

  Ref<MapPositionManager> places;
  Ref<SceneObject> tree_template;
  Ref<ChunkAsset> objects = New<ChunkAsset>();
  Ref<ChunkObjContainer> holder;
  Ref<ChunkObjManager> manager;
};

TEST_F(MapObjectsTest, ObjectsComeForTheCellsInViewExceptAtTheNearestZoom) {
  camera->Init(800);
  Frames();
  EXPECT_EQ(Shown(), 4);
  const Ref<SceneObject> tree = manager->GetObject(1080, 1090);
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->GetTransform().Position(), Vector3(-9.5f, 0, 19.5f));
  EXPECT_EQ(places->MapPositionCount(), 4u);

  // Nearest: every object back to its pool, every frame.
  camera->SetDxf(200);
  Frames();
  EXPECT_TRUE(holder->VisibleObjs.empty());
  EXPECT_EQ(holder->Pool.at(0).size(), 4u);
  EXPECT_EQ(tree->GetTransform().Position(), Vector3(10000, 10000, 0));
  // Out again: all of those in view come back in one frame.
  camera->SetDxf(800);
  Frames();
  EXPECT_EQ(Shown(), 4);
  EXPECT_TRUE(holder->Pool.at(0).empty());
}

TEST_F(MapObjectsTest, ACellFilledAgainGivesItsOldObjectBackToThePool) {
  camera->Init(800);
  Frames();
  const int key = 1090 + 1080 * 2200;
  const Ref<ChunkObj> first = holder->VisibleObjs.at(key);
  const int children = holder->GetTransform().ChildCount();
  for (int again = 0; again < 3; ++again) manager->AllocChunkObj(0, key);
  EXPECT_EQ(Shown(), 4);
  EXPECT_EQ(holder->GetTransform().ChildCount(), children + 1) << "one spare, taken and given back in turn";
  EXPECT_EQ(holder->Pool.at(0).size(), 1u);
  EXPECT_EQ(places->MapPositionCount(), 4u);
  EXPECT_TRUE(holder->VisibleObjs.at(key) == first || holder->Pool.at(0).back() == first);
}

TEST_F(MapObjectsTest, AFrameBringsNoMoreObjectsThanItsBudget) {
  manager->maxLoadCnt = 3;
  camera->Init(800);
  Frames();
  EXPECT_EQ(Shown(), 3);
  Frames();
  EXPECT_EQ(Shown(), 4);
  // Nothing changes while the view rests.
  Frames(3);
  EXPECT_EQ(Shown(), 4);
}

TEST_F(MapObjectsTest, CellsWithoutATemplateTakeNoneOfTheBudget) {
  // A row of cells of a second template that does not exist, before the trees in the order of cell keys.
  std::vector<uint8_t> cells(2200 * 2200, 0);
  for (int col = 1090; col < 1100; ++col) cells[size_t{1080} * 2200 + static_cast<size_t>(col)] = 2;
  cells[static_cast<size_t>(1081 * 2200 + 1092)] = 1;
  objects->From(cells, 2200, 2200, 10);
  manager->maxLoadCnt = 3;
  camera->Init(800);
  Frames();
  EXPECT_EQ(Shown(), 1);
  EXPECT_TRUE(manager->GetObject(1081, 1092));
  EXPECT_THROW(manager->GetObject(1080, 1090), BadValue);  // skipped, not handled
  // A cell far outside the map is named, and its index is never made.
  EXPECT_THROW(manager->GetObject(INT_MAX, INT_MAX), BadValue);
  EXPECT_THROW(manager->GetObject(-1, 0), BadValue);
}

TEST_F(MapObjectsTest, AClearPlaceKeepsItsCellEmptyWhileTheChunkStaysInView) {
  const Ref<SceneObject> clearing = SceneObject::Create("Clearing");
  clearing->GetTransform().SetPosition({-9.5f, 0, 18.5f});
  const Ref<ViewRange> range = clearing->AddComponent<ViewRange>();
  range->holdRadius = 0.5f;
  places->UpdateViewRange(range);
  camera->Init(800);
  Frames();
  // (1080, 1090) lies 1 away: 0.5 + 0.5, on the edge, so it is kept clear; (1081, 1092) is further.
  EXPECT_EQ(Shown(), 3);
  EXPECT_FALSE(manager->GetObject(1080, 1090));
  EXPECT_TRUE(manager->GetObject(1081, 1092));
  EXPECT_THROW(manager->GetObject(1080, 1091), BadValue);
  places->RemoveViewRange(range);
  Frames();
  EXPECT_FALSE(manager->GetObject(1080, 1090));
}

}  // namespace
}  // namespace dusk::world
