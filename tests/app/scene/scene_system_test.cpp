/*
 * Loads scenes through the Lua facade and follows what happens to the container, spawner and
 * assets that belong to each. The fixture writes the content, simulates the package, prepares
 * pooling and only then starts the scene service. Its Lua function load_scene also checks that the
 * callback does not run within the call itself but has run once frames have passed.
 */
#include "app/scene/scene_system.h"

#include "support/world_test.h"

namespace dusk::app {
namespace {

class SceneServiceTest : public WorldTest {
 protected:
  SceneServiceTest() : WorldTest({RegisterSceneServiceTypes}) {
    WriteFile(Folder() / "package/content/Gem.json", R"({"name": "Gem"})");
    WriteFile(Folder() / "package/content/Scene/Town.json", R"({"objects": [{"name": "Gate"}]})");
    WriteFile(Folder() / "package/content/Scene/Battle.json", R"({"objects": []})");
    Assets::Simulate();
    ObjectPooling::Initalize();
    StartServices<SceneServiceProvider>();
    Lua(R"(
      function load_scene(name)
        local done
        Native.Tessal.Services.SceneService.Api.Facade.SceneSystem.That:LoadScene(name, function() done = true end)
        assert(not done)
        frames()
        assert(done)
      end)");
  }
};

TEST_F(SceneServiceTest, ASceneTakesItsPoolsAndTheirAssetsAlong) {
  Lua("load_scene('Town'); Native.SceneContainer.Instance.Spawner:SpawnSync('Gem'):Restore()");
  // A Ref tests false once its object is destroyed, so this one shows below whether the old
  // spawner went with its scene.
  const Ref<Spawner> first = SceneContainer::Instance()->GetSpawner();
  EXPECT_TRUE(SceneObject::Find("/Gate"));
  // Only Gem is counted, not the scene file. The copy has been restored but is still pooled, which
  // keeps its asset loaded.
  EXPECT_EQ(Assets::DefaultPackage().LoadedAssetCount(), 1U);

  Lua("load_scene('Battle')");
  EXPECT_FALSE(first);
  EXPECT_EQ(SceneManager::ActiveScene().Name(), "Battle");
  EXPECT_EQ(SceneContainer::Instance()->Name(), "BattleContainer");
  EXPECT_EQ(Assets::DefaultPackage().LoadedAssetCount(), 0U);
}

TEST_F(SceneServiceTest, AMissingSceneStillGetsItsContainerAndItsCallback) {
  Lua("load_scene('Nowhere')");
  EXPECT_TRUE(SceneObject::Find("/NowhereContainer"));
  // The service puts Scene/ before the name it is given. The load fails, yet load_scene still sees
  // its callback run.
  EXPECT_THAT(TakeErrors(), testing::HasSubstr("Scene/Nowhere"));
}

// Asking for an unknown location returns nothing and must not create the spawner; the first real
// spawn does that. Dispose removes the spawned children, and the next access to Spawner makes a
// new one.
TEST_F(SceneServiceTest, TheExploreContainerMakesItsSpawnerOnDemand) {
  EXPECT_EQ(ExploreContainer::FindOrCreate(), ExploreContainer::FindOrCreate());
  Lua(R"(
    local container = Native.ExploreContainer.Instance
    assert(not container:SpawnSync("Nothing") and not Native.ObjectPooling.HasSpawner("DefaultPackage"))
    assert(container:SpawnSync("Gem", container.Transform, false, {}).Transform.Parent == container.Transform)
    local first = container.Spawner
    container:Dispose()
    assert(container.Transform.ChildCount == 0 and container.Spawner ~= first)
  )");
}

}  // namespace
}  // namespace dusk::app
