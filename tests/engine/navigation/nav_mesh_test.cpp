/*
 * Tests the navigation mesh data by itself, without scene, components or frames. Ground is built
 * into a mesh, and paths, nearest points, rays and random points are then asked of it directly.
 * Obstacles are the one change made to a finished mesh: they are added or removed first and take
 * effect with UpdateObstacles. Many expected numbers follow from the mesh ending about half a
 * unit, the default agent radius, before each edge or wall. Bad input to a build or a load throws
 * BadNavMesh, while a query that finds nothing says so in its result.
 */
#include "engine/navigation/nav_mesh_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

#include "engine/navigation/ground.h"
#include "support/thread_clock.h"

namespace dusk {
namespace {

using test::Ground;

/// A 20 by 20 floor with a wall across its middle that leaves a gap at x from 16 to 20.
std::shared_ptr<NavMeshData> WalledFloor(const NavMeshBuildSettings& settings = {}) {
  // The settings go straight to the build, so a test can change the agent while the ground stays
  // known.
  Ground ground;
  ground.Floor({0, 0}, {20, 20}).Block({0, 0, 9.5f}, {16, 2, 10.5f});
  return NavMeshData::Build(ground.Geometry(), settings);
}

float Flat(Vector3 a, Vector3 b) { return glm::distance(Vector2(a.x, a.z), Vector2(b.x, b.z)); }

TEST(NavMeshData, APathGoesAroundTheWallThroughTheGap) {
  const auto mesh = WalledFloor();
  const NavPath path = mesh->FindPath({2, 0, 2}, {2, 0, 18});
  ASSERT_EQ(path.status, NavPathStatus::Complete);
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_LT(Flat(path.corners.front(), {2, 0, 2}), 0.01f);
  EXPECT_LT(Flat(path.corners.back(), {2, 0, 18}), 0.01f);
  // Around the wall's end, no nearer to it than the agent's radius.
  float most_x = 0;
  for (const Vector3& corner : path.corners) most_x = std::max(most_x, corner.x);
  // The wall ends at x = 16, so a corner is expected near 16.5. The upper limit shows that the
  // path hugs the wall's end and does not swing wide through the gap.
  EXPECT_GT(most_x, 16.3f);
  EXPECT_LT(most_x, 17.5f);
  // To (16.5, 10) it is sqrt(14.5 * 14.5 + 8 * 8), about 16.56, so the bound is 33.1. The real
  // path is a little longer because it also runs along the wall's thickness.
  EXPECT_GT(path.Length(), 2 * glm::distance(Vector2(2, 2), Vector2(16.5f, 10)));
  for (const Vector3& corner : path.corners) EXPECT_NEAR(corner.y, 0, 0.15f);

  // Into a buffer of two points, it is cut after the second.
  std::array<float, 6> two{};
  NavPathStatus status = NavPathStatus::Invalid;
  // Six floats hold two points. The result counts the points written, and the status still tells
  // how the search went, so a cut path reads as complete.
  EXPECT_EQ(mesh->FindPath({2, 0, 2}, {2, 0, 18}, {}, two, &status), 2);
  EXPECT_EQ(status, NavPathStatus::Complete);
  EXPECT_EQ(Vector3(two[3], two[4], two[5]), path.corners[1]);
}

TEST(NavMeshData, EndsOffTheMeshOrOnAnIslandGiveNoPathOrAPartialOne) {
  Ground ground;
  ground.Floor({0, 0}, {10, 10}).Floor({20, 0}, {30, 10});
  const auto mesh = NavMeshData::Build(ground.Geometry(), {});

  // The goal is 40 past the edge of the floor, too far for any point of the mesh to stand in for
  // it.
  EXPECT_EQ(mesh->FindPath({5, 0, 5}, {5, 0, 50}).status, NavPathStatus::Invalid);
  EXPECT_EQ(mesh->FindPath({5, 0, 5}, {5, 0, 5.5f}).status, NavPathStatus::Complete);
  const NavPath partial = mesh->FindPath({5, 0, 5}, {25, 0, 5});
  ASSERT_EQ(partial.status, NavPathStatus::Partial);
  // It stops at the edge of its own floor that lies nearest the goal.
  EXPECT_NEAR(partial.corners.back().x, 9.5f, 0.25f);
  // A coordinate that is not a number gives no path and does not throw.
  EXPECT_FALSE(mesh->FindPath({5, 0, 5}, {NAN, 0, 5}).Found());
}

TEST(NavMeshData, SettingsOutOfRangeAndBadTrianglesAreRefused) {
  const NavMeshGeometry floor = Ground().Floor({0, 0}, {4, 4}).Geometry();
  // Each entry spoils one field of otherwise default settings, so each must be refused by itself.
  // A new entry goes at the end to keep the numbers in failure messages stable.
  const std::vector<std::function<void(NavMeshBuildSettings&)>> changes = {
      [](auto& s) { s.cell_size = 0; },        [](auto& s) { s.cell_height = NAN; },
      [](auto& s) { s.agent_height = 0; },     [](auto& s) { s.agent_slope = 90; },
      [](auto& s) { s.tile_size = 4; },        [](auto& s) { s.tile_size = 250; },
      [](auto& s) { s.max_obstacles = 0; },    [](auto& s) { s.agent_radius = -1; },
      [](auto& s) { s.cell_size = 1e20f; },    [](auto& s) { s.cell_size = 1e-9f; },
      [](auto& s) { s.cell_height = 1e30f; },  [](auto& s) { s.max_edge_error = 1e30f; },
      [](auto& s) { s.max_edge_error = 256; },
  };
  for (size_t i = 0; i < changes.size(); ++i) {
    NavMeshBuildSettings settings;
    changes[i](settings);
    EXPECT_THROW(NavMeshData::Build(floor, settings), BadNavMesh) << "change " << i;
  }
  NavMeshGeometry broken = floor;
  // The floor has four vertices, so 99 points past the end of them.
  broken.indices.back() = 99;
  EXPECT_THROW(NavMeshData::Build(broken, {}), BadNavMesh);
  broken = floor;
  // Five indices are left, which is not a whole number of triangles.
  broken.indices.pop_back();
  EXPECT_THROW(NavMeshData::Build(broken, {}), BadNavMesh);
  broken = floor;
  broken.vertices[0].x = NAN;
  EXPECT_THROW(NavMeshData::Build(broken, {}), BadNavMesh);

  // 1000 / 0.001 is a million cells along each side. The ground is fine by itself, and the build
  // has to refuse the size that the two make together.
  NavMeshBuildSettings fine;
  fine.cell_size = 0.001f;
  EXPECT_THROW(NavMeshData::Build(Ground().Floor({0, 0}, {1000, 1000}).Geometry(), fine), BadNavMesh);
  // No ground at all is not an error: the mesh has no triangles, and queries on it find nothing.
  const auto empty = NavMeshData::Build({}, {});
  EXPECT_EQ(empty->TriangleCount(), 0);
  EXPECT_FALSE(empty->FindPath({0, 0, 0}, {1, 0, 1}).Found());
}

TEST(NavMeshData, SavedBytesLoadIntoTheSameMeshAndDamagedOnesAreRefused) {
  // Both values differ from the defaults, so a load that dropped the settings would be noticed.
  NavMeshBuildSettings settings;
  settings.agent_type_id = 7;
  settings.agent_radius = 0.6f;
  const auto mesh = WalledFloor(settings);
  const std::string bytes = mesh->Save();
  const auto loaded = NavMeshData::Load(bytes);
  EXPECT_EQ(loaded->Settings().agent_type_id, 7);
  EXPECT_EQ(loaded->Settings().agent_radius, 0.6f);
  EXPECT_TRUE(loaded->Triangles() == mesh->Triangles());
  EXPECT_EQ(loaded->FindPath({2, 0, 2}, {2, 0, 18}).corners, mesh->FindPath({2, 0, 2}, {2, 0, 18}).corners);
  // Saving a loaded mesh gives the same bytes again, so nothing is lost or reordered on the way.
  EXPECT_TRUE(loaded->Save() == bytes);

  std::string flipped = bytes;
  flipped[bytes.size() / 2] ^= 0x10;
  std::string other_version = bytes;
  other_version[4] = 9;
  // One byte too few and one too many are both refused, so the length has to fit exactly.
  for (const std::string& bad : {std::string(), std::string("DRNM"), bytes.substr(0, bytes.size() - 1), flipped,
                                 other_version, bytes + "x", std::string(1000, '\0')}) {
    EXPECT_THROW(NavMeshData::Load(bad), BadNavMesh) << bad.size();
  }
}

/// Bytes from outside may carry a sum that fits them: whatever their fields say, a load refuses them or gives a mesh
/// that answers queries.
TEST(NavMeshData, BytesWithAFittingSumButChangedFieldsNeverCrash) {
  static constexpr float kNotANumber = NAN;
  const std::string bytes = WalledFloor()->Save();
  // The last four bytes hold a CRC-32 of all the bytes before them. The argument is a copy, so the
  // original bytes stay unchanged for the next round.
  const auto resum = [](std::string changed) {
    const auto sum = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(changed.data()), static_cast<uInt>(changed.size() - 4)));
    std::memcpy(changed.data() + changed.size() - 4, &sum, 4);
    return changed;
  };
  // Unchanged bytes must still load after the sum is written anew. If it were worked out wrongly
  // here, each load below would be refused for its sum and the fields would never be tried.
  ASSERT_TRUE(NavMeshData::Load(resum(bytes))->FindPath({2, 0, 2}, {2, 0, 18}).Found());
  // The settings, the grid, the first tile's size and its header, which the library reads as it stands.
  const size_t fields = 8 + 40 + 12 + 4 * 3 + 4 + 56;
  int loaded = 0;
  // The fields end at 8 + 40 + 12 + 12 + 4 + 56 = 132, so bytes 8 to 131 are changed, four ways
  // each, 496 loads in all. The second condition keeps the loop away from the sum at the end.
  for (size_t at = 8; at < fields && at + 4 < bytes.size(); ++at) {
    for (const int change : {0x01, 0x10, 0x80, 0xff}) {
      std::string changed = bytes;
      changed[at] = static_cast<char>(changed[at] ^ change);
      try {
        // The queries matter as much as the load, since a bad field may do its harm when it is
        // first used. Their answers are not checked, but an exception other than BadNavMesh fails
        // the test.
        const auto mesh = NavMeshData::Load(resum(changed));
        ++loaded;
        mesh->FindPath({2, 0, 2}, {2, 0, 18});
        mesh->SamplePosition({5, 0, 5});
        mesh->Raycast({2, 0, 2}, {18, 0, 18});
        mesh->RandomPoint(3);
        mesh->TriangleCount();
      } catch (const BadNavMesh&) {  // NOLINT(bugprone-empty-catch): refusing changed bytes is one right answer
      }
    }
  }
  EXPECT_GT(loaded, 0) << "some fields, such as the agent type, may change and still load";

  // The first tile's bounds, each not a number in turn.
  for (size_t at = fields - 56 + 20; at < fields - 56 + 44; at += 4) {
    // The header starts at 132 - 56 = 76, so the loop covers the six floats at bytes 96 to 116.
    // Unlike the changes above, none of these may load.
    std::string changed = bytes;
    std::memcpy(changed.data() + at, &kNotANumber, 4);
    EXPECT_THROW(NavMeshData::Load(resum(changed)), BadNavMesh) << at;
  }
}

TEST(NavMeshData, PointQueriesFindTheSurface) {
  const auto mesh = WalledFloor();
  const NavMeshHit near = mesh->SamplePosition({5, 1.5f, 5});
  ASSERT_TRUE(near.hit);
  EXPECT_LT(Flat(near.position, {5, 0, 5}), 0.01f);
  EXPECT_NEAR(near.position.y, 0, 0.15f);
  // The mask has the bit of the area that was found: area 0 gives 1 << 0 = 1.
  EXPECT_EQ(near.mask, 1 << NavAreas::kWalkable);
  // Inside the wall, the nearest walkable point is a radius from its face.
  const NavMeshHit beside = mesh->SamplePosition({5, 0, 10.2f});
  ASSERT_TRUE(beside.hit);
  // The wall's far face is at 10.5, and with the radius that makes 11, which is 0.8 away. The near
  // side at 9 would be 1.2 away.
  EXPECT_NEAR(beside.position.z, 11, 0.2f);
  EXPECT_FALSE(mesh->SamplePosition({5, 0, 40}).hit);
  // A box that reaches far past the mesh searches only the mesh, and still finds its nearest point.
  const NavMeshHit far = mesh->SamplePosition({1e7f, 0, 1e7f}, {.extents = {1e8f, 10, 1e8f}});
  ASSERT_TRUE(far.hit);
  // The far corner is near (19.5, 19.5), a sum of about 39, so any point near another corner
  // fails.
  EXPECT_GT(far.position.x + far.position.z, 30);

  const NavMeshHit blocked = mesh->Raycast({5, 0, 5}, {5, 0, 15});
  EXPECT_TRUE(blocked.hit);
  // The ray stops at 9, the wall's face at 9.5 less the radius, after 4 units. The normal points
  // back toward where it came from.
  EXPECT_NEAR(blocked.position.z, 9, 0.2f);
  EXPECT_NEAR(blocked.normal.z, -1, 0.01f);
  EXPECT_NEAR(blocked.distance, 4, 0.2f);
  const NavMeshHit open = mesh->Raycast({18, 0, 5}, {18, 0, 15});
  // No hit means that the way is clear, and the position is then the end of the ray.
  EXPECT_FALSE(open.hit);
  EXPECT_LT(Flat(open.position, {18, 0, 15}), 0.01f);

  const Bounds bounds = mesh->GetBounds();
  for (uint32_t seed = 0; seed < 50; ++seed) {
    const auto point = mesh->RandomPoint(seed);
    ASSERT_TRUE(point);
    EXPECT_TRUE(point->x >= bounds.Min().x && point->x <= bounds.Max().x && point->z >= bounds.Min().z &&
                point->z <= bounds.Max().z);
    const auto around = mesh->RandomPointInCircle({4, 0, 4}, 2, seed);
    ASSERT_TRUE(around);
    EXPECT_LE(Flat(*around, {4, 0, 4}), 2.0f);
    EXPECT_EQ(mesh->RandomPointInCircle({4, 0, 4}, 2, seed), around) << "the same seed gives the same point";
  }
  EXPECT_NE(mesh->RandomPoint(1), mesh->RandomPoint(2));
  // A circle that reaches over the wall finds only the side it is drawn from.
  for (uint32_t seed = 0; seed < 20; ++seed) EXPECT_LT(mesh->RandomPointInCircle({5, 0, 8}, 5, seed)->z, 9.5f);
}

TEST(NavMeshData, AreaMasksKeepPathsOffTheAreasTheyLeaveOut) {
  // Two floors joined by a short strip of area 3 and by a long way round of plain ground.
  Ground ground;
  // The strip spans x from 4 to 6 and z from 4 to 6. The long way round runs past x = 10, where
  // the last floor joins the other two.
  ground.Floor({0, 0}, {10, 4}).Floor({0, 6}, {10, 10}).Floor({4, 4}, {6, 6}, 0, 3).Floor({10, 0}, {14, 10});
  const auto mesh = NavMeshData::Build(ground.Geometry(), {});
  const Vector3 from(5, 0, 2), to(5, 0, 8);
  const NavPath across = mesh->FindPath(from, to);
  // The points are 6 apart, so less than 7 is possible over the strip but not around, which takes
  // at least 5 out and 5 back.
  EXPECT_LT(across.Length(), 7);
  // A mask has one bit for each area, and this one sets them all except the bit of area 3.
  const int without_strip = ~(1 << 3);
  const NavPath around = mesh->FindPath(from, to, {.area_mask = without_strip});
  EXPECT_EQ(around.status, NavPathStatus::Complete);
  EXPECT_GT(around.Length(), 11);
  EXPECT_EQ(mesh->SamplePosition({5, 0, 5}).mask, 1 << 3);
  // The point lies on the strip, 1 away from either floor, so with the strip left out the nearest
  // point cannot be right beside it.
  EXPECT_GT(mesh->SamplePosition({5, 0, 5}, {.area_mask = without_strip}).distance, 0.5f);
}

TEST(NavMeshData, ANotWalkableAreaLeavesAHole) {
  Ground ground;
  // The middle floor closes the space between the others, so it is its area alone that parts them.
  ground.Floor({0, 0}, {4, 10}).Floor({4, 0}, {6, 10}, 0, NavAreas::kNotWalkable).Floor({6, 0}, {10, 10});
  const auto mesh = NavMeshData::Build(ground.Geometry(), {});
  EXPECT_EQ(mesh->FindPath({2, 0, 5}, {8, 0, 5}).status, NavPathStatus::Partial);
  EXPECT_EQ(NavAreas::FromName("Walkable"), 0);
  EXPECT_EQ(NavAreas::FromName("Not Walkable"), 1);
  // An unknown name gives -1, which must not be used as a shift to make a mask.
  EXPECT_EQ(NavAreas::FromName("Lava"), -1);
}

TEST(NavMeshData, CarvedObstaclesAreWalkedAroundUntilRemoved) {
  const auto mesh = NavMeshData::Build(Ground().Floor({0, 0}, {20, 20}).Geometry(), {});
  const Vector3 from(10, 0, 2), to(10, 0, 18);
  EXPECT_EQ(mesh->FindPath(from, to).corners.size(), 2u);
  const int triangles = mesh->TriangleCount();

  const auto pillar = mesh->AddCylinder({10, 0, 10}, 1, 2);
  // An id of 0 means that the obstacle was not taken.
  ASSERT_NE(pillar, 0u);
  EXPECT_EQ(mesh->FindPath(from, to).corners.size(), 2u) << "nothing is carved before the update";
  EXPECT_TRUE(mesh->UpdateObstacles());
  // The first update has done all the work, so a second finds nothing to change and says so.
  EXPECT_FALSE(mesh->UpdateObstacles());
  EXPECT_EQ(mesh->ObstacleCount(), 1);
  const NavPath around = mesh->FindPath(from, to);
  ASSERT_GE(around.corners.size(), 3u);
  // The hole is as wide as the pillar and the agent's radius together.
  for (const Vector3& corner : around.corners) EXPECT_GE(Flat(corner, {10, 0, 10}), 1.4f);
  EXPECT_GT(mesh->TriangleCount(), triangles);

  const auto wall = mesh->AddBox({10, 1, 5}, {6, 1, 0.2f}, 0);
  ASSERT_NE(wall, 0u);
  mesh->UpdateObstacles();
  // The box's size counts from its centre, so it covers x from 4 to 16. The straight way is 16
  // long, and the detour around an end of the box comes to more than 20.
  EXPECT_GT(mesh->FindPath(from, to).Length(), 20);

  mesh->RemoveObstacle(pillar);
  mesh->RemoveObstacle(wall);
  mesh->UpdateObstacles();
  EXPECT_EQ(mesh->ObstacleCount(), 0);
  EXPECT_EQ(mesh->FindPath(from, to).corners.size(), 2u);
  // The same number of triangles as at the start shows that the holes are gone without leaving the
  // mesh more finely cut.
  EXPECT_EQ(mesh->TriangleCount(), triangles);
}

TEST(NavMeshData, AnObstacleWiderThanTheMeshCarvesItAllAtOnce) {
  for (const bool box : {false, true}) {
    // As a float the size below becomes 2147483648, one more than a 32-bit int can hold. Both
    // shapes are tried, the box also turned.
    const auto mesh = NavMeshData::Build(Ground().Floor({0, 0}, {20, 20}).Geometry(), {});
    constexpr float kHuge = 2147483647.0f;
    ASSERT_NE(box ? mesh->AddBox({10, 1, 10}, {kHuge, 1, kHuge}, 30) : mesh->AddCylinder({10, 0, 10}, kHuge, 2), 0u);
    // Without a bound the update visits every tile the obstacle spans, millions of millions of them.
    const double start = ThreadCpuSeconds();
    mesh->UpdateObstacles();
    // The thread's own processor time is measured, not the clock on the wall, so other work on the
    // machine does not count against the limit.
    EXPECT_LT(ThreadCpuSeconds() - start, 1 * kCpuBudgetScale) << box;
    EXPECT_FALSE(mesh->SamplePosition({2, 0, 18}, {.extents = {0.5f, 1, 0.5f}}).hit) << "its far corner is carved too";
  }
}

TEST(NavMeshData, ManyObstaclesAtOnceAllCarve) {
  NavMeshBuildSettings settings;
  settings.max_obstacles = 200;
  const auto mesh = NavMeshData::Build(Ground().Floor({0, 0}, {40, 40}).Geometry(), settings);
  std::vector<NavMeshData::ObstacleId> added;
  // Twenty to a row, 2 apart.
  const auto place = [](int64_t i) {
    // Obstacle 45 is in row 2 and stands at x = 2 + 5 * 2 = 12, z = 2 + 2 * 2 = 6.
    const int64_t row = i / 20;
    return Vector3(2 + static_cast<float>(i % 20) * 2, 0, 2 + static_cast<float>(row) * 2);
  };
  for (int i = 0; i < 200; ++i) added.push_back(mesh->AddCylinder(place(i), 0.1f, 1));
  EXPECT_THAT(added, testing::Not(testing::Contains(0u)));
  // A full mesh answers with 0 and does not throw, so callers have to check the id.
  EXPECT_EQ(mesh->AddCylinder({1, 0, 1}, 0.1f, 1), 0u) << "there is no room for a 201st";
  mesh->UpdateObstacles();
  EXPECT_EQ(mesh->ObstacleCount(), 200);
  // The search box of 0.1 is smaller than the hole, which reaches about 0.1 + 0.5 = 0.6 from the
  // centre, so a hit would mean that this obstacle was not carved.
  for (int i = 0; i < 200; ++i) EXPECT_FALSE(mesh->SamplePosition(place(i), {.extents = {0.1f, 1, 0.1f}}).hit) << i;
}

}  // namespace
}  // namespace dusk
