#pragma once
// The squad-battle layout editor: loads a level into the test scene, shows and moves each wave's stay points of the
// two lines, records the battle camera's initial and battle focus points, and tunes the camera's distance and pan
// ranges on the spot. It writes no file: its edits live in the loaded level's objects.

#include <vector>

#include "engine/core/callback.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"

namespace dusk::battle::multi {
class MultiBattleCamera;
}

namespace dusk::tools {

class BattleScene45Editor final : public Component {
 public:
  /// The most waves that a level names with its point objects.
  static constexpr int kMaxWaves = 5;

  /// Empties `LevelRoot` and spawns "sceneexplore/levels/Level" + name there, with its scenery and its points.
  void LoadLevelTemplate(const std::string& name);
  void ResetSceneObjects();
  int CurWave() const { return _curWave; }
  /// Beyond the last wave adds one, copied from the last, when a level with points of every kind is loaded.
  void SetCurWave(int wave);
  int MaxWave() const { return _maxWave; }
  /// Shows the marker there, making it on first use.
  void ShowPoint(Vector3 point);
  /// 1 marks the player's stay point of the current wave, 2 the monsters'; 0 hides the marker.
  void MarkStayPoint(int type);
  /// Moves the marked stay point to the marker.
  void SaveHeroStayPoint();
  /// Takes the camera's position as the current wave's initial (0) or battle (1) focus point.
  void MarkCameraPoint(int type);
  void CameraMoveTo(Vector3 point);
  void CameraMoveTo(int type, int wave_index);
  /// Lets the camera pan from the current wave's initial focus point to `CameraMoveXOffset` beyond it.
  void LimitCameraMove();
  void ResetX();
  void ResetDis();
  /// Takes the camera's distance as the largest (`is_max`) or the smallest of the distance range.
  void SetDis(bool is_max);
  void SetDis(float value);
  void ChangeEditorMode(int mode) { _curMode = mode; }
  // The stored levels are written by other tools; these are kept for the screen's buttons.
  void SetX(bool) {}
  void CreateLevelTemplate(const std::string&) {}
  void SaveTo(const std::string&) {}

  const std::vector<Vector3>& StayPoints(int type) const { return type == 2 ? _stayPointR : _stayPointL; }
  const std::vector<Vector3>& CameraPoints(int type) const { return type == 0 ? _cameraFocusList : _cameraStayList; }
  Ref<SceneObject> Marker() const { return _markGo; }
  Ref<SceneObject> Level() const { return _sceneObj; }

  Weak<battle::multi::MultiBattleCamera> Camera;
  Weak<Transform> LevelRoot;
  Callback<void(float)> OnCameraDisUpdate;
  Callback<void(const std::vector<Vector3>&, int)> OnCameraPointUpdate;

 private:
  void Start() override;
  void Update() override;

  void RaisePointUpdates();
  /// Appends a point object of the level at that place and world rotation.
  Ref<Transform> AddPoint(const std::string& name, Vector3 position, Vector3 euler);
  void ReplacePoint(std::vector<Vector3>& points, std::vector<Weak<Transform>>& objects, Vector3 to,
                    std::string_view message);

  int _curWave = 0;
  int _maxWave = 0;
  Ref<SceneObject> _sceneObj;
  std::vector<Vector3> _stayPointL, _stayPointR, _cameraFocusList, _cameraStayList;
  std::vector<Weak<Transform>> _stayTransL, _stayTransR, _cameraFocusTrans, _cameraStayTrans;
  float _curMaxRangeZOffset = 0;
  float _curMoveXOffset = 0;
  Vector2 _curMaxRangeXOffset;
  /// Where the last right click met the scene.
  std::optional<RaycastHit> m_HitInfo;
  int _curMode = 0;
  int _curMarkType = 0;
  Ref<SceneObject> _markGo;
};

}  // namespace dusk::tools
