// The squad battle's units: how the kinds read their rows, how a hero stands, turns and patrols through its troop, how
// it keeps or changes its enemy, and how its AI moves between its states.

#include "battle/core/skill/buff.h"
#include "battle/core/skill/skill_row.h"
#include "battle/multi/troop/multi_agent_team.h"
#include "battle/multi/unit/ai_multi.h"
#include "battle/multi/unit/hero_kinds_multi.h"
#include "engine/core/maths/math.h"
#include "engine/core/text.h"
#include "engine/scene/scene_object.h"
#include "squad_fixture.h"

namespace dusk::battle::multi {
namespace {

/// The tables of a battle and builders of rows.
constexpr std::string_view kRows = R"(
  function configure(battle)
    battle.BattlePropertyConfig = {{INT_CONST = K.HP_PERCENT, INT_INITIAL_VALUE = 0},
      {INT_CONST = K.ATK_PERCENT, INT_INITIAL_VALUE = 0}, {INT_CONST = K.DEF_PERCENT, INT_INITIAL_VALUE = 0}}
    battle.GameConfig = {{INT_TYPE = K.HERO_DISTANCE, INT_DATA = 8000},
      {INT_TYPE = K.CBP_HERO_BATTLE_MAX_BUFF_NUM, INT_DATA = 5}}
    battle.EnergyConfig = {{CONST_TYPE = K.ENERGY_CLASS, INT_RECOVER_ATK = 120, INT_RECOVER_HIT = 60,
      INT_RECOVER_KILL = 200, INT_RECOVER_INTRELUDE = 300}}
  end

  local last_type = 0
  function skill(category, effect, trigger, argument)
    last_type = last_type + 1
    local row = {INT_TYPE = last_type, INT_CATEGORY = K[category], INT_GROUP = last_type, INT_SKILL_CD = 0,
      INT_SKILL_ENERGY = 0, INT_RESCOVER_TYPE = K.EFFECT_RESCOVER_NORMAL, INT_RECOVER_ATK_TRI = K.NO,
      INT_RECOVER_HIT_TRI = K.NO, INT_ACTION = K.NO, INT_SKILL_SUPERPOSITION = K.NO,
      INT_SKILL_TRIGGER = K[trigger or "NULL"], INT_SKILL_TRIGGER_VALUE_1 = K.NULL,
      INT_SKILL_TRIGGER_VALUE_2 = K.NULL, INT_SKILL_TRIGGER_VALUE_3 = K.NULL,
      STR_BATTLE_BUFF_INFO = "buff", STR_BUFF_URL = "icon", INT_BUFF_INFO = K.BUFF_POSTIVE_INFO}
    for slot = 1, 5 do row["INT_TYPE_EFX_" .. slot] = K.NULL end
    if effect then
      row.INT_TYPE_EFX_1, row.INT_EFX_TARGET_ANGLE_1, row.INT_EFX_RANDOM_1 = K[effect], 1, 10000
      row.INT_EFX_RANDOM_GROW_1, row.INT_EFX_1_CONDITION1, row.INT_EFX_1_CONDITION2 = 0, 0, 0
      row.INT_EFX_1_ARG_1 = argument
    end
    return row
  end

  local function stats(u)
    return {STR_MOD = u.model or "Knight", INT_INITIAL_ENERGY = u.energy or 0, CONST_REVOVER_ENERGY = K.ENERGY_CLASS,
      INT_ANGLE_DISTANCE = u.reach or 2000, INT_MOVE_SPEED = 50, INT_FUNCTION_1 = 3}
  end
  -- Every unit has an ultimate unless its skills are given.
  local function groups(u)
    return {{Configs = u.skills or {skill("CAT_SKILL", nil, "TRI_NORMAL_NEW")}, Level = 1}}
  end

  function hero(u)
    local changes = {}
    for name, change in pairs(u.properties or {}) do changes[K[name]] = change end
    return {Type = "Normal", BattleHID = u.id or 101, HP = u.hp or 1000, ATK = 100, DEF = 50, HeroType = 7,
      HeroStar = 2, UnitType = 1, MaxUnitCount = 10, BattleProperties = changes, HeroMainConfig = stats(u),
      HeroStarConfig = stats(u), SkillConfigs = groups(u)}
  end

  function monster(u)
    local config = stats(u)
    config.INT_ATK, config.INT_DEF, config.INT_TROOP_MAX, config.INT_DISPLAY_HERO_TYPE = 90, 40, 12, 8
    config.INT_STAR, config.INT_LEVEL, config.INT_UNIT_TYPE = 3, 4, 2
    config.INT_BATTLE_PROPERTY_109, config.INT_BATTLE_PROPERTY_110 = u.hp_percent or 0, 0
    config.INT_BATTLE_PROPERTY_111 = 0
    return {Type = "Monster", BattleHID = u.id or 201, HP = u.hp or 1000, MonsterConfig = config,
      MonsterMainConfig = stats(u), SkillConfigs = groups(u)}
  end
)";

/// Heroes' scene units a second.
constexpr float kSpeed = 6;

// Fixture that holds the battle, its troops and its view map for the length of a test. A hero gets
// its troop as a bare pointer and the map is keyed by the hero's address, so the owning references
// have to be kept here and in the test body.
class SquadUnit : public SquadFixture {
 protected:
  SquadUnit() : SquadFixture(kNumberedConstants, kRows) {
    HeroBattleControllerMulti::SetIsInBattle(true);
    battle_ = HeroBattleControllerMulti::Instance();
    // The tables have to be filled before a unit is made: a unit takes its searching range from
    // GameConfig and its energy gains from EnergyConfig as it is built.
    Play("configure(Native.MultiBattle.Core.HeroBattleControllerMulti.Instance)");
  }

  /// A normal hero, or a monster above id 200, from a Lua description.
  Ref<HeroBaseMulti> Make(std::string_view lua) {
    // The text is placed after a Lua return, so it must be a single expression. Its Type field
    // picks the class, and whatever is not "Normal" is built as a monster.
    const ConfigRow row(Play(Format("return {0}", lua)), "unit");
    if (row.Text("Type") == "Normal") return New<HeroNormalMulti>(row);
    return New<HeroMonsterMulti>(row);
  }

  /// Gives `hero` a body and a troop without soldiers at `position`, and a view that the battle knows.
  Ref<HeroEntity> Embody(HeroBaseMulti& hero, Vector3 position) {
    const Ref<SceneObject> object = SceneObject::Create(Format("Hero{0}", hero.battle_hid));
    const Ref<HeroEntity> body = object->AddComponent<HeroEntity>();
    body->InitMoveAgent(kSpeed);
    // The body itself leads the troop and the list of soldiers is empty, so what a test sees of
    // position, facing and movement comes from the leader alone.
    teams_.push_back(New<MultiAgentTeam>(hero.battle_hid, *body, std::vector<Ref<UnitEntity>>(), 1.0f));
    hero.SetAgentTeam(teams_.back().Get());
    hero.SetPosition(position);
    const Ref<UnitView> view = object->AddComponent<UnitView>();
    view->hero_model = &hero;
    // An entry that exists is not replaced, so each hero should be embodied once. The whole map is
    // handed to the battle again after each addition, so with two heroes the second call passes
    // both.
    views_.try_emplace(&hero, view);
    battle_->SetHeroModel2ViewMap(views_);
    return body;
  }

  /// Battle frames of the hero's model, as its view runs them.
  void Step(HeroBaseMulti& hero, int count = 1) {
    for (int i = 0; i < count; ++i) {
      // The model decides first and the world's frame runs after it, so a move ordered in an
      // update can already be carried out in the frame of the same step.
      hero.OnUpdate();
      Frames();
    }
  }

  // Needs a unit with an AI; the bond carrier has none and must not be passed here.
  static HeroState StateOf(const HeroBaseMulti& hero) { return hero.AI()->CurState()->State(); }

  /// The row of a buff of `effect`, whose first argument is `argument`.
  std::pair<int, std::shared_ptr<const SkillRow>> BuffRow(std::string_view effect, int argument = 0) {
    // Each call of the Lua builder raises its type counter, so two buffs of the same effect still
    // get different types and groups. The argument lands in the first effect's first argument.
    const Value row = Play(Format("return skill('CAT_BUFF', '{0}', nil, {1})", effect, argument));
    const int type = row.As<Table>().Get<int>("INT_TYPE");
    return {type, SkillRow::ReadBuff(type, row, BattleUtilMulti::Instance())};
  }
  /// A buff of `effect` that the hero casts on itself for 10 s; gives its first effect.
  EffectBase& GiveBuff(HeroBaseMulti& hero, std::string_view effect, int argument = 0) {
    auto [type, row] = BuffRow(effect, argument);
    // The 1000 stands for the 10 s, so durations here count hundredths of a second.
    hero.AddBuffToSelf(type, std::move(row), 1000);
    // Relies on the new buff having gone to the end of the hero's list. The reference points into
    // that buff, so it must not be used once the buff is gone; at(0) throws if the row gave no
    // effect.
    return *hero.Buffs().back()->SkillEffectList().at(0);
  }
  // Makes a buff between the two units without adding it to the host's list, for calls that need a
  // buff just to tell one from another.
  Ref<SkillBuff> Buff(HeroBase& caster, HeroBase& host, std::string_view effect) {
    auto [type, row] = BuffRow(effect);
    return New<SkillBuff>(type, std::move(row), caster, host, 1, 100);
  }

  Ref<HeroBattleControllerMulti> battle_;
  std::vector<Ref<MultiAgentTeam>> teams_;
  ViewMap views_;
};

TEST_F(SquadUnit, KindsReadTheirRows) {
  struct Case {
    std::string_view row;
    HeroCamp camp;
    int max_hp, cur_hp;
    float atk_distance;
    int range_class, energy;
  };
  // Shares count in 10000ths: 2000 turns 1000 hit points into 1200, and -2000 into 800, of which
  // the ceiling takes a fifth again, leaving 640. Reach is in thousandths, and the range class
  // changes between 2999 and 3000. Ids 200 and 201 lie on the two sides of the camp border, and
  // 1200 energy is cut to 1000.
  const Case cases[] = {
      {"hero{id = 200}", HeroCamp::Atk, 1000, 1000, 2, 1, 0},
      {"hero{id = 201, reach = 3000, energy = 1200}", HeroCamp::Def, 1000, 1000, 3, 2, 1000},
      {"hero{properties = {HP_PERCENT = 2000}, reach = 2999}", HeroCamp::Atk, 1200, 1200, 2.999f, 1, 0},
      // The setter's ceiling applies a negative share a second time.
      {"hero{properties = {HP_PERCENT = -2000}, reach = 2500}", HeroCamp::Atk, 800, 640, 2.5f, 1, 0},
      {"monster{hp_percent = -2000, energy = 300}", HeroCamp::Def, 800, 640, 2, 1, 300},
  };
  for (const Case& want : cases) {
    SCOPED_TRACE(want.row);
    const Ref<HeroBaseMulti> unit = Make(want.row);
    EXPECT_EQ(unit->Camp(), want.camp);
    EXPECT_EQ(unit->MaxHP(), want.max_hp);
    EXPECT_EQ(unit->CurHP(), want.cur_hp);
    EXPECT_FLOAT_EQ(unit->AtkDistance(), want.atk_distance);
    EXPECT_EQ(unit->atk_distance_range, want.range_class);
    EXPECT_EQ(unit->Energy(), want.energy);
    // HERO_DISTANCE is 8000 in the table, and 8000 / 1000 = 8.
    EXPECT_FLOAT_EQ(unit->searching_range, 8) << "the game setting in scene units";
    EXPECT_EQ(unit->energy_config.int_recover_kill, 200);
    EXPECT_EQ(StateOf(*unit), HeroState::Idle);
  }

  const Ref<HeroBaseMulti> knight = Make("hero{model = 'Knight'}");
  EXPECT_EQ(knight->HeroEnum(), HeroBase::HeroTypeEnum::Normal);
  // The values come from three places: the type and star from the hero's own row, the function
  // from its config. The level stays 0, since a hero's row here carries none apart from that of
  // its skill group.
  EXPECT_EQ(std::tuple(knight->ModleName(), knight->hero_type, knight->hero_function, knight->hero_star, knight->level),
            std::tuple("Knight", 7, 3, 2, 0));
  EXPECT_FLOAT_EQ(knight->collider_range, 0.8f);

  const Ref<HeroBaseMulti> orc = Make("monster{model = 'Orc'}");
  EXPECT_EQ(orc->HeroEnum(), HeroBase::HeroTypeEnum::Monster);
  // A monster takes these from its MonsterConfig, where a hero has attack, defence and unit count
  // directly in its row.
  EXPECT_EQ(std::tuple(orc->ModleName(), orc->atk, orc->DEF(), orc->max_unit_count, orc->level, orc->unit_type),
            std::tuple("Orc", 90, 40, 12, 4, 2));
  EXPECT_EQ(orc->GetBattleProperty(ConstKey::HP_PERCENT), 0);
  EXPECT_EQ(orc->GetBattleProperty("INT_BATTLE_PROPERTY_120_UNUSED"), 0);
  EXPECT_THAT(TakeErrors(), testing::HasSubstr("INT_BATTLE_PROPERTY_120_UNUSED")) << "a key outside 109 to 144";
  // Adds a constant while the test runs, so that the name X leads to number 120. That lies within
  // 109 to 144, so it passes the check that the unknown name above failed.
  Play("K.X = 120");
  EXPECT_EQ(orc->GetBattleProperty("X"), 0);
  EXPECT_EQ(TakeErrors(), "") << "property 120 is read from the row, which lacks it, without an error";
}

TEST_F(SquadUnit, AMissingKeyNamesTheRowAndTheKey) {
  // Make needs an expression, so the row is changed inside a Lua function that is called on the
  // spot.
  EXPECT_THAT([&] { Make("(function() local row = hero{}; row.HP = nil; return row end)()"); },
              testing::ThrowsMessage<BadValue>(testing::HasSubstr("HP")));
}

TEST_F(SquadUnit, ScriptsReachWhatTheHeroBattleKeepsToTheUnit) {
  const Value seen = Play(R"(
    local unit = Native.MultiBattle.Core.HeroNormalMulti(hero{properties = {HP_PERCENT = 2000}})
    local deaths = 0
    unit.OnHeroDead:Add(function() deaths = deaths + 1 end)
    local seen = {}
    local function note(value) seen[#seen + 1] = tostring(value) end
    -- The least hit points that trap damage leaves, and how close fear then comes to the maximum.
    unit:DoTrapDamage(5000, 0, 300); note(unit.CurHP)
    unit:DoTrapDamage(0, 5000, 300); note(unit.FearHP)
    unit:DoTrapDamage(100, 0, true); note(unit.CurHP)
    unit:ClearFear(5000); note(unit.FearHP)
    note(unit:CaculateShield(250)); note(unit:GetExtraTruckEnergy()); note(unit:CanAddBuff(nil))
    -- The share of the hit points is folded into the maximum and then set to 0, not dropped.
    note(unit.ChangedPropertyMap[K.HP_PERCENT]); note(unit.BattlePropertyMap[K.ATK_PERCENT])
    unit.IsDead = true; note(unit.IsDead); unit.IsDead = false; note(unit.IsDead); note(deaths)
    local center, out = unit:GetCenterPosBetweenEnemy(); note(center.x); note(out.x)
    return table.concat(seen, " "))");
  // The maximum is 1000 + 20 % = 1200. Damage of 5000 stops at the floor of 300, and fear stops at
  // 1200 - 300 = 900. The next 100 leave 200, and clearing 5000 of 10000 halves the fear to 450.
  // The death handler has run twice after the two assignments to IsDead. Both centres are zero as
  // there is no enemy.
  EXPECT_EQ(seen.As<std::string>(), "300 900 200 450 250 0 false 0 0 true false 2 0.0 0.0");
}

TEST_F(SquadUnit, TheBondCarrierHasNoAIAndKnowsTheBuffsItsSkillsAdd) {
  const Value groups = Play(R"(
    local bond = skill("CAT_PASSIVE", "ADD_BUFF")
    bond.INT_EFX_1_ARG_1 = 77
    return {{Configs = {bond}, Level = 2}})");
  // The carrier is built from skill groups, a name and an id rather than a unit's row; its id of
  // 250 is above 200, which puts it in the defending camp.
  const auto carrier = New<HeroEmptyMulti>(ConfigRow(groups, "bonds"), "Bonds", 250);
  EXPECT_FALSE(carrier->AI()) << "and so no error for its lack of an ultimate";
  EXPECT_EQ(carrier->Camp(), HeroCamp::Def);
  EXPECT_EQ(carrier->ModleName(), "Bonds");
  EXPECT_EQ(carrier->HeroEnum(), HeroBase::HeroTypeEnum::Empty);
  EXPECT_EQ(carrier->SkillGroupList().size(), 1u);
}

TEST_F(SquadUnit, WithoutATroopItStandsAtZeroAndIgnoresMoves) {
  const Ref<HeroBaseMulti> hero = Make("hero{}");
  hero->SetPosition({3, 0, 4});
  hero->MoveTo({5, 0, 5}, true);
  EXPECT_EQ(hero->Position(), Vector3());
  EXPECT_FALSE(hero->IsMoving());
  // The outputs start at ones, so a zero afterwards shows that the call wrote to them even though
  // it failed.
  Vector3 reached{1, 1, 1};
  EXPECT_FALSE(hero->CalculatePath({5, 0, 5}, reached));
  EXPECT_EQ(reached, Vector3());
  Vector3 center{1, 1, 1};
  EXPECT_EQ(hero->GetCenterPosBetweenEnemy(center), Vector3()) << "no enemy";
  EXPECT_EQ(center, Vector3());
  Step(*hero, 3);
  EXPECT_EQ(StateOf(*hero), HeroState::Patrol) << "no enemy; without a view it patrols without doing anything";
  EXPECT_FALSE(hero->is_patroling);
}

TEST_F(SquadUnit, PatrolPointsWrapAndLieAheadOfTheTroop) {
  const Ref<HeroBaseMulti> hero = Make("hero{}");
  hero->SetCurPatrolDestIndex(1);
  EXPECT_EQ(hero->CurPatrolDestIndex(), 0) << "no points";
  EXPECT_EQ(hero->CurPatrolDest(), Vector3());

  hero->SetPatrolDests(Vector3{1, 0, 1}, Vector3{2, 0, 2});
  // With two points the index wraps: 5 becomes 1 and 2 becomes 0. A plain C++ remainder of -1 by 2
  // would be -1, so a negative index needs its own care to end at 1.
  for (const auto& [index, stored] : {std::pair(5, 1), std::pair(2, 0), std::pair(-1, 1)}) {
    hero->SetCurPatrolDestIndex(index);
    EXPECT_EQ(hero->CurPatrolDestIndex(), stored) << index;
  }
  EXPECT_EQ(hero->CurPatrolDest(), Vector3(2, 0, 2));

  // The next form of patrol points is laid along the facing, which a hero has through its troop,
  // so the body has to come first.
  Embody(*hero, {0, 0, 0});
  hero->LookAt({10, 0, 0});
  // The facing is +x and the start is (1, 0, 1): point 0 lies the full distance ahead, at x = 1 +
  // 4 = 5, and point 1 lies at x = 1 + 1.5 = 2.5. The index set before, 1, still holds and so
  // selects the nearer one.
  hero->SetPatrolDests(Vector3{1, 0, 1}, 4);
  EXPECT_EQ(hero->CurPatrolDestIndex(), 1) << "kept";
  EXPECT_NEAR(hero->CurPatrolDest().x, 2.5f, 1e-5f) << "1.5 ahead";
  hero->SetCurPatrolDestIndex(0);
  EXPECT_NEAR(hero->CurPatrolDest().x, 5, 1e-5f) << "the distance ahead";
  EXPECT_NEAR(hero->CurPatrolDest().z, 1, 1e-5f);
}

TEST_F(SquadUnit, ItTurnsToATargetTenDegreesOffOrMore) {
  const Ref<HeroBaseMulti> hero = Make("hero{}");
  const Ref<HeroBaseMulti> enemy = Make("monster{}");
  Embody(*hero, {0, 0, 0});
  Embody(*enemy, {0, 0, 0});

  // Sine for x and cosine for z give a point 9 degrees from +z, the facing at the start; the
  // factor 5 changes the distance and not the angle.
  enemy->SetPosition(Vector3(std::sin(9 * kDegToRad), 0, std::cos(9 * kDegToRad)) * 5.0f);
  hero->AdjustFacingByTarget(*enemy);
  EXPECT_NEAR(Angle(hero->AgentTeam()->Forward(), kForward), 0, 1e-3f) << "9 degrees off: it keeps its facing";

  // The facing was not changed by the first try, so this angle too is measured from +z. Once past
  // the limit the hero turns the whole 11 degrees, not just the part beyond it.
  enemy->SetPosition(Vector3(std::sin(11 * kDegToRad), 0, std::cos(11 * kDegToRad)) * 5.0f);
  hero->AdjustFacingByTarget(*enemy);
  EXPECT_NEAR(Angle(hero->AgentTeam()->Forward(), kForward), 11, 1e-2f);

  Vector3 center;
  hero->SetCurEnemyTarget(enemy.Get());
  // The hero stands at the origin, so the middle between the two is half of the enemy's position.
  EXPECT_EQ(hero->GetCenterPosBetweenEnemy(center), enemy->Position() * 0.5f);
}

TEST_F(SquadUnit, ALivingEnemyIsKeptAndATauntThatEndsSearchesAgain) {
  const Ref<HeroBaseMulti> hero = Make("hero{}");
  const Ref<HeroBaseMulti> first = Make("monster{id = 201}");
  const Ref<HeroBaseMulti> taunter = Make("monster{id = 202}");
  hero->SetCurEnemyTarget(first.Get());
  // False here means that no new enemy was found, not that there is none: the living target stays.
  EXPECT_FALSE(hero->DetectEnemy(0));
  EXPECT_EQ(hero->CurEnemyTarget(), first.Get());

  const Ref<SkillBuff> buff = Buff(*taunter, *hero, "EFFECT_FORCE_ATTACK");
  const Ref<SkillBuff> other = Buff(*taunter, *hero, "EFFECT_SILENT");
  // A taunt is set with its buff and a target, and ended with the same buff and a null target. The
  // buff is compared, so the end of an unrelated one cannot lift the taunt.
  hero->SetForceAttackTarget(buff.Get(), taunter.Get());
  EXPECT_EQ(hero->CurEnemyTarget(), taunter.Get());
  hero->SetForceAttackTarget(other.Get(), nullptr);
  EXPECT_EQ(hero->CurEnemyTarget(), taunter.Get()) << "another buff's end leaves the taunt";
  hero->SetForceAttackTarget(buff.Get(), nullptr);
  // The hero does not fall back to its first enemy, though that one still lives: the search looks
  // through the battle's lists, and these tests put no unit in them.
  EXPECT_FALSE(hero->CurEnemyTarget()) << "searched again, and nobody is listed";
  EXPECT_EQ(hero->ForceAttackBuff(), buff.Get()) << "the buff stays";

  hero->SetCurEnemyTarget(first.Get());
  // With false as the last argument no hit points are held back, so 5000 damage kills a unit of
  // 1000. A number there, or true, behaves differently, as the script test shows.
  first->DoTrapDamage(5000, 0, false);
  EXPECT_FALSE(hero->DetectEnemy(0));
  EXPECT_FALSE(hero->CurEnemyTarget()) << "a dead enemy is dropped";
}

TEST_F(SquadUnit, ClearingNormalSkillsKeepsTheOthersInOrder) {
  const Ref<HeroBaseMulti> hero = Make(R"(hero{skills = {skill("CAT_NORMAL"), skill("CAT_SKILL", nil,
    "TRI_NORMAL_NEW"), skill("CAT_NORMAL"), skill("CAT_PASSIVE")}})");
  const SkillList& skills = hero->SkillGroupList()[0];
  ASSERT_EQ(skills.size(), 4u);
  EXPECT_EQ(hero->SkillCatEntry(), skills[1]);
  // Five requests for four skills: the second 0 is ignored, which leaves 0, 1, 2, 3. Clearing then
  // takes out the normal skills 0 and 2, and 1 and 3 keep their order.
  for (const int index : {0, 1, 2, 0, 3}) hero->AddToSkillQueue(*skills[static_cast<size_t>(index)]);
  EXPECT_EQ(hero->ToRunningSKillQueue().size(), 4u) << "each at most once";
  hero->ClearNormalSkill();
  EXPECT_THAT(hero->ToRunningSKillQueue(), testing::ElementsAre(skills[1], skills[3]));
}

TEST_F(SquadUnit, AHeroWalksToItsEnemyAndStopsWithinReach) {
  const Ref<HeroBaseMulti> hero = Make("hero{reach = 2000}");
  const Ref<HeroBaseMulti> enemy = Make("monster{}");
  Embody(*hero, {0, 0, 0});
  Embody(*enemy, {10, 0, 0});
  hero->SetCurEnemyTarget(enemy.Get());

  Step(*hero);
  EXPECT_EQ(StateOf(*hero), HeroState::Move);
  EXPECT_TRUE(hero->IsMoving());
  // The hero has to cover about 8 units at 6 a second, some 1.3 s, so the frames must add up to
  // more than that.
  Step(*hero, 200);
  EXPECT_EQ(StateOf(*hero), HeroState::Idle) << "within reach the move ends, and idle follows in the same frame";
  EXPECT_FALSE(hero->IsMoving());
  // It was heading for 80 % of its reach from the enemy, but stops as soon as the enemy is within reach.
  EXPECT_LE(glm::distance(hero->Position(), enemy->Position()), 2);
  // The goal of the walk is 80 % of 2, so 1.6 from the enemy. Ending above 1.8 shows that the hero
  // stopped on coming within reach and did not walk on to the goal.
  EXPECT_GT(glm::distance(hero->Position(), enemy->Position()), 1.8f);
}

TEST_F(SquadUnit, StunTakesOverFromQueuedSkillsAndFlagsTheCurrentOneButIdleCannot) {
  const Ref<HeroBaseMulti> hero =
      Make(R"(hero{skills = {skill("CAT_NORMAL"), skill("CAT_SKILL", nil, "TRI_NORMAL_NEW")}})");
  const Ref<HeroBaseMulti> enemy = Make("monster{}");
  Embody(*hero, {0, 0, 0});
  // One unit away is within the reach of 2, so the queued attack can start at once without a walk
  // before it.
  Embody(*enemy, {1, 0, 0});
  hero->SetCurEnemyTarget(enemy.Get());
  const Ref<SkillBase> attack = hero->SkillGroupList()[0][0];
  // Taken before the first step, while the AI is still idle, so that the hero's own idle state can
  // be offered again later.
  const Ref<StateBase> idle = hero->AI()->CurState();
  hero->AddToSkillQueue(*attack);
  Step(*hero);
  ASSERT_EQ(StateOf(*hero), HeroState::SkillNormal);
  EXPECT_FALSE(attack->remove_flag);

  EXPECT_FALSE(hero->AI()->TryConvertToCompareState(*idle)) << "idle never takes over from a skill state";
  EXPECT_EQ(StateOf(*hero), HeroState::SkillNormal);

  GiveBuff(*hero, "EFFECT_VERTIGO");
  EXPECT_TRUE(hero->IsStun()) << "from the moment it is hosted";
  // Hosting the buff changes what IsStun says at once, but the AI changes its state in its next
  // update, so a step is needed here.
  Step(*hero);
  EXPECT_EQ(StateOf(*hero), HeroState::Stun);
  // The interrupted attack is marked for removal; the same flag was false while it ran
  // undisturbed.
  EXPECT_TRUE(attack->remove_flag);
  // The attack's search for targets is not what is tried here.
  TakeErrors();
}

TEST_F(SquadUnit, APatrolGoesBackAndForthAndEndsAtAnEnemy) {
  const Ref<HeroBaseMulti> hero = Make("hero{}");
  const Ref<HeroEntity> body = Embody(*hero, {0, 0, 0});
  hero->SetPatrolDests(Vector3{0, 0, 5}, Vector3{0, 0, -5});
  Step(*hero);
  ASSERT_EQ(StateOf(*hero), HeroState::Patrol);
  EXPECT_TRUE(hero->is_patroling);

  std::vector<int> indices;
  // The body is placed near each point in turn instead of walking there. Half a unit from a point
  // counts as arrival: at 4.5 point 0 is reached and the index becomes 1, at -4.5 it goes back to
  // 0, and at 4.5 to 1 again.
  for (const float z : {4.5f, -4.5f, 4.5f}) {
    body->SetPosition({0, 0, z});
    Step(*hero);
    indices.push_back(hero->CurPatrolDestIndex());
  }
  EXPECT_THAT(indices, testing::ElementsAre(1, 0, 1));

  const Ref<HeroBaseMulti> enemy = Make("monster{}");
  // Twenty units is far beyond the reach of 2, so the patrol has to give way to a move and not to
  // an attack.
  Embody(*enemy, {0, 0, 20});
  hero->SetCurEnemyTarget(enemy.Get());
  Step(*hero);
  EXPECT_EQ(StateOf(*hero), HeroState::Move);
  EXPECT_FALSE(hero->is_patroling);
}

TEST_F(SquadUnit, TheUltimateTellsTheTroopWhileItRuns) {
  const Ref<HeroBaseMulti> hero = Make("hero{energy = 1000}");
  Embody(*hero, {0, 0, 0});
  // This state is made apart from the one in the hero's AI, so the test can enter and leave it by
  // hand without the AI's updates in between.
  const Ref<SkillCatStateMulti> ultimate = New<SkillCatStateMulti>(*hero);
  EXPECT_EQ(ultimate->SkillCat(), hero->SkillCatEntry());
  EXPECT_FALSE(ultimate->CanEnter()) << "no enemy";

  hero->use_cat_skill = true;
  // Called even though CanEnter refused: the check is the caller's task and entering does not
  // repeat it. Entering uses up the request and sets the troop's flag.
  ultimate->OnEnter();
  EXPECT_FALSE(hero->use_cat_skill);
  EXPECT_TRUE(hero->AgentTeam()->is_cat_skill_running);
  hero->MoveTo({4, 0, 0}, false);
  EXPECT_FALSE(hero->IsMoving()) << "the body keeps still";
  ultimate->OnExit(false);
  EXPECT_FALSE(hero->AgentTeam()->is_cat_skill_running);
  TakeErrors();

  // An empty table counts as true in Lua, so the builder does not put in its default ultimate and
  // the hero really has no skills.
  const Ref<HeroBaseMulti> plain = Make("hero{skills = {}}");
  EXPECT_EQ(TakeErrors(), "找不到大招技能\n") << "once, as its AI is made";
  Step(*plain, 2);
  EXPECT_EQ(TakeErrors(), "");
}

TEST_F(SquadUnit, AHeroThatDiesInItsPauseEndsThePause) {
  const Ref<HeroBaseMulti> hero = Make("hero{}");
  BattleUtilMulti& util = BattleUtilMulti::Instance();
  util.SetCatTimeScale(*hero);
  ASSERT_TRUE(util.IsPauseState());
  // The pause belongs to the hero, so its death has to release it; otherwise nobody would be left
  // to end it.
  hero->DoTrapDamage(5000, 0, false);
  EXPECT_TRUE(hero->IsDead());
  EXPECT_FALSE(util.IsPauseState());
}

TEST_F(SquadUnit, AnAIResetAsTheUltimateSpendsItsEnergyLeavesNoPauseBehind) {
  // The ultimate costs 500 of the hero's 1000 energy, so starting it changes the energy and fires
  // the handler below.
  const Ref<HeroBaseMulti> hero = Make(R"(hero{energy = 1000, skills = {(function()
    local row = skill("CAT_SKILL", nil, "TRI_NORMAL_NEW"); row.INT_SKILL_ENERGY = 500; return row end)()}})");
  const Ref<HeroBaseMulti> enemy = Make("monster{}");
  Embody(*hero, {0, 0, 0});
  Embody(*enemy, {1, 0, 0});
  hero->SetCurEnemyTarget(enemy.Get());
  hero->use_cat_skill = true;
  int resets = 0;
  // The handler resets the AI in the middle of the ultimate's start, while the state being
  // replaced is still at work. It captures the hero by reference, so the hero does not hold a
  // counted reference to itself.
  hero->on_energy_changed.Add([&] {
    ++resets;
    hero->ResetAI();
  });
  battle_->StartBattle();
  hero->OnUpdate();
  ASSERT_GT(resets, 0) << "the ultimate began";
  BattleUtilMulti& util = BattleUtilMulti::Instance();
  EXPECT_FALSE(util.IsPauseState());
  // Second case: the pause is set directly, with no ultimate starting, and the reset alone has to
  // end it.
  util.SetCatTimeScale(*hero);
  hero->ResetAI();
  EXPECT_FALSE(util.IsPauseState()) << "a reset ends the pause that its hero holds";
  TakeErrors();

  // Another hero's state is refused.
  const Ref<HeroBaseMulti> other = Make("hero{id = 102}");
  // A state is bound to its hero, so taking over one from another hero would drive the wrong unit.
  // The throw must come before anything is changed, which the next check confirms.
  EXPECT_THROW(hero->AI()->TryConvertToCompareState(*other->AI()->CurState()), BadValue);
  EXPECT_EQ(hero->AI()->CurState()->Hero(), hero);
}

TEST_F(SquadUnit, TheViewsDelaysBetweenTargetsLieFromNoneToAMinute) {
  // The unit is a Lua global, since each Play runs its own piece of script and a local would be
  // lost before the next.
  Play("unit = Native.MultiBattle.Core.HeroNormalMulti(hero{})");
  // Holds both ends of the range, 0 and 60, which are allowed.
  Play("unit.DelayMap = {[1] = 0, [2] = 0.25, [3] = 60}");
  EXPECT_EQ(Play("return unit.DelayMap[2]").As<float>(), 0.25f);
  for (const char* delay : {"-0.1", "60.5", "1e30"}) {
    try {
      // The doubled braces are Format's way to write single ones. A valid delay stands beside the
      // bad one, so the whole map has to be refused for its one bad entry.
      Play(Format("unit.DelayMap = {{[1] = 0.5, [2] = {0}}}", delay));
      ADD_FAILURE() << delay;
    } catch (const std::exception& error) {
      EXPECT_THAT(error.what(), testing::HasSubstr("DelayMap must hold delays from 0 to 60 seconds, got the number"));
    }
  }
  EXPECT_EQ(Play("return unit.DelayMap[2]").As<float>(), 0.25f) << "a refused map changes nothing";
}

TEST_F(SquadUnit, FearIsReckonedInSixtyFourBits) {
  // Two thousand million hit points: damage or healing times a share per 10000, and a share times the fear, pass 2^31.
  const Ref<HeroBaseMulti> giant = Make("hero{hp = 2000000000}");
  const Ref<HeroBaseMulti> attacker = Make("monster{id = 201}");
  const Ref<HeroBaseMulti> healer = Make("hero{id = 102}");
  // The buff sits on the attacker itself; the test needs just its effect, with a share of 5000 in
  // 10000, to pass to the giant as the source of the damage.
  EffectBase& fear = GiveBuff(*attacker, "EFFECT_FEAR", 5000);
  EffectBase& clear = GiveBuff(*healer, "EFFECT_FEAR_CLEAR", 5000);

  // 1,000,000,000 x 5000 is 5 x 10^12, far past the 2,147,483,647 that an int holds, while the
  // result of 500,000,000 fits again. The product therefore has to be widened before the division.
  giant->DoDmage(fear, 1'000'000'000, 1);
  EXPECT_EQ(giant->CurHP(), 1'000'000'000);
  EXPECT_EQ(giant->FearHP(), 500'000'000) << "half of the damage";
  // Healing is capped at the maximum less the fear: 2,000,000,000 - 500,000,000 = 1,500,000,000.
  // Half of the healing, 500,000,000, then clears the fear. In the other order the hero would have
  // been healed in full.
  giant->DoHeal(clear, 1'000'000'000);
  EXPECT_EQ(giant->CurHP(), 1'500'000'000) << "under the fear from before the healing";
  EXPECT_EQ(giant->FearHP(), 0);

  // The cleared part is rounded down: half of 301 is 150.5, so 150 go and 151 stay. The large case
  // overflows an int if the product is not widened.
  for (const auto& [fear_hp, left] : {std::pair(301, 151), std::pair(1'000'000'000, 500'000'000)}) {
    giant->SetFearHP(fear_hp);
    giant->ClearFear(5000);
    EXPECT_EQ(giant->FearHP(), left) << fear_hp;
  }
  // The buffs' own searches for targets, as they begin, are not what is tried here.
  TakeErrors();
}

TEST_F(SquadUnit, TheEndOfABattleDropsBuffsRewardsTheLivingAndStopsTheTroop) {
  const Ref<HeroBaseMulti> hero = Make("hero{energy = 100}");
  const Ref<HeroBaseMulti> fallen = Make("hero{id = 102, energy = 100}");
  Embody(*hero, {0, 0, 0});
  GiveBuff(*hero, "EFFECT_SILENT");
  hero->MoveTo({5, 0, 0}, false);
  ASSERT_TRUE(hero->IsMoving());
  fallen->DoTrapDamage(5000, 0, false);

  hero->OnBattleOver();
  // The call also has to work for a dead hero without a troop.
  fallen->OnBattleOver();
  EXPECT_TRUE(hero->Buffs().empty());
  EXPECT_FALSE(hero->IsSilent());
  // The 100 it had plus the 300 of INT_RECOVER_INTRELUDE.
  EXPECT_EQ(hero->Energy(), 400);
  EXPECT_EQ(fallen->Energy(), 100) << "only the living gain energy";
  EXPECT_FALSE(hero->IsMoving()) << "the troop's end stops its leader";
  TakeErrors();
}

TEST_F(SquadUnit, TheBodyKeepsStillDuringAnUltimateUnlessForced) {
  const Ref<HeroBaseMulti> hero = Make("hero{}");
  const Ref<HeroEntity> body = Embody(*hero, {0, 0, 0});
  // Set through the hero, the flag reaches the body that leads its troop; an unforced move is then
  // dropped, while a forced one goes through.
  hero->SetCatSkillState(true);
  hero->MoveTo({3, 0, 0}, false);
  EXPECT_FALSE(hero->IsMoving());
  hero->MoveTo({3, 0, 0}, true);
  EXPECT_TRUE(hero->IsMoving());

  body->GetSceneObject().SetActive(false);
  // The stop has no effect while the scene object is inactive, so the forced move from before is
  // still under way when the object is switched on again.
  body->StopMove();
  EXPECT_TRUE(body->IsMoving()) << "an inactive body is not stopped";
  body->GetSceneObject().SetActive(true);

  body->SetIsInvalid(true);
  EXPECT_FALSE(body->IsMoving());
  // Even the force flag, which overrides an ultimate, does not move an invalid body.
  body->MoveTo({5, 0, 0}, true);
  EXPECT_FALSE(body->IsMoving()) << "an invalid body ignores requests";
  Seconds(2.1f);
  // The object is switched off and not destroyed, so it can still be asked for its state here.
  EXPECT_FALSE(body->GetSceneObject().ActiveSelf()) << "gone after its death clip";
}

}  // namespace
}  // namespace dusk::battle::multi
