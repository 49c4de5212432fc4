// Units from their rows: hit points, fear, energy, buffs and walking.

#include "battle_test.h"

namespace dusk::battle {
namespace {

using testing::HasSubstr;
using Units = BattleTest;

// Percentages count in ten-thousandths: 1000 hit points at HP_PERCENT 2000 become 1200, and a
// second CreateBattleProperties must not raise them again. Reach class 2 includes both its bounds,
// hence the trials of 4999, 5000, 10000 and 10001. The monster's repeated skill stays twice in the
// skill list (1, 1, 2), while the type list names each type once.
TEST_F(Units, AreBuiltFromTheirRows) {
  Play(R"(
    rows.configure()
    local function hero(u) u.id = u.id or 200; return Native.HeroNormal(rows.hero(u)) end
    local strong, weak = hero{hp = 1000, properties = {HP_PERCENT = 2000}}, hero{hp = 1000, properties = {HP_PERCENT = -2000}}
    eq(strong.MaxHP, 1200); eq(strong.CurHP, 1200); eq(weak.MaxHP, 800); eq(weak.CurHP, 640)
    strong:CreateBattleProperties(); eq(strong.MaxHP, 1200)
    assert(strong.IsAtkCamp and not strong.IsAutoBattle and hero{id = 201}.IsAutoBattle)
    for reach, class in pairs{[4999] = 1, [5000] = 2, [10000] = 2, [10001] = 3} do eq(hero{reach = reach}.AtkDistanceRange, class) end
    eq(hero{energy = 5000}.Energy, 1000); eq(hero{troop = 2}.UnitsType, 12); eq(hero{troop = 9}.UnitsType, -1)

    local first, second = ultimate{jab()}, ultimate{jab()}
    local row = rows.monster{id = 201, model = "Ogre", properties = {CRIT_PROB = 500}}
    row.SkillConfigs = {{Level = 1, Configs = {first, first, {INT_CATEGORY = 0, INT_TYPE = 9}}}, {Level = 3, Configs = {second}}}
    row.MonsterConfig["INT_BATTLE_PROPERTY_" .. K.HIT_PROB] = nil
    local monster = Native.HeroMonster(row)
    eq(monster.ModleName, "Ogre"); eq(monster.Position.x, 10000); eq(monster.Level, 4); eq(monster.HeroEnum, 1)
    eq(monster:GetBattleProperty("CRIT_PROB"), 500); eq(monster:GetBattleProperty("HIT_PROB"), 0)
    eq(table.concat(monster:GetAllSkills()), "112"); eq(table.concat(monster:GetAllSkillTypes()), "12")
    eq(monster.SkillCatEntry.Level, 3); eq(monster:GetBattleProperty("LUCK"), 0))");
  EXPECT_THAT(TakeErrors(), HasSubstr("201 初始化出行没有相应的key LUCK"));
}

// Statistics count in soldiers: 150 damage to a unit of 1000 hit points and 20 soldiers gives 150
// * 20 / 1000 = 3. Fear caps healing, so FearHP 300 stops it at 700. A dead unit ignores writes to
// its hit points, DEF and position. The energy event answers changes, not writes: one on the way
// to 8, one on reaching 1000.
TEST_F(Units, HitPointsFearAndEnergyKeepTheirBounds) {
  Play(R"(
    arm({jab()}, {}, {hp = 1000, soldiers = 20}, {hp = 0})
    local effect, changes = a.SkillGroupList[1][1].SkillEffectList[1], 0
    b:DoDmage(effect, 1, 1); b:DoDmage(effect, -149, 1); eq(b.CurHP, 850); eq(texts[b], "1:1 2:1 ")
    b.FearHP = 300; eq(b.CurHP, 850); b.CurHP = 100
    b:DoHeal(effect, 5000); eq(b.CurHP, 700); eq(b.StaBeHeal, 600); eq(b.StaBeHurt, 150)
    eq(a.StaDoDmage, 3); eq(a.StaDoHeal, 12)
    a:DoDmage(effect, 5000, 1); eq(a.StaDoDmage, 3)
    b:DoTrapDamage(5000, 5000, true); eq(b.CurHP, 1); eq(b.FearHP, 999)
    b:DoTrapDamage(1, -999, false); assert(b.IsDead)
    b.CurHP, b.DEF, b.Position = 50, 1, {x = 1}; b:DoHeal(effect, 5); eq(b.CurHP, 0); eq(b.DEF, 100); eq(b.Position.x, 5)
    b:Resurrection(5000); assert(not b.IsDead); eq(b.CurHP, 1000)
    b2:DoHeal(effect, 9); eq(texts[b2], "0:0 "); eq(a.StaDoHeal, 12)

    b.OnEnergyChanged:Add(function() changes = changes + 1 end)
    b:AddHitEnergy(7); b:AddHitEnergy(0); eq(b.Energy, 8)
    b.Energy = 1500; b.Energy = 1000; b:AddSkillEnergy(0x7fffffff); eq(b.Energy, 1000); eq(changes, 2))");
}

TEST_F(Units, TellWhenAnUltimateHitsThem) {
  Play(R"(
    local big, small = ultimate{jab(100)}, attack{jab(100)}
    fight({{skills = {big, small}}}, {{}})
    local hits = 0
    b.OnHeroCatSkillHit:Add(function() hits = hits + 1 end)
    cast(a, small); eq(hits, 0); cast(a, big); eq(hits, 1))");
}

// Both handlers throw while the fatal blow is being applied, yet the death, the statistics and the
// result must still follow.
TEST_F(Units, AHandlerThatFailsCannotKeepThemFromDying) {
  Play(R"(
    arm({jab()}, {}, {hp = 500})
    for _, event in ipairs{"OnHPChanged", "ShowHUDText"} do b[event]:Add(function() error("boom") end) end
    cast(a); assert(b.IsDead); eq(a.StaDoDmage, 10); eq(results[1], 1))");
  EXPECT_THAT(TakeErrors(), HasSubstr("boom"));
}

// The first enemy falls with its 30 soldiers, which leaves 2 of the expected 32 for the blow at
// the second wave.
TEST_F(Units, StatisticsKeepTheEnemiesOfEarlierWaves) {
  Play(R"(
    use({jab(40000)}, {}, {hp = 2000, soldiers = 30}); eq(results[1], 1)
    defender_views[1]:Dispose(); b.ShowHUDText:Clear(); wave{{}})");
  rig_.SettledObjectCount();
  Play("cast(a); eq(a.StaDoDmage, 32)");
}

// A replaced buff is first flagged, shown as "x", and leaves the list on a later frame. Flagged
// ones do not count towards the limit: with 1, 2, 2 and 3 live, a fifth buff pushes out 1, the
// oldest. GetSkillBuffsByGroup with true also removes what it finds, so 3 is gone a frame later.
TEST_F(Units, BuffsReplaceStackAndPushOutTheOldest) {
  Play(R"(
    fight({{}}, {{}})
    local function hosted()
      local types = {}
      for i, buff in ipairs(a.BuffList) do types[i] = buff.SkillType .. (buff.RemoveFlag and "x" or "") end
      return table.concat(types, " ")
    end
    give(a, {})
    local stacking, stacking_row = give(a, {stacks = true})
    local single, single_row = give(a, {buff_group = 2})
    a:AddBuffToSelf(stacking, stacking_row, 1000); a:AddBuffToSelf(single, single_row, 1000); eq(hosted(), "1 2 3x 2 3")
    give(a, {}); eq(hosted(), "1x 2 3x 2 3 4"); frames(); eq(hosted(), "2 2 3 4")
    eq(#a:GetSkillBuffsByGroup(2, true, 0), 1); eq(#a:GetSkillBuffsByGroup(-1), 0); frames(); eq(hosted(), "2 2 4"))");
}

// The next wave checks what was cleared: energy stays at 300 because the start trigger is gone,
// and the new enemy loses 500 within 1.1 seconds because the attack's cooldown no longer holds it
// back.
TEST_F(Units, TheEndOfABattleClearsBuffsForGoodAndCooldowns) {
  Play(R"(
    fight({{skills = {attack{jab(), cooldown = 9000}}}}, {{}})
    give(a, {{"ENERGY_ADD", T.host, 1}, trigger = "TRI_START_BATTLE"})
    give(a, {{"ATTR_CHANGE", T.host, K.HP_PERCENT, K.EFFECT_ADD, 5000}})
    local held = a.BuffList
    frames(5); eq(a.CurHP, 15000)
    battle:BattleTimeOut(); eq(#a.BuffList, 0); eq(a.CurHP, 10000); eq(a.Energy, 300)
    wave{{}}; seconds(1.1); eq(a.Energy, 300); eq(b.CurHP, 9500))");
}

// The caster has an ally left on its side while it is dead. Its resurrection must not revive the
// bullet in flight, so the enemy keeps all 10000 hit points.
TEST_F(Units, TheirBulletsAndBuffHitsEndWithThem) {
  Play(R"(
    local poison = rows.buff{{"BLEEDING", T.host, 1000}, trigger = "TRI_TIME_NEW", when = {100000}}
    fight({{skills = {skill{{"TRACKING_DETECTOR", T.nearest, 500, 1, 2, 10000}, {"NORMAL_DAMAGE", T.contact, 10000},
                            {"ADD_BUFF", T.nearest, poison, 500}}}}, {}}, {{}})
    cast(a); a:DoTrapDamage(99999, 0, false); a:Resurrection(1); seconds(2)
    eq(b.CurHP, 10000); eq(#b.BuffList, 1))");
}

// Steps go by the frame, not by the 0.001 seconds passed: 0.05 each, or 0.075 at a time scale of
// 150. Reach 1000 is one unit, so from -0.65 five more steps end at -1.025, which is 0.975 from
// the enemy at -2; at -0.95 it was still 1.05 away.
TEST_F(Units, WalkByTheFrameUntilTheNearestEnemyIsInReach) {
  Play(R"(
    fight({{reach = 1000, skills = {attack{jab()}}}}, {{x = 3}, {x = -2}})
    frames(11, 0.001); near(a.Position.x, -0.5); eq(a.HeroFacing, 1)
    battle.TargetTimeScale = 150; frames(2); near(a.Position.x, -0.65)
    frames(10); near(a.Position.x, -1.025); eq(b2.CurHP, 9500); eq(b.CurHP, 10000))");
}

}  // namespace
}  // namespace dusk::battle
