/*
 * Checks scene components that build or change what is drawn: a tile grid, a curve, planar
 * shadows, a mask of covered vertices and two colour pulses. Many tests add a component to an
 * inactive object, fill in its fields and only then activate it, because the component reads them
 * when it wakes. Time is then advanced by frames or seconds, and the result is read back from the
 * mesh, line, material or shader globals. Where a component works on a copy, the shared asset is
 * checked to be unchanged.
 */
#include "world/look/model_effects.h"

#include "engine/physics/collider.h"
#include "engine/render/resources/mesh.h"
#include "support/world_test.h"
#include "world/look/day_night.h"
#include "world/look/render_quality.h"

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
  // Size 2 means 2 x 2 cells, with 4 vertices and 6 indices each: 16 and 24.
  ASSERT_EQ(mesh.VertexCount(), 16);
  ASSERT_EQ(mesh.Triangles().size(), 24U);
  // Cell 3 is column 1, row 1; its triangles are (14, 12, 13) and (15, 12, 14).
  EXPECT_EQ(mesh.Vertices()[12], Vector3(1, 1, 0));
  EXPECT_EQ(mesh.Vertices()[14], Vector3(2, 2, 0));
  // Cell 3's indices start at 3 * 6 = 18, just as its vertices start at 3 * 4 = 12.
  EXPECT_EQ(std::vector(mesh.Triangles().begin() + 18, mesh.Triangles().end()), (std::vector{14, 12, 13, 15, 12, 14}));
  for (int vertex = 0; vertex < 16; ++vertex) {
    const float u = mesh.Uvs()[vertex].x;
    // In a red tile corners 0 and 3 have u 0.5 and corners 1 and 2 have u 1. The comparison works
    // both ways: a red coordinate on cells 0 to 2 fails just as a missing one on cell 3 does.
    EXPECT_EQ(u >= 0.5f && (vertex % 4 == 0 || vertex % 4 == 3 ? u == 0.5f : u == 1), vertex >= 12) << vertex;
  }
}

TEST_F(ModelEffects, GridsCurvesAndSizesOutsideWhatCanBeDrawnAreRefused) {
  const auto tiles = Spawn<TileEffect>("Tiles");
  const auto grid = SceneObject::Create("Grid");
  grid->AddComponent<MeshFilter>();
  tiles->test_obj = grid;
  const auto curve = Spawn<VFX_BezierRender>("Curve");
  const auto fit = Spawn<FullScreenFit>("Backdrop");
  Scripts().Globals().Set("tiles", tiles);
  Scripts().Globals().Set("curve", curve);
  Scripts().Globals().Set("fit", fit);
  // Each script must throw, with the given text in its message. The table with a __len of 70000
  // claims its entries without holding them, so the count has to be refused before the entries are
  // read.
  const std::pair<const char*, const char*> cases[] = {
      {"tiles:GenerateEffect(3000, {})", "size must lie from 0 to 256, got 3000"},
      {"tiles:GenerateEffect(2, setmetatable({}, {__len = function() return 70000 end}))",
       "redIndexes must hold at most 65536 entries, got 70000"},
      {"curve.time = 50e6", "time must lie from 0 to 65533, got 50000000"},
      {"curve.time = -2", "time must lie from 0 to 65533, got -2"},
      {"fit.designResolution = {x = 0, y = 0}", "designResolution must be above 0 each way, got 0 x 0"},
      {"Native.CameraRenderTexture.height = 100000", "height must be at most 8192, got 100000"},
  };
  for (const auto& [source, complaint] : cases) EXPECT_THAT(LuaError(source), testing::HasSubstr(complaint)) << source;
  // The widest grid, with red cells inside and outside it.
  Lua("tiles:GenerateEffect(256, {-1, 65535, 65536})");
  // This reference is used again after the second GenerateEffect, so the component must refill the
  // same mesh and not put a new one in its place.
  const Mesh& mesh = *grid->GetComponent<MeshFilter>()->mesh;
  ASSERT_EQ(mesh.VertexCount(), 4 * 65536);
  // The cells run from 0 to 65535, so -1 and 65536 are ignored. Only cell 65535 is red, and its
  // two right corners are the two vertices with u 1.
  EXPECT_EQ(std::ranges::count_if(mesh.Uvs(), [](Vector2 uv) { return uv.x == 1; }), 2);
  // The narrowest: no tiles at all, where there were some.
  Lua("tiles:GenerateEffect(0, {})");
  EXPECT_EQ(mesh.VertexCount(), 0);
}

TEST_F(ModelEffects, TilesPulseTheirOwnMaterialTowardsAFaintWhiteAndBack) {
  const auto grid = SceneObject::Create("Grid");
  const auto renderer = grid->AddComponent<MeshRenderer>();
  const auto shared = New<Material>();
  shared->SetColor("_Color", Color(0, 0, 1, 1));
  renderer->SetSharedMaterial(shared);
  const auto object = SceneObject::Create("Tiles");
  // The object stays inactive until test_obj is set, since the material is taken from that
  // object's renderer.
  object->SetActive(false);
  const auto tiles = object->AddComponent<TileEffect>();
  tiles->test_obj = grid;
  object->SetActive(true);
  Frames();
  ASSERT_TRUE(tiles->mat);
  // The pulse runs on a material of its own; on the shared one it would recolour everything else
  // that uses it.
  EXPECT_NE(tiles->mat, shared);
  // In-out circular over a second each way: slow to leave (a quarter second in it has gone 7 % of the way), at the
  // faint white after one second, back after two.
  const auto colour_after = [&](float seconds) {
    Seconds(seconds);
    return tiles->mat->MainColor();
  };
  // The waits add up: 0.25, then 1, then 2 seconds. At a quarter the easing gives (1 - sqrt(1 -
  // 0.25)) / 2 = 0.067, so red is 0.067 and alpha is 1 - 0.6 * 0.067 = 0.96.
  const Color early = colour_after(0.25f);
  EXPECT_NEAR(early.r, 0.067f, 0.02f);
  EXPECT_NEAR(early.a, 0.96f, 0.02f);
  const Color faint = colour_after(0.75f);
  EXPECT_NEAR(faint.r, 1, 0.01f);
  EXPECT_NEAR(faint.a, 0.4f, 0.01f);
  const Color back = colour_after(1);
  EXPECT_NEAR(back.b, 1, 0.01f);
  EXPECT_NEAR(back.r, 0, 0.01f);
  EXPECT_NEAR(back.a, 1, 0.01f);
  EXPECT_EQ(shared->MainColor(), Color(0, 0, 1, 1));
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
  // The test adds no LineRenderer, so the curve has to bring its own.
  const Ref<LineRenderer> line = curve->GetComponent<LineRenderer>();
  ASSERT_TRUE(line);
  // The middle point lies on the curve. Used directly as the control point of a quadratic curve,
  // (2, 3, 0) would only pull the halfway point up to (2, 1.5, 0).
  EXPECT_EQ(line->positions, (std::vector<Vector3>{{0, 0, 0}, {2, 3, 0}, {4, 0, 0}}));
  // A higher time adds positions from the next frame on: 0 to 4 now, with index 2 still halfway.
  bezier->time = 2;
  Frames();
  ASSERT_EQ(line->PositionCount(), 5);
  EXPECT_EQ(line->positions[2], Vector3(2, 3, 0));
}

TEST_F(ModelEffects, PlanarShadowsTakeTheirPlaneAndLightIntoTheGlobalsOrTheirOwnMaterial) {
  const auto light = Spawn<Light>("Sun");
  // A pitch of 90 degrees points the light straight down, hence the y of -1 expected below.
  light->GetTransform().SetEulerAngles({90, 0, 0});
  const auto base = Spawn<PlanarShadowBase>("Shadows");
  base->plane_height = 0.5f;
  base->intensity = 0.25f;
  Frames();
  // Without a light nothing is written.
  EXPECT_EQ(Shader::Globals().GetFloat("_PlaneHeight"), 0);
  // Height and intensity were set before the first frame, but they reach the globals only once
  // there is a light to go with them.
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
  // PlanarShadow writes to its renderer's own material, so its height of 2 leaves the 0.5 that
  // PlanarShadowBase put in the globals alone.
  EXPECT_EQ(own->material, shadow->GetComponent<MeshRenderer>()->GetMaterial());
  EXPECT_EQ(own->material->GetFloat("_PlaneHeight"), 2);
  EXPECT_EQ(Shader::Globals().GetFloat("_PlaneHeight"), 0.5f);
}

TEST_F(ModelEffects, CutBoxesMarkTheBodysCoveredVerticesOnceAndHide) {
  const auto model = SceneObject::Create("Model");
  model->SetActive(false);
  const auto body = SceneObject::Create("Body", model->GetTransform())->AddComponent<SkinnedMeshRenderer>();
  const auto shared = New<Mesh>();
  // Vertex 0 lies in CutBoxA, vertex 2 in both CutBoxA and SleeveCutBox, and vertex 3 at z 9.5 in
  // BootCutBox. Vertex 1 lies only in Shirt, which is no cut box by its name and so marks nothing.
  shared->SetVertices({{0, 0, 0}, {5, 0, 0}, {0.4f, 0, 0}, {0, 0, 9.5f}});
  body->SetSharedMesh(shared);
  const auto box = [&](const char* name, Vector3 at) {
    const auto cut = SceneObject::Create(name, model->GetTransform());
    cut->AddComponent<MeshRenderer>();
    cut->GetTransform().SetPosition(at);
    return cut;
  };
  box("CutBoxA", {0, 0, 0});
  const auto kept = box("SleeveCutBox", {0.3f, 0, 0});
  const auto collider = kept->AddComponent<BoxCollider>();
  box("Shirt", {5, 0, 0});
  // A box made for a cut box covers its mesh: this one reaches from z 8 to z 10.
  const auto boot = box("BootCutBox", {0, 0, 0});
  const auto slab = New<Mesh>();
  slab->SetVertices({{-0.1f, -0.1f, 8}, {0.1f, 0.1f, 10}});
  boot->AddComponent<MeshFilter>()->mesh = slab;
  model->AddComponent<SkinnedMeshVertexCull>()->body = body;
  // Activating the model does the marking at once; no frame is needed before the checks.
  model->SetActive(true);

  ASSERT_NE(body->SharedMesh(), shared);
  // The mask is written to UV channel 2 of a copy, with (1, 1) for covered. Vertex 2, covered
  // twice, gets the same value as one covered once.
  EXPECT_EQ(body->SharedMesh()->Uvs(2), (std::vector<Vector2>{{1, 1}, {0, 0}, {1, 1}, {1, 1}}));
  EXPECT_TRUE(shared->Uvs(2).empty());
  // A collider that is already there is used again, not replaced.
  EXPECT_EQ(kept->GetComponent<BoxCollider>(), collider);
  EXPECT_FALSE(kept->ActiveSelf());
  EXPECT_TRUE(model->GetTransform().Find("Shirt")->GetSceneObject().ActiveSelf());
}

TEST_F(ModelEffects, AFadePulsesTheSharedAlphaBothWays) {
  const auto object = SceneObject::Create("Pulse");
  object->SetActive(false);
  const auto renderer = object->AddComponent<MeshRenderer>();
  const auto material = New<Material>();
  material->SetColor("_Color", Color(0.5f, 0.25f, 1, 1));
  renderer->SetSharedMaterial(material);
  const auto fade = object->AddComponent<FadeColor>();
  fade->from_value = 1;
  fade->to_value = 0.2f;
  fade->duration = 0.5f;
  fade->mesh_renderer = renderer;
  object->SetActive(true);
  // Each way takes half a second: the alpha turns at 0.2 and again at 1, and never leaves that range.
  std::vector<int> turns;
  float low = 1;
  // Half a second is 30 frames, so 62 frames hold one way down and one way back with two to spare.
  for (int frame = 1; frame <= 62; ++frame) {
    Frames();
    const float alpha = material->GetColor("_Color").a;
    low = std::min(low, alpha);
    // Frame 1 is left out for the upper end, since the alpha has hardly left its starting 1 by
    // then. Each end must be hit in exactly one frame for the count of two below to hold.
    if (std::abs(alpha - 0.2f) < 1e-4f || (frame > 1 && std::abs(alpha - 1) < 1e-4f)) turns.push_back(frame);
    // Only the alpha may change; the green stays as the material had it.
    EXPECT_EQ(material->GetColor("_Color").g, 0.25f);
  }
  EXPECT_GE(low, 0.2f - 1e-4f);
  ASSERT_EQ(turns.size(), 2U);
  EXPECT_NEAR(turns[0], 30, 1);
  // The tolerance is double that of the first turn because both ways can each be a frame off.
  EXPECT_NEAR(turns[1], 60, 2);
}

}  // namespace
}  // namespace dusk::world
