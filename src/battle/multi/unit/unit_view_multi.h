#pragma once
// What the squad battle's rules know of how a hero is shown; a view that draws derives from this.

#include "app/pool/spawner.h"
#include "battle/core/unit/unit_view.h"

namespace dusk::battle::multi {

class HeroBaseMulti;
class MultiAgentTeam;

/// By itself it draws nothing, and a battle runs with it all the same. It hands its unit the troop team, forwards the
/// placing of the troop and its patrol points, and shows the patrol.
class UnitViewMulti : public UnitView {
 public:
  using UnitView::Init;
  /// Gives the unit its troop, then initialises as every view does.
  virtual void Init(HeroBaseMulti& hero_model, const Ref<Transform>& parent, MultiAgentTeam* agent_team);
  Ref<HeroBaseMulti> HeroModelMulti() const;

  /// The view's object and the unit's soldiers.
  virtual void Show(bool show);
  void InitPos(const Vector3& leader_pos, const Vector3& team_forward);
  void SetPatrolDests(const Vector3& dest1, float distance);
  /// The unit goes to `dest2` first.
  void SetPatrolDests(const Vector3& dest1, const Vector3& dest2);
  /// The unit patrols from now on.
  void StartSearching();
  /// The unit walks to its current patrol point, forced once the current wave is all dead.
  virtual void EnterPatrolState();

  /// The model name of the unit's current enemy, for the scripts.
  std::string cur_target;
  int battle_hid = 0;
};

/// How squad units are shown. A new controller takes the first registered class that implements this.
class IHeroPresenterMulti {
 public:
  virtual ~IHeroPresenterMulti() = default;
  /// The pools of the presentation actions, in the battle's spawner.
  virtual void CreatePools(app::Spawner& spawner) = 0;
  /// Replaces any view on a hero's model, or on the object of a team-bond carrier.
  virtual Ref<UnitViewMulti> AddView(SceneObject& object) = 0;
  /// Ends the battle camera's moves, when there is a camera.
  virtual void StopBattleCamera() = 0;
  /// Once the battle's units have their views, before the battle shows any of them.
  virtual void ReadyViews(const std::vector<Ref<UnitView>>& /*views*/) {}
};

}  // namespace dusk::battle::multi
