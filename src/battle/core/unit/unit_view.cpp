/*
 * Joins a unit of the battle to its object in the scene. Either kind of initialisation stores the
 * unit first and then loads the model's skill list, because the lookup takes its bundle and model
 * names from that unit. After that, two separate steps drive it: OnUpdate runs the battle frame
 * and then the drawing hook, while Update passes the scene's frame on. Disposal runs once, and
 * calls the hook of derived views while their objects are still there.
 */
#include "battle/core/unit/unit_view.h"

#include "app/base/logger.h"
#include "app/pool/spawner.h"
#include "battle/core/content.h"
#include "battle/core/unit/hero_base.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/core/types/json.h"
#include "engine/scene/scene_object.h"

namespace dusk::battle {

void UnitView::Init(HeroBase& model, const Ref<Transform>& parent) {
  hero_model = model;
  Transform& transform = GetTransform();
  transform.SetParent(parent);
  transform.SetLocalScale(Vector3(1));
  transform.SetPosition(model.Position());
  GetSceneObject().SetActive(true);
  LoadSkillList();
}

void UnitView::InitEmpty(HeroBase& model) {
  hero_model = model;
  LoadSkillList();
  GetSceneObject().SetActive(true);
}

void UnitView::LoadSkillList() {
  const Ref<HeroBase> hero = hero_model;
  const std::optional<HeroActionSkillListAsset> skills = battle::LoadSkillList(BundleName(), hero->ModleName());
  // A model without a list leaves the unit's timing as it was, and the hook is not called.
  if (!skills) return;
  hero->SetSkillInfo(*skills);
  OnSkillListLoaded(*skills);
}

bool UnitView::IsDead() const { return !hero_model || hero_model->IsDead(); }

std::string UnitView::BundleName() const { return hero_model ? hero_model->BundleName() : std::string(); }

void UnitView::OnUpdate() {
  if (IsDead() || is_escape_) return;
  hero_model->OnUpdate();
  UpdateActions();
}

void UnitView::Update() {
  if (!IsDead()) hero_model->Update();
}

void UnitView::OnBattleOver() {
  if (hero_model) hero_model->OnBattleOver();
}

void UnitView::EnterEscapeState() {
  // Only OnUpdate looks at this flag. Update asks just whether the unit is dead, so bullets
  // already under way go on.
  is_escape_ = true;
  if (hero_model) hero_model->ReleasePause();
  StopCasterActions();
}

void UnitView::SetFetterEffectActive(bool active) {
  if (fetter_effect_obj) fetter_effect_obj->SetActive(active);
}

void UnitView::Dispose() {
  if (IsEnded() || std::exchange(is_disposed_, true)) return;
  if (hero_model) hero_model->ReleasePause();
  OnDispose();
  // The field is emptied as the object is given back, so nothing here can reach it through the
  // view afterwards.
  app::GameObjectSpawnHandleExtensions::Restore(std::exchange(fetter_effect_obj, nullptr));
  // A pooled object must not keep the unit, with all its skills, until it is used again.
  Destroy();
  app::GameObjectSpawnHandleExtensions::Restore(GetSceneObject());
}

void UnitView::OnDestroy() {
  if (hero_model) hero_model->ClearAllEventHandle();
  fetter_effect_obj = nullptr;
}

}  // namespace dusk::battle
