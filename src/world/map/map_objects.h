#pragma once
// The small objects of the world map, one for each occupied cell of the chunks in view, taken from pools of their
// templates. None shows at the nearest zoom level, where they all go back to the pools.

#include <map>
#include <set>

#include "engine/core/flat_map.h"
#include "world/map/chunk_manager.h"
#include "world/map/map_assets.h"
#include "world/map/positions/map_positions.h"

namespace dusk::world {

/// The component on every map object.
class ChunkObj final : public Component {
 public:
  /// Its template, and its cell key.
  int index = 0;
  int pos = 0;
  Ref<world::MapPosition> MapPosition;

 private:
  void Awake() override { MapPosition = GetComponent<world::MapPosition>(); }
};

/// The visible map objects and the free ones.
class ChunkObjContainer final : public Component {
 public:
  /// Every object goes back to its pool; each pool then keeps at most `MaxPoolObj`, and destroys the rest.
  void ClearChunkObjs();
  /// Grows whenever an object comes or goes.
  uint64_t Changes() const { return changes_; }

  /// By cell key; an empty entry is a cell that was handled and shows nothing.
  FlatMap<int, Ref<ChunkObj>> VisibleObjs;
  /// Free objects by template index.
  std::map<int, std::vector<Ref<ChunkObj>>> Pool;
  int MaxPoolObj = 10;

 private:
  friend class ChunkObjManager;
  uint64_t changes_ = 0;

  void OnDisable() override { ClearChunkObjs(); }
};

class ChunkObjManager final : public ChunkManager {
 public:
  /// The object shown in a cell, or none for a cell that shows nothing. A cell that was not handled is an error.
  Ref<SceneObject> GetObject(int row, int col) const;
  /// Shows an object of template `index` in the cell `pos`, unless a clear place keeps it out.
  void AllocChunkObj(int index, int pos);
  void FreeChunkObj(const Ref<ChunkObj>& obj);
  /// Cell key → template index of every occupied cell of the chunks in view.
  const FlatMap<int, int>& Objects() const { return _objects; }

  /// What a frame may spend on bringing objects: real seconds and objects. The rest come in the next frames.
  float maxLoadTime = 0.005f;
  float maxLoadCnt = 10;
  Ref<ChunkAsset> chunkAsset;
  /// Where freed objects without a map position are parked.
  Vector3 invalidPos{10000, 10000, 0};
  /// Added to the cell's centre.
  Vector3 offset{0, 0, 0};
  std::vector<Ref<ChunkObj>> templates;
  Ref<Transform> root;
  Ref<ChunkObjContainer> Container;

 protected:
  void OnCameraSetup() override;
  void OnHandlerAdd() override;
  void OnChunkVisible(int row, int col) override;
  void OnChunkInvisible(int chunkRow, int chunkCol) override;
  void Update() override;

 private:
  /// The chunk's occupied cells, none when the chunk lies outside the table.
  const std::vector<Vector3Int>* CellsOf(int row, int col) const;
  bool HasTemplate(int index) const;

  FlatMap<int, int> _objects;
  std::set<int> _needRemoves;
  int _width = 0;
  /// Whether the cells in view, or the objects shown, changed since the last step: only then does the step look at
  /// them all.
  bool changed_ = true;
  Vector2Int stepped_low_{0, 0};
  Vector2Int stepped_high_{-1, -1};
  uint64_t seen_changes_ = 0;
};

}  // namespace dusk::world
