/*
 * Tests rendering as far as it goes without a graphics device: the sums of cameras, the commands a
 * DrawList gathers, the joining of static pieces, and the values that materials, property blocks
 * and settings hold. The same objects are filled from C++, from JSON content and from Lua, so that
 * limits and defaults can be compared between the ways in. What would be drawn is read back from
 * command lists and meshes and not from pixels. Things that live on by idling or by deferred
 * destruction are tested by running frames between the steps.
 */
#include <glm/gtc/matrix_transform.hpp>
#include <map>

#include "engine/core/text.h"
#include "engine/core/types/json.h"
#include "engine/core/types/type_info.h"
#include "engine/render/camera_frame.h"
#include "engine/render/graphics.h"
#include "engine/render/lighting.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/renderers.h"
#include "engine/render/static_meshes.h"
#include "engine/scene/instantiate.h"
#include "support/allocations.h"
#include "support/world_test.h"

namespace dusk {
namespace {

using testing::HasSubstr;

// Takes two or three dimensions, whichever glm::distance accepts for the pair, and lets them lie
// less than a hundredth apart.
MATCHER_P(IsNear, expected, "") { return glm::distance(arg, expected) < 1e-2f; }

class RenderTest : public WorldTest {
 protected:
  RenderTest() : WorldTest({RegisterRenderTypes}) {}
};

TEST_F(RenderTest, CamerasConvertBetweenScreenAndWorld) {
  World::Current().SetScreenSize({200, 100});
  const auto camera = Spawn<Camera>();
  camera->GetTransform().SetPosition({1, 2, -10});
  camera->field_of_view = 90;
  // With a view of 90 degrees the half height at depth 10 is 10, and a screen twice as wide as
  // high makes the half width 20. The upper right pixel is thus at (1 + 20, 2 + 10, -10 + 10).
  EXPECT_THAT(camera->ScreenToWorldPoint({200, 100, 10}), IsNear(Vector3(21, 12, 0)));
  camera->orthographic = true;
  // The point is 10 to the left of the camera, which is the left edge, level with it, which is the
  // middle row, and 15 in front of it, which is the depth returned.
  EXPECT_THAT(camera->WorldToScreenPoint({-9, 2, 5}), IsNear(Vector3(0, 50, 15)));

  camera->GetTransform().SetEulerAngles({30, 40, 50});
  for (const bool orthographic : {false, true}) {
    camera->orthographic = orthographic;
    // Goes from a pixel along its ray to a world point and back, under a camera turned about all
    // three axes. The next check goes the other way, so an error in either direction of the
    // conversion shows.
    const Vector3 point = camera->WorldToScreenPoint(camera->ScreenPointToRay({30, 80}).PointAt(25));
    EXPECT_THAT(Vector2(point), IsNear(Vector2(30, 80)));
    EXPECT_THAT(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(point)), IsNear(point));
  }
}

TEST_F(RenderTest, AFramedCameraShowsItsWholeAreaOnAnyScreen) {
  const auto camera = Spawn<Camera>();
  camera->orthographic = true;
  camera->GetSceneObject().AddComponent<CameraFrame>()->area = {4, 6};
  // The area has half sides of 2 and 3. On a screen twice as wide as high the height decides: 3
  // high and so 6 wide. On one four times as high as wide the width decides: 2 wide and so 8 high.
  for (const auto& [screen, corner] : {std::pair(Vector2Int(600, 300), Vector2(6, 3)), {{100, 400}, {2, 8}}}) {
    World::Current().SetScreenSize(screen);
    // The screen has just changed, and the frame component needs a frame to fit the camera to it.
    Frames(1);
    EXPECT_THAT(Vector2(camera->ViewportToWorldPoint({1, 1, 0})), IsNear(corner));
  }
}

TEST_F(RenderTest, OnlyAMaterialDrawsASpriteThatIsFullyTransparent) {
  const auto sprite = New<Sprite>(New<Texture>(1, 1));
  DrawList list;
  list.AddSprite(*sprite, {0, 0, 1, 1}, Color::Clear());
  EXPECT_EQ(list.Commands().size(), 0U);
  // With a material given, the colour no longer tells whether anything would be seen, so the
  // sprite is kept.
  list.AddSprite(*sprite, {0, 0, 1, 1}, Color::Clear(), &Material::Shared(Shader::kUnlit));
  EXPECT_EQ(list.Commands().size(), 1U);
}

// A mesh that recurs with the same paint is one call of instances, their models in order. A solid one moves back past
// other solids to the first of its kind only where depths decide; nothing moves past a blended draw.
TEST_F(RenderTest, AMeshThatRecursIsDrawnAsInstances) {
  const Ref<Mesh> cube = Mesh::Cube(), quad = Mesh::Quad();
  const Material& solid = Material::Shared(Shader::kUnlit);
  const Material& blended = Material::Shared(Shader::kPlain);
  // A draw's place along x is its index, which lets the results below name the draws.
  const auto at = [](float x) { return glm::translate(Matrix4(1), Vector3(x, 0, 0)); };
  struct Draw {
    const Mesh* mesh;
    const Material* material;
  };
  // Adds the draws at x 0, 1, 2 and so on, regroups them, and gives for each command the list of
  // draws it stands for. An answer of {0, 2}, {1, 3} thus means two calls of two instances.
  const auto regroup = [&](std::vector<Draw> draws, bool depths_decide) {
    DrawList list;
    list.Begin(nullptr, Matrix4(1), {10, 10});
    for (size_t i = 0; i < draws.size(); ++i) {
      list.SetTransform(at(static_cast<float>(i)));
      list.AddMesh({.material = draws[i].material}, *draws[i].mesh);
    }
    list.Regroup(depths_decide);
    std::vector<std::vector<float>> calls;
    for (const DrawCommand& command : list.Commands()) {
      std::vector<float>& places = calls.emplace_back();
      // A count of 0 marks a single draw, whose matrix is in the command itself. Otherwise the
      // matrices are a run in the shared list that starts at first_instance. Column 3 of a matrix
      // holds its translation.
      if (command.instance_count == 0) places.push_back(command.model[3].x);
      for (uint32_t i = 0; i < command.instance_count; ++i)
        places.push_back(list.Instances()[command.first_instance + i][3].x);
    }
    return calls;
  };
  using Calls = std::vector<std::vector<float>>;
  const Draw solid_cube{cube.Get(), &solid}, solid_quad{quad.Get(), &solid}, glass_cube{cube.Get(), &blended};
  EXPECT_EQ(regroup({solid_cube, solid_cube, solid_cube}, false), (Calls{{0, 1, 2}}));
  // The third draw would have to pass the quad, and without depths the order decides what is seen,
  // so nothing is joined.
  EXPECT_EQ(regroup({solid_cube, solid_quad, solid_cube}, false), (Calls{{0}, {1}, {2}}));
  EXPECT_EQ(regroup({solid_cube, solid_quad, solid_cube, solid_quad}, true), (Calls{{0, 2}, {1, 3}}));
  // The two solid cubes are alike, but the blended one between them must be drawn after the first
  // and before the second.
  EXPECT_EQ(regroup({solid_cube, glass_cube, solid_cube}, true), (Calls{{0}, {1}, {2}}));
  // Blended neighbours may be joined, as that changes no order; the last one may not move past the
  // quad.
  EXPECT_EQ(regroup({glass_cube, glass_cube, solid_quad, glass_cube}, true), (Calls{{0, 1}, {2}, {3}}));
}

// What the renderers below a root draw, in the world: each triangle's corners and facing, by material, sorted.
std::vector<std::string> DrawnBelow(const SceneObject& root) {
  std::vector<std::string> drawn;
  // Rounded to thousandths, so that the small differences of another order of multiplication do
  // not count.
  const auto rounded = [](Vector3 v) {
    return Format("{0},{1},{2}", std::round(v.x * 1000) / 1000, std::round(v.y * 1000) / 1000,
                  std::round(v.z * 1000) / 1000);
  };
  for (const Ref<MeshRenderer>& renderer : root.GetComponentsInChildren<MeshRenderer>()) {
    // Pieces that were joined into another have stopped drawing, and counting them would list
    // their triangles twice.
    if (!renderer->IsActiveAndEnabled()) continue;
    const Mesh& mesh = *renderer->GetComponent<MeshFilter>()->mesh;
    const Matrix4& world = renderer->GetTransform().LocalToWorld();
    // Normals need the inverse transpose: under an uneven scale the plain matrix would tilt them
    // off their surface.
    const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(world)));
    const std::vector<uint32_t> triangles = mesh.ValidTriangles();
    for (size_t i = 0; i < triangles.size(); i += 3) {
      // The material's name leads the text, so a triangle that changed its material would no
      // longer compare equal.
      std::string triangle = renderer->SharedMaterial()->Name();
      for (size_t corner = i; corner < i + 3; ++corner) {
        const size_t vertex = triangles[corner];
        triangle += " " + rounded(MultiplyPoint(world, mesh.Vertices()[vertex])) + " " +
                    rounded(glm::normalize(turn * mesh.Normals()[vertex])) + " " + rounded({mesh.Uvs()[vertex], 0});
      }
      drawn.push_back(triangle);
    }
  }
  // Joining changes the order in which triangles are visited, but not the set of them.
  std::ranges::sort(drawn);
  return drawn;
}

// The pieces of a root that draw alike become one mesh on the first of them: the same triangles in the same places,
// each material kept, and what draws otherwise (a property block, another place in the order) left alone. Copies of
// one template take the same joined mesh, so they still draw as instances, and the joined renderer's bounds hold
// every piece, so that it is culled only when all of them are out of view; pieces far apart stay apart.
TEST_F(RenderTest, PiecesThatDrawAlikeBelowARootAreJoinedIntoOneMeshInTheirPlaces) {
  const Ref<Material> stone = New<Material>(Shader::kUnlit), wood = New<Material>(Shader::kUnlit);
  // The names are what DrawnBelow tells the materials apart by.
  stone->SetName("stone");
  wood->SetName("wood");
  const Ref<SceneObject> root = SceneObject::Create("Piece");
  // Returns the renderer, so that the caller can set it apart from the others or hang further
  // pieces below it.
  const auto piece = [&](const char* name, const Ref<Transform>& parent, Vector3 position, Vector3 degrees,
                         Vector3 scale, const Ref<Material>& material) {
    const Ref<SceneObject> object = SceneObject::Create(name, parent);
    object->GetTransform().SetLocalPosition(position);
    object->GetTransform().SetLocalEulerAngles(degrees);
    object->GetTransform().SetLocalScale(scale);
    object->AddComponent<MeshFilter>()->mesh = Mesh::Cube();
    const Ref<MeshRenderer> renderer = object->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(material);
    return renderer;
  };
  piece("Middle", root->GetTransform(), {0, 1, 0}, {}, {160, 2, 160}, stone);
  const Ref<Transform> arm =
      piece("Arm", root->GetTransform(), {290, 1, 0}, {0, 30, 0}, {420, 2, 160}, wood)->GetTransform();
  piece("Kerb", root->GetTransform(), {0, 3, 90}, {10, 90, 0}, {20, 3, 40}, stone);
  // Far from the other stone: joined, it would be drawn wherever either is in view.
  piece("End", arm, {0.4f, 0, 0.2f}, {10, 90, 0}, {0.2f, 3, 0.5f}, stone);
  piece("Post", root->GetTransform(), {100, 4, 0}, {0, 0, 45}, {1, 8, 1}, wood);
  // The same mesh and material as other stone pieces, but a sorting order of its own, which keeps
  // it out of any join.
  piece("InFront", root->GetTransform(), {-9, 0, 9}, {}, {1, 1, 1}, stone)->SetSortingOrder(1);
  // Taken before the tinted piece is added and before the root is moved, so the copies made at the
  // end have six pieces and an unturned root.
  const Ref<SceneObject> shape = CloneAsTemplate(*root);
  MaterialPropertyBlock tinted;
  tinted.SetColor("_Color", Color(1, 0, 0, 1));
  piece("Tinted", root->GetTransform(), {9, 0, 9}, {}, {1, 1, 1}, stone)->SetPropertyBlock(&tinted);
  root->GetTransform().SetPosition({3, 0, -4});
  root->GetTransform().SetEulerAngles({0, -90, 0});
  // The negative x mirrors the whole piece. A join that ignored this would turn facings round,
  // which the normals in DrawnBelow would show.
  root->GetTransform().SetLocalScale({-0.01f, 0.01f, 0.01f});

  const std::vector<std::string> before = DrawnBelow(*root);
  std::map<std::string, Bounds> pieces;
  // Recorded by name before the join, because joining puts another mesh on the first piece of a
  // group.
  std::map<std::string, const Mesh*> own_meshes;
  for (const Ref<MeshRenderer>& renderer : root->GetComponentsInChildren<MeshRenderer>()) {
    pieces[renderer->GetSceneObject().Name()] = renderer->WorldBounds();
    own_meshes[renderer->GetSceneObject().Name()] = renderer->GetComponent<MeshFilter>()->mesh.Get();
  }
  StaticMeshes joins;
  EXPECT_EQ(joins.Join(*root), 2);  // the kerb into the middle, the post into the arm
  EXPECT_EQ(DrawnBelow(*root), before);
  int drawing = 0;
  Bounds joined{};
  for (const Ref<MeshRenderer>& renderer : root->GetComponentsInChildren<MeshRenderer>()) {
    if (!renderer->IsActiveAndEnabled()) continue;
    ++drawing;
    if (renderer->GetSceneObject().Name() == "Middle") joined = renderer->WorldBounds();
  }
  // Seven pieces less the two that were joined into others.
  EXPECT_EQ(drawing, 5);
  for (const Bounds& bounds : {pieces["Middle"], pieces["Kerb"]}) {
    // The joined bounds must reach at least as far as those of each piece; the thousandth allows
    // for rounding.
    EXPECT_TRUE(glm::all(glm::lessThanEqual(joined.Min(), bounds.Min() + 1e-3f)));
    EXPECT_TRUE(glm::all(glm::greaterThanEqual(joined.Max(), bounds.Max() - 1e-3f)));
  }
  // Joined again, it is joined from its own pieces, alike.
  EXPECT_EQ(joins.Join(*root), 2);
  EXPECT_EQ(DrawnBelow(*root), before);
  // Given back, as to a pool, each piece has its own mesh and draws again.
  joins.Undo(*root);
  for (const Ref<MeshRenderer>& renderer : root->GetComponentsInChildren<MeshRenderer>()) {
    EXPECT_TRUE(renderer->Enabled()) << renderer->GetSceneObject().Name();
    // Compares the pointers, so an equal copy of the mesh would not do.
    EXPECT_EQ(renderer->GetComponent<MeshFilter>()->mesh.Get(), own_meshes[renderer->GetSceneObject().Name()]);
  }
  EXPECT_EQ(DrawnBelow(*root), before);
  EXPECT_EQ(joins.Join(*root), 2);

  // Two copies of the same template, each with its own set of transforms, are joined by the same
  // object.
  const Ref<SceneObject> first = Instantiate(*shape), second = Instantiate(*shape);
  // Moves only the root, which must not matter to the joined mesh: its vertices are shared with
  // the first copy, so the place has to stay in the transform.
  second->GetTransform().SetPosition({100, 0, 0});
  const std::vector<std::string> second_before = DrawnBelow(*second);
  EXPECT_EQ(joins.Join(*first), 2);
  EXPECT_EQ(joins.Join(*second), 2);
  EXPECT_EQ(DrawnBelow(*second), second_before);
  const auto middle_mesh = [](const SceneObject& copy) {
    return copy.GetTransform().Find("Middle")->GetComponent<MeshFilter>()->mesh.Get();
  };
  EXPECT_EQ(middle_mesh(*first), middle_mesh(*second));
  // The shared mesh is a new one, and the template keeps its plain cube for later copies.
  EXPECT_NE(middle_mesh(*first), shape->GetTransform().Find("Middle")->GetComponent<MeshFilter>()->mesh.Get());
}

// A line drawn in every frame builds its ribbon in the memory of the last.
TEST_F(RenderTest, ALineDrawnAgainAllocatesNothingAndGivesTheSameRibbon) {
  const Ref<LineRenderer> line = Spawn<LineRenderer>();
  // The fourth point repeats the third, a segment without length that has no direction to build a
  // ribbon from.
  line->positions = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {2, 2, 0}, {0, 3, 0}};
  line->loop = true;
  DrawList list;
  // Begin starts the list afresh, so each call yields one ribbon and not one more behind the last.
  const auto draw = [&] {
    list.Begin(nullptr, Matrix4(1), {10, 10});
    line->Submit(list);
  };
  draw();
  // A copy, as the next draw writes over the list's own vertices.
  const std::vector<Vertex> first = list.Vertices();
  const std::vector<uint32_t> first_indexes = list.Indexes();
  ASSERT_EQ(first.size(), 10U);  // the repeat dropped, the start again at the end: five points of two
  // The first draw has already grown the buffers, so this one measures the steady state.
  const int64_t allocations = AllocationsDuring(draw);
  EXPECT_EQ(allocations, 0);
  ASSERT_EQ(list.Vertices().size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(list.Vertices()[i].position, first[i].position) << i;
  EXPECT_EQ(list.Indexes(), first_indexes);
}

TEST_F(RenderTest, TheMainCameraIsTaggedAndEnabled) {
  // Spawned first and without a tag, so neither being first nor being the only one enabled, as at
  // the end, makes a camera the main one.
  Spawn<Camera>();
  const auto tagged = Spawn<Camera>();
  tagged->GetSceneObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(), tagged);
  tagged->SetEnabled(false);
  EXPECT_FALSE(Camera::Main());
}

TEST_F(RenderTest, CamerasComeByDepthAndThoseOfOneDepthInTheOrderTheyWereEnabled) {
  std::vector<Ref<Camera>> cameras;
  // Three kinds of trouble at once: pairs of equal depths, which must keep the order they were
  // enabled in, a negative depth, and a NaN, which compares with nothing and could upset a sort.
  // The NaN ends up beside the 0, before it because it was enabled earlier.
  for (const float depth : {2.0f, -1.0f, 2.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f, -1.0f}) {
    cameras.push_back(Spawn<Camera>());
    cameras.back()->depth = depth;
  }
  const std::vector<Ref<Camera>> wanted = {cameras[1], cameras[5], cameras[3], cameras[4], cameras[0], cameras[2]};
  EXPECT_EQ(Camera::All(), wanted);
  // Starts with an entry already in it, to show that the list is replaced and not added to.
  std::vector<Ref<Camera>> kept = {cameras[0]};
  Camera::AllInto(kept);
  EXPECT_EQ(kept, wanted);
}

TEST_F(RenderTest, WithoutADeviceNothingIsSubmitted) {
  // Any call to Submit fails the test, whether it comes from the explicit Render or from the
  // frames.
  struct Failing : Renderer {
    void Submit(DrawList&) override { ADD_FAILURE(); }
  };
  Spawn<Failing>();
  Spawn<Camera>()->Render();
  Frames(2);
  // Reading the screen still gives a picture of the size asked for, opaque black throughout the
  // part looked at.
  EXPECT_EQ(Graphics::ReadScreen({0, 0, 2, 2}).At(1, 1), Color::Black().Bytes());
}

TEST_F(RenderTest, PicturesSurvivePngAndNearlySurviveJpeg) {
  Image picture(16, 32, {200, 40, 40, 255});
  // The second half has an alpha of 128, so the comparison after PNG covers transparency too.
  picture.Paste(Image(16, 16, {10, 20, 220, 128}), 0, 16);
  const std::optional<Image> png = Image::Decode(picture.EncodePng());
  const std::optional<Image> jpeg = Image::Decode(picture.EncodeJpeg(95));
  if (!png || !jpeg) FAIL() << "a picture that was just encoded does not decode";
  EXPECT_EQ(png->Pixels(), picture.Pixels());
  // JPEG loses a little, so a channel may be off by 4. The pixels looked at lie well inside each
  // half, away from the edge where the colours bleed into one another.
  EXPECT_NEAR(jpeg->At(8, 4)[0], 200, 4);
  EXPECT_NEAR(jpeg->At(8, 28)[2], 220, 4);

  std::string huge = picture.EncodePng();
  // In a PNG the width is stored in bytes 16 to 19, highest first. This turns 16 into 0x7F0010,
  // over eight million, and such a size has to be refused.
  huge[17] = '\x7F';
  // Nothing at all, another format's start, a file cut off after 50 bytes, and the false width:
  // each gives no image instead of an exception.
  for (const std::string& bad : {std::string(), std::string("GIF89a"), picture.EncodePng().substr(0, 50), huge}) {
    EXPECT_FALSE(Image::Decode(bad));
  }
}

TEST_F(RenderTest, ContentDescribesMaterialsSpritesAndMeshes) {
  const std::string png = Image(200, 100).EncodePng();
  // The importer is found through the marker on the Sprite type, as content loading would need it,
  // and makes a sprite from the file's bytes.
  const Ref<Object> picture = TypeOf<Sprite>().FindMarker<Importer>()->import({"A.png", png, {}});
  // NOLINTNEXTLINE(performance-no-automatic-move): a return never moves a capture, and the copy is wanted
  const auto assets = [&](const std::string&) { return picture; };
  const Ref<SceneObject> read = ReadTemplate(ParseJson(R"({"components": [
      {"type": "MeshFilter", "Mesh": "Cube"},
      {"type": "SpriteRenderer", "SortingLayerName": "Chips", "FlipX": true,
       "Sprite": {"$type": "Sprite", "Texture": {"$asset": "A"}, "Pivot": [0, 0]},
       "SharedMaterial": {"$type": "Material", "Shader": "Solid/Lit", "Floats": {"_Speed": 2},
                          "Colors": {"_Color": "#FF0000"}, "Textures": {"_MainTex": {"$asset": "A"}}}}]})"),
                                             assets);
  const auto renderer = Instantiate(*read)->GetComponent<SpriteRenderer>();
  EXPECT_EQ(renderer->SortingLayerName(), "Chips");
  // The picture is 2 by 1 units at 100 pixels a unit. With the pivot at its lower left corner the
  // centre would be at (1, 0.5), and the flip mirrors it about the pivot to -1.
  EXPECT_THAT(renderer->WorldBounds().center, IsNear(Vector3(-1, 0.5f, 0)));
  // Four vertices for each of the six faces, so each face can have its own normals.
  EXPECT_EQ(renderer->GetComponent<MeshFilter>()->mesh->VertexCount(), 24);
  const Material& material = *renderer->SharedMaterial();
  // The content names no queue, so it follows from the shader.
  EXPECT_EQ(material.RenderQueue(), Material::kOpaqueQueue);
  EXPECT_EQ(material.GetFloat("_Speed"), 2);
  EXPECT_EQ(material.MainColor(), (Color{1, 0, 0, 1}));
  // The material was given the sprite asset as a texture and holds the texture inside it.
  EXPECT_EQ(material.MainTexture(), picture.As<Sprite>()->texture);
}

TEST_F(RenderTest, AScriptChangesOnlyTheRenderersOwnMaterial) {
  Spawn<SpriteRenderer>("Lamp");
  // Asking for Material gives the renderer a copy of its own, so the sum is 1 + 1 = 2 there while
  // the shared one stays at 1. An unknown shader name is kept as it was given. A failed LoadImage
  // answers false, a good one changes the texture's size, and a pixel outside is taken from the
  // nearest edge: (9, -9) reads (1, 0).
  Lua(R"(
    local renderer = Native.SceneObject.Find("Lamp"):GetComponent(Native.SpriteRenderer)
    local shared = Native.Material("Game/Unknown")
    shared:SetFloat("_Glow", 1)
    renderer.SharedMaterial = shared
    renderer.Material:SetFloat("_Glow", renderer.Material:GetFloat("_Glow") + 1)
    assert(shared:GetFloat("_Glow") == 1 and renderer.Material:GetFloat("_Glow") == 2)
    assert(renderer.Material.Shader == "Game/Unknown")

    local texture, copy = Native.Texture(2, 2), Native.Texture(1, 1)
    texture:SetPixel(1, 0, "#00FF00")
    assert(not copy:LoadImage("junk") and copy:LoadImage(texture:EncodeToPng()))
    assert(copy.Width == 2 and copy:GetPixel(9, -9).g == 1)
  )");
  // The messages name the call, the argument, the range and the value, and a script's author sees
  // nothing else, so the tests hold them to the word.
  EXPECT_THAT(LuaError("Native.RenderTexture(100000, 1)"),
              HasSubstr("RenderTexture.new: width must lie from 1 to 8192, got 100000"));
  EXPECT_THAT(LuaError("Native.RenderTexture(1, -1)"),
              HasSubstr("RenderTexture.new: height must lie from 1 to 8192, got -1"));
  EXPECT_THAT(LuaError("Native.Texture(0, 1)"), HasSubstr("Texture.new: width must lie from 1 to 8192, got 0"));
}

}  // namespace
}  // namespace dusk

namespace dusk {
namespace {

TEST_F(RenderTest, ASpritesNumbersAreBoundedWhereverTheyAreGivenAndItsEdgesDrawFinite) {
  const auto renderer = Spawn<SpriteRenderer>("Lamp");
  // Takes numbers at the limits themselves, which must be accepted: 1 / 64 is 0.015625, the fewest
  // pixels a unit, and together they give about the largest sprite that can be asked for.
  Lua(R"(
    local renderer = Native.SceneObject.Find("Lamp"):GetComponent(Native.SpriteRenderer)
    renderer.Sprite = Native.Sprite(Native.Texture(1, 1), {x = -2^20, y = 2^20, width = 2^20, height = 2^20},
                                    {x = -1000, y = 1000}, 1 / 64)
    renderer.Sprite.Border = {x = 0, y = 8192, z = 8192, w = 0}
    renderer.Size = {x = -1e6, y = 1e6}
  )");
  // Simple and Sliced find the bounds from different numbers, so both are tried; an overflow would
  // show as an infinite edge or a side that is not above 0.
  for (const SpriteDrawMode mode : {SpriteDrawMode::Simple, SpriteDrawMode::Sliced}) {
    renderer->draw_mode = mode;
    const Bounds bounds = renderer->WorldBounds();
    EXPECT_TRUE(std::isfinite(bounds.Min().x) && std::isfinite(bounds.Max().y) && bounds.size.x > 0)
        << "mode " << static_cast<int>(mode);
  }

  const std::string sprite = "local sprite = Native.Sprite(Native.Texture(1, 1)) ";
  const std::string lamp = "local lamp = Native.SceneObject.Find('Lamp'):GetComponent(Native.SpriteRenderer) ";
  // Pairs of a script and a part of the message it must fail with. They include values that are
  // positive but too small, finite but too large, negative sizes, and NaN and infinity, which a
  // plain comparison with the limits may let through.
  for (const auto& [script, refusal] : std::vector<std::pair<std::string, std::string>>{
           {sprite + "sprite.PixelsPerUnit = 0", "PixelsPerUnit must be at least 0.015625, got 0"},
           {sprite + "sprite.PixelsPerUnit = -1", "PixelsPerUnit must be at least 0.015625, got -1"},
           {sprite + "sprite.PixelsPerUnit = 1e-30", "PixelsPerUnit must be at least 0.015625, got 1E-30"},
           {sprite + "sprite.Rect = {x = 0, y = 0, width = 1e30, height = 1}",
            "Rect must hold from -1048576 to 1048576 each, got (0, 0, 1E+30, 1)"},
           {sprite + "sprite.Rect = {x = -2^21, y = 0, width = 1, height = 1}",
            "Rect must hold from -1048576 to 1048576 each, got (-2097152, 0, 1, 1)"},
           {sprite + "sprite.Rect = {x = 0, y = 0, width = -4, height = 4}",
            "Rect must have no negative side (an empty one takes the whole texture), got a width of -4 and a height of "
            "4"},
           {"Native.Sprite(Native.Texture(1, 1), {x = 0, y = 0, width = 4, height = -1})",
            "Sprite.new: rect must have no negative side"},
           {sprite + "sprite.Pivot = {x = 2^31, y = 0}",
            "Pivot must hold from -1000 to 1000 each, got (2.147484E+09, 0)"},
           {sprite + "sprite.Pivot = {x = 0 / 0, y = 0}", "Pivot.x must be a finite number, got the number NaN"},
           {sprite + "sprite.PixelsPerUnit = math.huge", "must be a finite number, got the number Infinity"},
           {sprite + "sprite.Border = {x = -1, y = 0, z = 0, w = 0}",
            "Border must hold from 0 to 8192 each, got (-1, 0, 0, 0)"},
           {sprite + "sprite.Border = {x = 0, y = 0, z = 0, w = 8193}",
            "Border must hold from 0 to 8192 each, got (0, 0, 0, 8193)"},
           {"Native.Sprite(Native.Texture(1, 1), nil, nil, 0)",
            "Sprite.new: pixelsPerUnit must be at least 0.015625, got 0"},
           {"Native.Sprite(Native.Texture(1, 1), nil, {x = 0, y = -1e30})", "Sprite.new: pivot must hold from -1000"},
           {lamp + "lamp.DrawMode = 2", "DrawMode must be one of the values of a SpriteDrawMode (0 and 1), got 2"},
           {lamp + "lamp.Size = {x = 1e30, y = 1}", "Size must hold from -1000000 to 1000000 each, got (1E+30, 1)"},
       }) {
    EXPECT_THAT(LuaError(script), HasSubstr(refusal)) << script;
  }

  // Reads a sprite from content and returns the refusal's text, or an empty string if it was
  // accepted. The sprite is given as JSON and refers to no asset.
  const auto read = [](const std::string& sprite) {
    try {
      ReadTemplate(ParseJson(R"({"components": [{"type": "SpriteRenderer", "Sprite": )" + sprite + "}]}"),
                   [](const std::string&) { return Ref<Object>(); });
      return std::string();
    } catch (const std::exception& error) {
      return std::string(error.what());
    }
  };
  // The limit is the same as in scripts, though the value comes by another way.
  EXPECT_THAT(read(R"({"$type": "Sprite", "PixelsPerUnit": 0})"), HasSubstr("PixelsPerUnit must be at least 0.015625"));
  // A Rect may begin below 0 and reach beyond the texture, as long as its numbers keep within the
  // limits and no side is negative.
  EXPECT_EQ(
      read(R"({"$type": "Sprite", "PixelsPerUnit": 128, "Pivot": [0.44, 0.81], "Rect": [-3000, -3000, 8304, 7320]})"),
      "");
}

TEST_F(RenderTest, ShaderPropertiesHaveNumbersThatScriptsMayUseInPlaceOfNames) {
  // A name gets its number when first asked for and keeps it, so numbers may be stored and
  // compared.
  const int night = Shader::PropertyToID("Night");
  EXPECT_EQ(Shader::PropertyToID("Night"), night);
  EXPECT_NE(Shader::PropertyToID("Rain"), night);
  EXPECT_EQ(Shader::PropertyName(night), "Night");
  // A number that belongs to no name gives an empty text and does not throw.
  EXPECT_EQ(Shader::PropertyName(-1), "");
  // What is set by number is read by name and the other way round, so both must lead to the same
  // entry.
  Lua(R"(
    local night = Native.Shader.PropertyToID("Night")
    Native.Shader.SetGlobalFloat(night, 0.25)
    assert(Native.Shader.GetGlobalFloat("Night") == 0.25)
    local material = Native.Material()
    material:SetColor(Native.Shader.PropertyToID("_Tint"), "#FF0000")
    assert(material:GetColor("_Tint").r == 1 and material:HasProperty(Native.Shader.PropertyToID("_Tint")))
  )");
  EXPECT_EQ(Shader::Globals().GetFloat("Night"), 0.25f);
  // A number that was not handed out is refused, because no name could be found for the value.
  EXPECT_THAT(LuaError("Native.Shader.SetGlobalFloat(123456789, 1)"), HasSubstr("shader property"));
  EXPECT_THAT(
      LuaError("Native.Material():SetFloat(123456789, 1)"),
      HasSubstr("Material.SetFloat: name must be a shader property's name or number, got the number 123456789"));
}

TEST_F(RenderTest, KeywordsAreASetOfTheirOwnAndTravelWithContent) {
  ShaderValues values;
  // A value of the same name must not switch the keyword on, as the two are kept apart.
  values.SetFloat("_FOG_ON", 1);
  EXPECT_FALSE(values.IsKeywordEnabled("_FOG_ON"));
  values.EnableKeyword("_RAIN_ON");
  // Enabled twice, it is listed once, so a single disable would be enough to remove it.
  values.EnableKeyword("_RAIN_ON");
  values.EnableKeyword("_SNOW");
  values.DisableKeyword("_SNOW");
  // Disabling what was not enabled changes nothing.
  values.DisableKeyword("_NEVER");
  EXPECT_EQ(values.KeywordList(), std::vector<std::string>{"_RAIN_ON"});

  const Ref<SceneObject> read = ReadTemplate(ParseJson(R"({"components": [{"type": "SpriteRenderer",
      "SharedMaterial": {"$type": "Material", "Keywords": ["_Rain_ON", "NIGHT"]}}]})"));
  const Ref<Material> material = Instantiate(*read)->GetComponent<SpriteRenderer>()->SharedMaterial();
  EXPECT_TRUE(material->IsKeywordEnabled("NIGHT"));
  // The keywords go along with a copy of the material, and their letters keep the case they were
  // written in.
  EXPECT_TRUE(material->Copy()->IsKeywordEnabled("_Rain_ON"));
  // A material's keywords stay its own and do not reach the global set.
  EXPECT_FALSE(Shader::Globals().IsKeywordEnabled("NIGHT"));
}

TEST_F(RenderTest, ValuesSetAfterAClearAreTheOnlyOnesHeld) {
  ShaderValues values;
  values.SetFloat("_Near", 1);
  values.SetVector("_CameraDepthTexture_Size", {1, 2, 3, 4});
  values.SetTexture("_MainTex", New<Texture>(2, 2));
  values.Clear();
  EXPECT_TRUE(values.IsEmpty());
  // The cleared places serve new names, one of them longer than any before.
  values.SetFloat("_AVeryLongNameForAValueOfTheShader", 5);
  // The name held a float before the clear and now holds a vector, so neither the old kind nor the
  // old value may show through.
  values.SetVector("_Near", {7, 0, 0, 0});
  values.SetFloat("_Far", 9);
  EXPECT_EQ(values.All().size(), 3u);
  EXPECT_EQ(values.GetFloat("_AVeryLongNameForAValueOfTheShader"), 5);
  EXPECT_EQ(values.GetVector("_Near"), Vector4(7, 0, 0, 0));
  EXPECT_EQ(values.GetFloat("_Far"), 9);
  EXPECT_EQ(values.Find("_MainTex"), nullptr);
  EXPECT_EQ(values.Find("_CameraDepthTexture_Size"), nullptr);
  // Copied before the second clear: the copy must own its entries, or it would be emptied too.
  const ShaderValues copy = values;
  values.Clear();
  EXPECT_EQ(copy.All().size(), 3u);
  EXPECT_EQ(copy.GetFloat("_Far"), 9);
}

// Values written anew in each frame, as a pass's, keep their version where nothing changed and their entries where
// no name came or went, and forget what was not written again.
TEST_F(RenderTest, ValuesRewrittenKeepWhatStaysAndForgetWhatWasNotSetAgain) {
  ShaderValues values;
  const Ref<Texture> depths = New<Texture>(2, 2);
  // Writes a full set between BeginRewrite and EndRewrite. A name that is left out, as the depths
  // are when the flag is false, counts as gone at the end.
  const auto write = [&](float time, bool with_depths) {
    values.BeginRewrite();
    values.SetFloat("_Time", time);
    values.SetVector("_TargetSize", {100, 50, 0, 0});
    if (with_depths) values.SetTexture("_CameraDepthTexture", depths);
    values.EndRewrite();
  };
  write(1, true);
  // The version changes when any value or name does, the layout only when a name comes or goes.
  // Whoever remembers something about the set can compare the one or the other.
  const uint64_t version = values.Version(), layout = values.Layout();
  // The entry's address is kept to show that a new value is written in place.
  const ShaderValues::Entry* time = values.Find("_Time");
  // The same values again: no memory is taken, and both numbers below stay as they were.
  EXPECT_EQ(AllocationsDuring([&] { write(1, true); }), 0);
  EXPECT_EQ(values.Version(), version);
  EXPECT_EQ(values.Layout(), layout);

  // Another time under the same names: only the version moves.
  write(2, true);
  EXPECT_NE(values.Version(), version);
  EXPECT_EQ(values.Layout(), layout);
  EXPECT_EQ(values.Find("_Time"), time);
  EXPECT_EQ(values.GetFloat("_Time"), 2);

  write(2, false);
  EXPECT_NE(values.Layout(), layout);
  EXPECT_EQ(values.Find("_CameraDepthTexture"), nullptr);
  EXPECT_EQ(values.All().size(), 2u);
  // Kept for the check that a name which comes back changes the layout once more.
  const uint64_t without = values.Layout();
  write(2, true);
  EXPECT_NE(values.Layout(), without);
  EXPECT_EQ(values.GetTexture("_CameraDepthTexture"), depths);

  // Outside a rewrite too, a value or keyword set to what it is changes nothing.
  const uint64_t now = values.Version();
  values.SetFloat("_Time", 2);
  // FOG was not enabled, so this too leaves the version alone.
  values.DisableKeyword("FOG");
  EXPECT_EQ(values.Version(), now);
  values.EnableKeyword("FOG");
  EXPECT_NE(values.Version(), now);
  EXPECT_NE(values.Layout(), without);
}

TEST_F(RenderTest, ARendererKeepsACopyOfItsPropertyBlock) {
  Spawn<SpriteRenderer>("Lamp");
  // The renderer took its copy at 2, so the later 3 does not reach it. GetPropertyBlock replaces
  // what the given block held, which is why _Other reads 0 afterwards. An empty block counts as
  // none, and nil is accepted as well.
  Lua(R"(
    local renderer = Native.SceneObject.Find("Lamp"):GetComponent(Native.SpriteRenderer)
    local block = Native.MaterialPropertyBlock()
    assert(block.IsEmpty and not renderer.HasPropertyBlock)
    block:SetFloat("_Glow", 2)
    block:EnableKeyword("LIT")
    renderer:SetPropertyBlock(block)
    block:SetFloat("_Glow", 3)
    local copy = Native.MaterialPropertyBlock()
    copy:SetFloat("_Other", 1)
    renderer:GetPropertyBlock(copy)
    assert(copy:GetFloat("_Glow") == 2 and copy:GetFloat("_Other") == 0 and copy:IsKeywordEnabled("LIT"))
    block:Clear()
    renderer:SetPropertyBlock(block)
    assert(not renderer.HasPropertyBlock)
    renderer:SetPropertyBlock(nil)
  )");
}

TEST_F(RenderTest, EachMaterialOfARendererIsCopiedOnceWhenItsOwnAreAskedFor) {
  Spawn<MeshRenderer>("Tower");
  // The first use of Materials copies both shared ones, and later uses return those same copies.
  // They then stand in the shared list too, so a change to own[2] is read back there, while the
  // shadow material it was made from keeps its 0.
  Lua(R"(
    local renderer = Native.SceneObject.Find("Tower"):GetComponent(Native.MeshRenderer)
    assert(#renderer.SharedMaterials == 0)
    local stone, shadow = Native.Material("Solid/Lit"), Native.Material("Effects/PlanarShadow")
    renderer.SharedMaterials = {stone, shadow}
    assert(renderer.SharedMaterial == stone and renderer.SharedMaterials[2] == shadow)
    local own = renderer.Materials
    assert(#own == 2 and own[1] ~= stone and own[2] ~= shadow and own[2].Shader == "Effects/PlanarShadow")
    assert(renderer.Materials[2] == own[2] and renderer.Material == own[1])
    own[2]:SetFloat("_PlaneHeight", 3)
    assert(shadow:GetFloat("_PlaneHeight") == 0 and renderer.SharedMaterials[2]:GetFloat("_PlaneHeight") == 3)
    renderer.SharedMaterials = {}
    assert(#renderer.SharedMaterials == 0 and not renderer.SharedMaterial)
  )");
}

}  // namespace
}  // namespace dusk

namespace dusk {
namespace {

TEST_F(RenderTest, AScenesLightingTakesOverTheSceneSettingsButNotTheShadows) {
  // Set before the scene comes, to show that its lighting leaves the shadows untouched.
  RenderSettings::Current().shadows.shadow_distance = 12;
  const Ref<SceneObject> read = ReadTemplate(ParseJson(R"({"components": [{"type": "SceneLighting", "Fog": true,
      "FogMode": "ExponentialSquared", "FogColor": "#336699", "FogDensity": 0.05, "AmbientLight": "#FFFFFF",
      "SkyBox": {"$type": "Material", "Shader": "Solid/Unlit"}}]})"));
  const Ref<SceneObject> scene = Instantiate(*read);
  // A reference to the live settings, so the checks after the script and after the destruction
  // read the current state.
  const RenderSettings& settings = RenderSettings::Current();
  EXPECT_TRUE(settings.fog);
  EXPECT_EQ(settings.fog_mode, FogMode::ExponentialSquared);
  EXPECT_EQ(settings.fog_density, 0.05f);
  EXPECT_EQ(settings.ambient_light, Color::White());
  EXPECT_EQ(settings.shadows.shadow_distance, 12);
  Lua(R"(
    assert(Native.RenderSettings.SkyBox.Shader == "Solid/Unlit" and math.abs(Native.RenderSettings.FogColor.b - 0.6) < 1e-6)
    Native.RenderSettings.Fog = false
  )");
  scene->Destroy();
  // The destruction takes effect in a frame. The settings are not put back when the scene goes:
  // the fog stays as the script left it and the density as the scene set it.
  Frames();
  EXPECT_FALSE(settings.fog);
  EXPECT_EQ(settings.fog_density, 0.05f);
}

TEST_F(RenderTest, TemporaryRenderTexturesAreLentAgainUntilTheyIdle) {
  const Ref<RenderTexture> first = RenderTexture::GetTemporary(64, 32, 24, RenderTextureFormat::ARGBHalf);
  EXPECT_EQ(first->Depth(), 24);
  EXPECT_EQ(first->Format(), RenderTextureFormat::ARGBHalf);
  RenderTexture::ReleaseTemporary(first.Get());
  // Released a second time, then a texture that was not borrowed, then none at all: each has to
  // pass without effect.
  RenderTexture::ReleaseTemporary(first.Get());
  RenderTexture::ReleaseTemporary(New<RenderTexture>(64, 32).Get());
  RenderTexture::ReleaseTemporary(nullptr);
  // The default format differs here, and the depth in the next line, so the idle texture does not
  // fit. A depth of 17 does fit, because it is rounded up to 24 before the comparison.
  EXPECT_NE(RenderTexture::GetTemporary(64, 32, 24), first);
  EXPECT_NE(RenderTexture::GetTemporary(64, 32, 16, RenderTextureFormat::ARGBHalf), first);
  EXPECT_EQ(RenderTexture::GetTemporary(64, 32, 17, RenderTextureFormat::ARGBHalf), first);

  RenderTexture::ReleaseTemporary(first.Get());
  // After 30 idle frames the texture is still kept, and lending it again starts the count anew.
  // After 62 it has been ended, and the same request gets another one.
  Frames(30);
  const Ref<RenderTexture> again = RenderTexture::GetTemporary(64, 32, 24, RenderTextureFormat::ARGBHalf);
  EXPECT_EQ(again, first);
  RenderTexture::ReleaseTemporary(again.Get());
  Frames(62);
  EXPECT_TRUE(first->IsEnded());
  EXPECT_NE(RenderTexture::GetTemporary(64, 32, 24, RenderTextureFormat::ARGBHalf), first);
}

TEST_F(RenderTest, RenderTexturesRoundTheirDepthAndNameTheirFormat) {
  // Only 0, 16 and 24 are kept: what is asked for is rounded up to the next of them, a negative
  // depth counts as 0, and more than 24 becomes 24.
  for (const auto& [asked, kept] : {std::pair(-5, 0), {0, 0}, {1, 16}, {16, 16}, {17, 24}, {32, 24}}) {
    EXPECT_EQ(New<RenderTexture>(1, 1, asked)->Depth(), kept) << asked;
  }
  EXPECT_EQ(New<RenderTexture>(1, 1)->Format(), RenderTextureFormat::ARGB32);
  EXPECT_TRUE(Graphics::SupportsFormat(RenderTextureFormat::Default));
  EXPECT_FALSE(Graphics::SupportsFormat(RenderTextureFormat::RGB111110Float));
  // Copies a square of 2 by 2 to (1, 1) of the picture, so that pixel turns opaque while (0, 0),
  // outside the square, stays clear.
  Lua(R"(
    local texture = Native.RenderTexture.GetTemporary(8, 4, 16, Native.RenderTextureFormat.ARGBHalf)
    assert(texture.Depth == 16 and texture.Format == Native.RenderTextureFormat.ARGBHalf and texture.Width == 8)
    assert(Native.RenderTexture(2, 2).Depth == 24)
    Native.RenderTexture.ReleaseTemporary(texture)
    local shot = Native.Texture(4, 4)
    shot:ReadPixels({0, 0, 2, 2}, 1, 1)
    assert(shot:GetPixel(1, 1).a == 1 and shot:GetPixel(0, 0).a == 0)
  )");
}

TEST_F(RenderTest, AStackHoldsOnlyLiveOverlaysAndADepthTextureNeedsBothTheAssetAndTheCamera) {
  // The reference climbs from Base to its parent and down to Top, which is read after it, so it
  // can only be resolved once the whole tree is there.
  const Ref<SceneObject> read = ReadTemplate(ParseJson(R"({"children": [
      {"name": "Base", "components": [{"type": "Camera"},
          {"type": "CameraPipelineData", "RenderPostProcessing": true, "CameraStack": [{"$ref": "../Top", "component": "Camera"}]}]},
      {"name": "Top", "components": [{"type": "Camera"}, {"type": "CameraPipelineData", "RenderType": "Overlay"}]}]})"),
                                             {});
  const Ref<SceneObject> scene = Instantiate(*read);
  const auto base = scene->GetTransform().Find("Base")->GetComponent<Camera>();
  const auto top = scene->GetTransform().Find("Top")->GetComponent<Camera>();
  EXPECT_TRUE(CameraPipelineData::Of(*base)->render_post_processing);
  EXPECT_THAT(StackOf(*base), testing::ElementsAre(top.Get()));
  EXPECT_TRUE(StackOf(*top).empty());
  // An overlay is drawn as part of a stack, so it is left out as a camera of its own.
  EXPECT_FALSE(DrawsOnItsOwn(*top));

  const auto plain = Spawn<Camera>();
  // StackOf passes over the camera that is no overlay and the base itself, and keeps the order and
  // the repeat of what is left.
  CameraPipelineData::Of(*base)->camera_stack = {plain, top, base, top};
  EXPECT_THAT(StackOf(*base), testing::ElementsAre(top.Get(), top.Get()));
  top->SetEnabled(false);
  EXPECT_TRUE(StackOf(*base).empty());

  // No pipeline asset is set yet, so the camera's wish alone is not enough.
  EXPECT_FALSE(WantsDepthTexture(*base));
  const Ref<RenderPipelineAsset> asset = New<RenderPipelineAsset>();
  asset->supports_camera_depth_texture = true;
  GraphicsSettings::SetRenderPipeline(asset);
  EXPECT_TRUE(WantsDepthTexture(*base));
  EXPECT_FALSE(WantsDepthTexture(*plain));  // It has nowhere to keep one.
  // The asset still supports the texture, but this camera now declines it.
  CameraPipelineData::Of(*base)->requires_depth_texture = false;
  EXPECT_FALSE(WantsDepthTexture(*base));
  asset->color_grading.contrast = 0.5f;
  EXPECT_EQ(GraphicsSettings::CurrentGrading().contrast, 0.5f);
  // Once the asset is gone, the settings no longer return it, and the grading falls back to its
  // defaults.
  asset->Destroy();
  EXPECT_FALSE(GraphicsSettings::RenderPipeline());
  EXPECT_EQ(GraphicsSettings::CurrentGrading().contrast, 0);
  EXPECT_FLOAT_EQ(CameraPipelineData::DepthOf({255, 255, 255, 255}), 1);
  // Red counts in steps of 1 / 255 and green in steps of 1 / 65025, so this is about 0.50196 +
  // 0.00098 = 0.50294. With all channels full the sum would pass 1, and the answer above is still
  // 1.
  EXPECT_NEAR(CameraPipelineData::DepthOf({128, 64, 0, 255}), 128 / 255.0f + 64 / 65025.0f, 1e-7f);
}

}  // namespace
}  // namespace dusk
