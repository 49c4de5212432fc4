/*
 * Turns a grid of road types into merged meshes in two stages. The setters fill the grid, its
 * random variants and the muted cells; Generate loads the tile table if needed, raises a flag and
 * fires the event. The next Update copies the inputs to a worker, where each cell's kind and
 * variant form a tile code, the code is looked up in the shared table, and its place there yields
 * four atlas coordinates. The result replaces the manager's children only if no later build has
 * started. The grid and its variants must keep one size, since the same cell indexes both.
 */
#include "world/map/roads/road_manager.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "app/base/logger.h"
#include "engine/core/maths/random.h"
#include "engine/core/text.h"
#include "engine/core/types/value.h"
#include "engine/render/renderers.h"
#include "engine/render/resources/mesh.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/loop/world.h"
#include "engine/scene/scene_object.h"

namespace dusk::world {
namespace {

// Packs two numbers into one code: kind 3 with variant 2 is 3 × 10000 + 2 = 30002, and division
// and remainder by 10000 give 3 and 2 back.
constexpr int kKindStride = 10000;

// Shared by all road assets: the last successful Init, on whichever asset, supplies the table for
// every lookup.
struct RoadTable {
  IntGrid type_array;
  // Set even when the text was empty, so a table of zeros counts as loaded and Generate does not
  // read it again.
  bool is_init = false;
};

RoadTable& Table() { return WorldLocal<RoadTable>(); }

/// A whole number in an entry of the text `parameter`, which is `what` of the entry ("a column").
int ParseField(const std::string& field, std::string_view parameter, std::string_view what) {
  const std::optional<int> number = ParseInt(field);
  if (!number) throw BadValue::Must(parameter, Format("give {0} as a whole number", what), Format("\"{0}\"", field));
  return *number;
}

/// Each entry of a text of entries split by ";", split again by ",".
template <class Each>
void ForEachEntry(const std::string& text, Each each) {
  for (const std::string& entry : Split(text, ';')) each(Split(entry, ','));
}

}  // namespace

RoadTableError::RoadTableError(int line, int field, const std::string& what)
    : BadValue(field > 0 ? Format("line {0}, field {1}: {2}", line, field, what) : Format("line {0}: {1}", line, what)),
      line(line),
      field(field),
      problem(what) {}

IntGrid ReadRoadTable(std::string_view text, Vector2Int size) {
  if (size.x < 0 || size.y < 0 || size.x > RoadAsset::kMostSide || size.y > RoadAsset::kMostSide) {
    throw BadValue(Format("a road table must have from 0 to {0} tiles each way, got ({1}, {2})", RoadAsset::kMostSide,
                          size.x, size.y));
  }
  IntGrid table(size.y, size.x);
  // An empty text, as of an asset without its table, has no lines: every tile of it is empty.
  const std::vector<std::string> lines = text.empty() ? std::vector<std::string>() : Split(text, '\n');
  if (std::ssize(lines) > size.y) throw RoadTableError(size.y + 1, 0, Format("the table has {0} lines", size.y));
  for (int row = 0; row < std::ssize(lines); ++row) {
    const std::vector<std::string> fields = Split(lines[static_cast<size_t>(row)], ',');
    if (std::ssize(fields) > size.x) {
      throw RoadTableError(row + 1, 0, Format("{0} fields, where the table has {1} columns", fields.size(), size.x));
    }
    for (int col = 0; col < std::ssize(fields); ++col) {
      const std::string& field = fields[static_cast<size_t>(col)];
      const std::optional<int> code = ParseInt(field);
      // A field that is no number gets kind and variant 0 and is refused by the test of code.
      // Among numbers, 0 passes as no tile and 20003 as kind 2, variant 3, while 20000 fails on
      // variant 0 and -10001 on kind -1.
      const int kind = code ? *code / kKindStride : 0;
      const int variant = code ? *code % kKindStride : 0;
      if (!code || (*code != 0 && (kind < 1 || kind > 5 || variant < 1 || variant > 3))) {
        throw RoadTableError(
            row + 1, col + 1,
            Format("\"{0}\" is not a tile code: 0, or a kind from 1 to 5 times 10000 plus a variant from 1 to 3",
                   Trim(field)));
      }
      table.At(row, col) = *code;
    }
  }
  return table;
}

// The text is read in full before the assignment, so a throw leaves the earlier table and its flag
// as they were.
void RoadAsset::Init() { Table() = {ReadRoadTable(roadConfig ? roadConfig->Text() : std::string(), size), true}; }

bool RoadAsset::IsInit() { return Table().is_init; }
// Refers to the live table, which a later Init overwrites; Update therefore copies it for the
// worker.
const IntGrid& RoadAsset::TypeArray() { return Table().type_array; }

void RoadManager::SetRoads(int width, int height, const std::string& roads) {
  for (const auto& [name, side] : {std::pair("width", width), std::pair("height", height)}) {
    if (side < 0 || side > kMostSide) throw BadValue::Must(name, Format("lie from 0 to {0}", kMostSide), ToText(side));
  }
  // A cache that was reset equals no text, so after a mute change or SetRoadRows the same text is
  // parsed again.
  if (cache_road_str_ == roads && cache_size_ == Vector2Int(width, height)) return;
  // From here the grid changes: should this call fail, no earlier text may count as what the grid holds.
  cache_road_str_.reset();
  // An equal size keeps the variants, so a cell whose kind and turns stay the same shows the same
  // tile after a new text. Either way the cells start at 0, so those the text leaves out become
  // empty.
  if (roads_.rows != height || roads_.columns != width) {
    IntGrid grid(height, width);
    DrawVariants(height, width);
    roads_ = std::move(grid);
  } else {
    std::ranges::fill(roads_.cells, 0);
  }
  if (!roads.empty()) {
    // Entries apply in order, so the last one for a cell wins: "2,0,1;2,0,3" leaves type 3 at row
    // 0, column 2. Fields after the third are ignored.
    ForEachEntry(roads, [&](const std::vector<std::string>& fields) {
      if (fields.size() < 3) {
        throw BadValue::Must("roads", "be entries \"x,y,type\" split by \";\"", Format("\"{0}\"", Join(fields, ",")));
      }
      const int x = ParseField(fields[0], "roads", "a column");
      const int y = ParseField(fields[1], "roads", "a row");
      const int type = ParseField(fields[2], "roads", "a road type");
      if (!roads_.Contains(y, x)) {
        throw BadValue::Must("roads", Format("name cells inside {0} × {1}", width, height),
                             Format("\"{0},{1}\"", fields[0], fields[1]));
      }
      roads_.At(y, x) = type;
    });
  }
  // Reached only when every entry was accepted; storing the text last means that repeating a
  // failed call parses it again.
  RebuildTypeSet();
  has_grid_ = true;
  cache_road_str_ = roads;
  cache_size_ = {width, height};
}

void RoadManager::DrawVariants(int rows, int columns) {
  roads_random_ = IntGrid(rows, columns);
  // The upper bound is excluded, which gives 1 to 3, the variants that ReadRoadTable accepts.
  for (int& variant : roads_random_.cells) variant = Random::Range(1, 4);
}

void RoadManager::RebuildTypeSet() {
  road_type_set_.clear();
  // A grid may hold as many types as cells: each is looked up once, not among all found before it.
  std::unordered_set<int> seen;
  for (const int type : roads_.cells) {
    // Types below 1 are left out, which GenerateAllRoad relies on when it takes type - 1 as an
    // index. The list keeps the order of first appearance, row by row, and so do the layers.
    if (type >= 1 && seen.insert(type).second) road_type_set_.push_back(type);
  }
}

void RoadManager::SetRoadRows(const std::vector<std::vector<int>>& rows) {
  if (!rows.empty() && std::ssize(rows.front()) > kMostSide) {
    throw BadValue::Must("Roads", Format("have rows of at most {0} cells", kMostSide), ToText(rows.front().size()));
  }
  // Built before any member changes, so a throw here keeps the old grid, variants and type list.
  IntGrid grid = IntGrid::FromRows(rows);
  if (grid.rows != roads_random_.rows || grid.columns != roads_random_.columns) DrawVariants(grid.rows, grid.columns);
  roads_ = std::move(grid);
  has_grid_ = true;
  RebuildTypeSet();
  // The stored text no longer describes the grid. If it were kept, SetRoads with that same text
  // and size would return early and leave these rows in place.
  cache_road_str_.reset();
}

void RoadManager::SetMutes(int x, int y) {
  // Stored as (column, row), the order in which MergeAll looks it up. Muting a cell twice changes
  // nothing, and the cell is not checked against the grid.
  mutes_.emplace(x, y);
  cache_road_str_.reset();
}

// Adds to the cells already muted. When an entry is refused, those before it stay muted.
void RoadManager::SetMutes(const std::string& mutes) {
  ForEachEntry(mutes, [&](const std::vector<std::string>& fields) {
    if (fields.size() < 2) {
      throw BadValue::Must("mutes", "be cells \"x,y\" split by \";\"", Format("\"{0}\"", Join(fields, ",")));
    }
    SetMutes(ParseField(fields[0], "mutes", "a column"), ParseField(fields[1], "mutes", "a row"));
  });
}

void RoadManager::ClearMutes() {
  mutes_.clear();
  cache_road_str_.reset();
}

std::vector<Vector2Int> RoadManager::Mutes() const {
  std::vector<Vector2Int> cells;
  // The set yields the cells sorted by column, then by row, not in the order they were muted.
  for (const auto& [x, y] : mutes_) cells.emplace_back(x, y);
  return cells;
}

// If Init throws, neither the flag nor the event follows. The flag is set first, so handlers of
// the event already see IsGenerating as true. Several calls before the next Update lead to a
// single build.
void RoadManager::Generate() {
  if (!RoadAsset::IsInit() && roadAsset) roadAsset->Init();
  generating_ = true;
  OnRoadChange.RaiseGuarded();
}

int RoadManager::GetRoadLike(int row, int col, const std::vector<std::vector<int>>& roads, float& rotation) {
  return world::GetRoadLike(row, col, IntGrid::FromRows(roads), rotation);
}

bool RoadManager::TryGetRoadIndex(int road, int& rowTex, int& colTex) {
  return FindTile(RoadAsset::TypeArray(), road, rowTex, colTex);
}

bool RoadManager::FindTile(const IntGrid& table, int road, int& rowTex, int& colTex) {
  for (int row = 0; row < table.rows; ++row) {
    for (int col = 0; col < table.columns; ++col) {
      if (table.At(row, col) != road) continue;
      rowTex = row;
      colTex = col;
      return true;
    }
  }
  // TileCoordinates ignores the result and relies on these zeros: a code that the table lacks
  // shows the tile at place (0, 0).
  rowTex = 0;
  colTex = 0;
  return false;
}

std::vector<Vector2> RoadManager::TileCoordinates(const IntGrid& table, const std::vector<Vector2>& uvs, int code,
                                                  int first, float rotation) {
  int row_tex = 0;
  int col_tex = 0;
  FindTile(table, code, row_tex, col_tex);
  // The atlas is laid out with the table's row count as its stride.
  const size_t k = 4 * (static_cast<size_t>(row_tex) * static_cast<size_t>(table.rows) + static_cast<size_t>(col_tex));
  std::vector<Vector2> corners(4);
  for (size_t i = 0; i < 4; ++i) {
    const size_t index = k + (static_cast<size_t>(first) + i) % 4;
    // Without a texture asset uvs is empty, and all four corners keep their default value.
    if (index < uvs.size()) corners[i] = uvs[index];
  }
  // Runs once for each quarter turn, moving the last corner to the front: for rotation 2, corners
  // a, b, c, d become d, a, b, c and then c, d, a, b.
  for (int turn = 1; rotation > static_cast<float>(turn - 1); ++turn)
    std::rotate(corners.begin(), corners.end() - 1, corners.end());
  return corners;
}

void RoadManager::CheckPiece(const SceneObject& go, std::string_view piece, int x, int y) const {
  if (!roads_.Contains(y, x)) {
    throw BadValue::Must("x and y", Format("name a cell inside {0} × {1}", roads_.columns, roads_.rows),
                         Format("({0}, {1})", x, y));
  }
  if (!go.GetComponent<MeshFilter>()) {
    throw BadValue::Must(piece, "have a mesh filter", Format("\"{0}\", which has none", go.Name()));
  }
}

void RoadManager::SetRoadLike(SceneObject& go, int /*roadType*/, int x, int y) {
  CheckPiece(go, "go", x, y);
  const Ref<MeshFilter> filter = go.GetComponent<MeshFilter>();
  float rotation = 0;
  const int kind = world::GetRoadLike(y, x, roads_, rotation);
  const std::vector<Vector2> empty;
  const int code = roads_random_.At(y, x) + kind * kKindStride;
  const float w = tileWidth;
  // Centres the quad on the object's origin: a tileWidth of 2 gives h = -1 and corners from -1 to
  // 1 in x and z.
  const float h = -w / 2;
  const Ref<Mesh> mesh = New<Mesh>();
  mesh->SetVertices({{h, 0, h}, {h, 0, h + w}, {h + w, 0, h + w}, {h + w, 0, h}});
  // Uses the table as it stands, for nothing here loads it: Init or Generate must have run for the
  // code to be found.
  mesh->SetUvs(0, TileCoordinates(RoadAsset::TypeArray(), textureAsset ? textureAsset->uvs : empty, code, 0, rotation));
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  mesh->RecalculateNormals();
  filter->mesh = mesh;
}

Ref<SceneObject> RoadManager::CreateRoad(int roadType, int x, int y) {
  // The range is tested first, so the index is valid by the time the template is tested for null.
  if (roadType < 1 || roadType > static_cast<int>(oneRoadTemplate.size()) || !oneRoadTemplate[roadType - 1]) {
    throw BadValue::Must("roadType",
                         Format("name a road type with a single piece, from 1 to {0}", oneRoadTemplate.size()),
                         ToText(roadType));
  }
  // Everything is checked on the template first, so that a refused call leaves no piece behind.
  const SceneObject& original = *oneRoadTemplate[static_cast<size_t>(roadType - 1)];
  CheckPiece(original, "roadType's template", x, y);
  // As a child of the manager, the piece is destroyed by the next GenerateAllRoad. Only its mesh
  // is set here, so positioning it is up to the caller.
  const Ref<SceneObject> piece = Instantiate(original, &GetTransform());
  SetRoadLike(*piece, roadType, x, y);
  return piece;
}

/// What a worker needs to merge the meshes: copies only.
struct RoadManager::Build {
  IntGrid roads;
  IntGrid variants;
  std::set<std::pair<int, int>> mutes;
  std::vector<int> types;
  IntGrid table;
  std::vector<Vector2> uvs;
  float tile_width = 1;
};

/// The merged mesh of one road type.
struct RoadManager::Layer {
  int type = 0;
  // Four for each drawn cell, in step with uv and uv2; the triangles are derived from that
  // grouping.
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<Vector2> uv2;
  std::vector<int> triangles;
};

std::vector<RoadManager::Layer> RoadManager::MergeAll(const Build& build) {
  std::vector<Layer> layers;
  const int rows = build.roads.rows;
  const int columns = build.roads.columns;
  const float w = build.tile_width;
  const auto h = static_cast<float>(rows);
  const auto wide = static_cast<float>(columns);
  // A cell's corners follow from its tile code and turns alone, of which there are few: each pair is looked up in the
  // table once, not once a cell.
  std::map<std::pair<int, int>, std::vector<Vector2>> corners_of;
  // One walk over the grid serves every type, however many there are.
  std::unordered_map<int, size_t> layer_of;
  for (const int type : build.types) {
    layer_of.emplace(type, layers.size());
    layers.emplace_back().type = type;
  }
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < columns; ++col) {
      const auto found = layer_of.find(build.roads.At(row, col));
      if (found == layer_of.end()) continue;
      Layer& layer = layers[found->second];
      // Only the drawing is skipped. The cell stays in build.roads, so its neighbours keep the
      // shapes they have beside a road.
      if (!build.mutes.empty() && build.mutes.contains({col, row})) continue;
      float rotation = 0;
      const int kind = world::GetRoadLike(row, col, build.roads, rotation);
      const int code = build.variants.At(row, col) + kind * kKindStride;
      const auto [corners, added] = corners_of.try_emplace({code, static_cast<int>(rotation)});
      if (added) corners->second = TileCoordinates(build.table, build.uvs, code, 1, rotation);
      std::ranges::copy(corners->second, std::back_inserter(layer.uv));
      // Centres the grid on the origin, with columns running towards negative x and rows towards
      // positive z. With 4 columns and w = 1, column 0 spans x from 2 to 1 and column 3 from -1 to
      // -2.
      const float x0 = (wide * 0.5f - static_cast<float>(col)) * w;
      const float z0 = (-h * 0.5f + static_cast<float>(row)) * w;
      layer.vertices.insert(layer.vertices.end(), {{x0, 0, z0}, {x0 - w, 0, z0}, {x0 - w, 0, z0 + w}, {x0, 0, z0 + w}});
      const float r = static_cast<float>(row);
      const float c = static_cast<float>(col);
      // The second coordinates give the cell's place in the whole grid, row share first: in a 4 ×
      // 4 grid, row 1, column 2 covers 0.25 to 0.5 and 0.5 to 0.75.
      layer.uv2.insert(
          layer.uv2.end(),
          {{r / h, c / wide}, {r / h, (c + 1) / wide}, {(r + 1) / h, (c + 1) / wide}, {(r + 1) / h, c / wide}});
    }
  }
  for (Layer& layer : layers) {
    // Two triangles for each group of four vertices: the second cell starts at b = 4 and adds 4,
    // 5, 6 and 4, 6, 7.
    for (int b = 0; b < static_cast<int>(layer.vertices.size()); b += 4) {
      layer.triangles.insert(layer.triangles.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
  }
  return layers;
}

void RoadManager::Update() {
  if (!generating_) return;
  generating_ = false;
  // Copies let the setters change the grid while the worker still reads the old one.
  Build build{.roads = roads_,
              .variants = roads_random_,
              .mutes = mutes_,
              .types = road_type_set_,
              .table = RoadAsset::TypeArray(),
              .uvs = textureAsset ? textureAsset->uvs : std::vector<Vector2>{},
              .tile_width = tileWidth};
  const uint64_t number = ++builds_started_;
  World::Current().RunInBackground([build = std::move(build)] { return MergeAll(build); },
                                   [self = Weak<RoadManager>(this), number](std::vector<Layer> layers) {
                                     const Ref<RoadManager> manager = self;
                                     // The manager may be gone, or a newer build may have started:
                                     // if build 5 starts before build 4 returns, 4 is dropped and
                                     // IsGenerating stays true until 5 arrives.
                                     if (!manager || number != manager->builds_started_) return;
                                     manager->builds_shown_ = number;
                                     manager->GenerateAllRoad(std::move(layers));
                                   });
}

void RoadManager::GenerateAllRoad(std::vector<Layer> layers) {
  // Takes away pieces from CreateRoad as well as the earlier merged meshes.
  for (const Ref<Transform>& child : GetTransform().Children()) child->GetSceneObject().Destroy();
  bool warned = false;
  for (Layer& layer : layers) {
    const size_t index = static_cast<size_t>(layer.type - 1);
    if (index >= roadTemplate.size() || !roadTemplate[index]) {
      // Logs the first missing template of a rebuild only; the other types are still drawn.
      if (!std::exchange(warned, true)) {
        app::TessalLogger::LogError(Format("No road template for road type {0}: its roads are not drawn", layer.type));
      }
      continue;
    }
    GenerateRoads(*roadTemplate[index], std::move(layer));
  }
}

void RoadManager::GenerateRoads(SceneObject& original, Layer layer) {
  const Ref<SceneObject> piece = Instantiate(original, &GetTransform());
  Transform& transform = piece->GetTransform();
  // The merged vertices are already laid out around the manager's origin, so any offset, scale or
  // turn taken from the template would shift the roads.
  transform.SetLocalPosition({});
  transform.SetLocalScale(Vector3(1));
  transform.SetLocalEulerAngles({});
  const Ref<Mesh> mesh = New<Mesh>();
  mesh->SetVertices(std::move(layer.vertices));
  mesh->SetUvs(0, std::move(layer.uv));
  mesh->SetUvs(1, std::move(layer.uv2));
  mesh->SetTriangles(std::move(layer.triangles));
  mesh->RecalculateNormals();
  if (const Ref<MeshFilter> filter = piece->GetComponent<MeshFilter>()) filter->mesh = mesh;
  piece->SetActive(true);
}

// Makes the number of any running build stale, so its result is dropped even if the weak reference
// still resolves.
void RoadManager::OnDestroy() { ++builds_started_; }

}  // namespace dusk::world
