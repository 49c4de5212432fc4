/*
 * Answers the squad battle's questions about space and targets, and supplies the rules that the
 * battle core asks for through virtual calls. Searches read the units from the controller and find
 * nobody while there is none. Target finding and this battle's own effects go through function
 * pointers set by `PlugIn`, so that has to happen before skills look for targets. The service
 * itself is looked up per world, while the plugged rules are shared by all of them.
 */
#include "battle/multi/battle_util_multi.h"

#include "app/base/logger.h"
#include "battle/multi/hero_battle_controller_multi.h"
#include "battle/multi/skill/skill_multi.h"
#include "battle/multi/troop/multi_agent_team.h"
#include "engine/animation/clip/animator.h"
#include "engine/scene/loop/world.h"
#include "engine/scene/scene_object.h"

namespace dusk::battle::multi {
namespace {

// Held weakly, so this record never keeps a service alive after its scene object is gone.
struct Current {
  Weak<BattleUtilMulti> util;
};

constexpr RuleNames kNames{
    .effect_target_key = "INT_EFX_TARGET_ANGLE_{0}",
    .target_enemy = ConstKey::TARGET_ENEMY_ANGLE,
    .target_ally = ConstKey::TARGET_ALLY_ANGLE,
    .target_self = ConstKey::TARGET_SELF_ANGLE,
    .target_contact = ConstKey::TARGET_CONTACT_ANGLE,
    .pause_without_controller = "HeroBattleControllerMulti 为空，暂停失败",
};

// Made on first use, with both pointers null until `PlugIn` replaces them.
SkillRulesMulti& PluggedRules() {
  static SkillRulesMulti rules;
  return rules;
}

Ref<Transform> FindTempNode() {
  const Ref<SceneObject> node = SceneObject::Find("Battle45Root/TEMP");
  return node ? &node->GetTransform() : nullptr;
}

/// On the ground plane.
Vector3 Flat(const Vector3& vector) { return {vector.x, 0, vector.z}; }

/// The nearest so far; an equal distance keeps the earlier one.
template <class T>
struct Nearest {
  void Offer(T* candidate, float distance) {
    // The parameter hides the member of the same name, hence `this->`. The strict comparison is
    // what lets the first of two equal candidates stay.
    if (distance < this->distance) *this = {candidate, distance};
  }

  T* found = nullptr;
  float distance = std::numeric_limits<float>::max();
};

}  // namespace

BattleUtilMulti& BattleUtilMulti::Instance() {
  if (const Ref<BattleUtilMulti> util = TryGetInstance()) return *util;
  // `Awake` records the new component, which is how later calls find it instead of making another.
  // The parent is null if the scene has no such node.
  return *SceneObject::Create("BattleUtil", FindTempNode())->AddComponent<BattleUtilMulti>();
}

Ref<BattleUtilMulti> BattleUtilMulti::TryGetInstance() { return WorldLocal<Current>().util.Live(); }

void BattleUtilMulti::Awake() {
  Weak<BattleUtilMulti>& util = WorldLocal<Current>().util;
  // The first service keeps its place; a second one in the same world does not replace it.
  if (!util) util = this;
}

void BattleUtilMulti::OnDestroy() {
  Weak<BattleUtilMulti>& util = WorldLocal<Current>().util;
  // Only the recorded service clears the record, so destroying a surplus one does not unregister
  // the one in use.
  if (util == this) util = nullptr;
  BattleService::OnDestroy();
}

Ref<Transform> BattleUtilMulti::TempNode() {
  if (!temp_node_) temp_node_ = FindTempNode();
  return temp_node_.Live();
}

Ref<UnitAtkTargetBase> BattleUtilMulti::FindNearByEnemyHero(const UnitData& unit_data, const Vector3& origin_pos,
                                                            bool is_close_combat, int ignore) const {
  // Soldiers and heroes are kept apart because they end in different target types and a hero wins
  // ties.
  Nearest<UnitEntity> soldier;
  Nearest<HeroBaseMulti> hero;
  HeroBaseMulti* fallback = nullptr;
  // Writes the distance even when it answers false, so callers use the value only after a true
  // result.
  const auto within = [&](const Vector3& position, float& distance) {
    distance = glm::distance(origin_pos, position);
    return distance < unit_data.detect_range;
  };
  const BattleController* controller = Controller();
  if (!controller) return nullptr;
  for (const Ref<UnitView>& view : controller->EnemiesOf(unit_data.camp).views) {
    if (!view || view->IsDead()) continue;
    auto& enemy = static_cast<HeroBaseMulti&>(*view->hero_model);
    // The soldiers are searched before `ignore` is tested, so the soldiers of an ignored hero can
    // still be chosen.
    if (const Ref<MultiAgentTeam> team = enemy.AgentTeam()) {
      for (const Ref<UnitEntity>& unit : team->GetArmyList()) {
        float distance = 0;
        if (!unit || unit->IsInvalid() || !within(unit->Position(), distance)) continue;
        if (!is_close_combat || unit->CanAttackByUnit()) soldier.Offer(unit.Get(), distance);
      }
    }
    float distance = 0;
    if (enemy.battle_hid == ignore || !within(enemy.Position(), distance)) continue;
    // A crowded hero is not ranked by distance: each one overwrites the last, and it counts only
    // if no other target turns up.
    if (is_close_combat && !enemy.CanAttackByUnit()) {
      fallback = &enemy;
    } else {
      hero.Offer(&enemy, distance);
    }
  }
  // With a soldier and a hero both at 3, the hero is taken. If no soldier was found, its distance
  // is still the maximum, so the comparison fails and the null pointer is never used. A fallback
  // leaves `hero.distance` at the maximum, so any soldier found goes before it.
  if (soldier.distance < hero.distance) return New<UnitAtkTarget>(*soldier.found);
  if (HeroBaseMulti* target = hero.found ? hero.found : fallback) return New<HeroAtkTarget>(*target);
  return nullptr;
}

Ref<HeroBase> BattleUtilMulti::FindNearByEnemyHero(HeroCamp camp, const Vector3& origin_pos, float searching_range,
                                                   int ignore) const {
  const BattleController* controller = Controller();
  return controller ? FindNearByEnemyHero(controller->EnemiesOf(camp).views, origin_pos, searching_range, ignore)
                    : nullptr;
}

Ref<HeroBase> BattleUtilMulti::FindNearByEnemyHero(const ViewList& enemies, const Vector3& origin_pos,
                                                   float searching_range, int ignore) {
  Nearest<HeroBase> nearest;
  for (const Ref<UnitView>& view : enemies) {
    if (!view || view->IsDead() || view->hero_model->battle_hid == ignore) continue;
    const float distance = glm::distance(origin_pos, view->hero_model->Position());
    if (distance < searching_range) nearest.Offer(view->hero_model.Get(), distance);
  }
  return nearest.found;
}

Ref<HeroBase> BattleUtilMulti::FindNearByEnemyHero(const HeroBase& hero, float searching_range, int ignore) const {
  // A forced target is returned without regard to `searching_range` or `ignore`.
  if (HeroBase* forced = hero.LivingForcedTarget()) return forced;
  return FindNearByEnemyHero(hero.Camp(), hero.Position(), searching_range, ignore);
}

const ViewList& BattleUtilMulti::FindEnemyHeroList(const UnitView& view) const {
  // Static because the function returns a reference, which must outlive the call when there is no
  // controller.
  static const ViewList kNobody;
  const BattleController* controller = Controller();
  return controller && view.hero_model ? controller->EnemiesOf(view.hero_model->Camp()).views : kNobody;
}

// Projects the flat offset on the facing and on its perpendicular. Facing along z with width 4 and
// height 2, a target at x 0.5, z 3 is inside: 3 lies between 0 and 4, and 0.5 is below 1. Both
// ends along the facing count as inside, the side edges do not.
bool BattleUtilMulti::CheckRectRange(const Vector3& origin_pos, const Vector3& target_pos, const Vector3& face_dir,
                                     float width, float height) {
  const Vector3 offset = Flat(target_pos - origin_pos);
  const float along = glm::dot(offset, Normalized(Flat(face_dir * width)));
  if (along < 0 || along > width) return false;
  // A quarter turn about the vertical axis, exactly.
  const Vector3 across_dir = Normalized(Vector3(face_dir.z, 0, -face_dir.x));
  return std::abs(glm::dot(offset, across_dir)) < height * 0.5f;
}

bool BattleUtilMulti::CheckSectorRange(const Vector3& origin_pos, const Vector3& target_pos, const Vector3& face_dir,
                                       float angle, float radius) {
  // The radius is measured with height included, whereas the angle below uses the ground plane. A
  // 90 degree sector takes targets less than 45 degrees to either side.
  if (glm::distance(origin_pos, target_pos) > radius) return false;
  return Angle(face_dir, Flat(target_pos - origin_pos)) < angle * 0.5f;
}

// Replaces the whole set, so a pointer left null in `rules` also clears the one plugged in before.
void BattleUtilMulti::PlugIn(const SkillRulesMulti& rules) { PluggedRules() = rules; }

HeroList BattleUtilMulti::FindTargetHeroes(int skill_target_type, const EffectBase& effect, Ref<HeroBase>& look_at) {
  // Cleared first, so that a caller who reuses the variable does not keep a hero from an earlier
  // search when no finder is plugged in.
  look_at = nullptr;
  if (const auto find = PluggedRules().find_targets) return find(*this, skill_target_type, effect, look_at);
  app::TessalLogger::LogError("The squad battle's skills have not plugged in their target finding");
  return {};
}

// For callers that need no facing; the hero to look at is found and dropped. `ChooseTargets` keeps
// it.
HeroList BattleUtilMulti::FindTargetHeroes(int skill_target_id, const EffectBase& effect) {
  Ref<HeroBase> look_at;
  return FindTargetHeroes(skill_target_id, effect, look_at);
}

TargetChoice BattleUtilMulti::ChooseTargets(int skill_target_id, const EffectBase& effect) {
  TargetChoice choice;
  choice.heroes = FindTargetHeroes(skill_target_id, effect, choice.look_at);
  return choice;
}

// Null tells the caller that the kind is not one of this battle's own, or that no rules are
// plugged in.
Ref<EffectBase> BattleUtilMulti::CreateOwnEffect(const EffectSlot& slot) {
  const auto create = PluggedRules().create_own_effect;
  return create ? create(slot) : nullptr;
}

const AimRules& BattleUtilMulti::Aiming() const { return kSquadAiming; }

const BattleClasses& BattleUtilMulti::Classes() const { return ClassesOf<Squad>(); }

void BattleUtilMulti::ResetAllTriggers(Animator* animator) {
  if (animator) animator->ResetAllTriggers();
}

// The raw pointer does not keep the controller alive, so ask again rather than store it.
HeroBattleControllerMulti* BattleUtilMulti::ControllerMulti() const {
  return HeroBattleControllerMulti::TryGetInstance().Get();
}

const RuleNames& BattleUtilMulti::Names() const { return kNames; }

BattleController* BattleUtilMulti::Controller() const { return ControllerMulti(); }

// The cast is unchecked, so `hero` must be a unit of the squad battle. An enemy at exactly the
// attack distance is in reach.
bool BattleUtilMulti::HasEnemyInReach(const HeroBase& hero) {
  const Ref<HeroBaseMulti> enemy = static_cast<const HeroBaseMulti&>(hero).CurEnemyTarget();
  return enemy && !enemy->IsDead() && glm::distance(hero.Position(), enemy->Position()) <= hero.AtkDistance();
}

}  // namespace dusk::battle::multi
