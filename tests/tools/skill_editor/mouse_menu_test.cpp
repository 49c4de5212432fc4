#include "engine/input/input.h"
#include "engine/ui/layer/ui_canvas.h"
#include "skill_fixture.h"
#include "tools/skill_editor/ui_sk_main.h"

namespace dusk::tools {
namespace {

using MouseMenuTest = SkillEditorTest;

// The interface camera looks at `pointed` (a point of the menu, whose rectangle is 200 by 100 about its centre), and
// the right button is released at the middle of the screen. The menu's container is 40 by 40 from its upper left
// corner, and its add menu stands beside it, 45 to 85 across.
struct Opening {
  Vector2 pointed;
  Vector2 opened;
};

class MouseMenuOpensTest : public MouseMenuTest, public testing::WithParamInterface<Opening> {};

TEST_P(MouseMenuOpensTest, AtThePointerAsTheEditorsInterfaceCameraSeesItAndInsideTheScreen) {
  const Ref<SkillEditor> editor = Editor();
  // Not the main camera, and not the canvas's: only the editor knows that it draws the interface.
  const Ref<Camera> camera = Spawn<Camera>("Interface");
  camera->GetTransform().SetPosition({GetParam().pointed, -10});
  editor->UICamera = camera;
  const Ref<UiCanvas> canvas = SceneObject::Create("Canvas")->AddComponent<UiCanvas>(UiCanvas::Space::World);
  const Ref<SceneObject> root = SceneObject::Create("Menu", canvas->GetTransform());
  root->SetActive(false);
  UiRect::Of(*root).SetSizeDelta({200, 100});
  const Ref<SceneObject> container = SceneObject::Create("@MenuContainer", root->GetTransform());
  UiRect& frame = UiRect::Of(*container);
  frame.SetPivot({0, 1});
  frame.SetSizeDelta({40, 40});
  UiRect& beside = UiRect::Of(*SceneObject::Create("@SubMenuLayout", container->GetTransform()));
  beside.Reanchor({0, 1}, {0, 1});
  beside.SetFrame({45, 0, 40, 10});
  const Ref<UISKMouseMenu> menu = root->AddComponent<UISKMouseMenu>();
  root->SetActive(true);
  Frames();
  TakeErrors();  // the add buttons that this menu lacks

  Input::FeedPointer(Vector2(camera->PixelSize()) / 2.0f);
  Input::FeedKey("mouse1", true);
  Frames();
  Input::FeedKey("mouse1", false);
  Frames();
  EXPECT_TRUE(container->ActiveSelf());
  const Vector2 at = frame.AnchoredPosition();
  EXPECT_NEAR(at.x, GetParam().opened.x, 1e-4);
  EXPECT_NEAR(at.y, GetParam().opened.y, 1e-4);
  TakeErrors();
}

INSTANTIATE_TEST_SUITE_P(Cases, MouseMenuOpensTest,
                         testing::Values(Opening{{2, 1}, {2, 1}},
                                         // Near the lower right corner it moves in by what its add menu and its own
                                         // height would run out.
                                         Opening{{90, -45}, {15, -10}},
                                         // Near the upper left corner, where it already lies inside, it stays.
                                         Opening{{-100, 50}, {-100, 50}}));

}  // namespace
}  // namespace dusk::tools
