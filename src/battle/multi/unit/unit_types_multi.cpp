// How scripts see the squad battle's units, their AI states and the heroes' bodies. What every unit has is described
// by the core; these are what the squad battle adds.

#include "battle/multi/troop/multi_agent_team.h"
#include "battle/multi/unit/ai_multi.h"
#include "battle/multi/unit/hero_entity.h"
#include "battle/multi/unit/hero_kinds_multi.h"
#include "engine/core/types/convert.h"
#include "engine/core/types/describe.h"

namespace dusk::battle::multi {
namespace {

using Unit = Description<HeroBaseMulti>;

// What a unit shares with its troop: the team, movement, patrol control and attack targets. Most
// entries bind a member directly; a lambda stands in where the script's call has another shape
// than the C++ one.
void DescribeTroop(Unit& unit) {
  unit.Property("AgentTeam", &HeroBaseMulti::AgentTeam,
                [](HeroBaseMulti& hero, MultiAgentTeam* team) { hero.SetAgentTeam(team); })
      .Property("IsMoving", &HeroBaseMulti::IsMoving)
      .Method("MoveTo", &HeroBaseMulti::MoveTo)
      .Method("LookAt", &HeroBaseMulti::LookAt)
      .Method("StopMove", &HeroBaseMulti::StopMove)
      .Method("InitPos", &HeroBaseMulti::InitPos)
      .Method("Show", &HeroBaseMulti::Show)
      .Method("SetUnitFree", &HeroBaseMulti::SetUnitFree)
      .Method("SetUnitFollow", &HeroBaseMulti::SetUnitFollow)
      .Method("ArmyShoot", &HeroBaseMulti::ArmyShoot)
      .Method("ArmyIdle", &HeroBaseMulti::ArmyIdle)
      .Method("DoRush", &HeroBaseMulti::DoRush)
      .Method("SetCatSkillState", &HeroBaseMulti::SetCatSkillState)
      .Method("CalculatePath",
              [](HeroBaseMulti& hero, const Vector3& move_dest) {
                // The C++ method reports the point through an out parameter, which scripts get as
                // a second result: (found, real_dest). When found is false, real_dest holds
                // whatever the method left there, starting from a default Vector3.
                Vector3 real_dest;
                const bool found = hero.CalculatePath(move_dest, real_dest);
                return std::pair(found, real_dest);
              })
      .Method("OnPatrol", &HeroBaseMulti::OnPatrol)
      .Method("ClearPatrolDest", &HeroBaseMulti::ClearPatrolDest)
      .Method("AddAttackTarget", &HeroBaseMulti::AddAttackTarget)
      .Method("RemoveAttackTarget", &HeroBaseMulti::RemoveAttackTarget)
      .Method("CanAttackByUnit", &HeroBaseMulti::CanAttackByUnit);
}

// CurPatrolDestIndex has a setter and CurPatrolDest a getter alone, so a script can change the
// index but cannot assign the point itself.
void DescribePatrol(Unit& unit) {
  unit.Property("IsPatroling", &HeroBaseMulti::is_patroling)
      .Property("SearchingRange", &HeroBaseMulti::searching_range)
      .Property("CurPatrolDestIndex", &HeroBaseMulti::CurPatrolDestIndex, &HeroBaseMulti::SetCurPatrolDestIndex)
      .Property("CurPatrolDest", &HeroBaseMulti::CurPatrolDest)
      // A second point, or how far ahead of the first the patrol reaches.
      .Method("SetPatrolDests", [](HeroBaseMulti& hero, const Vector3& dest1, const Value& second) {
        // The type of the second value picks the overload. Whole numbers and fractions are both
        // tested, because a script's 5 arrives as an int64_t and 5.5 as a double; both end as a
        // float distance. Anything else must convert to a Vector3. The two points go on in the
        // order given, unlike in UnitViewMulti::SetPatrolDests, which swaps them.
        if (second.If<int64_t>() || second.If<double>()) {
          hero.SetPatrolDests(dest1, second.As<float>());
        } else {
          hero.SetPatrolDests(dest1, second.As<Vector3>());
        }
      });
}

// Defaults, like Within and Argument further down, qualifies the member named just before it, so
// the 0 belongs to DetectEnemy. A method inserted between the two would take the default over.
void DescribeEnemy(Unit& unit) {
  unit.Property("CurEnemyTarget", &HeroBaseMulti::CurEnemyTarget,
                [](HeroBaseMulti& hero, HeroBaseMulti* target) { hero.SetCurEnemyTarget(target); })
      .Method("DetectEnemy", &HeroBaseMulti::DetectEnemy)
      .Defaults(0)
      // The centre, and the same again as the out argument.
      .Method("GetCenterPosBetweenEnemy",
              [](HeroBaseMulti& hero) {
                Vector3 center;
                hero.GetCenterPosBetweenEnemy(center);
                return std::pair(center, center);
              })
      .Method("SetMaxHp", [](HeroBaseMulti& hero, int hit_points) { hero.SetMaxHp(hit_points); })
      .Property("AI", &HeroBaseMulti::AI)
      .Method("ResetAI", &HeroBaseMulti::ResetAI);
}

/// What the hero battle keeps to the unit itself, and squad scripts may reach.
void DescribeInsides(Unit& unit) {
  // CanAddBuff takes a pointer, since a script may pass nothing: null answers false before the
  // hero is asked, as the C++ method needs a real SkillBuff to refer to.
  unit.Property("IsDead", &HeroBaseMulti::IsDead, &HeroBaseMulti::SetIsDead)
      .Property("BattlePropertyMap", &HeroBaseMulti::BattlePropertyMap)
      .Property("ChangedPropertyMap", &HeroBaseMulti::ChangedPropertyMap)
      .Method("CaculateShield", &HeroBaseMulti::CaculateShield)
      .Method("ClearFear", &HeroBaseMulti::ClearFear)
      .Method("GetExtraTruckEnergy", &HeroBaseMulti::GetExtraTruckEnergy)
      .Method("CanAddBuff", [](HeroBaseMulti& hero, SkillBuff* buff) { return buff && hero.CanAddBuff(*buff); })
      // The least hit points that it leaves: a number, or true for 1.
      .Method("DoTrapDamage", [](HeroBaseMulti& hero, int change, int fear_change, const Value& death_protect) {
        // The flag is tried first, and only a value that is no bool is read as a number. So true
        // passes 1, false passes 0, and 25 goes through As<int> as 25.
        const bool* flag = death_protect.If<bool>();
        hero.DoTrapDamage(change, fear_change, flag ? (*flag ? 1 : 0) : death_protect.As<int>());
      });
}

// Lets scripts construct the concrete kinds of unit. Their base is HeroBaseMulti, so the members
// described above are reachable on them too. Row arguments come as loose Values, which
// ConfigRow::Given turns into rows; its second argument repeats the parameter's name.
void DescribeKinds(TypeRegistry& types) {
  types.Class<HeroNormalMulti, HeroBaseMulti>("MultiBattle.Core.HeroNormalMulti").Constructor([](const Value& row) {
    return New<HeroNormalMulti>(ConfigRow::Given(row, "row"));
  });
  types.Class<HeroMonsterMulti, HeroBaseMulti>("MultiBattle.Core.HeroMonsterMulti").Constructor([](const Value& row) {
    return New<HeroMonsterMulti>(ConfigRow::Given(row, "row"));
  });
  // Built from config groups instead of a single row, with the model name and battle_hid supplied
  // by the caller.
  types.Class<HeroEmptyMulti, HeroBaseMulti>("MultiBattle.Core.HeroEmptyMulti")
      .Constructor([](const Value& groups, std::string model_name, int battle_hid) {
        return New<HeroEmptyMulti>(ConfigRow::Given(groups, "groups"), std::move(model_name), battle_hid);
      });
}

// The first two names are aliases, not new classes: they lead to the core's own AIBase and
// StateBase, which the squad classes below also take as their bases.
void DescribeStates(TypeRegistry& types) {
  types.Alias<AIBase>("MultiBattle.Core.AIBaseMulti");
  types.Alias<StateBase>("MultiBattle.Core.StateBaseMulti");
  types.Class<AIBattleMulti, AIBase>("MultiBattle.Core.AIBattleMulti");
  types.Class<SkillCatStateMulti, StateBase>("MultiBattle.Core.SkillCatStateMulti")
      .Property("SkillCat", &SkillCatStateMulti::SkillCat);
  types.Class<SkillNormalStateMulti, StateBase>("MultiBattle.Core.SkillNormalStateMulti")
      .Property("CurrentSkill", &SkillNormalStateMulti::CurrentSkill);
  types.Class<MoveStateMulti, StateBase>("MultiBattle.Core.MoveStateMulti");
  types.Class<PatrolStateMulti, StateBase>("MultiBattle.Core.PatrolStateMulti");
}

// Die is wrapped because the C++ method just returns a routine. The lambda starts it on the
// entity, so one script call plays the death through and the script has no routine to run itself.
void DescribeEntity(TypeRegistry& types) {
  types.Class<HeroEntity, Component>("MultiBattle.Core.HeroEntity")
      .Property("IsInvalid", &HeroEntity::IsInvalid, &HeroEntity::SetIsInvalid)
      .Property("IsCatSkillRunning", &HeroEntity::is_cat_skill_running)
      .Property("IsMoving", &HeroEntity::IsMoving)
      .Property("Position", &HeroEntity::Position, &HeroEntity::SetPosition)
      .Property("Forward", &HeroEntity::Forward)
      .Property("Rotation", &HeroEntity::Rotation, &HeroEntity::SetRotation)
      .Within(Rotations())
      .Method("InitMoveAgent", &HeroEntity::InitMoveAgent)
      .Argument(0, "moveSpeed", LeaderSpeeds())
      .Method("MoveTo", &HeroEntity::MoveTo)
      .Method("StopMove", &HeroEntity::StopMove)
      .Method("LookAt", &HeroEntity::LookAt)
      .Method("OnUpdate", &HeroEntity::OnUpdate)
      .Method("CalculatePath",
              [](HeroEntity& entity, const Vector3& destination) {
                // Same shape as the unit's CalculatePath above: the out parameter becomes the
                // second half of the pair, to be trusted only when found is true.
                Vector3 reachable;
                const bool found = entity.CalculatePath(destination, reachable);
                return std::pair(found, reachable);
              })
      .Method("DoRun", &HeroEntity::DoRun)
      .Method("DoIdle", &HeroEntity::DoIdle)
      .Defaults(false)
      .Method("DoHurt", &HeroEntity::DoHurt)
      .Method("OnBattleOver", &HeroEntity::OnBattleOver)
      .Method("Die", [](HeroEntity& entity) { entity.StartRoutine(entity.Die()); });
}

}  // namespace

// Opens the unit's description once and passes it by reference through the four functions that add
// to it, so their members land on one class. The kinds, states and entity open descriptions of
// their own.
void RegisterMultiUnitTypes(TypeRegistry& types) {
  Unit unit = types.Class<HeroBaseMulti, HeroBase>("MultiBattle.Core.HeroBaseMulti");
  types.Alias<HeroBase::HeroTypeEnum>("MultiBattle.Core.HeroBaseMulti+HeroTypeEnum");
  DescribeTroop(unit);
  DescribePatrol(unit);
  DescribeEnemy(unit);
  DescribeInsides(unit);
  DescribeKinds(types);
  DescribeStates(types);
  DescribeEntity(types);
}

}  // namespace dusk::battle::multi
