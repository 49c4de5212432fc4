/*
 * Exercises navigation queries from three sides: asynchronous calls on a NavMesh, NavMeshData
 * shared between threads, and NavMeshTable, which names meshes by handle. Several tests reuse one
 * floor with a wall across it, so that a straight line from z 2 to z 18 is a wrong answer.
 * Asynchronous answers come while the test runs frames, so those tests issue the call first and
 * then wait for it. The threaded tests start their workers, change the shared state from the main
 * thread, raise a flag, join, and then judge the counters.
 */
#include <atomic>
#include <thread>

#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

#include "engine/core/maths/random.h"
#include "engine/core/system/clock.h"
#include "engine/navigation/ground.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_table.h"
#include "support/world_test.h"

namespace dusk {
namespace {

using test::Ground;

// Drops the heights, so that a point on the mesh compares equal to the asked one even when the two
// differ in y.
float Flat(Vector3 a, Vector3 b) { return glm::distance(Vector2(a.x, a.z), Vector2(b.x, b.z)); }

// The block covers x 0 to 16 of a floor 20 wide, at z 9.5 to 10.5. The halves are joined only by
// the gap beyond x 16, so a path from (2, 2) to (2, 18) has to bend and has at least three
// corners.
NavMeshGeometry WalledFloor() {
  return Ground().Floor({0, 0}, {20, 20}).Block({0, 0, 9.5f}, {16, 2, 10.5f}).Geometry();
}

// Bytes the process holds at this moment. Outside the sanitizer it adds uordblks, the blocks in
// use inside the arenas, to hblkhd, the large blocks mapped on their own, which the first figure
// leaves out. The figure is not per thread, so a difference means something only while no other
// thread allocates.
int64_t HeapBytes() {
#if __has_feature(address_sanitizer)
  return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<int64_t>(heap.uordblks + heap.hblkhd);
#endif
}

class NavQueries : public WorldTest {
 protected:
  NavQueries() : WorldTest({RegisterNavigationTypes}) {}
};

TEST_F(NavQueries, AnAsynchronousPathArrivesInALaterFrameAndKeepsItsMeshAlive) {
  Ref<NavMesh> mesh = NavMesh::Build(WalledFloor());
  // Taken before the mesh is given up below, as the reference for the asynchronous answer.
  const NavPath expected = mesh->FindPath({2, 0, 2}, {2, 0, 18});
  std::optional<NavPath> answer;
  mesh->FindPathAsync({2, 0, 2}, {2, 0, 18}, {}, [&](const NavPath& path) { answer = path; });
  EXPECT_FALSE(answer) << "never inside the call";
  // The test's own reference goes while the query is pending, so the answer can come only if the
  // query itself keeps what it reads.
  mesh = nullptr;
  ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
  EXPECT_EQ(answer->status, NavPathStatus::Complete);
  // Compared exactly: both answers come from the same mesh with the same ends.
  EXPECT_EQ(answer->corners, expected.corners);
}

TEST_F(NavQueries, EveryAsynchronousQueryAnswersOnTheMainThread) {
  const Ref<NavMesh> mesh = NavMesh::Build(WalledFloor());
  const std::thread::id main = std::this_thread::get_id();
  int answers = 0;
  // Each callback counts itself here, so the wait below can tell when all three queries have
  // answered.
  const auto on_main = [&] {
    EXPECT_EQ(std::this_thread::get_id(), main);
    ++answers;
  };
  mesh->SamplePositionAsync({5, 1, 5}, {}, [&](const NavMeshHit& hit) {
    on_main();
    EXPECT_TRUE(hit.hit);
    // The point asked for lies one unit above the floor, so the nearest place on the mesh differs
    // from it in height but not in x and z.
    EXPECT_LT(Flat(hit.position, {5, 0, 5}), 0.01f);
  });
  // The count is taken when the call is made and kept by value in the callback; the answer must
  // hold three corners for each of those triangles.
  mesh->TrianglesAsync([&, count = mesh->TriangleCount()](const std::vector<Vector3>& corners) {
    on_main();
    EXPECT_EQ(corners.size(), static_cast<size_t>(count) * 3);
  });
  // A query that throws is logged, and still answers, with nothing.
  bool empty_answer = false;
  NavMesh::RunQuery<NavPath>(
      mesh->Data(), [](const NavMeshData&) -> NavPath { throw std::runtime_error("the query broke"); },
      [&](const NavPath& path) {
        on_main();
        empty_answer = !path.Found();
      });
  ASSERT_TRUE(RunUntil([&] { return answers == 3; }));
  EXPECT_TRUE(empty_answer);
  EXPECT_THAT(TakeErrors(), testing::HasSubstr("the query broke"));
}

/// Workers query one mesh without pause while the main thread carves it and mends it again.
TEST_F(NavQueries, ThreadsQueryOneMeshWhileItIsCarved) {
  const Ref<NavMesh> mesh = NavMesh::Build(Ground().Floor({0, 0}, {30, 30}).Geometry());
  // Held for the whole test and read by all the workers. It points to const data, so they can
  // query the mesh but not carve it.
  const std::shared_ptr<const NavMeshData> data = mesh->Data();
  std::atomic<bool> done = false;
  // The workers count their failures instead of reporting them, and the main thread judges the
  // total after the join.
  std::atomic<int> bad = 0;
  std::atomic<int> queries = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // The worker's number is captured by value, because the loop variable changes while the thread
    // is already running.
    threads.emplace_back([&, t] {
      while (!done) {
        // Worker 0 goes from (2, 2) to (28, 28) and worker 3 from (2, 20) to (28, 10). All four
        // lines cross z 15, where the pillars stand, so each path has to cope with the carving.
        const Vector3 from(2, 0, 2 + static_cast<float>(t) * 6), to(28, 0, 28 - static_cast<float>(t) * 6);
        const NavPath path = data->FindPath(from, to);
        // Found is asked first, since a path that was not found may have no corners for front and
        // back. The ends lie at x 2 and 28, clear of the pillars at x 6 to 22, so carving may bend
        // a path but must not move its ends.
        if (!path.Found() || Flat(path.corners.front(), from) > 0.01f || Flat(path.corners.back(), to) > 0.01f) ++bad;
        if (!data->SamplePosition(to).hit) ++bad;
        ++queries;
      }
    });
  }
  std::vector<NavMeshData::ObstacleId> pillars;
  // On a loaded machine the workers may be slow to start: the carving goes on until they have queried enough.
  const Stopwatch watch;
  for (int round = 0; round < 40 || (queries <= 40 && watch.Seconds() < 60); ++round) {
    for (int i = 0; i < 5; ++i) {
      // Pillars of radius 0.5 stand at x 6, 10, 14, 18 and 22, which leaves gaps between them and
      // room at both sides, so a way across exists in either state.
      pillars.push_back(mesh->Data()->AddCylinder({6 + static_cast<float>(i) * 4, 0, 15}, 0.5f, 2));
    }
    // One update follows the five additions and another the five removals, so each round takes the
    // mesh through both states.
    mesh->Data()->UpdateObstacles();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));  // as between frames
    // The exchange hands the ids to this loop and leaves the list empty, so the next round does
    // not remove the same ids again.
    for (const auto pillar : std::exchange(pillars, {})) mesh->Data()->RemoveObstacle(pillar);
    mesh->Data()->UpdateObstacles();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Must come before the joins, since the workers loop until they see it.
  done = true;
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(bad, 0);
  // Without this the test could pass although the workers had hardly run.
  EXPECT_GT(queries, 40);
}

// The pool's workers live as long as the process, and each answers queries of many meshes in turn: what a query
// needs must go with its mesh, not stay with the thread.
TEST_F(NavQueries, WhatAPathQueryUsesGoesWithItsMeshAndNotWithItsThread) {
  // Made outside the measured thread, so its memory does not enter the difference.
  const NavMeshGeometry floor = WalledFloor();
  // Builds a mesh, asks it and drops it on return. Without paths it only samples a position, so
  // the warm-up does everything but the path search and the raycast, and what those two leave
  // behind shows in the measurement. The raycast has to hit, as the wall lies between its ends.
  const auto visit = [&](bool asks_paths) {
    const std::shared_ptr<NavMeshData> data = NavMeshData::Build(floor, {});
    if (!asks_paths) return data->SamplePosition({2, 0, 2}).hit;
    return data->FindPath({2, 0, 2}, {2, 0, 18}).Found() && data->Raycast({2, 0, 2}, {2, 0, 18}).hit;
  };
  int64_t kept = 0;
  bool answered = true;
  // A new thread has no leftovers of earlier queries. Both readings are taken inside it, because
  // its thread-local storage would be released when it ends and the leftovers would not be seen.
  std::thread([&] {
    // The first meshes fill the allocator's caches of this thread.
    answered = visit(false) && visit(false);
    const int64_t before = HeapBytes();
    answered = answered && visit(true) && visit(true);
    // The figures are signed, so a heap that shrank gives a negative number and passes.
    kept = HeapBytes() - before;
  }).join();
  EXPECT_TRUE(answered);
  EXPECT_LT(kept, 8 * 1024) << "bytes that the thread still holds once the meshes are gone";
}

TEST_F(NavQueries, TheTableNamesMeshesByHandleAndRefusesWhatItCannotHonour) {
  const auto table = NavMeshTable::Current();
  EXPECT_EQ(NavMeshTable::Current(), table) << "one table to a world";
  const std::string bytes = NavMeshData::Build(WalledFloor(), {})->Save();
  const auto first = table->Load(1, bytes, static_cast<int>(bytes.size()));
  // The length decides how many bytes count, not the string's size: the tail lies beyond it and is
  // not read as part of the mesh.
  const auto second = table->Load(1, bytes + "tail", static_cast<int>(bytes.size()));
  EXPECT_NE(first, second);
  // An id answers with the handle loaded last under it, and an id that was not loaded answers 0.
  EXPECT_EQ(table->Get(1), second);
  EXPECT_EQ(table->Get(2), 0);
  EXPECT_GT(table->TriangleCount(first), 0) << "an earlier load under the same id still answers";

  // A length beyond the bytes, or a negative one, is a bad argument. A length of 10 is within them
  // but cuts the mesh short, so there it is the content that is refused, with another exception.
  EXPECT_THROW(table->Load(3, bytes, static_cast<int>(bytes.size()) + 1), BadValue);
  EXPECT_THROW(table->Load(3, bytes, -1), BadValue);
  EXPECT_THROW(table->Load(3, bytes, 10), BadNavMesh);
  EXPECT_THROW(table->TriangleCount(second + 1000), BadValue);

  const std::array<float, 3> extents = {2, 4, 2}, start = {2, 0, 2}, end = {2, 0, 18};
  // The buffer must have room for the longest path, three floats a point, however short the answer
  // is: one float less is refused below.
  std::vector<float> path(NavMeshTable::kMaxPathPoints * 3);
  const int count = table->FindPath(second, extents, start, end, path);
  ASSERT_GE(count, 3);
  // The z of the last point: with a count of 3 it is read at index 2 * 3 + 2 = 8.
  EXPECT_NEAR(path[size_t(count - 1) * 3 + 2], 18, 0.01f);
  // The floor ends at z 20, far from this end, so there is no path. That is an answer of 0 points
  // and not an error.
  EXPECT_EQ(table->FindPath(second, extents, start, std::array<float, 3>{2, 0, 80}, path), 0);
  std::vector<float> short_path(NavMeshTable::kMaxPathPoints * 3 - 1);
  EXPECT_THROW(table->FindPath(second, extents, start, end, short_path), BadValue);
  EXPECT_THROW(table->FindPath(second, std::span(extents).first(2), start, end, path), BadValue);

  std::array<float, 3> point{};
  EXPECT_EQ(table->FindNearestPoint(second, extents, std::array<float, 3>{5, 1, 5}, point), 1);
  EXPECT_NEAR(point[0], 5, 0.01f);
  EXPECT_EQ(table->FindNearestPoint(second, extents, std::array<float, 3>{5, 1, 50}, point), 0);
  EXPECT_EQ(table->FindRandomPoint(second, point, 3), 1);
  EXPECT_EQ(table->FindRandomPointAroundCircle(second, extents, std::array<float, 3>{4, 0, 4}, 1, point, 3), 1);
  // The random point may lie anywhere within the circle of radius 1 about (4, 4).
  EXPECT_LE(Flat({point[0], point[1], point[2]}, {4, 0, 4}), 1);
  EXPECT_THROW(table->FindRandomPoint(second, std::span(point).first(2), 3), BadValue);

  const int triangles = table->TriangleCount(second);
  // Nine floats a triangle and four to spare. The floor runs from 0 to 20, so -1 marks a place
  // that was not written.
  std::vector<float> corners(size_t(triangles) * 9 + 4, -1);
  table->Triangles(second, corners, triangles * 9 + 4);
  EXPECT_NE(corners[size_t(triangles) * 9 - 1], -1);
  EXPECT_EQ(corners[size_t(triangles) * 9], -1) << "only whole triangles";
  // The count given is one more than the buffer holds.
  EXPECT_THROW(table->Triangles(second, corners, triangles * 9 + 5), BadValue);

  // A query that holds its mesh finishes after the table is cleared.
  const auto held = table->Find(second);
  // Clearing forgets the handles and the ids alike, while the pointer taken before keeps its mesh
  // usable.
  table->Clear();
  EXPECT_THROW(table->Find(second), BadValue);
  EXPECT_EQ(table->Get(1), 0);
  EXPECT_TRUE(held->FindPath({2, 0, 2}, {2, 0, 18}).Found());
}

TEST_F(NavQueries, TwoThreadsQueryOneHandleWhileTheTableIsClearedAndLoaded) {
  const auto table = NavMeshTable::Current();
  const std::string bytes = NavMeshData::Build(WalledFloor(), {})->Save();
  // Atomic, because the workers read it while the main thread puts a new handle in its place.
  std::atomic<NavMeshTable::Handle> handle = table->Load(1, bytes, static_cast<int>(bytes.size()));
  std::atomic<bool> done = false;
  std::atomic<int> found = 0;
  std::atomic<int> wrong = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 2; ++t) {
    threads.emplace_back([&] {
      // Each worker has a buffer of its own, as the table writes the path into it.
      std::vector<float> path(NavMeshTable::kMaxPathPoints * 3);
      const std::array<float, 3> extents = {2, 4, 2}, start = {2, 0, 2}, end = {2, 0, 18};
      while (!done) {
        try {
          // The handle may be cleared between its reading and the search, which throws. A call
          // that did get its mesh must finish it, and round the wall that takes at least three
          // points, so fewer count as wrong.
          if (table->FindPath(handle, extents, start, end, path) >= 3) {
            ++found;
          } else {
            ++wrong;
          }
        } catch (const BadValue&) {  // NOLINT(bugprone-empty-catch): cleared under it, as it may be
          // Cleared under it: an unknown handle is what it should hear.
        }
      }
    });
  }
  const Stopwatch watch;  // and the reloading until a query has found its path
  for (int round = 0; round < 20 || (found == 0 && watch.Seconds() < 60); ++round) {
    table->Clear();
    handle = table->Load(1, bytes, static_cast<int>(bytes.size()));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  done = true;
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(found, 0);
}

TEST_F(NavQueries, ScriptsBuildQueryAndSaveMeshes) {
  // The two triangles form an open square of 10 by 10, so each path is a straight line of two
  // corners; Lua counts them from 1. The wait gives up after 100000 frames, so a lost answer fails
  // the last assertions instead of hanging the test.
  Lua(R"(
    local v = function(x, z) return {x = x, y = 0, z = z} end
    local mesh = Native.NavMesh.Build({v(0, 0), v(0, 10), v(10, 10), v(10, 0)}, {0, 1, 2, 0, 2, 3})
    local path = mesh:FindPath(v(1, 1), v(9, 9))
    assert(path.Status == Native.NavMeshPathStatus.PathComplete and #path.Corners == 2, #path.Corners)
    assert(math.abs(path.Corners[2].x - 9) < 0.01)
    local hit = mesh:SamplePosition({x = 5, y = 1, z = 5}, 2)
    assert(hit.Hit and math.abs(hit.Position.y) < 0.15)
    assert(not mesh:SamplePosition({x = 5, y = 1, z = 50}, 2).Hit)
    local copy = Native.NavMesh.Load(mesh:Save())
    assert(copy.TriangleCount == mesh.TriangleCount)
    assert(not pcall(Native.NavMesh.Load, "not a mesh"))
    local answered
    mesh:FindPathAsync(v(1, 1), v(9, 1), function(found) answered = found end)
    assert(answered == nil)
    for _ = 1, 100000 do
      if answered then break end
      frames(1)
    end
    assert(answered and #answered.Corners == 2)
    assert(Native.NavMeshAreas.GetAreaFromName("Walkable") == 0)
  )");
}

}  // namespace
}  // namespace dusk
