/*
 * Carries out the scripts' navigation queries on the current world's mesh table and converts
 * between script arrays, map points and mesh points. The array calls copy their inputs out with
 * Floats, run the query, and copy back only what it found. The path calls that return text share
 * one FindPath, which takes its table and extents as arguments so that a worker can run it without
 * touching the world. The asynchronous calls hand over to RecastProvider when one exists.
 */
#include "world/map/pathquery/recast.h"

#include <stdexcept>

#include "engine/assets/asset.h"
#include "engine/core/maths/random.h"
#include "engine/core/maths/scalar.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/navigation/nav_mesh_table.h"
#include "world/map/pathquery/recast_provider.h"

namespace dusk::world {
namespace {

// Kept through WorldLocal and not in a plain global, and read on the main thread; FindPath on a
// worker gets the extents as an argument.
struct SharedExtents {
  Vector3 extents{2, 4, 2};
};

/// Each thread queries into buffers of its own, made once.
struct QueryBuffers {
  std::array<float, 3> start{};
  std::array<float, 3> end{};
  std::array<float, Recast::MAX_POLYS * 3> result{};
};
// One set for each thread, since the main thread and workers may be in FindPath at the same time.
// The contents last only until the next path query on that thread, so the text is built before
// returning.
thread_local QueryBuffers buffers;

// Needs a current world with a table, so it is for the calls made by scripts; code for workers
// takes the table as a parameter.
NavMeshTable& Table() { return *NavMeshTable::Current(); }

/// At least `needed` numbers of a script's array.
std::vector<float> Floats(const dusk::Table& array, size_t needed, const char* what) {
  if (!array || array.Length() < needed) {
    throw BadValue::Must(what, Format("hold {0} numbers at least", needed), ToText(array.Length()));
  }
  // Copies the whole array and not just the needed part, so the result can be longer than asked.
  // Script arrays count from 1, hence the i + 1.
  std::vector<float> floats(array.Length());
  for (size_t i = 0; i < floats.size(); ++i) floats[i] = array.Get<float>(static_cast<int64_t>(i + 1));
  return floats;
}

// Elements past the given numbers keep what they held before, so a caller must go by the returned
// count and not by the array's length.
void WriteBack(const dusk::Table& array, std::span<const float> floats) {
  for (size_t i = 0; i < floats.size(); ++i) array.Set(static_cast<int64_t>(i + 1), floats[i]);
}

std::array<float, 3> Three(Vector3 v) { return {v.x, v.y, v.z}; }

}  // namespace

int32_t Recast::Pack(float x, float z) {
  // The shift is done on unsigned numbers, so negative columns wrap in a defined way. The mesh
  // point x = 3, z = -5 gives 3 × 65536 + 5 = 196613; with x = -1 the result is -65531.
  const auto column = static_cast<uint32_t>(RoundToInt(x));
  const auto row = static_cast<uint32_t>(RoundToInt(-z));
  return static_cast<int32_t>((column << 16) | row);
}

Recast::Handle Recast::LoadMesh(const TextAsset& asset) { return LoadMesh(asset.Text()); }

Recast::Handle Recast::LoadMesh(const std::string& bytes) {
  // The count is an int, so a longer text is capped at the largest one instead of turning
  // negative.
  return RecastLoadLong(1, bytes, static_cast<int>(std::min<size_t>(bytes.size(), INT32_MAX)));
}

Recast::Handle Recast::RecastLoadLong(int id, const std::string& bytes, int count) {
  return Table().Load(id, bytes, count);
}

Recast::Handle Recast::RecastGetLong(int id) { return Table().Get(id); }

void Recast::RecastClear() { Table().Clear(); }

int Recast::RecastGetTriCount(Handle id) { return Table().TriangleCount(id); }

std::vector<Vector3> Recast::RecastGetTriangles(Handle id) { return RecastGetTriangles(Table(), id); }

std::vector<Vector3> Recast::RecastGetTriangles(const NavMeshTable& table, Handle id) {
  const int count = table.TriangleCount(id);
  // Nine floats to a triangle, three corners of three. Two triangles give 18 floats and 6 corners;
  // the middle float of each corner, its height, is dropped below.
  std::vector<float> floats(static_cast<size_t>(count) * 9);
  table.Triangles(id, floats, static_cast<int>(floats.size()));
  std::vector<Vector3> corners(static_cast<size_t>(count) * 3);
  for (size_t i = 0; i < corners.size(); ++i) corners[i] = {floats[i * 3], 0, floats[i * 3 + 2]};
  return corners;
}

int Recast::RecastFind(Handle id, const dusk::Table& extents, const dusk::Table& start, const dusk::Table& end,
                       const dusk::Table& path) {
  // Checked before the query runs: the array must already hold 256 × 3 = 768 numbers, however
  // short the path turns out to be.
  std::vector<float> out = Floats(path, MAX_POLYS * 3, "the array for the path");
  const int count = Table().FindPath(id, Floats(extents, 3, "the extents"), Floats(start, 3, "the start"),
                                     Floats(end, 3, "the end"), out);
  // A negative count is treated as 0, as the cast would otherwise make it a huge length. A path of
  // 4 points writes 12 numbers; the count itself is returned unchanged.
  WriteBack(path, std::span(out).first(static_cast<size_t>(std::max(count, 0)) * 3));
  return count;
}

int Recast::RecastFindNearestPoint(Handle id, const dusk::Table& extents, const dusk::Table& position,
                                   const dusk::Table& nearest) {
  std::vector<float> out = Floats(nearest, 3, "the array for the nearest point");
  const int status =
      Table().FindNearestPoint(id, Floats(extents, 3, "the extents"), Floats(position, 3, "the position"), out);
  // Without a hit the script's array is left as it was.
  if (status > 0) WriteBack(nearest, std::span(out).first(3));
  return status;
}

int Recast::RecastFindRandomPointAroundCircle(Handle id, const dusk::Table& extents, const dusk::Table& center,
                                              float radius, const dusk::Table& point) {
  std::vector<float> out = Floats(point, 3, "the array for the point");
  // The random bits are drawn here and passed in as a value, as in RecastFindRandomPoint.
  const int status = Table().FindRandomPointAroundCircle(id, Floats(extents, 3, "the extents"),
                                                         Floats(center, 3, "the centre"), radius, out, Random::Bits());
  if (status > 0) WriteBack(point, std::span(out).first(3));
  return status;
}

int Recast::RecastFindRandomPoint(Handle id, const dusk::Table& point) {
  std::vector<float> out = Floats(point, 3, "the array for the point");
  const int status = Table().FindRandomPoint(id, out, Random::Bits());
  if (status > 0) WriteBack(point, std::span(out).first(3));
  return status;
}

Vector3 Recast::Extents() { return WorldLocal<SharedExtents>().extents; }

void Recast::SetExtents(float x, float y, float z) { WorldLocal<SharedExtents>().extents = {x, y, z}; }

std::string Recast::FindPath(Handle id, Vector2 start, Vector2 end) {
  return FindPath(Table(), id, Extents(), start, end, false);
}

std::string Recast::FindPathEx(Handle id, Vector2 start, Vector2 end) {
  return FindPath(Table(), id, Extents(), start, end, true);
}

std::string Recast::FindPath(const NavMeshTable& table, Handle id, Vector3 extents, Vector2 start, Vector2 end,
                             bool pairs) {
  QueryBuffers& b = buffers;
  // Map y becomes mesh -z, and the packing below negates z again. A path point at map (10, 20) is
  // (10, 0, -20) on the mesh and comes out as 10 × 65536 + 20 = 655380, or as "10,20" when pairs
  // is set.
  b.start = {start.x, 0, -start.y};
  b.end = {end.x, 0, -end.y};
  const std::array<float, 3> box = Three(extents);
  const int count = table.FindPath(id, box, b.start, b.end, b.result);
  std::string text;
  // The separator goes before each point but the first, so there is none at the end, and a count
  // of 0 or less leaves the text empty.
  for (int j = 0; j < count; ++j) {
    if (j > 0) text += ';';
    const float x = b.result[static_cast<size_t>(j) * 3];
    const float z = b.result[static_cast<size_t>(j) * 3 + 2];
    if (pairs) {
      text += ToText(RoundToInt(x));
      text += ',';
      text += ToText(RoundToInt(-z));
    } else {
      text += ToText(Pack(x, z));
    }
  }
  return text;
}

void Recast::FindPathAsync(Handle id, Vector2 start, Vector2 end, Callback<void(std::string)> callback) {
  // The callback is moved only inside this branch, so it is still whole for the direct answer
  // below. In that case it runs before this function returns.
  if (const Ref<RecastProvider> provider = RecastProvider::Instance()) {
    return provider->FindPathAsync(id, start, end, std::move(callback));
  }
  if (callback) callback(std::string());
}

void Recast::GetTrianglesAsync(Handle id, Callback<void(std::vector<Vector3>)> callback) {
  if (const Ref<RecastProvider> provider = RecastProvider::Instance()) {
    return provider->GetTrianglesAsync(id, std::move(callback));
  }
  if (callback) callback({});
}

}  // namespace dusk::world
