/*
 * Checks a mesh of tiles that is built from packed cells over the frames after UpdateMesh and
 * shown through the child's MeshFilter. Each tile owns four consecutive vertices, so tile n starts
 * at index 4n in the vertex and texture coordinate lists. ChangeMesh swaps the quarter codes of a
 * finished mesh without waiting for a frame. An update with fewer cells than are shown or being
 * built is dropped, so the order and size of the updates in a test matter.
 */
#include "world/map/fog/explore_mesh.h"

#include "engine/scene/scene_object.h"
#include "support/world_test.h"
#include "world/map/fog/fog_system.h"

namespace dusk::world {
namespace {

// Puts high in the upper 16 bits and low in the lower 16. Low must lie from 0 to 65535, or it
// would spill into the upper half.
int Packed(int high, int low) {
  return static_cast<int>(static_cast<uint32_t>(high) << 16 | static_cast<uint32_t>(low));
}

class ExploreMeshTest : public WorldTest {
 protected:
  ExploreMeshTest() : WorldTest({RegisterWorldMapFogTypes}) {
    const Ref<SceneObject> object = SceneObject::Create("Overlay");
    filter = SceneObject::Create("Tiles", object->GetTransform())->AddComponent<MeshFilter>();
    // The filter starts with a quad, so a vertex count of 0 later shows that the overlay emptied
    // it.
    filter->mesh = Mesh::Quad();
    overlay = object->AddComponent<ExploreMeshChange>();
  }

  Ref<MeshFilter> filter;
  Ref<ExploreMeshChange> overlay;
};

TEST_F(ExploreMeshTest, PackedCellsPlaceTheirTilesWithinTheMap) {
  // The corner is (high - 1100, 1100 - low), held to at most 1090 so that a tile of 10 units ends
  // at 1100. Thus (1105, 1093) gives (5, 7), while (2200, 0) would give (1100, 1100) and is held
  // back on both axes.
  const std::vector<std::tuple<int, int, Vector2>> cases = {{1100, 1100, {0, 0}},
                                                            {1100, 0, {0, 1090}},
                                                            {2200, 0, {1090, 1090}},
                                                            {0, 2200, {-1100, -1100}},
                                                            {1105, 1093, {5, 7}}};
  for (const auto& [high, low, corner] : cases) {
    EXPECT_EQ(ExploreMeshChange::Corner(static_cast<uint32_t>(Packed(high, low))), corner) << high << ", " << low;
  }
}

TEST_F(ExploreMeshTest, EachTileLeansAboutItsLastCorner) {
  EXPECT_EQ(overlay->GetMesh()->VertexCount(), 0) << "emptied at creation";
  overlay->UpdateMesh({Packed(1100, 1100), Packed(1120, 1100)}, {});
  Frames(2);
  const Mesh& mesh = *filter->mesh;
  ASSERT_EQ(mesh.VertexCount(), 8);
  // A tile's corners run near left, far left, far right, near right. The first and last lie on the
  // turning axis, so the lean leaves them on the ground.
  const std::vector<Vector3>& v = mesh.Vertices();
  EXPECT_EQ(v[3], (Vector3{10, 0, 0})) << "the pivot stays";
  EXPECT_EQ(v[0], (Vector3{0, 0, 0})) << "on the axis through the pivot";
  // The far edge rises and comes nearer: 10 units turned by 25 degrees.
  EXPECT_NEAR(std::abs(v[1].y), 10 * std::sin(glm::radians(25.0f)), 1e-4f);
  EXPECT_NEAR(v[1].z, 10 * std::cos(glm::radians(25.0f)), 1e-4f);
  EXPECT_EQ(v[1].x, 0);
  EXPECT_EQ(v[7], (Vector3{30, 0, 0}));
  EXPECT_THAT(mesh.Triangles(), testing::ElementsAre(0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7));
  EXPECT_THAT(mesh.Uvs(0), testing::ElementsAre(Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0),
                                                Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)));
  ASSERT_EQ(mesh.Uvs(1).size(), 8u);
  ASSERT_EQ(mesh.Uvs(2).size(), 8u);
  // The first direction, (0.5, 0, 0.5) normalised and turned, is split between the second and third lists.
  const Vector2 xy = mesh.Uvs(1)[0];
  const Vector2 z = mesh.Uvs(2)[0];
  // Turning about the x axis keeps x at √0.5 and y² + z² at 0.5, whichever way the tile leans.
  EXPECT_NEAR(xy.x, std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(xy.y * xy.y + z.x * z.x, 0.5f, 1e-5f);
  EXPECT_EQ(z.y, 0);
}

TEST_F(ExploreMeshTest, TheMeshOnlyGrows) {
  Scripts().Globals().Set("overlay", overlay);
  overlay->UpdateMesh({Packed(1100, 1100), Packed(1120, 1100)}, {});
  Frames(2);
  overlay->UpdateMesh({Packed(1200, 1100)}, {});
  Frames(2);
  EXPECT_FALSE(overlay->Changed());
  EXPECT_EQ(filter->mesh->VertexCount(), 8) << "a smaller update is dropped";
  overlay->UpdateMesh({Packed(1200, 1100), Packed(1100, 1100)}, {});
  Frames(2);
  EXPECT_EQ(filter->mesh->Vertices()[3], (Vector3{110, 0, 0})) << "as many cells rebuild";

  // A build still in flight counts: the mesh shows two cells yet, but three a frame after a thousand are fewer.
  std::vector<int> many;
  // The column wraps after 200 and the row then moves by one, so the thousand cells are all
  // different.
  for (int i = 0; i < 1000; ++i) many.push_back(Packed(1100 + i % 200, 1100 - i / 200));
  overlay->UpdateMesh(many, {});
  Frames();
  ASSERT_EQ(filter->mesh->VertexCount(), 8) << "the thousand are still being built";
  overlay->UpdateMesh({Packed(1100, 1100), Packed(1110, 1100), Packed(1120, 1100)}, {});
  Frames(4);
  EXPECT_EQ(filter->mesh->VertexCount(), 4000);

  // A build that is stopped before it lands, its object gone inactive, shows nothing, and so does not count.
  many.push_back(Packed(0, 0));
  // These are 1001 cells. If the stopped build counted, the 1000 given next would be too few and
  // dropped, and vertex 0 would stay at x = 0 instead of moving to 50.
  overlay->UpdateMesh(many, {});
  Frames();
  overlay->GetSceneObject().SetActive(false);
  Frames();
  overlay->GetSceneObject().SetActive(true);
  overlay->UpdateMesh(std::vector<int>(1000, Packed(1150, 1100)), {});
  Frames(4);
  ASSERT_EQ(filter->mesh->VertexCount(), 4000);
  EXPECT_EQ(filter->mesh->Vertices()[0].x, 50) << "the later update of as many cells as are shown";
  // An empty list is just a smaller update and raises no error. The upper limit is the whole map:
  // 220 × 220 tiles of 10 units.
  EXPECT_THAT(LuaError("overlay:UpdateMesh({}, {})"), testing::IsEmpty());
  EXPECT_THAT(LuaError("local cells = {} for i = 1, 48401 do cells[i] = 0 end overlay:UpdateMesh(cells, {})"),
              testing::HasSubstr("at most 48400 cells, got 48401"));
}

TEST_F(ExploreMeshTest, QuarterCodesPickPartsOfTheTexture) {
  // Code 3 takes the lower right quarter, while 7 and 0 take the whole texture.
  overlay->UpdateMesh({Packed(1100, 1100), Packed(1110, 1100), Packed(1120, 1100)}, {3, 7, 0});
  Frames(2);
  const std::vector<Vector2>& uv = filter->mesh->Uvs(0);
  ASSERT_EQ(uv.size(), 12u) << "an unknown code still covers its tile";
  EXPECT_EQ(uv[0], Vector2(0.5f, 0));
  EXPECT_EQ(uv[2], Vector2(1, 0.5f));
  EXPECT_EQ(uv[4], Vector2(0, 0));
  EXPECT_EQ(uv[6], Vector2(1, 1));
  EXPECT_EQ(uv[9], Vector2(0, 1));

  // Three tiles need three codes. The count is checked before anything is written, so a short list
  // cannot leave the tiles half changed.
  EXPECT_THROW(overlay->ChangeMesh({1, 2}), BadValue);
  EXPECT_EQ(filter->mesh->Uvs(0)[0], Vector2(0.5f, 0)) << "the mesh untouched";
  overlay->ChangeMesh({1, 2, 2});
  EXPECT_EQ(filter->mesh->Uvs(0)[0], Vector2(0.5f, 0.5f));
  // Index 11 is the near right corner of the third tile; code 2 takes the lower left quarter, so u
  // ends at 0.5.
  EXPECT_EQ(filter->mesh->Uvs(0)[11], Vector2(0.5f, 0));
}

TEST_F(ExploreMeshTest, TheOverlayMayGoWhileItIsBuilt) {
  std::vector<int> cells;
  for (int i = 0; i < 2000; ++i) cells.push_back(Packed(i % 220 * 10, i / 220 * 10));
  // Two thousand cells take longer than the one frame given, as the thousand above do, so the
  // object is destroyed in mid-build.
  overlay->UpdateMesh(cells, {});
  Frames();
  overlay->GetSceneObject().Destroy();
  Frames(2);
}

}  // namespace
}  // namespace dusk::world
