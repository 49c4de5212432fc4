/*
 * Drives the layout editor and its screen over a small simulated level and checks that point
 * lists, level objects, camera and controls stay in step. The fixture writes the level to disk and
 * wires a camera rig before each test; LoadLevelTemplate then fills the editor's lists, and the
 * wave, mark and camera calls act on them. Results are read back from those lists, from named
 * children of the level, from the camera and from the captured log. Calls count waves from 0 while
 * object names and labels count from 1, so wave index 1 belongs to StayPointR_2.
 */
#include "app/animation/animation_system.h"
#include "app/base/logger.h"
#include "app/pool/spawner.h"
#include "battle/view/multi/multi_battle_camera.h"
#include "engine/assets/asset_package.h"
#include "engine/core/system/files.h"
#include "engine/core/text.h"
#include "engine/input/gestures.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/ui_controls.h"
#include "engine/ui/controls/ui_input_field.h"
#include "engine/ui/layer/ui_graphic.h"
#include "engine/ui/layer/ui_text.h"
#include "support/world_test.h"
#include "tools/squad_layout/battle_scene45_editor.h"
#include "tools/squad_layout/battle_scene45_editor_ui.h"

namespace dusk::tools {
namespace {

using battle::multi::MultiBattleCamera;

/// A level of three waves, whose points of wave n stand at x = 10 n: the players' at z 0, the monsters' at z 5,
/// the initial focus at z 1 and the battle focus at z 2. Its scenery is a second asset.
std::string LevelTemplate() {
  std::string points;
  for (int wave = 1; wave <= 3; ++wave) {
    const std::string x = std::to_string(10 * wave);
    // Each round ends in a comma, which stays valid JSON because the "Other" child closes the list
    // after the loop. Wave 2, for example, puts StayPointR_2 at (20, 0, 5).
    points += Format(
        R"({"name": "StayPointL_{0}", "position": [{1}, 0, 0]}, {"name": "StayPointR_{0}", "position": [{1}, 0, 5]},
                        {"name": "CameraPoint{0}", "position": [{1}, 0, 1]}, {"name": "CameraStay{0}", "position": [{1}, 0, 2]},)",
        wave, x);
  }
  // The bundle and asset named here must match the Scenery.json that the fixture writes, or the
  // level would come without its second object.
  return R"({"name": "Stored", "components": [{"type": "MultiBattle.MultiBattleLevelManager",
             "BundleName": "sceneexplore/levels", "AssetName": "Scenery"}], "children": [)" +
         points + R"({"name": "Other"}]})";
}

class SquadLayout : public WorldTest {
 protected:
  SquadLayout() : WorldTest({RegisterSquadLayoutTypes}) {
    app::TessalLogger::SetEnableLog(true);
    WriteFile(Folder() / "package/content/sceneexplore/levels/Level1.json", LevelTemplate());
    WriteFile(Folder() / "package/content/sceneexplore/levels/Scenery.json", R"({"name": "Hills"})");
    Assets::Simulate();
    app::ObjectPooling::Initalize();
    StartServices<explore::AnimationServiceProvider>();
    const Ref<SceneObject> rig = SceneObject::Create("Rig");
    // The rig stays inactive while it is put together, so that the battle camera has its gestures
    // and lens by the time it becomes active.
    rig->SetActive(false);
    rig->GetTransform().SetPosition({-30, 16, 0});
    // The direction has length 1 (0.64 + 0.36), so from height 16 the view meets the ground 20
    // units along it, at z 12.
    rig->GetTransform().SetRotation(LookRotation({0, -0.8f, 0.6f}));
    const Ref<DragPinchGesture> drag = rig->AddComponent<DragPinchGesture>();
    const Ref<DragPinchGesture> pinch = rig->AddComponent<DragPinchGesture>();
    // Both gestures are of one type on one object; only the pointer count sets the two-finger one
    // apart.
    pinch->min_pointers = 2;
    camera = rig->AddComponent<MultiBattleCamera>();
    camera->manipulation_gesture = drag;
    camera->two_finger_move_gesture = pinch;
    camera->camera = SceneObject::Create("Lens", rig->GetTransform())->AddComponent<Camera>();
    rig->SetActive(true);
    root = SceneObject::Create("LevelRoot");
    editor = Spawn<BattleScene45Editor>("Editor");
    editor->Camera = camera;
    editor->LevelRoot = &root->GetTransform();
    Frames();
  }

  // Needs a loaded level, as Level() is used unchecked. Names are joined in child order, each
  // followed by a space, so searching for a run of names tests their order as well as their
  // presence.
  std::string Names() const {
    std::string names;
    for (const Ref<Transform>& child : editor->Level()->GetTransform().ChildrenView()) {
      names += child->GetSceneObject().Name() + " ";
    }
    return names;
  }

  Ref<MultiBattleCamera> camera;
  Ref<SceneObject> root;
  Ref<BattleScene45Editor> editor;
};

TEST_F(SquadLayout, ALoadedLevelGivesItsWavesAndTheirFocusPointsToTheScreen) {
  std::vector<std::string> updates;
  editor->OnCameraPointUpdate = [&](std::vector<Vector3> points, int type) {
    // Written as type, number of points and z of the last point: "1:3:2" is three battle focus
    // points ending at z 2. An empty list gets z 0, since back() needs an element.
    updates.push_back(Format("{0}:{1}:{2}", type, points.size(), points.empty() ? 0.0f : points.back().z));
  };
  editor->LoadLevelTemplate("1");
  ASSERT_TRUE(editor->Level());
  EXPECT_EQ(editor->Level()->Name(), "Level1");
  EXPECT_EQ(root->GetTransform().ChildCount(), 2) << "the level and its scenery";
  EXPECT_EQ(root->GetTransform().GetChild(1).GetSceneObject().Name(), "Hills(Clone)");
  EXPECT_EQ(editor->MaxWave(), 3);
  EXPECT_EQ(updates, (std::vector<std::string>{"0:3:1", "1:3:2"}));
  EXPECT_EQ(camera->CurRangeX().min, -500) << "the pan range is reset";

  // From wave 3 to 4 the last wave is copied, with the stay points turned to face each other.
  editor->SetCurWave(2);
  editor->SetCurWave(3);
  EXPECT_EQ(editor->MaxWave(), 4);
  EXPECT_EQ(editor->StayPoints(2).back(), (Vector3{30, 0, 5}));
  const Ref<Transform> added = editor->Level()->GetTransform().Find("StayPointR_4");
  ASSERT_TRUE(added);
  EXPECT_EQ(added->Position(), (Vector3{30, 0, 5}));
  // Rounded, because an angle read back from a rotation need not be exactly 270.
  EXPECT_EQ(RoundToInt(added->EulerAngles().y), 270);
  EXPECT_NE(Names().find("StayPointL_4 StayPointR_4 CameraPoint4 CameraStay4"), std::string::npos) << Names();
  // The load sent two updates, one for each type of focus point, and the two wave calls together
  // sent two more.
  EXPECT_EQ(updates.size(), 4u);

  // Loading again starts from the stored level.
  editor->LoadLevelTemplate("1");
  // A frame runs before the children are counted, so that the replaced level and scenery are gone
  // and two remain rather than four.
  Frames();
  EXPECT_EQ(editor->MaxWave(), 3);
  EXPECT_EQ(root->GetTransform().ChildCount(), 2);
}

TEST_F(SquadLayout, WithoutALevelOrAMarkerNothingIsAddedOrMoved) {
  // With no level loaded the chosen wave is still remembered, but there is no last wave to copy
  // and the count stays 0.
  editor->SetCurWave(1);
  EXPECT_EQ(editor->CurWave(), 1);
  EXPECT_EQ(editor->MaxWave(), 0);
  editor->LoadLevelTemplate("Missing");
  EXPECT_FALSE(editor->Level());
  editor->SetCurWave(3);
  EXPECT_EQ(editor->MaxWave(), 0);
  editor->LimitCameraMove();
  EXPECT_EQ(camera->CurRangeX().min, -500) << "no focus point to limit the camera to";

  editor->LoadLevelTemplate("1");
  editor->SetCurWave(0);
  const Vector3 rig = camera->Position();
  editor->LimitCameraMove();
  EXPECT_EQ(camera->CurRangeX().min, 10) << "wave 1 has a focus point";
  // Mark 1 is the players' point and 2 the monsters'. Neither 0 nor 5 shows a marker, so each save
  // that follows has no position to take and must leave points and camera alone.
  editor->MarkStayPoint(0);
  editor->SaveHeroStayPoint();
  editor->MarkStayPoint(5);
  editor->SaveHeroStayPoint();
  EXPECT_FALSE(editor->Marker()) << "no marker was ever shown";
  EXPECT_EQ(editor->StayPoints(1)[0], (Vector3{10, 0, 0}));
  EXPECT_EQ(camera->Position(), rig);
  EXPECT_EQ(TakeErrors(), "");
}

TEST_F(SquadLayout, MarkedStayPointsAndCameraPointsMoveWithTheirObjects) {
  editor->LoadLevelTemplate("1");
  editor->SetCurWave(1);
  editor->MarkStayPoint(2);
  ASSERT_TRUE(editor->Marker());
  // Wave index 1 stands at x 20 and mark 2 is the monsters' side at z 5, which gives (20, 0, 5).
  EXPECT_EQ(editor->Marker()->GetTransform().Position(), (Vector3{20, 0, 5}));
  EXPECT_EQ(camera->Position(), camera->GetCameraPosWhenFocus({20, 0, 5}));

  // ShowPoint moves the marker away from the stored point. The save must then write the new place
  // twice, to the point list and to the level's own object; otherwise the two would disagree.
  editor->ShowPoint({22, 0, 6});
  editor->SaveHeroStayPoint();
  EXPECT_EQ(editor->StayPoints(2)[1], (Vector3{22, 0, 6}));
  EXPECT_EQ(editor->Level()->GetTransform().Find("StayPointR_2")->Position(), (Vector3{22, 0, 6}));
  EXPECT_EQ(TakeErrors(), "") << "a moved point is routine";
  EXPECT_NE(TakeLogs().find("怪物第2波初始站位点已更新,(20.00, 0.00, 5.00)=>(22.00, 0.00, 6.00)\n"), std::string::npos);

  editor->MarkStayPoint(0);
  EXPECT_FALSE(editor->Marker()->ActiveSelf());
  // The point takes the camera's own position, not the ground it looks at. Type 1 is the battle
  // focus, kept in CameraStay objects; type 0 is the initial focus, kept in CameraPoint objects.
  editor->MarkCameraPoint(1);
  EXPECT_EQ(editor->CameraPoints(1)[1], camera->Position());
  EXPECT_EQ(editor->Level()->GetTransform().Find("CameraStay2")->Position(), camera->Position());
  EXPECT_NE(TakeLogs().find("第2波摄像机战斗聚焦点已更新"), std::string::npos);

  editor->LimitCameraMove();
  // With wave index 1 current the range starts at x 20, where wave index 0 would start it at 10.
  EXPECT_EQ(camera->CurRangeX().min, 20);
  // One call adds at most one wave. Index 4 is two past the last of three, so the first call makes
  // four waves and only the second makes the fifth.
  editor->SetCurWave(4);
  editor->SetCurWave(4);
  EXPECT_EQ(editor->MaxWave(), 5);
}

TEST_F(SquadLayout, DistancesComeFromTheCameraAndChangedOffsetsAreAppliedAtOnce) {
  editor->ResetDis();
  EXPECT_EQ(camera->min_distance, 12);
  EXPECT_EQ(camera->max_distance, 44);
  // The distance is measured along the view to the face with an upward normal. SetDis(false)
  // stores it as the near limit and leaves the far one at 44.
  const float distance = camera->GetDistanceCameraToFace({0, 1, 0});
  editor->SetDis(false);
  EXPECT_NEAR(camera->min_distance, distance, 1e-3);
  EXPECT_EQ(camera->max_distance, 44);

  camera->SetCameraDisRange(20, 30);
  camera->max_range_z_offset = 7;
  camera->SetCameraFiledOfView(20, true);
  // Taken after the zoom and before the frame, so any difference comes from the frame noticing the
  // changed offset.
  const Vector3 zoomed = camera->Position();
  Frames();
  EXPECT_NE(camera->Position(), zoomed) << "the distance range was applied again, which puts the camera back";
}

TEST_F(SquadLayout, TheScreenSwitchesModesMarksWavesAndListsFocusPoints) {
  // The image carries the colour that shows whether a mark is on, and the text sits on a child,
  // where the screen looks for a button's label.
  const auto button = [](const char* name) {
    const Ref<SceneObject> object = SceneObject::Create(name);
    object->AddComponent<UiImage>();
    SceneObject::Create("Label", object->GetTransform())->AddComponent<UiText>();
    return object->AddComponent<UiButton>();
  };
  const Ref<SceneObject> screen_object = SceneObject::Create("Screen");
  screen_object->SetActive(false);
  const Ref<BattleScene45EditorUI> screen = screen_object->AddComponent<BattleScene45EditorUI>();
  screen->Mgr = editor;
  for (const char* name : {"BtnEditorMode", "BtnMarkPoint1", "BtnMarkPoint2", "BtnR", "BtnSetDis", "BtnUISwitch"}) {
    const Ref<UiButton> made = button(name);
    // Compared as string_view, since == between two character pointers would compare addresses
    // rather than text.
    if (std::string_view(name) == "BtnEditorMode") screen->BtnEditorMode = made;
    if (std::string_view(name) == "BtnMarkPoint1") screen->BtnMarkPoint1 = made;
    if (std::string_view(name) == "BtnMarkPoint2") screen->BtnMarkPoint2 = made;
    if (std::string_view(name) == "BtnR") screen->BtnR = made;
    if (std::string_view(name) == "BtnSetDis") screen->BtnSetDis = made;
    if (std::string_view(name) == "BtnUISwitch") screen->BtnUISwitch = made;
  }
  screen->InputValue = SceneObject::Create("Value")->AddComponent<UiInputField>();
  screen->TextWave = SceneObject::Create("Wave")->AddComponent<UiText>();
  screen->TextCameraDis = SceneObject::Create("Distance")->AddComponent<UiText>();
  screen->ScenePanel = SceneObject::Create("ScenePanel");
  screen->CameraPanel = SceneObject::Create("CameraPanel");
  screen->UIObjs = {SceneObject::Create("Panel")};
  // The template lies outside both lists, so the child counts below cover only the items made from
  // it, one for each wave.
  const Ref<SceneObject> item = SceneObject::Create("Item");
  item->AddComponent<UiText>();
  item->AddComponent<UiButton>();
  screen->CameraPointTemplate = item;
  screen->ScollContent1 = &SceneObject::Create("List1")->GetTransform();
  screen->ScollContent2 = &SceneObject::Create("List2")->GetTransform();
  screen_object->SetActive(true);
  Frames();

  editor->LoadLevelTemplate("1");
  ASSERT_EQ(screen->ScollContent1->ChildCount(), 3);
  Transform& third = screen->ScollContent2->GetChild(2);
  EXPECT_EQ(third.GetSceneObject().GetComponent<UiText>()->Text(), "战斗聚焦3");
  third.GetSceneObject().GetComponent<UiButton>()->Click();
  EXPECT_EQ(camera->Position().x, 30);

  screen->BtnMarkPoint1->Click();
  EXPECT_EQ(screen->BtnMarkPoint1->GetComponent<UiImage>()->color, (Color{0, 1, 0, 1}));
  // Going to the next wave keeps the chosen mark: the marker moves from wave 1's player point to
  // wave 2's, at x 20 and z 0.
  screen->BtnR->Click();
  EXPECT_EQ(screen->TextWave->Text(), "第2波");
  EXPECT_EQ(editor->Marker()->GetTransform().Position(), (Vector3{20, 0, 0}));
  // Only one mark is on at a time, so the second button turns the first white again and takes the
  // marker to z 5.
  screen->BtnMarkPoint2->Click();
  EXPECT_EQ(screen->BtnMarkPoint1->GetComponent<UiImage>()->color, Color::White());
  EXPECT_EQ(editor->Marker()->GetTransform().Position(), (Vector3{20, 0, 5}));
  // A second click on the same button clears the mark and hides the marker.
  screen->BtnMarkPoint2->Click();
  EXPECT_FALSE(editor->Marker()->ActiveSelf());

  screen->BtnEditorMode->Click();
  EXPECT_FALSE(screen->ScenePanel->ActiveSelf());
  EXPECT_TRUE(screen->CameraPanel->ActiveSelf());
  Frames(5);
  EXPECT_TRUE(screen->TextCameraDis->Text().starts_with("摄像机距离：")) << screen->TextCameraDis->Text();
  // A narrow range is set first, so that the return to -500 can only come from leaving camera
  // mode.
  camera->SetCameraRange(0, 1);
  screen->BtnEditorMode->Click();
  EXPECT_TRUE(screen->ScenePanel->ActiveSelf());
  EXPECT_EQ(camera->CurRangeX().min, -500);

  camera->SetCameraDisRange(12, 44);
  // The lens is watched rather than the rig, as the distance moves the child that carries the
  // camera.
  const Transform& lens = camera->camera->GetTransform();
  const Vector3 before = lens.Position();
  // The whole text must be a number. "20x" is refused although it begins with one, and a refused
  // text moves nothing.
  for (const char* text : {"abc", "", "20x"}) {
    screen->InputValue->SetText(text);
    screen->BtnSetDis->Click();
    EXPECT_EQ(lens.Position(), before) << text;
  }
  screen->InputValue->SetText("20");
  screen->BtnSetDis->Click();
  EXPECT_NE(lens.Position(), before);

  screen->BtnUISwitch->Click();
  EXPECT_FALSE(screen->UIObjs[0]->ActiveSelf());
  EXPECT_EQ(screen->BtnUISwitch->GetComponentInChildren<UiText>()->Text(), "隐藏UI");

  // An item that a script destroyed is made anew, and the level still loads.
  screen->ScollContent1->GetChild(1).GetSceneObject().Destroy();
  Frames();
  editor->LoadLevelTemplate("1");
  ASSERT_EQ(editor->MaxWave(), 3);
  ASSERT_EQ(screen->ScollContent1->ChildCount(), 3);
  EXPECT_EQ(screen->ScollContent1->GetChild(2).GetSceneObject().GetComponent<UiText>()->Text(), "初始聚焦3");
}

TEST_F(SquadLayout, ScriptsChooseAWaveOfTheFiveAndAKnownMarkOrMode) {
  // A wave near the integer limit would overflow as it is numbered.
  editor->LoadLevelTemplate("1");
  // The module hands the editor itself to Lua, so a script's assignment to CurWave acts on the
  // object checked here.
  Scripts().AddModule("layout", ToValue(editor));
  // Waves run from 0 to 4, so 5 is the first refused above and -1 the first below. Stay marks end
  // at 2 and modes at 1.
  for (const char* call : {"editor.CurWave = 2147483647", "editor.CurWave = -1", "editor.CurWave = 5",
                           "editor:MarkStayPoint(3)", "editor:MarkCameraPoint(-1)", "editor:ChangeEditorMode(2)"}) {
    EXPECT_THAT(LuaError(std::string("local editor = require('layout'); ") + call), testing::HasSubstr("must lie"))
        << call;
  }
  // A refused call must fail before it changes anything: still three waves, with the first one
  // current.
  EXPECT_EQ(editor->MaxWave(), 3);
  EXPECT_EQ(editor->CurWave(), 0);
  Lua("local editor = require('layout'); editor.CurWave = 4");
  EXPECT_EQ(editor->MaxWave(), 4) << "one wave is added from the last";
}

TEST_F(SquadLayout, AHandlerThatNamesTheWaveAgainFindsItAdded) {
  // Announced before it was counted, the new wave was added again by each such call, until the stack ran out.
  editor->LoadLevelTemplate("1");
  Scripts().AddModule("layout", ToValue(editor));
  // The handler runs inside the outer assignment. The new wave must already be counted by then, so
  // that the inner CurWave = 3 finds an existing index and ends without adding another.
  Lua(R"(
    local editor = require('layout')
    editor.OnCameraPointUpdate = function(points, type) editor.CurWave = 3 end
    editor.CurWave = 3)");
  EXPECT_EQ(editor->MaxWave(), 4);
  // The point list is checked along with the count, as a wave added twice would leave a fifth
  // entry in it.
  EXPECT_EQ(editor->StayPoints(1).size(), 4u);
  EXPECT_EQ(editor->CurWave(), 3);
}

}  // namespace
}  // namespace dusk::tools
