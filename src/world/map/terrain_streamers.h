#pragma once
// Streamers that fill the world map around the camera with one pooled piece for each chunk: ground, river and toll
// gates (`ChunkTerrainManager`), gates, hills and roads. The pieces come from the pools of the scene's
// `SceneContainer` under "sceneworld/Terrain_{gid}" (roads "TerrainRoad_{gid}"), and go back to them at the next
// frame after their chunk left the view.
//
// Their piece keys (column + row × 220) and placement (chunks of 10 world units) are their own, whatever the scene's
// grid: that grid must therefore have 220 chunks along its edge.

#include <map>

#include "engine/core/flat_map.h"
#include "engine/core/maths/scalar.h"
#include "engine/render/static_meshes.h"
#include "world/map/chunk_manager.h"
#include "world/map/map_assets.h"

namespace dusk::world {

enum class GroundType : int { Ground = 0, RiverOrBridge = 1 };

/// What the four terrain streamers share.
class ChunkTerrainStreamer : public ChunkManager {
 public:
  /// Off the map, where no piece lies, the key saturates rather than wrapping onto a chunk of the map.
  static int Parse2Key(int row, int col) { return Truncate(static_cast<double>(int64_t{row} * _chunkCount + col)); }

  /// Chunks along a map edge, for piece keys, and world units along a chunk edge, for placement.
  static constexpr int _chunkCount = 220;
  static constexpr int _chunkSize = 10;
  static constexpr float GroundY = -0.01f;
  static constexpr float RoadY = 0;

  /// The package folder of the pieces.
  std::string abName = "sceneworld";

  /// Shown pieces by piece key.
  const FlatMap<int, Ref<SceneObject>>& VisibleObjects() const { return _visibleObjMap; }
  /// Keys of the chunks in view.
  const FlatSet<int>& Objects() const { return _objects; }

 protected:
  /// All that placing a piece needs: a spawn runs the piece's callbacks, which may start another pass meanwhile.
  struct Piece {
    int gid = 0;
    /// Of its asset's name, which ends with the gid.
    std::string_view prefix = "Terrain_";
    /// Its terrain type, one of the tags, for the terrain streamer; its orientation, for the road streamer.
    std::string_view type;
    int orientation = 0;
  };

  /// What decides which chunks show a piece besides the tables' contents: the tables held and the filter. When it
  /// changes, the chunks in view that showed nothing are looked at again.
  struct Inputs {
    uint64_t table = 0;
    uint64_t types = 0;
    int filter = 0;
    bool operator==(const Inputs&) const = default;
  };
  virtual Inputs CurrentInputs() const = 0;
  /// The piece of a chunk, or none when it shows nothing.
  virtual std::optional<Piece> PieceOf(int key, int row, int col) = 0;
  /// Puts the spawned piece in its place.
  virtual void Place(SceneObject& object, int row, int col, const Piece& piece) = 0;
  template <class T>
  static uint64_t IdOf(const Ref<T>& asset) {
    return asset ? asset->InstanceId() : 0;
  }
  /// The world point of a chunk's corner.
  Vector3 ChunkCorner(int row, int col) const;
  /// "Terrain_{gid}" ("TerrainRoad_{gid}" for roads), remembered by gid: a streamer shows one kind.
  const std::string& AssetName(const Piece& piece);
  /// The asset's location in the package folder, remembered by gid while the folder stays.
  const std::string& LocationOf(const Piece& piece);

  void OnChunkVisible(int row, int col) override;
  void OnChunkInvisible(int chunkRow, int chunkCol) override;
  void OnVisibleChunksAdded() override;
  void OnHandlerAdd() override;
  void OnHandlerRemove() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override { _visibleObjMap.clear(); }

  FlatMap<int, Ref<SceneObject>> _visibleObjMap;
  FlatSet<int> _objects;
  FlatSet<int> _needRemoves;
  std::map<int, std::string> _gid2AssetName;

 private:
  /// Keys in view that are neither shown nor known to show nothing: a pass looks at these alone.
  FlatSet<int> pending_;
  /// Keys of shown pieces whose chunk left the view since the last step: only these can have to go.
  FlatSet<int> leaving_;
  /// Of the tables, and what the streamer held, when the pending keys were last gathered.
  uint64_t generation_ = 0;
  Inputs inputs_;
  /// Locations by gid, of the package folder `located_in_`.
  std::map<int, std::string> locations_;
  std::string located_in_;
  /// Joins the parts of each piece shown, and gives them back as they were when the piece goes back to its pool.
  StaticMeshes static_meshes_;
  void GiveBack(const Ref<SceneObject>& piece);
};

/// Ground, river and toll-gate pieces from a byte for each chunk and a table of terrain types.
class ChunkTerrainManager final : public ChunkTerrainStreamer {
 public:
  static constexpr std::string_view GroundTag = "GroundTerrain";
  static constexpr std::string_view RiverTag = "River";
  static constexpr std::string_view BridgeTag = "TollGate";
  static constexpr std::string_view HillTag = "hill";

  /// The gid of a piece, read from the asset once and remembered for that asset and key.
  static int GetGidByKey(const WorldTerrainAsset& asset, int key, int row, int col);
  /// The terrain type of a piece's gid, remembered for that table and key.
  static std::string GetTerrainTypebyGid(const WorldTerrainType2GidAsset& layerAsset, int key, int gid);
  /// The tag of the terrain type when a streamer of this ground type shows its pieces, else empty.
  static std::string_view AcceptedTag(GroundType ground, std::string_view terrainType);

  GroundType groundType = GroundType::Ground;
  Ref<WorldTerrainAsset> TerrainAsset;
  Ref<WorldTerrainType2GidAsset> TerrainLayerAsset;
  /// Of ground and river pieces, and of toll gates, from the chunk's corner.
  Vector3 _offset{5, GroundY, -5};
  Vector3 _bridgeOffset{10, GroundY, 0};

  // The piece in hand.
  int row = 0;
  int col = 0;
  int gid = 0;
  std::string terrainType;

 private:
  Inputs CurrentInputs() const override;
  std::optional<Piece> PieceOf(int key, int row, int col) override;
  void Place(SceneObject& object, int row, int col, const Piece& piece) override;
};

/// A gate piece for each chunk with a gate byte.
class ChunkTerrainGateManager final : public ChunkTerrainStreamer {
 public:
  static int GetGidByKey(const WorldTerrainAsset& asset, int key, int row, int col) {
    return ChunkTerrainManager::GetGidByKey(asset, key, row, col);
  }

  Ref<WorldTerrainAsset> TerrainGateAsset;

 private:
  Inputs CurrentInputs() const override { return {.table = IdOf(TerrainGateAsset)}; }
  std::optional<Piece> PieceOf(int key, int row, int col) override;
  void Place(SceneObject& object, int row, int col, const Piece& piece) override;
};

/// A hill piece for each chunk with a hill byte; the pieces of the two outer rows and the last column sit further in.
class ChunkTerrainHillManager final : public ChunkTerrainStreamer {
 public:
  /// From a chunk's corner.
  static Vector3 HillOffset(int row, int col);

  Ref<WorldTerrainAsset> HillAsset;

 private:
  Inputs CurrentInputs() const override { return {.table = IdOf(HillAsset)}; }
  std::optional<Piece> PieceOf(int key, int row, int col) override;
  void Place(SceneObject& object, int row, int col, const Piece& piece) override;
};

/// A road piece for each chunk with a road, turned and mirrored by its orientation.
class ChunkTerrainRoadManager final : public ChunkTerrainStreamer {
 public:
  /// The Y Euler angle and the local scale of an orientation.
  static std::pair<float, Vector3> Orientation(int rotation);

  Ref<WorldRoadAsset> RoadAsset;

 private:
  Inputs CurrentInputs() const override { return {.table = IdOf(RoadAsset)}; }
  std::optional<Piece> PieceOf(int key, int row, int col) override;
  void Place(SceneObject& object, int row, int col, const Piece& piece) override;
};

}  // namespace dusk::world
