#include "world/map/chunk_manager.h"

#include <algorithm>

#include "app/base/logger.h"
#include "engine/core/callback.h"
#include "engine/core/text.h"
#include "engine/core/types/type_info.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace dusk::world {

int ChunkManager::ChunkCount() const {
  if (!mapSetting || chunkSize < 1) return 0;
  return mapSetting->size.x / chunkSize;
}

void ChunkManager::SetOriginPosition(Vector3 originPos) {
  if (!mapSetting) throw BadValue::Must("the object", "have a map setting to move", "one with none");
  const Ref<MapSetting> copy = New<MapSetting>();
  copy->xVector = mapSetting->xVector;
  copy->yVector = mapSetting->yVector;
  copy->size = mapSetting->size;
  copy->tileSize = mapSetting->tileSize;
  copy->originPos = originPos;
  copy->SetName(mapSetting->Name());
  mapSetting = copy;
}

Vector2Int ChunkManager::TryGetGridPosByPoint(Vector3 origin, Vector3 point) const {
  const Vector3 rel = point - origin;
  return {CellsAlong(rel, mapSetting->xVector, 1, Rounding::Down),
          CellsAlong(rel, mapSetting->yVector, 1, Rounding::Down)};
}

bool ChunkManager::IsInChunk(int row, int col) const {
  return _leftBottom.y <= row && row <= _rightTop.y && _leftBottom.x <= col && col <= _rightTop.x;
}

void ChunkManager::OnRangeChange(Vector3 leftBottom, Vector3 leftTop, Vector3 rightTop, Vector3 rightBottom,
                                 Vector3 /*centerPos*/) {
  pending_ = {leftBottom, leftTop, rightTop, rightBottom};
  if (in_pass_) return;  // the pass that runs now takes it up once it is over
  in_pass_ = true;
  const ScopeExit over([this] {
    in_pass_ = false;
    pending_.reset();
  });
  while (pending_) Pass(*std::exchange(pending_, std::nullopt));
}

ChunkManager::Shape ChunkManager::GridShape() const {
  return {ChunkCount(), chunkSize, mapSetting ? mapSetting->size.x : 0};
}

void ChunkManager::DropShown(int count) {
  FlatSet<int> shown = std::exchange(_visibleChunks, {});
  for (const int key : shown) OnChunkInvisible(key / count, key % count);
}

void ChunkManager::Pass(const std::array<Vector3, 4>& corners) {
  const int tile = mapSetting ? Truncate<int>(mapSetting->tileSize) : 0;
  if (tile < 1 || chunkSize < 1) {
    // A grid like this would divide by zero; nothing can be streamed from it.
    app::TessalLogger::LogError(Format(
        "{0}.mapSetting: mapSetting.tileSize and chunkSize must be at least 1 for {1} to stream, got {2} and {3}",
        Type().ShortName(), Name(), tile, chunkSize));
    return;
  }
  const Shape shape = GridShape();
  const int count = shape.count;
  if (count > kMostChunksASide) {
    app::TessalLogger::LogError(
        Format("{0}.chunkSize: chunkSize must make at most {1} chunks a side for {2} to stream, got "
               "{3}, which makes {4}",
               Type().ShortName(), kMostChunksASide, Name(), chunkSize, count));
    return;
  }
  const bool reshaped = shown_shape_ && *shown_shape_ != shape;
  if (reshaped) {
    // The old keys mean other chunks now: everything shown goes, read as it was made, before the grid streams afresh.
    _leftBottom = {0, 0};
    _rightTop = {-1, -1};
    DropShown(shown_shape_->count);
    OnGridReshaped();
    shows_rectangle_ = true;  // nothing, in an empty rectangle
  }
  shown_shape_ = shape;

  const Vector3 corner = mapSetting->OriginPos();
  Vector2Int low = TryGetGridPosByPoint(corner, corners[0]);
  Vector2Int high = low;
  for (const Vector3& point : corners) {
    const Vector2Int distance = TryGetGridPosByPoint(corner, point);
    low = glm::min(low, distance);
    high = glm::max(high, distance);
  }
  // In 64 bits: a view far beyond the grid lies at the ends of an int, and the border reaches past them.
  const auto chunk_of = [&](int distance) { return int64_t{distance} / tile / chunkSize; };
  const auto span = [&](int from, int to) {
    int64_t first = chunk_of(from);
    int64_t last = chunk_of(to);
    // However wide the camera looks, a pass serves the chunks around the middle of its view that a frame can fill.
    if (last - first >= kMostSpan) {
      first += (last - first + 1 - kMostSpan) / 2;
      last = first + kMostSpan - 1;
    }
    return std::pair{static_cast<int>(std::max<int64_t>(first - borderSize, 0)),
                     static_cast<int>(std::min<int64_t>(last + borderSize, count - 1))};
  };
  const Vector2Int old_low = _leftBottom;
  const Vector2Int old_high = _rightTop;
  const auto [low_col, high_col] = span(low.x, high.x);
  const auto [low_row, high_row] = span(low.y, high.y);
  _leftBottom = {low_col, low_row};
  _rightTop = {high_col, high_row};

  // When the visible chunks are those of the old rectangle, only the difference of two rectangles can change; the
  // first pass, and one after a pass that a hook's error cut short, look at every chunk.
  const bool known = std::exchange(shows_rectangle_, false);
  _needRemove.clear();
  if (known) {
    // Only the old rectangle's strips outside the new one.
    for (int row = old_low.y; row <= old_high.y; ++row) {
      const bool row_stays = _leftBottom.y <= row && row <= _rightTop.y;
      const auto remove = [&](int from, int to) {
        for (int col = from; col <= to; ++col) _needRemove.insert(row * count + col);
      };
      if (!row_stays) {
        remove(old_low.x, old_high.x);
        continue;
      }
      remove(old_low.x, std::min(old_high.x, _leftBottom.x - 1));
      remove(std::max(old_low.x, _rightTop.x + 1), old_high.x);
    }
  } else {
    for (const int key : _visibleChunks) {
      if (!IsInChunk(key / count, key % count)) _needRemove.insert(key);
    }
  }
  for (const int key : _needRemove) {
    if (_visibleChunks.erase(key) > 0) OnChunkInvisible(key / count, key % count);
  }
  for (int row = _leftBottom.y; row <= _rightTop.y; ++row) {
    for (int col = _leftBottom.x; col <= _rightTop.x; ++col) {
      const bool was_in = known && old_low.y <= row && row <= old_high.y && old_low.x <= col && col <= old_high.x;
      if (was_in) {
        col = old_high.x;  // the rest of the old rectangle's row is visible already
        continue;
      }
      if (_visibleChunks.insert(row * count + col).second) OnChunkVisible(row, col);
    }
  }
  shows_rectangle_ = true;
  OnVisibleChunksAdded();
}

void ChunkManager::Awake() {
  if (IsGenByFog && mapSetting) {
    const Vector3 position = GetTransform().Position();
    SetOriginPosition({position.x, 0, position.z});
  }
  if (const Ref<SceneObject> camera = SceneObject::Find("Root/WorldCamera")) {
    worldCamera = camera->GetComponent<WorldCamera>();
  }
  OnCameraSetup();
}

void ChunkManager::OnEnable() {
  if (worldCamera) worldCamera->on_range_change.Add(*this, &ChunkManager::OnRangeChange);
  OnHandlerAdd();
}

void ChunkManager::OnDisable() {
  if (worldCamera) worldCamera->on_range_change.Remove(*this);
  OnHandlerRemove();
}

}  // namespace dusk::world
