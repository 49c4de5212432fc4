#pragma once
// One small value per map cell for the whole world map: the league that owns the cell, or its fog-of-war state. The
// scripts send changes as text; a worker parses them, and the main thread hands the touched chunks to the border
// meshes, at most one change a frame.

#include <deque>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/base/lock_free_queue.h"
#include "engine/core/maths/color.h"
#include "engine/scene/component.h"

namespace dusk::world {

class ChunkMeshLeagueRangeManager;

/// The cells of a map, cell (x, y) at x + y × side. 0 means no owner (or no fog entry); otherwise the value sent + 1.
using TerritoryCells = std::vector<int16_t>;

/// A test square of the developer hooks: the cell (x, y) and the league (or fog state) z.
struct TerritoryRange {
  int x = 0;
  int y = 0;
  int z = 0;
};

/// The chunks that a change touched, in the order in which they were first touched, each once. A chunk's key is
/// chunk row × 10000 + chunk column, and each touched chunk brings its eight neighbours, whose borders may change too.
class AffectedChunks {
 public:
  void AddAround(int chunk_row, int chunk_column);
  void Add(int key);
  void Append(const AffectedChunks& other);
  const std::vector<int>& Keys() const { return keys_; }
  bool Empty() const { return keys_.empty(); }
  void Clear();

 private:
  std::vector<int> keys_;
  std::unordered_set<int> seen_;
};

/// What a finished parse hands to the main thread. The cells are a copy taken when the parse ended, so that mesh
/// workers read them while the next parse writes its own.
struct TerritoryHandOver {
  /// Which request of its component made it.
  uint64_t request = 0;
  std::shared_ptr<const TerritoryCells> cells;
  std::vector<int> keys;
  std::string colors;
};

class ChunkIndexArray final : public Component {
 public:
  /// The kinds of text a request carries.
  enum class ChangeKind {
    /// Entries "x,y,league,width": a square of width × width cells centred on (x, y), its lowest cell
    /// (x − h, y − h) with h = (width − 1) / 2, clipped to the map. The league lies from −1 (no owner) to 32766, the
    /// width from 1 to the map's side, and the square holds a cell of the map.
    Territory,
    /// Entries "x,y,state": one cell of the map, with a state from −1 to 32766.
    FogOfWar,
  };

  /// The largest map side a request may ask for.
  static constexpr int kMaxMapSize = 4096;
  /// The most cells that the squares of one `TryGet` may cover together, four of the largest maps: it writes them
  /// on the calling thread.
  static constexpr int64_t kMostCellsAtOnce = int64_t{4} * kMaxMapSize * kMaxMapSize;

  /// Reads a territory change here, and writes its cells on a worker. An entry that is not as `ChangeKind` says is
  /// logged, naming it, and left out; empty entries, as after a trailing ";", are passed over. The colour text
  /// ("league,#RRGGBB;...") goes to the meshes as it is. A newer request cancels one that is still being written; its
  /// cells stay written and its chunks join the next hand-over. Raises for a `map_size` below 1, above `kMaxMapSize`,
  /// or unlike that of the first request, and for chunks so small that the map has more than 512 a side.
  void SetMapData(int map_size, const std::string& change_array, const std::string& league_colors);
  void SetFogOfWarMapData(int map_size, const std::string& change_array, const std::string& fog_colors);

  /// A fresh map with the territory text applied, and the keys of the chunks it touched, here and now. Raises, naming
  /// it, for an entry that is malformed or empty, for squares that cover more than `kMostCellsAtOnce` cells together,
  /// and for sizes as `SetMapData` does.
  static std::tuple<TerritoryCells, std::vector<int>> TryGet(int map_size, int chunk_size,
                                                             const std::string& change_array);

  // Developer hooks, built from `ranges`, `size` and `leagues`; the scripts do not reach them.
  void Test11();
  void TestFogOfWar();
  void TestFogOfWarForLevel1Map();

  /// The side of the map, 0 before the first request.
  int MapSize() const { return map_size_; }

  /// Cells per chunk edge, for the keys of the touched chunks.
  int chunk_size = 10;
  std::vector<Weak<ChunkMeshLeagueRangeManager>> league_range_managers;
  int size = 1;
  std::vector<Color> leagues;
  std::vector<TerritoryRange> ranges;

 protected:
  void OnDestroy() override;

 private:
  struct Shared;

  void Update() override;
  void Request(ChangeKind kind, int map_size, const std::string& change_array, const std::string& colors);
  std::string RangesText() const;

  std::shared_ptr<Shared> shared_;
  std::stop_source cancel_;
  uint64_t requests_ = 0;
  /// Hand-overs taken from the queue, oldest first, and whether each was still the newest request when its parse
  /// reported back; one whose word has not come yet waits.
  std::deque<TerritoryHandOver> arrived_;
  std::unordered_map<uint64_t, bool> newest_when_done_;
  /// Chunks of hand-overs that a newer request overtook.
  AffectedChunks overtaken_;
  int map_size_ = 0;
};

}  // namespace dusk::world
