#include "world/map/terrain_streamers.h"

#include "app/pool/game_object_pool.h"
#include "app/scene/scene_containers.h"
#include "engine/core/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace dusk::world {

Vector3 ChunkTerrainStreamer::ChunkCorner(int row, int col) const {
  const auto edge = static_cast<float>(_chunkSize);
  return mapSetting->OriginPos() + mapSetting->xVector * (static_cast<float>(col) * edge) +
         mapSetting->yVector * (static_cast<float>(row) * edge);
}

const std::string& ChunkTerrainStreamer::AssetName(const Piece& piece) {
  const auto [entry, added] = _gid2AssetName.try_emplace(piece.gid);
  if (added) entry->second = Format("{0}{1}", piece.prefix, piece.gid);
  return entry->second;
}

const std::string& ChunkTerrainStreamer::LocationOf(const Piece& piece) {
  if (located_in_ != abName) {
    locations_.clear();
    located_in_ = abName;
  }
  const auto [entry, added] = locations_.try_emplace(piece.gid);
  if (added) entry->second = abName + "/" + AssetName(piece);
  return entry->second;
}

void ChunkTerrainStreamer::OnChunkVisible(int row, int col) {
  _objects.insert(Parse2Key(row, col));
  pending_.insert(Parse2Key(row, col));
}

void ChunkTerrainStreamer::OnChunkInvisible(int chunkRow, int chunkCol) {
  const int key = Parse2Key(chunkRow, chunkCol);
  _objects.erase(key);
  pending_.erase(key);
  if (_visibleObjMap.contains(key)) leaving_.insert(key);
}

void ChunkTerrainStreamer::OnVisibleChunksAdded() {
  const Ref<app::SceneContainer> container = app::SceneContainer::Instance();
  if (!container || !container->GetSpawner() || !mapSetting) return;
  // The pieces of every streamer hang under the container and come and go chunk by chunk, in any order: none should
  // wait for the hundreds of others to move up a place.
  container->GetTransform().SetKeepsChildOrder(false);
  // Every key in view that shows no piece is looked at; those found empty stay so until a table changes, or the
  // streamer is given other tables or another ground type.
  const uint64_t generation = TerrainCaches::Current().Generation();
  if (const Inputs inputs = CurrentInputs(); generation != generation_ || inputs != inputs_) {
    generation_ = generation;
    inputs_ = inputs;
    for (const int key : _objects) {
      if (!_visibleObjMap.contains(key)) pending_.insert(key);
    }
  }
  // Spawning runs the pieces' callbacks, which may start another pass: the walk is over a copy.
  const std::vector<int> keys(pending_.begin(), pending_.end());
  for (const int key : keys) {
    if (!pending_.contains(key)) continue;  // settled by a pass meanwhile
    const int row = key / _chunkCount;
    const int col = key % _chunkCount;
    const std::optional<Piece> piece =
        _visibleObjMap.contains(key) || !_objects.contains(key) ? std::nullopt : PieceOf(key, row, col);
    pending_.erase(key);  // taken, so that a pass inside its spawn leaves it alone
    if (!piece) continue;
    const Ref<app::SpawnHandle> handle = container->GetSpawner()->SpawnSync(
        LocationOf(*piece), {.parent = container->GetTransform(), .force_clone = false});
    const Ref<SceneObject> object = handle ? handle->GameObj() : nullptr;
    const bool wanted = _objects.contains(key) && !_visibleObjMap.contains(key);
    if (!object) {
      // A piece that cannot be made is tried again at the next pass; the others still come.
      if (wanted) pending_.insert(key);
      continue;
    }
    if (!wanted) {
      // Its chunk left the view while it came, or a pass meanwhile showed another.
      app::GameObjectSpawnHandleExtensions::Restore(object);
      continue;
    }
    _visibleObjMap[key] = object;
    if (!object->ActiveSelf()) object->SetActive(true);
    Place(*object, row, col, *piece);
    // A piece's parts never move against it: those of one material take one draw, here and in every copy.
    static_meshes_.Join(*object);
  }
}

void ChunkTerrainStreamer::GiveBack(const Ref<SceneObject>& piece) {
  // Whoever takes it from the pool next finds its parts as they were made.
  static_meshes_.Undo(*piece);
  app::GameObjectSpawnHandleExtensions::Restore(piece);
}

void ChunkTerrainStreamer::OnHandlerAdd() {
  if (worldCamera) worldCamera->UpdateTileRange();
}

void ChunkTerrainStreamer::Start() {
  if (worldCamera) worldCamera->UpdateTileRange();
}

void ChunkTerrainStreamer::OnHandlerRemove() {
  for (const auto& [key, object] : std::exchange(_visibleObjMap, {})) GiveBack(object);
  leaving_.clear();
  pending_ = _objects;
}

void ChunkTerrainStreamer::Update() {
  if (!WorldCamera::Instance()) return;
  // In the order of their keys, as a walk over all shown pieces would give them back.
  _needRemoves.clear();
  for (const int key : std::exchange(leaving_, {})) {
    const auto shown = _visibleObjMap.find(key);
    if (shown == _visibleObjMap.end() || IsInChunk(key / _chunkCount, key % _chunkCount)) continue;
    _needRemoves.insert(key);
    _objects.erase(key);
    // Held here: the pool's callbacks may change the shown pieces, and with them where this entry lies.
    GiveBack(Ref<SceneObject>(shown->second));
  }
  if (!_needRemoves.empty()) {
    erase_if(_visibleObjMap, [this](const auto& shown) { return _needRemoves.contains(shown.first); });
  }
}

int ChunkTerrainManager::GetGidByKey(const WorldTerrainAsset& asset, int key, int row, int col) {
  return asset.GidOf(key, row, col);
}

std::string ChunkTerrainManager::GetTerrainTypebyGid(const WorldTerrainType2GidAsset& layerAsset, int key, int gid) {
  return layerAsset.TypeOf(key, gid);
}

ChunkTerrainStreamer::Inputs ChunkTerrainManager::CurrentInputs() const {
  return {.table = IdOf(TerrainAsset), .types = IdOf(TerrainLayerAsset), .filter = static_cast<int>(groundType)};
}

std::string_view ChunkTerrainManager::AcceptedTag(GroundType ground, std::string_view terrainType) {
  switch (ground) {
    case GroundType::Ground: return terrainType == GroundTag ? GroundTag : std::string_view();
    case GroundType::RiverOrBridge:
      for (const std::string_view tag : {RiverTag, BridgeTag, HillTag}) {
        if (terrainType == tag) return tag;
      }
      return {};
  }
  return {};
}

std::optional<ChunkTerrainStreamer::Piece> ChunkTerrainManager::PieceOf(int key, int row, int col) {
  if (!TerrainAsset || !TerrainLayerAsset) return std::nullopt;
  this->row = row;
  this->col = col;
  gid = GetGidByKey(*TerrainAsset, key, row, col);
  if (gid == 0) return std::nullopt;
  terrainType = GetTerrainTypebyGid(*TerrainLayerAsset, key, gid);
  const std::string_view tag = AcceptedTag(groundType, terrainType);
  if (tag.empty()) return std::nullopt;
  return Piece{.gid = gid, .type = tag};
}

void ChunkTerrainManager::Place(SceneObject& object, int row, int col, const Piece& piece) {
  Transform& transform = object.GetTransform();
  const Vector3 corner = ChunkCorner(row, col);
  const std::string_view type = piece.type;
  if (type == RiverTag) {
    transform.SetLocalEulerAngles({0, -180, 0});
    transform.SetPosition(corner + _offset);
  } else if (type == BridgeTag) {
    transform.SetLocalEulerAngles({0, -180, 0});
    transform.SetLocalScale({1, 1, 1});
    transform.SetPosition(corner + _bridgeOffset);
  } else if (type == GroundTag) {
    transform.SetLocalEulerAngles({90, 0, 0});
    transform.SetLocalScale({10, 10, 10});
    transform.SetPosition(corner + _offset);
  } else if (type == HillTag) {
    // Hill pieces that the terrain table holds sit where the hill streamer would put them.
    transform.SetPosition(corner + ChunkTerrainHillManager::HillOffset(row, col));
  }
}

std::optional<ChunkTerrainStreamer::Piece> ChunkTerrainGateManager::PieceOf(int key, int row, int col) {
  if (!TerrainGateAsset) return std::nullopt;
  const int gid = GetGidByKey(*TerrainGateAsset, key, row, col);
  if (gid == 0) return std::nullopt;
  return Piece{.gid = gid};
}

void ChunkTerrainGateManager::Place(SceneObject& object, int row, int col, const Piece& /*piece*/) {
  Transform& transform = object.GetTransform();
  transform.SetLocalEulerAngles({0, -180, 0});
  transform.SetLocalScale({1, 1, 1});
  transform.SetLocalPosition(ChunkCorner(row, col) + Vector3(10, GroundY, 0));
}

Vector3 ChunkTerrainHillManager::HillOffset(int row, int col) {
  constexpr int kBorderLow = 1;
  constexpr int kBorderHigh = 219;
  if (row <= kBorderLow) return col < kBorderHigh ? Vector3(20, GroundY, 0) : Vector3(20, GroundY, 10);
  return col >= kBorderHigh ? Vector3(10, GroundY, 10) : Vector3(10, GroundY, 0);
}

std::optional<ChunkTerrainStreamer::Piece> ChunkTerrainHillManager::PieceOf(int /*key*/, int row, int col) {
  if (!HillAsset) return std::nullopt;
  const int gid = HillAsset->GetValue(row, col);
  if (gid == 0) return std::nullopt;
  return Piece{.gid = gid};
}

void ChunkTerrainHillManager::Place(SceneObject& object, int row, int col, const Piece& /*piece*/) {
  object.GetTransform().SetPosition(ChunkCorner(row, col) + HillOffset(row, col));
}

std::pair<float, Vector3> ChunkTerrainRoadManager::Orientation(int rotation) {
  constexpr float k = 0.01f;
  switch (static_cast<RoadRotaion>(rotation)) {
    case RoadRotaion::None: return {0, {k, k, k}};
    case RoadRotaion::Deg90: return {-90, {k, k, k}};
    case RoadRotaion::Deg180: return {-180, {k, k, k}};
    case RoadRotaion::ZOP: return {0, {k, k, -k}};
    case RoadRotaion::Deg270: return {-270, {k, k, k}};
    case RoadRotaion::XOP: return {0, {-k, k, k}};
    case RoadRotaion::XOPAndDeg90: return {-90, {-k, k, k}};
    case RoadRotaion::XOPAndDeg270: return {-270, {-k, k, k}};
  }
  return {0, {k, k, k}};
}

std::optional<ChunkTerrainStreamer::Piece> ChunkTerrainRoadManager::PieceOf(int /*key*/, int row, int col) {
  if (!RoadAsset) return std::nullopt;
  const Vector2Int road = RoadAsset->GetValue(row, col);
  if (road.x == 0) return std::nullopt;
  return Piece{.gid = road.x, .prefix = "TerrainRoad_", .orientation = road.y};
}

void ChunkTerrainRoadManager::Place(SceneObject& object, int row, int col, const Piece& piece) {
  const auto [angle, scale] = Orientation(piece.orientation);
  Transform& transform = object.GetTransform();
  transform.SetLocalEulerAngles({0, angle, 0});
  transform.SetLocalScale(scale);
  transform.SetPosition(ChunkCorner(row, col) + Vector3(5, RoadY, -5));
}

}  // namespace dusk::world
