/*
 * Scripts reach the replay through the names registered here: the state enum, the hero, the room,
 * the bunker tower and the controller. The helpers above the registration build domains, checks on
 * a script's argument that return an empty text to accept it or else the words of the refusal.
 * RegisterReplayTypes ties them to the arguments that carry target groups, positions and hero
 * entries. Most members are bound directly, and small lambdas adapt those whose C++ form is not
 * what a script should get.
 */
#include "battle/core/battle_record_types.h"
#include "battle/replay/replay_battle_controller.h"
#include "battle/replay/replay_room.h"
#include "battle/view/line/hero_view.h"
#include "engine/core/text.h"
#include "engine/core/types/describe.h"

namespace dusk::battle::replay {
namespace {

/// Effect index to battle hero ids, as a skill entry or a shot names them: each target has its effects made, so a
/// script names no more than a record may.
Domain TargetGroups() {
  return Domain::Where([](const Value& value) -> std::string {
    // A value that is not a table is passed over here, and so is a group that is not one; this
    // check judges sizes only.
    const auto* groups = value.If<Table>();
    if (!groups) return "";
    // Both limits are needed, as the effects grow with groups times targets: a cap on the groups
    // alone would still let one group be of any length.
    if (groups->Entries().size() > BattleRecord::kMostEffects) {
      return Format("must hold at most {0} groups of targets", BattleRecord::kMostEffects);
    }
    for (const auto& [index, targets] : groups->Entries()) {
      const auto* list = targets.If<Table>();
      if (list && list->Length() > BattleRecord::kMostTargets) {
        // The key of the group is put into the refusal, so that the script's author can find the
        // list that is too long. The first such group ends the check.
        return Format("must hold at most {0} targets in a group, got {1} in group {2}", BattleRecord::kMostTargets,
                      list->Length(), ToText(index));
      }
    }
    return "";
  });
}

/// The numbers of a position in a record, of which x and z are read.
size_t NumbersIn(const Value& position) {
  // A position may come as packed floats or as a table. Anything else counts as 2, which lets it
  // through the length check, so a caller that must refuse a missing position has to test for nil
  // itself, as HeroEntry does.
  if (const auto* floats = position.If<Floats>()) return floats->values.size();
  const auto* table = position.If<Table>();
  return table ? table->Length() : 2;
}

// One number gives "must hold x and z, got 1 numbers", while two or more give an empty text, which
// means nothing is wrong.
std::string WithXAndZ(size_t numbers) {
  return numbers < 2 ? Format("must hold x and z, got {0} numbers", numbers) : "";
}

/// A record position that a script gives.
Domain RecordPoint() {
  return Domain::Where([](const Value& value) {
    // The length is judged before the place, so a position that is too short is refused for its
    // length and its coordinates are not looked at.
    std::string wrong = WithXAndZ(NumbersIn(value));
    return wrong.empty() ? OutsideTheRoom(value, kLinePositions) : wrong;
  });
}

/// A hero's entry that a script gives: its walk ends at its position.
Domain HeroEntry() {
  return Domain::Where([](const Value& value) -> std::string {
    const auto* info = value.If<Table>();
    // An entry that is not a table is treated like one without Pos3: both leave the position nil.
    const Value position = info ? info->Get("Pos3") : Value();
    // Nil must count as 0 here, since NumbersIn would answer 2 for it and an entry without a
    // position would pass the length check.
    std::string wrong = WithXAndZ(position.IsNil() ? 0 : NumbersIn(position));
    // The room is tested only when the length was right, so the first complaint is the one
    // reported.
    if (wrong.empty()) wrong = OutsideTheRoom(position, kLinePositions);
    if (wrong.empty()) return "";
    // Said of the entry, which the refusal names: "heroInfo must hold x and z in its Pos3, got 0 numbers".
    const size_t got = wrong.rfind(", got ");
    // The words go in before the last ", got ", so that the count stays at the end of the
    // sentence. A refusal without that part gets them at its end.
    return wrong.insert(got == std::string::npos ? wrong.size() : got, " in its Pos3");
  });
}

}  // namespace

// An Argument call describes the Method just before it, and its index counts the C++ parameters
// from 0. A Property given one member function can only be read; given two, it is read through the
// first and written through the second. The quoted names are what scripts use, so changing one
// breaks the scripts that use it even though the C++ still builds.
void RegisterReplayTypes(TypeRegistry& types) {
  types.Include(RegisterLineViewTypes);

  types.Enum<ReplayState>("HeroBattle.Replay.ReplayState", {{"Idle", ReplayState::Idle},
                                                            {"Move", ReplayState::Move},
                                                            {"Stun", ReplayState::Stun},
                                                            {"Skill", ReplayState::Skill}});

  // The order of the calls matters for Init, which has two overloads: the HeroEntry check follows
  // the one that takes a HeroInfo, and would describe the one that takes a string if it were moved
  // below it. InitData takes the same entry and so repeats the check. CurHP, Energy, FearHP,
  // HeroFacing and EnableTop are written through setters, so a script's assignment runs the hero's
  // own code and does not just store a value. EnterSkillState has its targets as the second
  // parameter, hence index 1.
  types.Class<ReplayHero, Component, IHeroView>("HeroBattle.Replay.ReplayHero")
      .Property("OnStartMoveEnd", &ReplayHero::on_start_move_end)
      .Property("OnHeroDead", &ReplayHero::on_hero_dead)
      .Property("OnHPChanged", &ReplayHero::on_hp_changed)
      .Property("OnEnergyChanged", &ReplayHero::on_energy_changed)
      .Property("OnFearHPChanged", &ReplayHero::on_fear_hp_changed)
      .Property("OnCastSkill", &ReplayHero::on_cast_skill)
      .Property("HeroTop", &ReplayHero::HeroTop)
      .Property("hpBarTarget", &ReplayHero::HpBarTarget)
      .Property("HeroType", &ReplayHero::hero_type)
      .Property("HeroStar", &ReplayHero::hero_star)
      .Property("ModleName", &ReplayHero::modle_name)
      .Property("UnitType", &ReplayHero::unit_type)
      .Property("Level", &ReplayHero::level)
      .Property("BattleHID", &ReplayHero::battle_hid)
      .Property("StartMoveEnd", &ReplayHero::start_move_end)
      .Property("IsDead", &ReplayHero::is_dead)
      .Property("IsInStun", &ReplayHero::is_in_stun)
      .Property("MaxUnitCount", &ReplayHero::max_unit_count)
      .Property("MaxHP", &ReplayHero::max_hp)
      .Property("LastHP", &ReplayHero::last_hp)
      .Property("MaxEnergy", &ReplayHero::max_energy)
      .Property("MoveSpeed", &ReplayHero::move_speed)
      .Property("GlobalEffectRoot", &ReplayHero::global_effect_root)
      .Property("PosOffset", &ReplayHero::pos_offset)
      .Property("loadedModelNames", &ReplayHero::loaded_modle_names)
      .Property("BundleName", &ReplayHero::BundleName)
      .Property("ValidMaxHP", &ReplayHero::ValidMaxHP)
      .Property("IsAtkCamp", &ReplayHero::IsAtkCamp)
      .Property("CurHP", &ReplayHero::CurHP, &ReplayHero::SetCurHP)
      .Property("Energy", &ReplayHero::Energy, &ReplayHero::SetEnergy)
      .Property("FearHP", &ReplayHero::FearHP, &ReplayHero::SetFearHP)
      .Property("HeroFacing", &ReplayHero::Facing, &ReplayHero::SetHeroFacing)
      .Property("EnableTop", &ReplayHero::EnableTop, &ReplayHero::SetEnableTop)
      .Property("Animator", &ReplayHero::GetAnimator)
      .Property("BuffList", &ReplayHero::BuffList)
      .Property("ActionList", &ReplayHero::ActionList)
      .Property("BuffActionList", &ReplayHero::BuffActionList)
      .Property("TextActionList", &ReplayHero::TextActionList)
      .Property("KnownSkillTypes", &ReplayHero::KnownSkillTypes)
      .Method("Init", Overload<const HeroInfo&, const Ref<Transform>&, const Ref<Transform>&, const std::string&>(
                          &ReplayHero::Init))
      .Argument(0, "heroInfo", HeroEntry())
      .Method("Init", Overload<const std::string&>(&ReplayHero::Init))
      .Method("InitData", &ReplayHero::InitData)
      .Argument(0, "heroInfo", HeroEntry())
      .Method("LoadHeroTop", &ReplayHero::LoadHeroTop)
      .Method("GetAnimator", &ReplayHero::GetAnimator)
      .Method("GetBundleName", &ReplayHero::GetBundleName)
      .Method("FindBone", &ReplayHero::FindBone)
      .Method("GetHeroTransform", &ReplayHero::GetHeroTransform)
      .Method("EnterIdleState", &ReplayHero::EnterIdleState)
      .Method("EnterStunState", &ReplayHero::EnterStunState)
      .Method("EnterMoveState", &ReplayHero::EnterMoveState)
      .Argument(0, "targetPos", RecordPoint())
      .Method("DoMove", &ReplayHero::DoMove)
      .Argument(0, "targetPos", RecordPoint())
      .Method("PlayAnimator", &ReplayHero::PlayAnimator)
      .Method("EnterSkillState", &ReplayHero::EnterSkillState)
      .Argument(1, "targetsMap", TargetGroups())
      .Method("AdjustFacingByTarget", &ReplayHero::AdjustFacingByTarget)
      .Method("StopCasterActions", &ReplayHero::StopCasterActions)
      .Method("CheckEndSkill", &ReplayHero::CheckEndSkill)
      .Method("CheckBuffActionList", &ReplayHero::CheckBuffActionList)
      .Method("ShowDamageText", &ReplayHero::ShowDamageText)
      .Argument(0, "dmage", FloatingText())
      .Argument(1, "actionType", DamageTypes())
      .Method("AddBuff", &ReplayHero::AddBuff)
      .Method("RemoveBuff", &ReplayHero::RemoveBuff)
      .Method("TryRemoveBuff", &ReplayHero::TryRemoveBuff)
      .Method("IsStun", &ReplayHero::IsStun)
      .Method("DoCastSkill", &ReplayHero::DoCastSkill)
      .Method("DoHeroDead", &ReplayHero::DoHeroDead)
      .Method("Dispose", &ReplayHero::Dispose)
      .Method("FetterHeroDispose", &ReplayHero::FetterHeroDispose);

  // The three points are getters without setters, so a script can read but not replace them. They
  // are looked up in the room that is shown, so a script should ask again after CreateRoomObj or
  // RecycleRoomObj and not rely on a point it got earlier.
  types.Class<RoomReplay, Component>("HeroBattle.Replay.RoomReplay")
      .Field("BundleName", &RoomReplay::bundle_name)
      .Field("AssetName", &RoomReplay::asset_name)
      .Property("RoomObj", &RoomReplay::room_obj)
      .Property("HeroCenterPoint", &RoomReplay::HeroCenterPoint)
      .Property("CameraStartPoint", &RoomReplay::CameraStartPoint)
      .Property("CameraPoint", &RoomReplay::CameraPoint)
      .Method("CreateRoomObj", &RoomReplay::CreateRoomObj)
      .Method("RecycleRoomObj", &RoomReplay::RecycleRoomObj)
      .Method("GetReplayBunker", &RoomReplay::GetReplayBunker);

  // EnterSkillState takes the targets as its first parameter, hence index 0 where the hero has 1;
  // the limits on groups and targets are the same for both. Of the members that come from
  // IHeroView, none is listed in this registration, unlike in the hero's.
  types.Class<ReplayBunker, Component, IHeroView>("HeroBattle.Replay.ReplayBunker")
      .Property("IsDead", &ReplayBunker::is_dead)
      .Property("GlobalEffectRoot", &ReplayBunker::global_effect_root)
      .Property("IsAtkCamp", &ReplayBunker::IsAtkCamp)
      .Property("ActionList", &ReplayBunker::ActionList)
      .Method("Init", &ReplayBunker::Init)
      .Method("LoadSKillActionViewConfigs", &ReplayBunker::LoadSKillActionViewConfigs)
      .Method("EnterSkillState", &ReplayBunker::EnterSkillState)
      .Argument(0, "targetsMap", TargetGroups())
      .Method("StopCasterActions", &ReplayBunker::StopCasterActions)
      .Method("Dispose", &ReplayBunker::Dispose);

  using Controller = ReplayBattleController;
  // StartReplay is registered twice under one name, each time with its overload spelled out,
  // because the address of an overloaded method is ambiguous without it. DoReplayEnd is bound to
  // StartReplayEnd, so a search for the script name finds no C++ method of that name here. The
  // UnitConfigMap getter returns its map by value, and the setter replaces the controller's whole
  // map with the one given.
  types.Class<Controller, Component>("HeroBattle.Replay.ReplayBattleController")
      .StaticProperty("Instance", &Controller::Instance)
      .StaticProperty("SceneBattleReplayRoot", &Controller::SceneBattleReplayRoot)
      .StaticProperty("AttackFetterHID", &Controller::kAttackFetterHID)
      .StaticProperty("DefendFetterHID", &Controller::kDefendFetterHID)
      .Method("StartReplay", Overload<const std::string&, int64_t, bool>(&Controller::StartReplay))
      .Method("StartReplay", Overload<const std::string&>(&Controller::StartReplay))
      .Method("DoReplay", Overload<const std::string&, int64_t>(&Controller::DoReplay))
      .Static("DeCompressRecord", &Controller::DeCompressRecord)
      .Method("RestartReplay", &Controller::RestartReplay)
      .Method("Reset", &Controller::Reset)
      .Property("UnitConfig", &Controller::UnitConfig, &Controller::SetUnitConfig)
      .Method("GetUnitsType",
              [](Controller& controller, int type) {
                // The optional becomes two results, found and value. A type that is not found
                // gives false and 0, while a found value of 0 gives true and 0, so a script has to
                // look at the flag and not at the number.
                const std::optional<int> found = controller.GetUnitsType(type);
                return std::tuple(found.has_value(), found.value_or(0));
              })
      .Method("GetHeroViewByHID", &Controller::GetHeroViewByHID)
      .Method("CreateFetterHero", &Controller::CreateFetterHero)
      .Method("ShowSkillMask", &Controller::ShowSkillMask)
      .Method("HideSkillMask", &Controller::HideSkillMask)
      .Method("GetBattleSoundTag", &Controller::GetBattleSoundTag)
      .Method("CheckReplayEnd", &Controller::CheckReplayEnd)
      .Method("DoReplayEnd", &Controller::StartReplayEnd)
      .Method("OnHeroDead", &Controller::OnHeroDead)
      .Property("createdHeroList", &Controller::created_hero_list)
      .Property("AtkHeroList", &Controller::atk_hero_list)
      .Property("DefHeroList", &Controller::def_hero_list)
      .Property("cameraTransform", &Controller::camera_transform)
      .Property("_heroTopUI", &Controller::hero_top_ui)
      .Property("SkillMask", &Controller::skill_mask)
      .Property("ReplayTime", &Controller::replay_time)
      .Property("ReplayStarted", &Controller::replay_started)
      .Property("IsReplayEnd", &Controller::is_replay_end)
      .Property("CameraMoveEnd", &Controller::camera_move_end)
      .Property("SelfIsAttacker", &Controller::self_is_attacker)
      .Property(
          "UnitConfigMap", [](Controller& controller) { return controller.UnitConfigMap(); },
          [](Controller& controller, ConfigMap<UnitConfigItem> map) { controller.UnitConfigMap() = std::move(map); })
      .Property("BattleCenterPos", &Controller::battle_center_pos)
      .Property("BattleCenterOutPos", &Controller::battle_center_out_pos)
      .Property("BattleCenterIntPos", &Controller::battle_center_int_pos)
      .Property("RecordReplayCurIndex",
                [](Controller& controller) {
                  // The script gets a copy of the cursors as they stand now: changing the list
                  // does not move the replay, and a list kept from earlier does not follow it.
                  const auto& cursors = controller.record_replay_cur_index;
                  return std::vector<int>(cursors.begin(), cursors.end());
                })
      .Property("RecordReplayListEnd",
                [](Controller& controller) {
                  // A copy as well, in the same order as the controller's own flags, so an entry
                  // must be read again to see a list reach its end.
                  const auto& ends = controller.record_replay_list_end;
                  return std::vector<bool>(ends.begin(), ends.end());
                })
      .Property("Record",
                [](Controller& controller) -> std::optional<BattleRecord> {
                  // Without a record the script gets an empty value. Otherwise each read copies
                  // the whole record, so a script that needs several parts of it should read the
                  // property once and keep the result.
                  const BattleRecord* record = controller.Record();
                  return record ? std::optional(*record) : std::nullopt;
                })
      .Property("BunkerTower", &Controller::BunkerTower)
      .Property("Room", &Controller::Room)
      .Property("OnReplayEnd", &Controller::on_replay_end)
      .Property("OnMoveEnd", &Controller::on_move_end);
}

}  // namespace dusk::battle::replay
