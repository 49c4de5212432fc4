/*
 * Checks how a squad level turns marker objects into camera and stay points, and how squad records
 * are written out and bounded. The level tests share one order: place the markers under the level,
 * call InitBattleScene, then ask by index, because the points are collected during that call. The
 * record tests need no level. They build records in C++ or Lua and look at the JSON text, or at
 * the error that a value out of bounds raises.
 */
#include "battle/multi/hero_battle_controller_multi.h"
#include "battle/multi/level/multi_battle_level_manager.h"
#include "battle/multi/record/battle_record_multi.h"
#include "engine/scene/scene_object.h"
#include "support/world_test.h"

namespace dusk::battle::multi {
namespace {

class LevelPoints : public WorldTest {
 protected:
  LevelPoints() : WorldTest({RegisterMultiBattleTypes}) {
    Assets::Simulate();
    app::ObjectPooling::Initalize();
    level_ = SceneObject::Create("Level")->AddComponent<MultiBattleLevelManager>();
    level_->bundle_name = "levels";
    level_->asset_name = "Missing";
  }

  /// A marker under the level at `position`, facing `forward`.
  void Mark(const std::string& name, Vector3 position, Vector3 forward = kForward) {
    Transform& marker = SceneObject::Create(name, level_->GetTransform())->GetTransform();
    marker.SetPosition(position);
    marker.SetRotation(LookRotation(forward));
  }

  Ref<MultiBattleLevelManager> level_;
};

TEST_F(LevelPoints, MissingMarkersLeaveNoGapAndIndicesAreClamped) {
  Mark("CameraPoint1", {1, 0, 0});
  Mark("CameraPoint2", {2, 0, 0});
  // Number 3 is left out. The points found close up, so index 1 is CameraPoint2 and index 2 is
  // CameraPoint4.
  Mark("CameraPoint4", {4, 0, 0});
  Mark("StayPointL_2", {0, 0, 7});
  level_->InitBattleScene();

  EXPECT_EQ(level_->GetCameraFocusPoint(1), Vector3(2, 0, 0));
  EXPECT_EQ(level_->GetCameraFocusPoint(2), Vector3(4, 0, 0));
  EXPECT_EQ(level_->GetCameraFocusPoint(5), Vector3(4, 0, 0)) << "past the end: the last";
  EXPECT_EQ(level_->GetCameraFocusPoint(-3), Vector3(1, 0, 0)) << "before the start: the first";
  EXPECT_EQ(level_->GetCameraMoveRange(), Vector2(1, 4));
  EXPECT_EQ(level_->GetCameraStayPoint(0), Vector3()) << "no stay points: zero";
  EXPECT_EQ(level_->GetStayPoint(0, true), Vector3()) << "no right side: zero";

  // Without marker 1 the left side keeps its first facing, (0, 0, 1).
  EXPECT_EQ(level_->GetStayPoint(0, false), Vector3(0, 0, 7));
  // A walk covers 41 units along the side's facing: z runs from 7 to 7 + 41 = 48.
  EXPECT_EQ(level_->GetMoveDest(0, false), Vector3(0, 0, 48));
}

TEST_F(LevelPoints, MarkerOneGivesItsSideTheFacingOfEveryWalk) {
  Mark("StayPointR_1", {10, 0, 0}, {-1, 0, 0});
  // Turned another way than marker 1, so that the two can be told apart: by its own facing this
  // walk would end at (20, 0, 41).
  Mark("StayPointR_2", {20, 0, 0}, {0, 0, 1});
  Mark("CameraPoint1", {5, 0, 0});
  level_->InitBattleScene();

  // Along -x the walks end at 10 - 41 = -31 and 20 - 41 = -21. The facing has gone through a
  // rotation and back, hence the tolerance.
  EXPECT_NEAR(glm::distance(level_->GetMoveDest(0, true), Vector3(-31, 0, 0)), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(level_->GetMoveDest(1, true), Vector3(-21, 0, 0)), 0, 1e-4f)
      << "marker 2's own facing does not count";
  EXPECT_NEAR(glm::distance(level_->forward_r, Vector3(-1, 0, 0)), 0, 1e-5f);
  // Right is up crossed with forward: (0, 1, 0) x (-1, 0, 0) = (0, 0, 1).
  EXPECT_NEAR(glm::distance(level_->right_r, Vector3(0, 0, 1)), 0, 1e-5f);
  EXPECT_EQ(level_->GetCameraMoveRange(), Vector2(5, 37)) << "one focus point: 32 beyond it";

  // The right side now holds x = 10, 20, 10, 20. Index 2 is the telling one: with only two points
  // it would be clamped to the last and give 20.
  level_->InitBattleScene();
  EXPECT_EQ(level_->GetStayPoint(3, true), Vector3(20, 0, 0)) << "a second call appends every point again";
  EXPECT_EQ(level_->GetStayPoint(2, true), Vector3(10, 0, 0));
}

TEST_F(LevelPoints, AnEmptyLevelAnswersZero) {
  level_->InitBattleScene();
  EXPECT_EQ(level_->GetCameraMoveRange(), Vector2());
  // Without a stay point the answer is plain zero; the 41 units of a walk are not added to it.
  EXPECT_EQ(level_->GetMoveDest(2, false), Vector3());
}

class SquadRecord : public WorldTest {
 protected:
  SquadRecord() : WorldTest({RegisterMultiBattleTypes}) {}
};

TEST_F(SquadRecord, IsWrittenAsIndentedJsonWithTheFieldsNames) {
  const auto record = New<BattleRecord>();
  HeroInfo hero(101, 3, 1000, 40, 20, 2, 10, {1, 2, 3}, 7);
  // Too large for 32 bits, so the text below shows that hit points are kept and written as a
  // 64-bit number.
  hero.hp = int64_t{5'000'000'000};
  record->AddHero(hero);
  const std::string text = record->ToString();
  EXPECT_THAT(text, testing::HasSubstr("\"HeroId\": 101"));
  EXPECT_THAT(text, testing::HasSubstr("\"HP\": 5000000000"));
  // Zero is none of the values passed above, and nothing was added to BuffList: fields at their
  // defaults are written too, not left out.
  EXPECT_THAT(text, testing::HasSubstr("\"Star\": 0"));
  EXPECT_THAT(text, testing::HasSubstr("\"BuffList\": []"));
  EXPECT_THAT(text, testing::HasSubstr("\n"));
}

TEST_F(SquadRecord, BoundsTheXAndZOfItsPositionsAndLeavesTheHeightBetweenThem) {
  // The squad's positions are x, y and z: a height is no distance from the battle area.
  EXPECT_EQ(Lua("return Native.MultiBattle.Core.HeroInfo(101, 3, 1000, 40, 20, 2, 10, {1, 100, -3}, 7).Pos3[2] == 100"),
            Value(true));
  EXPECT_THAT(LuaError("Native.MultiBattle.Core.HeroInfo(101, 3, 1000, 40, 20, 2, 10, {1, 0, 65}, 7)"),
              testing::HasSubstr("position must hold x and z from -64 to 64, got 65 for z"));
  for (const char* name : {"MultiBattle.Core.HeroInfo", "MultiBattle.Core.RunRecord", "MultiBattle.Core.MoveRecord"}) {
    const TypeInfo& type = *Types().Find(name);
    // Both ends of the range are allowed, and the 1000 in the middle is a height, which has no
    // bound.
    EXPECT_NO_THROW(type.CheckField("Pos3", Lua("return {64, 1000, -64}"))) << name;
    // Half a unit too far is refused, so the value is compared before any rounding to a whole
    // number.
    EXPECT_THROW(type.CheckField("Pos3", Lua("return {0, 0, 64.5}")), BadValue) << name;
    EXPECT_THROW(type.CheckField("Pos3", Lua("return {-65, 0, 0}")), BadValue) << name;
  }
  // The line battle's are x and z.
  EXPECT_THROW(Types().Find("HeroBattle.Core.RunRecord")->CheckField("Pos3", Lua("return {0, 65}")), BadValue);

  // Its times and styles are bounded where a script writes them as where a reader reads them.
  Scripts().Globals().Set("record", New<BattleRecord>());
  // Each pair is a script and a part of its error. The path in the error counts list entries from
  // 1, as Lua does.
  const std::pair<const char*, const char*> refused[] = {
      {"record.StunList = {{HID = 1, Time = 4000}}", "StunList.1.Time must lie from 0 to 3600, got 4000"},
      {"record.BuffList = {{HID = 1, Time = 1, Duration = -1}}", "BuffList.1.Duration must lie from 0 to 3600, got -1"},
      {"record.TextList = {{HID = 1, ActionType = 9}}", "TextList.1.ActionType must lie from 0 to 8, got 9"},
      {"record.MoveList = {{HID = 1, Pos3 = {0, 0, 70}}}", "MoveList.1.Pos3 must hold x and z from -64 to 64, got 70"},
  };
  for (const auto& [source, complaint] : refused) {
    EXPECT_THAT(LuaError(source), testing::HasSubstr(complaint)) << source;
  }
  // The upper limits themselves, 8 and 3600, are accepted.
  EXPECT_EQ(Lua("record.TextList = {{HID = 1, ActionType = 8, Time = 3600}}; return #record.TextList"), Value(1));
}

}  // namespace
}  // namespace dusk::battle::multi
