/*
 * Feeds loose triangles to one builder owned by the fixture, runs a pass over them and compares
 * the vertices. The component tests spawn objects in a test world, change their fields and advance
 * frames before reading the result, because a changed shape is rebuilt in a frame and not at the
 * assignment.
 */
#include "kit/shapes/shapes.h"

#include "engine/render/camera.h"
#include "kit/shapes/repaint.h"
#include "support/world_test.h"

namespace dusk::kit {
namespace {

using testing::ElementsAre;
using Triangle = MeshBuilderBase::Triangle;

class ShapesTest : public WorldTest {
 protected:
  ShapesTest() : WorldTest({RegisterKitShapeTypes}) {}

  // Takes the vertex count first, so the triangle indexes the new corners. Corners are never
  // shared between calls, which leaves duplicates for the welding pass to merge.
  void AddLoose(std::initializer_list<Vector2> corners) {
    const int first = builder_.CurrentVertCount();
    for (const Vector2& corner : corners) builder_.AddVert(corner, Color::White());
    builder_.AddTriangle(first, first + 1, first + 2);
  }

  MeshBuilder builder_;
};

TEST_F(ShapesTest, AWeldedQuadGetsAFringeOfOnePixelOutsideItsOutline) {
  const auto camera = Spawn<Camera>();
  camera->GetSceneObject().SetTag(Camera::kMainTag);
  EXPECT_EQ(builder_.GetPointSize(), 0);
  camera->orthographic = true;
  camera->orthographic_size = 160;

  AddLoose({{-1, -1}, {-1, 1}, {1, 1}});
  AddLoose({{1.0004f, 1}, {1, -1}, {-1, -1}});
  // The first two corners are 0.0003 apart and weld into one, so this triangle collapses and must
  // vanish: nine loose vertices become four, and two triangles remain.
  AddLoose({{1, 1}, {1, 1.0003f}, {-1, -1}});
  builder_.Optimize(MeshOptimization::OptimizeVertices);
  EXPECT_EQ(builder_.CurrentVertCount(), 4);
  EXPECT_THAT(builder_.triangles, ElementsAre(Triangle{0, 1, 2}, Triangle{2, 3, 0}));

  builder_.Optimize(MeshOptimization::Antialising);
  // Four vertices and two triangles for each of the four outer edges; the shared diagonal adds
  // none.
  ASSERT_EQ(builder_.CurrentVertCount(), 4 + 16);
  EXPECT_EQ(builder_.triangles.size(), 2u + 8);
  for (const auto& vertex : builder_.vertices) {
    const float reach = std::max(std::abs(vertex.position.x), std::abs(vertex.position.y));
    EXPECT_EQ(reach, vertex.color[3] == 0 ? 1.25f : 1);
  }
  EXPECT_EQ(builder_.Build()->GetBounds().size, Vector3(2.5f, 2.5f, 0));
}

TEST_F(ShapesTest, StretchedCoordinatesSpanTheBoundsEvenWhenThoseAreFlat) {
  AddLoose({{-1, -1}, {0, 0}, {1, 1}});
  builder_.GenerateUV(UVGenerator::Stretch);
  EXPECT_EQ(builder_.vertices[1].uv0, Vector2(0.5f));
  builder_.Clear();
  // The height is zero here, so v must come out as 0 and not as a division by zero, while u is 1 /
  // 4.
  AddLoose({{0, 3}, {1, 3}, {4, 3}});
  builder_.GenerateUV(UVGenerator::Stretch);
  EXPECT_EQ(builder_.vertices[1].uv0, Vector2(0.25f, 0));
}

TEST_F(ShapesTest, AShapeIsRebuiltInTheFrameAfterAChange) {
  const auto line = Spawn<QLine2D>();
  const auto mesh = [&] { return line->GetMeshFilter()->mesh; };
  line->sorting.order = 3;
  line->line.thickness = 1;
  line->AddPoint({0, 0});
  line->AddPoint({2, 0});
  EXPECT_EQ(mesh()->VertexCount(), 0);
  const Ref<Material> own = line->InstanceMaterial();
  Frames();
  // Half the thickness is added at both ends: 0.5 + 2 + 0.5 = 3.
  EXPECT_EQ(mesh()->GetBounds().size, Vector3(3, 1, 0));
  EXPECT_EQ(line->GetRenderer()->SortingOrder(), 3);
  EXPECT_TRUE(line->GetRenderer()->SharedMaterial() == own && own != &Material::Shared());
  line->Clear();
  EXPECT_TRUE(mesh()->VertexCount() == 0 && line->line.points.empty());
  line->SetEnabled(false);
  EXPECT_FALSE(line->GetRenderer()->Enabled());
}

TEST_F(ShapesTest, ABadMeshIsReportedOnce) {
  const auto shape = Spawn<Mesh2D>();
  shape->triangles = {0, 1, -2};
  shape->optimization = MeshOptimization::Antialising;
  shape->SetDirty();
  Frames();
  EXPECT_NE(TakeErrors(), "");
  Frames();
}

TEST_F(ShapesTest, RepaintingReachesOnlyTheMarkedParts) {
  const auto plain = Spawn<SpriteRenderer>();
  const auto marked = Spawn<SpriteRenderer>("Marked", plain->GetTransform());
  marked->GetSceneObject().AddComponent<TintRepaint>()->multiplier = {0.5f, 1, 1, 1};
  // An inactive child must still be repainted.
  marked->GetSceneObject().SetActive(false);
  RepaintExtensions::Repaint(plain->GetSceneObject(), {1, 0, 0, 1});
  EXPECT_EQ(plain->color, Color::White());
  EXPECT_EQ(marked->color, (Color{0.5f, 0, 0, 1}));
}

}  // namespace
}  // namespace dusk::kit
