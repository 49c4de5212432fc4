// One case for each effect kind, with its numbers worked out by hand. Percentages are per 10000.

#include "battle_test.h"
#include "engine/core/types/type_info.h"

namespace dusk::battle {
namespace {

// Both members point at string literals, which live as long as the program, so the table can be
// constexpr and gtest may copy a row freely. Filling a member from a temporary string would leave
// it dangling by the time the test runs.
struct Case {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits and
  // underscores, or gtest refuses it. The two leading digits are the effect's place in the order
  // that kEveryKind below also follows: 30HPShield belongs to the thirtieth name there,
  // HP_SHIELD_EFF. The words can differ from the kind in the script, as with 15Stun and VERTIGO,
  // so go by the digits.
  const char* kind;
  // Many scripts count from a plain hit. By the formula worked out at 39DisDef, an attack of 100
  // against a defence of 100 gives 100 * 100 / (100 + 100) * 10 = 500, so b falls from 10000 to
  // 9500. A critical hit is half as much again, 750 (28SureCritDmage). Leaving out three quarters
  // of the defence gives 800 (44DisDefDmg), and jab(40000) deals four times the plain hit, 2000.
  // If these basic figures change, expected values change across the table.
  const char* script;
};

// Some cases pin down rounding, so their odd inputs matter. 19ProbEnergyReduce takes a quarter of
// 999, which is 249.75, and expects 750 left, a loss of 249. In 43ReleaseDmg half of 801 becomes
// 400, dealt in full to both enemies, and 48ClearFear takes 150 off 301. In 30HPShield the shield
// of 2469 keeps 469 after the first hit of 2000; the second hit uses that up, and the remaining
// 1531 brings 12345 down to 10814.
constexpr Case kCases[] = {
    // The power grows twice: 14600 + 2 * 100 * 2 = 15000; 500 * 1.5 * 0.5 = 375.
    {"01NormalDmage", R"(
      game = {CBP_HERO_BATTLE_DAMAGE_VALUE = 5000}
      use({{"NORMAL_DAMAGE", T.nearest, 14600, growth = {100}}}, {level = 2}); eq(b.CurHP, 9625))"},
    {"02CallSkill", R"(
      local called = skill{jab()}
      fight({{skills = {skill{{"CALL_SKILL", T.self, called.INT_TYPE, 3, 100}}, called}}}, {{}})
      cast(a); seconds(1); eq(b.CurHP, 9500); near(a.SkillGroupList[1][2].LifeTime, 0.3))"},
    {"03RandomDmage", R"(use{{"RANDOM_DAMAGE", T.nearest, 5000}}; eq(b.CurHP, 9750))"},
    // 100 + 2 * 25 * 2 = 200 hundredths.
    {"04AddBuff", R"(
      use({{"ADD_BUFF", T.nearest, rows.buff{harmful = true}, 100, growth = {0, 25}}}, {level = 2})
      local buff = b.BuffList[1]
      eq(buff.LifeTime, 2); eq(buff.Level, 2); eq(buff.CastHero, a); eq(buff.BuffHostHero, b); eq(texts[b], "buff1:7 ")
      seconds(1.9); eq(#b.BuffList, 1); seconds(0.2); eq(#b.BuffList, 0))"},
    {"05RecoverByDmage", R"(
      arm({{"DAMAGE_RECOVER", T.enemies, 10000, 5000}}, {}, {}, {}); a.CurHP = 5000
      cast(a); eq(b.CurHP, 9500); eq(b2.CurHP, 9500); eq(a.CurHP, 5500))"},
    {"06EnergyAdd", R"(use({{"ENERGY_ADD", T.self, 300}}, {energy = 50}); eq(a.Energy, 350); eq(texts[a], "300:4 "))"},
    {"07EnergyReduce", R"(use({{"ENERGY_REDUCE", T.nearest, 200}}, {}, {energy = 500}); eq(b.Energy, 300))"},
    // Half of two hits of 500, handed over when the use has run its two seconds.
    {"08RecordDmage", R"(
      arm({jab()}, {}, {skills = {skill{{"RECORD_DAMAGE", T.self, 5000}, trigger = WHEN_HIT},
                                  skill{{"ENERGY_ADD", T.self, 7}, trigger = "TRI_EFFECT_RECORD_DAMAGE_DONE"}}})
      cast(a); cast(a); eq(b.RecordDmage, 0)
      seconds(2.1); eq(b.RecordDmage, 500); eq(b.Energy, 7))"},
    // Both are touched for 500; the target also takes half of the recorded 800, past its shield of 2500.
    {"09Rush", R"(
      local farthest = rows.target{attr = "BATTLE_DISTANCE", standard = K.MAX, count = 1}
      arm({{"RUSH", farthest, 250, 5000}, {"NORMAL_DAMAGE", T.contact, 10000}}, {x = 10}, {x = 7}, {x = 5}, {x = 11})
      a.RecordDmage = 800; give(b2, {{"HP_SHIELD_EFF", T.host, 2500}})
      cast(a); seconds(0.5)
      near(a.Position.x, 5.454545); eq(a.HeroFacing, 1); eq(a.RecordDmage, 800)
      eq(b.CurHP, 9500); eq(b2.CurHP, 9600); eq(b2.BuffList[1].RecordValue, 2000); eq(b3.CurHP, 10000))"},
    // A quarter of 10000 - 2000.
    {"10HPPercentRecover", R"(
      arm{{"HP_PERCENT_RECOVER", T.self, 2500}}; a.CurHP = 1000; a.FearHP = 2000; cast(a); eq(a.CurHP, 3000))"},
    {"11FearDmage",
     R"(use{{"FEAR_DAMAGE", T.nearest, 10000}}; eq(b.CurHP, 9500); eq(b.FearHP, 500); eq(texts[b], "1:1 "))"},
    {"12AbsortRecover", R"(
      arm{jab()}; give(b, {{"ABSORB_RECOVER", T.host, 5000}, trigger = WHEN_HIT}); cast(a); eq(b.CurHP, 9750))"},
    {"13AttrChange", R"(
      arm{jab()}
      give(a, {{"ATTR_CHANGE", T.host, K.HP_PERCENT, K.EFFECT_ADD, 2500}, {"ATTR_CHANGE", T.host, K.ATK_PERCENT, K.NO, 5000}}, 100)
      frames(); eq(a.MaxHP, 12500); eq(a.CurHP, 12500); eq(a:GetAtk(), 50)
      seconds(1.1); eq(a.MaxHP, 10000); eq(a.CurHP, 10000); eq(a:GetAtk(), 100))"},
    // 0.5 * 100 * 10 * 1.5 * 0.5 = 375.
    {"14NormalRecover", R"(
      game = {SIN_BATTLE_RECOVER_VALUE = 5000}
      arm({{"NORMAL_RECOVER", T.self, 5000}}, {def = 7, properties = {HP_RECOVER_PERCENT = 5000}})
      a.CurHP = 1000; cast(a); eq(a.CurHP, 1375))"},
    {"15Stun", R"(
      fight({{}}, {{skills = {attack{jab()}}}}); give(b, {{"VERTIGO", T.host}}, 100)
      seconds(0.9); assert(b:IsStun()); eq(a.CurHP, 10000); seconds(0.3); eq(a.CurHP, 9500))"},
    // The attack of 500 goes on; the ultimate of 2000 waits.
    {"16Silent", R"(
      fight({{}}, {{energy = 1000, skills = {attack{jab()}, ultimate{jab(40000)}}}}); give(b, {{"SILENT", T.host}}, 100)
      seconds(0.9); eq(a.CurHP, 9500); seconds(0.3); eq(a.CurHP, 7500))"},
    {"17FearState", R"(arm{jab()}; give(a, {{"FEAR", T.host, 2500}}); cast(a); eq(b.FearHP, 125))"},
    // Half of a healing of 500.
    {"18FearClear", R"(
      arm{{"NORMAL_RECOVER", T.self, 5000}}; a.FearHP = 1000; give(a, {{"FEAR_CLEAR", T.host, 5000}})
      cast(a); eq(a.FearHP, 750))"},
    {"19ProbEnergyReduce",
     R"(use({{"PROPORTION_ENERGY_REDUCE", T.nearest, 2500}}, {}, {energy = 999}); eq(b.Energy, 750))"},
    // An eighth of the attacker's 8000.
    {"20HPRedmage", R"(
      arm({jab()}, {hp = 8000}); give(b, {{"HP_REDAMAGE", T.attacker, 1250}, trigger = WHEN_HIT})
      cast(a); eq(a.CurHP, 7000))"},
    {"21ReDmage", R"(
      for kind, left in pairs{NORMAL_DAMAGE = 9750, SURE_CRIT_DAMAGE = 9625, SURE_HIT_DAMAGE = 10000} do
        arm{{kind, T.nearest, 10000}}; give(b, {{"REDAMAGE", T.attacker, 5000}, trigger = WHEN_HIT})
        cast(a); eq(a.CurHP, left)
      end)"},
    {"22UnDmage",
     R"(arm{jab()}; give(b, {{"UNDAMAGE", T.host}}); cast(a); eq(b.CurHP, 10000); eq(texts[b], "buff2:6 0:8 "))"},
    // 0.25 * 100 * 10, whatever the defence.
    {"23Bleeding", R"(use({{"BLEEDING", T.nearest, 2500}}, {}, {def = 9999}); eq(b.CurHP, 9750))"},
    // min(0.2 * 50000, 0.15 * 100 * 300).
    {"24PercentBleeding", R"(
      arm({jab()}, {}, {hp = 50000, soldiers = 300}); give(b, {{"HP_PERCENT_BLEEDING", T.host, 2000, 1500}})
      frames(); eq(b.CurHP, 45500))"},
    // 0.5 * 0.5 * the host's 200 * 10; the caster's attack does not count.
    {"25GuardRecover", R"(
      game = {SIN_BATTLE_RECOVER_VALUE = 5000}
      arm({{"ADD_BUFF", T.nearest, rows.buff{{"GUARD_RECOVER", T.host, 5000}}, 100}}, {}, {atk = 200})
      b.CurHP = 1000; cast(a); eq(b.CurHP, 1500))"},
    {"26BuffRemove", R"(
      arm{{"BUFF_REMOVE", T.nearest, 1}}; give(b, {buff_group = 1}); give(b, {buff_group = 2}); give(b, {buff_group = 1})
      cast(a); eq(#b.BuffList, 1); eq(b:GetMarkBuffCount(2), 1))"},
    {"27ProEnergyAdd", R"(use({{"PROPORTION_ENERGY_ADD", T.self, 2500}}, {energy = 100}); eq(a.Energy, 350))"},
    {"28SureCritDmage", R"(use{{"SURE_CRIT_DAMAGE", T.nearest, 10000}}; eq(b.CurHP, 9250); eq(texts[b], "1:2 "))"},
    {"29DelayDmage", R"(
      local function lost() return table.concat({10000 - b.CurHP, 10000 - b2.CurHP, 10000 - b3.CurHP}, " ") end
      use({{"DELAY_DAMAGE", T.enemies, 10000, 500}}, {}, {}, {}, {}); eq(a.DelayMap[1], 0.5)
      seconds(0.4); eq(lost(), "500 0 0"); seconds(0.5); eq(lost(), "500 500 0"); seconds(0.2); eq(lost(), "500 500 500"))"},
    // 0.2 * 12345 = 2469, against hits of 2000.
    {"30HPShield", R"(
      arm({jab(40000)}, {}, {hp = 12345}); give(b, {{"HP_SHIELD_EFF", T.host, 2000}})
      cast(a); eq(b.BuffList[1].RecordValue, 469); eq(b.CurHP, 12345)
      cast(a); eq(#b.BuffList, 0); eq(b.CurHP, 10814))"},
    {"31EffectImmue", R"(
      arm{jab()}; give(b, {{"EFFECT_IMMUE", T.host, K.EFFECT_VERTIGO}, {"EFFECT_IMMUE", T.host, K.ALL, 3}})
      give(b, {{"VERTIGO", T.host}}); give(b, {buff_group = 3}); eq(#b.BuffList, 1)
      give(b, {{"FROZEN", T.host}, buff_group = 2}); eq(#b.BuffList, 2))"},
    {"32StealBuff", R"(
      for count, stolen in pairs{[1] = 1, [5] = 2} do
        arm({{"BUFF_STEAL", T.enemies, 1, count, 250}}, {}, {}, {})
        give(b, {buff_group = 1}); give(b2, {buff_group = 1}); give(b2, {buff_group = 2}); cast(a)
        eq(a:GetMarkBuffCount(1), stolen); eq(#b.BuffList + #b2.BuffList, 3 - stolen)
        eq(a.BuffList[1].LifeTime, 2.5); eq(a.BuffList[1].CastHero, a)
      end)"},
    // The duration takes one growth only: 150 + 50.
    {"33TransferBuff", R"(
      arm{{"BUFF_TRANSFER", T.nearest, 1, 1, 150, growth = {0, 0, 50}}}
      give(a, {buff_group = 1}); give(a, {buff_group = 1}); give(a, {buff_group = 2}); cast(a)
      eq(#a.BuffList, 1); eq(b:GetMarkBuffCount(1), 2); eq(b.BuffList[1].LifeTime, 2))"},
    {"34BuffExtend", R"(
      arm({{"BUFF_EXTEND", T.enemies, 1, 2, 200}}, {}, {}, {})
      for _, unit in ipairs{b, b, b, b2, b2} do give(unit, {buff_group = 1}, 100) end
      cast(a); seconds(2.9); eq(#b.BuffList, 2); eq(#b2.BuffList, 1); seconds(0.2); eq(#b.BuffList, 0))"},
    {"35SureHitDamage", R"(
      use({jab(), {"SURE_HIT_DAMAGE", T.nearest, 10000}}, {}, {properties = {DODGE_PROB = 10000}})
      eq(b.CurHP, 9500); eq(texts[b], "0:5 1:8 "))"},
    {"36Frozen", R"(
      fight({{}}, {{reach = 1000}}); give(b, {{"FROZEN", T.host}}, 100)
      seconds(0.9); assert(b:IsFrozen()); eq(b.Position.x, 5); seconds(0.3); assert(b.Position.x < 5))"},
    // 0.75 * 150 * 10.
    {"37Burn", R"(use({{"BURNABLE", T.nearest, 7500}}, {properties = {ATK_PERCENT = 5000}}); eq(b.CurHP, 8875))"},
    {"38NoHPRecover", R"(
      arm{{"NORMAL_RECOVER", T.self, 5000}}; a.CurHP = 1000; give(a, {{"NO_HP_RECOVER", T.host}}, 50)
      cast(a); eq(a.CurHP, 1000); seconds(0.6); cast(a); eq(a.CurHP, 1500))"},
    // 100 * 100 / (100 + 100 * 0.25) * 10 = 800; what is for another category does not count.
    {"39DisDef", R"(
      arm{jab()}; give(a, {{"DIS_DEF_DAMAGE", T.host, 9000, K.CAT_SKILL}, {"DIS_DEF_DAMAGE", T.host, 7500, K.CAT_PASSIVE}})
      cast(a); eq(b.CurHP, 9200))"},
    {"40Blind", R"(
      fight({{skills = {skill{jab()}, attack{jab()}}}}, {{}}); give(a, {{"BLIND", T.host}})
      frames(2); eq(texts[b], "0:5 "); cast(a); eq(b.CurHP, 9500))"},
    // From x = 1 to 2 in 0.6 s with a reach of 0.5: it is within reach of 2.4 after 0.54 s.
    {"41MoveRangeDmg", R"(
      use({{"LINEAR_DETECTOR", T.nearest, 200, 600, 50, 100}, {"NORMAL_DAMAGE", T.contact, 10000}},
          {}, {x = 0.4}, {x = 1.2}, {x = 2.4}, {x = 2.6})
      seconds(0.45); eq(b2.CurHP, 9500); eq(b3.CurHP, 10000)
      seconds(1); eq(b.CurHP, 10000); eq(b2.CurHP, 9500); eq(b3.CurHP, 9500); eq(b4.CurHP, 10000))"},
    // 4 units at 5 a second. The mask 6 carries slots 2 and 3, and the factor halves the 500.
    {"42Bullet", R"(
      use{{"TRACKING_DETECTOR", T.nearest, 500, 1000, 6, 5000}, {"NORMAL_DAMAGE", T.contact, 10000},
          {"ENERGY_ADD", T.contact, 9}, {"ENERGY_ADD", T.contact, 100}}
      seconds(0.7); eq(b.CurHP, 10000); seconds(0.15); eq(b.CurHP, 9750); eq(b.Energy, 9))"},
    {"43ReleaseDmg", R"(
      arm({{"RELEASE_DAMAGE", T.enemies, 5000}}, {}, {}, {}); a.RecordDmage = 801
      cast(a); eq(b.CurHP, 9600); eq(b2.CurHP, 9600); eq(a.RecordDmage, 0))"},
    {"44DisDefDmg", R"(use{{"IGNORE_DEF_DAMAGE", T.nearest, 10000, 7500}}; eq(b.CurHP, 9200))"},
    // Outside a buff there is no cap.
    {"45RealDmg", R"(use{{"REAL_DAMAGE", T.nearest, 1250, 1}}; eq(b.CurHP, 8750))"},
    // 0.5 * 200 * 1.25 * 10.
    {"46RecoverByDef", R"(
      arm({{"RECOVER_BY_DEF", T.self, 5000}}, {def = 200, properties = {DEF_PERCENT = 2500}})
      a.CurHP = 1000; cast(a); eq(a.CurHP, 2250))"},
    {"47ForceAttack", R"(
      fight({{}, {hp = 1000, skills = {skill{{"ADD_BUFF", T.nearest, rows.buff{{"FORCE_ATTACK", T.host}}, 1000}}}}},
            {{skills = {skill{jab()}}}})
      cast(a2); eq(b.ForceAttackTarget, a2); assert(b:IsForceAttack())
      cast(b); eq(a2.CurHP, 500); cast(b); assert(a2.IsDead); eq(a.CurHP, 10000)
      eq(#b.BuffList, 0); eq(b.ForceAttackTarget, nil); cast(b); eq(a.CurHP, 9500))"},
    {"48ClearFear", R"(arm{{"FEAR_RECOVER", T.self, 5000}}; a.FearHP = 301; cast(a); eq(a.FearHP, 151))"},
    // 60 for being hit, and 40 more.
    {"49ExtraTruckEnergy", R"(
      arm{jab(), charges = true}; give(b, {{"TRUCK_EXTRA_RECOVER_ENERGY", T.host, 40}}); cast(a); eq(b.Energy, 100))"},
};
// Stops the build when a row is lost or added unnoticed. A new effect kind needs three changes
// that go together: its row above, this count, and its name in kEveryKind at the same position,
// since the test of the classes derives the expected number from that position. The count can't
// see that one kind is tested twice and another left out.
static_assert(std::size(kCases) == 49);

// gtest builds a new fixture object for each row, so a script sets up its own fight and must not
// rely on units made by the row before it. Scripts that run through several variants, such as
// 21ReDmage and 32StealBuff, call arm again inside their loop: health and buffs left from one
// variant would spoil the numbers of the next.
class EffectKinds : public BattleTest, public testing::WithParamInterface<Case> {};

// The body has no expectations of its own; the checks are the eq, near and assert calls within the
// script. A failed assert raises a Lua error and ends the chunk there, so the checks after it are
// not reached. Checks also depend on the time already played: in 04AddBuff the buff of 2 seconds
// is still seen at 1.9 and is gone at 2.1.
TEST_P(EffectKinds, GiveTheNumbersWorkedOutByHand) { Play(GetParam().script); }

// The lambda names each case by its kind in place of gtest's running index. One case can thus be
// run alone, for example with the filter All/EffectKinds.GiveTheNumbersWorkedOutByHand/09Rush, and
// a row added in the middle does not rename the others.
INSTANTIATE_TEST_SUITE_P(All, EffectKinds, testing::ValuesIn(kCases), [](const auto& each) { return each.param.kind; });

/// A unit with one skill of each kind, and the class by which the scripts see each skill's effect.
constexpr std::string_view kEveryKind = R"(return function(class_of)
  local kinds = {
    "NORMAL_DAMAGE", "CALL_SKILL", "RANDOM_DAMAGE", "ADD_BUFF", "DAMAGE_RECOVER", "ENERGY_ADD", "ENERGY_REDUCE",
    "RECORD_DAMAGE", "RUSH", "HP_PERCENT_RECOVER", "FEAR_DAMAGE", "ABSORB_RECOVER", "ATTR_CHANGE", "NORMAL_RECOVER",
    "VERTIGO", "SILENT", "FEAR", "FEAR_CLEAR", "PROPORTION_ENERGY_REDUCE", "HP_REDAMAGE", "REDAMAGE", "UNDAMAGE",
    "BLEEDING", "HP_PERCENT_BLEEDING", "GUARD_RECOVER", "BUFF_REMOVE", "PROPORTION_ENERGY_ADD", "SURE_CRIT_DAMAGE",
    "DELAY_DAMAGE", "HP_SHIELD_EFF", "EFFECT_IMMUE", "BUFF_STEAL", "BUFF_TRANSFER", "BUFF_EXTEND", "SURE_HIT_DAMAGE",
    "FROZEN", "BURNABLE", "NO_HP_RECOVER", "DIS_DEF_DAMAGE", "BLIND", "LINEAR_DETECTOR", "TRACKING_DETECTOR",
    "RELEASE_DAMAGE", "IGNORE_DEF_DAMAGE", "REAL_DAMAGE", "RECOVER_BY_DEF", "FORCE_ATTACK", "FEAR_RECOVER",
    "TRUCK_EXTRA_RECOVER_ENERGY",
  }
  local buff = rows.buff{}
  local skills = {}
  for i, kind in ipairs(kinds) do skills[i] = skill{{kind, T.nearest, kind == "ADD_BUFF" and buff or 1, 1, 1, 1}} end
  fight({{skills = skills}}, {{}})
  local classes, kind = {}, 0
  for _, group in ipairs(a.SkillGroupList) do
    for _, each in ipairs(group) do
      kind = kind + 1
      eq(class_of(each), "HeroBattle.Core.SkillPassive")
      local class = class_of(each.SkillEffectList[1])
      if classes[class] then error(("%s and %s are both %s"):format(classes[class], kinds[kind], class)) end
      if not class:find(("^HeroBattle%%.Core%%.Effect%02d%%u"):format(kind)) then error(kinds[kind] .. " is " .. class) end
      classes[class] = kinds[kind]
    end
  end
  eq(kind, #kinds)
  return classes
end)";

// A skill without a first effect arrives here as null. The word returned for it can't match the
// pattern that the script looks for, so the test ends with a message such as "RUSH is nothing"
// instead of reading through a null pointer.
std::string ClassOf(Object* effect) { return effect ? effect->Type().Name() : "nothing"; }

using EffectClasses = BattleTest;

// The script keeps a running number while it walks the skill groups, and that number is both the
// index in the kinds list and the two digits expected in the class name. For the fourth, ADD_BUFF,
// the name must start with HeroBattle.Core.Effect04 and a capital letter. The unit must therefore
// keep its skills in the order given. The table of classes catches two kinds that share one, and
// the last comparison catches a walk that ended early. ADD_BUFF alone gets a buff row as its first
// value; the others get 1.
TEST_F(EffectClasses, EachKindIsAClassOfItsOwnNamedForTheScripts) {
  // The chunk returns a function instead of doing its work at once, because it needs a C++ helper:
  // As makes the result callable, and the call hands ClassOf in as class_of. The template argument
  // states the signature by which the script's object and the returned name are converted.
  Play(kEveryKind).As<Function>()(Callback<std::string(Object*)>(&ClassOf));
}

}  // namespace
}  // namespace dusk::battle
