#include "world/map/map_objects.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/core/types/type_info.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace dusk::world {

void ChunkObjContainer::ClearChunkObjs() {
  for (const auto& [key, obj] : VisibleObjs) {
    if (!obj) continue;
    if (obj->MapPosition) obj->MapPosition->DeSpawn();
    Pool[obj->index].push_back(obj);
  }
  for (auto& [index, stack] : Pool) {
    while (std::ssize(stack) > std::max(MaxPoolObj, 0)) {
      if (stack.back()) stack.back()->GetSceneObject().Destroy();
      stack.pop_back();
    }
  }
  if (!VisibleObjs.empty()) ++changes_;
  VisibleObjs.clear();
}

const std::vector<Vector3Int>* ChunkObjManager::CellsOf(int row, int col) const {
  if (!chunkAsset || row < 0 || col < 0 || row >= chunkAsset->height || col >= chunkAsset->width) return nullptr;
  return &chunkAsset->GetChunk(row, col);
}

void ChunkObjManager::OnCameraSetup() { _width = mapSetting ? mapSetting->size.x : 0; }

void ChunkObjManager::OnChunkVisible(int row, int col) {
  if (const auto* cells = CellsOf(row, col)) {
    for (const Vector3Int& cell : *cells) _objects[cell.x + cell.y * _width] = cell.z - 1;
  }
  changed_ = true;
}

void ChunkObjManager::OnChunkInvisible(int chunkRow, int chunkCol) {
  if (const auto* cells = CellsOf(chunkRow, chunkCol)) {
    for (const Vector3Int& cell : *cells) _objects.erase(cell.x + cell.y * _width);
  }
  changed_ = true;
}

void ChunkObjManager::OnHandlerAdd() {
  if (worldCamera) worldCamera->UpdateTileRange();
  if (!Container) return;
  erase_if(Container->VisibleObjs, [this](const auto& entry) {
    if (_objects.contains(entry.first)) return false;
    FreeChunkObj(entry.second);
    return true;
  });
}

void ChunkObjManager::Update() {
  const Ref<WorldCamera> camera = WorldCamera::Leveled();
  if (!camera || !Container || _width < 1 || chunkSize < 1) return;
  if (camera->CurrentLodLevel() == 0) {
    Container->ClearChunkObjs();
    return;
  }
  // What a step does depends only on the rectangle, the occupied cells in view and the objects shown.
  const uint64_t seen = Container->changes_;
  if (!changed_ && seen == seen_changes_ && _leftBottom == stepped_low_ && _rightTop == stepped_high_) return;
  erase_if(Container->VisibleObjs, [this](const auto& entry) {
    const int key = entry.first;
    if (IsInChunk(key / _width / chunkSize, key % _width / chunkSize)) return false;
    FreeChunkObj(entry.second);
    return true;
  });
  // Within the frame's budget; what is left comes in the next frames.
  changed_ = false;
  const double start = Time::RealtimeSinceStartup();
  int loaded = 0;
  // Both maps are sorted by cell key, so the cells without an entry are found in one walk along both.
  const FlatMap<int, Ref<ChunkObj>>& shown = Container->VisibleObjs;
  auto entry = shown.begin();
  for (auto cell = _objects.begin(); cell != _objects.end();) {
    const auto [key, index] = *cell;
    while (entry != shown.end() && entry->first < key) ++entry;
    if (entry != shown.end() && entry->first == key) {
      ++cell;
      continue;
    }
    // A cell whose template is missing takes none of the budget; it is looked at again in case the template comes.
    if (!HasTemplate(index)) {
      changed_ = true;
      ++cell;
      continue;
    }
    if (static_cast<float>(loaded) >= maxLoadCnt || Time::RealtimeSinceStartup() - start >= maxLoadTime) {
      changed_ = true;
      break;
    }
    AllocChunkObj(index, key);
    ++loaded;
    // Its callbacks may change the cells in view or the objects shown: both walks go on after this cell.
    cell = _objects.upper_bound(key);
    entry = shown.upper_bound(key);
  }
  stepped_low_ = _leftBottom;
  stepped_high_ = _rightTop;
  seen_changes_ = Container->changes_;
}

bool ChunkObjManager::HasTemplate(int index) const {
  return index >= 0 && index < std::ssize(templates) && templates[static_cast<size_t>(index)];
}

void ChunkObjManager::AllocChunkObj(int index, int pos) {
  if (!HasTemplate(index) || !Container || _width < 1) {
    changed_ = true;  // tried again at the next step, in case the template comes
    return;
  }
  const Ref<ChunkObj>& original = templates[static_cast<size_t>(index)];
  std::vector<Ref<ChunkObj>>& stack = Container->Pool[index];
  const Vector3 point = mapSetting->GetPointByGridPos(pos / _width, pos % _width) + offset;
  // A template never wakes, so its own map position is looked up here.
  const Ref<MapPosition> footprint = original->GetComponent<MapPosition>();
  const float distance = footprint ? footprint->distance : 0;
  const Ref<MapPositionManager> places = MapPositionManager::Instance();
  if (places && places->IsCollide(point, distance)) {
    Container->VisibleObjs[pos] = nullptr;
    ++Container->changes_;
    return;
  }
  Ref<ChunkObj> obj;
  while (!stack.empty() && !obj) {
    obj = stack.back();
    stack.pop_back();
  }
  if (!obj) {
    obj = Instantiate(*original, root);
    if (!obj->GetSceneObject().ActiveSelf()) obj->GetSceneObject().SetActive(true);
  }
  obj->GetTransform().SetPosition(point);
  obj->index = index;
  obj->pos = pos;
  if (obj->MapPosition) obj->MapPosition->OnSpawn();
  // A cell that a script fills again gives its old object back, which would otherwise stand there unrecorded.
  Ref<ChunkObj>& entry = Container->VisibleObjs[pos];
  if (const Ref<ChunkObj> old = std::exchange(entry, obj); old && old != obj) FreeChunkObj(old);
  ++Container->changes_;
}

void ChunkObjManager::FreeChunkObj(const Ref<ChunkObj>& obj) {
  if (!obj || !Container) return;
  if (obj->MapPosition) {
    obj->MapPosition->DeSpawn();
  } else {
    obj->GetTransform().SetPosition(invalidPos);
  }
  Container->Pool[obj->index].push_back(obj);
  ++Container->changes_;
}

Ref<SceneObject> ChunkObjManager::GetObject(int row, int col) const {
  if (!Container) throw BadValue::Must("the object", "have a container of map objects", "one without");
  const int rows = mapSetting ? mapSetting->size.y : 0;
  Domain::CheckIndex("row", row, static_cast<size_t>(std::max(rows, 0)));
  Domain::CheckIndex("col", col, static_cast<size_t>(std::max(_width, 0)));
  const auto found = Container->VisibleObjs.find(col + row * _width);
  if (found == Container->VisibleObjs.end()) {
    throw BadValue::Must("row and col", "name a cell whose objects are handled", Format("({0}, {1})", row, col));
  }
  return found->second ? Ref<SceneObject>(found->second->GetSceneObject()) : nullptr;
}

}  // namespace dusk::world
