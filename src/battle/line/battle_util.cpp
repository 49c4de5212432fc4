/*
 * Answers the questions that units, states and effects ask about the line: who the enemies are,
 * which is nearest, and whether it can be hit. One instance per world registers itself when it
 * awakes, and finds its battle controller on demand. Both links are weak, so neither keeps its
 * object alive. Target searches go to a finder made for the one call, and effects of this battle's
 * own kinds are made from a table.
 */
#include "battle/line/battle_util.h"

#include "battle/line/hero_battle_controller.h"
#include "battle/line/heroes.h"
#include "battle/line/line_effects.h"
#include "battle/line/targets_finding.h"
#include "engine/scene/loop/world.h"
#include "engine/scene/scene_object.h"

namespace dusk::battle {
namespace {

struct Current {
  Weak<BattleUtil> util;
};

constexpr RuleNames kNames{
    .effect_target_key = "INT_EFX_TARGET_{0}",
    .target_enemy = ConstKey::TARGET_ENEMY,
    .target_ally = ConstKey::TARGET_ALLY,
    .target_self = ConstKey::TARGET_SELF,
    .target_contact = ConstKey::TARGET_CONTACT,
};

// CreateOwnEffect picks from this table, so an effect class that belongs to the line alone needs
// an entry here.
constexpr EffectKind kOwnKinds[] = {
    EffectKind::Of<Effect04AddBuff>(ConstKey::EFFECT_ADD_BUFF),
    EffectKind::Of<Effect09Rush>(ConstKey::EFFECT_RUSH),
    EffectKind::Of<Effect32StealBuff>(ConstKey::EFFECT_BUFF_STEAL),
    EffectKind::Of<Effect33TransferBuff>(ConstKey::EFFECT_BUFF_TRANSFER),
    EffectKind::Of<Effect41MoveRangeDmg>(ConstKey::EFFECT_MOVE_RANGE_DMG),
    EffectKind::Of<Effect42Bullet>(ConstKey::EFFECT_BULLET),
    EffectKind::Of<Effect46RecoverByDef>(ConstKey::EFFECT_RECOVER_BY_DEF),
};

}  // namespace

BattleUtil& BattleUtil::Instance() {
  const Weak<BattleUtil>& util = WorldLocal<Current>().util;
  // The new component is returned directly; later calls find it through the link that Awake sets.
  return util ? *util : *SceneObject::Create("BattleUtil")->AddComponent<BattleUtil>();
}

void BattleUtil::Awake() {
  Weak<BattleUtil>& util = WorldLocal<Current>().util;
  // The first instance keeps its place; a second one does not replace it while the first is there.
  if (!util) util = this;
}

Ref<Transform> BattleUtil::TempNode() {
  // The link is weak, so once the node is gone with its scene the search runs again.
  if (temp_node_) return temp_node_;
  const Ref<SceneObject> node = SceneObject::Find("BattleRoot/TEMP");
  temp_node_ = node ? &node->GetTransform() : nullptr;
  return temp_node_;
}

BattleUtil::NearEnemy BattleUtil::FindNearByEnemyHero(const HeroBase& hero) const {
  // A living forced target wins even when others are closer: forced at 8 and another at 2 gives
  // the one at 8.
  if (HeroBase* forced = hero.LivingForcedTarget()) return {forced, LineDistance(hero, *forced)};
  NearEnemy nearest;
  for (const Ref<HeroBase>& enemy : FindEnemyHeroList(hero.Camp())) {
    if (enemy->IsDead()) continue;
    const float distance = LineDistance(hero, *enemy);
    if (distance < nearest.distance) nearest = {enemy.Get(), distance};
  }
  return nearest;
}

ViewList BattleUtil::FindEnemyHeroList(const UnitView& view) const {
  const BattleController* controller = Controller();
  // The caller gets a list of its own, which stays the same while units leave the camp. It is
  // empty without a controller or a unit.
  return controller && view.hero_model ? controller->EnemiesOf(view.hero_model->Camp()).views : ViewList();
}

const RuleNames& BattleUtil::Names() const { return kNames; }

BattleController* BattleUtil::Controller() const {
  // A destroyed service must not bring a controller into the next scene.
  if (!controller_ && !IsEnded()) controller_ = HeroBattleController::Instance();
  return controller_.Live();
}

HeroList BattleUtil::FindTargetHeroes(int skill_target_id, const EffectBase& effect) {
  return TargetsFinding(*this).FindTargets(skill_target_id, effect);
}

bool BattleUtil::HasEnemyInReach(const HeroBase& hero) {
  const NearEnemy enemy = FindNearByEnemyHero(hero);
  // The exact counterpart of the test in MoveState: at equal distance the unit may attack and does
  // not walk.
  return enemy.hero && hero.AtkDistance() >= enemy.distance;
}

Ref<EffectBase> BattleUtil::CreateOwnEffect(const EffectSlot& slot) { return EffectKind::Create(kOwnKinds, slot); }

}  // namespace dusk::battle
