#pragma once
// The tutorial step of the swap mode: one move is shown, and only the cells of one layer may be touched.

#include "kit/runtime/content/behaviour.h"
#include "match3/board/modes/match_three_gameplay.h"
#include "match3/content/script/level_script_node.h"

namespace dusk::match3 {

/// Slides between the two cells of a move. It may have an animator ("Show", "Hide") and a sampler beside it.
class HelperHand final : public kit::ContextedBehaviour, public kit::IReserved {
 public:
  /// Until the next turn or the end of the field; then it goes back to its pool.
  void Animate(const MatchThreeGameplay::Move& move, Field& field);
  void Rollout() override {}

 private:
  Routine Animation(MatchThreeGameplay::Move move, Ref<Field> field);
};

/// Goes on once the player has swapped, or at once when there is nothing to show. It ends with its field.
class MatchThreeSwapHelpNode final : public ActionNode {
 public:
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  /// Of a slot layer of the level.
  std::string layer_id;
  /// Of a template in the catalogue.
  std::string hand_name;

 private:
  Routine Logic(kit::NodeValues arguments) override;
  Routine Teach(Ref<Field> field, Ref<MatchThreeGameplay> gameplay, MatchThreeGameplay::Move move);
  void ShowMove(Field& field, const MatchThreeGameplay::Move& move);
};

}  // namespace dusk::match3
