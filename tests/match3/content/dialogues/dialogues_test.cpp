/*
 * Runs dialogue beats and the swap lesson as script nodes on a small live board, and checks how
 * long they take, what stands in the scene and what was said. Trigger wires a node to a counter
 * and pushes it, so a rise in Pushes means that the node has finished. The dialogue tests build a
 * beat from instructions and either leave it running or time it to that push. The swap tests play
 * a level with a named layer of cells and follow the hand until the move is made, skipped or cut
 * off.
 */
#include "engine/core/types/json.h"
#include "kit/base/text/serializator.h"
#include "kit/launch/app.h"
#include "kit/runtime/content/asset_manager.h"
#include "kit/runtime/content/object_tag.h"
#include "kit/runtime/presentation/button.h"
#include "match3/board/cells/slot_layer.h"
#include "match3/board/space/level_camera.h"
#include "match3/content/bridge/match3_utils.h"
#include "match3/content/design/level.h"
#include "match3/content/dialogues/dialogue_node.h"
#include "match3/content/dialogues/swap_help.h"
#include "match3/support/board_test.h"

namespace dusk::match3 {
namespace {

using enum Dialogue::Side;

/// Counts the pushes that reach it.
class Counter final : public TriggeredNode {
 public:
  int pushes = 0;

 private:
  void OnTrigger(const kit::NodeValues&) override { ++pushes; }
  Routine Logic(kit::NodeValues) override { return {}; }
};

class NodeTest : public BoardTest {
 protected:
  // The context and the connection must be in place before the push, because a node with nothing
  // to do finishes inside OnPortPushed and would otherwise not be counted.
  template <class T>
  void Trigger(const Ref<T>& node) {
    node->context = space->context;
    script->Connect(node->output_port, counter_->trigger_port);
    node->OnPortPushed(node->trigger_port, node->trigger_port, {field});
  }
  int Pushes() const { return counter_->pushes; }

  /// "Show" and "Hide" each take half a second.
  static void Animate(SceneObject& object) {
    // Both entries share this one clip, which grows the y scale from 0 to 1; only the flag on
    // "Hide" tells them apart.
    const auto clip =
        ReadObject(ParseJson(R"({"type": "AnimationClip", "Tracks": {"LocalScale.y": [[0, 0], [0.5, 1]]}})"));
    object.AddComponent<kit::ContentAnimator>()->clips = {{"Show", clip.As<AnimationClip>()},
                                                          {"Hide", clip.As<AnimationClip>(), true}};
  }

 private:
  const Ref<Counter> counter_ = script->AddNode<Counter>();
};

class DialogueTest : public NodeTest {
 protected:
  DialogueTest() {
    // These tagged objects are the anchors to which characters and the bubble are attached, which
    // is why later checks look for paths such as "Left/Moth".
    for (const std::string name : {"Left", "Bubble"}) {
      const Ref<kit::ObjectTag> tag = Spawn<kit::ObjectTag>(name);
      tag->tag = "Character." + name;
      tag->Add();
    }
    Animate(*SceneObject::Find("Left"));
    // The id is the first four letters, so "Wren" and "WrenGlad" are two looks of one character
    // while "Moth" is another. The tests depend on this to tell a change of look from a change of
    // speaker.
    for (const std::string name : {"Wren", "WrenGlad", "Moth"})
      AddPrefab<Character>(name)->character_id = name.substr(0, 4);
    const Ref<SpeachBubble> bubble = AddPrefab<SpeachBubble>("Bubble");
    // The label and the clips are added to the prefab itself, so that the bubbles made from it
    // have them.
    bubble->label = bubble->GetSceneObject().AddComponent<UiText>();
    Animate(bubble->GetSceneObject());
    rect_->GetSceneObject().AddComponent<UIAreaRect>()->context_tag.id = "FieldRect";
    Match3Utils::Dialogues().on_say = [this](const std::string& line) { said_ += line + " "; };
    Play({"ab", "ba"});
  }

  // Returns without waiting: the beat goes on while the test steps frames, and several beats can
  // be started one after another.
  void Beat(std::vector<Ref<Instruction>> instructions) {
    const Ref<DialogueNode> node = script->AddNode<DialogueNode>();
    node->instructions = std::move(instructions);
    Trigger(node);
  }
  /// How long the beat takes.
  float Timed(std::vector<Ref<Instruction>> instructions) {
    const float start = Time::Now();
    // The count is taken before the beat starts, so one that finishes at once gives a time near 0.
    // A beat that never ends is given up after 300 frames and shows up as a time far over the
    // limits used below.
    const int before = Pushes();
    Beat(std::move(instructions));
    for (int frame = 0; frame < 300 && Pushes() == before; ++frame) Frames();
    return Time::Now() - start;
  }
  static Ref<CharacterShowInstruction> Show(std::string name) {
    const auto show = New<CharacterShowInstruction>();
    show->character_name = std::move(name);
    return show;
  }
  // The flag chooses the field as well as the mode: Say("hi", true) stores "hi" as a key to look
  // up, Say("hi") as the line itself.
  static Ref<SayInstruction> Say(std::string text, bool localized = false) {
    const auto say = New<SayInstruction>();
    (localized ? say->localization_key : say->text) = std::move(text);
    say->localized = localized;
    return say;
  }
  Ref<Dialogue> Current() const { return space->context->Get<Dialogue>(); }

  const Ref<kit::RectTransformLerp> rect_ = Spawn<kit::RectTransformLerp>();
  std::string said_;
};

TEST_F(DialogueTest, CharactersReplaceEachOtherAndTheLastToLeaveEndsIt) {
  // An empty beat pushes on immediately and creates no dialogue.
  Beat({});
  EXPECT_TRUE(Pushes() == 1 && !Current());
  // Two half-second animations in turn would take 1 s; the upper bound of 0.9 s means that the
  // beat may not wait for them one after the other.
  EXPECT_NEAR(Timed({Show("Wren"), Say("Hello")}), 0.8f, 0.1f);
  EXPECT_EQ(rect_->Time(), 1);
  EXPECT_EQ(Current()->Bubble()->label->Text(), "Hello");
  EXPECT_EQ(Current()->Bubble()->character, Current()->CharacterAt(Left));

  // The id is the same, so the new look takes the place of the old without hiding and showing. The
  // bubble then no longer refers to a character, since the one it belonged to has been replaced.
  EXPECT_LT(Timed({Show("WrenGlad")}), 0.2f);
  EXPECT_FALSE(Current()->Bubble()->character);
  // Another character has to wait until the first has left: half a second to hide and half a
  // second to show, plus a few frames.
  EXPECT_NEAR(Timed({Show("Moth")}), 1.1f, 0.15f);
  EXPECT_EQ(Current()->CharacterAt(Left)->Name(), "Moth");

  Timed({New<ClearInstruction>()});
  // The extra time lets the field's rectangle go back to 0 and the bubble disappear. Clearing is
  // passed to on_say too, as the word "clear".
  Seconds(0.3f);
  EXPECT_TRUE(!Current() && !SceneObject::Find("Left/Moth") && !SceneObject::Find("Bubble/Bubble"));
  EXPECT_EQ(rect_->Time(), 0);
  EXPECT_EQ(said_, "Hello clear ");
}

TEST_F(DialogueTest, AHiddenBubbleIsForgottenAndHiddenOnlyOnce) {
  Timed({Show("Wren"), Say("one")});
  Timed({New<HideBubbleInstruction>()});
  // If the bubble hidden before were still remembered, it would be hidden again first and the beat
  // would take about a second. Under 0.7 s leaves room for one appearance only.
  EXPECT_LT(Timed({Say("two")}), 0.7f);
  // Hiding and speaking share a beat here. A second later the bubble must still be there with the
  // new text, so the hide may not carry off the bubble that follows it.
  Timed({New<HideBubbleInstruction>(), Say("three")});
  Seconds(1);
  EXPECT_EQ(SceneObject::Find("Bubble/Bubble")->GetComponent<UiText>()->Text(), "three");
}

TEST_F(DialogueTest, ABeatEndsThoughItsBubbleIsTakenAwayWhileItAppears) {
  // "Hide" is the last entry, so the prefab keeps only "Show". The hide then has nothing to play
  // and the bubble is gone while its appearance may still be awaited; a beat stuck on it would run
  // into the frame cap of Timed.
  kit::AssetManager::GetPrefab<SpeachBubble>("Bubble")->GetComponent<kit::ContentAnimator>()->clips.pop_back();
  EXPECT_LT(Timed({Say("gone"), New<HideBubbleInstruction>()}), 1);
}

TEST_F(DialogueTest, AResizeMovesTheCharactersToTheAnchorsOfTheNewLayout) {
  Timed({Show("Wren")});
  // The old anchor is switched off and another object takes over its tag, as when a layout for a
  // different screen shape replaces the first.
  SceneObject::Find("Left")->SetActive(false);
  const Ref<kit::ObjectTag> wide = Spawn<kit::ObjectTag>("Wide");
  wide->tag = "Character.Left";
  wide->Add();
  Animate(wide->GetSceneObject());
  // Scale 0 in y is where "Show" begins. No frame passes after the resize, so the 1 expected below
  // means that the new anchor is put straight into its shown state.
  wide->GetTransform().SetLocalScale({1, 0, 1});
  kit::App::OnScreenResize()();
  EXPECT_TRUE(SceneObject::Find("Wide/Wren"));
  EXPECT_EQ(wide->GetTransform().LocalScale().y, 1);
}

TEST_F(DialogueTest, BeatsTakeTurnsEvenWhenTheFirstEndsTheDialogue) {
  // The hook puts up nothing to tap, so the first beat waits until the test itself calls
  // TapToContinue.
  Match3Utils::Dialogues().init_tap_to_continue = [] { return false; };
  Beat({Say("first"), New<TapToContinueInstruction>()});
  Beat({Show("Wren"), Say("second")});
  Seconds(2);
  // The second beat was started two seconds ago and has said nothing: it queues behind the first.
  EXPECT_EQ(said_, "first ");
  // While a beat is under way the dialogue refuses to be run a second time and throws.
  EXPECT_THROW((void)Current()->Act(), std::logic_error);
  Match3Utils::TapToContinue();
  Seconds(2);
  EXPECT_EQ(Pushes(), 2);
  // The second beat comes after the end of the first, and its character and the moved field must
  // still be in place.
  EXPECT_TRUE(Current()->CharacterAt(Left));
  EXPECT_EQ(rect_->Time(), 1);
}

TEST_F(DialogueTest, TheTapButtonServesEachBeatAndNothingOutlastsTheLevel) {
  const Ref<kit::Button> button = Spawn<kit::Button>();
  button->context_tag.id = "Dialogue.TapToContinue";
  Animate(button->GetSceneObject());
  // Before the tap, Pushes equals the number of beats already finished: 0, 1, 2. The first two are
  // ended with the button, the last by destroying the space in the middle of the wait, and the
  // button must be hidden after either.
  for (int beat = 0; beat < 3; ++beat) {
    Beat({Show("Wren"), New<TapToContinueInstruction>()});
    Seconds(2);
    EXPECT_EQ(Pushes(), beat);
    beat < 2 ? button->Click() : space->Destroy();
    Seconds(1);
    EXPECT_FALSE(button->GetSceneObject().ActiveSelf());
  }
  EXPECT_EQ(rect_->Time(), 0);
  EXPECT_FALSE(SceneObject::Find("Left/Wren"));
}

TEST_F(DialogueTest, InstructionsAreStoredAndLocalizedLinesAreLookedUpByTheLevelsKey) {
  script->localization_key = "One";
  const Ref<DialogueNode> node = script->AddNode<DialogueNode>();
  node->instructions = {Show("Wren"), Say("hi", true), Say("The light is going"), New<CharacterHideInstruction>()};
  node->instructions[0].As<CharacterInstruction>()->side = RightBack;
  std::string details;
  // The texts are taken from a clone, so a field that is not carried over, such as the side
  // RightBack, would be lost from them. Keys appear in braces and long lines are cut short.
  for (const auto& instruction : kit::Clone(node)->instructions) details += instruction->ToString() + "; ";
  EXPECT_EQ(details, "Show Wren (RightBack); Say Left: {hi}; Say Left: The light is...; Hide (Left); ");
  EXPECT_THAT(node->GetLocalizationKeys(), testing::ElementsAre("Levels/One/hi"));

  // Without content the hook receives the bare key "hi". With content set, the lookup goes by the
  // full key "Levels/One/hi", which is built from the script's own key.
  kit::Localization::SetContent({});
  kit::Localization::GetText() = [](const std::string& key) { return "<" + key + ">"; };
  Timed({Say("hi", true)});
  kit::Localization::SetContent(kit::LanguageContent::CreateEmpty());
  kit::Localization::Content()->Set("Levels/One/hi", "Hello");
  Timed({Say("hi", true)});
  EXPECT_EQ(said_, "<hi> Hello ");
}

TEST_F(DialogueTest, TheArrowStopsShortOfTheSpeaker) {
  const Ref<SpeachBubble> bubble = Spawn<SpeachBubble>();
  bubble->arrow = Spawn<UiRect>("Arrow", bubble->GetTransform());
  // The arrow ends 10 units before its target: a distance of 20 leaves a length of 10, pointing
  // up. A distance of 10.05 leaves 0.05, too little to draw, so the arrow is hidden.
  bubble->ApplyArrow({0, 20, 0});
  EXPECT_EQ(bubble->arrow->Size().x, 10);
  EXPECT_NEAR(bubble->arrow->GetTransform().Right().y, 1, 1e-5f);
  bubble->ApplyArrow({10.05f, 0, 0});
  EXPECT_FALSE(bubble->arrow->GetSceneObject().ActiveSelf());
}

class SwapHelpTest : public NodeTest {
 protected:
  SwapHelpTest() {
    AddItem<MatchThreeGameplay>("Swap");
    AddPrefab<HelperHand>("Hand");
  }

  /// The layer "Lesson" holds the cells of the move that completes the row of "b".
  void Teach(const std::string& mode, const std::string& layer_id) {
    // The last string is row 0, "bbdb". Swapping the cells (2, 0) and (3, 0) turns it into "bbbd",
    // the match that is taught.
    const Ref<Level> level = MakeLevel({"aaca", "cdec", "bbdb"}, mode);
    const Ref<SlotLayer> layer = New<SlotLayer>();
    layer->id = "Lesson";
    layer->SetSelection({CellOf(*level, {2, 0}), CellOf(*level, {3, 0})});
    level->layers.push_back(layer);
    Play(level);
    const auto node = script->AddNode<MatchThreeSwapHelpNode>();
    node->layer_id = layer_id;
    node->hand_name = "Hand";
    Trigger(node);
    Frames(4);
  }
};

TEST_F(SwapHelpTest, TheHandSlidesUntilTheTaughtSwapIsMade) {
  Teach("Swap", "Lesson");
  const Ref<SceneObject> hand = SceneObject::Find("Hand");
  ASSERT_TRUE(hand);
  // The chips of the coming match flash, and a cell outside the layer does not react to the player
  // while the lesson lasts.
  EXPECT_TRUE(ChipAt(0, 0)->IsFlashing() && !At(2, 2).IsInteractable());
  EXPECT_EQ(field->gameplay->hint_lockers.size(), 1);
  // The chip that completes the match lies at (3, 0), so the hand starts from the other cell.
  for (const float x : {2.0f, 2.5f, 3.0f, 2.5f, 2.0f}) {
    // Adding 0.5 gives the centre of a cell. The hand covers half a cell per second, so it needs
    // two seconds there and two back.
    EXPECT_NEAR(hand->GetTransform().Position().x, (x + 0.5f) * Slot::Offset, 0.06f);
    Seconds(1);
  }
  EXPECT_EQ(Pushes(), 0);

  // The swap goes through the call meant for the player. Only then may the node push on, and it
  // has to undo the lot: the layer, the lock on hints and the hand.
  Gameplay<MatchThreeGameplay>().SwapByPlayer(At(2, 0), Side::Right);
  Seconds(1);
  EXPECT_EQ(Pushes(), 1);
  EXPECT_TRUE(!field->interaction_layer && field->gameplay->hint_lockers.empty() && !hand->ActiveSelf());
}

TEST_F(SwapHelpTest, ASamplerSetsThePaceOfTheHand) {
  // The sampler is added to the prefab before Teach makes a hand from it.
  const auto sampler =
      kit::AssetManager::GetPrefab<HelperHand>("Hand")->GetSceneObject().AddComponent<kit::AnimationSampler>();
  sampler->clip = ReadObject(ParseJson(R"({"type": "AnimationClip", "Tracks": {"LocalScale.y": [[0, 0], [0.5, 1]]}})"))
                      .As<AnimationClip>();
  Teach("Swap", "Lesson");
  // A hand without a sampler would be halfway, at 2.5, after one second. With one it is already
  // over cell 3.
  Seconds(1);
  const Transform& hand = SceneObject::Find("Hand")->GetTransform();
  EXPECT_NEAR(hand.Position().x, 3.5f * Slot::Offset, 0.06f);
  EXPECT_NEAR(hand.LocalScale().y, 0.5f, 0.05f);
}

TEST_F(SwapHelpTest, ItGoesOnAtOnceWithoutItsLayerOrInAnotherMode) {
  // There is no layer called "Other", and the mode "Plain" is not the one the lesson is for. In
  // both cases the node pushes on within the few frames of Teach and locks nothing.
  Teach("Swap", "Other");
  Teach("Plain", "Lesson");
  EXPECT_EQ(Pushes(), 2);
  EXPECT_TRUE(!field->interaction_layer && !SceneObject::Find("Hand"));
}

TEST_F(SwapHelpTest, TheWaitEndsWithItsField) {
  Teach("Swap", "Lesson");
  // Killing the field must end the one routine that waits for the swap. No push follows, so the
  // script does not carry on as if the move had been made.
  const size_t routines = space->scheduler->Routines().size();
  field->Kill();
  Frames(5);
  EXPECT_EQ(space->scheduler->Routines().size(), routines - 1);
  EXPECT_TRUE(Pushes() == 0 && !SceneObject::Find("Hand"));
}

}  // namespace
}  // namespace dusk::match3
