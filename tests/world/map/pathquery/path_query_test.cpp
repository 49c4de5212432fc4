#include <thread>

#include "engine/core/maths/random.h"
#include "engine/navigation/ground.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_table.h"
#include "engine/scene/scene_object.h"
#include "support/world_test.h"
#include "world/map/pathquery/recast_provider.h"

namespace dusk::world {
namespace {

/// A floor under the map points (0, 0) to (20, 20): map (x, y) is mesh (x, 0, -y).
std::string FloorBytes() { return NavMesh::Build(test::Ground().Floor({0, -20}, {20, 0}).Geometry())->Save(); }

class PathQuery : public WorldTest {
 protected:
  PathQuery() : WorldTest({RegisterPathQueryTypes}) {}

  Recast::Handle Load(int id) {
    static const std::string bytes = FloorBytes();
    return Recast::RecastLoadLong(id, bytes, static_cast<int>(bytes.size()));
  }
  Ref<RecastProvider> MakeProvider() { return Spawn<RecastProvider>("Recast"); }
};

TEST_F(PathQuery, APathIsPackedIntoOneTextOfRoundedPoints) {
  const Recast::Handle mesh = Load(3);
  // A straight walk along y = 3.5: the mesh points (2.5, -3.5) and (10.5, -3.5) round half to even to X 2 and 10,
  // and Z 4.
  EXPECT_EQ(Recast::FindPath(mesh, {2.5f, 3.5f}, {10.5f, 3.5f}), "131076;655364");
  EXPECT_EQ(Recast::FindPathEx(mesh, {2.5f, 3.5f}, {10.5f, 3.5f}), "2,4;10,4");
  EXPECT_EQ(Recast::FindPath(mesh, {2.5f, 3.5f}, {60, 60}), "") << "an end off the mesh has no path";

  struct Case {
    float x, z;
    int32_t packed;
  };
  for (const Case c : {Case{10.5f, -3.5f, 10 * 65536 + 4},
                       {-1, -2, static_cast<int32_t>(0xFFFF0002)},
                       {3, 1, static_cast<int32_t>(0xFFFFFFFF)},
                       {0.5f, -65535, 65535}}) {
    EXPECT_EQ(Recast::Pack(c.x, c.z), c.packed) << c.x << ", " << c.z;
  }
}

TEST_F(PathQuery, WhatTheScriptsGetWrongRaisesToThem) {
  const Recast::Handle mesh = Load(1);
  Scripts().Globals().Set("mesh", mesh);
  EXPECT_EQ(Lua("return Native.Recast.RecastGetLong(1) == mesh"), Value(true));
  EXPECT_EQ(Lua("return Native.Recast.RecastGetLong(9)"), Value(0));
  EXPECT_THAT(LuaError("Native.Recast.FindPath(mesh + 1000, {x = 1, y = 1}, {x = 2, y = 2})"),
              testing::HasSubstr("must name a loaded navigation mesh"));
  EXPECT_THAT(LuaError("Native.Recast.RecastLoadLong(2, 'abc', 4)"),
              testing::HasSubstr("RecastLoadLong: count must lie from 0 to the 3 bytes given, got 4"));
  EXPECT_THAT(LuaError("Native.Recast.RecastFind(mesh, {2, 4, 2}, {1, 0, -1}, {5, 0, -5}, {})"),
              testing::HasSubstr("the array for the path"));
  EXPECT_THAT(LuaError("Native.Recast.RecastFindNearestPoint(mesh, {2, 4}, {1, 0, -1}, {0, 0, 0})"),
              testing::HasSubstr("the extents"));

  // The direct forms write into the scripts' arrays.
  const Value found = Lua(R"(
    local path = {}
    for i = 1, 768 do path[i] = 0 end
    local count = Native.Recast.RecastFind(mesh, {2, 4, 2}, {2.5, 0, -3.5}, {10.5, 0, -3.5}, path)
    local nearest = {0, 0, 0}
    local status = Native.Recast.RecastFindNearestPoint(mesh, {2, 4, 2}, {4, 1, -4}, nearest)
    return {count, path[4], path[6], status, nearest[1], nearest[3], Native.Recast.RecastGetTriCount(mesh),
            #Native.Recast.RecastGetTriangles(mesh)})");
  const Table got = Convert<Table>::From(found);
  EXPECT_EQ(got.Get<int>(1), 2);
  EXPECT_NEAR(got.Get<float>(2), 10.5f, 1e-3f);
  EXPECT_NEAR(got.Get<float>(3), -3.5f, 1e-3f);
  EXPECT_EQ(got.Get<int>(4), 1);
  EXPECT_NEAR(got.Get<float>(5), 4, 1e-3f);
  EXPECT_NEAR(got.Get<float>(6), -4, 1e-3f);
  EXPECT_GT(got.Get<int>(7), 0);
  EXPECT_EQ(got.Get<int>(8), got.Get<int>(7) * 3);

  Lua("Native.Recast.SetExtents(0.1, 0.1, 0.1)");
  EXPECT_EQ(Recast::FindPath(mesh, {2.5f, 3.5f}, {10.5f, 3.5f}), "131076;655364");
  EXPECT_EQ(Recast::FindPath(mesh, {2.5f, -3}, {10.5f, 3.5f}), "") << "the start lies beyond the small extents";
}

TEST_F(PathQuery, WithoutAProviderTheAsynchronousCallsAnswerAtOnceEmpty) {
  const Recast::Handle mesh = Load(1);
  std::optional<std::string> path;
  std::optional<size_t> corners;
  Recast::FindPathAsync(mesh, {1, 1}, {5, 5}, [&](const std::string& text) { path = text; });
  Recast::GetTrianglesAsync(mesh, [&](const std::vector<Vector3>& points) { corners = points.size(); });
  EXPECT_EQ(path, "");
  EXPECT_EQ(corners, 0u);
}

TEST_F(PathQuery, ARequestEqualToAWaitingOneSharesItsAnswerAndOthersAnswerInTurn) {
  MakeProvider();
  const Recast::Handle a = Load(1);
  const Recast::Handle b = Load(2);
  std::vector<std::string> answers;
  const auto ask = [&](Recast::Handle mesh, Vector2 from, const std::string& name) {
    Recast::FindPathAsync(mesh, from, {10.5f, 3.5f},
                          [&answers, name](const std::string& text) { answers.push_back(name + ":" + text); });
  };
  ask(a, {2.5f, 3.5f}, "a1");
  ask(a, {2.5f, 3.5f}, "a1 again");  // waits already: not queued again, but answered with it
  ask(b, {2.5f, 3.5f}, "b1");        // another mesh: its own request
  ask(a, {-0.0f, 3.5f}, "a2");       // snaps onto the mesh, which keeps half a unit from its edge
  ask(a, {0.0f, 3.5f}, "a2 again");  // -0 is 0
  EXPECT_EQ(RecastProvider::GetKey({2.5f, 3.5f}, {10.5f, -1}), "2.53.510.5-1");

  Frames();                          // hands out a1 and b1
  ask(a, {2.5f, 3.5f}, "a1 later");  // a1 has started: taken again
  EXPECT_THAT(answers, testing::IsEmpty()) << "never in the frame that hands out";
  Frames();  // a1 and b1 come back; a2 goes out
  EXPECT_THAT(answers, testing::ElementsAre("a1:131076;655364", "a1 again:131076;655364", "b1:131076;655364"));
  Frames();
  Frames();
  EXPECT_THAT(answers, testing::ElementsAre("a1:131076;655364", "a1 again:131076;655364", "b1:131076;655364",
                                            "a2:65540;655364", "a2 again:65540;655364", "a1 later:131076;655364"))
      << "every request is answered, and the queue runs one query for equal ones";
}

TEST_F(PathQuery, TrianglesCallBackTwiceAndTheDebugAreaShowsThem) {
  MakeProvider();
  const Recast::Handle mesh = Load(1);
  const Ref<RecastAreaDebug> debug = Spawn<RecastAreaDebug>("Debug");
  std::vector<size_t> calls;
  debug->SetDebugAreaId(mesh);
  Recast::GetTrianglesAsync(mesh, [&](const std::vector<Vector3>& corners) { calls.push_back(corners.size()); });
  Frames();
  ASSERT_TRUE(debug->GetComponent<MeshFilter>());
  EXPECT_EQ(debug->GetComponent<MeshFilter>()->mesh->Vertices().size(), 0u) << "an empty mesh first";
  EXPECT_THAT(calls, testing::IsEmpty()) << "the second request waits for the first";
  Frames();
  EXPECT_THAT(calls, testing::ElementsAre(0)) << "at once, empty, when it starts";
  Frames(2);
  const size_t corners = static_cast<size_t>(Recast::RecastGetTriCount(mesh)) * 3;
  EXPECT_THAT(calls, testing::ElementsAre(0, corners));
  const Ref<Mesh> shown = debug->GetComponent<MeshFilter>()->mesh;
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->Vertices().size(), corners);
  EXPECT_EQ(shown->Triangles().size(), corners);
  EXPECT_EQ(shown->Triangles()[4], 4);
}

TEST_F(PathQuery, FailuresAndClearsAnswerOnlyWhoStartedAndLeaveTheQueueWorking) {
  const Ref<RecastProvider> provider = MakeProvider();
  const Recast::Handle mesh = Load(1);
  std::vector<std::string> answers;
  const auto note = [&](const std::string& name) {
    return [&answers, name](const std::string& text) { answers.push_back(name + ":" + text); };
  };

  // An unknown handle is logged on the worker and answers empty; a callback's error is logged and its mesh's next
  // request still goes out.
  provider->FindPathAsync(mesh + 100, {2.5f, 3.5f}, {10.5f, 3.5f}, note("unknown"));
  provider->FindPathAsync(mesh, {2.5f, 3.5f}, {10.5f, 3.5f}, [&](const std::string&) {
    answers.push_back("raises");
    throw std::runtime_error("the script broke");
  });
  provider->FindPathAsync(mesh, {3.5f, 3.5f}, {10.5f, 3.5f}, note("after"));
  Frames(4);
  EXPECT_THAT(TakeErrors(), testing::AllOf(testing::HasSubstr("Recast.FindPathAsync: handle must name a loaded"),
                                           testing::HasSubstr("the script broke")));
  EXPECT_THAT(answers, testing::ElementsAre("unknown:", "raises", "after:262148;655364"));
  answers.clear();

  // A query that runs across a `Clear` keeps its mesh, but its answer goes nowhere: not to the handler that the
  // same mesh gets afterwards. Waiting keys are forgotten too.
  provider->FindPathAsync(mesh, {2.5f, 3.5f}, {10.5f, 3.5f}, note("before"));
  provider->FindPathAsync(mesh, {4.5f, 3.5f}, {10.5f, 3.5f}, note("queued"));
  Frames();  // "before" runs
  Recast::RecastClear();
  provider->Clear();
  EXPECT_EQ(provider->WaitingPaths(), 0);
  provider->FindPathAsync(mesh, {4.5f, 3.5f}, {10.5f, 3.5f}, note("after clear"));
  Frames(3);
  EXPECT_THAT(answers, testing::ElementsAre("after clear:")) << "the mesh itself is gone from the table";
  EXPECT_THAT(TakeErrors(), testing::HasSubstr("must name a loaded navigation mesh"));
}

TEST_F(PathQuery, ScriptsQueryThroughTheProvider) {
  MakeProvider();
  Scripts().Globals().Set("mesh", Load(1));
  Lua(R"(
    answer = nil
    Native.Recast.FindPathAsync(mesh, {x = 2.5, y = 3.5}, {x = 10.5, y = 3.5}, function(text) answer = text end))");
  Frames(3);
  EXPECT_EQ(Lua("return answer"), Value("131076;655364"));
}

/// Seeded: paths on several meshes from several workers while meshes are loaded and cleared beside them, and the
/// provider is cleared. Every answer that arrives is a path of the floor or empty, and nothing hangs.
TEST_F(PathQuery, QueriesRunOnWorkersWhileMeshesAreClearedAndLoaded) {
  const Ref<RecastProvider> provider = MakeProvider();
  Random::Seed(19);
  std::vector<Recast::Handle> meshes = {Load(1), Load(2), Load(3)};
  int answered = 0;
  for (int frame = 0; frame < 120; ++frame) {
    for (int i = 0; i < 4; ++i) {
      const Recast::Handle mesh = meshes[static_cast<size_t>(Random::Range(0, 3))];
      const Vector2 from(Random::Range(1.0f, 19.0f), Random::Range(1.0f, 19.0f));
      provider->FindPathAsync(mesh, from, {10, 10}, [&](const std::string& text) {
        ++answered;
        EXPECT_TRUE(text.empty() || text.ends_with("655370")) << text;  // (10, 10) packs as 10 << 16 | 10
      });
      if (Random::Range(0, 4) == 0) provider->GetTrianglesAsync(mesh, [](const std::vector<Vector3>&) {});
    }
    if (Random::Range(0, 10) == 0) {
      Recast::RecastClear();
      meshes = {Load(1), Load(2), Load(3)};
    }
    if (Random::Range(0, 25) == 0) provider->Clear();
    // The scripts' direct calls run beside the workers too.
    EXPECT_FALSE(Recast::FindPath(meshes[0], {2, 2}, {10, 10}).empty());
    Frames();
  }
  provider->Clear();
  Frames(2);
  EXPECT_GT(answered, 50);
  TakeErrors();  // queries of cleared meshes were logged
}

}  // namespace
}  // namespace dusk::world
