/*
 * Enabled components push a light or shadow setting onto a manager's stack and pop it when
 * disabled. Marked lights take another path: scene managers push a type onto a shared stack, and
 * Apply compares each listed light's type with the top. A light's component lists its object in
 * Awake, so later changes of the stack reach it.
 */
#include "app/look/scene_settings.h"

namespace dusk::app {

void LightSettingManager::Awake() {
  MonoSingleton::Awake();
  StartRoutine(CaptureScene());
}

Routine LightSettingManager::CaptureScene() {
  co_yield WaitForEndOfFrame();
  Push(*LightSetting::FromScene());
}

bool LightSettingChange::CanChange() const {
  return LightSettingManager::Instance() && light_setting_asset && light_setting_asset->light_setting;
}

void LightSettingChange::OnEnable() {
  if (CanChange()) LightSettingManager::Instance()->Push(*light_setting_asset->light_setting);
}

void LightSettingChange::OnDisable() {
  if (CanChange()) LightSettingManager::Instance()->Pop(light_setting_asset->light_setting.Get());
}

Ref<ShadowSetting> ShadowSetting::FromEngine() {
  const auto setting = New<ShadowSetting>();
  static_cast<ShadowParameters&>(*setting) = RenderSettings::Current().shadows;
  return setting;
}

void ShadowSettingChange::OnEnable() {
  if (const auto manager = ShadowSettingManager::Instance()) manager->Push(*shadow_setting_asset->shadow_setting);
}

void ShadowSettingChange::OnDisable() {
  // Pop searches for this very object, so the asset must still hold the setting that OnEnable
  // pushed; Sync would put a new one in its place.
  if (const auto manager = ShadowSettingManager::Instance()) manager->Pop(&*shadow_setting_asset->shadow_setting);
}

void SceneParameterManager::OnDestroy() {
  if (!Shared().stack.empty()) Shared().stack.pop_back();
  Apply();
}

void SceneParameterManager::Apply() {
  std::erase_if(Shared().list, [](const Weak<SceneObject>& object) { return !object; });
  // Walking a copy keeps the loop valid if switching a light changes the list.
  for (const auto& object : std::vector(Shared().list)) {
    if (const auto change = object->GetComponent<SceneParameterChange>()) change->Apply();
  }
}

void SceneParameterChange::Apply() {
  const std::vector<int>& stack = SceneParameterManager::Shared().stack;
  // With types 0 and 2 on the stack, lights of type 2 are on and the others off.
  if (const auto light = GetComponent<Light>()) light->SetEnabled(lit_type == (stack.empty() ? 0 : stack.back()));
}

void SceneParameterChange::Awake() { SceneParameterManager::Shared().list.emplace_back(GetSceneObject()); }

void SceneParameterChange::OnDestroy() { std::erase(SceneParameterManager::Shared().list, &GetSceneObject()); }

}  // namespace dusk::app
