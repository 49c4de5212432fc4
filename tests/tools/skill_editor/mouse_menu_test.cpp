#include "engine/input/input.h"
#include "engine/ui/layer/ui_canvas.h"
#include "skill_fixture.h"
#include "tools/skill_editor/ui_sk_main.h"

namespace dusk::tools {
namespace {

using MouseMenuTest = SkillEditorTest;

TEST_F(MouseMenuTest, AMenuInTheWorldOpensAtThePointerAsTheEditorsInterfaceCameraSeesIt) {
  const Ref<SkillEditor> editor = Editor();
  // Not the main camera, and not the canvas's: only the editor knows that it draws the interface.
  const Ref<Camera> camera = Spawn<Camera>("Interface");
  camera->GetTransform().SetPosition({2, 1, -10});
  editor->UICamera = camera;
  const Ref<UiCanvas> canvas = SceneObject::Create("Canvas")->AddComponent<UiCanvas>(UiCanvas::Space::World);
  const Ref<SceneObject> root = SceneObject::Create("Menu", canvas->GetTransform());
  root->SetActive(false);
  const Ref<SceneObject> container = SceneObject::Create("@MenuContainer", root->GetTransform());
  UiRect::Of(*container);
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
  const Vector2 at = UiRect::Of(*container).AnchoredPosition();
  EXPECT_NEAR(at.x, 2, 1e-4);
  EXPECT_NEAR(at.y, 1, 1e-4);
  TakeErrors();
}

}  // namespace
}  // namespace dusk::tools
