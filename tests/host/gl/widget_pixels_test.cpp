// Widgets drawn off screen and checked by their pixels. The screen is 100 x 100, half of the design resolution.

#include "engine/render/graphics.h"
#include "engine/render/renderers.h"
#include "engine/ui/toolkit/picture_widgets.h"
#include "engine/ui/toolkit/widget_package.h"
#include "engine/ui/toolkit/widget_stage.h"
#include "engine/ui/ui.h"
#include "host/gl/gl_window.h"
#include "support/world_test.h"

namespace dusk {
namespace {

// Rects are in design units, which the 200 to 100 ratio halves on screen: the circle of 80 units
// covers pixels 0 to 40, and its line of 10 units takes 5. Later children cover earlier ones, so
// the black strip, listed after the holder, must hide whatever the holder shows there.
constexpr const char* kPackage = R"({"components": {"Main": {"size": [200, 200], "pin": "fill", "children": [
  {"is": "graph", "color": "#00F"},
  {"is": "graph", "rect": [0, 0, 80, 80], "radius": 40, "color": "#F00", "lineWidth": 10, "lineColor": "#FFF"},
  {"rect": [100, 0, 40, 40], "clip": true, "alpha": 0.5, "children": [{"is": "graph", "rect": [0, 0, 100, 80], "color": "#0F0"}]},
  {"is": "image", "rect": [0, 100, 80, 80], "color": "#FF0", "fill": "Radial", "fillAmount": 0.25},
  {"is": "graph", "name": "holder", "rect": [100, 100, 100, 100]},
  {"is": "graph", "rect": [150, 100, 50, 100], "color": "#000"}]}}})";

class WidgetPixels : public WorldTest {
 protected:
  WidgetPixels() : WorldTest({RegisterWidgetTypes}) {
    World::Current().SetScreenSize({100, 100});
    // Members are built before this body runs, so the window's device already exists here.
    Graphics::SetDevice(&window_.Device());
  }
  // This body runs before window_ is destroyed, so Graphics lets go of the device while it still
  // exists.
  ~WidgetPixels() override { Graphics::SetDevice(nullptr); }

 private:
  GlWindow window_{{.offscreen = true}};
};

TEST_F(WidgetPixels, ShapesClipsFillsAndWrappedObjectsAreDrawnInOrder) {
  WidgetPackage::Add("Test", [](const std::string&, const TypeInfo&) { return New<TextAsset>(kPackage); });
  WidgetStage::SetDesignResolution({200, 200});
  const auto main = WidgetPackage::CreateObject("Test", "Main").As<ComponentWidget>();
  WidgetStage::Root().AddChild(*main);
  const Ref<SpriteRenderer> square = Spawn<SpriteRenderer>();
  square->sprite = New<Sprite>(New<Texture>(Image(40, 40, {255, 0, 255, 255})), Rect(), Vector2(0.5f), 1);
  main->GetChild<GraphWidget>("holder")->SetContent(WrapperWidget::Wrap(square->GetSceneObject()).Get());
  Frames();

  const Image shot = Graphics::ReadScreen();
  // Points count from the top left. (60, 10) is green at half alpha over blue, hence 0, 128, 128.
  // (75, 10) lies past the clip, which ends at (100 + 40) / 2 = 70 although the child inside is
  // wider. The quarter fill shows only above and to the right of its centre at (20, 70).
  const std::tuple<int, int, const char*> expected[] = {
      {20, 20, "#F00"}, {20, 2, "#FFF"},  {2, 2, "#00F"},   {60, 10, "#008080"}, {75, 10, "#00F"},
      {30, 60, "#FF0"}, {10, 60, "#00F"}, {30, 80, "#00F"}, {70, 75, "#F0F"},    {80, 75, "#000"}};
  for (const auto& [x, y, hex] : expected) {
    const auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
    const std::optional<Color> color = Color::FromHex(hex);
    // Image rows count from the bottom, so y = 2 reads row 97. A hex text that does not parse
    // fails the check before color is dereferenced.
    EXPECT_TRUE(color && std::ranges::equal(shot.At(x, 99 - y), color->Bytes(), near)) << x << ", " << y;
  }
}

TEST_F(WidgetPixels, APanelIsDrawnByTheCamerasThatSeeItsLayer) {
  WidgetPackage::Add("Test", [](const std::string&, const TypeInfo&) { return New<TextAsset>(kPackage); });
  const Ref<Camera> camera = Spawn<Camera>();
  camera->orthographic = true;
  camera->orthographic_size = 2;
  camera->GetTransform().SetPosition({0, 0, -10});
  const Ref<WidgetPanel> panel = Spawn<WidgetPanel>();
  panel->package_name = "Test";
  panel->component_name = "Main";
  panel->Ui();
  Frames();
  // Both points fit a panel 50 pixels wide in the middle of the screen: it starts at 25, the
  // circle's centre is 40 / 4 = 10 further in, at 35, and column 20 is outside.
  EXPECT_EQ(Graphics::ReadScreen().At(35, 65), Pixel({255, 0, 0, 255}));
  EXPECT_EQ(Graphics::ReadScreen().At(20, 50), Pixel({0, 0, 0, 255}));

  // The mask keeps every layer but the default one, so the point that was red must now show the
  // background.
  camera->culling_mask = ~Layers::MaskOf(Layers::kDefault);
  Frames();
  EXPECT_EQ(Graphics::ReadScreen().At(35, 65), Pixel({0, 0, 0, 255}));
}

}  // namespace
}  // namespace dusk
