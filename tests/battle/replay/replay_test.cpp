/*
 * Drives ReplayBattleController from scripts and checks what heroes, tower, room, mask and camera
 * do. The fixture writes small assets, builds the scene and loads script helpers; a test then
 * plays a record given as a table, steps time and compares. A replay first walks its heroes in
 * while the camera glides, then starts the clock, applies the entries whose time has passed, and
 * reports its end about two seconds after it is reached. Many tests break into that course with a
 * reset, a restart or a handler that calls back, and check that nothing of the old replay lives
 * on.
 */
#include "battle/replay/replay_battle_controller.h"

#include "app/animation/animation_system.h"
#include "battle/battle_test.h"
#include "battle/line/battle_util.h"
#include "battle/replay/replay_room.h"
#include "engine/core/system/codec.h"
#include "engine/core/text.h"
#include "engine/core/types/json.h"
#include "engine/core/types/type_info.h"
#include "engine/ui/toolkit/widget_package.h"

namespace dusk::battle::replay {
namespace {

// Hit refers to the child Chest by name, so renaming the child means changing the reference too.
constexpr std::string_view kModel = R"({"name": "Knight", "components": [
  {"type": "HeroBoneBinder", "Hit": {"$ref": "Chest", "component": "Transform"}},
  {"type": "Animator", "Controller": {"$type": "AnimatorController",
    "States": {"idle": {}, "run": {}, "stun": {}, "die": {}, "attack": {}},
    "Transitions": [{"to": "stun", "trigger": "IsToStun"}, {"to": "idle", "trigger": "IsToIdle"}]}}],
  "children": [{"name": "Chest", "position": [0, 1, 0]}]})";

// The battle area stands at x = 100, the camera glides from x = 90 to x = 110.
constexpr std::string_view kRoom = R"({"name": "Room", "children": [
  {"name": "BattleArea", "position": [100, 0, 0]}, {"name": "CameraStartPoint", "position": [90, 5, -10]},
  {"name": "CameraPoint", "position": [110, 5, -10]}, {"name": "Tower", "position": [112, 0, 0]}]})";

// The buff controller has five pages, for none to four icons. Of the icons themselves only Buff1
// and Buff4 are here, the two whose Url a test reads.
constexpr std::string_view kPanels = R"({"components": {
  "Icon": {"children": [{"is": "loader", "name": "BuffIconLoader"}]},
  "Top": {"controllers": {"buff": ["0", "1", "2", "3", "4"], "PBar": ["enemy", "self"]}, "children": [
    {"is": "progress", "name": "EnergyPBar"}, {"is": "progress", "name": "HPRedPBar"},
    {"is": "progress", "name": "HPPBar"}, {"is": "progress", "name": "HPCutBar"}, {"is": "progress", "name": "HPCutBar2"},
    {"name": "UnitTypeIcon", "controllers": {"type": ["a", "b", "c"]}},
    {"is": "Icon", "name": "Buff1"}, {"is": "Icon", "name": "Buff4"}]}}})";

// `play(record)` starts a record given as a table; heroes are made by `hero(id, x)`; `walk_in()` waits for the clock.
constexpr std::string_view kReplayHelpers = R"(
  SceneManager = SceneManager or {}
  SceneManager.GetHeroStarConfig = function(type) return {STR_MOD = "Knight", INT_MOVE_SPEED = 400} end
  SceneManager.GetSkillConfig = function(type) return {STR_BUFF_URL = "icon" .. type} end
  replay = Native.ReplayBattleController.Instance
  moved = 0
  replay.OnMoveEnd:Add(function() moved = moved + 1 end)
  ended = 0
  replay.OnReplayEnd:Add(function() ended = ended + 1 end)
  -- Keeps a replay playing.
  later = {HID = 101, Time = 100}
  function hero(id, x, hp) return {HeroId = id, Type = 1, HP = hp or 1000, UnitType = 5, Pos3 = {x, 0}} end
  function play(record) replay:StartReplay(json(record)) end
  function walk_in()
    for _ = 1, 600 do
      if replay.ReplayStarted then return end
      frames(1)
    end
    error("the heroes never walked in")
  end
  function by_id(id) return replay:GetHeroViewByHID(id) end
  function panel(object) return object:GetComponent(Native.WidgetPanel).Ui end)";

// Positions in a record are relative to the BattleArea at x = 100, so hero(101, -2) ends up at 98.
// The helpers are script globals, and moved and ended are never set back, so within one test they
// keep counting over several replays.
class Replays : public BattleTest {
 protected:
  /// Without tweens the walks and the camera arrive at once.
  explicit Replays(bool tweens = true) {
    Types().Include(RegisterReplayTypes);
    // This has to be in place before the helpers ask for the controller, whose walks and camera
    // glide depend on it.
    if (tweens) Services().Register(Spawn<explore::AnimationServiceProvider>());
    // The aspect of 1500 / 1000 = 1.5 decides how far the camera glides, and the first test
    // computes its end point from it.
    World::Current().SetScreenSize({1500, 1000});
    Write("hero/battle/knight/Knight", kModel);
    Write("sceneexplore/common/Room_Replay_Wild", kRoom);
    // Record type 0 shows the Wild room and type 1 the Ruins. Both get the same layout, so
    // expected positions do not depend on the type.
    Write("sceneexplore/common/Room_Replay_Ruins", kRoom);
    Write("SceneMain/Prefabs/HeroTopHud", R"({"components": [
      {"type": "WidgetPanel", "Package": "Hud", "Component": "Top"}, {"type": "UiBillboard"}]})");
    Write("Hud", kPanels);
    // The loader ignores the name and type it is asked for and hands back the one panel text
    // written above.
    WidgetPackage::Add("Hud", [](const std::string&, const TypeInfo&) {
      return Assets::LoadAssetSync<TextAsset>("Hud")->Get<TextAsset>();
    });
    // The scene tree stands, and a frame has passed, before the helpers first touch
    // ReplayBattleController.Instance.
    const Ref<SceneObject> root = SceneObject::Create("BattleReplayRoot");
    const Ref<SceneObject> stage = SceneObject::Create("Root", root->GetTransform());
    const Ref<SceneObject> camera = SceneObject::Create("SceneCamera", stage->GetTransform());
    SceneObject::Create("Square", camera->GetTransform());
    Frames();
    const Callback<std::string(const Value&)> json = [](const Value& record) { return WriteJson(record); };
    // StartReplay takes JSON text, while tests write tables. The script returns a function that
    // stores the C++ writer in the global json, which play calls; it must be there before a test
    // plays its first record.
    Play("return function(j) json = j end").As<Function>()(ToValue(json));
    LetScriptsWrite();
    Play(kReplayHelpers);
  }
};

TEST_F(Replays, WalkInWhileTheCameraGlidesThenStartTheClock) {
  // Heroes start at 88 and 112, outside the battle area, and walk inwards to 98 and 103, which
  // takes about 0.83 and 0.75 seconds. The third OnMoveEnd is the camera's, and the clock waits
  // for it. The camera stops at 90 + 20 * 0.1525, about 93.05. Index 1 of the cursors is the text
  // list: its cursor counts the entries passed, from 0 to 2, and its end flag is set after the
  // last.
  Play(R"(
    play({HeroList = {hero(101, -2), hero(201, 3)}, AttackerRID = {5}, DefenderRID = {1},
          TextList = {{HID = 101, Text = "a", Time = 0}, {HID = 201, Text = "b", Time = 0.05}}, StunList = {later}})
    -- The viewer's role id is 1, which the record lists among the defenders.
    eq(replay.SelfIsAttacker, false); eq(replay.AtkHeroList[1].BattleHID, 201); eq(replay.DefHeroList[1].BattleHID, 101)
    local a, b = by_id(101), by_id(201)
    near(a.Transform.Position.x, 88); near(b.Transform.Position.x, 112); eq(a.HeroFacing, 0); eq(b.HeroFacing, 1)
    near(replay.cameraTransform.Position.x, 90); eq(replay.SkillMask.ActiveSelf, false)
    eq(a.Animator.CurrentState, "run")
    frames(60)
    -- 10 and 9 scene units at 12 a second: both have arrived, the camera has not.
    eq(moved, 2); near(a.Transform.Position.x, 98); near(b.Transform.Position.x, 103); eq(replay.ReplayStarted, false)
    frames(2); eq(a.Animator.CurrentState, "idle")
    walk_in()
    -- A screen of 1.5 covers 1 - 1.5 / 1.77 of the way.
    eq(moved, 3); near(replay.cameraTransform.Position.x, 90 + 20 * (1 - 1.5 / 1.77)); eq(replay.ReplayTime, 0)

    -- An entry is due once the clock has passed its time.
    frames(1); eq(#a.TextActionList, 0); eq(replay.RecordReplayCurIndex[1], 0)
    frames(1); eq(#a.TextActionList, 1); eq(#b.TextActionList, 0); eq(replay.RecordReplayCurIndex[1], 1)
    frames(3); eq(#b.TextActionList, 1); eq(replay.RecordReplayListEnd[1], true); eq(replay.RecordReplayCurIndex[1], 2)
    eq(replay.IsReplayEnd, false))");
}

class ReplaysWithoutTweens : public Replays {
 protected:
  ReplaysWithoutTweens() : Replays(false) {}
};

TEST_F(ReplaysWithoutTweens, StartTheClockOnceEveryHeroIsInPlace) {
  // No frame is stepped here: both heroes and the camera arrive inside StartReplay, so moved is 3
  // and the clock runs by the time play returns.
  Play(R"(
    play({HeroList = {hero(101, -2), hero(201, 3)}, StunList = {later}})
    eq(by_id(101).StartMoveEnd, true); eq(by_id(201).StartMoveEnd, true); near(by_id(201).Transform.Position.x, 103)
    eq(replay.ReplayStarted, true); eq(moved, 3))");
}

TEST_F(Replays, EndWhenOneSideHasFallenOrEverythingIsPlayed) {
  // Hero 201 is alone on its side, so its death at 0.1 ends the replay although the stun at 5 is
  // still to come, which the unset end flag of list 3 shows. OnReplayEnd follows two seconds
  // later. A side that never had a hero does not count as fallen: other tests keep a record with
  // just hero 101 running by the entry called later. In the restart case the old end would have
  // come after one more second, so ended staying at 1 after 1.5 seconds proves it cancelled.
  Play(R"(
    play({HeroList = {hero(101, -2), hero(201, 3)}, HPList = {{HID = 201, CurrValue = 0, Time = 0.1}},
          StunList = {{HID = 201, Time = 5}}})
    walk_in(); seconds(0.2)
    eq(by_id(201).IsDead, true); eq(by_id(201).Animator.CurrentState, "die"); eq(replay.IsReplayEnd, true)
    eq(replay.ReplayStarted, false); eq(replay.RecordReplayListEnd[3], false)
    seconds(1.9); eq(ended, 0); seconds(0.2); eq(ended, 1)

    -- A restart while the end is pending cancels it, and plays the record again from its start.
    play({HeroList = {hero(101, -2)}}); walk_in(); frames(2)
    eq(replay.IsReplayEnd, true); seconds(1); replay:RestartReplay(); seconds(1.5); eq(ended, 1)
    seconds(1.5); eq(ended, 2)

    -- Without heroes the replay ends with its walk-in.
    play({RecordType = 0}); walk_in(); frames(1); eq(replay.IsReplayEnd, true); seconds(2.1); eq(ended, 3)

    -- A reset while the camera glides ends nothing.
    play({HeroList = {hero(101, -2)}}); frames(5); replay:Reset(); seconds(5)
    eq(ended, 3); eq(replay.ReplayStarted, false); eq(replay.IsReplayEnd, false)

    -- Nor does an end that a script began, once the replay is reset or started again.
    replay:DoReplayEnd(); seconds(1); replay:Reset(); seconds(2); eq(ended, 3)
    replay:DoReplayEnd(); seconds(1); play({HeroList = {hero(101, -2)}, StunList = {later}}); seconds(2); eq(ended, 3)
    replay:DoReplayEnd(); seconds(2.1); eq(ended, 4))");
}

TEST_F(Replays, RestartAfterAResetThatStoppedTheCameraOnItsWay) {
  // Five frames leave the camera in mid-glide. As the clock waits for its arrival, a restart has
  // to begin the glide afresh; otherwise walk_in gives up after 600 frames and raises an error.
  Play(R"(
    play({HeroList = {hero(101, -2)}, StunList = {later}}); frames(5); replay:Reset()
    replay:RestartReplay(); walk_in(); eq(replay.ReplayStarted, true))");
}

TEST_F(Replays, StartNoClockAfterAnArrivalsHandlerResets) {
  // The hero needs under a second, so the camera arrives last, and its arrival is what would start
  // the clock. The handler resets within that very notification, so the controller has to look
  // again after calling its handlers. The last 2.5 seconds are longer than the two that a pending
  // end takes.
  Play(R"(
    replay.OnMoveEnd:Add(function() if replay.CameraMoveEnd then replay:Reset() end end)
    play({HeroList = {hero(101, -2)}, StunList = {later}}); seconds(3.5)
    eq(replay.CameraMoveEnd, true); eq(replay.ReplayStarted, false); seconds(2.5); eq(ended, 0))");
}

TEST_F(Replays, BoundTheTargetsOfASkillOrShotThatAScriptFires) {
  // Scripts reach these methods without a record being parsed, so they keep the same limits that a
  // record has: 64 targets in a group and 32 groups. Tower and hero are run through the same
  // cases. The last call shows that a target absent from the battle, as 201 is here, is accepted.
  Play(R"(
    play({RecordType = 1, HeroList = {hero(101, -2)}})
    local many, groups = {}, {}
    for i = 1, 65 do many[i] = 201 end
    for i = 1, 33 do groups[i] = {201} end
    local knight = by_id(101)
    for _, fire in ipairs({function(targets) replay.BunkerTower:EnterSkillState(targets) end,
                           function(targets) knight:EnterSkillState(1, targets, {}, false) end}) do
      fails("targetsMap must hold at most 64 targets in a group, got 65 in group 1", function() fire({many}) end)
      fails("targetsMap must hold at most 32 groups of targets", function() fire(groups) end)
      fire({{201}})
    end)");
}

TEST_F(Replays, RefuseAPositionWithoutXAndZThatAScriptGives) {
  // The methods that take a position from a script check it themselves, with the limits that a
  // record has: two numbers at least, each from -64 to 64 with both ends allowed. A third number
  // may follow, as in {1, 0, 5}. Each message names the argument at fault, so a script's author
  // can tell targetPos from heroInfo.
  Play(R"(
    play({HeroList = {hero(101, -2)}, StunList = {later}})
    local knight = by_id(101)
    fails("targetPos must hold x and z, got 1 numbers", function() knight:EnterMoveState({1}) end)
    fails("targetPos must hold x and z, got 0 numbers", function() knight:DoMove({}, 1) end)
    fails("heroInfo must hold x and z in its Pos3, got 0 numbers", function() knight:InitData({HeroId = 101}) end)
    fails("heroInfo must hold x and z in its Pos3, got 1 numbers",
          function() knight:Init({HeroId = 101, Pos3 = {1}}, knight.Transform, knight.Transform, "Knight") end)
    knight:EnterMoveState({1, 0, 5}); knight:InitData(hero(101, 1))
    -- Nor one that it could never walk to.
    fails("targetPos must hold x and z from -64 to 64, got 1", function() knight:EnterMoveState({1e6, 0}) end)
    fails("targetPos must hold x and z from -64 to 64, got -65 for z", function() knight:DoMove({0, -65}, 1) end)
    fails("heroInfo must hold x and z from -64 to 64 in its Pos3, got 1E+30 for x", function() knight:InitData(hero(101, 1e30)) end)
    fails("position must hold x and z from -64 to 64",
          function() Native.HeroBattle.Core.HeroInfo(101, 1, 100, 1, 1, 1, 1, {0, 1e6}, 1) end)
    knight:DoMove({64, -64}, 1))");
}

TEST_F(Replays, ShowOnlyAShortTextInOneOfTheStyles) {
  // The limits are those of a record's text entries. A refused call must leave TextActionList as
  // it was, so the check has to come before the text is added. 64 bytes and style 8 are the
  // largest values that pass.
  Play(R"(
    play({HeroList = {hero(101, -2)}, StunList = {later}})
    local knight = by_id(101)
    local texts = #knight.TextActionList
    fails("dmage must hold at most 64 bytes, got 65", function() knight:ShowDamageText(string.rep("9", 65), 1) end)
    fails("actionType must lie from 0 to 8, got 9", function() knight:ShowDamageText("-12", 9) end)
    fails("actionType must lie from 0 to 8, got -1", function() knight:ShowDamageText("-12", -1) end)
    eq(#knight.TextActionList, texts)
    knight:ShowDamageText(string.rep("9", 64), 8)
    eq(#knight.TextActionList, texts + 1))");
}

TEST_F(Replays, SayWhichRoomIsMissing) {
  // A missing room is logged and not raised: the script runs on and finds RoomObj nil, and the
  // message is picked up afterwards from the error log.
  Play(
      R"(play({RecordType = 0}); replay.Room:CreateRoomObj("sceneexplore/common", "Room_Nowhere"); eq(replay.Room.RoomObj, nil))");
  EXPECT_THAT(TakeErrors(), testing::HasSubstr("The replay has no room sceneexplore/common/Room_Nowhere"));
}

TEST_F(Replays, StartARecordFromAnEntryAndLeaveItsCursorsToIt) {
  // The handler runs in the middle of the walk over the lists, and StartReplay resets their
  // cursors beneath it. The interrupted walk must then stop without storing its own place. List 6
  // is the hit points: were its old cursor kept, the new record's entry at time 0 would be passed
  // over, and hero 101 would not come to 10. The entry at 50 stays unplayed, so the cursor ends at
  // 1.
  Play(R"(
    play({HeroList = {hero(101, -2), hero(201, 3)}, HPList = {{HID = 201, CurrValue = 0, Time = 0.1}}, StunList = {later}})
    walk_in()
    -- A script that hears of the death starts another record while the lists of this one are walked.
    by_id(201).OnHeroDead:Add(function()
      play({HeroList = {hero(101, -2)}, StunList = {later},
            HPList = {{HID = 101, CurrValue = 10, Time = 0}, {HID = 101, CurrValue = 20, Time = 50}}})
    end)
    seconds(0.2)
    eq(replay.RecordReplayCurIndex[6], 0); eq(replay.RecordReplayListEnd[6], false); eq(replay.ReplayStarted, false)
    walk_in(); frames(2)
    eq(by_id(101).CurHP, 10); eq(replay.RecordReplayCurIndex[6], 1); eq(replay.IsReplayEnd, false))");
}

TEST_F(Replays, PassEntriesForUnknownHeroesAndKeepTheReplayWhenARecordIsBad) {
  // An entry for an unknown hero still moves its cursor on, or the list would stand still at it
  // and hero 101 would never get its 400 energy. A bad record is refused before anything of the
  // running replay is given up: heroes, clock and energy stay as they were.
  Play(R"(
    -- A role id on both sides is the attackers'.
    play({HeroList = {hero(101, -2)}, AttackerRID = {1}, DefenderRID = {1}, IdleList = {{HID = 999, Time = 0}, {HID = 101, Time = 0}},
          EnergyList = {{HID = 7, CurrValue = 1, Time = 0}, {HID = 101, CurrValue = 400, Time = 0}}, StunList = {later}})
    eq(replay.SelfIsAttacker, true)
    walk_in(); frames(2)
    eq(replay.RecordReplayCurIndex[4], 2); eq(by_id(101).Energy, 400)
    local heroes = #replay.createdHeroList
    fails("ReplayBattleController.StartReplay: record.HeroList.1.Pos3 must hold x and z, got 1 numbers", function() replay:StartReplay("{\"HeroList\": [{\"Pos3\": [1]}]}") end)
    fails("ReplayBattleController.StartReplay: record must be gzip data, got data that cannot be decompressed", function() replay:StartReplay("not gzip", 1, true) end)
    eq(#replay.createdHeroList, heroes); eq(replay.ReplayStarted, true); eq(by_id(101).Energy, 400))");
  // The refusal is raised in the script and also logged, so the error log has to be emptied here.
  EXPECT_THAT(
      TakeErrors(),
      testing::HasSubstr(
          "ReplayBattleController.StartReplay: record must be gzip data, got data that cannot be decompressed"));
}

TEST_F(Replays, ClampHitPointsUnderFearAndDieAtZero) {
  // Fear lowers the ceiling for hit points: 1000 - 300 = 700, so an entry of 900 becomes 700 and
  // the bar shows 70 percent. Fear itself is capped at the maximum, so 5000 becomes 1000 and
  // leaves a ceiling of 0. Hero 201 gets fear and 800 hit points at the same time, and dies only
  // if the fear is applied first; the other way round it would keep the 800, as fear does not
  // touch hit points already shown.
  Play(R"(
    play({HeroList = {hero(101, -2, 0), hero(201, 3)},
          FearList = {{HID = 101, CurValue = 300, Time = 0.2}, {HID = 201, CurValue = 5000, Time = 1}},
          HPList = {{HID = 101, CurrValue = 900, MaxValue = 1000, Time = 0}, {HID = 101, CurrValue = 900, Time = 0.3},
                    {HID = 101, CurrValue = 500, Time = 0.5}, {HID = 201, CurrValue = 800, Time = 1}}})
    local a, b = by_id(101), by_id(201)
    -- No bar was there when the starting 0 was stored.
    eq(a.IsDead, false); eq(a.CurHP, 0)
    local changes = {}
    a.OnHPChanged:Add(function(hp) changes[#changes + 1] = hp end)
    walk_in(); frames(2)
    eq(a.MaxHP, 1000); eq(a.CurHP, 900); eq(a.FearHP, 0); eq(changes[1], 900)
    -- Fear lowers the ceiling of later entries; it leaves the hit points shown as they were.
    seconds(0.25); eq(a.FearHP, 300); eq(a.ValidMaxHP, 700); eq(a.CurHP, 900)
    seconds(0.1); eq(a.CurHP, 700); eq(changes[2], 700)
    local top = panel(a.HeroTop)
    near(top:GetChild("HPPBar").Value, 70); near(a.hpBarTarget, 70)
    seconds(0.2); eq(a.CurHP, 500); near(top:GetChild("HPRedPBar").Value, 50)
    seconds(0.6); eq(b.FearHP, 1000); eq(b.CurHP, 0); eq(b.IsDead, true); eq(b.EnableTop, false)
    a.CurHP = -5; eq(a.CurHP, 0); eq(a.IsDead, true)
    a.Energy = 2000; eq(a.Energy, 1000))");
}

TEST_F(Replays, ShowBuffIconsAndLetBuffsExpire) {
  // Five buffs are held but the controller stops at page 4, so the fifth, type 10, has no icon.
  // The buff of 0.2 seconds laid at 0.1 runs out just after 0.3. Removal goes by type and takes
  // the first match, which is the older buff with a second to run; the expired one is still in the
  // list, runs out again on the next frame and goes as well. The remaining icons then move up, and
  // type 8 takes the first place.
  Play(R"(
    play({HeroList = {hero(101, -2)}, BuffList = {
      {HID = 101, BuffType = 7, Duration = 1, Time = 0}, {HID = 101, BuffType = 7, Duration = 0.2, Time = 0.1},
      {HID = 101, BuffType = 8, Duration = 9, Time = 0.1}, {HID = 101, BuffType = 9, Duration = 9, Time = 0.1},
      {HID = 101, BuffType = 10, Duration = 9, Time = 0.1}}, StunList = {later}})
    local a = by_id(101)
    walk_in(); seconds(0.15)
    local top = panel(a.HeroTop)
    eq(#a.BuffList, 5); eq(top:GetController("buff").SelectedIndex, 4); eq(top:GetChild("Buff4.BuffIconLoader").Url, "icon9")
    -- The newer buff of type 7 runs out first, and takes the older one with it.
    while #a.BuffList == 5 do frames(1) end
    assert(replay.ReplayTime > 0.3 and replay.ReplayTime < 0.33)
    eq(#a.BuffList, 4); eq(a.BuffList[1].BuffType, 7); near(a.BuffList[1].Duration, 0.2)
    frames(1); eq(#a.BuffList, 3)
    eq(a.BuffList[1].BuffType, 8); eq(top:GetChild("Buff1.BuffIconLoader").Url, "icon8"))");
}

TEST_F(Replays, StageSkillsOnTheirTargetsAndTowerShotsAtTheRuins) {
  // Skill 11 names index 1 twice, so its group becomes 201, 202 and 203 with a delay of 0.2. Its
  // six actions are one for the animator, three for the effect on the targets of index 1, and two
  // for the caster's effect, one for each index; the unknown target 777 adds none. shown starts at
  // 2 to leave out the animator's action. A hero that cast no ultimate stays on layer 0, while a
  // caster goes to 26 for a second and comes back to 10.
  Play(R"(
    local function effect(fields)
      fields.EffectName, fields.Start, fields.Duration = fields.EffectName or "Spark", fields.Start or 0, fields.Duration or 1
      return fields
    end
    write("hero/battle/knight/KnightSkillConfig", {SKillInfoList = {{SkillType = 11}, {SkillType = 12}, {SkillType = 13}}})
    write("hero/battle/knight/13", {skillActionViewConfigs = 13})
    write("hero/battle/knight/11", {skillActionViewConfigs = {
      AnimatorActionViewConfig = {StringValue = "attack", PlayAnimatorEnum = 0},
      EffectActionViewConfigList = {effect{EffectParent = 1, Start = 0.5}, effect{EffectParent = 0, EffectIndex = 0}}}})
    write("hero/battle/knight/12", {skillActionViewConfigs = {
      EffectActionViewConfigList = {effect{EffectParent = 1, OnlyHitTarget = true}}}})
    write("hero/battle/knight/Spark", {components = {}})
    write("hero/battle/tower/TowerSkillConfig", {SKillInfoList = {{SkillType = 190002001}}})
    write("hero/battle/tower/190002001", {skillActionViewConfigs = {EffectActionViewConfigList = {
      effect{EffectParent = 1, EffectName = "EFF_common_Blast"}}}})
    write("hero/battle/common/EFF_common_Blast", {components = {}})
    play({RecordType = 1, HeroList = {hero(101, -2), hero(201, 3), hero(202, 4), hero(203, 5)},
          SkillList = {
            {HID = 101, SkillType = 11, Time = 0, EffectTargetList = {
              {Index = 1, Targets = {201, 202}, Delay = 0.5}, {Index = 2, Targets = {777}}, {Index = 1, Targets = {203}, Delay = 0.2}}},
            {HID = 101, SkillType = 12, Time = 0.5, EffectTargetList = {{Index = 1, Targets = {201, 202}}}},
            {HID = 203, SkillType = 12, Time = 0.5, IsCat = true, EffectTargetList = {{Index = 1, Targets = {101}}}}},
          BunkerList = {{Time = 0.5, Targets = {101, 201}}}, StunList = {later}})
    local a = by_id(101)
    walk_in(); frames(2)
    -- The later entry of an index joins its targets and sets its delay: 0, 0.2 and 0.4 seconds apart.
    local starts = {}
    for i, action in ipairs(a.ActionList) do starts[i] = action.CurrentTime end
    eq(#a.ActionList, 1 + 3 + 2); eq(a.Animator.CurrentState, "attack")
    local function shown()
      local count = 0
      for i = 2, #a.ActionList do if a.ActionList[i].Effect then count = count + 1 end end
      return count
    end
    -- The caster's own effect, once for each group; the targets' wait.
    eq(shown(), 2)
    -- At 0.5 the first target's effect shows, and the second skill hits its first target only.
    seconds(0.55); eq(#a.ActionList, 6 + 1); eq(shown(), 2 + 1 + 1)
    seconds(0.45)
    -- An ultimate's caster stays over the mask for a second.
    local caster = by_id(203)
    eq(caster.SceneObject.Layer, 26); eq(replay.SkillMask.ActiveSelf, true); eq(a.SceneObject.Layer, 0)
    -- The tower's two shots, without delay.
    local tower = replay.BunkerTower
    eq(#tower.ActionList, 2); assert(tower.ActionList[1].Effect); assert(tower.ActionList[2].Effect)
    eq(tower.ActionList[1].Effect.Name:match("%a+_%a+_%a+"), "EFF_common_Blast")
    seconds(0.4); eq(caster.SceneObject.Layer, 26); seconds(0.15); eq(caster.SceneObject.Layer, 10)
    eq(replay.SkillMask.ActiveSelf, false)

    -- Whatever is still running goes back when the replay is reset.
    replay:Reset()
    eq(#tower.ActionList, 0); eq(#replay.createdHeroList, 0); eq(replay.Room.RoomObj, nil))");
  // The reset also takes the battle centre back to the origin, though the area of the room shown
  // stood at 100.
  EXPECT_EQ(BattleUtil::Instance().battle_center_pos.x, 0);
  // Each of the four heroes tried its model's malformed presentation.
  std::string four_times;
  for (int i = 0; i < 4; ++i) four_times += "SkillActionViewConfigsAsset Json Error:hero/battle/knight, 13\n";
  // Comparing the whole log also proves that nothing else was reported, neither for the unknown
  // target nor for the carriers of the effects.
  EXPECT_EQ(TakeErrors(), four_times);

  // The tower is one object that outlives the replays, so its shots do not vanish with a room or a
  // hero: starting a record must empty its list and hide the effect. The loop tries this with a
  // change of room and without one.
  Play(R"(
    -- And when another record is played, in whichever room.
    local tower = replay.BunkerTower
    local ruins = {RecordType = 1, HeroList = {hero(101, -2)}, BunkerList = {{Time = 0, Targets = {101}}}, StunList = {later}}
    for _, next_record in ipairs({{RecordType = 0, HeroList = {hero(101, -2)}}, ruins}) do
      play(ruins); walk_in(); frames(2); eq(replay.BunkerTower, tower); eq(#tower.ActionList, 1)
      local blast = tower.ActionList[1].Effect
      play(next_record); eq(#tower.ActionList, 0); eq(blast.ActiveSelf, false)
    end)");
  // The messages of these extra replays are taken out of the log without being compared.
  TakeErrors();
}

TEST_F(Replays, GiveHeroesBackOffTheMaskWhenTheirObjectsGoBackToThePool) {
  // An object left on layer 26 would carry that layer to whichever hero takes it from the pool
  // next. The three ways of giving a hero up are tried while the ultimate still holds it on the
  // mask. The scene object is kept in a local because by_id may find another hero, or none,
  // afterwards.
  Play(R"(
    local ultimate = {HeroList = {hero(101, -2)}, SkillList = {{HID = 101, SkillType = 5, IsCat = true, Time = 0}},
                      StunList = {later}}
    for _, give_up in ipairs({function() replay:RestartReplay() end, function() play(ultimate) end,
                              function() replay:Reset() end}) do
      play(ultimate); walk_in(); frames(2)
      local object = by_id(101).SceneObject
      eq(object.Layer, 26)
      give_up(); eq(object.Layer, 10)
    end)");
}

TEST_F(Replays, StartTheClockWhenAHeroThatAScriptDestroyedNeverArrives) {
  // The clock waits for every hero still walking, so a destroyed one has to drop out of that wait,
  // or the replay would never begin. Hero 202 starts at 112 and is bound for 160, which is why it
  // is still on its way at 3.5 seconds.
  Play(R"(
    -- The camera and the near heroes are in by 3.5 s; the far one, 48 units off, would take 4 s.
    play({HeroList = {hero(101, -2), hero(201, 3), hero(202, 60)}, StunList = {later}}); seconds(3.5)
    eq(replay.CameraMoveEnd, true); eq(replay.ReplayStarted, false)
    by_id(202).SceneObject:Destroy(); frames(2); eq(replay.ReplayStarted, true))");
}

TEST_F(Replays, LeaveNoMaskNorSkillWhenAnUltimatesHandlerResets) {
  // OnCastSkill is called during the cast, and its handler resets the replay. What follows in the
  // cast must notice that, or it would raise the mask and add the effect for a hero already given
  // up. With a duration of 60 such an effect could not have run out before the check. The knight
  // is held in a local because the reset takes it out of the replay's heroes.
  Play(R"(
    write("hero/battle/knight/KnightSkillConfig", {SKillInfoList = {{SkillType = 5}}})
    write("hero/battle/knight/5", {skillActionViewConfigs = {EffectActionViewConfigList = {
      {EffectName = "Spark", EffectParent = 0, Start = 0, Duration = 60}}}})
    write("hero/battle/knight/Spark", {components = {}})
    play({HeroList = {hero(101, -2)}, StunList = {later},
          SkillList = {{HID = 101, SkillType = 5, IsCat = true, Time = 0, EffectTargetList = {{Index = 1, Targets = {101}}}}}})
    walk_in()
    local knight = by_id(101)
    knight.OnCastSkill:Add(function() replay:Reset() end)
    frames(2)
    eq(replay.SkillMask.ActiveSelf, false); eq(knight.SceneObject.Layer, 10); eq(#knight.ActionList, 0))");
}

TEST_F(Replays, LetTheCarriersOfTeamBondsLayBuffsThatEndWithTheirHosts) {
  // Id 1001 is not in the hero list. Effects that a carrier lays are kept in BuffActionList, one
  // for each host, and not among its ordinary actions. Both last 60 seconds, so here they can end
  // only with their hosts' buffs: the end-skill entry at 0.5 takes the one on 201, and the death
  // of 202 at 0.7 takes the other. Hero 201 lives on, so its side has not fallen and the replay
  // continues.
  Play(R"(
    write("hero/battle/buffman/BuffmanSkillConfig", {SKillInfoList = {{SkillType = 901}}})
    write("hero/battle/buffman/901", {skillActionViewConfigs = {EffectActionViewConfigList = {
      {EffectName = "Aura", EffectParent = 1, Duration = 60}}}})
    write("hero/battle/buffman/Aura", {components = {}})
    play({HeroList = {hero(101, -2), hero(201, 3), hero(202, 4)}, StunList = {later},
          SkillList = {{HID = 1001, SkillType = 901, Time = 0, EffectTargetList = {{Index = 1, Targets = {201, 202}}}}},
          BuffList = {{HID = 201, BuffType = 901, Duration = 60, Time = 0}, {HID = 202, BuffType = 901, Duration = 60, Time = 0}},
          EndSkillList = {{HID = 201, SkillType = 901, BuffType = 901, Time = 0.5}},
          HPList = {{HID = 202, CurrValue = 0, Time = 0.7}}})
    walk_in(); frames(2)
    -- The carrier is made when first named, and reads the shared presentations when it first casts.
    local carrier = by_id(1001)
    eq(carrier.SceneObject.Name, "Fetter_1001"); eq(carrier.ModleName, "Buffman"); eq(carrier.HeroTop, nil)
    eq(carrier.loadedModelNames[1], "Buffman"); eq(#carrier.BuffActionList, 2); eq(#carrier.ActionList, 0)
    eq(by_id(1001), carrier)
    seconds(0.5); eq(#by_id(201).BuffList, 0); eq(#by_id(202).BuffList, 1); eq(#carrier.BuffActionList, 1)
    seconds(0.2); eq(by_id(202).IsDead, true); eq(#carrier.BuffActionList, 0)
    replay:Reset(); frames(1); assert(by_id(1001) ~= carrier, "a reset gives the carriers up"))");
}

TEST_F(Replays, GiveUpTheCarrierThatAScriptsNewOneReplaces) {
  // Unlike by_id, which returns the carrier it already has, CreateFetterHero makes a new one each
  // time. The older one must be destroyed then, because the id leads to the newer from now on and
  // a reset would no longer find it. A frame is stepped before each check that the carrier is
  // gone.
  Play(R"(
    play({HeroList = {hero(101, -2)}, StunList = {later}})
    local first = replay:CreateFetterHero(1001)
    local second = replay:CreateFetterHero(1001)
    eq(by_id(1001), second); frames(1)
    fails("destroyed", function() return first.ModleName end)
    replay:Reset(); frames(1)
    fails("destroyed", function() return second.ModleName end))");
}

TEST_F(Replays, FollowTheRoomShownWithItsPoints) {
  // The Wild room is rewritten before any record shows it. Its area now stands at -50 where the
  // Ruins have 100, so a position kept from the former room would be noticed. It has no camera
  // points, and a replay must start without them.
  Write("sceneexplore/common/Room_Replay_Wild", R"({"children": [{"name": "BattleArea", "position": [-50, 0, 0]}]})");
  // Playing the same record type again keeps the room object, while another type puts a new one in
  // its place. The centre point and the offset of new heroes must then come from the new room.
  Play(R"(
    play({RecordType = 1, HeroList = {hero(101, 0)}})
    local room = replay.Room
    local ruins = room.RoomObj
    near(room.HeroCenterPoint.Position.x, 100); eq(ruins.Name, "Room_Replay_Ruins")
    play({RecordType = 1}); eq(room.RoomObj, ruins)
    play({RecordType = 0, HeroList = {hero(101, 0)}})
    eq(room.RoomObj.Name, "Room_Replay_Wild"); eq(room.Transform:GetChild(0), room.RoomObj.Transform)
    near(room.HeroCenterPoint.Position.x, -50); near(by_id(101).PosOffset.x, -50))");
  // The whole-number centre that BattleUtil shares with other battle code has to follow the room
  // as well.
  EXPECT_EQ(BattleUtil::Instance().battle_center_int_pos.x, -50);
}

}  // namespace
}  // namespace dusk::battle::replay
