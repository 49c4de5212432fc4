#pragma once
// The end of a won level: the completion bonus, the board leaving, and the result page with its stars.

#include "match3/content/script/level_script_node.h"

namespace dusk::match3 {

class CompleteBonus;

/// Slides the field out, and from its next task on plays it without any presentation and as fast as it goes.
void StartFastForward(Field& field);

class LevelCompleteNode final : public LevelFinalNode {
 public:
  /// What it waits for.
  enum class CompleteType {
    ReachGoals = 0,
    NoMoves = 1,  ///< A board that no shuffle can give a move. That then wins the level.
    Force = 2,    ///< Nothing.
  };

  /// Offers the button "Field.FastForward" with this action or, given none, withdraws it.
  static void SetFastForwardButton(Action action);

  void OnCreate() override;
  void OnLauch() override;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  /// Of the catalogue. One that names no bonus means none.
  std::string bonus_id;
  CompleteType complete_type = CompleteType::ReachGoals;

 private:
  Routine Logic(kit::NodeValues arguments) override;
  Routine Celebrating(Ref<Field> field, Ref<CompleteBonus> bonus);
};

}  // namespace dusk::match3
