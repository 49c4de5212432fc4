/*
 * Spawns a level's loose decorations from its list of records and gives them back to their pools.
 * Enabling the list walks the sources, finds or makes the parent of each, places the pooled object
 * and records it for `RecycleSceneObjects`. `ExResourceTag::GetPath` works the other way round,
 * and describes a parent in the form that `root_name` takes.
 */
#include "explore/level/ex_resources.h"

#include "app/scene/scene_containers.h"
#include "engine/core/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "explore/level/level_manager.h"

namespace dusk::explore {

void ExResourceList::OnEnable() {
  if (obj_created) return;
  // A copy: a spawned object's own start-up may assign the list while it is walked.
  const std::vector<ExResource> sources = ex_sources;
  for (const ExResource& source : sources) CreateSceneObjectByResourceData(source);
  obj_created = true;
}

Ref<Transform> ExResourceList::FindOrMakeParent(const std::string& root_name) {
  if (root_name.empty()) return GetTransform();
  if (Ref<Transform> found = GetTransform().Find(root_name)) return found;
  Ref<Transform> parent = GetTransform();
  for (const std::string& part : Split(root_name, '/')) {
    // Doubled or trailing slashes are skipped: "deco//lamps/" leads to the same parent as
    // "deco/lamps".
    if (part.empty()) continue;
    Ref<Transform> child = parent->Find(part);
    if (!child) {
      child = SceneObject::Create(part)->GetTransform();
      child->SetParent(parent, false);
    }
    parent = child;
  }
  return parent;
}

void ExResourceList::CreateSceneObjectByResourceData(const ExResource& source) {
  const Ref<Transform> parent = FindOrMakeParent(source.root_name);
  const Ref<SceneObject> obj =
      app::ExploreContainer::FindOrCreate()->SpawnSync(source.bundle_name + "/" + source.asset_name, parent);
  if (!obj) return;
  // Recorded ahead of the placing, so it can be recycled whatever happens below.
  RecordCreatedObj(source.bundle_name, source.asset_name, obj);
  obj->SetName(source.asset_name);
  Transform& transform = obj->GetTransform();
  // The parent comes first, since scale and angles are relative to it while the position is the
  // world's.
  transform.SetParent(parent);
  transform.SetLocalScale(source.scale);
  transform.SetPosition(source.pos);
  transform.SetLocalEulerAngles(source.rotation);
  obj->SetActive(source.active);
}

void ExResourceList::RecordCreatedObj(const std::string& /*bundle_name*/, const std::string& /*asset_name*/,
                                      const Ref<SceneObject>& obj) {
  created_obj_list.push_back(obj);
}

void ExResourceList::RecycleSceneObjects() {
  // Taking the list out first means that a second call gives nothing back twice.
  for (const Ref<SceneObject>& obj : std::exchange(created_obj_list, {})) {
    if (obj) app::GameObjectSpawnHandleExtensions::Restore(obj);
  }
}

std::string ExResourceTag::GetPath() const {
  const Ref<Transform> parent = GetTransform().Parent();
  if (!parent || parent->GetComponent<LevelManager>()) return "";
  std::vector<std::string> names;
  // Names are gathered upwards and then reversed: a tag on level/deco/lamps/bulb yields
  // "deco/lamps".
  for (Ref<Transform> at = parent; at && !at->GetComponent<LevelManager>(); at = at->Parent()) {
    names.push_back(at->GetSceneObject().Name());
  }
  std::ranges::reverse(names);
  return Join(names, "/");
}

}  // namespace dusk::explore
