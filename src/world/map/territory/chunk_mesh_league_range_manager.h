#pragma once
// The streamer of the territory borders: it makes chunk objects only where the territory cells hold values, keeps the
// cells that were last handed over with a colour for each league, and rebuilds the chunks that a hand-over names.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "world/map/chunk_mesh.h"
#include "world/map/territory/chunk_index_array.h"

namespace dusk::world {

class ChunkMeshLeagueRangeManager : public ChunkMeshManager {
 public:
  /// Takes the cells and the colours of a hand-over, then rebuilds the named chunks that are in view; those without
  /// an object are made when they now hold values. Chunk keys are row × 10000 + column.
  virtual void OnIndexArrayChange(std::shared_ptr<const TerritoryCells> index_array,
                                  const std::vector<int>& change_mesh_list, const std::string& league_color_str);
  /// The same for the scripts, which hand over a copy of their own.
  void OnIndexArrayChangeFromLua(TerritoryCells index_array, const std::vector<int>& change_mesh_list,
                                 const std::string& league_color_str);

  /// The entries "league,#RRGGBB[AA]" of a colour text, separated by ";", with the colour brought from the sRGB of
  /// the text into linear light. A malformed entry is logged and skipped.
  static std::vector<std::pair<int, Color>> ParseLeagueColors(std::string_view text);

  /// The cells of the last hand-over; none before the first.
  const std::shared_ptr<const TerritoryCells>& IndexArray() const { return index_array_; }

 protected:
  /// Makes the chunk's object at its first cell with a value, or rebuilds one that a hand-over passed by while it was
  /// out of view; nothing before the first hand-over.
  void OnChunkVisible(int row, int col) override;
  void Start() override;
  /// Names the chunk "chuck_{row}_{column}" and gives it the cells.
  void PrepareChunk(ChunkMesh& chunk) override;

 private:
  /// Gives the chunk the current cells: a territory chunk shares them, any other merged chunk gets a copy.
  void GiveCells(ChunkMesh& chunk) const;
  bool HoldsValues(int row, int col) const;
  bool HasCurrentCells(const ChunkMesh& chunk) const;
  /// Rebuilds the chunk objects that were there before the manager started, one a frame.
  Routine RebuildChildren();

  std::shared_ptr<const TerritoryCells> index_array_;
};

}  // namespace dusk::world
