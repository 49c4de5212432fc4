/*
 * Tests the squad battle's shared service and its controller: how they are created, the tables and
 * constants they take from Lua, the geometry of skills, the search for targets, the pause of an
 * ultimate and the restraint between unit types. The service can be had at any time, but the
 * controller exists only once the battle is marked as begun, so tests that need it call Battle()
 * first. Scripts and C++ work on the same controller, and several tests write through one side and
 * read through the other. Units are stand-still heroes with 100 hit points.
 */
#include "app/lua/lua_system.h"
#include "app/pool/spawner.h"
#include "battle/core/unit/hero_base.h"
#include "battle/multi/battle_util_multi.h"
#include "battle/multi/hero_battle_controller_multi.h"
#include "engine/core/system/files.h"
#include "engine/core/types/type_info.h"
#include "engine/scene/scene_object.h"
#include "squad_fixture.h"

namespace dusk::battle::multi {
namespace {

using testing::HasSubstr;

/// A unit that stands where it is put.
class StandingHero final : public HeroBase {
 public:
  // CreateBattleProperties does nothing here, so the constructor enters the one property itself,
  // before it sets the hit points.
  StandingHero(int id, Vector3 position) : HeroBase(BattleUtilMulti::Instance(), HeroTypeEnum::Normal, id, "Stand") {
    SetPosition(position);
    battle_property_map_[Battle().GetConst(ConstKey::HP_PERCENT)] = 0;
    InitHitPoints(100);
  }
  Vector3 Position() const override { return position_; }
  void SetPosition(Vector3 position) override { position_ = position; }
  void AdjustFacingByTarget(const HeroBase& /*target*/) override {}
  void CreateBattleProperties() override {}

 private:
  int RangeClassOf(float /*atk_distance*/) const override { return 1; }

  Vector3 position_;
};

class SquadService : public SquadFixture {
 protected:
  // Each constant is the length of its name, and each lookup adds one to K.count, since the answer
  // is not stored in K. The count must be set before the first lookup: a missing count would call
  // the same function again without end.
  SquadService()
      : SquadFixture(R"(
      K = setmetatable({}, {__index = function(known, name) known.count = known.count + 1; return #name end})
      K.count = 0
      ConfigManager = {GetConst = function(name) return K[name] end, GetLocalization = string.upper}
    )") {}

  /// The controller of a battle that the scripts have begun.
  HeroBattleControllerMulti& Battle() {
    // Must come first: outside a battle Instance() is null and could not be dereferenced.
    HeroBattleControllerMulti::SetIsInBattle(true);
    return *HeroBattleControllerMulti::Instance();
  }

  /// A view of a unit at `position`, as the controller keeps it.
  static Ref<UnitView> ViewOf(int id, Vector3 position) {
    // The model is set by hand, so the view needs no loaded unit behind it.
    const Ref<UnitView> view = SceneObject::Create("View")->AddComponent<UnitView>();
    view->hero_model = New<StandingHero>(id, position);
    return view;
  }
};

TEST_F(SquadService, ServiceAndControllerAreMadeWhereTheBattleStands) {
  // TryGetInstance only looks, whereas Instance creates the service if there is none.
  EXPECT_FALSE(BattleUtilMulti::TryGetInstance());
  EXPECT_FALSE(HeroBattleControllerMulti::Instance()) << "not in a battle";
  BattleUtilMulti& util = BattleUtilMulti::Instance();
  EXPECT_EQ(&util, BattleUtilMulti::TryGetInstance().Get());
  // The temporary node comes with the controller, so a service made before it has neither that
  // node nor a parent.
  EXPECT_FALSE(util.TempNode());
  EXPECT_FALSE(util.GetTransform().Parent());

  HeroBattleControllerMulti& battle = Battle();
  EXPECT_EQ(battle.GetTransform().Parent(), util.TempNode());
  EXPECT_EQ(util.TempNode()->Path(), "Battle45Root/TEMP");
  EXPECT_EQ(battle.HeroRoot()->Parent(), util.TempNode());
  EXPECT_TRUE(SceneObject::Find("/Battle45Root/Root/BattleHUD/HeroTopHud"));
  EXPECT_EQ(util.Controller(), &battle);
  EXPECT_EQ(util.Names().effect_target_key, "INT_EFX_TARGET_ANGLE_{0}");

  const Ref<BattleUtilMulti> second = SceneObject::Create("Second")->AddComponent<BattleUtilMulti>();
  EXPECT_EQ(BattleUtilMulti::TryGetInstance().Get(), &util) << "only the first registers itself";
  // The destroyed service is gone only after a frame has run; asked for before that, it could
  // still be found.
  util.GetSceneObject().Destroy();
  Frames();
  EXPECT_FALSE(BattleUtilMulti::TryGetInstance());
  EXPECT_EQ(&BattleUtilMulti::Instance(), BattleUtilMulti::TryGetInstance().Get());
  // Unlike the first service, this one is made while the temporary node exists.
  EXPECT_EQ(BattleUtilMulti::TryGetInstance()->GetTransform().Parent(), battle.GetTransform().Parent())
      << "a new one goes under the temporary node";
}

TEST_F(SquadService, TheTwoTablesOfItsOwnReadTheirColumnsAndChangeNothingOnABadRow) {
  Battle();
  // Rows are stored under CONST_TYPE, not under their place in the list. The second assignment
  // adds to the first: type 1 stays Archer, type 2 changes from Pike to Horse and type 3 is new.
  // In the broken list the valid row 9 comes before the bad one and is still not kept, so a list
  // is taken whole or not at all.
  Play(R"(
    local battle = Native.MultiBattle.Core.HeroBattleControllerMulti.Instance
    local function unit(kind, model) return {CONST_TYPE = kind, INT_UNITS_TYPE = kind * 10,
      STR_LOW_MODEL_45 = model, INT_ATTACK_DISTANCE = 1500, INT_MOVE_SPEED = 350} end
    battle.UnitConfig = {unit(1, "Units/Low/Archer"), unit(2, "Units/Low/Pike")}
    battle.UnitConfig = {[5] = unit(2, "Units/Low/Horse"), [3] = unit(3, "Units/Low/Mage")}
    local units = battle.UnitConfigMap
    assert(units[1].STR_LOW_MODEL_45 == "Units/Low/Archer" and units[2].STR_LOW_MODEL_45 == "Units/Low/Horse")
    assert(units[3].INT_UNITS_TYPE == 30 and units[3].INT_ATTACK_DISTANCE == 1500 and units[3].INT_MOVE_SPEED == 350)

    local broken = unit(4, "x"); broken.INT_MOVE_SPEED = nil
    local ok, message = pcall(function() battle.UnitConfig = {unit(9, "y"), broken} end)
    assert(not ok and message:find("UnitConfig[2] lacks the key INT_MOVE_SPEED", 1, true), message)
    assert(battle.UnitConfigMap[9] == nil)

    battle.SkilltargetConfig = {{INT_TARGET_ID = 7, CONST_TARGET_TEAM_SIDE = 1, CONST_TARGET_TYPE = 2,
      INT_RANGE_TYPE = 3, INT_TARGET_NUM = 4, CONST_TARGET_ATTR = 5, CONST_TARGET_ATTR_STANDARD = 6,
      CONST_TARGET_EXCEPT = 7, INT_TARGET_RANGE = 99, INT_EFX_1_ARG = 11, INT_EFX_2_ARG = 12, INT_EFX_3_ARG = 13,
      INT_EFX_4_ARG = 14, INT_EFX_5_ARG = 15}}
    local target = battle.SkillTargetConfigMap[7]
    assert(target.INT_TARGET_RANGE == 0 and target.INT_TARGET_NUM == 4 and target.CONST_TARGET_EXCEPT == 7)
    assert(target.INT_EFX_1_ARG == 11 and target.INT_EFX_5_ARG == 15)
  )");
  // The same rows seen from C++: type 4 was in the refused list and has no row, and type 3 gives 3
  // * 10 = 30.
  const auto& units = BattleUtilMulti::Instance().Tables().unit_config_map;
  EXPECT_EQ(FindRow(units, 2)->str_low_model_45, "Units/Low/Horse");
  EXPECT_EQ(FindRow(units, 4), nullptr);
  EXPECT_EQ(BattleUtilMulti::Instance().GetUnitsType(3), 30);
}

TEST_F(SquadService, ScriptsMeetTheSharedWordsUnderTheSquadBattlesNames) {
  // The last line compares the two names of one enum, so a script may pass a value from either
  // battle to the other.
  Play(R"(
    local core = Native.MultiBattle.Core
    assert(core.HeroFacing.FcingLeft == 1 and core.BattleResult.Escape == 3 and core.HeroCamp.Def == 1)
    assert(core.DamageType.SkillDamage == 8 and core.HeroState.Patrol == 8 and core.HeroState.Frozen == 7)
    assert(core.HeroFacing == Native.HeroBattle.Core.HeroFacing)
  )");
}

TEST_F(SquadService, RectanglesRunAlongTheFacingAndSectorsOpenAroundIt) {
  struct Case {
    Vector3 target;
    bool in_rect;
    bool in_sector;
  };
  // From the origin facing +x: a rectangle 4 long and 2 wide, a sector of 90 degrees and radius 4.
  const Case cases[] = {
      {{4, 0, 0}, true, true},      {{4.01f, 0, 0}, false, false}, {{0, 0, 0.5f}, true, false},
      {{1, 0, 0.999f}, true, true}, {{1, 0, 1}, false, false},     {{-0.1f, 0, 0}, false, false},
      {{2, 5, 0}, true, false},     {{0, 0, 0}, true, true},       {{2, 0, -1.9f}, false, true},
  };
  // The rectangle includes its far end, 4, but not its sides: half the width is 1, so z = 0.999 is
  // in and z = 1 is out. The sector opens 45 degrees to each side, and (1, 0, 1), on that edge, is
  // out. Height matters only to the sector: (2, 5, 0) is about 5.4 from the origin, beyond the
  // radius of 4, yet the rectangle takes it.
  for (const Case& want : cases) {
    SCOPED_TRACE(testing::PrintToString(std::tuple(want.target.x, want.target.y, want.target.z)));
    // The facing is 3 long, and the rectangle still ends at 4: only its direction counts.
    EXPECT_EQ(BattleUtilMulti::CheckRectRange({}, want.target, {3, 0, 0}, 4, 2), want.in_rect);
    EXPECT_EQ(BattleUtilMulti::CheckSectorRange({}, want.target, {1, 0, 0}, 90, 4), want.in_sector);
  }
  // Without its height the facing is +z, and the target lies exactly 3 along it, at the far end.
  EXPECT_TRUE(BattleUtilMulti::CheckRectRange({5, 0, 5}, {5, 0, 8}, {0, 7, 1}, 3, 1)) << "the facing's height";
}

TEST_F(SquadService, TheNearestLivingEnemyIsTheFirstOfEqualsAndLeavesOutTheIgnored) {
  const ViewList enemies = {ViewOf(201, {0, 0, 3}), ViewOf(202, {3, 0, 0}), ViewOf(203, {0, 0, 1}),
                            ViewOf(204, {0, 4, 0})};
  // More than its 100 hit points. Unit 203 is the nearest at distance 1, so every search below
  // would find it if the dead counted.
  enemies[2]->hero_model->DoTrapDamage(1000, 0, false);
  ASSERT_TRUE(enemies[2]->IsDead());
  // Gives 0 when nobody is found, which is no unit's number here.
  const auto nearest = [&](float range, int ignore) {
    const Ref<HeroBase> found = BattleUtilMulti::FindNearByEnemyHero(enemies, {}, range, ignore);
    return found ? found->battle_hid : 0;
  };
  // 201 and 202 both stand 3 away, and the earlier in the list wins.
  EXPECT_EQ(nearest(10, 0), 201);
  EXPECT_EQ(nearest(10, 201), 202);
  // The two nearest living units stand at exactly 3 and the last at 4, so nobody is left.
  EXPECT_EQ(nearest(3, 0), 0) << "the range is exclusive";
  EXPECT_EQ(nearest(10, 202), 201);
}

TEST_F(SquadService, AnUltimatesPauseRunsTheBattleClockAtTheChosenSpeed) {
  HeroBattleControllerMulti& battle = Battle();
  BattleUtilMulti& util = BattleUtilMulti::Instance();
  const auto caster = New<StandingHero>(101, Vector3()), other = New<StandingHero>(102, Vector3());
  std::string masks;
  caster->on_cat_skill.Add([&](bool show) { masks += show ? "C" : "c"; });
  other->on_cat_skill.Add([&](bool show) { masks += show ? "O" : "o"; });

  // The speed is a percentage: 200 makes a real frame of 0.25 s count as 0.5 s of battle.
  battle.SetTargetTimeScale(200);
  Frames(1, 0.25f);
  EXPECT_EQ(util.GetDeltaTime(), 0.5f);
  util.SetCatTimeScale(*caster);
  EXPECT_TRUE(util.IsPauseState());
  Frames(1, 0.25f);
  EXPECT_EQ(util.GetDeltaTime(), 0.5f) << "twice the real frame, though the engine's time stands still";

  // A unit that does not hold the pause still has its own mask taken off, which is the small o in
  // the record below.
  util.RevertCatTimeScale(other.Get());
  EXPECT_TRUE(util.IsPauseState()) << "only the unit that holds the pause ends it";
  util.RevertCatTimeScale(caster.Get());
  EXPECT_FALSE(util.IsPauseState());
  EXPECT_EQ(masks, "Coc");
}

TEST_F(SquadService, WithoutAControllerAnUltimateShowsItsMasksButCannotPause) {
  BattleUtilMulti& util = BattleUtilMulti::Instance();
  const auto caster = New<StandingHero>(101, Vector3());
  std::string masks;
  caster->on_cat_skill.Add([&](bool show) { masks += show ? "unit " : "-unit "; });
  // Notified apart from the unit's own event, so the shared string records the order of the two.
  const HandlerId watch =
      WorldLocal<BattleNotices>().on_ultimate_pause.Add([&](bool on) { masks += on ? "camera " : "-camera "; });

  // Battle() was not called, so there is no controller to pause. The masks go up even so, and the
  // failure is reported as an error.
  util.SetCatTimeScale(*caster);
  EXPECT_EQ(TakeErrors(), "HeroBattleControllerMulti 为空，暂停失败\n");
  EXPECT_FALSE(util.IsPauseState());
  EXPECT_EQ(masks, "unit camera ") << "the unit's mask first, then the camera's";
  // Both masks come off although no pause was ever held, again the unit's first.
  util.RevertCatTimeScale(caster.Get());
  EXPECT_EQ(masks, "unit camera -unit -camera ");
  // The handler refers to a string of this test, while the notices belong to the world and live on
  // after it.
  WorldLocal<BattleNotices>().on_ultimate_pause.Remove(watch);
}

TEST_F(SquadService, ConstantsAreAskedForOncePerName) {
  BattleUtilMulti& util = BattleUtilMulti::Instance();
  // The name has 18 letters, and 18 + 18 = 36. The service keeps the first answer, so Lua is asked
  // once.
  EXPECT_EQ(util.GetConst("TARGET_ENEMY_ANGLE") + util.GetConst("TARGET_ENEMY_ANGLE"), 36);
  // A count of 1 also shows that creating the service looked up no constant.
  EXPECT_EQ(Play("return K.count").As<int>(), 1);
  EXPECT_EQ(util.GetLocalization("buff"), "BUFF");
}

TEST_F(SquadService, RestraintIsReadOnceItCanBeAndCountsTheFirstRowOfTheAttacker) {
  BattleUtilMulti& util = BattleUtilMulti::Instance();
  // Without the file the value is the neutral 10000, and an error is reported.
  EXPECT_EQ(util.GetUnitRestrainValue(1, 2), 10000);
  EXPECT_EQ(TakeErrors(), "error...\n");
  // Written only after the failed read: the failure is not remembered, and the next question tries
  // the file again.
  WriteFile(World::Current().PackageFolder() + "/builtin/UnitRestrain.json",
            R"({"Configs": [{"UnitType": 1, "Restrains": [{"UnitType2": 2, "RestrainValue": 12000}]},
                            {"UnitType": 1, "Restrains": [{"UnitType2": 3, "RestrainValue": 9000}]}]})");
  EXPECT_EQ(util.GetUnitRestrainValue(1, 2), 12000);
  // The search stops at the first row for attacker 1, which lists only type 2, so the 9000 in the
  // second row is never reached.
  EXPECT_EQ(util.GetUnitRestrainValue(1, 3), 10000) << "a later row of the same attacker is not searched";
  // An attacker without a row gets the neutral value as well.
  EXPECT_EQ(util.GetUnitRestrainValue(4, 2), 10000);
}

}  // namespace
}  // namespace dusk::battle::multi
