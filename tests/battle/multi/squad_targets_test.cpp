// Whom a squad skill's effect finds: the three shapes of range around the best hero, the area behind the caster's
// target, the kinds of target that need no range, and the count. Every case is worked out by hand.

#include "engine/core/text.h"
#include "squad_skills_test.h"

namespace dusk::battle::multi {
namespace {

class SquadTargets : public SquadSkills {
 protected:
  SquadTargets() {
    // The caster at the origin; the defenders around the +x axis, and one behind it.
    caster_ = Hero(101, {0, 0, 0});
    ally_ = Hero(102, {-2, 0, 0});
    for (const auto& [id, position] :
         {std::pair{201, Vector3(2, 0, 0)}, {202, {4, 0, 1}}, {203, {3, 0, -3}}, {204, {2, 0, 3}}, {205, {6, 0, 0}}}) {
      enemies_.push_back(Hero(id, position));
    }
    Line(heroes_);
  }

  BaseSkillTargetConfig Row(std::string_view type, std::string_view around, int first, int second) {
    return {.const_target_team_side = K("TARGET_ENEMY_ANGLE"),
            .const_target_type = K(type),
            .int_range_type = K(around),
            .int_target_num = 99,
            .const_target_attr = K("BATTLE_DISTANCE"),
            .const_target_attr_standard = K("MIN"),
            .const_target_except = K("NO"),
            .int_efx_1_arg = first,
            .int_efx_2_arg = second};
  }

  /// The battle ids found, and after "|" whom to look at.
  std::string Found(const BaseSkillTargetConfig& row, HeroBase* by = nullptr) {
    const int id = Target(row);
    const Ref<SkillBase> skill = Skill(by ? *by : *caster_, Format("{{{{\"ENERGY_ADD\", {0}, 100}}}}", id));
    const TargetChoice choice = TargetsFindingMulti(*rules_).FindTargets(id, *skill->SkillEffectList().front());
    std::string ids;
    for (const Ref<HeroBase>& hero : choice.heroes) ids += std::to_string(hero->battle_hid) + " ";
    return ids + "|" + (choice.look_at ? " " + std::to_string(choice.look_at->battle_hid) : "");
  }

  Ref<Stander> caster_, ally_;
  std::vector<Ref<Stander>> enemies_;
};

TEST_F(SquadTargets, ShapesOpenAroundTheBestHeroFromTheCaster) {
  struct Case {
    const char* around;
    int first;
    int second;
    const char* found;
  };
  // The nearest is 201 at 2 units. From it 202 is 2.236 away, 203 3.162, 204 3 and 205 4. Seen from the caster
  // towards 201, 202 is 14 degrees off at 4.123 units, 203 45 degrees off at 4.243, 204 56 degrees off at
  // 3.606, 205 straight ahead at 6. Along that facing 202 lies 4 ahead and 1 across, 203 and 204 3 across.
  const Case cases[] = {
      {"TARGET_RANGE_TYPE_CENTER", 2500, 0, "201 202 | 201"},
      {"TARGET_RANGE_TYPE_CENTER", 3000, 0, "201 202 | 201"},  // 204 at exactly 3 is outside
      {"TARGET_RANGE_TYPE_CENTER", 3001, 0, "201 202 204 | 201"},
      {"TARGET_RANGE_TYPE_SECTOR", 4500, 89, "201 202 | 201"},
      {"TARGET_RANGE_TYPE_SECTOR", 4500, 0, "|"},  // 201 straight ahead, at exactly half the angle, is outside
      {"TARGET_RANGE_TYPE_SECTOR", 4500, 91, "201 202 203 | 201"},
      {"TARGET_RANGE_TYPE_SECTOR", 4123, 90, "201 | 201"},  // 202 just beyond the radius
      {"TARGET_RANGE_TYPE_SECTOR", 6000, 360, "201 202 203 204 205 | 201"},
      {"TARGET_RANGE_TYPE_RECTANGLE", 4000, 2000, "201 | 201"},      // 202 at exactly half the height across
      {"TARGET_RANGE_TYPE_RECTANGLE", 4000, 2001, "201 202 | 201"},  // and at exactly the length along
      {"TARGET_RANGE_TYPE_RECTANGLE", 3999, 2001, "201 | 201"},
      {"TARGET_RANGE_TYPE_RECTANGLE", 7000, 8000, "201 202 203 204 205 | 201"},
      {"TARGET_RANGE_TYPE_ROUND", 9000, 9000, "|"},  // not a shape of this battle
  };
  for (const Case& want : cases) {
    SCOPED_TRACE(Format("{0} {1} {2}", want.around, want.first, want.second));
    EXPECT_EQ(Found(Row("TARGET_ALL", want.around, want.first, want.second)), want.found);
  }

  BaseSkillTargetConfig apart = Row("TARGET_ALL", "TARGET_RANGE_TYPE_CENTER", 2500, 0);
  apart.const_target_except = K("YES");
  EXPECT_EQ(Found(apart), "202 | 202") << "the best hero left out; the first found is looked at";
  apart.int_target_num = 0;
  EXPECT_EQ(Found(apart), "|");
}

TEST_F(SquadTargets, TheAreaBehindTheTargetOpensAwayFromTheCasterAndTakesTheDeadToo) {
  caster_->SetTargetList(std::make_shared<HeroLinks>(HeroLinks{enemies_[0]}));
  enemies_[1]->DoTrapDamage(20000, 0, false);
  ASSERT_TRUE(enemies_[1]->IsDead());
  // From 201 facing +x: 202 is 2.236 away, 26.6 degrees off and 1 across; 205 4 ahead; 203 and 204 3 or more away.
  EXPECT_EQ(Found(Row("TARGET_ALONG_BACK_ANGLE", "TARGET_RANGE_TYPE_SECTOR", 2500, 90)), "201 202 | 201");
  EXPECT_EQ(Found(Row("TARGET_ALONG_BACK_ANGLE", "TARGET_RANGE_TYPE_RECTANGLE", 4000, 2500)), "201 202 205 | 201");
  BaseSkillTargetConfig farthest = Row("TARGET_ALONG_BACK_ANGLE", "TARGET_RANGE_TYPE_RECTANGLE", 4000, 2500);
  farthest.const_target_attr_standard = K("MAX");
  farthest.int_target_num = 2;
  EXPECT_EQ(Found(farthest), "205 202 | 205");

  caster_->SetTargetList(nullptr);
  EXPECT_EQ(Found(Row("TARGET_ALONG_BACK_ANGLE", "TARGET_RANGE_TYPE_SECTOR", 2500, 90)), "|");
}

TEST_F(SquadTargets, AttributesRankFilterOrKeepTheSide) {
  enemies_[0]->DoTrapDamage(20000, 0, false);
  enemies_[2]->SetCurHP(500);
  enemies_[3]->atk = 2'000'000'000;  // times 10 soldiers: beyond 32 bits
  enemies_[4]->hero_function = 7;
  const auto ranked = [&](std::string_view attr, std::string_view standard, int count = 99) {
    BaseSkillTargetConfig row = Row("TARGET_ALL", "NULL", 0, 0);
    row.const_target_attr = K(attr);
    row.const_target_attr_standard = standard == "7" ? 7 : K(standard);
    row.int_target_num = count;
    return Found(row);
  };
  EXPECT_EQ(ranked("BATTLE_DISTANCE", "MIN"), "204 202 203 205 | 204") << "the dead 201 is left out";
  EXPECT_EQ(ranked("BATTLE_DISTANCE", "MAX", 2), "205 203 | 205");
  EXPECT_EQ(ranked("TROOP_ALL_HP", "MIN", 1), "203 | 203");
  EXPECT_EQ(ranked("TROOP_ALL_ATK", "MAX", 1), "204 | 204");
  EXPECT_EQ(ranked("HERO_TYPE", "7"), "205 | 205");
  EXPECT_EQ(ranked("NULL", "MIN"), "202 203 204 205 | 202");
  EXPECT_EQ(ranked("YES", "MIN"), "202 203 204 205 | 202") << "without a range an unknown attribute keeps all";
  EXPECT_EQ(TakeErrors(), "");
  BaseSkillTargetConfig healthiest = Row("TARGET_ALL", "TARGET_RANGE_TYPE_CENTER", 1000, 0);
  healthiest.const_target_attr = K("TROOP_ALL_HP");
  healthiest.const_target_attr_standard = K("MAX");
  EXPECT_EQ(Found(healthiest), "202 | 202") << "of 202, 204 and 205 at full health the earliest";

  BaseSkillTargetConfig self = Row("TARGET_SELF_ANGLE", "NULL", 0, 0);
  self.const_target_attr = K("NULL");
  self.int_target_num = 0;
  EXPECT_EQ(Found(self), "101 |") << "no count, and nobody to look at";

  BaseSkillTargetConfig allies = Row("TARGET_ALLY_EXCEPT_SELF_ANGLE", "NULL", 0, 0);
  EXPECT_EQ(Found(allies), "102 |");
  ally_->DoTrapDamage(20000, 0, false);
  EXPECT_EQ(Found(allies), "|");
  EXPECT_EQ(Found(Row("TARGET_CONTACT_ANGLE", "NULL", 0, 0)), "|");
  EXPECT_EQ(Found(Row("TARGET_ALONG_ANGLE", "NULL", 0, 0)), "|") << "a caster that has never aimed";
}

TEST_F(SquadTargets, TheSideIsTheCastersOwnOrTheOtherAndAnyOtherSideMeansTheDefenders) {
  struct Case {
    bool attacker;
    const char* side;
    const char* found;
  };
  const Case cases[] = {
      {true, "TARGET_ALLY_ANGLE", "101 102 | 101"},
      {true, "TARGET_ENEMY_ANGLE", "201 202 203 204 205 | 201"},
      {false, "TARGET_ALLY_ANGLE", "201 202 203 204 205 | 201"},
      {false, "TARGET_ENEMY_ANGLE", "101 102 | 101"},
      {true, "NO", "201 202 203 204 205 | 201"},
      {false, "NO", "201 202 203 204 205 | 201"},
  };
  for (const Case& want : cases) {
    SCOPED_TRACE(Format("{0} {1}", want.attacker ? "attacker" : "defender", want.side));
    BaseSkillTargetConfig row = Row("TARGET_ALL", "NULL", 0, 0);
    row.const_target_attr = K("NULL");
    row.const_target_team_side = K(want.side);
    EXPECT_EQ(Found(row, want.attacker ? caster_.Get() : enemies_[2].Get()), want.found);
  }
}

TEST_F(SquadTargets, TheInverseTargetIsTheCasterOfTheHitThatSetTheSkillOff) {
  // 201 answers every hit it takes by giving energy to whoever dealt it.
  const int inverse = Target(Row("TARGET_INVERSE_ANGLE", "NULL", 0, 0));
  const Ref<SkillBase> answer = Skill(
      *enemies_[0], Format("{{trigger = \"TRI_SKILL_AFTER_EFFECT_NEW\", {{\"ENERGY_ADD\", {0}, 100}}}}", inverse));
  const Ref<SkillBase> hit = Skill(*caster_, Format("{{{{\"NORMAL_DAMAGE\", {0}, 10000}}}}", Nearest(1)));
  EXPECT_TRUE(hit->BeginSkill(true));
  EXPECT_EQ(enemies_[0]->CurHP(), 10000 - 500);
  answer->OnUpdate();
  EXPECT_EQ(caster_->Energy(), 100);
  EXPECT_EQ(answer->SkillEffectList().front()->TargetHeroList(), HeroList{caster_});
}

TEST_F(SquadTargets, ANamedHeroThatIsMissingIsAnErrorAndTheRandomOrderKeepsEveryone) {
  for (const Ref<Stander>& enemy : enemies_) enemy->DoTrapDamage(20000, 0, false);
  EXPECT_EQ(Found(Row("TARGET_ALL", "TARGET_RANGE_TYPE_CENTER", 2500, 0)), "|");
  EXPECT_EQ(TakeErrors(), "找不到目标\n");

  HeroList drawn = TargetsFindingMulti::RandomHeroes({enemies_.begin(), enemies_.end()});
  std::ranges::sort(drawn, {}, [](const Ref<HeroBase>& hero) { return hero->battle_hid; });
  EXPECT_EQ(drawn, HeroList(enemies_.begin(), enemies_.end()));
  EXPECT_TRUE(TargetsFindingMulti::RandomHeroes({}).empty());
}

}  // namespace
}  // namespace dusk::battle::multi
