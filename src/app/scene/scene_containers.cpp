/*
 * Ties pools to the life of a scene object: SceneContainer makes its spawner in Awake and destroys
 * it in OnDestroy, while ExploreContainer makes one on demand and can be emptied by Dispose and
 * used again.
 */
#include "app/scene/scene_containers.h"

#include "app/base/scene_object_util.h"

namespace dusk::app {

void SceneContainer::Awake() {
  MonoSingleton::Awake();
  spawner_ = ObjectPooling::CreateSpawner(Assets::kDefaultPackage);
}

void SceneContainer::OnDestroy() {
  if (spawner_) spawner_->Destroy();
}

Ref<ExploreContainer> ExploreContainer::FindOrCreate() {
  const Ref<SceneObject> found = SceneObject::Find("/ExploreContainer");
  return (found ? found : SceneObject::Create("ExploreContainer"))->GetOrAddComponent<ExploreContainer>();
}

Ref<Spawner> ExploreContainer::GetSpawner() {
  // Once IsEnded holds, no new spawner is made, so a late call during teardown can get an empty
  // Ref.
  if (!spawner_ && !IsEnded()) spawner_ = ObjectPooling::CreateSpawner(Assets::kDefaultPackage);
  return spawner_;
}

Ref<SceneObject> ExploreContainer::SpawnSync(const std::string& location, const Ref<Transform>& parent,
                                             bool force_clone, const Table& user_datas) {
  // Checked before GetSpawner, so an unknown location does not create the spawner either.
  if (!Assets::HasLocation(location)) return nullptr;
  return GetSpawner()->SpawnGameObjSync(location,
                                        {.parent = parent, .force_clone = force_clone, .user_datas = user_datas});
}

void ExploreContainer::Dispose() {
  OnDestroy();
  TransformExtension::ClearChildren(GetTransform());
}

void ExploreContainer::OnDestroy() {
  // Clears the field before destroying, so an OnDestroy after Dispose finds nothing left to
  // destroy.
  if (const Ref<Spawner> spawner = std::exchange(spawner_, {})) spawner->Destroy();
}

}  // namespace dusk::app
