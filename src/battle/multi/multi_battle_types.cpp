/*
 * Gives scripts the squad battle's types under names that begin with "MultiBattle".
 * RegisterMultiBattleTypes is the entry: it includes the core's and the skills' types, then runs
 * the helpers. Some entries only add a second name to a shared type, while others describe a type
 * of the squad's own, member by member. Script calls on the described classes go to the bound C++
 * members, apart from a few small getters written here. The quoted names are the scripts' side of
 * the binding, so renaming a C++ member must leave them as they are.
 */
#include "battle/core/battle_record_types.h"
#include "battle/multi/battle_util_multi.h"
#include "battle/multi/hero_battle_controller_multi.h"
#include "battle/multi/level/multi_battle_level_manager.h"
#include "battle/multi/record/battle_record_multi.h"
#include "battle/multi/skill/skill_multi.h"
#include "battle/multi/troop/multi_agent_team.h"
#include "battle/multi/troop/unit_state_machine.h"
#include "battle/multi/unit/hero_base_multi.h"
#include "engine/core/types/describe.h"

namespace dusk::battle::multi {
namespace {

/// The words that the squad battle shares with every battle, under its own names.
void RegisterVocabulary(TypeRegistry& types) {
  // These are the core's own C++ types, so an alias is enough and no fields are listed again. A
  // squad type that gets a layout of its own can no longer be an alias and needs a description, as
  // RegisterRecord does for HeroInfo.
  types.Alias<HeroCamp>("MultiBattle.Core.HeroCamp");
  types.Alias<BattleResult>("MultiBattle.Core.BattleResult");
  types.Alias<DamageType>("MultiBattle.Core.DamageType");
  types.Alias<HeroFacing>("MultiBattle.Core.HeroFacing");
  types.Alias<HeroState>("MultiBattle.Core.HeroState");
  types.Alias<BattleSkillConditionItem>("MultiBattle.Core.BattleSkillConditionItem");
  types.Alias<BattlePropertyRange>("MultiBattle.Core.BattlePropertyRange");
  types.Alias<EnergyConfigItem>("MultiBattle.Core.EnergyConfigItem");
  types.Alias<UnitConfigItem>("MultiBattle.Core.UnitConfigItem");
  types.Alias<BuffGroupItem>("MultiBattle.Core.BuffGroupItem");
  types.Alias<BaseSkillTargetConfig>("MultiBattle.Core.BaseSkillTargetConfig");
  types.Alias<UnitRestrainConfig>("MultiBattle.Core.UnitRestrainConfig");
  types.Alias<UnitRestrainItem>("MultiBattle.Core.UnitRestrainItem");
  types.Alias<UnitRestrain>("MultiBattle.Core.UnitRestrain");
}

/// The tables can only be written.
Value NoTable(HeroBattleControllerMulti&) { return {}; }

// Scripts hand over a table by assigning to its property, which calls the setter with the rows;
// reading the property back goes to NoTable and gives an empty value. Scripts set IsInBattle to
// true before they first read Instance, because the controller is not made while it is false.
void RegisterController(TypeRegistry& types) {
  using Controller = HeroBattleControllerMulti;
  // Naming BattleController as the base ties this type to one from the core. Reading
  // AliveHeroViewList does work: it collects the views again, which also changes what the
  // controller's last collected list holds. Its lambda returns a value and not the reference that
  // the method gives. StopBattleForLua has an empty body, so calling it stops nothing; scripts
  // stop a battle through IsStopBattle.
  types.Class<Controller, BattleController>("MultiBattle.Core.HeroBattleControllerMulti")
      .StaticProperty("Instance", &Controller::Instance)
      .StaticProperty("IsInBattle", &Controller::IsInBattle, &Controller::SetIsInBattle)
      .Property("BattlePropertyConfig", &NoTable, &Controller::SetBattlePropertyConfig)
      .Property("BattlePropertyRangeConfig", &NoTable, &Controller::SetBattlePropertyRangeConfig)
      .Property("SkillConditonConfig", &NoTable, &Controller::SetSkillConditonConfig)
      .Property("GameConfig", &NoTable, &Controller::SetGameConfig)
      .Property("EnergyConfig", &NoTable, &Controller::SetEnergyConfig)
      .Property("UnitConfig", &NoTable, &Controller::SetUnitConfig)
      .Property("BuffGroupConfig", &NoTable, &Controller::SetBuffGroupConfig)
      .Property("SkilltargetConfig", &NoTable, &Controller::SetSkilltargetConfig)
      .Property("Presenter", &Controller::presenter)
      .Property("HeroMoveSpeed", &Controller::hero_move_speed)
      .Property("IsStopBattle", &Controller::is_stop_battle)
      .Property("DoRecordBattle", &Controller::do_record_battle)
      .Property("OnNextBattleTrigger", &Controller::on_next_battle_trigger)
      .Property("OnStopBattleCamera", &Controller::on_stop_battle_camera)
      .Property("AliveHeroViewList", [](Controller& battle) { return battle.AliveHeroViewList(); })
      .Property("CurWaveIndex", &Controller::CurWaveIndex)
      .Property("EnemyAllHeroModelList", &Controller::EnemyAllHeroModelList)
      .Method("CreateHeroes", &Controller::CreateHeroes)
      .Method("CreateUnitList", &Controller::CreateUnitList)
      .Method("CreateFetterSkills", &Controller::CreateFetterSkills)
      .Method("CreateMonsterFetterSkills", &Controller::CreateMonsterFetterSkills)
      .Method("GetFetterHero", &Controller::GetFetterHero)
      .Method("AddAtkHeroes", &Controller::AddAtkHeroes)
      .Method("AddEnemyHeros", &Controller::AddEnemyHeros)
      .Method("AddDefHeroes", &Controller::AddDefHeroes)
      .Method("HaveNextBattle", &Controller::HaveNextBattle)
      .Method("IsCurWaveEnemyAllDead", &Controller::IsCurWaveEnemyAllDead)
      .Method("StartMultiBattle", &Controller::StartMultiBattle)
      .Method("StartBattle", &Controller::StartBattle)
      .Method("Continue", &Controller::Continue)
      .Method("IsWaitNextBattle", &Controller::IsWaitNextBattle)
      .Method("ShowHeroTop", &Controller::ShowHeroTop)
      .Method("MultiBattleOver", &Controller::MultiBattleOver)
      .Method("BattleTimeOut", &Controller::BattleTimeOut)
      .Method("StopBattleForLua", &Controller::StopBattleForLua)
      .Method("IsInCatSkill", &Controller::IsInCatSkill)
      .Method("StartCloaking", &Controller::StartCloaking)
      .Method("StartCloakingFlash", &Controller::StartCloakingFlash)
      .Method("StopCloaking", &Controller::StopCloaking)
      .Method("GetAliveHeroCenterPos", &Controller::GetAliveHeroCenterPos)
      .Method("OnStateEnter", &Controller::OnStateEnter)
      .Method("BeginUseNormalSkill", &Controller::BeginUseNormalSkill)
      .Method("DisposeHeroViews", &Controller::DisposeHeroViews)
      .Method("Reset", &Controller::Reset)
      .Method("DestroyHeroOnExploreExit", &Controller::DestroyHeroOnExploreExit);
}

// InitBattleScene joins BundleName and AssetName into the path it loads, so both must be set
// before the call. The four facing fields hold their defaults until then, and marker 1 of a side
// overwrites that side's pair. A side without marker 1 keeps the values it had.
void RegisterLevel(TypeRegistry& types) {
  using Level = MultiBattleLevelManager;
  types.Class<Level, Component>("MultiBattle.MultiBattleLevelManager")
      .Field("RoomWidth", &Level::room_width)
      .Field("BundleName", &Level::bundle_name)
      .Field("AssetName", &Level::asset_name)
      .Field("ForwardL", &Level::forward_l)
      .Field("ForwardR", &Level::forward_r)
      .Field("RightL", &Level::right_l)
      .Field("RightR", &Level::right_r)
      .Field("BattleEvent", &Level::battle_event)
      .Method("InitBattleScene", &Level::InitBattleScene)
      .Method("GetStayPoint", &Level::GetStayPoint)
      .Method("GetMoveDest", &Level::GetMoveDest)
      .Method("GetCameraFocusPoint", &Level::GetCameraFocusPoint)
      .Method("GetCameraStayPoint", &Level::GetCameraStayPoint)
      .Method("GetCameraMoveRange", &Level::GetCameraMoveRange);
}

// Entries without a position are the core's types and only get an alias. HeroInfo, RunRecord and
// MoveRecord are separate C++ types derived from the core's, so that their positions can have the
// squad's bounds; they are described afresh. The names given to fields here also become the keys
// of the JSON that BattleRecord::ToString writes.
void RegisterRecord(TypeRegistry& types) {
  constexpr std::string_view ns = "MultiBattle.Core.";
  // Joins the prefix and a short name: "RunRecord" becomes "MultiBattle.Core.RunRecord".
  const auto name = [ns](std::string_view type) { return std::string(ns) + std::string(type); };
  auto hero_info = types.Record<HeroInfo>(name("HeroInfo"));
  // The shared describer lists the fields, and kSquadPositions passes in what differs for this
  // battle's positions. RunRecord and MoveRecord below follow the same pattern, so a change to the
  // squad's positions reaches all three.
  DescribeHeroInfo(hero_info, kSquadPositions);
  types.Alias<TextAction>(name("TextAction"));
  types.Alias<HPRecord>(name("HPRecord"));
  types.Alias<EnergyRecord>(name("EnergyRecord"));
  types.Alias<FearRecord>(name("FearRecord"));
  types.Alias<EffectTarget>(name("EffectTarget"));
  types.Alias<SkillRecord>(name("SkillRecord"));
  types.Alias<StunRecord>(name("StunRecord"));
  types.Alias<FrozenRecord>(name("FrozenRecord"));
  types.Alias<IdleRcord>(name("IdleRcord"));
  types.Alias<BunkerRecord>(name("BunkerRecord"));
  types.Alias<BuffRecord>(name("BuffRecord"));
  types.Alias<AnimatorRecord>(name("AnimatorRecord"));
  types.Alias<StopRecord>(name("StopRecord"));
  types.Alias<BattleLogInfo>(name("BattleLogInfo"));
  // This is a struct of the squad's own with three fields, not one derived from the core's, so it
  // is written out here. The limit at the end of the chain belongs to Time, which counts in
  // seconds.
  types.Record<EndSkillRecord>(name("EndSkillRecord"))
      .Field("HID", &EndSkillRecord::hid)
      .Field("SkillType", &EndSkillRecord::skill_type)
      .Field("Time", &EndSkillRecord::time)
      .Within(RecordSeconds());
  auto run = types.Record<RunRecord>(name("RunRecord"));
  DescribeRunRecord(run, kSquadPositions);
  auto move = types.Record<MoveRecord>(name("MoveRecord"));
  DescribeMoveRecord(move, kSquadPositions);
  auto record = types.Class<BattleRecord>(name("BattleRecord"));
  // The shared describer adds the event lists and hands back the description, so that the chain
  // can go on with the members particular to this record. The types of the listed entries are
  // registered above, before the record that holds them.
  DescribeEventLists(record)
      .Field("RecordType", &BattleRecord::record_type)
      .Method("AddHero", &BattleRecord::AddHero)
      .Method("ToString", &BattleRecord::ToString);
}

void RegisterTroops(TypeRegistry& types) {
  // Each state is paired with its script name by hand, so a new StateEnum value also needs a pair
  // here before scripts can name it.
  types.Enum<StateEnum>("MultiBattle.StateEnum", {{"None", StateEnum::None},
                                                  {"Follow", StateEnum::Follow},
                                                  {"Idle", StateEnum::Idle},
                                                  {"Move", StateEnum::Move},
                                                  {"Attack", StateEnum::Attack},
                                                  {"Patrol", StateEnum::Patrol}});
  // IsInvalid, IsFree, IsMoving, CurState and CloakingValue are bound to getters alone, so scripts
  // can read these but not assign them.
  types.Class<UnitEntity, Component>("MultiBattle.UnitEntity")
      .Property("BattleHID", &UnitEntity::battle_hid)
      .Property("IsInvalid", &UnitEntity::IsInvalid)
      .Property("IsFree", &UnitEntity::IsFree)
      .Property("IsMoving", &UnitEntity::IsMoving)
      .Property("CurState", &UnitEntity::CurState)
      .Property("CurPatrolDest", &UnitEntity::cur_patrol_dest)
      .Property("HavePatrolDest", &UnitEntity::have_patrol_dest)
      .Property("CloakingValue", &UnitEntity::CloakingValue);
  // Position is bound with a getter and a setter, so scripts can assign it; Forward and IsMoving
  // have a getter only.
  types.Class<MultiAgentTeam>("MultiBattle.MultiAgentTeam")
      .Property("IsShooting", &MultiAgentTeam::is_shooting)
      .Property("IsCatSkillRunning", &MultiAgentTeam::is_cat_skill_running)
      .Property("Position", &MultiAgentTeam::Position, &MultiAgentTeam::SetPosition)
      .Property("Forward", &MultiAgentTeam::Forward)
      .Property("IsMoving", &MultiAgentTeam::IsMoving)
      .Method("GetArmyList", &MultiAgentTeam::GetArmyList)
      .Method("InitPos", &MultiAgentTeam::InitPos)
      .Method("SetPatrolDest", &MultiAgentTeam::SetPatrolDest)
      .Method("ClearPatrolDest", &MultiAgentTeam::ClearPatrolDest)
      .Method("SetUnitFree", &MultiAgentTeam::SetUnitFree)
      .Method("OnArmyChange", &MultiAgentTeam::OnArmyChange)
      .Method("Show", &MultiAgentTeam::Show);
}

/// The squad battle's record, in place of the core's empty one.
Ref<BattleRecord> SquadRecorder(BattleUtilMulti&) { return &SquadBattleRecord(); }

}  // namespace

// The order matters for a reader who adds a type: the core comes first, because the aliases, the
// controller's base class and the record's entries all refer to its types. A new helper that
// builds on core types belongs after the includes.
void RegisterMultiBattleTypes(TypeRegistry& types) {
  types.Include(RegisterBattleCoreTypes);
  types.Include(RegisterSkillMultiTypes);
  RegisterVocabulary(types);
  RegisterMultiUnitTypes(types);
  RegisterRecord(types);
  // A live squad battle is never recorded: the scripts may call every hook, and the record stays empty.
  using Util = BattleUtilMulti;
  // Instance wraps the address of the one utility object in a Ref. BattleRecorder does not look at
  // the component it is read from: SquadRecorder returns the world's single squad record, so
  // repeated reads in one world give the same object.
  types.Class<Util, Component>("MultiBattle.Core.BattleUtilMulti")
      .StaticProperty("Instance", [] { return Ref<Util>(&Util::Instance()); })
      .Property("BattleRecorder", &SquadRecorder)
      .Method("GetBattleRecord", &Util::GetBattleRecord)
      .Method("AddHeroToRecord", &Util::AddHeroToRecord)
      .Method("RecordStunState", &Util::RecordStunState)
      .Method("RecordFrozenState", &Util::RecordFrozenState)
      .Method("RecordRunState", &Util::RecordRunState)
      .Method("RecordAnimatorState", &Util::RecordAnimatorState)
      .Method("RecordMoveState", &Util::RecordMoveState)
      .Method("RecordIdleState", &Util::RecordIdleState)
      .Method("RecordStopState", &Util::RecordStopState)
      .Method("RecordSkillState", &Util::RecordSkillState)
      .Method("RecordBuffState", &Util::RecordBuffState)
      .Method("RecordEndSkillState", &Util::RecordEndSkillState)
      .Method("AddBattleLog", &Util::AddBattleLog)
      .Method("LogBattleInfo", &Util::LogBattleInfo);
  RegisterController(types);
  RegisterLevel(types);
  RegisterTroops(types);
}

}  // namespace dusk::battle::multi
