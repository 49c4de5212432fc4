#include "world/map/territory/chunk_index_array.h"

#include <algorithm>
#include <stdexcept>

#include "app/base/logger.h"
#include "engine/core/text.h"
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

enum class ParseEnd { Done, Cancelled, Malformed };

struct Parse {
  ParseEnd end = ParseEnd::Done;
  /// Says what was wrong with a malformed entry.
  std::string error;
};

/// Applies a change to `cells`, a map of `side` × `side`, and gathers the chunks it touches. It stops at the first
/// entry that is empty or malformed, or once `stop` is asked; what it wrote until then stays. Fields after those
/// that an entry needs are not read.
Parse ApplyChange(Kind kind, std::string_view text, int side, int chunk_size, TerritoryCells& cells,
                  AffectedChunks& touched, const std::stop_token& stop) {
  const size_t fields = kind == Kind::Territory ? 4 : 3;
  const auto malformed = [&](std::string_view entry, std::string_view why) {
    return Parse{ParseEnd::Malformed, Format("bad entry \"{0}\": {1}", entry, why)};
  };
  for (const std::string& entry : Split(text, ';')) {
    if (stop.stop_requested()) return {ParseEnd::Cancelled};
    if (entry.empty()) return malformed(entry, "it is empty");

    const std::vector<std::string> parts = Split(entry, ',');
    if (parts.size() < fields) return malformed(entry, Format("it needs {0} numbers", fields));
    int numbers[4] = {};
    for (size_t i = 0; i < fields; ++i) {
      const std::optional<int32_t> number = ParseInt(parts[i]);
      if (!number) return malformed(entry, Format("\"{0}\" is not a whole number", parts[i]));
      numbers[i] = *number;
    }
    const int64_t value = int64_t{numbers[2]} + 1;
    if (value < INT16_MIN || value > INT16_MAX) return malformed(entry, "the value is out of range");

    // The square, clipped to the map; a fog-of-war entry is a square of one cell.
    const int64_t width = kind == Kind::Territory ? numbers[3] : 1;
    const int64_t half = (width - 1) / 2;
    const int64_t x0 = std::max<int64_t>(numbers[0] - half, 0);
    const int64_t y0 = std::max<int64_t>(numbers[1] - half, 0);
    const int64_t x1 = std::min<int64_t>(numbers[0] - half + width, side);
    const int64_t y1 = std::min<int64_t>(numbers[1] - half + width, side);
    if (x0 >= x1 || y0 >= y1) continue;

    for (int64_t y = y0; y < y1; ++y) {
      if (stop.stop_requested()) return {ParseEnd::Cancelled};
      const auto row = cells.begin() + y * side;
      std::fill(row + x0, row + x1, static_cast<int16_t>(value));
    }
    // Chunk by chunk, column by column, as the cells of the square come.
    for (int64_t column = x0 / chunk_size; column <= (x1 - 1) / chunk_size; ++column) {
      for (int64_t row = y0 / chunk_size; row <= (y1 - 1) / chunk_size; ++row) {
        touched.AddAround(static_cast<int>(row), static_cast<int>(column));
      }
    }
  }
  return {};
}

void CheckSizes(int map_size, int chunk_size) {
  if (map_size < 1 || map_size > ChunkIndexArray::kMaxMapSize) {
    throw std::invalid_argument(
        Format("the map size {0} is not between 1 and {1}", map_size, ChunkIndexArray::kMaxMapSize));
  }
  if (chunk_size < 1) throw std::invalid_argument(Format("the chunk size {0} is below 1", chunk_size));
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
    throw std::invalid_argument(Format("the map size {0} differs from this map's {1}", map_size, map_size_));
  }
  if (!shared_) {
    shared_ = std::make_shared<Shared>();
    shared_->cells.assign(size_t(map_size) * size_t(map_size), 0);
    map_size_ = map_size;
  }

  cancel_.request_stop();
  cancel_ = std::stop_source();
  auto work = [shared = shared_, stop = cancel_.get_token(), request = ++requests_, kind, side = map_size,
               chunks = chunk_size, text = change_array, colors]() {
    const std::scoped_lock hold(shared->lock);
    AffectedChunks touched;
    const Parse parse = ApplyChange(kind, text, side, chunks, shared->cells, touched, stop);
    if (parse.end == ParseEnd::Malformed) app::TessalLogger::LogError("Territory change stopped at a " + parse.error);
    if (parse.end != ParseEnd::Done) {
      shared->unsent.Append(touched);
      return false;
    }
    shared->unsent.Append(touched);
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
  const Ref<WorldCamera> camera = WorldCamera::Instance();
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
    for (const Weak<ChunkMeshLeagueRangeManager>& manager : league_range_managers) {
      if (manager) manager->OnIndexArrayChange(hand_over.cells, keys, hand_over.colors);
    }
    return;
  }
}

void ChunkIndexArray::OnDestroy() { cancel_.request_stop(); }

std::tuple<TerritoryCells, std::vector<int>> ChunkIndexArray::TryGet(int map_size, int chunk_size,
                                                                     const std::string& change_array) {
  CheckSizes(map_size, chunk_size);
  TerritoryCells cells(size_t(map_size) * size_t(map_size), 0);
  AffectedChunks touched;
  const Parse parse = ApplyChange(ChangeKind::Territory, change_array, map_size, chunk_size, cells, touched, {});
  if (parse.end != ParseEnd::Done) throw std::invalid_argument(parse.error);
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
