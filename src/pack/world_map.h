#pragma once
// The world map's tables, generated from a seed, so that content holds a few numbers instead of large binaries:
//
//   {"seed": 7, "chunks": 220, "chunkSize": 10}
//
// in NAME.map.json becomes, beside it:
//   NAMETerrain.json       a byte for each chunk: ground (1 to 19), water (20 to 29) and bridges (30 to 39)
//   NAMETerrainTypes.json  which ids are "GroundTerrain", "River", "TollGate" and "hill"
//   NAMEHills.json         a byte for each chunk: peaks (40) and hills of three shapes (41 to 43)
//   NAMERoads.json         a road piece for each chunk: 1 straight, 2 corner, 3 junction, 4 crossing, 5 dead end,
//                          turned to fit its neighbours
//   NAMEObjects.chunks     the cells with trees, gzipped: three little-endian 32-bit numbers (cells in a row, in a
//                          column, cells along a chunk's edge), then a byte for each cell
//
// Lowland meadows, forests, sand and snow, lakes and the rivers that run from the mountains, and the roads that cross
// the map through its middle, where the capital stands.

#include "engine/core/types/value.h"
#include "pack/sources.h"

namespace dusk::pack {

/// By file name, without the source's folder. Throws a `BadValue` that names the field at fault.
Files GenerateWorldMap(const std::string& name, const Value& description);

/// Reads each road table that a road asset of the content names, with that asset's size, as the city reads it, and
/// adds what is wrong with one as a problem of the table at its line:
///
///   City/RoadTable.txt:2: field 4: "2000a" is not a tile code: 0, or a kind from 1 to 5 times 10000 plus ...
void CheckRoadTables(const Files& content, Problems& problems);

}  // namespace dusk::pack
