/*
 * Carries out the scene components' waiting, following, scaling and UV restoring, and the
 * bookkeeping of live objects per bundle. `ObjectGCHelper` reports to `ObjectGCManager` when
 * enabled and when destroyed. The manager is found through a weak reference held per world, which
 * `Instance` fills on demand and `SetInstance` replaces.
 */
#include "app/util/components.h"

#include <algorithm>

#include "app/base/logger.h"
#include "engine/render/renderers.h"
#include "engine/render/text/text_layout.h"
#include "engine/scene/loop/world.h"
#include "engine/scene/scene.h"

namespace dusk::app {
namespace {

struct CurrentManager {
  Weak<ObjectGCManager> instance;
};

bool HasBundleName(const ObjectGCHelper& helper) {
  if (helper.asset_bundle_name.empty()) TessalLogger::LogError("没有记录bundle名字");
  return !helper.asset_bundle_name.empty();
}

}  // namespace

Routine Delay::Wait() {
  co_yield WaitForSeconds{delay};
  Act();
}

void TransformBinder::SetTargetTransform(Transform* target, float x, float y, float z) {
  target_transform_ = target;
  offset_ = {x, y, z};
}

void TransformBinder::Update() {
  if (target_transform_) GetTransform().SetPosition(target_transform_->Position() + offset_);
}

void ScaleUpdate::FixedUpdate() {
  const float depth = camera->WorldToScreenPoint(GetTransform().Position()).z;
  // Depth 30 with a range of 15 gives scale 2 on all axes. A range of 0 leaves the scale as it is.
  if (reference_range != 0) GetTransform().SetLocalScale(Vector3(depth / reference_range));
}

void LightMapUV2Saver::OnEnable() {
  SceneManager::OnSceneLoaded().Add(*this, [this](Scene&, LoadSceneMode) { Restore(); });
}

void LightMapUV2Saver::OnDisable() { SceneManager::OnSceneLoaded().Remove(*this); }

void LightMapUV2Saver::Restore() {
  const auto filter = GetComponent<MeshFilter>();
  if (filter && filter->mesh && filter->mesh->Uvs(1).empty()) filter->mesh->SetUvs(1, uv2);
}

void ObjectGCHelper::OnEnable() { ObjectGCManager::Instance().Add(*this); }

void ObjectGCHelper::OnDestroy() {
  // A manager made now, while a scene is going, would have nothing to remove.
  if (const auto& manager = WorldLocal<CurrentManager>().instance) manager->Remove(*this);
}

ObjectGCManager& ObjectGCManager::Instance() {
  Weak<ObjectGCManager>& instance = WorldLocal<CurrentManager>().instance;
  // The reference is weak, so after a manager's destruction the next call makes another, with an
  // empty map.
  if (!instance) instance = SceneObject::Create("ObjectGCManager")->AddComponent<ObjectGCManager>();
  return *instance;
}

void ObjectGCManager::SetInstance(ObjectGCManager* instance) { WorldLocal<CurrentManager>().instance = instance; }

void ObjectGCManager::Add(ObjectGCHelper& helper) {
  if (!HasBundleName(helper)) return;
  auto& alive = used_map_[helper.asset_bundle_name];
  // `OnEnable` comes again after each disabling, so a helper already listed is passed over.
  if (std::count(alive.begin(), alive.end(), &helper) == 0) alive.emplace_back(helper);
}

void ObjectGCManager::Remove(ObjectGCHelper& helper) {
  // The lookup uses the current name, so `asset_bundle_name` has to stay the same from enabling to
  // destruction. `Find` adds no entry for an unknown bundle, as `[]` would.
  auto* alive = HasBundleName(helper) ? used_map_.Find(helper.asset_bundle_name) : nullptr;
  if (!alive) return;
  std::erase(*alive, &helper);
  if (alive->empty()) used_map_.erase(helper.asset_bundle_name);
}

void ArabicUtil::SetArabicEnabled(bool enabled) { WorldLocal<TextDirection>().right_to_left = enabled; }

}  // namespace dusk::app
