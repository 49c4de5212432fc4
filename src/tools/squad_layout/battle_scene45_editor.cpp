/*
 * Loads a battle level into the scene, gathers its numbered stay and camera points per wave, and
 * lets them be moved, extended by a wave and previewed with the camera. Positions and scene
 * transforms sit in parallel lists indexed by the zero-based _curWave, so both must change
 * together. LoadLevelTemplate fills them, SetCurWave picks or appends a wave, and the marker or
 * the camera then supplies the new position that ReplacePoint writes. Edits live in these lists
 * and the spawned objects; nothing here writes them to disk.
 */
#include "tools/squad_layout/battle_scene45_editor.h"

#include "app/base/logger.h"
#include "app/pool/game_object_pool.h"
#include "app/scene/scene_containers.h"
#include "battle/multi/level/multi_battle_level_manager.h"
#include "battle/view/multi/multi_battle_camera.h"
#include "engine/core/maths/scalar.h"
#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/renderers.h"
#include "engine/render/resources/mesh.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/transform.h"

namespace dusk::tools {
namespace {

constexpr Vector3 kGroundNormal{0, 1, 0};

std::string Text(Vector3 point) { return Format("({0:F2}, {1:F2}, {2:F2})", point.x, point.y, point.z); }

// Compares squared distance, so both ends together may drift by just under 0.00001. A change of
// 0.001 in one end gives 0.000001, which is above the limit and counts as a change.
bool SameRange(const battle::multi::CameraRange& range, Vector2 last) {
  const float dx = range.min - last.x;
  const float dy = range.max - last.y;
  return dx * dx + dy * dy < 1e-10f;
}

}  // namespace

// Remembers the camera's present offsets so that the first Update does not take them for an edit.
void BattleScene45Editor::Start() {
  if (!Camera) return;
  _curMaxRangeZOffset = Camera->max_range_z_offset;
  _curMoveXOffset = Camera->camera_move_x_offset;
  _curMaxRangeXOffset = {Camera->max_range_x_offset.min, Camera->max_range_x_offset.max};
}

void BattleScene45Editor::Update() {
  if (!Camera) return;
  // Reported on every fifth frame, and only in mode 1, to spare the listener a call per frame.
  if (Time::FrameCount() % 5 == 0 && _curMode == 1 && OnCameraDisUpdate) {
    OnCameraDisUpdate(Camera->GetDistanceCameraToFace(kGroundNormal));
  }
  if (Input::KeyWentDown("mouse1") && !Input::IsKeyHeld("left shift")) {
    // Leaves the whole Update, so an offset edited in this same frame is noticed on a later one:
    // the remembered values are still the old ones.
    if (_curMarkType == 0) return;
    if (Camera->camera) {
      const Ray ray = Camera->camera->ScreenPointToRay(Input::PointerPosition());
      m_HitInfo = Physics::Raycast(ray);
      // A ray that hits nothing clears m_HitInfo but leaves the marker where it was.
      if (m_HitInfo) ShowPoint(m_HitInfo->point);
    }
  }
  if (!Approximately(Camera->max_range_z_offset, _curMaxRangeZOffset) ||
      !Approximately(Camera->camera_move_x_offset, _curMoveXOffset) ||
      !SameRange(Camera->max_range_x_offset, _curMaxRangeXOffset)) {
    // The new offsets are remembered before the range is applied again with unchanged distances,
    // so one edit leads to one call, not one per frame.
    _curMaxRangeZOffset = Camera->max_range_z_offset;
    _curMoveXOffset = Camera->camera_move_x_offset;
    _curMaxRangeXOffset = {Camera->max_range_x_offset.min, Camera->max_range_x_offset.max};
    Camera->SetCameraDisRange(Camera->min_distance, Camera->max_distance);
  }
}

void BattleScene45Editor::ShowPoint(Vector3 point) {
  // One marker cube is made on first use and then moved about; MarkStayPoint hides it rather than
  // destroying it.
  if (!_markGo) {
    _markGo = SceneObject::Create("CameraFacePoint");
    _markGo->AddComponent<MeshFilter>()->mesh = Mesh::Cube();
    _markGo->AddComponent<MeshRenderer>();
  }
  _markGo->SetActive(true);
  _markGo->GetTransform().SetPosition(point);
}

void BattleScene45Editor::ResetSceneObjects() {
  if (LevelRoot) {
    for (const Ref<Transform>& child : LevelRoot->Children()) child->GetSceneObject().Destroy();
  }
  _sceneObj = {};
  // Positions and transforms are cleared together to keep the pairs aligned. _curWave keeps its
  // value, so code that indexes with it has to check the list size first.
  for (auto* points : {&_stayPointL, &_stayPointR, &_cameraFocusList, &_cameraStayList}) points->clear();
  for (auto* objects : {&_stayTransL, &_stayTransR, &_cameraFocusTrans, &_cameraStayTrans}) objects->clear();
  _maxWave = 0;
}

void BattleScene45Editor::LoadLevelTemplate(const std::string& name) {
  ResetSceneObjects();
  const Ref<app::ExploreContainer> container = app::ExploreContainer::FindOrCreate();
  const Ref<Transform> root = LevelRoot;
  if (const Ref<SceneObject> level = container->SpawnSync("sceneexplore/levels/Level" + name, root)) {
    _sceneObj = level;
    level->SetName("Level" + name);
    if (const auto handle = level->GetComponent<app::SpawnHandleHolder>()) handle->DestroyImmediate();
    if (const auto manager = level->GetComponent<battle::multi::MultiBattleLevelManager>()) {
      // Spawned under the same root as the level, so the next ResetSceneObjects removes both.
      container->SpawnSync(manager->bundle_name + "/" + manager->asset_name, root);
    }
    struct Kind {
      const char* format;
      std::vector<Vector3>& points;
      std::vector<Weak<Transform>>& objects;
    };
    const Kind kinds[] = {{"StayPointL_{0}", _stayPointL, _stayTransL},
                          {"StayPointR_{0}", _stayPointR, _stayTransR},
                          {"CameraPoint{0}", _cameraFocusList, _cameraFocusTrans},
                          {"CameraStay{0}", _cameraStayList, _cameraStayTrans}};
    // Each list grows in wave order, wave 1 landing at index 0. Index and wave number agree only
    // while a level numbers its points without gaps, since a missing name adds no entry.
    for (int wave = 1; wave <= kMaxWaves; ++wave) {
      for (const Kind& kind : kinds) {
        const std::string point_name = Format(kind.format, wave);
        for (const Ref<Transform>& child : level->GetTransform().ChildrenView()) {
          if (child->GetSceneObject().Name() != point_name) continue;
          kind.points.push_back(child->Position());
          kind.objects.emplace_back(child);
          // The first direct child with the name wins; a duplicate would shift every later wave by
          // one.
          break;
        }
      }
    }
    // The left stay points alone decide how many waves there are.
    _maxWave = static_cast<int>(_stayPointL.size());
    RaisePointUpdates();
  }
  ResetX();
}

void BattleScene45Editor::RaisePointUpdates() {
  if (!OnCameraPointUpdate) return;
  OnCameraPointUpdate(_cameraFocusList, 0);
  OnCameraPointUpdate(_cameraStayList, 1);
}

Ref<Transform> BattleScene45Editor::AddPoint(const std::string& name, Vector3 position, Vector3 euler) {
  Transform& point = SceneObject::Create(name, &_sceneObj->GetTransform())->GetTransform();
  point.SetLocalScale(Vector3(1));
  point.SetPosition(position);
  point.SetEulerAngles(euler);
  return &point;
}

// Takes a zero-based wave. An index past the end appends one entry to each list: with 3 waves,
// wave 3 creates "StayPointL_4" and its companions and makes _maxWave 4.
void BattleScene45Editor::SetCurWave(int wave) {
  // Each new point copies the last of its list, so none may be empty, and AddPoint needs the level
  // as parent. Otherwise only _curWave changes.
  const bool can_add = _sceneObj && !_stayPointL.empty() && !_stayPointR.empty() && !_cameraFocusList.empty() &&
                       !_cameraStayList.empty();
  if (wave > _maxWave - 1 && can_add) {
    const int number = wave + 1;
    const auto add = [&](const char* format, std::vector<Vector3>& points, std::vector<Weak<Transform>>& objects,
                         Vector3 euler) {
      const Vector3 at = points.back();
      objects.emplace_back(AddPoint(Format(format, number), at, euler));
      points.push_back(at);
    };
    add("StayPointL_{0}", _stayPointL, _stayTransL, {0, 90, 0});
    add("StayPointR_{0}", _stayPointR, _stayTransR, {0, -90, 0});
    add("CameraPoint{0}", _cameraFocusList, _cameraFocusTrans, {0, 0, 0});
    add("CameraStay{0}", _cameraStayList, _cameraStayTrans, {0, 0, 0});
    // Settled before the lists are announced: a handler that names a wave again finds this one there.
    _maxWave += 1;
    _curWave = wave;
    RaisePointUpdates();
    return;
  }
  _curWave = wave;
}

void BattleScene45Editor::MarkStayPoint(int type) {
  _curMarkType = type;
  if (type == 1 || type == 2) {
    const std::vector<Vector3>& points = StayPoints(type);
    // The type is already recorded here, so clicks can place the marker even when this wave has no
    // point.
    if (_curWave < 0 || _curWave >= static_cast<int>(points.size())) return;
    const Vector3 point = points[static_cast<size_t>(_curWave)];
    ShowPoint(point);
    if (Camera) Camera->InitPos(Camera->GetCameraPosWhenFocus(point));
  } else if (type == 0 && _markGo) {
    _markGo->SetActive(false);
  }
}

// Updates the stored position even when the scene object is gone. The log shows the wave counted
// from one.
void BattleScene45Editor::ReplacePoint(std::vector<Vector3>& points, std::vector<Weak<Transform>>& objects, Vector3 to,
                                       std::string_view message) {
  if (_curWave < 0 || _curWave >= static_cast<int>(points.size())) return;
  const auto wave = static_cast<size_t>(_curWave);
  const Vector3 from = points[wave];
  points[wave] = to;
  if (wave < objects.size() && objects[wave]) objects[wave]->SetPosition(to);
  // A point moved as asked is news, not a fault.
  app::TessalLogger::Log(Format(message, _curWave + 1, Text(from), Text(to)));
}

void BattleScene45Editor::SaveHeroStayPoint() {
  // The marker is the source of the new position, so ShowPoint must have run before.
  if (_curMarkType == 0 || !_markGo) {
    return app::TessalLogger::LogWarning(
        "No stay point is chosen to move: choose \"Player stay point\" or \"Monster stay point\" first");
  }
  const Vector3 marker = _markGo->GetTransform().Position();
  if (_curMarkType == 1) {
    ReplacePoint(_stayPointL, _stayTransL, marker, "玩家第{0}波初始站位点已更新,{1}=>{2}");
  } else if (_curMarkType == 2) {
    ReplacePoint(_stayPointR, _stayTransR, marker, "怪物第{0}波初始站位点已更新,{1}=>{2}");
  }
}

// Unlike stay points, camera points take the camera's own position: type 0 replaces the focus
// point, type 1 the battle stay point.
void BattleScene45Editor::MarkCameraPoint(int type) {
  if (!Camera) return;
  const Vector3 position = Camera->Position();
  if (type == 0) {
    ReplacePoint(_cameraFocusList, _cameraFocusTrans, position, "第{0}波摄像机初始聚焦点已更新,{1}=>{2}");
  } else if (type == 1) {
    ReplacePoint(_cameraStayList, _cameraStayTrans, position, "第{0}波摄像机战斗聚焦点已更新,{1}=>{2}");
  }
}

void BattleScene45Editor::CameraMoveTo(Vector3 point) {
  if (Camera) Camera->InitPos(point);
}

void BattleScene45Editor::CameraMoveTo(int type, int wave_index) {
  const std::vector<Vector3>& points = type != 0 ? _cameraStayList : _cameraFocusList;
  if (wave_index >= 0 && wave_index < static_cast<int>(points.size())) {
    CameraMoveTo(points[static_cast<size_t>(wave_index)]);
  }
}

void BattleScene45Editor::LimitCameraMove() {
  if (!Camera || _curWave < 0 || _curWave >= static_cast<int>(_cameraFocusList.size())) return;
  const float x = _cameraFocusList[static_cast<size_t>(_curWave)].x;
  // The range starts at the wave's focus point: x 10 with an offset of 6 allows 10 to 16.
  Camera->SetCameraRange(x, x + Camera->camera_move_x_offset);
}

void BattleScene45Editor::ResetX() {
  if (Camera) Camera->SetCameraRange(-500, 300);
}

void BattleScene45Editor::ResetDis() {
  if (Camera) Camera->SetCameraDisRange(12, 44);
}

// Makes the current distance one end of the range and moves the other end only if they would
// cross. At distance 30 in a range of 12 to 44, the maximum gives 12 to 30 and the minimum 30 to
// 44; at distance 10, the maximum gives 10 to 10.
void BattleScene45Editor::SetDis(bool is_max) {
  if (!Camera) return;
  const float distance = Camera->GetDistanceCameraToFace(kGroundNormal);
  if (is_max) {
    Camera->SetCameraDisRange(std::min(Camera->min_distance, distance), distance);
  } else {
    Camera->SetCameraDisRange(distance, std::max(distance, Camera->max_distance));
  }
}

void BattleScene45Editor::SetDis(float value) {
  if (Camera) Camera->SetCameraFiledOfView(value, true);
}

}  // namespace dusk::tools
