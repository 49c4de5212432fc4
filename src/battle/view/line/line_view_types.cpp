/*
 * Makes the single line's presenter, view and bullet known to the type registry under fixed text
 * names. Members are bound to names of their own, so renaming one in C++ leaves its registered
 * name as it was, and a changed text breaks whoever looks it up.
 */
#include "battle/view/line/entity_bullet_action.h"
#include "battle/view/line/hero_view.h"
#include "engine/animation/clip/animator.h"
#include "engine/core/types/describe.h"

namespace dusk::battle {

void RegisterLineViewTypes(TypeRegistry& types) {
  // The shared view types and the line's battle types are included ahead of the classes below,
  // which name some of them as bases.
  types.Include(RegisterBattleViewTypes);
  types.Include(RegisterLineBattleTypes);

  // The base named here is PlayObjectAction, while the class itself derives directly from
  // PlayEntityBulletActionBase.
  types.Class<PlayEntityBulletAction, PlayObjectAction>("HeroBattle.Core.PlayEntityBulletAction");
  types.Class<HeroViewPresenter, Object, IHeroPresenter>("HeroBattle.Core.HeroViewPresenter");
  // UnitView stands as the base in place of the DrawnHeroView template between them. HeroTop and
  // hpBarTarget are no members of the view: their accessors reach into hero_top, and a new HeroTop
  // goes through SetObject instead of being assigned.
  types.Class<HeroView, UnitView, IHeroView>("HeroBattle.Core.HeroView")
      .StaticProperty("NormalHeroLayer", &HeroView::kNormalHeroLayer)
      .StaticProperty("CatSkilLayer", &HeroView::kCatSkilLayer)
      .Property("Animator", &HeroView::animator)
      .Property(
          "HeroTop", [](HeroView& view) { return view.hero_top.object; },
          [](HeroView& view, SceneObject* object) { view.hero_top.SetObject(object); })
      .Within(HeadUpBar::Objects())
      .Property(
          "hpBarTarget", [](HeroView& view) { return view.hero_top.cut_target; },
          [](HeroView& view, float percent) { view.hero_top.cut_target = percent; })
      .Property("HeroFacing", &HeroView::Facing)
      .Property("HeroBoneBinder", &HeroView::BoneBinder)
      .Property("ActionList", &HeroView::ActionList)
      .Property("HPActionList", &HeroView::HPActionList)
      .Property("EnableTop", &HeroView::EnableTop, &HeroView::SetEnableTop)
      .Property("CloakingValue", &HeroView::CloakingValue)
      .Method("GetAnimator", &HeroView::GetAnimator)
      .Method("GetBundleName", &HeroView::GetBundleName)
      .Method("GetHeroTransform", &HeroView::GetHeroTransform)
      .Method("FindBone", &HeroView::FindBone)
      .Method("DoHitEffectAction", &HeroView::DoHitEffectAction)
      .Method("EffectUnDoAction", &HeroView::EffectUnDoAction)
      .Method("AddBuffEffectActionMap", &HeroView::AddBuffEffectActionMap)
      .Method("ShowHUDText", &HeroView::ShowHUDText)
      .Method("OnShowBuffText", &HeroView::OnShowBuffText)
      .Method("TryPlayCheer", &HeroView::TryPlayCheer)
      .Method("OnHeroDead", &HeroView::OnHeroDead)
      .Method("OnHpChanged", &HeroView::OnHpChanged)
      .Method("OnEnergyChanged", &HeroView::OnEnergyChanged)
      .Method("OnBuffChanged", &HeroView::OnBuffChanged)
      .Method("OnFearHPChanged", &HeroView::OnFearHPChanged)
      .Method("OnPosChanged", &HeroView::OnPosChanged)
      .Method("OnFacingChanged", &HeroView::OnFacingChanged)
      .Method("OnCatSkill", &HeroView::OnCatSkill);
}

}  // namespace dusk::battle
