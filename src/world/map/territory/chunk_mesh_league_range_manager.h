#pragma once
// The streamer of the territory borders: it keeps the territory cells that were last handed over, with a colour for
// each league, and rebuilds the border meshes of the chunks that a hand-over names.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/maths/color.h"
#include "engine/scene/component.h"
#include "world/map/territory/chunk_index_array.h"

namespace dusk::world {

class ChunkMeshLeagueRangeManager : public Component {
 public:
  /// Takes the cells and the colours of a hand-over, then rebuilds the named chunks that are in view.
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

 private:
  std::shared_ptr<const TerritoryCells> index_array_;
};

}  // namespace dusk::world
