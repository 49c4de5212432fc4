#pragma once
// The fixture of the match-three tests. `Boards` says what the catalogue holds and how a board is written.
//
//   Play({"ab.", "..."});
//   EXPECT_EQ(Print(), Rows({"...", "ab."}));

#include "kit/launch/match_three.h"
#include "match3/board/cells/slot_info.h"
#include "match3/support/boards/boards.h"
#include "support/world_test.h"

namespace dusk::match3 {

class BoardTest : public WorldTest, public Boards {
 protected:
  /// For a test with types of its own.
  explicit BoardTest(Registration more = RegisterBoardTestTypes);

  /// Starts `script` in a new puzzle space, and runs frames until it has been launched.
  void OpenSpace();
  /// Builds `field` without starting it; in `space`, which is opened unless it is open. It replaces an earlier field.
  void Build(const Ref<Level>& level);
  void Build(const Rows& rows) { Build(MakeLevel(rows)); }
  /// Builds, starts and settles.
  void Play(const Ref<Level>& level);
  void Play(const Rows& rows) { Play(MakeLevel(rows)); }
  /// Runs frames until `IsAtRest` has held for a few. The test fails if it never does, or `FindDisorder` finds any.
  void Settle();

  using Boards::Print;
  Rows Print() const { return Print(*field); }
  /// From the lower left corner.
  Slot& At(int x, int y) const { return *field->slots->Get({x, y}); }
  Ref<Chip> ChipAt(int x, int y) const { return At(x, y).GetCurrentChip(); }
  template <class Mode = PlainMode>
  Mode& Gameplay() const {
    return *field->gameplay.As<Mode>();
  }
  int Points() const { return field->gameplay->score->value; }
  /// Runs `work` inside a matching task, where pieces can be destroyed, and settles.
  void InMatching(const Action& work);
  /// A bomb's hit on one cell, in a matching task.
  void HitCell(int x, int y);

  /// Change it before the first field is built.
  Ref<LevelScriptBase> script = MakeScript();
  Ref<PuzzleSpace> space;
  Ref<Field> field;
  const Ref<kit::MatchThree> hooks = Spawn<kit::MatchThree>("MatchThree");
  /// The hooks that were called, as `NoteHooks` writes them.
  std::string called;
};

}  // namespace dusk::match3
