/*
 * Forwards a squad view's calls to the unit behind it, and does nothing to the unit when there is
 * none.
 */
#include "battle/multi/unit/unit_view_multi.h"

#include "battle/multi/hero_battle_controller_multi.h"
#include "battle/multi/troop/multi_agent_team.h"
#include "battle/multi/unit/hero_base_multi.h"
#include "engine/scene/scene_object.h"

namespace dusk::battle::multi {

void UnitViewMulti::Init(HeroBaseMulti& hero_model, const Ref<Transform>& parent, MultiAgentTeam* agent_team) {
  battle_hid = hero_model.battle_hid;
  hero_model.SetAgentTeam(agent_team);
  UnitView::Init(hero_model, parent);
}

// May be null, so the forwarding methods test it before use; Show still switches the view's own
// object without a unit.
Ref<HeroBaseMulti> UnitViewMulti::HeroModelMulti() const { return hero_model.As<HeroBaseMulti>(); }

void UnitViewMulti::Show(bool show) {
  GetSceneObject().SetActive(show);
  if (const Ref<HeroBaseMulti> hero = HeroModelMulti()) hero->Show(show);
}

void UnitViewMulti::InitPos(const Vector3& leader_pos, const Vector3& team_forward) {
  if (const Ref<HeroBaseMulti> hero = HeroModelMulti()) hero->InitPos(leader_pos, team_forward);
}

void UnitViewMulti::SetPatrolDests(const Vector3& dest1, float distance) {
  if (const Ref<HeroBaseMulti> hero = HeroModelMulti()) hero->SetPatrolDests(dest1, distance);
}

// The points change places on the way, as the scripts that lay out patrols expect.
void UnitViewMulti::SetPatrolDests(const Vector3& dest1, const Vector3& dest2) {
  if (const Ref<HeroBaseMulti> hero = HeroModelMulti()) hero->SetPatrolDests(dest2, dest1);
}

// Only raises the flag; the walk to the patrol point is ordered by EnterPatrolState.
void UnitViewMulti::StartSearching() {
  if (const Ref<HeroBaseMulti> hero = HeroModelMulti()) hero->is_patroling = true;
}

void UnitViewMulti::EnterPatrolState() {
  const Ref<HeroBaseMulti> hero = HeroModelMulti();
  if (!hero) return;
  const Ref<HeroBattleControllerMulti> controller = HeroBattleControllerMulti::TryGetInstance();
  // The controller is looked up without creating one. With no battle running, the second argument
  // is false and the walk is not forced.
  hero->MoveTo(hero->CurPatrolDest(), controller && controller->IsCurWaveEnemyAllDead());
}

}  // namespace dusk::battle::multi
