/*
 * Describes the layout editor and its screen to the type registry, tying a string name to each
 * listed member. The battle types come first, then the editor with its properties, calls and
 * argument ranges, then the screen with its widgets. Nothing here runs either component; it is a
 * table to keep in step with the two headers.
 */
#include "battle/multi/hero_battle_controller_multi.h"
#include "battle/view/multi/hero_view_multi.h"
#include "battle/view/multi/multi_battle_camera.h"
#include "engine/core/types/describe.h"
#include "engine/ui/controls/ui_controls.h"
#include "engine/ui/controls/ui_input_field.h"
#include "engine/ui/layer/ui_text.h"
#include "tools/squad_layout/battle_scene45_editor.h"
#include "tools/squad_layout/battle_scene45_editor_ui.h"

namespace dusk::tools {

// A member added to either class stays unknown to the registry until it gets an entry here.
// Renaming a C++ member breaks the build at its entry, but the string beside it does not follow,
// and whoever looks the member up by name depends on that string.
void RegisterSquadLayoutTypes(TypeRegistry& types) {
  // The editor's `Camera` field refers to a `MultiBattleCamera`, so the battle's types are brought
  // in ahead of the class that has the field.
  types.Include(battle::multi::RegisterMultiBattleTypes);
  types.Include(battle::multi::RegisterMultiViewTypes);
  using Editor = BattleScene45Editor;
  // `CameraMoveTo` and `SetDis` are each entered twice under one name; the casts pick the
  // overload, which differs in its argument types. The range of `CurWave` ends at `kMaxWaves` - 1
  // and has to change together with that constant and the limit in the screen's `StepWave`.
  // `MarkStayPoint` admits 0 because that hides the marker, while `MarkCameraPoint` has just the
  // two kinds of focus point.
  types.Class<Editor, Component>("BattleScene45Editor")
      .Field("Camera", &Editor::Camera)
      .Field("LevelRoot", &Editor::LevelRoot)
      .Property("OnCameraDisUpdate", &Editor::OnCameraDisUpdate)
      .Property("OnCameraPointUpdate", &Editor::OnCameraPointUpdate)
      // A level has the points of five waves at most.
      .Property("CurWave", &Editor::CurWave, &Editor::SetCurWave)
      .Within(Domain::Range(0, 4))
      .Property("MaxWave", &Editor::MaxWave)
      .Property("Marker", &Editor::Marker)
      .Property("Level", &Editor::Level)
      .Method("StayPoints", &Editor::StayPoints)
      .Method("CameraPoints", &Editor::CameraPoints)
      .Method("LoadLevelTemplate", &Editor::LoadLevelTemplate)
      .Method("ResetSceneObjects", &Editor::ResetSceneObjects)
      .Method("ShowPoint", &Editor::ShowPoint)
      .Method("MarkStayPoint", &Editor::MarkStayPoint)
      .Argument(0, "type", Domain::Range(0, 2))
      .Method("SaveHeroStayPoint", &Editor::SaveHeroStayPoint)
      .Method("MarkCameraPoint", &Editor::MarkCameraPoint)
      .Argument(0, "type", Domain::Range(0, 1))
      .Method("CameraMoveTo", static_cast<void (Editor::*)(Vector3)>(&Editor::CameraMoveTo))
      .Method("CameraMoveTo", static_cast<void (Editor::*)(int, int)>(&Editor::CameraMoveTo))
      .Method("LimitCameraMove", &Editor::LimitCameraMove)
      .Method("ResetX", &Editor::ResetX)
      .Method("ResetDis", &Editor::ResetDis)
      .Method("SetDis", static_cast<void (Editor::*)(bool)>(&Editor::SetDis))
      .Method("SetDis", static_cast<void (Editor::*)(float)>(&Editor::SetDis))
      .Method("ChangeEditorMode", &Editor::ChangeEditorMode)
      .Argument(0, "mode", Domain::Range(0, 1))
      .Method("SetX", &Editor::SetX)
      .Method("CreateLevelTemplate", &Editor::CreateLevelTemplate)
      .Method("SaveTo", &Editor::SaveTo);
  using Screen = BattleScene45EditorUI;
  // The strings repeat the members' spelling exactly, as in `ScollContent1`, so a corrected
  // spelling would be a different name. The click actions, such as `StepWave`, are not entered:
  // they are reached through the buttons that `Bind` connects.
  types.Class<Screen, Component>("BattleScene45EditorUI")
      .Field("Mgr", &Screen::Mgr)
      .Field("BtnUISwitch", &Screen::BtnUISwitch)
      .Field("BtnLoad", &Screen::BtnLoad)
      .Field("BtnCreate", &Screen::BtnCreate)
      .Field("BtnSaveTo", &Screen::BtnSaveTo)
      .Field("BtnResetDis", &Screen::BtnResetDis)
      .Field("BtnResetMove", &Screen::BtnResetMove)
      .Field("BtnSetDisMax", &Screen::BtnSetDisMax)
      .Field("BtnSetDisMin", &Screen::BtnSetDisMin)
      .Field("BtnSetMaxX", &Screen::BtnSetMaxX)
      .Field("BtnSetMinX", &Screen::BtnSetMinX)
      .Field("BtnSetDis", &Screen::BtnSetDis)
      .Field("BtnEditorMode", &Screen::BtnEditorMode)
      .Field("BtnBattleFocus", &Screen::BtnBattleFocus)
      .Field("BtnOriginFocus", &Screen::BtnOriginFocus)
      .Field("BtnMarkPoint1", &Screen::BtnMarkPoint1)
      .Field("BtnMarkPoint2", &Screen::BtnMarkPoint2)
      .Field("BtnL", &Screen::BtnL)
      .Field("BtnR", &Screen::BtnR)
      .Field("BtnApply", &Screen::BtnApply)
      .Field("BtnLimitMove", &Screen::BtnLimitMove)
      .Field("InputField", &Screen::InputField)
      .Field("InputValue", &Screen::InputValue)
      .Field("TextCameraDis", &Screen::TextCameraDis)
      .Field("TextCameraLimit", &Screen::TextCameraLimit)
      .Field("TextWave", &Screen::TextWave)
      .Field("UIObjs", &Screen::UIObjs)
      .Field("CameraPanel", &Screen::CameraPanel)
      .Field("ScenePanel", &Screen::ScenePanel)
      .Field("CameraPointTemplate", &Screen::CameraPointTemplate)
      .Field("ScollContent1", &Screen::ScollContent1)
      .Field("ScollContent2", &Screen::ScollContent2)
      .Method("ShowCameraPoints", &Screen::ShowCameraPoints);
}

}  // namespace dusk::tools
