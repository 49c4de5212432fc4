/*
 * Builds the script of a small level, writes it out as text, has Lua start it and runs frames
 * until the board rests. The constructor fills the catalogue and the default level, the helpers
 * for goals, limits and nodes change that script, and Launch() turns its state into the text that
 * the game loads. From there on the tests work with `space` and `field`, which AwaitBoard() takes
 * from the running game. All waiting goes through frames, and FramesUntil() limits it so that a
 * condition that never holds ends in an error.
 */
#include "match3/content/levels/level_test.h"

#include "engine/assets/asset_package.h"
#include "engine/core/types/describe.h"
#include "engine/input/input.h"
#include "kit/base/text/serializator.h"
#include "kit/pages/localization/label_format.h"
#include "kit/pages/page.h"
#include "match3/board/space/level_camera.h"
#include "match3/content/goals/counting_goals.h"

namespace dusk::match3 {
namespace {

// One minute of play at 60 frames a second.
constexpr int kFrameLimit = 60 * 60;

// Handed to BoardTest, so that the bonus is a known type before the constructor's body adds it to
// the catalogue.
void RegisterLevelTestTypes(TypeRegistry& types) { types.Class<PlainBonus, CompleteBonus>("Test.PlainBonus"); }

}  // namespace

Routine PlainBonus::Logic() {
  // A fast-forwarded round skips only the wait. Score, matching and the report of the turn stay
  // the same, so both ways end with equal points.
  if (AllowToWait()) co_yield Time()->Wait(1);
  gameplay->AddScore(100);
  gameplay->NextTask<MatchingTask>();
  gameplay->OnNextTurn();
}

LevelTest::LevelTest() : BoardTest(RegisterLevelTestTypes) {
  Assets::Simulate();
  AddItem<LevelMovements>("Moves");
  AddItem<LevelCustomLimitation>("Custom");
  AddItem<ColorCollectionGoal>("Colors")->fail_reason = New<kit::LocalizedText>("Too few chips");
  AddItem<ContentCollectionGoal>("Pieces");
  AddItem<CombinationsGoal>("Combinations");
  AddItem<StarGoal>("Stars");
  AddItem<LevelGoalDelegate>("Scripted");
  AddItem<PlainBonus>("Bonus");

  // Three groups of four, "aaba", "ccdc" and "eede". Swapping the last two cells of a group lines
  // up its three equal chips, and no group is matched before that.
  build->level = MakeLevel({"aabaccdceede"});
  script->Connect(script->AddNode<LevelStartNode>()->output_port, build->trigger_port);
  Lua("Utils = Native.Util.Match3Utils; hooks = Native.Quenor.Core.MatchThree.Instance");
}

void LevelTest::Announce(const kit::Port& port, std::string text) {
  const auto log = script->AddNode<kit::LogNode>();
  log->message = std::move(text);
  script->Connect(port, log->input_port);
}

// The limit is stored in the script and so survives a change of `build->level`, unlike a goal,
// which AddGoal() stores in the level that is set at the time of the call.
void LevelTest::LimitMoves(int count) {
  script->extensions.emplace_back(Design("Moves"))->GetVariable<CountVariable>()->value = count;
}

void LevelTest::AddGoal(std::string_view id, int count, ItemColorInfo color) {
  build->level->extensions.emplace_back(Design(id, color))->GetVariable<CollectionSizeVariable>()->count = count;
}

void LevelTest::Launch() {
  // The level plays from this text. Changes made to `script` or `build` after this point take
  // effect only with the next launch.
  WriteFile(Folder() / "package/content/Levels/1.txt", kit::Serializator::ToTextData(script));
  Assets::DefaultPackage().UnloadUnusedAssets();
  Lua("Utils.StartGame('', 'Levels/1', true)");
}

void LevelTest::Start() {
  Launch();
  AwaitBoard();
}

void LevelTest::AwaitBoard() {
  // A second start or build must not be satisfied by the board that is still remembered, so the
  // wait asks for a different field that is also playing.
  const Ref<Field> earlier = field;
  FramesUntil([&] {
    space = PuzzleSpace::Current();
    field = space ? space->GetField() : nullptr;
    return field && field != earlier && field->gameplay && field->gameplay->IsPlaying();
  });
  Settle();
}

int LevelTest::FramesUntil(const Callback<bool()>& done) {
  int frames = 0;
  // The condition is checked before the first frame, so the result is 0 when it already holds.
  for (; !done(); ++frames) {
    if (frames == kFrameLimit) throw std::runtime_error("it never came to that\n" + TakeErrors());
    Frames();
  }
  return frames;
}

void LevelTest::Move(int group) {
  // Group 1, for example, swaps the columns 6 and 7.
  Gameplay().Swap({group * 4 + 2, 0}, {group * 4 + 3, 0});
  Settle();
}

void LevelTest::Swipe(int2 from, int2 to) {
  // The finger goes down on the first cell, is still down on the second and is lifted there. The
  // frames between let the game see each state by itself.
  for (const auto& [cell, down] : {std::pair{from, true}, {to, true}, {to, false}}) {
    Input::FeedTouch(0, Vector2(field->camera->camera->WorldToScreenPoint({Slot::CenterOf(cell), 0})), down);
    Frames(3);
  }
  FramesUntil([&] { return field->gameplay->Turns() > 0; });
  Settle();
}

Ref<UiText> LevelTest::AddLabel(std::string id) {
  const auto text = Spawn<UiText>(id);
  const auto label = text->GetSceneObject().AddComponent<kit::LabelFormat>();
  label->context_tag.id = std::move(id);
  label->format = "{value}";
  return text;
}

Ref<SceneObject> LevelTest::AddPage(std::string id) {
  const auto page = New<kit::Page>();
  page->SetID(id);
  kit::Page::GetStorage().Add(page);
  const auto panel = Spawn<kit::UIPanel>(std::move(id));
  panel->link_id = ++pages_;
  // The panel starts switched off, so that ActiveSelf() tells whether the page has been opened.
  panel->GetSceneObject().SetActive(false);
  return panel->GetSceneObject();
}

Ref<kit::ContentAnimator> LevelTest::Animate(SceneObject& object, std::initializer_list<std::string> clips) {
  const auto animator = object.AddComponent<kit::ContentAnimator>();
  // The clips are new and empty; a test that depends on their duration sets a length itself.
  for (const std::string& name : clips) animator->clips.push_back({name, New<AnimationClip>()});
  return animator;
}

}  // namespace dusk::match3
