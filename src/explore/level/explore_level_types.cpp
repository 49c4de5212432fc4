/*
 * Describes the exploration types to the registry: enumerations and records, rooms, the level with
 * its extras, and the camera. Each description ties a quoted name to a C++ member, with a domain
 * where its values have limits. `RegisterExploreLevelTypes` is the one way in, and takes in the
 * animation and battle types before running the four describing functions in order. No state is
 * kept here; everything goes into the registry that is passed in.
 */
#include <limits>

#include "app/animation/animation_api.h"
#include "battle/line/hero_battle_controller.h"
#include "engine/animation/sequence/sequence_director.h"
#include "engine/core/types/describe.h"
#include "engine/input/gestures.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "explore/level/ex_resources.h"
#include "explore/level/explore_level.h"
#include "explore/level/explore_scene_camera.h"
#include "explore/level/level_manager.h"
#include "explore/level/room_battle.h"
#include "explore/level/room_elevator.h"

namespace dusk::explore {
namespace {

// Plain values come before the classes that hold them: `ExResource`, for one, is the element of
// the list's `exSources`. `Dijkstra` and `Node` are not described here, just their edge record and
// node state.
void DescribeRecords(TypeRegistry& types) {
  // Values are taken from the C++ enumerators, so renumbering those needs no change here. A new
  // enumerator does need its own pair, or it has no name in the registry.
  types.Enum<EnterRoomState>("Explore.EnterRoomState", {{"None", EnterRoomState::None},
                                                        {"Destination", EnterRoomState::Destination},
                                                        {"EnterElevator", EnterRoomState::EnterElevator},
                                                        {"LeaveElevator", EnterRoomState::LeaveElevator},
                                                        {"Transfer", EnterRoomState::Transfer},
                                                        {"Cloaking", EnterRoomState::Cloaking}});
  types.Enum<EventTriggerType>("Explore.EventTriggerType", {{"OnEnter", EventTriggerType::OnEnter},
                                                            {"OnArrived", EventTriggerType::OnArrived},
                                                            {"OnClick", EventTriggerType::OnClick}});
  // Names count within their own enumeration: "Transfer" is here and in `EnterRoomState` too, and
  // the two have nothing to do with each other.
  types.Enum<EventCategory>("Explore.EventCategory", {{"NormalItems", EventCategory::NormalItems},
                                                      {"UsableItems", EventCategory::UsableItems},
                                                      {"Question", EventCategory::Question},
                                                      {"Gacha", EventCategory::Gacha},
                                                      {"Transfer", EventCategory::Transfer},
                                                      {"Trap", EventCategory::Trap},
                                                      {"Shop", EventCategory::Shop},
                                                      {"GuideNPC", EventCategory::GuideNPC},
                                                      {"BattleBuff", EventCategory::BattleBuff},
                                                      {"Battle", EventCategory::Battle},
                                                      {"Talking", EventCategory::Talking},
                                                      {"Conquer", EventCategory::Conquer},
                                                      {"Guide", EventCategory::Guide},
                                                      {"Chest", EventCategory::Chest}});
  types.Enum<MatModifyEnum>(
      "Explore.MatModifyEnum",
      {{"COLOR", MatModifyEnum::COLOR}, {"FLOAT", MatModifyEnum::FLOAT}, {"INT", MatModifyEnum::INT}});
  // In the path search a node waits until it is first reached, is open while queued, and is closed
  // once its connections have been walked. Close is not final: a cheaper way opens the node again.
  types.Enum<NodeState>("Explore.NodeState",
                        {{"Wait", NodeState::Wait}, {"Open", NodeState::Open}, {"Close", NodeState::Close}});
  // The quoted names are exact, capitals included: "RootName" stands beside "bundleName". Bundle
  // and asset are joined with a slash to name what is spawned, so "props" and "lamp" ask for
  // "props/lamp". `pos` is in the world, but `scale` and `rotation` are relative to the parent.
  types.Record<ExResource>("Explore.ExResource")
      .Field("RootName", &ExResource::root_name)
      .Field("bundleName", &ExResource::bundle_name)
      .Field("assetName", &ExResource::asset_name)
      .Field("pos", &ExResource::pos)
      .Field("scale", &ExResource::scale)
      .Field("rotation", &ExResource::rotation)
      .Field("active", &ExResource::active);
  // One record is one direction. A doorway that can be walked both ways takes two of them, and
  // each carries its own lock flags and weight.
  types.Record<Edge>("Explore.Edge")
      .Field("Start", &Edge::start)
      .Field("End", &Edge::end)
      .Field("Weight", &Edge::weight)
      .Field("IsDoorLocked", &Edge::is_door_locked)
      .Field("IsRoomUnlocked", &Edge::is_room_unlocked);
}

void DescribeRooms(TypeRegistry& types) {
  // The quoted name keeps its leading underscore while the member has none. The two spellings are
  // independent, so renaming the member in C++ must leave the string as it is.
  types.Class<Door, Component>("Explore.Door")
      .Field("_isLocked", &Door::is_locked)
      .Property("IsOpen", &Door::is_open)
      .Field("openAnim", &Door::open_anim)
      .Field("resetAnim", &Door::reset_anim)
      .Method("PlayOpenDoor", &Door::PlayOpenDoor);
  types.Class<RoomOffset, Component>("Explore.RoomOffset").Field("ZOffset", &RoomOffset::z_offset);
  // There is a value field for each kind in `MatModifyEnum`: a color, a float and an int.
  types.Class<HeroMatModify, Component>("Explore.HeroMatModify")
      .Field("ModifyEnum", &HeroMatModify::modify_enum)
      .Field("MatKey", &HeroMatModify::mat_key)
      .Field("ColorValue", &HeroMatModify::color_value)
      .Field("FloatValue", &HeroMatModify::float_value)
      .Field("IntValue", &HeroMatModify::int_value);

  // `Within` bounds the field named just before it, and `Argument` belongs to the method before
  // it, so a line put in between would move the limit to another member. The highest floor is
  // (2147483647 - 99) / 100 = 21474835; with slot 99 its id is 2147483599, which still fits an
  // int, while one floor more would overflow. "canBreakPath" is the bare member, but
  // "CanBreakPath" goes through the getter and setter: the two differ by one capital, and writing
  // the first skips whatever the setter does. `InitRoom` takes its config domain from `RoomBattle`
  // even though it is declared on the base.
  types
      .Class<RoomBase, Component>("Explore.RoomBase")
      // A floor holds slots 0 to 99, and a room spans one to three of them: wider or negative widths would price
      // the path search's steps below nothing. A room's id, floor × 100 + slot, stays a whole number.
      .Field("F", &RoomBase::f)
      .Within(Domain::Range(0, (std::numeric_limits<int>::max() - 99) / 100))
      .Field("NumIndex", &RoomBase::num_index)
      .Within(Domain::Range(0, 99))
      .Field("RoomWidth", &RoomBase::room_width)
      .Field("EventList", &RoomBase::event_list)
      .Property("MaskTrans", &RoomBase::mask_trans)
      .Property("SelectedTrans", &RoomBase::selected_trans)
      .Property("EffectMaskTrans", &RoomBase::effect_mask_trans)
      .Property("DarkMaskTrans", &RoomBase::dark_mask_trans)
      .Property("MaskBlockTrans", &RoomBase::mask_block_trans)
      .Property("LeftDoor", &RoomBase::left_door)
      .Property("RightDoor", &RoomBase::right_door)
      .Property("StayPoints", &RoomBase::stay_points)
      .Property("LevelManager", &RoomBase::Level)
      .Property("ConnectedRoomList", &RoomBase::connected_room_list)
      .Field("canBreakPath", &RoomBase::can_break_path)
      .Property("CanBreakPath", &RoomBase::CanBreakPath, &RoomBase::SetCanBreakPath)
      .Property("RoomEventArg", &RoomBase::room_event_arg)
      .Field("Height", &RoomBase::height)
      .Within(Domain::AtLeast(1))
      .Field("IsEntry", &RoomBase::is_entry)
      .Field("IsDoorOpened", &RoomBase::is_door_opened)
      .Field("IsDoorLock", &RoomBase::is_door_lock)
      .Field("IsDarkRoom", &RoomBase::is_dark_room)
      .Property("IsUnlocked", &RoomBase::IsUnlocked, &RoomBase::SetIsUnlocked)
      .Property("IsFinishTasks", &RoomBase::IsFinishTasks, &RoomBase::SetIsFinishTasks)
      .Property("CanBreak", &RoomBase::CanBreak, &RoomBase::SetCanBreak)
      .Property("IsBlock", &RoomBase::is_block)
      .Field("bundleName", &RoomBase::bundle_name)
      .Field("assetName", &RoomBase::asset_name)
      .Property("RoomObj", &RoomBase::room_obj)
      .Property("RoomID", &RoomBase::RoomID)
      .Property("Width", &RoomBase::Width)
      .Method("GetRightDoor", &RoomBase::GetRightDoor)
      .Method("CreateRoomObj", &RoomBase::CreateRoomObj)
      .Method("ToString", &RoomBase::ToString)
      .Method("InitRoom", &RoomBase::InitRoom)
      .Argument(0, "config", RoomBattle::Waves())
      .Method("ShowRoomBlock", &RoomBase::ShowRoomBlock)
      .Method("ShowArroundBlockRooms", &RoomBase::ShowArroundBlockRooms)
      .Method("UnlockArroundRooms", &RoomBase::UnlockArroundRooms)
      .Method("ShowDarkMask", &RoomBase::ShowDarkMask)
      .Method("ClearDarkMark", &RoomBase::ClearDarkMark)
      .Method("OnEnter", &RoomBase::OnEnter)
      .Method("PosIsInRoom", &RoomBase::PosIsInRoom)
      .Method("OnArrived", &RoomBase::OnArrived)
      .Method("RecycleRoomObj", &RoomBase::RecycleRoomObj)
      .Method("ContainsEvent", &RoomBase::ContainsEvent);
  // This and the next type add no members of their own. Naming `RoomBase` as the base is what ties
  // them to everything described above, so a member shared by all rooms belongs there.
  types.Class<RoomNormal, RoomBase>("Explore.RoomNormal");
  types.Class<EmptyDefaultRoom, RoomBase>("Explore.EmptyDefaultRoom");
  // Waves count from 0, so a battle of three runs through 0, 1 and 2, and -1 falls outside the
  // domain. The base's members are not repeated here.
  types.Class<RoomBattle, RoomBase>("Explore.RoomBattle")
      .Property("HeroViewList", &RoomBattle::hero_view_list)
      .Property("FetterViewDic", &RoomBattle::fetter_view_dic)
      .Property("FormationConfigs", &RoomBattle::formation_configs)
      // An index into the waves, from the first.
      .Property("BattleWaveCount", &RoomBattle::battle_wave_count)
      .Within(Domain::AtLeast(0))
      .Property("MaxBattleWaveCount", &RoomBattle::max_battle_wave_count)
      .Property("HasMonster", &RoomBattle::has_monster)
      .Method("MonsterEscapeToDoor", &RoomBattle::MonsterEscapeToDoor)
      .Method("StartBattle", &RoomBattle::StartBattle)
      .Method("BattleOverCallBack", &RoomBattle::BattleOverCallBack)
      .Argument(0, "result", Domain());  // Named; its enumeration bounds it, as any other number would count as a win.
  // `kInOutScale` is a constant and not a function, so a small lambda serves as its getter. No
  // setter is given with it.
  types.Class<RoomElevator, RoomBase>("Explore.RoomElevator")
      .StaticProperty("InOutScale", [] { return RoomElevator::kInOutScale; })
      .Property("ConnectedElevatorRooms", &RoomElevator::connected_elevator_rooms)
      .Property("EnterPoint", &RoomElevator::enter_point)
      .Property("OpenTimeLine", &RoomElevator::open_time_line)
      .Property("CloseTimeLine", &RoomElevator::close_time_line);
}

void DescribeLevel(TypeRegistry& types) {
  using Level = LevelManager;
  // Arguments count from 0: the config of `InitRooms` is its second parameter, and has the same
  // domain as the one of `RoomBase::InitRoom`, so a change to the waves' limits reaches both.
  // `PosXMaxRange` and `ParsePos2Key` belong to the class and need no level object. Odd spellings
  // such as "FindNeraByNoDoorRoom" are part of the registered name, and correcting one here would
  // break every use of it by that name.
  types.Class<Level, Component>("Explore.LevelManager")
      .Property("RoomList", &Level::RoomList)
      .StaticProperty("PosXMaxRange", &Level::PosXMaxRange, &Level::SetPosXMaxRange)
      .Property("CenterZ", &Level::center_z)
      .Property("SceneCamera", &Level::scene_camera)
      .Property("OnArrivedRoom", &Level::on_arrived_room)
      .Static("ParsePos2Key", &Level::ParsePos2Key)
      .Method("CheckStageEventGroupId", &Level::CheckStageEventGroupId)
      .Argument(0, "groupId", Level::EventGroups())
      .Method("InitRooms", &Level::InitRooms)
      .Argument(1, "config", RoomBattle::Waves())
      .Method("FindRoomByEventID", &Level::FindRoomByEventID)
      .Method("SetRoomEventArg", &Level::SetRoomEventArg)
      .Method("InitRoomPos", &Level::InitRoomPos)
      .Method("SetHeroStayPosIndex", &Level::SetHeroStayPosIndex)
      .Method("OnRoomDoorUnlock", &Level::OnRoomDoorUnlock)
      .Method("OnRoomUnlock", &Level::OnRoomUnlock)
      .Method("InitDijkstra", &Level::InitDijkstra)
      .Method("FindTargetPath", &Level::FindTargetPath)
      .Method("FindEntryRoom", &Level::FindEntryRoom)
      .Method("FindRoom", &Level::FindRoom)
      .Method("SetBattleEnv", &Level::SetBattleEnv)
      .Method("ResetBattleEnv", &Level::ResetBattleEnv)
      .Method("FindNeraByNoDoorRoom", &Level::FindNeraByNoDoorRoom)
      .Method("FindNearByRoom", &Level::FindNearByRoom)
      .Method("FindConnectedElevatorRooms", &Level::FindConnectedElevatorRooms)
      .Method("HasLockRoom", &Level::HasLockRoom)
      .Method("OnRoomCreateObjEnd", &Level::OnRoomCreateObjEnd)
      .Method("RecycleRoomObj", &Level::RecycleRoomObj)
      .Method("GetRoomCnt", &Level::GetRoomCnt)
      .Method("GetArrivedRoomCnt", &Level::GetArrivedRoomCnt);

  // The limit is there because enabling the list spawns all of its sources in one frame: 256 are
  // within it, 257 are not. "objCreated" is the flag that `OnEnable` tests. Recycling leaves it
  // true, so it has to be cleared before the same list will spawn again on being enabled.
  types.Class<ExResourceList, Component>("Explore.ExResourceList")
      .Field("exSources", &ExResourceList::ex_sources)
      .Within(Domain::ListOfAtMost(ExResourceList::kMostSources))
      .Property("objCreated", &ExResourceList::obj_created)
      .Property("createdObjList", &ExResourceList::created_obj_list)
      .Property("exSourceObjs", &ExResourceList::ex_source_objs)
      .Method("CreateSceneObjectByResourceData", &ExResourceList::CreateSceneObjectByResourceData)
      .Method("RecordCreatedObj", &ExResourceList::RecordCreatedObj)
      .Method("RecycleSceneObjects", &ExResourceList::RecycleSceneObjects);
  // "assetName", "bundleName" and "active" are spelled as in `ExResource`, and `GetPath` supplies
  // what goes into its "RootName". Keep the names alike when either one changes.
  types.Class<ExResourceTag, Component>("Explore.ExResourceTag")
      .Field("assetName", &ExResourceTag::asset_name)
      .Field("bundleName", &ExResourceTag::bundle_name)
      .Field("active", &ExResourceTag::active)
      .Method("GetPath", &ExResourceTag::GetPath);
  // The entries are strings, so listing an asset here does not by itself load it or keep it
  // loaded.
  types.Class<RoomResourceList, Component>("Explore.RoomResourceList").Field("objects", &RoomResourceList::objects);
  // This one is registered under "TimeLine", unlike its neighbours, and is not found by an
  // "Explore" name. Its target is a weak reference, which does not keep the transform alive.
  types.Class<CameraFollow, Component>("TimeLine.CameraFollow").Field("followPos", &CameraFollow::follow_pos);
}

void DescribeCamera(TypeRegistry& types) {
  using Cam = ExploreSceneCamera;
  // The right and left distances are plain fields, while the top and down ones are read through
  // functions and have no setter here. `RecordDistance` has both a getter and a setter, so writing
  // it runs `SetRecordDistance`. "ScaleSpped" and "CameraToptDistance" are registered just as
  // spelled.
  types.Class<Cam, Component>("Explore.ExploreSceneCamera")
      .StaticProperty("Instance", &Cam::Instance)
      .Field("TwoFingerMoveGesture", &Cam::two_finger_move_gesture)
      .Field("ManipulationGesture", &Cam::manipulation_gesture)
      .Field("TapGesture", &Cam::tap_gesture)
      .Field("catSkillMask", &Cam::cat_skill_mask)
      .Field("MoveSpeed", &Cam::move_speed)
      .Property("MoveSpeedScale", &Cam::move_speed_scale)
      .Field("ScaleSpped", &Cam::scale_spped)
      .Field("MinDistance", &Cam::min_distance)
      .Field("MaxDistance", &Cam::max_distance)
      .Field("BattleDistance", &Cam::battle_distance)
      .Property("RecordDistance", &Cam::RecordDistance, &Cam::SetRecordDistance)
      .Property("ClickObjCallBack", &Cam::click_obj_call_back)
      .Property("OnTouchCallBack", &Cam::on_touch_call_back)
      .Property("EnableOperate", &Cam::enable_operate)
      .Field("CameraRightDistance", &Cam::camera_right_distance)
      .Field("CameraLeftDistance", &Cam::camera_left_distance)
      .Property("DistanceOffset", &Cam::DistanceOffset)
      .Property("CameraToptDistance", &Cam::CameraToptDistance)
      .Property("CameraDownDistance", &Cam::CameraDownDistance)
      .Method("GetPercent", &Cam::GetPercent)
      .Method("ClampCameraX", &Cam::ClampCameraX)
      .Method("ClampCameraY", &Cam::ClampCameraY)
      .Method("InitPos", &Cam::InitPos)
      .Method("SetCameraRange", &Cam::SetCameraRange)
      .Method("FocusOn", &Cam::FocusOn)
      .Method("FocusOff", &Cam::FocusOff)
      .Method("GuideFocus", &Cam::GuideFocus)
      .Method("RaycastAllObject", &Cam::RaycastAllObject);
  // "BattleDistance" is also a field of the camera. They are separate members of separate classes,
  // and setting one through the registry does not by itself change the other.
  types.Class<FogSetter, Component>("Explore.FogSetter")
      .Field("fog", &FogSetter::fog)
      .Field("fogColor", &FogSetter::fog_color)
      .Field("fogMode", &FogSetter::fog_mode)
      .Field("fogDensity", &FogSetter::fog_density)
      .Field("fogEndDistance", &FogSetter::fog_end_distance)
      .Field("fogStartDistance", &FogSetter::fog_start_distance)
      .Field("Fov", &FogSetter::fov)
      .Field("BattleDistance", &FogSetter::battle_distance)
      .Field("FocusOffDistance", &FogSetter::focus_off_distance);
}

}  // namespace

// The describing functions are local to this file, so a new one has no effect until it is called
// from here. Records go in before the rooms and the level, and within the rooms `RoomBase` goes in
// before the types derived from it; keep that order when adding to them.
void RegisterExploreLevelTypes(TypeRegistry& types) {
  types.Include(RegisterAnimationServiceTypes);
  types.Include(battle::RegisterLineBattleTypes);
  DescribeRecords(types);
  DescribeRooms(types);
  DescribeLevel(types);
  DescribeCamera(types);
}

}  // namespace dusk::explore
