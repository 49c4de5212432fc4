/*
 * Carries chunk content from per-cell values to a mesh on screen, and governs how long each chunk
 * object lives. When a chunk enters the view, its manager looks once for content, makes an object
 * from the template, fills in its fields and starts a build. The build copies cells on the calling
 * thread, fills plain lists on a worker and hands back a builder that makes the mesh. A chunk that
 * leaves the view gets an expiry time, and `Update` destroys it once that has passed. The
 * manager's slots, content cache and expiry times belong to one grid shape and are reset together
 * when the shape changes.
 */
#include "world/map/chunk_mesh.h"

#include "engine/core/callback.h"
#include "engine/core/text.h"
#include "engine/core/types/type_info.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace dusk::world {
namespace {

/// The colour list that `AddColors` keeps between calls.
struct SharedColors {
  std::vector<Color> colors;
};

/// How many chunk objects are being made, one inside the other's waking at most.
struct ChunksInTheMaking {
  int count = 0;
};

/// A chunk's cells must be cells that an int can name, and few enough that a quad for each is no burden.
void CheckChunk(int chunkSize, int startRow, int startCol) {
  // The bound is 64-bit so that the sum below is worked out without overflow: start 2147483640
  // with 10 cells gives 2147483650, which is over the limit, so the largest start allowed for that
  // size is 2147483637.
  constexpr int64_t kMost = std::numeric_limits<int>::max();
  if (chunkSize > ChunkManager::kMostChunkSize) {
    throw BadValue::Must("chunkSize", Format("be at most {0}", ChunkManager::kMostChunkSize), ToText(chunkSize));
  }
  for (const auto& [name, start] : {std::pair("startRow", startRow), std::pair("startCol", startCol)}) {
    if (int64_t{start} + chunkSize > kMost) {
      throw BadValue::Must(name, Format("be at most {0} for a chunk of {1} cells a side", kMost - chunkSize, chunkSize),
                           ToText(start));
    }
  }
}

}  // namespace

MeshBody MeshUtils::GenerateMeshBody(int chunkSize, float tileWidth, int startRow, int startCol,
                                     const std::vector<Vector2>* uvs, const CellValue& value) {
  // This must come before the loops, whose bound `startRow + chunkSize` is worked out in int.
  CheckChunk(chunkSize, startRow, startCol);
  MeshBody body;
  const float w = tileWidth;
  for (int r = startRow; r < startRow + chunkSize; ++r) {
    for (int a = 0; a < chunkSize; ++a) {
      const int id = value(r, startCol + a);
      if (id < 0) continue;
      const float x = static_cast<float>(a) * w;
      // Rows run downwards while y runs upwards: with `startRow` 20 and 10 cells a side, row 20
      // lies at 9 × w and row 29 at 0.
      const float y = static_cast<float>(chunkSize + startRow - 1 - r) * w;
      // The corners go lower left, upper left, upper right, lower right. The texture coordinates
      // and the triangle indexes below rely on this order.
      body.vertices.insert(body.vertices.end(), {{x, y, 0}, {x, y + w, 0}, {x + w, y + w, 0}, {x + w, y, 0}});
      if (uvs) {
        // A tile owns four consecutive entries of the atlas, so id 3 reads entries 12 to 15. An id
        // past the end of the atlas makes `at` throw.
        const auto first = static_cast<size_t>(id) * 4;
        for (size_t k = 0; k < 4; ++k) body.uvs.push_back(uvs->at(first + k));
      } else {
        body.uvs.insert(body.uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
      }
    }
  }
  // Counted from the vertices rather than the cells, since empty cells added none.
  const int quads = static_cast<int>(body.vertices.size() / 4);
  body.triangles.reserve(static_cast<size_t>(quads) * 6);
  for (int q = 0; q < quads; ++q) {
    const int base = q * 4;
    // Both triangles share the diagonal from the first corner to the third and turn the same way;
    // the second quad, with base 4, gives 4, 5, 6 and 4, 6, 7.
    body.triangles.insert(body.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return body;
}

MeshBody MeshUtils::GenerateMeshBody(int chunkSize, int mapSize, float tileWidth, int startRow, int startCol,
                                     const TextureAsset* textureAsset, const app::ByteArray& byteArray) {
  return GenerateMeshBody(chunkSize, tileWidth, startRow, startCol, textureAsset ? &textureAsset->uvs : nullptr,
                          [&](int row, int col) {
                            // A cell whose place in the bytes an int cannot name lies past them: no tile.
                            const int64_t index = int64_t{col} + int64_t{row} * mapSize;
                            if (index != static_cast<int>(index)) return -1;
                            // The mask keeps the value within 0 to 255, so byte 0 becomes −1,
                            // which draws nothing, and byte 255 becomes tile 254.
                            return (byteArray.GetValue(static_cast<int>(index)) & 0xFF) - 1;
                          });
}

Ref<Mesh> MeshUtils::GenerateMesh(int chunkSize, int mapSize, float tileWidth, int startRow, int startCol,
                                  const TextureAsset* textureAsset, const app::ByteArray& byteArray) {
  return MakeMesh(GenerateMeshBody(chunkSize, mapSize, tileWidth, startRow, startCol, textureAsset, byteArray));
}

Ref<Mesh> MeshUtils::MakeMesh(MeshBody body) {
  const Ref<Mesh> mesh = New<Mesh>();
  mesh->SetVertices(std::move(body.vertices));
  mesh->SetUvs(0, std::move(body.uvs));
  mesh->SetTriangles(std::move(body.triangles));
  // Normals are derived from positions and triangles, so this comes after both are set.
  mesh->RecalculateNormals();
  return mesh;
}

void MeshUtils::AddColors(Mesh& mesh, const std::vector<int>& indexes) {
  std::vector<Color>& colors = WorldLocal<SharedColors>().colors;
  const auto count = static_cast<size_t>(mesh.VertexCount());
  if (colors.size() != count) colors.assign(count, Color(0, 0, 0, 0));
  for (const int index : indexes) {
    // Indexes outside the mesh are skipped. The sign is tested first, because a negative index
    // cast to `size_t` would become a huge one.
    if (index >= 0 && static_cast<size_t>(index) < count) colors[static_cast<size_t>(index)] = Color(1, 1, 1, 1);
  }
  mesh.SetColors(colors);
}

int ChunkMesh::ByteAt(const app::ByteArray& bytes, int64_t index) {
  // The index is 64-bit so that callers can multiply rows by the map's width without overflow; it
  // is narrowed only after the range test has passed.
  return index >= 0 && index < bytes.Length() ? bytes.GetValue(static_cast<int>(index)) : 0;
}

Ref<Mesh> ChunkMesh::GenerateMesh() {
  // Without a value map the result is a mesh with no geometry, not null.
  if (!byteArray) return MeshUtils::MakeMesh({});
  return MeshUtils::GenerateMesh(chunkSize, mapSize, tileWidth, startRow, startCol, textureAsset.Get(), *byteArray);
}

void ChunkMesh::GenerateMeshAsync() {
  // An inactive object starts no build and leaves `builds_` as it was, so a build already running
  // can still show its mesh.
  if (!GetSceneObject().ActiveInHierarchy()) return;
  // Checked before the list is sized, so that a bad chunk throws here to the caller rather than on
  // the worker. The limit also keeps the product below at 65536 or less.
  CheckChunk(chunkSize, startRow, startCol);
  // The worker gets the chunk's values and the atlas, never the assets themselves.
  std::vector<int> ids(static_cast<size_t>(std::max(chunkSize, 0) * std::max(chunkSize, 0)), -1);
  if (byteArray) {
    for (int r = 0; r < chunkSize; ++r) {
      for (int a = 0; a < chunkSize; ++a) {
        // With a map 100 cells wide and a chunk starting at (20, 30), r = 1 and a = 2 read place
        // 32 + 21 × 100 = 2132; at 10 cells a side the id goes to place 12 of the copy.
        const int64_t index = int64_t{startCol} + a + (int64_t{startRow} + r) * mapSize;
        ids[static_cast<size_t>(r) * static_cast<size_t>(chunkSize) + static_cast<size_t>(a)] =
            (ByteAt(*byteArray, index) & 0xFF) - 1;
      }
    }
  }
  std::optional<std::vector<Vector2>> uvs;
  if (textureAsset) uvs = textureAsset->uvs;
  BuildInBackground([ids = std::move(ids), uvs = std::move(uvs), size = chunkSize, w = tileWidth, row = startRow,
                     col = startCol]() -> MeshBuilder {
    MeshBody body = MeshUtils::GenerateMeshBody(size, w, row, col, uvs ? &*uvs : nullptr, [&](int r, int c) {
      // The generator asks by map row and column, but the copy holds just this chunk, so the
      // chunk's start is taken off: in a chunk of 10 cells a side starting at (20, 30), cell (21,
      // 32) is place 12.
      return ids[static_cast<size_t>(r - row) * static_cast<size_t>(size) + static_cast<size_t>(c - col)];
    });
    // The worker stops at plain lists and leaves making the mesh to the returned builder. Calling
    // that builder moves the lists out, so it serves for one call.
    return [body = std::move(body)]() mutable { return MeshUtils::MakeMesh(std::move(body)); };
  });
}

void ChunkMesh::BuildInBackground(std::function<MeshBuilder()> work) {
  // Each build takes the next number and its callback compares it with the latest. If builds 4 and
  // 5 overlap and 4 finishes last, `builds_` is 5 and the result of 4 is dropped.
  const uint64_t build = ++builds_;
  World::Current().RunInBackground(std::move(work), [self = Weak<ChunkMesh>(*this), build](const MeshBuilder& builder) {
    // The weak reference lets the component end while its build runs. An empty builder leaves the
    // mesh filter with what it had.
    if (!self || self->builds_ != build || !builder) return;
    self->ShowMesh(builder());
  });
}

void ChunkMesh::ShowMesh(const Ref<Mesh>& mesh) {
  if (const Ref<MeshFilter> filter = GetComponent<MeshFilter>()) filter->mesh = mesh;
}

int MergeSource::Value(int row, int col) const {
  // The window begins one cell before the chunk: for chunk row 2 of 10 cells, row 19 is window row
  // 0 and row 30 is window row 11, the last of 12.
  const int r = row - (FirstRow() - 1);
  const int c = col - (FirstCol() - 1);
  if (r < 0 || c < 0 || r >= window || c >= window) return 0;
  return cells[static_cast<size_t>(r) * static_cast<size_t>(window) + static_cast<size_t>(c)];
}

bool MergedMeshBuild::ExcludeNodeInfo(int /*row*/, int /*col*/, NodeData& /*node*/, int /*uvIndex*/) { return true; }

MeshBuilder MergedMeshBuild::RecalculateMesh(const std::vector<NodeData>& /*nodes*/,
                                             const std::map<int, Color>& /*colors*/) {
  return {};
}

// Merging goes first along rows, then downwards. If two rows both hold 3 3 0 and merging is on,
// pass 1 makes a run of two cells in each, and pass 2 joins them into one node of 2 × 2 cells.
MeshBuilder MergedMeshBuild::LoadMesh() {
  const MergeSource& s = source_;
  const float w = s.tileWidth;
  const int first_row = s.FirstRow();
  // Pass 1: runs along each row. The previous node carries over from row to row, but a run needs the same row.
  std::vector<std::vector<NodeData>> rows(static_cast<size_t>(std::max(s.chunkSize, 0)));
  // An index rather than a pointer, because adding to the list may move its nodes.
  std::optional<size_t> previous;  // in the list of `previous_row`
  int previous_row = -1;
  for (int i = 0; i < s.chunkSize; ++i) {
    const int row = first_row + i;
    for (int b = 0; b < s.chunkSize; ++b) {
      const int col = s.FirstCol() + b;
      const int d = s.Value(row, col);
      if (d <= 0) {
        // An empty cell ends the run, so 3 0 3 gives two nodes even though their values match.
        previous.reset();
        continue;
      }
      NodeData node;
      node.Row = row;
      node.Col = col;
      node.StartX = w * static_cast<float>(b);
      node.StartY = w * static_cast<float>(first_row + s.chunkSize - 1 - row);
      node.UvIndex = d - 1;
      // A result of true keeps the cell, despite the name. The call comes before `FixedUvIndex` is
      // read, since an override may set it.
      if (!ExcludeNodeInfo(row, col, node, d - 1)) {
        previous.reset();
        continue;
      }
      const bool mergeable = node.FixedUvIndex < s.maxFixedUvIndexForMerge;
      NodeData* last = previous ? &rows[static_cast<size_t>(previous_row - first_row)][*previous] : nullptr;
      // A cell that joins a run is not listed itself: the run keeps the first cell's pattern value
      // and neighbour flags, and those just worked out for this cell are dropped.
      if (s.isMerged && last && mergeable && last->Row == row && last->UvIndex == node.UvIndex) {
        last->XCount += 1;
        continue;
      }
      std::vector<NodeData>& list = rows[static_cast<size_t>(i)];
      list.push_back(node);
      if (mergeable) {
        previous = list.size() - 1;
        previous_row = row;
      } else {
        // A node whose pattern value is too high to merge stands alone and also ends the run, so
        // the next cell cannot join across it.
        previous.reset();
      }
    }
  }
  // Pass 2: stack identical runs of the rows below.
  std::vector<NodeData> output;
  for (size_t i = 0; i < rows.size(); ++i) {
    for (NodeData& node : rows[i]) {
      // This run was already taken into a rectangle that began in a row above.
      if (node.isMerge) continue;
      output.push_back(node);
      // The reference stays valid because nothing more is added to `output` until the next node.
      NodeData& kept = output.back();
      kept.isMerge = s.isMerged;
      node.isMerge = s.isMerged;
      // Stacking has its own fixed limit, apart from `maxFixedUvIndexForMerge`: with that at 6, a
      // node of pattern value 5 may run along its row but is not stacked.
      if (kept.FixedUvIndex > 3) continue;
      for (size_t below = i + 1; below < rows.size() && !rows[below].empty(); ++below) {
        const auto match = std::ranges::find_if(rows[below], [&](const NodeData& n) {
          // Comparing floats for equality works here because both positions come from the same
          // product of tile width and column.
          return !n.isMerge && n.FixedUvIndex <= 3 && s.isMerged && n.StartX == kept.StartX &&
                 n.XCount == kept.XCount && n.UvIndex == kept.UvIndex;
        });
        // The first row without a match ends the rectangle, so it has no gaps: equal runs in the
        // first and third rows stay apart when the second differs.
        if (match == rows[below].end()) break;
        // `StartY` stays that of the top cell, so the rectangle grows downwards from it: with w =
        // 1, `StartY` 9 and three rows, it covers y from 7 to 10.
        kept.YCount += 1;
        match->isMerge = true;
      }
    }
  }
  return RecalculateMesh(output, s.colors);
}

std::map<int, Color> MergedChunkMesh::ManagerColors() const {
  const Ref<ChunkMeshManager> manager = chunkManager;
  return manager ? manager->LeagueColorDict : std::map<int, Color>();
}

MergeSource MergedChunkMesh::CopySource(std::map<int, Color> colors) const {
  MergeSource source;
  source.chunkRow = chunkRow;
  source.chunkCol = chunkCol;
  // Set before `FirstRow`, `FirstCol` and the window are used, as they are derived from it. A
  // negative size is taken as 0.
  source.chunkSize = std::max(chunkSize, 0);
  source.mapSize = mapSize;
  source.tileWidth = tileWidth;
  source.isMerged = isMerged;
  source.maxFixedUvIndexForMerge = maxFixedUvIndexForMerge;
  source.colors = std::move(colors);
  source.window = source.chunkSize + 2;
  // A chunk of 10 cells a side needs 12 × 12 = 144 places. They start at 0, so border cells that
  // lie off the map read as empty.
  source.cells.assign(static_cast<size_t>(source.window) * static_cast<size_t>(source.window), 0);
  const bool in_map_row = mapSize > 0;
  for (int r = 0; r < source.window; ++r) {
    for (int c = 0; c < source.window; ++c) {
      const int row = source.FirstRow() - 1 + r;
      const int col = source.FirstCol() - 1 + c;
      // The column needs its own upper bound, or it would run into the next row: on a map 100
      // wide, row 5 and column 100 give place 600, which is row 6, column 0.
      if (!in_map_row || row < 0 || col < 0 || col >= mapSize) continue;
      // Far down a wide map a cell's place lies beyond an int, and beyond any value map.
      const int64_t index = col + int64_t{row} * mapSize;
      int value = 0;
      if (byteArray) {
        value = ByteAt(*byteArray, index) & 0xFF;
      } else if (index < std::ssize(IndexArray)) {
        // These values are taken unmasked, so a negative one stays negative, and `LoadMesh` treats
        // it as empty.
        value = IndexArray[static_cast<size_t>(index)];
      }
      source.cells[static_cast<size_t>(r) * static_cast<size_t>(source.window) + static_cast<size_t>(c)] = value;
    }
  }
  return source;
}

std::unique_ptr<MergedMeshBuild> MergedChunkMesh::CreateBuild(MergeSource source) const {
  return std::make_unique<MergedMeshBuild>(std::move(source));
}

MeshBuilder MergedChunkMesh::LoadMesh(const std::map<int, Color>& colors) const {
  return CreateBuild(CopySource(colors))->LoadMesh();
}

Ref<Mesh> MergedChunkMesh::GenerateMesh() {
  const MeshBuilder builder = LoadMesh(ManagerColors());
  return builder ? builder() : Ref<Mesh>();
}

void MergedChunkMesh::OnEnable() {
  // While the manager instantiates the object, its fields are still those of the template, so a
  // build now would read the wrong cells. `CreateChuck` starts the build after filling them in.
  if (!ChunkMeshManager::IsMakingChunk()) GenerateMeshAsync();
}

void MergedChunkMesh::GenerateMeshAsync() {
  if (!GetSceneObject().ActiveInHierarchy()) return;
  // The source is copied here, before the work is handed over. The build is held by a shared
  // pointer because `std::function` needs a callable that can be copied, which a unique pointer
  // would prevent.
  BuildInBackground([build = std::shared_ptr<MergedMeshBuild>(CreateBuild(CopySource(ManagerColors())))] {
    return build->LoadMesh();
  });
}

Ref<Mesh> ChunkMeshStatic::GenerateMesh() {
  if (chunkMeshData && chunkSize > 0) {
    // Baked meshes are stored row by row: a map 100 wide in chunks of 10 has 10 to a row, so chunk
    // row 2, column 3 is entry 23. The test for a positive chunk size also guards this division.
    const int64_t entry = int64_t{chunkCol} + int64_t{chunkRow} * (mapSize / chunkSize);
    if (entry < 0 || entry >= std::ssize(chunkMeshData->meshes)) {
      throw BadValue::Must("the object",
                           Format("be a chunk of its baked meshes, which hold {0}", chunkMeshData->meshes.size()),
                           Format("chunk ({0}, {1})", chunkRow, chunkCol));
    }
    const MeshData& data = chunkMeshData->meshes[static_cast<size_t>(entry)];
    const Ref<Mesh> mesh = New<Mesh>();
    mesh->SetVertices(data.vertices);
    mesh->SetUvs(0, data.uv);
    mesh->SetTriangles(data.triangles);
    mesh->SetColors(data.colors);
    // Shown here directly, because this class's `GenerateMeshAsync` just calls this method and
    // ignores what it returns.
    ShowMesh(mesh);
    return mesh;
  }
  // Without baked data no mesh is made and null is returned; the scan decides whether the object,
  // with whatever mesh it already has, is active.
  const bool any = AnyCellOfChunk(chunkRow, chunkCol, chunkSize, [&](int64_t row, int64_t col) {
    const int64_t index = col + row * mapSize;
    if (byteArray) return ByteAt(*byteArray, index) != 0;
    return index >= 0 && index < std::ssize(IndexArray) && IndexArray[static_cast<size_t>(index)] > 0;
  });
  GetSceneObject().SetActive(any);
  return {};
}

void LoadStaticMesh::Awake() {
  // Without a baked mesh the filter keeps what it had.
  if (!chunkMeshData || chunkMeshData->meshes.empty()) return;
  const MeshData& data = chunkMeshData->meshes.front();
  const Ref<Mesh> mesh = New<Mesh>();
  mesh->SetVertices(data.vertices);
  mesh->SetUvs(0, data.uv);
  mesh->SetUvs(1, data.uv2);
  mesh->SetTriangles(data.triangles);
  mesh->SetColors(data.colors);
  if (const Ref<MeshFilter> filter = GetComponent<MeshFilter>()) filter->mesh = mesh;
}

void ChunkMeshManager::CheckChunkCount() const {
  if (const int count = ChunkCount(); count > kMostChunksASide) {
    throw BadValue::Must("the object", Format("have a grid of at most {0} chunks a side", kMostChunksASide),
                         Format("\"{0}\" with {1}", Name(), count));
  }
}

void ChunkMeshManager::ResetSlots() {
  // Checked before anything is destroyed, so a grid that is too large throws with the old chunks
  // and slots still in place.
  CheckChunkCount();
  for (const Ref<ChunkMesh>& chunk : _chunk) {
    if (chunk) chunk->GetSceneObject().Destroy();
  }
  // The expiry keys name places in the old grid, so they go with its chunks.
  ChunkExpires.clear();
  slot_shape_ = GridShape();
  const auto cells = static_cast<size_t>(slot_shape_.count) * static_cast<size_t>(slot_shape_.count);
  _chunk.assign(cells, nullptr);
  // 0 marks the content as unknown, so each chunk is scanned again when it next comes into view.
  _chunkCache.assign(cells, 0);
}

size_t ChunkMeshManager::SlotOf(int row, int col) {
  // This may destroy every chunk object, so slots found and references into the slots taken before
  // the call must not be used after it.
  if (_chunk.empty() || slot_shape_ != GridShape()) ResetSlots();
  const std::optional<size_t> slot = FindSlot(row, col);
  if (!slot) {
    const auto count = static_cast<size_t>(_chunk.empty() ? 0 : slot_shape_.count);
    Domain::CheckIndex("row", row, count);
    Domain::CheckIndex("col", col, count);
  }
  return *slot;
}

std::optional<size_t> ChunkMeshManager::FindSlot(int row, int col) const {
  const int count = slot_shape_.count;
  // The column is tested as well as the row, because a column past the edge would name a slot of
  // the next row. With 10 chunks a side, row 2 and column 3 give slot 23.
  if (row < 0 || col < 0 || row >= count || col >= count || _chunk.empty()) return std::nullopt;
  return static_cast<size_t>(row) * static_cast<size_t>(count) + static_cast<size_t>(col);
}

Ref<ChunkMesh> ChunkMeshManager::ChunkAt(int row, int col) const {
  const std::optional<size_t> slot = FindSlot(row, col);
  return slot ? _chunk[*slot] : nullptr;
}

int ChunkMeshManager::ChunkCacheAt(int row, int col) const {
  const std::optional<size_t> slot = FindSlot(row, col);
  return slot ? _chunkCache[*slot] : 0;
}

std::vector<std::vector<Ref<ChunkMesh>>> ChunkMeshManager::Chunk() const {
  CheckChunkCount();
  const int count = ChunkCount();
  std::vector<std::vector<Ref<ChunkMesh>>> grid(static_cast<size_t>(count));
  for (int row = 0; row < count; ++row) {
    // The result is sized by the grid as it is now, while `ChunkAt` reads the slots as last laid
    // out; a place without a slot is null.
    for (int col = 0; col < count; ++col) grid[static_cast<size_t>(row)].push_back(ChunkAt(row, col));
  }
  return grid;
}

std::vector<std::vector<int>> ChunkMeshManager::ChunkCache() const {
  CheckChunkCount();
  const int count = ChunkCount();
  std::vector<std::vector<int>> grid(static_cast<size_t>(count));
  for (int row = 0; row < count; ++row) {
    for (int col = 0; col < count; ++col) grid[static_cast<size_t>(row)].push_back(ChunkCacheAt(row, col));
  }
  return grid;
}

bool ChunkMeshManager::HasContent(int row, int col) const {
  if (!byteArray) return true;
  const int width = mapSetting->size.x;
  // Reading stops at the first non-zero byte. Cells past the end of the value map read as 0, so a
  // chunk wholly beyond it counts as empty.
  return AnyCellOfChunk(row, col, chunkSize,
                        [&](int64_t r, int64_t c) { return ChunkMesh::ByteAt(*byteArray, r * width + c) != 0; });
}

void ChunkMeshManager::OnChunkVisible(int row, int col) {
  // Cancels a pending removal, so a chunk that comes back in time keeps its object and mesh.
  ChunkExpires.erase(ExpireKey(row, col));
  const size_t slot = SlotOf(row, col);
  if (_chunk[slot]) return;
  int& cache = _chunkCache[slot];
  // The scan may read every cell of the chunk, so its answer is kept, −1 for empty, until the
  // slots are laid out anew. A later change to the value map does not alter it.
  if (cache == 0) cache = HasContent(row, col) ? 1 : -1;
  if (cache == 1) CreateChuck(row, col);
}

void ChunkMeshManager::OnChunkInvisible(int chunkRow, int chunkCol) {
  // `FindSlot` rather than `SlotOf`, since a chunk may be leaving because the shape changed, and
  // `SlotOf` would then lay out the slots anew in the middle of the pass.
  const std::optional<size_t> slot = FindSlot(chunkRow, chunkCol);
  if (!slot || !_chunk[*slot]) return;
  const int key = ExpireKey(chunkRow, chunkCol);
  const auto expiry = ChunkExpires.find(key);
  if (expiry == ChunkExpires.end()) {
    // The first notice sets the time: at 12.0 with `expireTime` 1, the chunk is due at 13.0. A
    // repeated notice does not push it back, but removes the chunk if it is due.
    ChunkExpires[key] = Time::UnscaledNow() + expireTime;
  } else if (Time::UnscaledNow() >= expiry->second) {
    RemoveChunk(_chunk[*slot]);
  }
}

void ChunkMeshManager::Update() {
  const double start = Time::RealtimeSinceStartup();
  const float now = Time::UnscaledNow();
  // Due chunks are gathered first, because `RemoveChunk` erases from `ChunkExpires` and would
  // disturb the loop over it.
  _removeChunks.clear();
  for (const auto& [key, expiry] : ChunkExpires) {
    if (expiry > now) continue;
    // Undoes `ExpireKey`: key 30002 is row 2, column 3. This holds because rows stay below 10000,
    // the grid being limited to 1024 chunks a side.
    if (Ref<ChunkMesh> chunk = ChunkAt(key % 10000, key / 10000)) _removeChunks.push_back(std::move(chunk));
  }
  for (const Ref<ChunkMesh>& chunk : _removeChunks) {
    RemoveChunk(chunk);
    // Tested after a removal, not before. Chunks left over keep their expiry entries and are
    // gathered again in the next frame.
    if (Time::RealtimeSinceStartup() - start > kRemoveBudget) break;
  }
  _removeChunks.clear();
}

void ChunkMeshManager::RemoveChunk(const Ref<ChunkMesh>& chunkMesh) {
  if (!chunkMesh) return;
  // Copied out first, because the argument may be a reference to the very slot that is cleared
  // below.
  const int row = chunkMesh->chunkRow;
  const int col = chunkMesh->chunkCol;
  ChunkExpires.erase(ExpireKey(row, col));
  const std::optional<size_t> slot = FindSlot(row, col);
  if (!slot) return;
  if (const Ref<ChunkMesh>& held = _chunk[*slot]) held->GetSceneObject().Destroy();
  // The content cache is left alone, so a chunk that comes back is made again without another
  // scan.
  _chunk[*slot] = nullptr;
}

bool ChunkMeshManager::IsMakingChunk() { return WorldLocal<ChunksInTheMaking>().count > 0; }

Ref<ChunkMesh> ChunkMeshManager::CreateChuck(int row, int col) {
  if (!tileTemplate) throw BadValue::Must("the object", "have a chunk template", Format("\"{0}\" with none", Name()));
  const size_t slot = SlotOf(row, col);
  if (_chunk[slot]) _chunk[slot]->GetSceneObject().Destroy();
  Ref<ChunkMesh> chunk;
  {
    int& making = WorldLocal<ChunksInTheMaking>().count;
    ++making;
    // Lowers the count even if instantiating throws; otherwise later chunks would go on skipping
    // the build they start when enabled.
    const ScopeExit made([&making] { --making; });
    chunk = Instantiate(*tileTemplate, GetTransform());
  }
  const float tile = mapSetting->tileSize;
  chunk->chunkManager = *this;
  chunk->chunkRow = row;
  chunk->chunkCol = col;
  chunk->mapSize = mapSetting->size.x;
  chunk->tileWidth = tile;
  chunk->chunkSize = chunkSize;
  chunk->startRow = row * chunkSize;
  chunk->startCol = col * chunkSize;
  chunk->byteArray = byteArray;
  // Runs after the common fields are set, so an override can read or replace them, and before the
  // build, which copies its input as it starts.
  PrepareChunk(*chunk);
  chunk->GenerateMeshAsync();
  const float b = -tile * static_cast<float>(mapSetting->size.x) / 2;
  const float edge = tile * static_cast<float>(chunkSize);
  // Column 0 lies at the low end of x and row 0 at the high end of z, matching the upward y of the
  // mesh. With 100 cells of size 1 in 10 chunks a side, b is −50, and chunk (0, 0) goes to x −50,
  // z 40.
  chunk->GetTransform().SetLocalPosition(
      {b + edge * static_cast<float>(col), 0, b + edge * static_cast<float>(ChunkCount() - 1 - row)});
  chunk->GetTransform().SetEulerAngles(initVector3);
  _chunk[slot] = chunk;
  return chunk;
}

}  // namespace dusk::world
