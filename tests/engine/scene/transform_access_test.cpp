/*
 * Checks that a TransformAccessArray mirrors the transforms it lists and writes back what is set
 * in it. Assign lists transforms, Sync reads their changes into the array, and Apply carries the
 * array's own changes to the transforms, either on the calling thread or on a pool. MakeRow builds
 * the scene, and ExpectSameAsTransforms compares each entry with its transform. Several arrays may
 * list the same transforms, and entries must outlast the end of a transform without losing their
 * index.
 */
#include "engine/scene/transform_access.h"

#include "engine/core/system/thread_pool.h"
#include "engine/scene/scene_object.h"
#include "support/world_test.h"

namespace dusk {
namespace {

class TransformAccess : public WorldTest {
 protected:
  ~TransformAccess() override { SceneManager::Unload(SceneManager::ActiveScene()); }

  /// A turned, scaled parent with `count` children in a row, and one transform at the top.
  std::vector<Ref<Transform>> MakeRow(int count) {
    parent = &SceneObject::Create("Parent")->GetTransform();
    parent->SetPosition({3, 1, -2});
    // The turn and the scale make local and world poses differ, so an entry that mixed them up
    // would not pass.
    parent->SetEulerAngles({0, 30, 10});
    parent->SetLocalScale({2, 2, 2});
    std::vector<Ref<Transform>> row;
    for (int i = 0; i < count; ++i) {
      Transform& child = SceneObject::Create("Child", parent)->GetTransform();
      child.SetLocalPosition({static_cast<float>(i) * 0.7f, 0.3f, -1.1f});
      child.SetLocalEulerAngles({5, static_cast<float>(i) * 13, 0});
      row.emplace_back(&child);
    }
    // The transform without a parent comes last, so the row has count + 1 entries: after
    // MakeRow(4) it is row[4].
    Transform& top = SceneObject::Create("Top")->GetTransform();
    top.SetPosition({-4, 0.5f, 9});
    top.SetEulerAngles({0, -70, 0});
    row.emplace_back(&top);
    return row;
  }

  static void ExpectSameAsTransforms(const TransformAccessArray& array, const char* when) {
    for (size_t i = 0; i < array.Length(); ++i) {
      // An ended transform leaves its entry in place but invalid, and there is nothing more to
      // compare it with.
      if (!array.At(i)) {
        EXPECT_FALSE(array.IsValid(i)) << when << ", " << i << " has ended";
        continue;
      }
      const Transform& transform = *array.At(i);
      ASSERT_TRUE(array.IsValid(i)) << when << ", " << i;
      // Compared for equality, not nearness: the array has to reach the very numbers that the
      // transforms give.
      EXPECT_EQ(array.LocalPosition(i), transform.LocalPosition()) << when << ", " << i;
      EXPECT_EQ(array.Position(i), transform.Position()) << when << ", " << i;
      EXPECT_EQ(array.Rotation(i), transform.Rotation()) << when << ", " << i;
      EXPECT_EQ(array.Forward(i), transform.Forward()) << when << ", " << i;
    }
  }

  // Set by MakeRow so that a test can move the parent afterwards; a second call replaces it.
  Ref<Transform> parent;
};

TEST_F(TransformAccess, ASyncSeesEveryChangeAndGivesTheTransformsOwnWorldPoses) {
  TransformAccessArray array;
  const std::vector<Ref<Transform>> row = MakeRow(4);
  array.Assign(row);
  ExpectSameAsTransforms(array, "listed");

  // A parent that moves changes no entry, only its frame.
  parent->SetPosition({-1, 2, 5});
  parent->SetEulerAngles({20, 0, 0});
  row[1]->SetLocalPosition({9, 9, 9});
  row[2]->SetRotation(AngleAxis(40, kUp));
  row[4]->SetPosition({1, 2, 3});
  // Until this call the array may still hold the older poses, so each round of changes is followed
  // by a Sync before the comparison.
  array.Sync();
  ExpectSameAsTransforms(array, "moved");

  // A new parent, a parent from the top, and an end.
  const Ref<Transform> other = &SceneObject::Create("Other")->GetTransform();
  other->SetPosition({0, -3, 0});
  row[0]->SetParent(other);
  row[4]->SetParent(row[3]);
  array.Sync();
  ExpectSameAsTransforms(array, "moved to other parents");
  // Entry 2 becomes invalid and entry 3 keeps its index; the array does not close up.
  row[2]->GetSceneObject().DestroyImmediate();
  array.Sync();
  EXPECT_FALSE(array.IsValid(2));
  EXPECT_TRUE(array.IsValid(3));

  TransformAccessArray empty;
  empty.Assign(std::vector<Ref<Transform>>{nullptr, row[3]});
  EXPECT_FALSE(empty.IsValid(0)) << "an empty reference is listed as invalid";
  EXPECT_TRUE(empty.IsValid(1));
}

TEST_F(TransformAccess, ApplyWritesWhatTheJobsSetAndOthersListingTheSameTransformsSeeIt) {
  ThreadPool pool(4);
  // The cast gives both items of the list one type, without which the loop's list could not be
  // deduced. A null pool makes Apply work without workers.
  for (ThreadPool* workers : {static_cast<ThreadPool*>(nullptr), &pool}) {
    const std::vector<Ref<Transform>> row = MakeRow(1000);
    Transform& grandchild = SceneObject::Create("Grandchild", row[8])->GetTransform();
    grandchild.SetLocalPosition({0, 1, 0});
    TransformAccessArray written;
    TransformAccessArray watching;
    written.Assign(row);
    watching.Assign(row);

    const Quaternion turn = AngleAxis(25, kRight);
    // Only even entries are set, up to the top transform at 1000, so the odd ones show whether
    // Apply touches what nobody set.
    for (size_t i = 0; i < row.size(); i += 2) {
      written.SetPosition(i, {static_cast<float>(i), 4, 0});
      written.SetRotation(i, turn);
    }
    // This entry has been set and its transform then ends before Apply, which must pass over it.
    row[10]->GetSceneObject().DestroyImmediate();
    const Vector3 before = grandchild.Position();
    written.Apply(workers);

    for (size_t i = 0; i < row.size(); ++i) {
      if (i % 2 == 1 || i == 10) continue;
      // The world position is turned into a local one under the turned and scaled parent and back
      // again, so it is only near. The local values that were written must be equal.
      EXPECT_NEAR(glm::distance(row[i]->Position(), Vector3(static_cast<float>(i), 4, 0)), 0, 1e-3f) << i;
      EXPECT_EQ(row[i]->LocalRotation(), written.LocalRotation(i)) << i;
      EXPECT_EQ(row[i]->LocalPosition(), written.LocalPosition(i)) << i;
    }
    EXPECT_EQ(row[1]->LocalPosition(), watching.LocalPosition(1)) << "what no job set is left alone";
    EXPECT_NE(grandchild.Position(), before) << "a child follows its moved parent";

    written.Sync();
    watching.Sync();
    ExpectSameAsTransforms(written, workers ? "written back on workers" : "written back here");
    ExpectSameAsTransforms(watching, "seen by another array");
    // Ends the first row while both arrays still list it, and leaves the second round a fresh
    // scene.
    SceneManager::Unload(SceneManager::ActiveScene());
  }
}

TEST_F(TransformAccess, AListedTransformKeepsNoLinkOnceTheArrayIsGone) {
  const std::vector<Ref<Transform>> row = MakeRow(2);
  {
    TransformAccessArray first;
    TransformAccessArray second;
    first.Assign(row);
    second.Assign(row);
    // Clearing one array must not cut the link that the other has to the same transforms.
    first.Clear();
    row[0]->SetLocalPosition({1, 1, 1});
    second.Sync();
    EXPECT_EQ(second.LocalPosition(0), Vector3(1, 1, 1));
  }
  row[0]->SetLocalPosition({2, 2, 2});  // would write into the arrays' memory if they were still linked
  row[1]->GetSceneObject().DestroyImmediate();
}

}  // namespace
}  // namespace dusk
