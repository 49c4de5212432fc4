/*
 * Turns each hand-over of owner cells into border meshes for the chunks in view. A hand-over
 * replaces the shared cell array, merges its colours into the dictionary, and then rebuilds or
 * creates the listed chunks. A chunk that comes into view later goes through the same test for
 * owned cells. Until a first array has arrived, chunks coming into view are ignored.
 */
#include "world/map/territory/chunk_mesh_league_range_manager.h"

#include <cmath>

#include "app/base/logger.h"
#include "engine/core/text.h"
#include "engine/core/types/value.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "world/map/territory/territory_meshes.h"

namespace dusk::world {

std::vector<std::pair<int, Color>> ChunkMeshLeagueRangeManager::ParseLeagueColors(std::string_view text) {
  std::vector<std::pair<int, Color>> colors;
  if (text.empty()) return colors;
  for (const std::string& entry : Split(text, ';')) {
    if (Trim(entry).empty()) continue;
    const std::vector<std::string> parts = Split(entry, ',');
    const std::optional<double> league = parts.size() == 2 ? ParseDouble(parts[0]) : std::nullopt;
    const std::optional<Color> color = parts.size() == 2 ? Color::FromHex(Trim(parts[1])) : std::nullopt;
    // The negated comparison also refuses NaN, and the bound keeps the cast to int below within
    // range. A fraction is cut off, so "2.9" counts as league 2.
    if (!league || !color || !(std::abs(*league) < 2147483648.0)) {
      // Logged as the member that reads the text refuses it, the entry and the rest going on.
      app::TessalLogger::LogError(
          Format("ChunkMeshLeagueRangeManager.OnIndexArrayChange: {0}",
                 BadValue::Must("leagueColorStr", "hold entries \"league,#RRGGBB\" or \"league,#RRGGBBAA\"",
                                Format("{0}, which is skipped", Value(entry).Description()))
                     .what()));
      continue;
    }
    // Raises the channels to the power 2.2, so 0.5 becomes about 0.218; alpha stays as read.
    const auto linear = [](float channel) { return std::pow(channel, 2.2f); };
    colors.emplace_back(static_cast<int>(*league),
                        Color{linear(color->r), linear(color->g), linear(color->b), color->a});
  }
  return colors;
}

void ChunkMeshLeagueRangeManager::OnIndexArrayChange(std::shared_ptr<const TerritoryCells> index_array,
                                                     const std::vector<int>& change_mesh_list,
                                                     const std::string& league_color_str) {
  // Must come first: both branches of the loop below read the cells through this member.
  index_array_ = std::move(index_array);
  // Leagues that the text does not name keep their earlier colour, and the last of duplicate
  // entries wins.
  for (const auto& [league, color] : ParseLeagueColors(league_color_str)) LeagueColorDict[league] = color;
  for (const int key : change_mesh_list) {
    // Key 30012 is row 3, column 12.
    const int row = key / 10000, col = key % 10000;
    if (!IsInChunk(row, col)) continue;
    const Ref<ChunkMesh> chunk = ChunkAt(row, col);
    if (!chunk) {
      OnChunkVisible(row, col);
    } else if (dynamic_cast<MergedChunkMesh*>(chunk.Get())) {
      GiveCells(*chunk);
      chunk->GenerateMeshAsync();
    }
  }
}

void ChunkMeshLeagueRangeManager::OnIndexArrayChangeFromLua(TerritoryCells index_array,
                                                            const std::vector<int>& change_mesh_list,
                                                            const std::string& league_color_str) {
  // The fresh allocation gives the array a new identity, so territory chunks count as outdated
  // even if the values are equal.
  OnIndexArrayChange(std::make_shared<const TerritoryCells>(std::move(index_array)), change_mesh_list,
                     league_color_str);
}

void ChunkMeshLeagueRangeManager::GiveCells(ChunkMesh& chunk) const {
  if (!index_array_) return;
  // Tested first, so a mesh of both kinds shares the array; the other branch copies the whole map
  // into the mesh.
  if (auto* territory = dynamic_cast<TerritoryChunkMesh*>(&chunk)) {
    territory->SetTerritory(index_array_);
  } else if (auto* merged = dynamic_cast<MergedChunkMesh*>(&chunk)) {
    merged->IndexArray = *index_array_;
  }
}

// Needs `index_array_` to be set, which `OnChunkVisible` checks before calling. Without a map
// setting the side is 0 and no chunk holds values.
bool ChunkMeshLeagueRangeManager::HoldsValues(int row, int col) const {
  // The cells change with every hand-over, so there is nothing to remember about an empty chunk.
  const int side = mapSetting ? mapSetting->size.x : 0;
  const TerritoryCells& cells = *index_array_;
  return AnyCellOfChunk(row, col, chunkSize, [&](int64_t r, int64_t c) {
    if (r < 0 || c < 0 || r >= side || c >= side) return false;
    const auto index = static_cast<size_t>(c + r * side);
    // The array may be shorter than the setting's side squared, hence the bounds check. Zero means
    // no owner.
    return index < cells.size() && cells[index] > 0;
  });
}

void ChunkMeshLeagueRangeManager::OnChunkVisible(int row, int col) {
  if (!index_array_) return;
  // Row and column swap places compared with the keys of a change list: row 3, column 12 is 120003
  // here.
  ChunkExpires.erase(row + col * 10000);
  if (const Ref<ChunkMesh> chunk = ChunkAt(row, col)) {
    // A chunk that waited out of view while a hand-over passed it by still shows the cells before.
    if (!HasCurrentCells(*chunk)) {
      GiveCells(*chunk);
      chunk->GenerateMeshAsync();
    }
    return;
  }
  if (HoldsValues(row, col)) CreateChuck(row, col);
}

bool ChunkMeshLeagueRangeManager::HasCurrentCells(const ChunkMesh& chunk) const {
  if (const auto* territory = dynamic_cast<const TerritoryChunkMesh*>(&chunk)) {
    // Compares pointers, not contents, so the check costs the same for any map size.
    return territory->Territory() == index_array_;
  }
  return true;  // a copy cannot be told from the current cells; it is renewed with every hand-over in view
}

void ChunkMeshLeagueRangeManager::PrepareChunk(ChunkMesh& chunk) {
  chunk.GetSceneObject().SetName(Format("chuck_{0}_{1}", chunk.chunkRow, chunk.chunkCol));
  GiveCells(chunk);
}

void ChunkMeshLeagueRangeManager::Start() {
  if (index_array_) StartRoutine(RebuildChildren());
}

Routine ChunkMeshLeagueRangeManager::RebuildChildren() {
  // Gathered before the first yield, because children may come or go between steps; the weak
  // references let destroyed ones be skipped.
  std::vector<Weak<MergedChunkMesh>> children;
  Transform& own = GetTransform();
  for (int i = 0; i < own.ChildCount(); ++i) {
    SceneObject& child = own.GetChild(i).GetSceneObject();
    if (tileTemplate && &child == &tileTemplate->GetSceneObject()) continue;
    if (const Ref<MergedChunkMesh> mesh = child.GetComponent<MergedChunkMesh>()) children.emplace_back(mesh);
  }
  for (const Weak<MergedChunkMesh>& child : children) {
    if (!child) continue;
    GiveCells(*child);
    child->GenerateMeshAsync();
    // Spreads the rebuild out, one mesh for each step of the routine.
    co_yield {};
  }
}

}  // namespace dusk::world
