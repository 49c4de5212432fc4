#pragma once
// The AI of heroes and monsters on the line.

#include "battle/core/unit/states.h"
#include "engine/core/maths/math.h"

namespace dusk::battle {

/// By priority: frozen, stunned, the ultimate, queued skills, walking, silenced, idle.
class AINormal final : public AIBase {
 public:
  explicit AINormal(HeroBase& hero) : AIBase(CreateStates(hero)) {}

 private:
  static std::vector<Ref<StateBase>> CreateStates(HeroBase& hero);
};

/// Walks towards the nearest enemy until that is within reach, by a fixed step in each frame.
class MoveState final : public StateBase {
 public:
  explicit MoveState(HeroBase& hero) : StateBase(hero, HeroState::Move) {}

  bool CanEnter() override { return EnemyOutOfReach() != nullptr; }
  void OnEnter() override;
  void OnExit(bool is_forc_break) override;
  void OnUpdate() override;

 private:
  HeroBase* EnemyOutOfReach() const;

  float start_time_ = 0;
};

}  // namespace dusk::battle
