#pragma once
// The layout editor's screen: buttons for loading, waves, marking and saving points and the camera's ranges, two
// lists of the level's focus points, and the camera's distance while it is in camera mode, with a line of its own
// when a typed distance lies outside the camera's range.

#include <vector>

#include "engine/scene/scene_object.h"

namespace dusk {
class UiButton;
class UiInputField;
class UiText;
}  // namespace dusk

namespace dusk::tools {

class BattleScene45Editor;

class BattleScene45EditorUI final : public Component {
 public:
  /// Makes list items from `CameraPointTemplate` until there is one for each point, and hides the rest. A click on
  /// item i moves the camera to point i of that kind (0 initial focus, 1 battle focus).
  void ShowCameraPoints(const std::vector<Vector3>& points, int type);

  // The buttons' actions, as a click runs them.
  void SwitchUI();
  void SwitchEditorMode();
  void MarkPoint(int type);
  void StepWave(int step);
  /// Does nothing when `InputValue` holds no number. A distance outside the camera's range is taken at the nearer
  /// end, and `TextCameraLimit` says so; it is cleared by a distance within the range.
  void ApplyDistance();

  Weak<BattleScene45Editor> Mgr;
  Weak<UiButton> BtnUISwitch, BtnLoad, BtnCreate, BtnSaveTo, BtnResetDis, BtnResetMove, BtnSetDisMax, BtnSetDisMin,
      BtnSetMaxX, BtnSetMinX, BtnSetDis, BtnEditorMode, BtnBattleFocus, BtnOriginFocus, BtnMarkPoint1, BtnMarkPoint2,
      BtnL, BtnR, BtnApply, BtnLimitMove;
  /// The level's name, and a camera distance.
  Weak<UiInputField> InputField, InputValue;
  Weak<UiText> TextCameraDis, TextCameraLimit, TextWave;
  std::vector<Weak<SceneObject>> UIObjs;
  Weak<SceneObject> CameraPanel, ScenePanel;
  /// An item with a label and a button among its children.
  Weak<SceneObject> CameraPointTemplate;
  Weak<Transform> ScollContent1, ScollContent2;

 private:
  void Start() override;
  void Bind();

  std::vector<Ref<SceneObject>> _cameraPointList;
  std::vector<Ref<SceneObject>> _camreaStayList;
  bool _uiSwitch = true;
  int _curMode = 0;
  int _markType = 0;
};

void RegisterSquadLayoutTypes(TypeRegistry& types);

}  // namespace dusk::tools
