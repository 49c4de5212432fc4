#include "world/map/territory/chunk_mesh_league_range_manager.h"

#include <cmath>

#include "app/base/logger.h"
#include "engine/core/text.h"

namespace dusk::world {

std::vector<std::pair<int, Color>> ChunkMeshLeagueRangeManager::ParseLeagueColors(std::string_view text) {
  std::vector<std::pair<int, Color>> colors;
  if (text.empty()) return colors;
  for (const std::string& entry : Split(text, ';')) {
    if (Trim(entry).empty()) continue;
    const std::vector<std::string> parts = Split(entry, ',');
    const std::optional<double> league = parts.size() == 2 ? ParseDouble(parts[0]) : std::nullopt;
    const std::optional<Color> color = parts.size() == 2 ? Color::FromHex(Trim(parts[1])) : std::nullopt;
    if (!league || !color || !(std::abs(*league) < 2147483648.0)) {
      app::TessalLogger::LogError(Format("League colour \"{0}\" is not \"league,#RRGGBB\" and is skipped", entry));
      continue;
    }
    const auto linear = [](float channel) { return std::pow(channel, 2.2f); };
    colors.emplace_back(static_cast<int>(*league),
                        Color{linear(color->r), linear(color->g), linear(color->b), color->a});
  }
  return colors;
}

void ChunkMeshLeagueRangeManager::OnIndexArrayChange(std::shared_ptr<const TerritoryCells> index_array,
                                                     const std::vector<int>& change_mesh_list,
                                                     const std::string& league_color_str) {
  index_array_ = std::move(index_array);
  (void)change_mesh_list;
  (void)league_color_str;
}

void ChunkMeshLeagueRangeManager::OnIndexArrayChangeFromLua(TerritoryCells index_array,
                                                            const std::vector<int>& change_mesh_list,
                                                            const std::string& league_color_str) {
  OnIndexArrayChange(std::make_shared<const TerritoryCells>(std::move(index_array)), change_mesh_list,
                     league_color_str);
}

}  // namespace dusk::world
