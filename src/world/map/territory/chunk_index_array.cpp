#include "world/map/territory/chunk_index_array.h"

#include <algorithm>

#include "app/base/logger.h"
#include "engine/core/text.h"
#include "engine/core/types/value.h"
#include "engine/scene/loop/world.h"
#include "world/camera/world_camera.h"
#include "world/map/territory/chunk_mesh_league_range_manager.h"

namespace dusk::world {

void AffectedChunks::Add(int key) {
  if (seen_.insert(key).second) keys_.push_back(key);
}

void AffectedChunks::AddAround(int chunk_row, int chunk_column) {
  for (int dr = -1; dr <= 1; ++dr) {
    for (int dc = -1; dc <= 1; ++dc) Add((chunk_row + dr) * 10000 + chunk_column + dc);
  }
}

void AffectedChunks::Append(const AffectedChunks& other) {
  for (const int key : other.keys_) Add(key);
}

void AffectedChunks::Clear() {
  keys_.clear();
  seen_.clear();
}

namespace {

using Kind = ChunkIndexArray::ChangeKind;

/// One entry of a change, read on the calling thread: the square of cells, within the map, that takes `value`.
struct Square {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;  // past the last column
  int y1 = 0;  // past the last row
  int16_t value = 0;
};

/// The squares of a change, in order, and what was wrong with each entry left out.
struct Change {
  std::vector<Square> squares;
  std::vector<std::string> refused;
};

/// A territory entry is "x,y,league,width", a fog-of-war entry "x,y,state". What is wrong with one, or nothing.
std::string ReadEntry(Kind kind, std::string_view entry, int side, Square& square) {
  const size_t fields = kind == Kind::Territory ? 4 : 3;
  const std::vector<std::string> parts = Split(entry, ',');
  if (parts.size() != fields) return Format("it has {0} fields, not {1}", parts.size(), fields);
  int64_t numbers[4] = {};
  for (size_t i = 0; i < fields; ++i) {
    const std::optional<int32_t> number = ParseInt(parts[i]);
    if (!number) return Format("\"{0}\" is not a whole number", parts[i]);
    numbers[i] = *number;
  }
  if (numbers[2] < -1 || numbers[2] >= INT16_MAX) {
    return Format("its {0} must lie from -1 to {1}, got {2}", kind == Kind::Territory ? "league" : "state",
                  INT16_MAX - 1, numbers[2]);
  }
  const int64_t width = kind == Kind::Territory ? numbers[3] : 1;
  if (width < 1 || width > side) return Format("its width must lie from 1 to {0}, got {1}", side, width);
  // A square may reach past the map's edges, which clip it, but it must hold a cell of the map.
  const int64_t half = (width - 1) / 2;
  const int64_t x0 = numbers[0] - half;
  const int64_t y0 = numbers[1] - half;
  const int64_t reach = kind == Kind::Territory ? width - 1 : 0;
  if (x0 + reach < 0 || y0 + reach < 0 || x0 >= side || y0 >= side) {
    return Format("it lies outside the map of {0} × {0} cells", side);
  }
  square.x0 = static_cast<int>(std::max<int64_t>(x0, 0));
  square.y0 = static_cast<int>(std::max<int64_t>(y0, 0));
  square.x1 = static_cast<int>(std::min<int64_t>(x0 + width, side));
  square.y1 = static_cast<int>(std::min<int64_t>(y0 + width, side));
  square.value = static_cast<int16_t>(numbers[2] + 1);
  return "";
}

/// Reads a change for a map of `side` × `side` cells. An empty entry, as after a trailing ";", is passed over unless
/// `strict`.
Change ReadChange(Kind kind, std::string_view text, int side, bool strict) {
  Change change;
  for (const std::string& entry : Split(text, ';')) {
    Square square;
    std::string wrong = entry.empty() ? (strict ? "it is empty" : "") : ReadEntry(kind, entry, side, square);
    if (!wrong.empty()) {
      change.refused.push_back(Format("\"{0}\": {1}", entry, wrong));
    } else if (!entry.empty()) {
      change.squares.push_back(square);
    }
  }
  return change;
}

/// Writes the squares into `cells`, a map of `side` × `side`, and gathers the chunks they touch. Returns false once
/// `stop` is asked; what was written until then stays.
bool ApplyChange(const std::vector<Square>& squares, int side, int chunk_size, TerritoryCells& cells,
                 AffectedChunks& touched, const std::stop_token& stop) {
  for (const Square& square : squares) {
    for (int y = square.y0; y < square.y1; ++y) {
      if (stop.stop_requested()) return false;
      const auto row = cells.begin() + int64_t{y} * side;
      std::fill(row + square.x0, row + square.x1, square.value);
    }
    // Chunk by chunk, column by column, as the cells of the square come.
    for (int column = square.x0 / chunk_size; column <= (square.x1 - 1) / chunk_size; ++column) {
      for (int row = square.y0 / chunk_size; row <= (square.y1 - 1) / chunk_size; ++row) {
        touched.AddAround(row, column);
      }
    }
  }
  return true;
}

/// The most chunks along the map's edge: a change may touch each of them and its neighbours.
constexpr int kMostChunksASide = 512;

void CheckSizes(int map_size, int chunk_size) {
  if (map_size < 1 || map_size > ChunkIndexArray::kMaxMapSize) {
    throw BadValue::Must("mapSize", Format("lie from 1 to {0}", ChunkIndexArray::kMaxMapSize),
                         std::to_string(map_size));
  }
  if (chunk_size < 1) throw BadValue::Must("chunkSize", "be at least 1", std::to_string(chunk_size));
  if (const int64_t chunks = (int64_t{map_size} + chunk_size - 1) / chunk_size; chunks > kMostChunksASide) {
    throw BadValue::Must("chunkSize", Format("leave at most {0} chunks along the map's side", kMostChunksASide),
                         Format("{0}, which leaves {1} along {2} cells", chunk_size, chunks, map_size));
  }
}

/// The text of a change, refused for its first entry that cannot be read.
BadValue BadChange(Kind kind, const std::string& refused) {
  return BadValue::Must(
      "changeArray",
      Format("hold entries \"{0}\" that lie in the map", kind == Kind::Territory ? "x,y,league,width" : "x,y,state"),
      refused);
}

}  // namespace

/// What the main thread and the workers share. Parses take `lock` for their whole run, so they never overlap.
struct ChunkIndexArray::Shared {
  std::mutex lock;
  TerritoryCells cells;
  /// Chunks touched by parses that handed nothing over; the next hand-over takes them along.
  AffectedChunks unsent;
  app::LockFreeQueue<TerritoryHandOver> queue;
};

void ChunkIndexArray::SetMapData(int map_size, const std::string& change_array, const std::string& league_colors) {
  Request(ChangeKind::Territory, map_size, change_array, league_colors);
}

void ChunkIndexArray::SetFogOfWarMapData(int map_size, const std::string& change_array, const std::string& fog_colors) {
  Request(ChangeKind::FogOfWar, map_size, change_array, fog_colors);
}

void ChunkIndexArray::Request(ChangeKind kind, int map_size, const std::string& change_array,
                              const std::string& colors) {
  CheckSizes(map_size, chunk_size);
  if (map_size_ != 0 && map_size != map_size_) {
    throw BadValue::Must("mapSize", Format("be this map's {0}", map_size_), std::to_string(map_size));
  }
  if (!shared_) {
    shared_ = std::make_shared<Shared>();
    shared_->cells.assign(size_t(map_size) * size_t(map_size), 0);
    map_size_ = map_size;
  }

  Change change = ReadChange(kind, change_array, map_size, false);
  for (const std::string& refused : change.refused) {
    app::TessalLogger::LogError(Format("{0}: the entry {1}, and is left out", Name(), refused));
  }

  cancel_.request_stop();
  cancel_ = std::stop_source();
  auto work = [shared = shared_, stop = cancel_.get_token(), request = ++requests_, side = map_size,
               chunks = chunk_size, squares = std::move(change.squares), colors]() {
    const std::scoped_lock hold(shared->lock);
    AffectedChunks touched;
    const bool done = ApplyChange(squares, side, chunks, shared->cells, touched, stop);
    shared->unsent.Append(touched);
    if (!done) return false;
    shared->queue.Enqueue(
        {request, std::make_shared<const TerritoryCells>(shared->cells), shared->unsent.Keys(), colors});
    shared->unsent.Clear();
    return true;
  };
  World::Current().RunInBackground(std::move(work),
                                   [self = Weak<ChunkIndexArray>(this), request = requests_](bool handed) {
                                     if (self && handed) self->newest_when_done_[request] = request == self->requests_;
                                   });
}

void ChunkIndexArray::Update() {
  if (!shared_) return;
  // Hand-overs that wait (the borders are not drawn at the nearest zoom) keep only the newest cells between them:
  // once applied each would be redrawn from those soon after anyway, and a copy of the whole map apiece adds up
  // while the camera stays close.
  bool fresh = false;
  for (TerritoryHandOver hand_over; shared_->queue.Dequeue(hand_over); fresh = true) {
    arrived_.push_back(std::move(hand_over));
  }
  if (fresh) {
    for (TerritoryHandOver& waiting : arrived_) waiting.cells = arrived_.back().cells;
  }
  const Ref<WorldCamera> camera = WorldCamera::Leveled();
  if (!camera || camera->CurrentLodLevel() == 0) return;
  // A parse that a newer request overtook may still have finished before it saw so: its chunks go with the next
  // hand-over, and it hands nothing over itself, so that the number of hand-overs does not depend on the workers.
  while (!arrived_.empty()) {
    const auto verdict = newest_when_done_.find(arrived_.front().request);
    if (verdict == newest_when_done_.end()) return;
    const TerritoryHandOver hand_over = std::move(arrived_.front());
    const bool newest = verdict->second;
    arrived_.pop_front();
    newest_when_done_.erase(verdict);
    for (const int key : hand_over.keys) overtaken_.Add(key);
    if (!newest) continue;

    const std::vector<int> keys = overtaken_.Keys();
    overtaken_.Clear();
    // A receiver may replace the list while it is told, as a script on a chunk that it makes may: walk a copy.
    const std::vector<Weak<ChunkMeshLeagueRangeManager>> managers = league_range_managers;
    for (const Weak<ChunkMeshLeagueRangeManager>& manager : managers) {
      if (manager) manager->OnIndexArrayChange(hand_over.cells, keys, hand_over.colors);
    }
    return;
  }
}

void ChunkIndexArray::OnDestroy() { cancel_.request_stop(); }

std::tuple<TerritoryCells, std::vector<int>> ChunkIndexArray::TryGet(int map_size, int chunk_size,
                                                                     const std::string& change_array) {
  CheckSizes(map_size, chunk_size);
  const Change change = ReadChange(ChangeKind::Territory, change_array, map_size, true);
  if (!change.refused.empty()) throw BadChange(ChangeKind::Territory, change.refused.front());
  int64_t covered = 0;
  for (const Square& square : change.squares) {
    covered += int64_t{square.x1 - square.x0} * (square.y1 - square.y0);
    if (covered > kMostCellsAtOnce) {
      throw BadValue::Must("changeArray",
                           Format("cover at most the {0} cells that one reading may write", kMostCellsAtOnce),
                           "squares that cover more");
    }
  }
  TerritoryCells cells(size_t(map_size) * size_t(map_size), 0);
  AffectedChunks touched;
  ApplyChange(change.squares, map_size, chunk_size, cells, touched, {});
  return {std::move(cells), touched.Keys()};
}

std::string ChunkIndexArray::RangesText() const {
  std::vector<std::string> entries;
  for (const TerritoryRange& range : ranges) {
    entries.push_back(Format("{0},{1},{2},{3}", range.x, range.y, range.z, size));
  }
  return Join(entries, ";");
}

void ChunkIndexArray::Test11() {
  std::vector<std::string> colors;
  for (size_t i = 0; i < leagues.size(); ++i) colors.push_back(Format("{0},#{1}", i, leagues[i].Hex()));
  SetMapData(2200, RangesText(), Join(colors, ";"));
}

void ChunkIndexArray::TestFogOfWar() { SetFogOfWarMapData(88, RangesText(), ""); }

void ChunkIndexArray::TestFogOfWarForLevel1Map() { SetFogOfWarMapData(44, RangesText(), ""); }

}  // namespace dusk::world
