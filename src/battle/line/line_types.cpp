/*
 * Enters the single-line battle's classes in the type registry under fixed string names, each with
 * its base and the members that callers may reach by name. It only describes types and creates no
 * battle object itself; the constructor lambdas build units later, when they are called. The
 * strings are separate from the C++ identifiers, so renaming a member here leaves its public name
 * as it was.
 */
#include "app/scene/scene_system.h"
#include "battle/line/battle_util.h"
#include "battle/line/effect_entities.h"
#include "battle/line/hero_battle_controller.h"
#include "battle/line/heroes.h"
#include "battle/line/line_effects.h"
#include "engine/core/types/describe.h"

namespace dusk::battle {

void RegisterLineBattleTypes(TypeRegistry& types) {
  using Controller = HeroBattleController;
  // The scene services and the battle core go in first, because the classes below name core types
  // such as `EffectBase` and `HeroBase` as their bases.
  types.Include(app::RegisterSceneServiceTypes);
  types.Include(RegisterBattleCoreTypes);

  // `Instance` yields a reference, so the lambda wraps it in a `Ref`; the controller's own
  // `Instance` further down is bound directly.
  types.Class<BattleUtil, Component>("HeroBattle.Core.BattleUtil")
      .StaticProperty("Instance", [] { return Ref<BattleUtil>(BattleUtil::Instance()); })
      .Property("BattleCenterIntPos", &BattleUtil::battle_center_int_pos)
      .Property("BattleCenterOutPos", &BattleUtil::battle_center_out_pos)
      .Method("GetDealtaTime", &BattleUtil::GetDealtaTime)
      .Method("GetCGDeltaTime", &BattleUtil::GetCGDeltaTime)
      .Static("SetGameObjLayerWithChild", &BattleUtil::SetGameObjLayerWithChild);
  // The effects are registered by name and base alone, with no constructor or members.
  types.Class<Effect04AddBuff, EffectBase>("HeroBattle.Core.Effect04AddBuff");
  // The registered base is `EffectBase`, although the C++ class derives from `RushEffect`; the
  // step between them does not appear in the registered chain. The same holds for the detector and
  // bullet effects below.
  types.Class<Effect09Rush, EffectBase>("HeroBattle.Core.Effect09Rush");
  types.Class<Effect32StealBuff, EffectBase>("HeroBattle.Core.Effect32StealBuff");
  types.Class<Effect33TransferBuff, EffectBase>("HeroBattle.Core.Effect33TransferBuff");
  types.Class<Effect41MoveRangeDmg, EffectBase>("HeroBattle.Core.Effect41MoveRangeDmg");
  types.Class<Effect42Bullet, EffectBase>("HeroBattle.Core.Effect42Bullet");
  types.Class<Effect46RecoverByDef, Effect14NormalRecover>("HeroBattle.Core.Effect46RecoverByDef");
  types.Class<BulletEntity, EffectEntity>("HeroBattle.Core.BulletEntity");
  types.Class<RangePointEntity, EffectEntity>("HeroBattle.Core.RangePointEntity");
  // The argument arrives as a plain `Value` and is turned into a `ConfigRow` before the unit sees
  // it. The unit's constructor then does the whole setup, so a created hero is already placed and
  // armed.
  types.Class<HeroNormal, HeroBase>("HeroBattle.Core.HeroNormal").Constructor([](const Value& row) {
    return New<HeroNormal>(ConfigRow::Given(row, "row"));
  });
  types.Class<HeroMonster, HeroBase>("HeroBattle.Core.HeroMonster").Constructor([](const Value& row) {
    return New<HeroMonster>(ConfigRow::Given(row, "row"));
  });
  // It has no registered constructor, unlike the two units above, so this entry offers no way to
  // build one from a row.
  types.Class<HeroEmpty, HeroBase>("HeroBattle.Core.HeroEmpty");

  types.Interface<IHeroPresenter>("HeroBattle.Core.IHeroPresenter");
  types.Class<Controller, BattleController>("HeroBattle.Core.HeroBattleController")
      .StaticProperty("Instance", &Controller::Instance)
      .StaticProperty("IsInBattle", &Controller::IsInBattle, &Controller::SetIsInBattle)
      .Property("Presenter", &Controller::presenter)
      .Property("HeroMoveSpeed", &Controller::hero_move_speed)
      .Property("IsStopBattle", &Controller::is_stop_battle)
      .Property("DoRecordBattle", &Controller::do_record_battle)
      .Method("CreateHeroes", &Controller::CreateHeroes)
      .Method("CreateFetterSkills", &Controller::CreateFetterSkills)
      .Method("CreateMonsterFetterSkills", &Controller::CreateMonsterFetterSkills)
      .Method("GetFetterHero", &Controller::GetFetterHero)
      .Method("AddAtkHeroes", &Controller::AddAtkHeroes)
      .Method("AddDefHeroes", &Controller::AddDefHeroes)
      .Method("StartBattle", &Controller::StartBattle)
      .Method("IsBattleRunning", &Controller::IsBattleRunning)
      .Method("ResetBattleState", &Controller::ResetBattleState)
      .Method("StopBattleForLua", &Controller::StopBattleForLua)
      .Method("BattleTimeOut", &Controller::BattleTimeOut)
      .Method("Reset", &Controller::Reset)
      .Method("DestroyHeroOnExploreExit", &Controller::DestroyHeroOnExploreExit)
      .Method("StartCloaking", &Controller::StartCloaking)
      .Method("StartCloakingFlash", &Controller::StartCloakingFlash)
      .Method("StopCloaking", &Controller::StopCloaking)
      .Method("OnStateEnter", &Controller::OnStateEnter)
      .Method("BeginUseNormalSkill", &Controller::BeginUseNormalSkill);
}

}  // namespace dusk::battle
