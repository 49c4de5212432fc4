/*
 * Plays short levels and compares what goals, counters, score bar and moves show with what the
 * board has done. The Goals fixture puts a container on the screen that makes a counter for each
 * goal, and its tests read the texts of those counters after each move or hit. The Screen tests
 * cover displays that follow the moves, the score or the layers of a piece. The last test records
 * the order in which reactions and gravity take turns after a move.
 */
#include "engine/render/renderers.h"
#include "kit/runtime/content/object_tag.h"
#include "match3/board/modes/match_three_gameplay.h"
#include "match3/content/goals/counting_goals.h"
#include "match3/content/hud/goal_counter.h"
#include "match3/content/hud/score_hud.h"
#include "match3/content/levels/level_test.h"
#include "match3/content/pieces/layer_visuals.h"
#include "match3/content/pieces/set_sprite_repaint.h"
#include "match3/content/reactions/reactions.h"

namespace dusk::match3 {
namespace {

class Goals : public LevelTest {
 protected:
  Goals() {
    // The prefab needs its label and its icon before a level starts, since the container makes the
    // counters of the goals from it.
    const auto counter = AddPrefab<LevelGoalCounter>("Counter");
    counter->label = counter->GetSceneObject().AddComponent<UiText>();
    counter->icon_renderers = {counter->GetSceneObject().AddComponent<UiImage>()};
    container->counter = counter;
  }
  /// The texts of the counters that are shown, each with a blank after it.
  std::string Counters() const {
    // Goals appear in the order in which they were added, and "v" stands for a goal that is met,
    // so "v 4 " means that the first is done and the second needs four more.
    std::string texts;
    for (const auto& text : container->GetComponentsInChildren<UiText>()) texts += text->Text() + " ";
    return texts;
  }
  // Asks how much the goals want the cell in column x of the bottom row. The tests expect 10 for a
  // cell that helps an open goal and 0 for one that does not.
  int Rating(int x) const { return field->field_context->Get<ISlotRatingProvider>()->RateSlot(At(x, 0)); }

  const Ref<LevelGoalContainer> container = Show<LevelGoalContainer>();
};

TEST_F(Goals, ColourGoalsCountTheirOwnColourAndTheirCountersAreUsedAgain) {
  AddGoal("Colors", 2, ItemColorInfo::ByID(0));
  AddGoal("Colors", 4, ItemColorInfo::ByID(2));
  Start();
  EXPECT_EQ(Counters(), "2 4 ");
  EXPECT_EQ(Rating(0), 10);
  EXPECT_EQ(Rating(2), 0);
  // Three chips for a goal of two complete it and must not show a negative rest. The next move
  // takes three of the other colour, 4 - 3 = 1, and leaves the first counter alone.
  Move(0);
  EXPECT_EQ(Counters(), "v 4 ");
  Move(1);
  EXPECT_EQ(Counters(), "v 1 ");

  Lua("Utils.DestroyBoard()");
  EXPECT_EQ(Counters(), "");
  Start();
  EXPECT_EQ(Counters(), "2 4 ");
  // Two goals in two games leave two children, not four: the counters of the destroyed board were
  // hidden and then taken up again.
  EXPECT_EQ(container->GetTransform().ChildCount(), 2);
}

TEST_F(Goals, AColourGoalFollowsThePaletteAndShowsItsChip) {
  const auto colors = New<PresetColorSettings>();
  // Colour 0 of the level is played as 7 here. The goal is still set for colour 0 and has to
  // follow this mapping, both for its icon, which is the sprite listed under 7, and for the chips
  // that it counts.
  colors->color_ids = {7, 1, 2, 3, 4};
  script->color_settings = colors;
  script->chip_body = "Gem";
  const auto gem = AddPrefab<SlotContentBody>("Gem")->GetSceneObject().AddComponent<SetSpriteRepaint>();
  gem->sprites = {{0, New<Sprite>()}, {7, New<Sprite>()}};
  AddGoal("Colors", 3, ItemColorInfo::ByID(0));
  Start();
  EXPECT_EQ(container->GetComponentInChildren<UiImage>()->sprite, gem->sprites[1].sprite);
  Move(0);
  EXPECT_TRUE(field->gameplay->IsLevelComplete());
}

TEST_F(Goals, AGoalForAllOfAKindEndsWithTheLastAndStaysComplete) {
  // The level is replaced before the goals are added because they are stored in the level itself.
  build->level = MakeLevel({"12a"});
  const auto design = build->level->extensions.emplace_back(Design("Pieces"));
  design->GetVariable<CollectionSizeVariable>()->all = true;
  design->GetVariable<ContentIDVariable>()->id = "Crate";
  // This second goal stays at 1 throughout, so the level goes on after the last crate is gone and
  // the refill below can still be tried.
  AddGoal("Combinations", 1);
  Start();
  // The crate in column 1 takes two hits and the one in column 0 takes one. The first hit on
  // column 1 and the hit on the chip therefore change nothing, and the count drops only when a
  // crate is gone.
  for (const auto& [x, counters] : {std::pair{1, "2 1 "}, {2, "2 1 "}, {0, "1 1 "}, {1, "v 1 "}}) {
    HitCell(x, 0);
    EXPECT_EQ(Counters(), counters);
  }
  // Puts the crate back into its cell. A goal that simply counted what is on the board would open
  // again here.
  field->FillSlot(At(0, 0), CellOf(*build->level, {0, 0}));
  EXPECT_TRUE(field->field_context->Get<LevelGoal>()->IsComplete());
  EXPECT_EQ(Rating(0), 0);
}

TEST_F(Goals, ACombinationsGoalCountsTheMatchesOfTheSwapMode) {
  AddItem<MatchThreeGameplay>("Swap");
  // The board starts with two finished rows, "aaa" and "ccc". They count as soon as play begins,
  // so 3 - 2 = 1 is left, and the swipe that lines up three e supplies the last one.
  build->level = MakeLevel({"aaabcccdeede"}, "Swap");
  AddGoal("Combinations", 3);
  Start();
  EXPECT_EQ(Counters(), "1 ");
  Swipe({10, 0}, {11, 0});
  EXPECT_EQ(Counters(), "v ");
  EXPECT_TRUE(field->gameplay->IsLevelComplete());
}

TEST_F(Goals, AStarGoalFollowsTheScore) {
  build->level->extensions.push_back(Design("Stars"));
  Start();
  EXPECT_EQ(Rating(0), 10);
  // The points add up to 40, 110, 199 and 200. At 199 one star is still missing, so the last step
  // shows that reaching the threshold exactly is enough.
  for (const auto& [points, counters] : {std::pair{40, "3 "}, {70, "1 "}, {89, "1 "}, {1, "v "}}) {
    field->gameplay->AddScore(points);
    EXPECT_EQ(Counters(), counters);
  }
  EXPECT_EQ(Rating(0), 0);
}

TEST_F(Goals, TheScriptsDecideADelegatedGoal) {
  build->level->extensions.push_back(Design("Scripted"));
  Start();
  // An error in the script's function must be reported and leave the goal undecided: the level is
  // neither won nor lost and waits for the next turn.
  Lua("Native.LevelGoalDelegate.IsCompleteFunc = function() error('broken') end");
  Move(0);
  EXPECT_THAT(TakeErrors(), testing::HasSubstr("broken"));
  EXPECT_TRUE(field->gameplay->IsWaitingForPlayerTurn());
  // Setting the function to nil takes it away again, so that only the failure function decides
  // after the next move.
  Lua("Native.LevelGoalDelegate.IsCompleteFunc = nil; Native.LevelGoalDelegate.IsFailedFunc = function() return true "
      "end");
  Move(1);
  EXPECT_TRUE(field->gameplay->IsLevelFailed());
}

using Screen = LevelTest;

TEST_F(Screen, MovesAreShownInEveryTaggedPlace) {
  const auto body = AddPrefab<LevelLimitationBody>("MoveCounter");
  body->label = body->GetSceneObject().AddComponent<UiText>();
  LevelContent::GetItem("Moves")->body_name = "MoveCounter";
  std::vector<Ref<kit::ObjectTag>> places;
  for (int place = 0; place < 2; ++place) {
    places.push_back(Spawn<kit::ObjectTag>("Place", hooks->GetTransform()));
    places.back()->tag = "Field.Limitation";
  }
  LimitMoves(1);
  Start();
  Move(0);
  for (const auto& place : places) EXPECT_EQ(place->GetComponentInChildren<UiText>()->Text(), "14");
  Lua("Utils.DestroyBoard()");
  // The counters go with the board, while the tagged places themselves stay.
  for (const auto& place : places) EXPECT_FALSE(place->GetComponentInChildren<UiText>());
}

TEST_F(Screen, TheScoreRunsUpAlongItsBarAndFillsTheNotches) {
  const auto label = AddLabel("Field.Score");
  const auto bar = Show<ScoreBar>("Field.ScoreBar");
  UiRect::Of(bar->GetSceneObject()).SetSizeDelta({200, 10});
  bar->fill_rect = Spawn<UiRect>("Fill", bar->GetTransform());
  bar->width_min = 20;
  const auto notch = Show<StarNotch>("Field.StarNotch", bar->GetTransform());
  notch->index = 2;
  UiRect& notch_rect = UiRect::Of(notch->GetSceneObject());
  const auto animator = Animate(notch->GetSceneObject(), {"Fill", "Rollback"});
  notch->Initialize();
  Start();
  EXPECT_EQ(label->Text(), "0");
  EXPECT_FALSE(bar->fill_rect->GetSceneObject().ActiveSelf());
  // The notch of the second star stands at half of the 200 wide bar, which is also how far 100
  // points fill it.
  EXPECT_EQ(notch_rect.AnchoredPosition(), Vector2(100, 0));

  field->gameplay->AddScore(100);
  // The score runs up over many frames, so the notch must not fill at once but when the bar gets
  // there; the label has its final number within five frames after that.
  EXPECT_EQ(FramesUntil([&] { return animator->IsPlaying("Fill"); }), 44);
  Frames(5);
  EXPECT_EQ(label->Text(), "100");
  // The fill starts at `width_min` and shares the rest of the bar: 20 + (200 - 20) / 2 = 110.
  EXPECT_EQ(bar->fill_rect->Size(), Vector2(110, 10));
}

TEST_F(Screen, LayerTriggersFollowTheLayersThatAreLeft) {
  const auto renderer = Spawn<SpriteRenderer>("Body");
  std::vector<Ref<SetActiveLayerTrigger>> shells;
  std::vector<Ref<Sprite>> sprites;
  for (const int layer : {1, 2, 3}) {
    shells.push_back(Spawn<SetActiveLayerTrigger>("Shell", renderer->GetTransform()));
    const auto painter = renderer->GetSceneObject().AddComponent<SpriteLayerTrigger>();
    painter->sprite = sprites.emplace_back(New<Sprite>());
    shells.back()->layer = painter->layer = layer;
  }
  // The layers go down and then up again. With 1 left only the first shell is on, and the step to
  // 3 must reach the shells that are switched off by then.
  for (const int left : {2, 1, 3}) {
    LayerTrigger::Trigger(renderer->GetSceneObject(), left);
    for (const auto& shell : shells) EXPECT_EQ(shell->GetSceneObject().ActiveSelf(), shell->layer <= left);
    EXPECT_EQ(renderer->sprite, sprites[left - 1]);
  }
}

/// Notes each run, and ends its runs with the given results in turn.
class NotedReaction final : public Reaction {
 public:
  // `notes` is kept as a reference, so the string has to outlive the reaction.
  NotedReaction(int priority, std::string& notes, std::vector<Reactor::Result> results)
      : priority_(priority), notes_(notes), results_(std::move(results)) {}

  int GetPriority() const override { return priority_; }
  Type GetReactionType() const override { return Type::Match; }
  Routine React() override {
    notes_ += Format("react-{0} ", priority_);
    // One result is used per run, and the count carries over when the reaction is run again. Once
    // the results are used up, the run ends without yielding one.
    if (runs_ < results_.size()) co_yield Yield::Of(results_[runs_++]);
  }

 private:
  int priority_;
  std::string& notes_;
  std::vector<Reactor::Result> results_;
  size_t runs_ = 0;
};

using EndOfTurn = LevelTest;

TEST_F(EndOfTurn, ReactionsRunByPriorityWithGravityWhereTheyAskForIt) {
  using enum Reactor::Result;
  Start();
  // Added in the order 3, 1, 2, so that a run in the order of adding would show.
  field->AddContent(*New<NotedReaction>(3, called, std::vector<Reactor::Result>{}));
  field->AddContent(*New<NotedReaction>(1, called, std::vector{GravityToRepeate, CompleteToContinue}));
  field->AddContent(*New<NotedReaction>(2, called, std::vector{CompleteToGravity}));
  field->events->on_start_task.Add([this](Task& task) { called += dynamic_cast<GravityTask*>(&task) ? "fall " : ""; });
  Move(0);
  // The first fall belongs to the move. Reaction 1 asks for gravity and a repeat, then lets the
  // next go on without a fall; reaction 2 asks for gravity after itself; reaction 3 gives no
  // result and the turn ends.
  EXPECT_EQ(called, "move fall react-1 fall react-1 react-2 fall react-3 match-end ");
}

}  // namespace
}  // namespace dusk::match3
