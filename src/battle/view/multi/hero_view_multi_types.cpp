/*
 * Describes the squad battle's presenter, unit view and hero view to a TypeRegistry, tying each
 * registered name to a C++ member. One function does the work: it takes the interface and the unit
 * view first, then the two classes that list them as bases. The names in quotes are the contract
 * with whoever looks a member up, so a C++ member can be renamed freely while its string stays as
 * it is.
 */
#include "battle/multi/hero_battle_controller_multi.h"
#include "battle/view/multi/hero_view_multi.h"
#include "engine/animation/clip/animator.h"
#include "engine/core/types/describe.h"

namespace dusk::battle::multi {

void RegisterHeroViewMultiTypes(TypeRegistry& types) {
  types.Interface<IHeroPresenterMulti>("MultiBattle.Core.IHeroPresenterMulti");
  // SetPatrolDests has two overloads, so its bare address would be ambiguous; each lambda picks
  // one by its parameter types. Both go under one name, and the last argument tells them apart: a
  // float selects the distance form, a Vector3 the second destination.
  types.Class<UnitViewMulti, UnitView>("MultiBattle.Core.UnitViewMulti")
      .Field("CurTarget", &UnitViewMulti::cur_target)
      .Field("BattleHID", &UnitViewMulti::battle_hid)
      .Method("Init", [](UnitViewMulti& view, HeroBaseMulti& hero_model, Transform* parent,
                         MultiAgentTeam* agent_team) { view.Init(hero_model, parent, agent_team); })
      .Method("Show", &UnitViewMulti::Show)
      .Method("InitPos", &UnitViewMulti::InitPos)
      .Method("SetPatrolDests",
              [](UnitViewMulti& view, const Vector3& dest1, float distance) { view.SetPatrolDests(dest1, distance); })
      .Method("SetPatrolDests", [](UnitViewMulti& view, const Vector3& dest1,
                                   const Vector3& dest2) { view.SetPatrolDests(dest1, dest2); })
      .Method("StartSearching", &UnitViewMulti::StartSearching)
      .Method("EnterPatrolState", &UnitViewMulti::EnterPatrolState);

  using View = HeroViewMulti;
  types.Class<HeroViewMultiPresenter, Object, IHeroPresenterMulti>("MultiBattle.Core.HeroViewMultiPresenter");
  // Members of `hero_top` are reached through lambdas because a pointer to a member of View cannot
  // name a member nested inside another. Properties given a getter alone, such as CloakingValue,
  // offer no way to write; EnableTop passes a setter too.
  types.Class<View, UnitViewMulti, IHeroView>("MultiBattle.Core.HeroViewMulti")
      .StaticProperty("NormalHeroLayer", &View::kNormalHeroLayer)
      .Property("Animator", &View::animator)
      .Property(
          "HeroTop", [](View& view) { return view.hero_top.object; },
          [](View& view, SceneObject* object) { view.hero_top.object = object; })
      .Property(
          "hpBarTarget", [](View& view) { return view.hero_top.cut_target; },
          [](View& view, float percent) { view.hero_top.cut_target = percent; })
      .Property("HeroFacing", &View::Facing)
      .Property("HeroBoneBinder", &View::BoneBinder)
      .Property("ActionList", &View::ActionList)
      .Property("HPActionList", &View::HPActionList)
      .Property("EnableTop", &View::EnableTop, &View::SetEnableTop)
      .Property("CloakingValue", &View::CloakingValue)
      .Method("GetAnimator", &View::GetAnimator)
      .Method("GetBundleName", &View::GetBundleName)
      .Method("GetHeroTransform", &View::GetHeroTransform)
      .Method("FindBone", &View::FindBone)
      .Method("DoHitEffectAction", &View::DoHitEffectAction)
      .Method("AddBuffEffectActionMap", &View::AddBuffEffectActionMap)
      .Method("ShowHUDText", &View::ShowHUDText)
      .Method("OnShowBuffText", &View::OnShowBuffText)
      .Method("TryPlayCheer", &View::TryPlayCheer)
      .Method("OnHeroDead", &View::OnHeroDead)
      .Method("OnHpChanged", &View::OnHpChanged)
      .Method("OnEnergyChanged", &View::OnEnergyChanged)
      .Method("OnBuffChanged", &View::OnBuffChanged)
      .Method("OnFearHPChanged", &View::OnFearHPChanged)
      .Method("OnPosChanged", &View::OnPosChanged)
      .Method("OnFacingChanged", &View::OnFacingChanged)
      .Method("OnCatSkill", &View::OnCatSkill)
      .Method("OnCatSkillHit", &View::OnCatSkillHit);
}

}  // namespace dusk::battle::multi
