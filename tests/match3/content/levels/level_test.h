#pragma once
// The fixture of the tests that start a level as the game does: from its text, through the scripts' bridge.

#include "engine/ui/layer/ui_text.h"
#include "kit/runtime/presentation/content_animator.h"
#include "match3/content/goals/complete_bonus.h"
#include "match3/content/script/flow_nodes.h"
#include "match3/content/script/level_complete_node.h"
#include "match3/support/board_test.h"

namespace dusk::match3 {

/// Each round turns one move into 100 points, in a second where it may wait.
class PlainBonus final : public CompleteBonus {
 public:
  bool IsComplete() const override { return GetBonusUnits(1) == 0; }
  Routine Logic() override;
};

/// The catalogue also has "Moves", "Custom", "Colors", "Pieces", "Combinations", "Stars", "Scripted" and "Bonus". The
/// scripts have `Utils` and `hooks`.
class LevelTest : public BoardTest {
 protected:
  LevelTest();

  /// A new node of the script that follows `previous`.
  template <class T>
  Ref<T> Then(const ActionNode& previous) {
    const Ref<T> node = script->AddNode<T>();
    script->Connect(previous.output_port, node->trigger_port);
    return node;
  }
  /// Makes the script log the text whenever that port is pushed.
  void Announce(const kit::Port& port, std::string text);
  void LimitMoves(int count);
  void AddGoal(std::string_view id, int count, ItemColorInfo color = ItemColorInfo::Unknown);

  /// Writes the script to "Levels/1" and has Lua start it.
  void Launch();
  /// The same, and runs frames until the board is at rest.
  void Start();
  void AwaitBoard();
  /// Runs frames until the condition holds, and gives their number. The test fails when it never does.
  int FramesUntil(const Callback<bool()>& done);
  /// Matches the three a, the three c or the three e of the board, and settles.
  void Move(int group);
  /// Drags a finger from one cell to another, and settles.
  void Swipe(int2 from, int2 to);

  /// A behaviour on the screen, under that ID.
  template <class T>
  Ref<T> Show(std::string id = "", const Ref<Transform>& parent = {}) {
    const Ref<T> behaviour = Spawn<T>(id, parent);
    behaviour->context_tag.id = std::move(id);
    return behaviour;
  }
  /// A label with that ID that shows its word "value".
  Ref<UiText> AddLabel(std::string id);
  /// A page with a panel of its own, which is hidden.
  Ref<SceneObject> AddPage(std::string id);
  static Ref<kit::ContentAnimator> Animate(SceneObject& object, std::initializer_list<std::string> clips);

  const Ref<BuildLevelNode> build = script->AddNode<BuildLevelNode>();

 private:
  int pages_ = 0;
};

}  // namespace dusk::match3
