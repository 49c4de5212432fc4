/*
 * Checks the bonus that turns unspent moves into bombs at the end of a level, and the script node
 * that puts bombs in place of plain chips. The bonus tests first set up a shared prototype and the
 * limits, then `PlayBonus` clones the prototype and drives it round by round. One test lets the
 * complete node drive it instead, until the field is gone. The node tests set up the node, play a
 * board and call `Trigger`; a counter wired to the output port shows whether the script went on.
 */
#include "match3/content/bombs/bomb_drops.h"

#include "bomb_test.h"
#include "match3/content/script/level_complete_node.h"

namespace dusk::match3 {
namespace {

/// Always has one unit, as a limit does whose count the scripts never set.
class EndlessLimit final : public LevelLimitation {
 public:
  bool AllowToMove() const override { return true; }
  void OnMove() override {}
  // A max of 0 gives 0 and a larger one gives 1. As `OnMove` changes nothing, spending units never
  // brings this down.
  int GetUnits(int max) const override { return std::min(1, max); }
};

class BombsBonusTest : public BombTest {
 protected:
  BombsBonusTest() {
    // It has no rays, so that each takes only its own cell.
    AddBomb<LinedBomb>('D', "Dud");
    prototype->bomb_ids = {"Dud", "Nothing"};
    hooks->bonus = [this](Vector3 position) { places.push_back(position); };
  }

  /// Plays rounds as the complete node does, and gives their number.
  int PlayBonus() {
    // The clone takes the prototype as it stands, so a test sets `bomb_ids` before the call and
    // may call again with others.
    const Ref<BombsBonus> bonus = kit::Clone(prototype);
    Gameplay().NextTask<LevelCompleteTask>();
    Settle();
    field->AddContent(*bonus);
    int rounds = 0;
    // The cap of ten ends the loop for a bonus that never completes; the tests expect at most 2.
    for (; rounds < 10 && !bonus->IsComplete(); ++rounds) {
      const Ref<ExternalTask> task = Gameplay().NewExternalTask();
      // The logic waits for the task's access, and the task is held until the round is over, so
      // that the field cannot go on in between.
      const auto round = space->scheduler->Run(kit::ContinueWith(task->WaitAccess(), bonus->Logic()));
      while (!round.IsComplete()) Frames();
      task->Dispose();
      Settle();
    }
    return rounds;
  }
  Ref<PlainLimit> AddMoves(int moves) {
    const auto limit = space->AddNew<PlainLimit>();
    limit->moves = moves;
    return limit;
  }

  const Ref<BombsBonus> prototype = AddItem<BombsBonus>("Bonus");
  std::vector<Vector3> places;
};

TEST_F(BombsBonusTest, EachMoveBecomesABombInTheColourOfItsChip) {
  PlayStill({"abcde", "bcdea", "cdeab"});
  const auto limit = AddMoves(12);
  const Rows before = Print();
  field->events->on_slot_content_destroyed.Add([&](SlotContent& bomb) {
    const int2 cell = bomb.hit_context->group.at(0)->coordinate;
    // Rows are printed from the top while y counts from the bottom, so with three rows y = 0 is
    // `before[2]`. Colour 0 is 'a'.
    EXPECT_EQ('a' + bomb.color_info.id, before[2 - cell.Y()][cell.X()]);
    EXPECT_EQ(bomb.hit_context->reason, HitReason::Reaction);
  });
  EXPECT_EQ(PlayBonus(), 2);
  EXPECT_EQ(limit->moves, 0);
  EXPECT_EQ(Gameplay().Turns(), 12);
  EXPECT_EQ(places.size(), 12u);
  EXPECT_EQ(Points(), 1200);
}

TEST_F(BombsBonusTest, FastForwardCallsNoHookAndSparesDesignedAndGeneratedBombs) {
  PlayStill({"DD.Da"});
  AddMoves(1);
  // Only the dud in column 3, marked as made by a match, goes off beside the bomb made from "a".
  // Column 0 keeps the mark of a designed piece.
  ChipAt(1, 0)->emit_type = EmitType::Generated;
  ChipAt(3, 0)->emit_type = EmitType::Matching;
  field->SetSimulation(New<FastForwardSimulation>());
  EXPECT_EQ(PlayBonus(), 1);
  EXPECT_EQ(Print(), Rows({"DD..."}));
  EXPECT_TRUE(places.empty());
}

TEST_F(BombsBonusTest, TheCompleteNodePlaysItOutWithEveryKindOfBomb) {
  AddFlights();
  prototype->bomb_ids = {"Bomb", "Row", "Color", "Jumper"};
  const auto node = script->AddNode<LevelCompleteNode>();
  node->bonus_id = "Bonus";
  for (const bool fast : {false, true}) {
    const Ref<Level> level = MakeLevel(Rows(6, "??????"));
    AddGenerators(*level);
    Play(level);
    const auto limit = AddMoves(12);
    Gameplay().NextTask<LevelCompleteTask>();
    node->OnPortPushed(node->trigger_port, node->trigger_port, {field});
    if (fast) StartFastForward(*field);
    // `field` turns null once the level is closed; the frame count only bounds the wait.
    for (int frame = 0; field && frame < 6000; ++frame) Frames();
    EXPECT_FALSE(field);
    EXPECT_EQ(limit->moves, 0);
    limit->Kill();
  }
}

TEST_F(BombsBonusTest, EndsWhenThePlainChipsRunOut) {
  PlayStill({"ab#"});
  const auto limit = AddMoves(5);
  EXPECT_EQ(PlayBonus(), 2);
  // The two chips use up two of the five moves, and the block offers no third place.
  EXPECT_EQ(limit->moves, 3);
}

TEST_F(BombsBonusTest, EndsWhenItHasNoBombToMake) {
  PlayStill({"ab"});
  AddMoves(5);
  prototype->bomb_ids = {"Chip"};
  EXPECT_EQ(PlayBonus(), 1);
  prototype->bomb_ids = {};
  EXPECT_EQ(PlayBonus(), 0);
  EXPECT_EQ(Print(), Rows({"ab"}));
}

TEST_F(BombsBonusTest, EndsWhenItsUnitsAreNeverUsedUp) {
  PlayStill({"abcdeabcdeabcde"});
  space->AddNew<EndlessLimit>();
  EXPECT_EQ(PlayBonus(), 2);
  EXPECT_EQ(places.size(), 1u);
}

class Counter final : public LevelScriptNode {
 public:
  void OnPortPushed(const kit::Port&, const kit::Port&, const kit::NodeValues&) override { ++pushes; }

  kit::Port input{*this, 0, "Input", kit::Port::Info::Input, Side::Top};
  int pushes = 0;
};

class EmitBombsNodeTest : public BombTest {
 protected:
  EmitBombsNodeTest() {
    // Named again without a colour, H and V stand for these bombs in any colour, as an emitted
    // bomb keeps the colour of its chip.
    Legend('H', "Row");
    Legend('V', "Column");
    node->bomb_ids = {"Row", "Column"};
    script->Connect(node->output_port, counter->input);
  }
  void Trigger() {
    node->OnPortPushed(counter->input, node->trigger_port, {field});
    Seconds(1);
    Settle();
  }

  // Both initialisers run before the constructor's body but after that of `BombTest`, which has
  // made `script` by then.
  const Ref<EmitBombsNode> node = script->AddNode<EmitBombsNode>();
  const Ref<Counter> counter = script->AddNode<Counter>();
};

TEST_F(EmitBombsNodeTest, ReplacesOnlyPlainChipsOnTaggedCells) {
  const Ref<Level> level = MakeLevel({"abBcd"});
  for (const int x : {1, 2, 3}) {
    const Ref<ContentInfo> tag = Design("Tag");
    tag->GetVariable<TagsVariable>()->tags = "gift";
    CellOf(*level, {x, 0}).AddContent(tag);
  }
  Play(level);
  // Five are asked for but two are made: only b and c are plain chips on tagged cells. B is tagged
  // but already a bomb, and a and d have no tag.
  node->count = 5;
  node->slot_tag = "gift";
  node->bomb_ids = {"Row"};
  Trigger();
  EXPECT_EQ(Print(), Rows({"aHBHd"}));
  EXPECT_EQ(ChipAt(3, 0)->color_info, ItemColorInfo::ByID(2));
  EXPECT_EQ(ChipAt(3, 0)->emit_type, EmitType::Script);
  EXPECT_EQ(Gameplay().match_date, 1);
  EXPECT_EQ(counter->pushes, 1);
}

TEST_F(EmitBombsNodeTest, RepeatsForOneSeed) {
  node->count = 4;
  std::vector<Rows> boards;
  for (int run = 0; run < 2; ++run) {
    Play({"abcdeabcdeabcde"});
    Trigger();
    boards.push_back(Print());
  }
  EXPECT_EQ(boards[0], boards[1]);
  EXPECT_EQ(field->field_context->Count<LinedBomb>(), 4);
}

TEST_F(EmitBombsNodeTest, GoesOnWithoutBombsButNotOnAFinishedField) {
  Play({"ab"});
  node->bomb_ids = {"Chip"};
  Trigger();
  EXPECT_EQ(counter->pushes, 1);
  // Before this the output was pushed though no bomb could be made; on a complete field the node
  // must not push it at all.
  field->complete = true;
  Trigger();
  EXPECT_EQ(counter->pushes, 1);
  EXPECT_EQ(Print(), Rows({"ab"}));
}

}  // namespace
}  // namespace dusk::match3
