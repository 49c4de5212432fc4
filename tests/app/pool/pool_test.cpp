/*
 * Checks pools of scene objects, widgets and plain class instances, through the C++ calls and
 * through their Lua bindings. Each test starts in a world that already has one spawner for the
 * default package, held in spawner_ and in the Lua global spawner. Copies go out through a spawn
 * call and come back through a Restore call; the tests then read counts, parents, active flags and
 * captured logs. Scene objects are reused oldest first, while widgets and class instances are
 * reused newest first. Delayed work, such as loading, destruction and idle timeouts, shows only
 * after Frames or Seconds.
 */
#include "app/pool/spawner.h"
#include "engine/core/maths/random.h"
#include "engine/ui/toolkit/widget_package.h"
#include "engine/ui/toolkit/widget_stage.h"
#include "support/allocations.h"
#include "support/world_test.h"

namespace dusk::app {
namespace {

using testing::HasSubstr;

class PoolTest : public WorldTest {
 protected:
  // The order matters. The content files are written before Assets::Simulate, and a test that adds
  // a file later has to call Simulate again. CreateSpawner comes last because it refuses a package
  // that is not initialised.
  PoolTest() : WorldTest({RegisterPoolTypes}) {
    WriteFile(Folder() / "package/content/Gem.json", R"({"name": "Gem"})");
    // The particle system sits on the child Bits, so the seed test also covers components below
    // the root of a copy.
    WriteFile(Folder() / "package/content/Sparks.json",
              R"({"name": "Sparks", "children": [{"name": "Bits", "components": [{"type": "ParticleSystem"}]}]})");
    Assets::Simulate();
    ObjectPooling::Initalize();
    spawner_ = ObjectPooling::CreateSpawner(Assets::kDefaultPackage);
    Frames();
    Lua(R"(spawner, Pooled = Native.ObjectPooling.GetSpawner("DefaultPackage"), Native.GameObjectSpawnHandleExtensions)");
  }

  Ref<Spawner> spawner_;
};

// The pool may park 2 copies. Restoring b, b again, a and c parks b and a: the repeat is ignored,
// and c, being one too many, is destroyed by the next frame. OnRestore therefore counts 2, and it
// runs while the object is still active. The forced clone takes neither parked copy, and the later
// spawns return b before a, in the order they were parked.
TEST_F(PoolTest, TheOldestParkedObjectGoesOutFirstAndTheSurplusIsDestroyed) {
  Lua(R"(
    local parked = 0
    Native.ObjectPooling.OnRestore = function(object) assert(object.ActiveSelf); parked = parked + 1 end
    assert(spawner:CreateGameObjectPoolSync("Gem", false, 0, 2, -1).Succeeded)
    local pool, holder = spawner:TryGetGameObjectPool("Gem"), Native.SceneObject("Holder").Transform
    local a, b, c = spawner:SpawnGameObjSync("Gem"), spawner:SpawnGameObjSync("Gem"), spawner:SpawnGameObjSync("Gem")
    Pooled.Restore(b); Pooled.Restore(b); Pooled.Restore(a.Transform); Pooled.Restore(c)
    assert(parked == 2 and pool.CacheCount == 2 and pool.SpawnCount == 0)
    assert(not a.ActiveSelf and a.Transform.Parent == spawner.SpawnerRoot.Transform)
    frames()
    assert(not pcall(function() return c.ActiveSelf end))

    local fresh = spawner:SpawnSync("Gem", true, {"note"})
    assert(fresh.GameObj ~= a and fresh.GameObj ~= b and fresh.UserDatas[1] == "note")
    assert(spawner:SpawnGameObjSync("Gem", holder) == b and b.ActiveSelf and b.Transform.Parent == holder)
    assert(spawner:SpawnGameObjSync("Gem", nil, {1, 2, 3}, {0, 0, 0, 1}) == a and a.Transform.Position.y == 2)
  )");
}

// A parked copy hangs under the spawner's root, so reuse without a parent has to move it back into
// the active scene.
TEST_F(PoolTest, AReusedObjectWithoutAParentBelongsToTheScene) {
  spawner_->SpawnSync("Gem")->Restore();
  EXPECT_EQ(spawner_->SpawnGameObjSync("Gem")->GetScene(), &SceneManager::ActiveScene());
}

TEST_F(PoolTest, CopiesStillOnTheirWayAreParkedOrHandedOutAsTheyArrive) {
  const auto created = spawner_->CreateGameObjectPoolAsync("Gem", false, 2, 3);
  const auto taken = spawner_->SpawnAsync("Gem");
  const auto cancelled = spawner_->SpawnAsync("Gem", {.force_clone = true});
  // Giving back a handle whose copy has not arrived cancels it: it ends with an error and without
  // an object, while the pool and the other request still finish.
  cancelled->Restore();
  EXPECT_FALSE(taken->GameObj());
  Frames();
  EXPECT_TRUE(created->Succeeded());
  EXPECT_TRUE(taken->GameObj()->ActiveInHierarchy());
  EXPECT_EQ(cancelled->Error(), "User cancelled !");
  EXPECT_FALSE(cancelled->GameObj());
  EXPECT_THAT(TakeLogs(), HasSubstr("The spawn handle is invalid !"));
  const auto parked = spawner_->SpawnerRoot()->GetTransform().Children();
  ASSERT_EQ(parked.size(), 2U);
  for (const auto& each : parked) EXPECT_FALSE(each->GetSceneObject().ActiveSelf());
}

// Map pieces and effects go back to their pools in every frame; giving a finished one back allocates nothing.
TEST_F(PoolTest, GivingBackAFinishedCopyAllocatesNothingAndKeepsItsSuccess) {
  // The handles are kept as well as the objects, because the copies are restored through the
  // objects and the handles are asked afterwards whether they still count as succeeded.
  std::vector<Ref<SpawnHandle>> handles;
  std::vector<Ref<SceneObject>> gems;
  const auto take = [&] {
    handles.clear();
    gems.clear();
    for (int i = 0; i < 3; ++i) gems.push_back(handles.emplace_back(spawner_->SpawnSync("Gem"))->GameObj());
  };
  take();
  // This first round lets the pool's storage grow to three entries, so that growth stays out of
  // the measurement below.
  for (const Ref<SceneObject>& gem : gems) GameObjectSpawnHandleExtensions::Restore(gem);
  take();  // the same three, and the pool has held them all once
  const int64_t allocations = AllocationsDuring([&] {
    for (const Ref<SceneObject>& gem : gems) GameObjectSpawnHandleExtensions::Restore(gem);
  });
  EXPECT_EQ(allocations, 0);
  for (const Ref<SpawnHandle>& handle : handles) EXPECT_TRUE(handle->Succeeded());
  EXPECT_EQ(spawner_->TryGetGameObjectPool("Gem")->CacheCount(), 3);
}

// A particle system draws its seed from the shared sequence as it starts, as seeded play relies on.
TEST_F(PoolTest, ACopyStartsWhenHandedOutWhetherMadeThenOrParkedBefore) {
  // Seeds the shared sequence, runs the work and returns the next draw. Equal results mean that
  // both pieces of work took equally many numbers from the sequence; a result equal to untouched
  // means that none was taken.
  const auto next_draw_after = [](const auto& work) {
    Random::Seed(7);
    work();
    return Random::Bits();
  };
  const uint32_t untouched = next_draw_after([] {});
  // Filling the pool with three parked copies must take nothing from the sequence, since none of
  // their particle systems may start yet.
  EXPECT_EQ(next_draw_after([&] {
              spawner_->CreateGameObjectPoolAsync("Sparks", false, 3, 5);
              Frames();
            }),
            untouched);
  const uint32_t parked = next_draw_after([&] { spawner_->SpawnGameObjSync("Sparks"); });
  // force_clone passes over the parked copies, so this measures a copy made on the spot against
  // the parked one handed out before.
  const uint32_t made = next_draw_after([&] { spawner_->SpawnGameObjSync("Sparks", {.force_clone = true}); });
  EXPECT_NE(parked, untouched);
  EXPECT_EQ(parked, made);
}

TEST_F(PoolTest, ACopyMadeToFillThePoolHasItsPanelBuiltAsItIsParked) {
  WidgetPackage::Add("Hud", [](const std::string&, const TypeInfo&) {
    return New<TextAsset>(R"({"components": {"Bar": {"size": [80, 8]}}})");
  });
  WriteFile(Folder() / "package/content/Sign.json",
            R"({"name": "Sign", "components": [{"type": "WidgetPanel", "Package": "Hud", "Component": "Bar"}]})");
  // The fixture simulated the package before Sign.json existed, so this has to run again for the
  // new file to be found.
  Assets::Simulate();
  spawner_->CreateGameObjectPoolSync("Sign", false, 1, 5);
  Frames();
  // The true includes inactive objects; without it the parked panel would not be found.
  const std::vector<Ref<WidgetPanel>> parked = spawner_->SpawnerRoot()->GetComponentsInChildren<WidgetPanel>(true);
  ASSERT_EQ(parked.size(), 1u);
  EXPECT_FALSE(parked[0]->IsActiveAndEnabled());
  EXPECT_TRUE(static_cast<bool>(parked[0]->GetTransform().Find("Panel Canvas")));
  const Ref<ComponentWidget> built = parked[0]->Ui();
  ASSERT_TRUE(built);
  const Ref<SceneObject> shown = spawner_->SpawnGameObjSync("Sign");
  ASSERT_TRUE(shown);
  // The same widget before and after shows that handing out the copy reuses the interface built
  // while it was parked.
  EXPECT_EQ(shown->GetComponent<WidgetPanel>()->Ui(), built);
  EXPECT_TRUE(built->OnStage());
}

TEST_F(PoolTest, WhatFailedOrWasDestroyedIsNotHandedOutAgain) {
  EXPECT_EQ(spawner_->CreateGameObjectPoolSync("Nothing")->Error(), "AssetObject is null.");
  const auto failed = spawner_->SpawnSync("Nothing");
  EXPECT_THAT(failed->Error(), HasSubstr("Nothing"));
  // A failed handle has no object to park, so restoring it leaves the cache at 0.
  failed->Restore();
  EXPECT_EQ(spawner_->TryGetGameObjectPool("Nothing")->CacheCount(), 0);
  EXPECT_THAT(TakeErrors(), HasSubstr("Nothing"));

  const auto gem = spawner_->SpawnGameObjSync("Gem");
  GameObjectSpawnHandleExtensions::Restore(gem);
  // The copy dies while it is parked. The next spawn has to pass over the dead entry and still
  // return a live object.
  gem->DestroyImmediate();
  EXPECT_TRUE(spawner_->SpawnGameObjSync("Gem"));
}

/// Effects often give themselves back when they are switched off, which their parent's destruction also does.
class Replaced final : public Component {
 public:
  // Points at a variable of the caller, which must outlive this component. OnDisable writes
  // through it without a check, so it has to be set before the object is switched off.
  Ref<SceneObject>* successor = nullptr;

 private:
  void OnDisable() override {
    // Restores its own object and at once asks for another. If the dying object had been parked
    // here, the spawn in the next statement could hand it straight back.
    GameObjectSpawnHandleExtensions::Restore(GetSceneObject());
    *successor = ObjectPooling::GetSpawner(Assets::kDefaultPackage)->SpawnGameObjSync("Gem");
  }
};

TEST_F(PoolTest, AnObjectGivenBackWhileItIsDestroyedIsNotHandedOutAgain) {
  const auto parent = SceneObject::Create("Parent");
  Ref<SceneObject> successor;
  spawner_->SpawnGameObjSync("Gem", {.parent = parent->GetTransform()})->AddComponent<Replaced>()->successor =
      &successor;
  parent->DestroyImmediate();
  EXPECT_TRUE(successor);
  // Only the successor counts as out; the destroyed copy has left the count.
  EXPECT_EQ(spawner_->TryGetGameObjectPool("Gem")->SpawnCount(), 1);
}

TEST_F(PoolTest, APoolGoesOnceIdleForItsTimeAndTakesItsTemplateAlong) {
  spawner_->CreateGameObjectPoolSync("Gem", false, 1, 5, 0.5f);
  Seconds(1);
  const auto handle = spawner_->SpawnSync("Gem");
  const auto gem = handle->GameObj();
  Seconds(1);
  // The idle time of 0.5 seconds runs from this restore, and the second spent outside the pool
  // does not count. After 0.45 seconds the copy still lives; another 0.1 makes 0.55, and both copy
  // and pool are gone.
  handle->Restore();
  Seconds(0.45f);
  EXPECT_TRUE(gem);
  Seconds(0.1f);
  EXPECT_FALSE(gem);
  EXPECT_FALSE(spawner_->TryGetGameObjectPool("Gem"));
  // The asset can only be unloaded once nothing holds it, so a count of 0 shows that the pool
  // released its template.
  Assets::DefaultPackage().UnloadUnusedAssets();
  EXPECT_EQ(Assets::DefaultPackage().LoadedAssetCount(), 0U);
}

TEST_F(PoolTest, ObjectsThatAreOutSurviveTheirSpawnerUntilTheyComeBack) {
  // The true marks the pool as one to keep, which is why DestroyAll(false) leaves it in place.
  // Destroying the spawner itself does not spare it.
  spawner_->CreateGameObjectPoolSync("Gem", true);
  const auto gem = spawner_->SpawnGameObjSync("Gem");
  spawner_->DestroyAll(false);
  EXPECT_TRUE(spawner_->TryGetGameObjectPool("Gem"));
  spawner_->Destroy();
  Frames();
  EXPECT_TRUE(gem);
  EXPECT_FALSE(ObjectPooling::HasSpawner(Assets::kDefaultPackage));
  // With its spawner gone the object has no pool to return to, so the restore destroys it.
  GameObjectSpawnHandleExtensions::Restore(gem);
  Frames();
  EXPECT_FALSE(gem);
}

TEST_F(PoolTest, MisuseIsRefusedInWords) {
  // Later is never initialised, and Broken fails because it has no version file, so CreateSpawner
  // meets both states. The first case fails because the fixture has already called Initalize.
  Assets::CreatePackage("Later");
  Assets::CreatePackage("Broken")->InitializeAsync({.mode = AssetPlayMode::Offline});
  Frames();
  EXPECT_THAT(TakeErrors(), HasSubstr("Broken.version"));
  const std::pair<const char*, const char*> cases[] = {
      {"Native.ObjectPooling.Initalize()", "ObjectPooling is initialized !"},
      {"Native.ObjectPooling.CreateSpawner('None')", "Not found asset package : None"},
      {"Native.ObjectPooling.CreateSpawner('Later')", "Asset package Later not initialize !"},
      {"Native.ObjectPooling.CreateSpawner('Broken')", "Asset package Broken initialize failed !"},
      {"spawner:CreateGameObjectPoolAsync('Gem', false, 3, 2)", "The max capacity value must be greater"}};
  for (const auto& [source, message] : cases) EXPECT_THAT(LuaError(source), HasSubstr(message));
}

// The pool parks at most 2 widgets. After a, a again, b and c are restored it holds a and b, c is
// disposed, and the next spawn returns b from the top. DestroyUiPool("Hu") also hits the pool of
// Hud and disposes the parked a, but leaves b alone because it is out. A widget that outlives its
// pool and spawner is disposed when it is restored. Its Data field holds the spawner, so callers
// must not overwrite it.
TEST_F(PoolTest, WidgetPoolsAreBoundedStacksThatDisposeTheRest) {
  WidgetPackage::Add("Hud", [](const std::string&, const TypeInfo&) {
    return New<TextAsset>(R"({"components": {"Bar": {"size": [80, 8]}}})");
  });
  Scripts().Globals().Set("root", Ref<Widget>(WidgetStage::Root()));
  Lua(R"(
    local Restore = Native.SpawnerUiExtensions.Restore
    spawner:CreateUiPool("Hud", "Bar", 1, 2)
    local a, b, c = spawner:Spawn("Hud", "Bar"), spawner:Spawn("Hud", "Bar"), spawner:Spawn("Hud", "Bar")
    assert(a.Visible and a.Data == spawner)
    root:AddChild(a)
    Restore(a); Restore(a); Restore(b); Restore(c)
    assert(not a.Visible and not a.Parent and c.IsDisposed)
    assert(spawner:Spawn("Hud", "Bar") == b and b.Visible and b.Width == 80)
    spawner:DestroyUiPool("Hu")
    assert(a.IsDisposed and not b.IsDisposed)
    root:AddChild(b)
    spawner:Destroy()
    frames()
    assert(not b.IsDisposed)
    Restore(b)
    assert(b.IsDisposed)
  )");
}

struct Spark : Object, IFromSpawner {};

TEST_F(PoolTest, ClassPoolsAreBoundedStacksForEachSuffix) {
  spawner_->CreateClassPool<Spark>(5, 2);
  // All three stay referenced to the end of the test, so no new instance can reuse the address of
  // one of them and the comparisons by identity hold.
  const auto a = spawner_->Spawn<Spark>(), b = spawner_->Spawn<Spark>(), c = spawner_->Spawn<Spark>();
  // With room for 2, the pool keeps a and b; it ignores the second a and drops c. Spawning then
  // gives b, a and finally a new instance, while the suffix Red draws from a pool of its own.
  for (const auto& spark : {a, a, b, c}) SpawnerClassExtensions::Restore(spark);
  EXPECT_NE(spawner_->Spawn<Spark>("Red"), b);
  EXPECT_EQ(spawner_->Spawn<Spark>(), b);
  EXPECT_EQ(spawner_->Spawn<Spark>(), a);
  EXPECT_THAT(spawner_->Spawn<Spark>(), testing::AllOf(testing::Ne(a), testing::Ne(c)));
  SpawnerClassExtensions::Restore(nullptr);
  EXPECT_EQ(TakeErrors(), "对象为空\n");
}

}  // namespace
}  // namespace dusk::app
