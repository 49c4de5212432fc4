#include "world/map/chunk_mesh.h"
#include "engine/core/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"
#include "map_fixture.h"

namespace dusk::world {
namespace {

using testing::ElementsAre;

/// A map of `side` × `side` cells of one byte each, all empty.
Ref<app::ByteArray> Cells(int side) {
  const Ref<app::ByteArray> bytes = New<app::ByteArray>();
  bytes->SetFieldLength(8);
  bytes->From(std::vector<uint8_t>(static_cast<size_t>(side * side), 0));
  return bytes;
}

void Set(app::ByteArray& bytes, int side, int row, int col, uint8_t value) {
  bytes.index_array.at(static_cast<size_t>(row) * static_cast<size_t>(side) + static_cast<size_t>(col)) = value;
}

TEST(MeshUtilsTest, EachCellWithContentIsAQuadInTheChunksPlaneWithItsAtlasTile) {
  // Chunk (2, 3) of a map in chunks of 10: rows 20 .. 29, columns 30 .. 39.
  const std::vector<Vector2> uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0.5f, 0}, {0.5f, 0.5f}, {1, 0.5f}, {1, 0}};
  const MeshBody body = MeshUtils::GenerateMeshBody(10, 1, 20, 30, &uvs, [](int row, int col) {
    if (row == 20 && col == 30) return 1;
    if (row == 29 && col == 39) return 0;
    return -1;
  });
  EXPECT_THAT(body.vertices, ElementsAre(Vector3(0, 9, 0), Vector3(0, 10, 0), Vector3(1, 10, 0), Vector3(1, 9, 0),
                                         Vector3(9, 0, 0), Vector3(9, 1, 0), Vector3(10, 1, 0), Vector3(10, 0, 0)));
  EXPECT_THAT(body.uvs, ElementsAre(uvs[4], uvs[5], uvs[6], uvs[7], uvs[0], uvs[1], uvs[2], uvs[3]));
  EXPECT_THAT(body.triangles, ElementsAre(0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7));

  // From a byte map, a byte is its tile id plus one; without an atlas each quad shows the whole texture.
  const Ref<app::ByteArray> bytes = Cells(40);
  Set(*bytes, 40, 21, 32, 3);
  const MeshBody from_bytes = MeshUtils::GenerateMeshBody(10, 40, 2, 20, 30, nullptr, *bytes);
  EXPECT_THAT(from_bytes.vertices,
              ElementsAre(Vector3(4, 16, 0), Vector3(4, 18, 0), Vector3(6, 18, 0), Vector3(6, 16, 0)));
  EXPECT_THAT(from_bytes.uvs, ElementsAre(Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)));
}

TEST(MeshUtilsTest, AChunkWhoseCellsAnIntCannotNameIsRefusedAndFarCellsHaveNoTile) {
  constexpr int kMost = std::numeric_limits<int>::max();
  const auto empty = [](int, int) { return -1; };
  EXPECT_THROW(MeshUtils::GenerateMeshBody(kMost, 1, 0, 0, nullptr, empty), BadValue);
  EXPECT_THROW(MeshUtils::GenerateMeshBody(10, 1, kMost - 5, 0, nullptr, empty), BadValue);
  // Rows far past a map of 40 lie past its bytes.
  const Ref<app::ByteArray> bytes = Cells(40);
  EXPECT_TRUE(MeshUtils::GenerateMeshBody(10, 40, 1, kMost / 2, 0, nullptr, *bytes).vertices.empty());
}

class ChunkMeshTest : public MapTest {
 protected:
  /// A 40 × 40 map in chunks of 10, and a chunk template with a mesh filter.
  ChunkMeshTest() {
    const Ref<SceneObject> tile = SceneObject::Create("Tile");
    tile->AddComponent<MeshFilter>();
    tile->AddComponent<ChunkMesh>();
    tile_template = CloneAsTemplate(*tile);
    tile->Destroy();
    const Ref<SceneObject> object = SceneObject::Create("Chunks");
    object->SetActive(false);
    manager = object->AddComponent<ChunkMeshManager>();
    manager->mapSetting = WorldGrid({40, 40});
    manager->byteArray = bytes;
    manager->tileTemplate = tile_template->GetComponent<ChunkMesh>();
    object->SetActive(true);
  }

  /// Shows the chunks from (row0, col0) to (row1, col1) of the 40 × 40 grid, whose corner is (−20, 0, 20).
  void View(int row0, int col0, int row1, int col1) {
    const auto at = [](int row, int col) { return Vector3(-20 + col * 10 + 5, 0, 20 - row * 10 - 5); };
    manager->OnRangeChange(at(row1, col0), at(row0, col0), at(row0, col1), at(row1, col1), {});
  }
  int Vertices(int row, int col) const {
    const Ref<ChunkMesh> chunk = manager->ChunkAt(row, col);
    const Ref<MeshFilter> filter = chunk ? chunk->GetComponent<MeshFilter>() : nullptr;
    return filter && filter->mesh ? filter->mesh->VertexCount() : -1;
  }

  Ref<app::ByteArray> bytes = Cells(40);
  Ref<SceneObject> tile_template;
  Ref<ChunkMeshManager> manager;
};

TEST_F(ChunkMeshTest, OnlyChunksWithContentGetAnObjectWhoseMeshIsBuiltOnAWorker) {
  Set(*bytes, 40, 12, 25, 1);  // chunk (1, 2)
  Set(*bytes, 40, 19, 29, 2);
  Set(*bytes, 40, 35, 5, 1);  // chunk (3, 0)
  View(0, 0, 3, 3);
  EXPECT_EQ(manager->ChunkCacheAt(0, 0), -1);
  EXPECT_EQ(manager->ChunkCacheAt(1, 2), 1);
  EXPECT_EQ(manager->ChunkCacheAt(3, 0), 1);
  ASSERT_TRUE(manager->ChunkAt(1, 2));
  EXPECT_FALSE(manager->ChunkAt(0, 0));
  EXPECT_EQ(Vertices(1, 2), -1);  // not before the worker is done
  Frames(2);
  EXPECT_EQ(Vertices(1, 2), 8);
  EXPECT_EQ(Vertices(3, 0), 4);

  // Placed with chunk row 0 at the far edge, turned onto the ground.
  const Ref<ChunkMesh> chunk = manager->ChunkAt(1, 2);
  EXPECT_EQ(chunk->GetTransform().LocalPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(manager->ChunkAt(3, 0)->GetTransform().LocalPosition(), Vector3(-20, 0, -20));
  EXPECT_EQ(chunk->startRow, 10);
  EXPECT_EQ(chunk->startCol, 20);
  EXPECT_EQ(chunk->mapSize, 40);
  // The cell (12, 25) lies at chunk column 5, and 7 rows up from the chunk's bottom row.
  const Ref<Mesh> mesh = chunk->GetComponent<MeshFilter>()->mesh;
  EXPECT_EQ(mesh->Vertices()[0], Vector3(5, 7, 0));
  // A chunk found empty is not looked at again, even when its cells change.
  Set(*bytes, 40, 1, 1, 1);
  View(0, 0, 0, 0);
  View(0, 0, 3, 3);
  EXPECT_FALSE(manager->ChunkAt(0, 0));
}

TEST_F(ChunkMeshTest, ChunksThatLeaveGoAfterTheirExpiryUnlessTheyComeBackFirst) {
  for (int row = 0; row < 40; row += 10) {
    for (int col = 0; col < 40; col += 10) Set(*bytes, 40, row, col, 1);
  }
  View(0, 0, 1, 1);
  Frames(2);
  const Ref<ChunkMesh> kept = manager->ChunkAt(0, 0);
  View(2, 2, 3, 3);
  EXPECT_EQ(manager->ChunkExpires.size(), 4u);
  Seconds(0.5f);
  View(0, 0, 1, 1);  // back within a second: the same object, with its mesh
  EXPECT_EQ(manager->ChunkAt(0, 0), kept);
  EXPECT_EQ(Vertices(0, 0), 4);
  EXPECT_EQ(manager->ChunkExpires.size(), 4u);  // those of (2, 2) .. (3, 3) now
  Seconds(1.1f);
  EXPECT_FALSE(manager->ChunkAt(2, 2));
  EXPECT_FALSE(manager->ChunkAt(3, 3));
  EXPECT_TRUE(manager->ChunkAt(0, 0));
  EXPECT_TRUE(manager->ChunkExpires.empty());
}

TEST_F(ChunkMeshTest, ANewShapeOfTheGridDestroysTheChunkObjectsItShowed) {
  for (int row = 0; row < 40; row += 10) {
    for (int col = 0; col < 40; col += 10) Set(*bytes, 40, row, col, 1);
  }
  View(0, 0, 3, 3);
  Frames(2);
  std::vector<Ref<ChunkMesh>> shown;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) shown.push_back(manager->ChunkAt(row, col));
  }
  // Chunks of 20: two a side, so every old key would name another chunk, or none.
  manager->chunkSize = 20;
  View(0, 0, 3, 3);
  Frames(2);
  for (const Ref<ChunkMesh>& chunk : shown) EXPECT_FALSE(chunk);
  EXPECT_EQ(manager->ChunkCount(), 2);
  ASSERT_TRUE(manager->ChunkAt(1, 1));
  EXPECT_EQ(manager->ChunkAt(1, 1)->startRow, 20);
  EXPECT_EQ(Vertices(1, 1), 16);
  EXPECT_EQ(manager->GetTransform().ChildCount(), 4);
}

TEST_F(ChunkMeshTest, NoSlotsAreLaidOutForMoreChunksThanAreStreamed) {
  manager->mapSetting->size = {32768, 32768};
  manager->chunkSize = 1;
  EXPECT_THROW(manager->CreateChuck(0, 0), BadValue);
  Scripts().Globals().Set("manager", manager);
  for (const char* member : {"CreateChuck", "Chunk"}) {
    const std::string source = member == std::string("Chunk") ? "return manager.Chunk" : "manager:CreateChuck(0, 0)";
    EXPECT_THAT(LuaError(source),
                testing::HasSubstr(Format("ChunkMeshManager.{0}: the object must have a grid of at most 1024 chunks a "
                                          "side, got \"{1}\" with 32768",
                                          member, manager->Name())));
  }
  EXPECT_EQ(manager->GetTransform().ChildCount(), 0);
}

TEST_F(ChunkMeshTest, AChunkShowsOnlyItsNewestBuild) {
  Set(*bytes, 40, 0, 0, 1);
  Set(*bytes, 40, 0, 1, 1);
  View(0, 0, 0, 0);
  const Ref<ChunkMesh> chunk = manager->ChunkAt(0, 0);
  // The first build reads two cells; before it is done the map changes and a second build starts.
  Set(*bytes, 40, 0, 1, 0);
  chunk->GenerateMeshAsync();
  Frames(2);
  EXPECT_EQ(Vertices(0, 0), 4);
  // A chunk that ends while its build runs gets nothing, and nothing goes wrong.
  chunk->GenerateMeshAsync();
  manager->RemoveChunk(chunk);
  Frames(2);
  EXPECT_FALSE(manager->ChunkAt(0, 0));
}

TEST_F(ChunkMeshTest, WithoutAValueMapEveryChunkHasContent) {
  manager->byteArray = nullptr;
  View(0, 0, 1, 1);
  EXPECT_EQ(manager->ChunkCacheAt(1, 1), 1);
  Frames(2);
  EXPECT_EQ(Vertices(1, 1), 0);
}

/// Keeps the nodes that its build hands to `RecalculateMesh`, and makes cells of value 9 pattern 5.
class RecordingMerged final : public MergedChunkMesh {
 public:
  std::shared_ptr<std::vector<NodeData>> nodes = std::make_shared<std::vector<NodeData>>();

 private:
  class Build final : public MergedMeshBuild {
   public:
    Build(MergeSource source, std::shared_ptr<std::vector<NodeData>> nodes)
        : MergedMeshBuild(std::move(source)), nodes_(std::move(nodes)) {}

   private:
    bool ExcludeNodeInfo(int row, int col, NodeData& node, int uvIndex) override {
      if (uvIndex == 8) node.FixedUvIndex = 5;
      node.HasTop = Source().Value(row - 1, col) != 0;
      return uvIndex != 6;
    }
    MeshBuilder RecalculateMesh(const std::vector<NodeData>& nodes, const std::map<int, Color>&) override {
      *nodes_ = nodes;
      return [] { return New<Mesh>(); };
    }
    std::shared_ptr<std::vector<NodeData>> nodes_;
  };
  std::unique_ptr<MergedMeshBuild> CreateBuild(MergeSource source) const override {
    return std::make_unique<Build>(std::move(source), nodes);
  }
};

/// "x Col YxX" for each node.
std::vector<std::string> Describe(const std::vector<NodeData>& nodes) {
  std::vector<std::string> described;
  for (const NodeData& n : nodes) {
    described.push_back(Format("{0},{1} {2}x{3} uv{4}", n.Row, n.Col, n.YCount, n.XCount, n.UvIndex));
  }
  return described;
}

TEST_F(ChunkMeshTest, MergedMeshesJoinRunsOfEqualCellsIntoRectangles) {
  // Inactive, so that no build of its own runs on a worker beside these.
  const Ref<SceneObject> object = SceneObject::Create("Merged");
  object->SetActive(false);
  const Ref<RecordingMerged> merged = object->AddComponent<RecordingMerged>();
  merged->byteArray = bytes;
  merged->mapSize = 40;
  merged->chunkSize = 10;
  merged->chunkRow = 1;
  merged->chunkCol = 0;
  merged->isMerged = true;
  // Rows 10 and 11: five cells of 2 from column 1, stacked; row 12: the run of 2 breaks at a cell of pattern 5.
  for (const int row : {10, 11}) {
    for (int col = 1; col <= 5; ++col) Set(*bytes, 40, row, col, 2);
  }
  for (int col = 1; col <= 5; ++col) Set(*bytes, 40, 12, col, col == 3 ? 9 : 2);
  // The end of row 13 and the start of row 14 hold the same value: no run across rows. A 7 is dropped.
  Set(*bytes, 40, 13, 9, 4);
  Set(*bytes, 40, 14, 0, 4);
  Set(*bytes, 40, 14, 1, 7);
  Set(*bytes, 40, 9, 1, 1);  // above the chunk: seen as a neighbour only

  const MeshBuilder builder = merged->LoadMesh({});
  ASSERT_TRUE(builder);
  EXPECT_THAT(Describe(*merged->nodes), ElementsAre("10,1 2x5 uv1", "12,1 1x2 uv1", "12,3 1x1 uv8", "12,4 1x2 uv1",
                                                    "13,9 1x1 uv3", "14,0 1x1 uv3"));
  EXPECT_TRUE(merged->nodes->at(0).HasTop);
  EXPECT_FLOAT_EQ(merged->nodes->at(0).StartX, 1);
  EXPECT_FLOAT_EQ(merged->nodes->at(0).StartY, 9);

  // Unmerged, every cell is a node of its own.
  merged->isMerged = false;
  merged->LoadMesh({});
  EXPECT_EQ(merged->nodes->size(), 17u);
  // Without a byte map the index array gives the values.
  merged->byteArray = nullptr;
  merged->IndexArray.assign(40 * 40, 0);
  merged->IndexArray[10 * 40 + 0] = 3;
  merged->LoadMesh({});
  EXPECT_THAT(Describe(*merged->nodes), ElementsAre("10,0 1x1 uv2"));
  // The last chunk of the widest map lies past the values, whose places an int cannot count.
  merged->mapSize = 32768;
  merged->chunkSize = 256;
  merged->chunkRow = 32767;
  merged->chunkCol = 127;
  merged->LoadMesh({});
  EXPECT_TRUE(merged->nodes->empty());
  merged->byteArray = bytes;
  merged->LoadMesh({});
  EXPECT_TRUE(merged->nodes->empty());
}

TEST_F(ChunkMeshTest, BakedMeshesShowTheirChunksEntryAndWithoutThemOnlyChunksWithContentShow) {
  const Ref<ChunkMeshData> baked = New<ChunkMeshData>();
  baked->meshes.resize(16);
  baked->meshes[1 * 4 + 2].vertices = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  baked->meshes[1 * 4 + 2].triangles = {0, 1, 2};
  const Ref<SceneObject> object = SceneObject::Create("Baked");
  object->AddComponent<MeshFilter>();
  const Ref<ChunkMeshStatic> chunk = object->AddComponent<ChunkMeshStatic>();
  chunk->mapSize = 40;
  chunk->chunkSize = 10;
  chunk->chunkRow = 1;
  chunk->chunkCol = 2;
  chunk->chunkMeshData = baked;
  EXPECT_EQ(chunk->GenerateMesh()->VertexCount(), 3);
  EXPECT_EQ(object->GetComponent<MeshFilter>()->mesh->VertexCount(), 3);
  // A chunk the baked meshes do not reach is named.
  chunk->chunkRow = 4;
  Scripts().Globals().Set("chunk", chunk);
  EXPECT_THAT(LuaError("chunk:GenerateMesh()"),
              testing::HasSubstr("ChunkMesh.GenerateMesh: the object must be a chunk of its baked meshes, which hold "
                                 "16, got chunk (4, 2)"));
  chunk->chunkRow = 1;

  chunk->chunkMeshData = nullptr;
  chunk->byteArray = bytes;
  chunk->GenerateMeshAsync();
  EXPECT_FALSE(object->ActiveSelf());
  Set(*bytes, 40, 19, 29, 1);
  chunk->GenerateMeshAsync();
  EXPECT_TRUE(object->ActiveSelf());
}

TEST_F(ChunkMeshTest, OneSharedListIsWhitenedWhereAskedAndRenewedForAnotherVertexCount) {
  const Ref<Mesh> first = New<Mesh>();
  first->SetVertices(std::vector<Vector3>(4));
  MeshUtils::AddColors(*first, {0, 2, 9});
  EXPECT_THAT(first->Colors(), ElementsAre(Color(1, 1, 1, 1), Color(0, 0, 0, 0), Color(1, 1, 1, 1), Color(0, 0, 0, 0)));
  // The same count: what the first call whitened stays white.
  const Ref<Mesh> second = New<Mesh>();
  second->SetVertices(std::vector<Vector3>(4));
  MeshUtils::AddColors(*second, {3});
  EXPECT_THAT(second->Colors(),
              ElementsAre(Color(1, 1, 1, 1), Color(0, 0, 0, 0), Color(1, 1, 1, 1), Color(1, 1, 1, 1)));
  const Ref<Mesh> third = New<Mesh>();
  third->SetVertices(std::vector<Vector3>(2));
  MeshUtils::AddColors(*third, {1});
  EXPECT_THAT(third->Colors(), ElementsAre(Color(0, 0, 0, 0), Color(1, 1, 1, 1)));
}

}  // namespace
}  // namespace dusk::world
