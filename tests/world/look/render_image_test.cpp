#include "world/look/render_image.h"

#include "engine/assets/asset_package.h"
#include "engine/core/system/files.h"
#include "engine/render/graphics.h"
#include "engine/render/render_pipeline.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/toolkit/picture_widgets.h"
#include "engine/ui/toolkit/widget_stage.h"
#include "support/world_test.h"
#include "world/look/day_night.h"

namespace dusk::world {
namespace {

class RenderImageUv : public WorldTest {
 protected:
  RenderImageUv() : WorldTest({RegisterWorldLookTypes}) {}

  /// An image of that size showing the part `area` (in pixels from the bottom left) of a texture.
  static Ref<ImageWidget> ImageOf(Vector2 size, Vector2Int texture, Rect area = {}, Vector4 border = {}) {
    const auto image = New<ImageWidget>();
    image->SetSize(size);
    const auto sprite = New<Sprite>(New<Texture>(texture.x, texture.y), area);
    sprite->border = border;
    image->Part().sprite = sprite;
    return image;
  }
};

TEST_F(RenderImageUv, APartOfAnImageMapsToThatPartOfItsPicture) {
  struct Case {
    const char* what;
    Ref<ImageWidget> image;
    Rect part;
    Rect uv;
  };
  const Case cases[] = {
      {"the middle", ImageOf({200, 100}, {100, 50}), {50, 25, 100, 50}, {0.25f, 0.25f, 0.5f, 0.5f}},
      // The image's y runs down and the texture's up: the top left quarter is the upper left of the picture.
      {"the top left", ImageOf({200, 100}, {100, 50}), {0, 0, 100, 50}, {0, 0.5f, 0.5f, 0.5f}},
      {"from an atlas", ImageOf({100, 100}, {200, 100}, {100, 0, 100, 100}), {0, 0, 100, 100}, {0.5f, 0, 0.5f, 1}},
      {"clipped to the image", ImageOf({100, 100}, {100, 100}), {-50, -50, 100, 100}, {0, 0.5f, 0.5f, 0.5f}},
      // Sliced: the borders keep their 10 pixels, so only the middle 80 units map onto the middle third.
      {"the sliced middle",
       ImageOf({100, 100}, {30, 30}, {}, {10, 10, 10, 10}),
       {10, 10, 80, 80},
       {1 / 3.0f, 1 / 3.0f, 1 / 3.0f, 1 / 3.0f}},
      {"a sliced corner of the middle",
       ImageOf({100, 100}, {30, 30}, {}, {10, 10, 10, 10}),
       {50, 10, 40, 40},
       {0.5f, 0.5f, 1 / 6.0f, 1 / 6.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::array<Vector2, 4> uv{};
    const Rect got = RenderImage::GetImageUvRect(*c.image, c.part, uv);
    EXPECT_NEAR(got.x, c.uv.x, 1e-5f);
    EXPECT_NEAR(got.y, c.uv.y, 1e-5f);
    EXPECT_NEAR(got.width, c.uv.width, 1e-5f);
    EXPECT_NEAR(got.height, c.uv.height, 1e-5f);
    // From the bottom left, clockwise.
    const std::array<Vector2, 4> corners = {got.Min(), Vector2{got.x, got.Max().y}, got.Max(),
                                            Vector2{got.Max().x, got.y}};
    EXPECT_EQ(uv, corners);
  }
}

/// Draws nothing, and can draw into every format.
class FloatDevice final : public GraphicsDevice {
 public:
  void Draw(const RenderPass&) override {}
  Image Read(const RenderTexture*) override { return {}; }
  void EndFrame() override {}
  bool Supports(RenderTextureFormat) const override { return true; }
};

/// Counts its renders.
class CountedImage final : public RenderImage {
 public:
  static Ref<CountedImage> Create(GraphWidget& holder) {
    const Ref<CountedImage> image = new CountedImage(holder);
    image->SetUp("", "");
    return image;
  }
  void Render() override {
    ++renders;
    RenderImage::Render();
  }
  int renders = 0;

 private:
  explicit CountedImage(GraphWidget& holder) : RenderImage(holder, 0, 10, 1) {}
};

/// The default rig in the packages, and a holder of 40 x 20 on the stage.
class RenderImageRig : public WorldTest {
 protected:
  RenderImageRig() : WorldTest({RegisterWorldLookTypes}) {
    WriteFile(Folder() / "package/content/EffectUI/RenderTexture/RenderImageCamera.json",
              R"({"name": "Rig", "children": [
                  {"name": "Camera", "components": [{"type": "Camera"}]},
                  {"name": "RenderImage", "children": [{"name": "model_root"}, {"name": "background"}]}]})");
    Assets::Simulate();
    holder->SetSize({40, 20});
    WidgetStage::Root().AddChild(*holder);
  }
  ~RenderImageRig() override { Graphics::SetDevice(nullptr); }

  Ref<GraphWidget> holder = New<GraphWidget>();
};

TEST_F(RenderImageRig, AFadeLeavesTheRenderingAsItWas) {
  const Ref<CountedImage> image = CountedImage::Create(*holder);
  // On the stage it renders at once, then 16 times a second: here once in each frame of a tenth.
  EXPECT_EQ(image->renders, 1);
  Frames(10, 0.1f);
  EXPECT_EQ(image->renders, 11);
  // The image has no material of its own, so there is nothing to fade; the rendering goes on all the same.
  image->FadeToColor("_Color", Color::Clear(), 1);
  Frames(10, 0.1f);
  EXPECT_EQ(image->renders, 21);
  // A rate set while muted renders on, and so does it after a fade.
  image->SetMute(true);
  EXPECT_EQ(image->renders, 22);
  image->SetFps(10);
  image->FadeToColor("_Color", Color::Clear(), 1);
  Frames(10, 0.1f);
  EXPECT_EQ(image->renders, 32);
  // Stopped, it stays stopped.
  image->SetFps(0);
  image->FadeToColor("_Color", Color::Clear(), 1);
  Frames(10, 0.1f);
  EXPECT_EQ(image->renders, 32);
  image->Dispose();
}

TEST_F(RenderImageRig, ItsTextureHoldsFloatsOnlyBehindPostProcessing) {
  FloatDevice device;
  Graphics::SetDevice(&device);
  const Ref<RenderImage> plain = RenderImage::Create(*holder);
  ASSERT_TRUE(plain->Target());
  EXPECT_EQ(plain->Target()->Format(), RenderTextureFormat::ARGB32);
  EXPECT_EQ(plain->Target()->Depth(), 24);
  EXPECT_EQ(plain->Target()->Width(), 40);
  plain->Dispose();

  // The texture is made when the image first comes on the stage, so that the camera's data can be set before.
  holder->RemoveFromParent();
  const Ref<RenderImage> graded = RenderImage::Create(*holder);
  CameraPipelineData::Of(*graded->GetCamera())->render_post_processing = true;
  WidgetStage::Root().AddChild(*holder);
  ASSERT_TRUE(graded->Target());
  EXPECT_EQ(graded->Target()->Format(), RenderTextureFormat::RGB111110Float);
  graded->Dispose();
}

TEST_F(RenderImageRig, ACreateThatFailsLeavesNothingBehindAndNilPathsMeanTheDefaults) {
  WriteFile(Folder() / "package/content/EffectUI/Blind.json",
            R"({"name": "Blind", "children": [
                {"name": "RenderImage", "children": [{"name": "model_root"}, {"name": "background"}]}]})");
  Assets::Simulate();
  Scripts().Globals().Set("holder", holder);
  const auto objects = [] { return SceneManager::FindComponents<Transform>(/*include_inactive=*/true).size(); };
  const size_t before = objects();
  const std::pair<const char*, const char*> cases[] = {
      {"Native.RenderImage.Create(holder, nil, 'EffectUI/Blind')",
       "RenderImage.Create: cameraPath must name a rig that holds a camera, got the text \"EffectUI/Blind\""},
      {"Native.RenderImage.Create(holder, nil, nil, 'Default', 'Nowhere')",
       "hideLayer must name a layer, got the text \"Nowhere\""},
      {"Native.RenderImageRestoreLayer.Create(holder, nil, nil, 32)", "renderLayer must lie from 0 to 31, got 32"},
      {"Native.RenderImage.Create(holder, nil, nil, 0, 10, 1000)",
       "RenderImage.Create: quality must make a texture of at most 8192 a side, got 1000, which makes 40000 x 20000"},
      {"Native.RenderImage.Create(holder, nil, nil, 0, 10, 0)",
       "RenderImage.Create: quality must be more than 0, got 0"},
      {"Native.RenderImage.Create(holder, nil, nil, 'Default', 'Default', -1)", "quality must be more than 0, got -1"},
      {"Native.RenderImageRestoreLayer.Create(holder, nil, nil, 0, 10, -2^31)", "quality must be more than 0, got"},
      // A location that names nothing is refused by the call, and not logged by the loader out of its form.
      {"Native.RenderImage.Create(holder, 'Nope/Paint')",
       "RenderImage.Create: matPath must name a material, got the text \"Nope/Paint\""},
      {"Native.RenderImage.Create(holder, nil, 'Nope/Rig')",
       "RenderImage.Create: cameraPath must name a camera rig, got the text \"Nope/Rig\""},
      // One that names something other than a material is refused too, and so is a layer's name left out.
      {"Native.RenderImage.Create(holder, 'EffectUI/Blind')",
       "RenderImage.Create: matPath must name a material, got the text \"EffectUI/Blind\""},
      {"Native.RenderImageRestoreLayer.Create(holder, nil, nil, 'Default', nil)",
       "RenderImageRestoreLayer.Create: hideLayer must be a text, got nil"},
  };
  for (const auto& [source, complaint] : cases) {
    EXPECT_THAT(LuaError(source), testing::HasSubstr(complaint)) << source;
    EXPECT_EQ(TakeErrors(), "") << source;
    Frames();
    EXPECT_EQ(objects(), before) << source;
    EXPECT_FALSE(holder->GetContent()) << source;
  }
  EXPECT_EQ(Lua("image = Native.RenderImage.Create(holder, nil, nil); return image.Camera ~= nil"), Value(true));
  EXPECT_TRUE(holder->GetContent());
  Lua("image:Dispose(); image = nil");
}

TEST_F(RenderImageRig, TheLatestImageOfAHolderKeepsItsPlaceWhenAnEarlierOneOrARefusedOneGoes) {
  WriteFile(Folder() / "package/content/EffectUI/Blind.json",
            R"({"name": "Blind", "children": [
                {"name": "RenderImage", "children": [{"name": "model_root"}, {"name": "background"}]}]})");
  Assets::Simulate();
  const auto shown = [&] {
    const Ref<Widget> content = holder->GetContent();
    const auto* image = dynamic_cast<const ImageWidget*>(content.Get());
    return image ? image->Part().GetTexture() : nullptr;
  };
  const Ref<RenderImage> first = RenderImage::Create(*holder);
  const Ref<RenderImage> second = RenderImage::Create(*holder);
  ASSERT_TRUE(second->Target());
  EXPECT_EQ(shown(), second->Target());
  EXPECT_THROW(RenderImage::Create(*holder, "", "EffectUI/Blind", 0, 10, 1), BadValue);
  EXPECT_EQ(shown(), second->Target());
  first->Dispose();
  EXPECT_EQ(shown(), second->Target());
  second->Dispose();
  EXPECT_FALSE(holder->GetContent());
}

TEST_F(RenderImageRig, ADisposedImageShowsNoModel) {
  WriteFile(Folder() / "package/content/Models/Box.json", R"({"name": "Box", "children": [{"name": "Lid"}]})");
  Assets::Simulate();
  Scripts().Globals().Set("holder", holder);
  const auto objects = [] { return SceneManager::FindComponents<Transform>(/*include_inactive=*/true).size(); };
  const size_t before = objects();
  Lua("image = Native.RenderImage.Create(holder); image:Dispose()");
  EXPECT_THAT(LuaError("image:LoadModel('Models', 'Box')"),
              testing::HasSubstr("the object must be a render image that is not disposed of, got one that is"));
  Frames();
  EXPECT_EQ(objects(), before);
  EXPECT_EQ(Lua("return image.ModelRoot == nil and image.Camera == nil"), Value(true));
}

}  // namespace
}  // namespace dusk::world
