#include "app/base/startup.h"

#include "app/base/file_utils.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/container/framework.h"
#include "engine/core/system/files.h"
#include "engine/core/text.h"
#include "engine/navigation/nav_mesh_table.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"
#include "engine/scene/scene.h"

namespace dusk::app {

Routine AppBootstrap::Boot() {
  while (Framework::Instance()) co_yield {};

  // A process that was killed while it wrote has left its drafts.
  RemoveDeadDrafts(World::Current().DataFolder());
  if (!data_file_key.empty()) FileUtils::SetDataFileKey(data_file_key);
  const auto application = Resources::Load<SceneObject>(path);
  if (!application) throw std::runtime_error(Format("The application template \"{0}\" is missing", path));
  Instantiate(*application)->SetName("App");

  // Binding the mode a second time is what makes the resource service, which watches it, open the package.
  Container& container = *Framework::Instance()->GetContainer();
  container.BindValue(play_mode);
  container.Listen(Container::kStartCompleted, container,
                   [&container, mode = play_mode] { container.BindValue(mode); });

  co_yield {};
  GetSceneObject().Destroy();
}

/// At once: a scene that arrives before `Start` would take the restart away with the old one.
void Restart::Awake() { GetSceneObject().KeepAcrossScenes(); }

void Restart::Start() {
  if (const auto framework = Framework::Instance()) Guarded([&] { framework->OnBeforeDestroy(); });
  // The old scripts are inert from here on, and could not give back a clock or a sound that they held still, nor the
  // navigation meshes that they loaded.
  Time::SetTimeScale(1);
  AudioListener::SetPaused(false);
  NavMeshTable::Current()->Clear();
  StartRoutine(Relaunch());
}

Routine Restart::Relaunch() {
  // Taken now, so that a second restart under way cannot take down the application that this one brings up.
  const Weak<Framework> old = Framework::Instance();
  Resources::LoadScene(kLauncherScene);
  co_yield {};

  // A scene that was on its way has taken the launcher's place, and nobody would be left to start the game.
  if (old && SceneManager::ActiveScene().Name() != kLauncherScene) Resources::LoadScene(kLauncherScene);
  if (const auto package = Assets::FindPackage(); package && old) package->UnloadAllAssets();
  GetSceneObject().Destroy();
  if (old) old->GetSceneObject().Destroy();
}

}  // namespace dusk::app
