#include "world/look/model_effects.h"

#include "engine/render/resources/mesh.h"
#include "support/world_test.h"
#include "world/look/day_night.h"

namespace dusk::world {
namespace {

class ModelEffects : public WorldTest {
 protected:
  ModelEffects() : WorldTest({RegisterWorldLookTypes}) {}
};

TEST_F(ModelEffects, TilesAreUnitQuadsAndRedCellsTakeTheRightHalfOfTheTexture) {
  const auto tiles = Spawn<TileEffect>("Tiles");
  const auto grid = SceneObject::Create("Grid");
  grid->AddComponent<MeshFilter>();
  tiles->test_obj = grid;
  tiles->GenerateEffect(2, {3});
  const Mesh& mesh = *grid->GetComponent<MeshFilter>()->mesh;
  ASSERT_EQ(mesh.VertexCount(), 16);
  ASSERT_EQ(mesh.Triangles().size(), 24U);
  // Cell 3 is column 1, row 1; its triangles are (14, 12, 13) and (15, 12, 14).
  EXPECT_EQ(mesh.Vertices()[12], Vector3(1, 1, 0));
  EXPECT_EQ(mesh.Vertices()[14], Vector3(2, 2, 0));
  EXPECT_EQ(std::vector(mesh.Triangles().begin() + 18, mesh.Triangles().end()), (std::vector{14, 12, 13, 15, 12, 14}));
  for (int vertex = 0; vertex < 16; ++vertex) {
    const float u = mesh.Uvs()[vertex].x;
    EXPECT_EQ(u >= 0.5f && (vertex % 4 == 0 || vertex % 4 == 3 ? u == 0.5f : u == 1), vertex >= 12) << vertex;
  }
}

TEST_F(ModelEffects, ACurveThroughThreePointsPassesTheMiddleOneHalfway) {
  const auto make = [](Vector3 at) {
    const auto point = SceneObject::Create("Point");
    point->GetTransform().SetPosition(at);
    return Ref<Transform>(&point->GetTransform());
  };
  const auto curve = SceneObject::Create("Curve");
  curve->SetActive(false);
  const auto bezier = curve->AddComponent<VFX_BezierRender>();
  bezier->ta = make({0, 0, 0});
  bezier->tb = make({2, 3, 0});
  bezier->tc = make({4, 0, 0});
  curve->SetActive(true);
  Frames();
  const Ref<LineRenderer> line = curve->GetComponent<LineRenderer>();
  ASSERT_TRUE(line);
  EXPECT_EQ(line->positions, (std::vector<Vector3>{{0, 0, 0}, {2, 3, 0}, {4, 0, 0}}));
  bezier->time = 2;
  Frames();
  ASSERT_EQ(line->PositionCount(), 5);
  EXPECT_EQ(line->positions[2], Vector3(2, 3, 0));
}

TEST_F(ModelEffects, PlanarShadowsTakeTheirPlaneAndLightIntoTheGlobalsOrTheirOwnMaterial) {
  const auto light = Spawn<Light>("Sun");
  light->GetTransform().SetEulerAngles({90, 0, 0});
  const auto base = Spawn<PlanarShadowBase>("Shadows");
  base->plane_height = 0.5f;
  base->intensity = 0.25f;
  Frames();
  // Without a light nothing is written.
  EXPECT_EQ(Shader::Globals().GetFloat("_PlaneHeight"), 0);
  base->light_direction = light;
  Frames();
  EXPECT_EQ(Shader::Globals().GetFloat("_PlaneHeight"), 0.5f);
  EXPECT_EQ(Shader::Globals().GetFloat("_Intensity"), 0.25f);
  const Vector4 down = Shader::Globals().GetVector("_LightDirection");
  EXPECT_NEAR(down.y, -1, 1e-5f);
  EXPECT_EQ(Shader::Globals().GetColor("_ShadowColor"), PlanarShadowValues::kShadowColor);

  const auto shadow = SceneObject::Create("Shadow");
  shadow->SetActive(false);
  shadow->AddComponent<MeshRenderer>()->SetSharedMaterial(New<Material>(Shader::kPlanarShadow));
  const auto own = shadow->AddComponent<PlanarShadow>();
  own->light_direction = light;
  own->plane_height = 2;
  shadow->SetActive(true);
  Frames();
  EXPECT_EQ(own->material, shadow->GetComponent<MeshRenderer>()->GetMaterial());
  EXPECT_EQ(own->material->GetFloat("_PlaneHeight"), 2);
  EXPECT_EQ(Shader::Globals().GetFloat("_PlaneHeight"), 0.5f);
}

}  // namespace
}  // namespace dusk::world
