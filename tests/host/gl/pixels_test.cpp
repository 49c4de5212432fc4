// Frames drawn off screen and checked by their pixels. The screen is 100 x 100, and so is the camera's view in units,
// with the origin in the middle.

#include <set>

#include "engine/core/types/describe.h"
#include "engine/core/types/json.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/planar_shadow.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/renderers.h"
#include "engine/render/text/text_geometry.h"
#include "engine/scene/scene_file.h"
#include "host/gl/gl_device.h"
#include "host/gl/gl_window.h"
#include "support/world_test.h"

namespace dusk {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

MATCHER_P(Looks, hex, "") {
  const std::optional<Color> expected = Color::FromHex(hex);
  if (!expected) return false;
  return std::ranges::equal(arg, expected->Bytes(), [](int a, int b) { return std::abs(a - b) <= 2; });
}

class Overlay : public Renderer {
 public:
  void Submit(DrawList& list) override { draw(list); }
  bool IsOverlay() const override { return true; }

  Callback<void(DrawList&)> draw;
};

void RegisterTestShaders(TypeRegistry& types) {
  types.Statics("Test.Shaders")
      .Marker(ShaderSource{"Test/Broken", "vec4 Shade() { return nonsense; }"})
      .Marker(ShaderSource{.name = "Test/Values",
                           .fragment = R"(uniform float _Red; uniform float _Green; uniform bool BLUE;
                                          vec4 Shade() { return vec4(_Red, _Green, BLUE ? uv3.x : 0.0, 1); })",
                           .defaults = {{"_Green", Vector4(0.5f)}}})
      // Red by the camera's near plane, 100 units being full, and green by a value the material may leave.
      .Marker(ShaderSource{.name = "Test/Near", .fragment = R"(uniform float _Green;
                                          vec4 Shade() { return vec4(_ClipPlanes.x / 100.0, _Green, 0, 1); })"})
      // Moved right by its colour's red, in units of the view, as its vertices are placed.
      .Marker(ShaderSource{.name = "Test/ColorMoves",
                           .fragment = "vec4 Shade() { return _Color; }",
                           .blend = BlendMode::Opaque,
                           .vertex = "uniform vec4 _Color; vec3 Place(vec3 world) { return world + vec3(_Color.r "
                                     "* 10.0, 0, 0); }"})
      // Red by the distance of the solid behind, 200 units being full.
      .Marker(ShaderSource{"Test/Depth",
                           "vec4 Shade() { return vec4(SceneDistance(gl_FragCoord.xy / _TargetSize) / "
                           "200.0, 0, 0, 1); }"});
}

class PixelsTest : public WorldTest {
 protected:
  PixelsTest() : WorldTest({RegisterRenderTypes, RegisterTestShaders}) {
    World::Current().SetScreenSize({100, 100});
    Graphics::SetDevice(&window_.Device());
    camera = AddCamera();
  }
  ~PixelsTest() override { Graphics::SetDevice(nullptr); }

  Ref<Camera> AddCamera() {
    const Ref<Camera> added = Spawn<Camera>();
    added->orthographic = true;
    added->orthographic_size = 50;
    added->GetTransform().SetPosition({0, 0, -100});
    return added;
  }
  /// 20 units wide.
  Ref<SpriteRenderer> Square(Color color, Vector3 position = {}, const Ref<Transform>& parent = {}) {
    const Ref<SpriteRenderer> square = Spawn<SpriteRenderer>("Square", parent);
    square->sprite = white_;
    square->color = color;
    square->GetTransform().SetPosition(position);
    return square;
  }
  Ref<MeshRenderer> Shape(const Ref<Mesh>& mesh, std::string_view shader, Color color = Color::White()) {
    const Ref<MeshRenderer> shape = Spawn<MeshRenderer>();
    shape->GetSceneObject().AddComponent<MeshFilter>()->mesh = mesh;
    shape->SetMaterial(New<Material>(shader));
    shape->GetMaterial()->SetMainColor(color);
    shape->GetTransform().SetLocalScale(Vector3(20));
    return shape;
  }
  /// Red and green below blue and white.
  static Ref<Texture> Quarters() {
    const Ref<Texture> texture = New<Texture>(Image(2, 2, Color::White().Bytes()));
    texture->filter_mode = FilterMode::Point;
    texture->SetPixel(0, 0, kRed);
    texture->SetPixel(1, 0, kGreen);
    texture->SetPixel(0, 1, kBlue);
    return texture;
  }
  Image Shot() {
    Frames();
    return Graphics::ReadScreen();
  }
  Pixel Middle() { return Shot().At(50, 50); }
  /// The first camera sees the default layer and a second, drawn over it, the interface's.
  void SeeTheInterfaceFromASecondCamera() {
    camera->culling_mask = Layers::MaskOf(Layers::kDefault);
    const auto top = AddCamera();
    top->culling_mask = Layers::MaskOf(Layers::kUI);
    top->clear = CameraClear::Depth;
    top->depth = 1;
  }
  uint64_t DriverCalls() { return window_.Gl().LastFrameCalls(); }
  const GlDevice::Tally& Counts() { return window_.Gl().Counts(); }

  Ref<Camera> camera;

 private:
  GlWindow window_{{.offscreen = true}};
  Ref<Sprite> white_ = New<Sprite>(New<Texture>(Image(20, 20, Color::White().Bytes())), Rect(), Vector2(0.5f), 1);
};

TEST_F(PixelsTest, ThePicturePassesThroughSkyEffectsAndEdgeSmoothing) {
  Square(kRed)->GetTransform().SetEulerAngles({0, 0, 20});
  camera->clear = CameraClear::Sky;
  RenderSettings::Current().sky_box = New<Material>();
  RenderSettings::Current().sky_box->SetMainColor(kBlue);
  const auto colors = [this] {
    const Image shot = Shot();
    return std::set(shot.Pixels().begin(), shot.Pixels().end()).size();
  };
  EXPECT_EQ(colors(), 2U);
  camera->antialiasing = Antialiasing::FXAA;
  EXPECT_GT(colors(), 4U);
  EXPECT_THAT(Shot().At(2, 2), Looks("#00F"));

  const auto effect = camera->GetSceneObject().AddComponent<ImageEffect>();
  effect->material = New<Material>();
  effect->material->SetMainColor({0.5f, 1, 1, 1});
  EXPECT_THAT(Middle(), Looks("#800000"));
  effect->SetEnabled(false);
  EXPECT_THAT(Middle(), Looks("#F00"));
}

TEST_F(PixelsTest, LayerBeatsOrderBeatsDistanceBeatsAge) {
  const auto red = Square(kRed);
  const auto green = Square(kGreen);
  EXPECT_THAT(Middle(), Looks("#0F0"));
  red->GetTransform().SetPosition({0, 0, -1});
  EXPECT_THAT(Middle(), Looks("#F00"));
  green->SetSortingOrder(1);
  EXPECT_THAT(Middle(), Looks("#0F0"));
  red->SetSortingLayerName("Chips");
  EXPECT_THAT(Middle(), Looks("#F00"));
  SortingLayers::SetOrder({"Chips", "Default"});
  EXPECT_THAT(Middle(), Looks("#0F0"));
}

TEST_F(PixelsTest, AGroupSortsAsOne) {
  const auto group = Spawn<SortingGroup>();
  Square(kRed, {}, group->GetTransform())->SetSortingOrder(100);
  Square(kBlue, {}, group->GetTransform())->SetSortingOrder(99);
  Square(kGreen)->SetSortingOrder(1);
  EXPECT_THAT(Middle(), Looks("#0F0"));
  group->SetSortingOrder(2);
  EXPECT_THAT(Middle(), Looks("#F00"));
  group->SetSortingOrder(0);
  group->SetEnabled(false);
  EXPECT_THAT(Middle(), Looks("#F00"));
}

TEST_F(PixelsTest, TintsAndBlends) {
  camera->background_color = {0, 0.5f, 1, 1};
  const auto square = Square({1, 0.5f, 0, 0.5f});
  for (const auto& [shader, expected] : {std::pair{Shader::kPlain, "#808080"},
                                         {"No/Such Shader", "#808080"},
                                         {Shader::kAdditive, "#80C0FF"},
                                         {Shader::kMultiply, "#006080"},
                                         {Shader::kGrayscale, "#4C8CCB"}}) {
    square->SetSharedMaterial(Material::Shared(shader));
    EXPECT_THAT(Middle(), Looks(expected)) << shader;
  }
}

TEST_F(PixelsTest, SpritesPivotFlipSliceAndFollowTheirTexture) {
  const auto square = Square(Color::White());
  square->sprite = New<Sprite>(Quarters(), Rect(), Vector2(), 0.1f);
  EXPECT_THAT(Shot().At(55, 65), Looks("#00F"));
  EXPECT_THAT(Shot().At(45, 55), Looks("#000"));
  square->flip_x = true;
  EXPECT_THAT(Shot().At(35, 55), Looks("#0F0"));
  square->sprite->texture->SetPixel(1, 0, kBlue);
  EXPECT_THAT(Shot().At(35, 55), Looks("#00F"));

  square->flip_x = false;
  square->sprite->border = {1, 1, 0, 0};
  square->draw_mode = SpriteDrawMode::Sliced;
  square->size = {40, 40};
  const Image sliced = Shot();
  EXPECT_THAT(sliced.At(58, 58), Looks("#F00"));
  EXPECT_THAT(sliced.At(62, 62), Looks("#FFF"));
  EXPECT_THAT(sliced.At(88, 88), Looks("#FFF"));
}

TEST_F(PixelsTest, CamerasStackByDepthAndSeeTheirLayers) {
  camera->culling_mask = Layers::MaskOf(Layers::kDefault);
  Square(kRed)->SetSortingOrder(9);
  Square(kGreen, {10, 0, 0})->GetSceneObject().SetLayer(Layers::kUI);
  EXPECT_THAT(Shot().At(65, 50), Looks("#000"));

  const auto top = AddCamera();
  top->culling_mask = Layers::MaskOf(Layers::kUI);
  top->clear = CameraClear::Depth;
  top->depth = 1;
  EXPECT_THAT(Shot().At(45, 50), Looks("#F00"));
  EXPECT_THAT(Shot().At(55, 50), Looks("#0F0"));
  top->depth = -1;
  EXPECT_THAT(Shot().At(65, 50), Looks("#000"));
}

TEST_F(PixelsTest, APerspectiveCameraDrawsWhereItSaysEvenAfterAResize) {
  World::Current().SetScreenSize({160, 90});
  camera->orthographic = false;
  camera->GetTransform().SetEulerAngles({10, 15, 20});
  const Vector3 place(60, 10, 50);
  Square(kRed, place);
  const Vector3 point = camera->WorldToScreenPoint(place);
  EXPECT_THAT(Shot().At(Truncate(point.x), Truncate(point.y)), Looks("#F00"));
  EXPECT_THAT(Shot().At(80, 45), Looks("#000"));
}

TEST_F(PixelsTest, ASolidMeshHidesFromLaterCamerasUntilTheDepthsAreCleared) {
  camera->culling_mask = Layers::MaskOf(Layers::kDefault);
  const auto cube = Shape(Mesh::Cube(), Shader::kUnlit, kGreen);
  Square(kRed, {0, 0, 30})->GetSceneObject().SetLayer(Layers::kUI);
  const auto top = AddCamera();
  top->culling_mask = Layers::MaskOf(Layers::kUI);
  top->clear = CameraClear::Nothing;
  EXPECT_THAT(Middle(), Looks("#0F0"));
  cube->GetTransform().SetPosition({30, 0, 0});
  EXPECT_THAT(Middle(), Looks("#F00"));
  cube->GetTransform().SetPosition({});
  top->clear = CameraClear::Depth;
  EXPECT_THAT(Middle(), Looks("#F00"));
}

TEST_F(PixelsTest, SolidMeshesHideWhatIsBehindAndTakeLightAndFog) {
  Shape(Mesh::Cube(), Shader::kLit, kGreen);
  Square(kRed, {0, 0, 30})->SetSortingOrder(5);
  EXPECT_THAT(Middle(), Looks("#008000"));
  Spawn<Light>()->intensity = 0.25f;
  EXPECT_THAT(Middle(), Looks("#00C000"));
  RenderSettings::Current() = {.fog = true, .fog_color = kBlue, .fog_end_distance = 180};
  EXPECT_THAT(Middle(), Looks("#006080"));
}

TEST_F(PixelsTest, UniformsComeFromTheMaterialThenTheGlobalsThenTheShader) {
  const Ref<Mesh> mesh = Mesh::Quad();
  const Ref<Material> material = Shape(mesh, "Test/Values")->GetMaterial();
  EXPECT_THAT(Middle(), Looks("#008000"));
  mesh->SetUvs(3, std::vector(4, Vector2(0.25f)));
  mesh->SetTriangles({0, 1, 2, 0, 2, 3, 0, 1, 99, 1});
  Shader::Globals().SetKeyword("BLUE", true);
  Shader::Globals().SetFloat("_Red", 1);
  Shader::Globals().SetFloat("_Green", 1);
  material->SetFloat("_Green", 0);
  EXPECT_THAT(Middle(), Looks("#FF0040"));
}

// Paints of one program drawn by turns: each takes its own material's values and keywords, and falls back to the
// global values and the shader's for what its material does not hold, also where the paint before it held them and
// when the global values change between frames.
TEST_F(PixelsTest, PaintsOfOneProgramByTurnsEachTakeTheirOwnValuesAndTheGlobalOnesForTheRest) {
  const Ref<Material> red = New<Material>("Test/Values"), plain = New<Material>("Test/Values"),
                      blue = New<Material>("Test/Values");
  red->SetFloat("_Red", 1);
  blue->SetKeyword("BLUE", true);
  const std::array<Ref<Material>, 4> materials = {red, plain, blue, plain};
  // Its keyword shows the fourth set of coordinates in blue.
  const Ref<Mesh> quad = Mesh::Quad();
  quad->SetUvs(3, std::vector(4, Vector2(0.25f)));
  for (size_t i = 0; i < materials.size(); ++i) {
    const Ref<MeshRenderer> shape = Shape(quad, "Test/Values");
    shape->SetSharedMaterial(materials[i]);
    shape->GetTransform().SetPosition({static_cast<float>(i) * 25 - 37.5f, 0, 0});
  }
  const auto colours = [&] {
    const Image shot = Shot();
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
      const Pixel pixel = shot.At(i * 25 + 12, 50);
      seen.push_back(std::to_string(pixel[0]) + " " + std::to_string(pixel[1]) + " " + std::to_string(pixel[2]));
    }
    return seen;
  };
  const std::vector<std::string> first = colours();
  EXPECT_THAT(first, testing::ElementsAre("255 128 0", "0 128 0", "0 128 64", "0 128 0"));
  Shader::Globals().SetFloat("_Green", 1);
  EXPECT_THAT(colours(), testing::ElementsAre("255 255 0", "0 255 0", "0 255 64", "0 255 0"));
  Shader::Globals().Clear();
  EXPECT_EQ(colours(), first);
}

// A program that drew in the last frame is given what changed since among the global values and the pass's, also
// where each set still holds the same names and the material is the same.
TEST_F(PixelsTest, AProgramTakesTheGlobalAndPassValuesThatChangedBetweenFrames) {
  Shape(Mesh::Quad(), "Test/Near");
  camera->near_clip_plane = 20;
  Shader::Globals().SetFloat("_Green", 0.25f);
  EXPECT_THAT(Middle(), Looks("#334000"));
  Shader::Globals().SetFloat("_Green", 1);
  EXPECT_THAT(Middle(), Looks("#33FF00"));
  camera->near_clip_plane = 60;
  EXPECT_THAT(Middle(), Looks("#99FF00"));
  Shader::Globals().Clear();
}

// Frames that differ only in the clock and in values that a script changes find every program's uniforms where they
// found them in the frame before: each pass keeps its values, of the same names, and so do the materials.
TEST_F(PixelsTest, AFrameLikeTheLastLooksNoUniformUpByName) {
  const Ref<Material> red = New<Material>("Test/Values"), green = New<Material>("Test/Values");
  red->SetFloat("_Red", 1);
  green->SetFloat("_Green", 1);
  for (int i = 0; i < 6; ++i) {
    const Ref<MeshRenderer> shape = Shape(Mesh::Quad(), "Test/Values");
    shape->SetSharedMaterial(i % 2 == 0 ? red : green);
    shape->GetTransform().SetPosition({static_cast<float>(i) * 15 - 37.5f, 0, 0});
  }
  Shape(Mesh::Quad(), "Test/Depth")->GetTransform().SetPosition({0, 30, 0});
  camera->GetSceneObject().AddComponent<CameraPipelineData>()->render_post_processing = true;
  SeeTheInterfaceFromASecondCamera();
  Shader::Globals().SetFloat("_Green", 1);
  const Pixel first = Shot().At(8, 50);
  const size_t before = Counts().value_searches;
  red->SetFloat("_Red", 0.5f);
  Shader::Globals().SetFloat("_Green", 0.25f);
  EXPECT_NE(Shot().At(8, 50), first);
  red->SetFloat("_Red", 1);
  Shader::Globals().SetFloat("_Green", 1);
  EXPECT_EQ(Shot().At(8, 50), first);
  EXPECT_EQ(Counts().value_searches, before);
  Shader::Globals().Clear();
}

TEST_F(PixelsTest, ABrokenShaderIsReportedOnceAndDrawnPlain) {
  Square(kRed)->SetSharedMaterial(New<Material>("Test/Broken"));
  EXPECT_THAT(Middle(), Looks("#F00"));
  EXPECT_THAT(TakeErrors(), testing::HasSubstr("Test/Broken"));
  Frames();
}

TEST_F(PixelsTest, LinesHaveTheirWidthAroundCorners) {
  const auto line = Spawn<LineRenderer>();
  line->positions = {{-40, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 40, 0}};
  line->start_width = line->end_width = 10;
  const Image shot = Shot();
  EXPECT_THAT(shot.At(20, 53), Looks("#FFF"));
  EXPECT_THAT(shot.At(20, 57), Looks("#000"));
  EXPECT_THAT(shot.At(53, 46), Looks("#FFF"));
}

TEST_F(PixelsTest, ARenderTextureIsDrawnIntoShownBlittedAndRead) {
  const Ref<RenderTexture> target = New<RenderTexture>(50, 50);
  const auto eye = AddCamera();
  eye->GetTransform().SetPosition({1000, 0, -10});
  eye->depth = 5;
  eye->target_texture = target;
  eye->background_color = Color::Clear();
  Square(kRed.WithAlpha(0.5f), {1000, 30, 0});
  Square(Color::White())->sprite = New<Sprite>(target, Rect(), Vector2(0.5f), 0.5f);
  EXPECT_THAT(Shot().At(50, 80), Looks("#800000"));
  EXPECT_THAT(Graphics::Read(*target).At(25, 40), Looks("#FF000080"));
  EXPECT_THAT(Graphics::Read(*target).At(25, 10), Looks("#00000000"));

  const Ref<Material> shifted = New<Material>();
  shifted->SetTextureOffset("_MainTex", {0.5f, 0});
  Graphics::Blit(Quarters().Get(), *target, shifted.Get());
  EXPECT_THAT(Graphics::Read(*target).At(10, 10), Looks("#0F0"));

  target->Destroy();
  eye->background_color = kBlue;
  EXPECT_THAT(Middle(), Looks("#000"));
}

TEST_F(PixelsTest, OverlaysComeLastAndClipsNest) {
  Square(kRed)->SetSortingOrder(100);
  Spawn<Overlay>()->draw = [](DrawList& list) {
    list.PushClip({0, 0, 50, 100});
    list.PushClip({0, 50, 100, 50});
    list.AddRect({}, {0, 0, 100, 100}, kGreen);
  };
  Spawn<Overlay>()->draw = [](DrawList& list) { list.AddRect({}, {90, 0, 10, 10}, kBlue); };
  const Image shot = Shot();
  EXPECT_THAT(shot.At(49, 50), Looks("#0F0"));
  EXPECT_THAT(shot.At(50, 50), Looks("#F00"));
  EXPECT_THAT(shot.At(49, 49), Looks("#F00"));
  EXPECT_THAT(shot.At(95, 5), Looks("#00F"));
  EXPECT_THAT(Graphics::ReadScreen({90, -5, 10, 10}).At(5, 7), Looks("#00F"));
}

TEST_F(PixelsTest, TextHasItsRunsColoursAndItsOutline) {
  const TextRun runs[] = {{"I", {kRed, 60, true}}, {"十", {kGreen, 60, true}}};
  const TextLayout layout = LayOutText(runs);
  const TextGeometry text(layout, 1, {.outline_width = 3, .outline_color = kBlue});
  Spawn<Overlay>()->draw = [&](DrawList& list) { text.Submit(list, {0, 100}); };
  const Image shot = Shot();
  const auto across = [&](const TextLayout::Character& character) {
    std::string seen;
    for (int x = 0; x < character.advance; ++x) {
      const Pixel pixel = shot.At(RoundToInt(character.pen.x) + x, RoundToInt(100 + character.pen.y + 12));
      const char letter = pixel[0] > 250 ? 'r' : pixel[1] > 250 ? 'g' : pixel[2] > 250 ? 'b' : '\0';
      if (letter && !seen.ends_with(letter)) seen += letter;
    }
    return seen;
  };
  EXPECT_EQ(across(layout.characters[0]), "brb");
  EXPECT_EQ(across(layout.characters[1]), "bgb");
  EXPECT_EQ(Graphics::DrawCallCount(), 1);
}

TEST_F(PixelsTest, ANewGlyphSendsTheCardOnlyItsOwnPixelsAlreadyMultipliedByTheirAlpha) {
  constexpr TextStyle kStyle{.size = 41};
  camera->background_color = {0, 0, 0, 1};
  std::optional<TextGeometry> text;
  const auto show = [&](std::string_view characters) { text.emplace(LayOutText(characters, kStyle), 1); };
  Spawn<Overlay>()->draw = [&](DrawList& list) { text->Submit(list, {10, 50}); };
  show("I");
  Frames();
  const size_t before = Counts().texture_bytes;
  show("IW");
  const Image shot = Shot();

  const Font::Glyph w = Font::Default().GetGlyph({U'W', 41});
  EXPECT_EQ(Counts().texture_bytes - before, sizeof(Pixel) * static_cast<size_t>(w.area.width * w.area.height));
  // The page keeps the glyph as the card does, and reads back white.
  const Rect area = Rect::FromCorners(w.uv.Min() * w.texture->Size(), w.uv.Max() * w.texture->Size());
  const Image read = Graphics::Read(*w.texture);
  int covered = 0;
  for (int y = RoundToInt(area.y); y < RoundToInt(area.y + area.height); ++y) {
    for (int x = RoundToInt(area.x); x < RoundToInt(area.x + area.width); ++x) {
      const Pixel kept = w.texture->GetImage().At(x, y);
      ASSERT_EQ(kept, (Pixel{kept[3], kept[3], kept[3], kept[3]})) << x << ", " << y;
      if (kept[3] == 0) continue;
      ++covered;
      ASSERT_THAT(w.texture->GetPixel(x, y).WithAlpha(1).Bytes(), Looks("#FFF")) << x << ", " << y;
      ASSERT_EQ(read.At(x, y), w.texture->GetPixel(x, y).Bytes()) << x << ", " << y;
    }
  }
  EXPECT_GT(covered, 100);
  // Both letters show, grey to white on black.
  EXPECT_GT(std::ranges::count_if(shot.Pixels(), [](const Pixel& pixel) { return pixel[0] > 250; }), 100);
  EXPECT_TRUE(std::ranges::all_of(shot.Pixels(), [](const Pixel& pixel) { return pixel[0] == pixel[2]; }));
}

TEST_F(PixelsTest, APictureKeptMultipliedByItsAlphaShowsAChangedRectangleInItsPlace) {
  // A texel to a pixel: the picture spans 18 to 81 across and up the screen.
  const Ref<Texture> picture = New<Texture>(64, 64, Texture::Alpha::Premultiplied);
  picture->filter_mode = FilterMode::Point;
  Square(Color::White())->sprite = New<Sprite>(picture, Rect(), Vector2(0.5f), 1.0f);
  const auto paint = [&](PixelRect area, float blue) {
    for (int y = area.y; y < area.y + area.height; ++y) {
      for (int x = area.x; x < area.x + area.width; ++x) picture->SetPixel(x, y, Color(x / 64.0f, y / 64.0f, blue, 1));
    }
  };
  paint({0, 0, 64, 64}, 0);
  Frames();
  // Rows shorter than the picture's, away from its left edge.
  paint({5, 9, 13, 7}, 0.5f);
  paint({40, 50, 3, 11}, 1);
  const Image shot = Shot();
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) ASSERT_EQ(shot.At(18 + x, 18 + y), picture->GetPixel(x, y).Bytes()) << x << ", " << y;
  }
}

TEST_F(PixelsTest, TheProgramsOfALoadedSceneAreCompiledAsItLoadsAndNotWhenTheyFirstShow) {
  const int before = Counts().compiled_programs;
  LoadScene("Room", ParseJson(R"({"objects": [{"name": "Hidden", "active": false, "scale": [20, 20, 1],
      "components": [{"type": "MeshFilter", "Mesh": "Quad"},
                     {"type": "MeshRenderer", "SharedMaterial": {"$type": "Material", "Shader": "Test/Values",
                                                                 "Floats": {"_Red": 1}}}]}]})"),
            LoadSceneMode::Additive);
  const int loaded = Counts().compiled_programs;
  EXPECT_GT(loaded, before);
  SceneManager::FindScene("Room")->RootObjects().front()->SetActive(true);
  EXPECT_THAT(Middle(), Looks("#FF8000"));
  EXPECT_EQ(Counts().compiled_programs, loaded);
}

// Meshes of materials alike but for their colour draw as instances through a program of their own: a scene that
// shows them compiled it too as it loaded.
TEST_F(PixelsTest, TheProgramOfInstancesEachOfItsOwnColourIsCompiledAsTheSceneLoads) {
  const auto quad = [](const std::string& name, const std::string& color, const std::string& x) {
    return R"({"name": ")" + name + R"(", "active": false, "position": [)" + x + R"(, 0, 0], "scale": [20, 20, 1],
        "components": [{"type": "MeshFilter", "Mesh": "Quad"},
                       {"type": "MeshRenderer", "SharedMaterial": {"$type": "Material", "Shader": "Solid/Unlit",
                                                                   "Colors": {"_Color": ")" +
           color + R"("}}}]})";
  };
  LoadScene(
      "Room",
      ParseJson(R"({"objects": [)" + quad("Left", "#FF0000", "-25") + ", " + quad("Right", "#0000FF", "25") + "]}"),
      LoadSceneMode::Additive);
  const int loaded = Counts().compiled_programs;
  // Of one mesh, so that they join.
  const Ref<Mesh> mesh = Mesh::Quad();
  for (const Ref<SceneObject>& root : SceneManager::FindScene("Room")->RootObjects()) {
    root->GetComponent<MeshFilter>()->mesh = mesh;
    root->SetActive(true);
  }
  const Image shot = Shot();
  EXPECT_EQ(Graphics::DrawCallCount(), 1);
  EXPECT_THAT(shot.At(25, 50), Looks("#F00"));
  EXPECT_THAT(shot.At(75, 50), Looks("#00F"));
  EXPECT_EQ(Counts().compiled_programs, loaded);
}

TEST_F(PixelsTest, SpritesThatShareATextureAreOneDrawCallAndThoseOutOfViewAreNone) {
  for (int i = 0; i < 200; ++i) Square(i % 2 ? kRed : kGreen, {i % 80 - 40, i / 5, 0});
  Square(kBlue, {500, 0, 0})->sprite = New<Sprite>(Quarters());
  Frames();
  EXPECT_EQ(Graphics::DrawCallCount(), 1);
  Square(kBlue)->sprite = New<Sprite>(Quarters());
  Frames();
  EXPECT_EQ(Graphics::DrawCallCount(), 2);
}

TEST_F(PixelsTest, AFrameLikeTheLastSendsTheDriverLittleMoreThanItsDrawCalls) {
  // Each square has a material of its own, of one shader and texture, and so a draw call of its own.
  constexpr std::array kColors = {kRed, kGreen, kBlue, kRed, kGreen, kBlue, kRed, kGreen};
  std::vector<Ref<MeshRenderer>> squares;
  for (size_t i = 0; i < kColors.size(); ++i) {
    squares.push_back(Shape(Mesh::Quad(), Shader::kUnlit, kColors[i]));
    squares.back()->GetTransform().SetLocalScale(Vector3(10));
    squares.back()->GetTransform().SetPosition({12.0f * static_cast<float>(i) - 42, 0, 0});
  }
  Frames();
  const Image shot = Shot();
  EXPECT_EQ(Graphics::DrawCallCount(), 8);
  // Each a draw, its colour and the four columns of its model; beyond them the pass's target, clearing and vertices
  // and the frame's end. Program, blending, depths, texture and its sampling are those of the square before.
  EXPECT_LE(DriverCalls(), 8 * 6 + 20);
  for (size_t i = 0; i < kColors.size(); ++i) {
    EXPECT_EQ(shot.At(8 + 12 * static_cast<int>(i), 50), kColors[i].Bytes()) << i;
  }
  // A value changed in place between frames reaches the driver.
  squares[3]->GetMaterial()->SetMainColor(kBlue);
  EXPECT_EQ(Shot().At(8 + 36, 50), kBlue.Bytes());
}

TEST_F(PixelsTest, AFrameLikeTheLastSendsTheCardNoVerticesAndAChangedOneItsNewOnes) {
  // Two passes of different vertices in each frame, each kept for its own pass of the next frame.
  SeeTheInterfaceFromASecondCamera();
  const Ref<SpriteRenderer> red = Square(kRed, {-30, 0, 0});
  Square(kGreen, {30, 0, 0})->GetSceneObject().SetLayer(Layers::kUI);
  const auto sent = [&](int frames) {
    const size_t before = Counts().vertex_bytes;
    Frames(frames);
    return Counts().vertex_bytes - before;
  };
  EXPECT_GT(sent(2), 0u);
  EXPECT_EQ(sent(3), 0u);
  EXPECT_THAT(Shot().At(20, 50), Looks("#F00"));
  EXPECT_THAT(Shot().At(80, 50), Looks("#0F0"));

  // A camera that sees nothing, drawn first for some frames, moves each pass into the place of the one after it.
  const auto nothing = AddCamera();
  nothing->culling_mask = 0;
  nothing->depth = -1;
  for (int frame = 0; frame < 2; ++frame) {
    const Image shot = Shot();
    EXPECT_THAT(shot.At(20, 50), Looks("#F00")) << frame;
    EXPECT_THAT(shot.At(80, 50), Looks("#0F0")) << frame;
  }
  nothing->SetEnabled(false);
  EXPECT_THAT(Shot().At(20, 50), Looks("#F00"));
  EXPECT_THAT(Shot().At(80, 50), Looks("#0F0"));

  red->GetTransform().SetPosition({0, 0, 0});
  EXPECT_GT(sent(1), 0u);
  EXPECT_THAT(Shot().At(50, 50), Looks("#F00"));
  EXPECT_THAT(Shot().At(20, 50), Looks("#000"));
  EXPECT_THAT(Shot().At(80, 50), Looks("#0F0"));

  // Moving in every frame, each frame drawn where it is while its vertices go uncompared, and then still again: a
  // while later nothing is sent.
  for (int frame = 0; frame < 40; ++frame) {
    const bool is_left = frame % 2 == 0;
    red->GetTransform().SetPosition({is_left ? -30.0f : 0.0f, 0, 0});
    const Image shot = Shot();
    EXPECT_THAT(shot.At(20, 50), Looks(is_left ? "#F00" : "#000")) << frame;
    EXPECT_THAT(shot.At(50, 50), Looks(is_left ? "#000" : "#F00")) << frame;
  }
  red->GetTransform().SetPosition({2, 0, 0});
  EXPECT_THAT(Shot().At(52, 50), Looks("#F00"));
  Frames(20);
  EXPECT_EQ(sent(5), 0u);
  EXPECT_THAT(Shot().At(52, 50), Looks("#F00"));
}

TEST_F(PixelsTest, AFrameThatChangesAFewQuadsSendsTheCardOnlyThoseAndShowsEveryOneAsItIs) {
  // A hundred squares of one batch, ten units wide, red and green by turns.
  std::vector<Ref<SpriteRenderer>> squares;
  std::vector<Color> colors;
  for (int i = 0; i < 100; ++i) {
    colors.push_back(i % 2 ? kRed : kGreen);
    squares.push_back(Square(colors.back(), {10.0f * (i % 10) - 45, 10.0f * (i / 10) - 45, 0}));
    squares.back()->GetTransform().SetLocalScale(Vector3(0.5f));
  }
  const auto sent = [&] {
    const size_t before = Counts().vertex_bytes;
    const Image shot = Shot();
    for (int i = 0; i < 100; ++i) {
      EXPECT_EQ(shot.At(5 + 10 * (i % 10), 5 + 10 * (i / 10)), colors[i].Bytes()) << "square " << i;
    }
    return Counts().vertex_bytes - before;
  };
  const size_t whole = 100 * 4 * sizeof(Vertex);
  EXPECT_GE(sent(), whole);
  EXPECT_EQ(sent(), 0u);
  EXPECT_EQ(Graphics::DrawCallCount(), 1);

  // A few squares that change in every frame, as a hint's pulse does, near both ends of the list and in between:
  // each frame's buffer is built from the last one's, so a square changed one frame and not the next must still show.
  const auto paint = [&](int square, Color color) {
    colors[square] = color;
    squares[square]->color = color;
  };
  for (int frame = 0; frame < 24; ++frame) {
    SCOPED_TRACE(frame);
    paint(frame % 3 == 0 ? 1 : 98, frame % 2 ? kBlue : kRed);
    paint(50, frame % 2 ? kRed : kBlue);
    if (frame == 10) paint(20, kBlue);
    const size_t bytes = sent();
    EXPECT_GT(bytes, 0u);
    EXPECT_LE(bytes, whole / 4);
  }
  EXPECT_EQ(sent(), 0u);

  // Where most of them change, the whole list goes as before.
  for (int i = 0; i < 100; ++i) paint(i, kBlue);
  EXPECT_EQ(sent(), whole);
}

TEST_F(PixelsTest, InstancesDrawnInTwoPassesEachTakeTheirModelsWithoutTheLayoutPointedAnew) {
  // One mesh and material, three instances seen by each camera: two passes, each with its own models.
  SeeTheInterfaceFromASecondCamera();
  const Ref<Material> shared = New<Material>(Shader::kUnlit);
  const Ref<Mesh> quad = Mesh::Quad();
  for (int i = 0; i < 6; ++i) {
    const Ref<MeshRenderer> square = Shape(quad, Shader::kUnlit);
    square->SetMaterial(shared);
    square->GetTransform().SetLocalScale(Vector3(8));
    square->GetTransform().SetPosition({i % 3 * 30.0f - 30, i < 3 ? 20.0f : -20.0f, 0});
    if (i >= 3) square->GetSceneObject().SetLayer(Layers::kUI);
  }
  Frames(3);
  const Image shot = Shot();
  EXPECT_EQ(Graphics::DrawCallCount(), 2);
  for (int i = 0; i < 6; ++i) EXPECT_THAT(shot.At(i % 3 * 30 + 20, i < 3 ? 30 : 70), Looks("#FFF")) << i;
  EXPECT_THAT(shot.At(35, 30), Looks("#000"));
  // Each pass its target, clearing and two draws' worth of state; pointing a layout at another pass's models would
  // add a buffer and four columns in each pass.
  EXPECT_LE(DriverCalls(), 20u);
}

TEST_F(PixelsTest, MeshesDrawnOnceTakeTheirModelsFromTheBufferOfModelsInTheirOwnPlaces) {
  // Three meshes of one material, each drawn once, between two that recur: each takes its own model.
  const Ref<Material> shared = New<Material>(Shader::kUnlit);
  const Ref<Mesh> recurring = Mesh::Quad();
  std::vector<Ref<MeshRenderer>> squares;
  for (int i = 0; i < 5; ++i) {
    const Ref<MeshRenderer> square = Shape(i % 4 == 0 ? recurring : Mesh::Quad(), Shader::kUnlit);
    square->SetMaterial(shared);
    square->GetTransform().SetLocalScale(Vector3(8));
    square->GetTransform().SetPosition({i % 3 * 30.0f - 30, i < 3 ? 20.0f : -20.0f, 0});
    squares.push_back(square);
  }
  Frames(3);
  Image shot = Shot();
  EXPECT_EQ(Graphics::DrawCallCount(), 4);
  // The picture's rows run up from the bottom.
  for (int i = 0; i < 5; ++i) EXPECT_THAT(shot.At(i % 3 * 30 + 20, i < 3 ? 70 : 30), Looks("#FFF")) << i;
  EXPECT_THAT(shot.At(35, 70), Looks("#000"));
  EXPECT_THAT(shot.At(80, 30), Looks("#000"));
  // The target, clearing, the program and its colour, and a layout and a draw for each; a model set for each draw of
  // one would add four calls to each of them.
  EXPECT_LE(DriverCalls(), 16u);

  squares[1]->GetTransform().SetPosition({30, -20, 0});
  shot = Shot();
  EXPECT_THAT(shot.At(50, 70), Looks("#000"));
  EXPECT_THAT(shot.At(80, 30), Looks("#FFF"));
  EXPECT_THAT(shot.At(20, 70), Looks("#FFF"));
  EXPECT_THAT(shot.At(80, 70), Looks("#FFF"));
}

TEST_F(PixelsTest, AMeshAtTheOriginBetweenSpritesTakesTheModelThatTheDriverHolds) {
  // Sprites, whose vertices are in the world, and meshes at the origin by turns: all take the same model.
  const Ref<Mesh> corner = Mesh::Quad();
  corner->SetVertices({{10, 10, 0}, {10, 20, 0}, {20, 20, 0}, {20, 10, 0}});
  for (int i = 0; i < 3; ++i) {
    Square(kRed, {-30.0f + static_cast<float>(i) * 5, -30, 0})->SetSortingOrder(2 * i);
    const Ref<MeshRenderer> shape = Shape(i == 1 ? Mesh::Quad() : corner, Shader::kUnlit);
    shape->GetTransform().SetLocalScale(Vector3(1));
    shape->SetSortingOrder(2 * i + 1);
  }
  Frames(3);
  const Image shot = Shot();
  EXPECT_THAT(shot.At(65, 65), Looks("#FFF"));
  EXPECT_THAT(shot.At(10, 25), Looks("#F00"));
  // Setting the model again after each mesh would add four calls for each sprite after it.
  EXPECT_LE(DriverCalls(), 24u);
}

TEST_F(PixelsTest, SpritesOfOneMaterialTakeEachTheirOwnTextureWhereTheyCannotJoin) {
  // Overlapping and alternating, so each is a draw of its own that changes only the texture of the one before.
  const Ref<Sprite> green = New<Sprite>(New<Texture>(Image(1, 1, kGreen.Bytes())), Rect(), Vector2(0.5f), 0.05f);
  const Ref<Sprite> blue = New<Sprite>(New<Texture>(Image(1, 1, kBlue.Bytes())), Rect(), Vector2(0.5f), 0.05f);
  for (int i = 0; i < 6; ++i) {
    const auto square = Square(Color::White(), {i * 10.0f - 30, 0, 0});
    square->SetSortingOrder(i);
    if (i % 3 != 0) square->sprite = i % 3 == 1 ? green : blue;
  }
  const Image shot = Shot();
  EXPECT_EQ(Graphics::DrawCallCount(), 6);
  for (int i = 0; i < 6; ++i) {
    const char* expected = i % 3 == 0 ? "#FFF" : i % 3 == 1 ? "#0F0" : "#00F";
    EXPECT_THAT(shot.At(i * 10 + 15, 50), Looks(expected)) << i;
  }
}

TEST_F(PixelsTest, MixedSpritesAreBatchedByTextureUnlessTheyOverlap) {
  const Ref<Sprite> other = New<Sprite>(New<Texture>(Image(1, 1, kGreen.Bytes())), Rect(), Vector2(0.5f), 0.05f);
  for (int i = 0; i < 24; ++i) {
    const auto square = Square(Color::White(), {i % 5 * 20 - 40, i / 5 * 20 - 40, 0});
    if (i % 2 == 1) square->sprite = other;
  }
  EXPECT_THAT(Shot().At(30, 10), Looks("#0F0"));
  EXPECT_THAT(Shot().At(50, 10), Looks("#FFF"));
  EXPECT_EQ(Graphics::DrawCallCount(), 2);
  Square(kRed, {-20, -40, 0});
  EXPECT_THAT(Shot().At(30, 10), Looks("#F00"));
  EXPECT_EQ(Graphics::DrawCallCount(), 3);
}

TEST_F(PixelsTest, WildNumbersAndDestroyedAssetsLeaveLaterFramesWhole) {
  for (const float wild : {0.0f, -1.0f, 3e38f, kInfinity, std::nanf("")}) {
    const auto eye = AddCamera();
    eye->depth = eye->orthographic_size = eye->far_clip_plane = wild;
    const auto square = Square({wild, wild, wild, wild}, Vector3(wild));
    square->sprite = New<Sprite>(Quarters(), Rect{wild, 0, wild, wild}, Vector2(wild), wild);
    const auto shape = Shape(Mesh::Cube(), Shader::kLit);
    shape->GetTransform().SetLocalScale(Vector3(wild));
    const auto line = Spawn<LineRenderer>();
    line->positions = {Vector3(wild), {}, {wild, 1, 0}};
    const auto overlay = Spawn<Overlay>();
    overlay->draw = [wild](DrawList& list) {
      list.PushClip({wild, 0, wild, wild});
      const TextLayout layout = LayOutText("a 中", {.size = wild, .underline = true}, {.box = Vector2(wild)});
      TextGeometry(layout, wild, {.outline_width = wild}).Submit(list);
    };
    Frames();
    square->sprite->texture->Destroy();
    shape->GetMaterial()->Destroy();
    shape->GetComponent<MeshFilter>()->mesh->Destroy();
    Frames();
    for (const Ref<Component>& each : std::vector<Ref<Component>>{eye, square, shape, line, overlay}) each->Destroy();
  }
  Frames();
  Square(kRed);
  EXPECT_THAT(Middle(), Looks("#F00"));
}
// Values that reach shaders from outside the material: property blocks, keywords and the global values.

TEST_F(PixelsTest, APropertyBlockStandsInFrontOfTheSharedMaterial) {
  const Ref<Material> shared = New<Material>();
  const auto plain = Square(Color::White(), {-20, 0, 0});
  const auto blocked = Square(Color::White(), {20, 0, 0});
  plain->SetSharedMaterial(shared);
  blocked->SetSharedMaterial(shared);
  const Ref<MaterialPropertyBlock> block = New<MaterialPropertyBlock>();
  block->SetColor("_Color", kGreen);
  blocked->SetPropertyBlock(block.Get());
  // The renderer keeps a copy: a later change to the block is not seen until it is given again.
  block->SetColor("_Color", kBlue);
  shared->SetMainColor(kRed);
  const Image shot = Shot();
  EXPECT_THAT(shot.At(30, 50), Looks("#F00"));
  EXPECT_THAT(shot.At(70, 50), Looks("#0F0"));
  EXPECT_EQ(Graphics::DrawCallCount(), 2);

  blocked->SetPropertyBlock(New<MaterialPropertyBlock>().Get());
  EXPECT_THAT(Shot().At(70, 50), Looks("#F00"));
  EXPECT_EQ(Graphics::DrawCallCount(), 1);
}

TEST_F(PixelsTest, MeshesWhosePaintsDifferOnlyInTheirColourAreOneDrawOfInstancesEachInItsOwn) {
  // Apart on one row: the material's colour, two blocks' and another material's, alike but for its colour.
  const Ref<Material> shared = New<Material>(Shader::kUnlit);
  shared->SetMainColor(kRed);
  const Ref<Material> alike = shared->Copy();
  alike->SetMainColor(kBlue);
  const Ref<Mesh> quad = Mesh::Quad();
  const std::vector<std::optional<Color>> blocks = {std::nullopt, kGreen, Color(1, 1, 0, 1), std::nullopt};
  std::vector<Ref<MeshRenderer>> shapes;
  for (size_t i = 0; i < blocks.size(); ++i) {
    const Ref<MeshRenderer> shape = Shape(quad, Shader::kUnlit);
    shape->SetSharedMaterial(i == 3 ? alike : shared);
    shape->GetTransform().SetLocalScale(Vector3(10));
    shape->GetTransform().SetPosition({static_cast<float>(i) * 20 - 30, 0, 0});
    if (blocks[i]) {
      const Ref<MaterialPropertyBlock> block = New<MaterialPropertyBlock>();
      block->SetColor("_Color", *blocks[i]);
      shape->SetPropertyBlock(block.Get());
    }
    shapes.push_back(shape);
  }
  const auto expect_row = [&](int draws, const std::vector<std::string>& colors) {
    const Image shot = Shot();
    EXPECT_EQ(Graphics::DrawCallCount(), draws);
    for (size_t i = 0; i < colors.size(); ++i) {
      EXPECT_THAT(shot.At(static_cast<int>(i) * 20 + 20, 50), Looks(colors[i])) << i;
    }
  };
  Frames(3);
  expect_row(1, {"#F00", "#0F0", "#FF0", "#00F"});

  // A block that gives another value too, which the program reads as it is, draws apart; the others still join, and
  // a block's colour changed shows at once.
  const Ref<MaterialPropertyBlock> block = New<MaterialPropertyBlock>();
  block->SetColor("_Color", kBlue);
  block->SetVector("_MainTex_Tiling", {0, 0, 0, 0});
  shapes[1]->SetPropertyBlock(block.Get());
  block->Clear();
  block->SetColor("_Color", Color::White());
  shapes[2]->SetPropertyBlock(block.Get());
  expect_row(2, {"#F00", "#00F", "#FFF", "#00F"});
}

// An instance whose block and material give no colour takes the global one, as a uniform would.
TEST_F(PixelsTest, AnInstanceThatIsGivenNoColourTakesTheGlobalOne) {
  const Ref<Material> plain = New<Material>(Shader::kUnlit);
  const Ref<Material> red = plain->Copy();
  red->SetMainColor(kRed);
  const Ref<Mesh> quad = Mesh::Quad();
  for (const auto& [x, material] : {std::pair(-25.0f, plain), std::pair(25.0f, red)}) {
    const Ref<MeshRenderer> shape = Shape(quad, Shader::kUnlit);
    shape->SetSharedMaterial(material);
    shape->GetTransform().SetPosition({x, 0, 0});
  }
  Shader::Globals().SetColor("_Color", kGreen);
  const Image shot = Shot();
  Shader::Globals().Clear();
  EXPECT_EQ(Graphics::DrawCallCount(), 1);
  EXPECT_THAT(shot.At(25, 50), Looks("#0F0"));
  EXPECT_THAT(shot.At(75, 50), Looks("#F00"));
}

TEST_F(PixelsTest, InstancesOfAShaderThatReadsTheColourAsItPlacesThemAreDrawnEachWithItsOwn) {
  const Ref<Mesh> quad = Mesh::Quad();
  const Ref<Material> shared = New<Material>("Test/ColorMoves");
  for (const auto [x, color] : {std::pair(-30.0f, Color(0, 0, 1, 1)), std::pair(0.0f, Color(1, 0, 1, 1))}) {
    const Ref<MeshRenderer> shape = Shape(quad, Shader::kUnlit);
    shape->SetSharedMaterial(shared);
    shape->GetTransform().SetLocalScale(Vector3(10));
    shape->GetTransform().SetPosition({x, 0, 0});
    const Ref<MaterialPropertyBlock> block = New<MaterialPropertyBlock>();
    block->SetColor("_Color", color);
    shape->SetPropertyBlock(block.Get());
  }
  const Image shot = Shot();
  EXPECT_EQ(Graphics::DrawCallCount(), 1);
  EXPECT_THAT(shot.At(20, 50), Looks("#00F"));
  // Moved right by 10 units, where the first stays.
  EXPECT_THAT(shot.At(58, 50), Looks("#F0F"));
  EXPECT_THAT(shot.At(47, 50), Looks("#000"));
}

TEST_F(PixelsTest, AKeywordIsOnWhereTheMaterialOrTheGlobalsEnableIt) {
  const Ref<Mesh> mesh = Mesh::Quad();
  mesh->SetUvs(3, std::vector(4, Vector2(1)));
  const Ref<Material> material = Shape(mesh, "Test/Values")->GetMaterial();
  Shape(mesh, "Test/Values")->GetTransform().SetPosition({30, 0, 0});
  const auto blue = [this] {
    const Image shot = Shot();
    return std::pair(shot.At(50, 50)[2] > 250, shot.At(80, 50)[2] > 250);
  };
  material->EnableKeyword("BLUE");
  EXPECT_EQ(blue(), std::pair(true, false));
  Shader::Globals().EnableKeyword("BLUE");
  material->DisableKeyword("BLUE");
  EXPECT_EQ(blue(), std::pair(true, true));
  Shader::Globals().DisableKeyword("BLUE");
  EXPECT_EQ(blue(), std::pair(false, false));
}

TEST_F(PixelsTest, AGlobalValueOutranksTheScenesLight) {
  Shape(Mesh::Cube(), Shader::kLit, kGreen);
  Spawn<Light>()->intensity = 0.25f;
  EXPECT_THAT(Middle(), Looks("#00C000"));
  Shader::Globals().SetColor("_LightColor", Color::Black());
  EXPECT_THAT(Middle(), Looks("#008000"));
}

TEST_F(PixelsTest, APlanarShadowFallsOnceAlongTheLightOntoItsPlane) {
  // From above, with the world's z up the screen: the cube floats 30 to 50 units over the plane y = 0.
  camera->GetTransform().SetPosition({0, 100, 0});
  camera->GetTransform().SetEulerAngles({90, 0, 0});
  const auto cube = Shape(Mesh::Cube(), Shader::kUnlit, kRed);
  cube->GetTransform().SetPosition({0, 40, 0});
  const auto shadow = Shape(Mesh::Cube(), Shader::kPlanarShadow);
  shadow->GetTransform().SetPosition({0, 40, 0});

  PlanarShadowValues values{.light_direction = Normalized(Vector3(1, -1, 0)), .shadow_color = {1, 1, 1, 0.5f}};
  values.WriteTo(Shader::Globals());
  const auto row = [this] {
    const Image shot = Shot();
    std::string seen;
    for (const int x : {50, 65, 80, 95}) seen += shot.At(x, 50)[1] > 200 ? 'x' : shot.At(x, 50)[1] > 100 ? 's' : '.';
    return seen;
  };
  // The cube's faces overlap in its shadow, which still covers each pixel once.
  EXPECT_THAT(Shot().At(80, 50), Looks("#808080"));
  EXPECT_EQ(row(), "..ss");
  values.world_to_ground = Compose({0, -20, 0}, Quaternion(), Vector3(1));
  values.ground_to_world = Compose({0, 20, 0}, Quaternion(), Vector3(1));
  values.WriteTo(Shader::Globals());
  EXPECT_EQ(row(), ".ss.");

  // The material's own values come first; a solid surface in front hides the shadow.
  values = {.light_direction = {0, -1, 0}, .shadow_color = {1, 1, 1, 0.5f}};
  values.WriteTo(*shadow->GetMaterial());
  EXPECT_THAT(Shot().At(50, 50), Looks("#F00"));
  EXPECT_EQ(row(), "....");
  values = {.intensity = 1, .light_direction = Normalized(Vector3(1, -1, 0)), .shadow_color = {1, 1, 1, 0.5f}};
  values.WriteTo(*shadow->GetMaterial());
  EXPECT_EQ(row(), "....");
  values.intensity = 0;
  values.WriteTo(*shadow->GetMaterial());
  EXPECT_EQ(row(), "..ss");
}

TEST_F(PixelsTest, AMeshIsDrawnOnceWithEachOfItsMaterials) {
  camera->GetTransform().SetPosition({0, 100, 0});
  camera->GetTransform().SetEulerAngles({90, 0, 0});
  const auto cube = Shape(Mesh::Cube(), Shader::kUnlit, kRed);
  cube->GetTransform().SetPosition({0, 40, 0});
  const Ref<Material> shadow = New<Material>(Shader::kPlanarShadow);
  PlanarShadowValues{.light_direction = Normalized(Vector3(1, -1, 0)), .shadow_color = kBlue}.WriteTo(*shadow);
  cube->SetSharedMaterials({cube->SharedMaterial(), shadow});
  // A solid ground, drawn after the nearer cube: the blended shadow still comes after it.
  const auto ground = Shape(Mesh::Cube(), Shader::kUnlit);
  ground->GetTransform().SetLocalScale({200, 1, 200});
  ground->GetTransform().SetPosition({0, -0.5f, 0});
  EXPECT_THAT(Shot().At(50, 50), Looks("#F00"));
  EXPECT_THAT(Shot().At(80, 50), Looks("#00F"));
  cube->SetSharedMaterials({cube->SharedMaterial()});
  EXPECT_THAT(Shot().At(80, 50), Looks("#FFF"));
}

TEST_F(PixelsTest, AScenesLightingFogsSolidsByEachModeAndLightsThemByItsAmbient) {
  Shape(Mesh::Cube(), Shader::kUnlit, kGreen);
  const auto lighting = Spawn<SceneLighting>();
  // The cube's face is 90 units away, where each fog takes half.
  for (const auto& [mode, density] : {std::pair(FogMode::Linear, 0.0f),
                                      {FogMode::Exponential, std::log(2.0f) / 90},
                                      {FogMode::ExponentialSquared, std::sqrt(std::log(2.0f)) / 90}}) {
    lighting->settings = {
        .fog = true, .fog_mode = mode, .fog_color = kBlue, .fog_end_distance = 180, .fog_density = density};
    lighting->Apply();
    EXPECT_THAT(Middle(), Looks("#008080")) << static_cast<int>(mode);
  }
  lighting->settings = {.ambient_light = {1, 0.5f, 1, 1}, .ambient_equator_color = {0.5f, 1, 1, 1}};
  lighting->SetEnabled(false);
  lighting->SetEnabled(true);
  // Its face looks sideways, at the equator.
  Shape(Mesh::Cube(), Shader::kLit, Color::White())->GetTransform().SetPosition({0, 0, -20});
  EXPECT_THAT(Middle(), Looks("#8080FF"));
}

// Render textures drawn on demand, in their formats and with or without depths, and the screen read back.

TEST_F(PixelsTest, ACameraThatIsOffDrawsIntoItsTextureOnlyWhenAsked) {
  const auto eye = AddCamera();
  eye->GetTransform().SetPosition({1000, 0, -100});
  eye->target_texture = RenderTexture::GetTemporary(20, 20, 24);
  eye->SetEnabled(false);
  const auto square = Square(kRed, {1000, 0, 0});
  eye->Render();
  EXPECT_THAT(Graphics::Read(*eye->target_texture).At(10, 10), Looks("#F00"));
  square->color = kGreen;
  Frames(2);
  EXPECT_THAT(Graphics::Read(*eye->target_texture).At(10, 10), Looks("#F00"));
  eye->Render();
  EXPECT_THAT(Graphics::Read(*eye->target_texture).At(10, 10), Looks("#0F0"));
}

TEST_F(PixelsTest, APictureDrawnIntoOneNewTargetIsBoundAgainForTheNext) {
  // Making a render texture ready to draw into leaves it bound where the last draw's picture was.
  const auto eye = AddCamera();
  eye->GetTransform().SetPosition({1000, 0, -100});
  eye->SetEnabled(false);
  Square(Color::White(), {1000, 0, 0})->sprite =
      New<Sprite>(New<Texture>(Image(1, 1, kGreen.Bytes())), Rect(), Vector2(0.5f), 0.05f);
  const std::array targets = {New<RenderTexture>(20, 20), New<RenderTexture>(20, 20)};
  for (const Ref<RenderTexture>& target : targets) {
    eye->target_texture = target;
    eye->Render();
  }
  for (const Ref<RenderTexture>& target : targets) EXPECT_THAT(Graphics::Read(*target).At(10, 10), Looks("#0F0"));
}

TEST_F(PixelsTest, PassesInARowIntoOneTargetBindItOnceAndAReadInBetweenBindsItAgain) {
  Square(kRed);
  Frames(2);
  const uint64_t alone = DriverCalls();
  // An overlay that draws nothing and has no depths to clear costs the driver nothing.
  const auto overlay = AddCamera();
  overlay->culling_mask = 0;
  overlay->clear = CameraClear::Depth;
  overlay->depth = 1;
  EXPECT_THAT(Shot().At(50, 50), Looks("#F00"));
  Frames(2);
  EXPECT_EQ(DriverCalls(), alone);

  // Drawn on demand into one texture twice, with the screen read between.
  const auto eye = AddCamera();
  eye->GetTransform().SetPosition({1000, 0, -100});
  eye->target_texture = New<RenderTexture>(20, 20);
  eye->SetEnabled(false);
  const auto square = Square(kRed, {1000, 0, 0});
  eye->Render();
  EXPECT_THAT(Graphics::ReadScreen().At(50, 50), Looks("#F00"));
  square->color = kGreen;
  eye->Render();
  EXPECT_THAT(Graphics::Read(*eye->target_texture).At(10, 10), Looks("#0F0"));
  EXPECT_THAT(Graphics::ReadScreen().At(50, 50), Looks("#F00"));
}

TEST_F(PixelsTest, ARenderTextureWithoutDepthsLetsTheLaterSolidWin) {
  const auto eye = AddCamera();
  eye->GetTransform().SetPosition({1000, 0, -100});
  Shape(Mesh::Cube(), Shader::kUnlit, kRed)->GetTransform().SetPosition({1000, 0, -20});
  Shape(Mesh::Cube(), Shader::kUnlit, kGreen)->GetTransform().SetPosition({1000, 0, 20});
  for (const auto& [depth, expected] : {std::pair(24, "#F00"), {16, "#F00"}, {0, "#0F0"}}) {
    eye->target_texture = New<RenderTexture>(20, 20, depth);
    eye->Render();
    EXPECT_THAT(Graphics::Read(*eye->target_texture).At(10, 10), Looks(expected)) << depth;
  }
}

// Where the device has no floating colour buffers, both textures are kept as ARGB32, which keeps its alpha.
TEST_F(PixelsTest, FloatingRenderTexturesKeepTheirColoursAndOnlyOneOfThemItsAlpha) {
  const bool floats = Graphics::SupportsFormat(RenderTextureFormat::ARGBHalf);
  const auto eye = AddCamera();
  eye->GetTransform().SetPosition({1000, 0, -100});
  eye->background_color = Color::Clear();
  Square(kRed.WithAlpha(0.5f), {1000, 0, 0});
  for (const auto& [format, expected] :
       {std::pair(RenderTextureFormat::ARGBHalf, "#FF000080"), {RenderTextureFormat::RGB111110Float, "#800000FF"}}) {
    eye->target_texture = New<RenderTexture>(40, 40, 0, format);
    EXPECT_EQ(eye->target_texture->Format(), floats ? format : RenderTextureFormat::ARGB32);
    const bool keeps_alpha = eye->target_texture->Format() != RenderTextureFormat::RGB111110Float;
    eye->Render();
    const Image read = Graphics::Read(*eye->target_texture);
    EXPECT_THAT(read.At(20, 20), Looks(keeps_alpha ? "#FF000080" : expected));
    EXPECT_THAT(read.At(1, 1), Looks(keeps_alpha ? "#00000000" : "#000000FF"));
    // Shown on the screen, it is drawn as any texture is.
    const auto shown = Square(Color::White());
    shown->sprite = New<Sprite>(eye->target_texture, Rect(), Vector2(0.5f), 0.4f);
    EXPECT_THAT(Middle(), Looks("#800000"));
    shown->Destroy();
  }
}

class ScreenGrab : public Component {
 public:
  Routine Grab() {
    co_yield WaitForEndOfFrame();
    Graphics::ReadPixels(*into, {48, 48, 4, 4}, {1, 1});
  }

  Ref<Texture> into = New<Texture>(Image(6, 6, Color::White().Bytes()));
};

TEST_F(PixelsTest, AnEndOfFrameRoutineReadsThePictureOfItsOwnFrame) {
  const auto square = Square(kRed);
  Frames();
  square->color = kGreen;
  const auto grab = Spawn<ScreenGrab>();
  grab->StartRoutine(grab->Grab());
  EXPECT_THAT(Graphics::ReadScreen({48, 48, 4, 4}).At(0, 0), Looks("#F00"));
  Frames();
  EXPECT_THAT(Pixel(grab->into->GetPixel(2, 2).Bytes()), Looks("#0F0"));
  EXPECT_THAT(Pixel(grab->into->GetPixel(0, 5).Bytes()), Looks("#FFF"));
  Graphics::ReadPixels(*grab->into, {98, 0, 4, 4}, {0, 0});
  EXPECT_THAT(Pixel(grab->into->GetPixel(3, 0).Bytes()), Looks("#000"));
}

}  // namespace
}  // namespace dusk

namespace dusk {
namespace {

TEST_F(PixelsTest, PostProcessingGradesTheCamerasPictureByThePipelinesSettings) {
  Square(kRed);
  Square({0.5f, 0.5f, 0.5f, 1}, {30, 0, 0});
  const Ref<CameraPipelineData> data = CameraPipelineData::Of(*camera);
  EXPECT_THAT(Middle(), Looks("#F00"));
  data->render_post_processing = true;
  // The default tone curve rolls full red off to 80% and mid grey up a little; black stays black.
  EXPECT_THAT(Middle(), Looks("#CD0000"));
  EXPECT_THAT(Shot().At(80, 50), Looks("#9D9D9D"));
  EXPECT_THAT(Shot().At(5, 5), Looks("#000"));

  const Ref<RenderPipelineAsset> asset = New<RenderPipelineAsset>();
  asset->color_grading = {.saturation = -1, .tonemapping = Tonemapping::None};
  GraphicsSettings::SetRenderPipeline(asset);
  EXPECT_THAT(Middle(), Looks("#363636"));
  asset->color_grading = {.post_exposure = -1, .color_filter = {1, 0.5f, 1, 1}, .tonemapping = Tonemapping::None};
  EXPECT_THAT(Shot().At(80, 50), Looks("#402040"));
  data->render_post_processing = false;
  EXPECT_THAT(Middle(), Looks("#F00"));
}

TEST_F(PixelsTest, AStackDrawsItsOverlaysIntoTheBaseCamerasPictureAndOnlyThere) {
  camera->culling_mask = Layers::MaskOf(Layers::kDefault);
  Square(kRed);
  Square(kGreen, {30, 0, 0})->GetSceneObject().SetLayer(Layers::kUI);
  const auto overlay = AddCamera();
  overlay->culling_mask = Layers::MaskOf(Layers::kUI);
  overlay->background_color = kBlue;  // An overlay's own clear is left aside.
  const Ref<CameraPipelineData> overlay_data = CameraPipelineData::Of(*overlay);
  overlay_data->render_type = CameraRenderType::Overlay;
  EXPECT_THAT(Shot().At(80, 50), Looks("#000"));

  const Ref<CameraPipelineData> base = CameraPipelineData::Of(*camera);
  base->camera_stack = {overlay, camera};  // The base itself in its own stack is skipped.
  EXPECT_THAT(Shot().At(50, 50), Looks("#F00"));
  EXPECT_THAT(Shot().At(80, 50), Looks("#0F0"));
  EXPECT_THAT(Shot().At(5, 5), Looks("#000"));

  // The base's grading comes before the overlays draw.
  base->render_post_processing = true;
  EXPECT_THAT(Shot().At(50, 50), Looks("#CD0000"));
  EXPECT_THAT(Shot().At(80, 50), Looks("#0F0"));

  // Into a texture too, at the base's size.
  const Ref<RenderTexture> texture = New<RenderTexture>(100, 100);
  camera->target_texture = texture;
  Frames();
  EXPECT_THAT(Graphics::Read(*texture).At(80, 50), Looks("#0F0"));
  EXPECT_THAT(Shot().At(80, 50), Looks("#000"));

  overlay->SetEnabled(false);
  Frames();
  EXPECT_THAT(Graphics::Read(*texture).At(80, 50), Looks("#000"));
}

TEST_F(PixelsTest, AnOverlayInAStackClearsTheDepthsBelowItUnlessToldNotTo) {
  camera->culling_mask = Layers::MaskOf(Layers::kDefault);
  Shape(Mesh::Cube(), Shader::kUnlit, kGreen);
  Square(kRed, {0, 0, 30})->GetSceneObject().SetLayer(Layers::kUI);
  const auto overlay = AddCamera();
  overlay->culling_mask = Layers::MaskOf(Layers::kUI);
  CameraPipelineData::Of(*overlay)->render_type = CameraRenderType::Overlay;
  CameraPipelineData::Of(*camera)->camera_stack = {overlay};
  EXPECT_THAT(Middle(), Looks("#F00"));
  CameraPipelineData::Of(*overlay)->clear_depth = false;
  EXPECT_THAT(Middle(), Looks("#0F0"));
}

TEST_F(PixelsTest, TheDepthTextureHoldsTheNearestSolidsWhenThePipelineAsksForIt) {
  const auto quad = Shape(Mesh::Quad(), Shader::kUnlit, kGreen);
  Square(kBlue, {-30, 0, -50});  // Blended: it leaves no depth.
  const Ref<CameraPipelineData> data = CameraPipelineData::Of(*camera);
  const Ref<RenderPipelineAsset> asset = New<RenderPipelineAsset>();
  GraphicsSettings::SetRenderPipeline(asset);
  Frames();
  EXPECT_FALSE(data->DepthTexture());

  asset->supports_camera_depth_texture = true;
  Frames();
  ASSERT_TRUE(data->DepthTexture());
  const Image depths = Graphics::Read(*data->DepthTexture());
  // The quad lies 100 units away, with the near plane at 0.3 and the far one at 1000.
  EXPECT_NEAR(CameraPipelineData::DepthOf(depths.At(50, 50)), (100 - 0.3f) / 999.7f, 1e-4f);
  EXPECT_EQ(CameraPipelineData::DepthOf(depths.At(20, 50)), 1);
  EXPECT_EQ(CameraPipelineData::DepthOf(depths.At(5, 5)), 1);

  // A blended shader in front reads the distance of the solid behind it.
  const auto reader = Square(kRed, {0, 0, -20});
  reader->SetMaterial(New<Material>("Test/Depth"));
  reader->GetTransform().SetLocalScale({3, 1, 1});
  EXPECT_THAT(Middle(), Looks("#800000"));
  EXPECT_THAT(Shot().At(75, 50), Looks("#F00"));

  data->requires_depth_texture = false;
  EXPECT_THAT(Middle(), Looks("#F00"));
  data->requires_depth_texture = true;
  quad->GetTransform().SetPosition({0, 0, 50});
  EXPECT_THAT(Middle(), Looks("#BF0000"));
  quad->GetTransform().SetPosition({0, 0, -60});
  EXPECT_THAT(Middle(), Looks("#0F0"));
}

}  // namespace
}  // namespace dusk
