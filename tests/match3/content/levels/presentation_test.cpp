// What a level shows besides its rules: the clips of its pieces, its feedback, its generators and its settings.

#include "engine/core/types/json.h"
#include "engine/render/renderers.h"
#include "engine/scene/scene_file.h"
#include "engine/ui/layer/ui_rect.h"
#include "kit/pages/composed/composed_elements.h"
#include "kit/runtime/content/object_tag.h"
#include "match3/board/chips/chip_generator.h"
#include "match3/board/space/launcher.h"
#include "match3/board/space/settings_page.h"
#include "match3/content/levels/level_test.h"

namespace dusk::match3 {
namespace {

class Presentation : public LevelTest {
 protected:
  template <class T>
  Ref<T> Tagged(const std::string& tag, const Ref<Transform>& parent = {}) {
    const Ref<T> component = Spawn<T>(tag, parent);
    // The type of `component` depends on T, so the word `template` is needed for the compiler to
    // read the call as a template.
    const auto mark = component->GetSceneObject().template AddComponent<kit::ObjectTag>();
    mark->tag = tag;
    // Comes after the tag is assigned, so that the mark is registered under that tag.
    mark->Add();
    return component;
  }
  void GiveChipsClips(std::initializer_list<std::string> clips) {
    const auto animator = Animate(AddPrefab<SlotContentBody>("Gem")->GetSceneObject(), clips);
    for (const auto& named : animator->clips) named.clip->SetLength(0.5f);
    // No prefab is added under this name. Chips can get their animated body only if the script's
    // `chip_body` takes precedence over the body named in the catalogue.
    LevelContent::GetItem("Chip")->body_name = "Replaced";
    script->chip_body = "Gem";
  }
  static void AddAsset(const Ref<Object>& asset) {
    kit::AssetManager::Instance().a_items.push_back({asset});
    kit::AssetManager::SetInstance(kit::AssetManager::Instance());
  }
};

TEST_F(Presentation, OnlyChipsThatAppearInPlayWakeUpAndIdleOnesBlink) {
  GiveChipsClips({"Awake", "Blink"});
  const auto level = MakeLevel({"a."});
  CellOf(*level, {1, 0}).AddContent(Design("Generator"));
  Build(level);
  // Checked between Build() and Start(): the chip that the level itself places must not play
  // "Awake", while the one that the generator drops into column 1 during play must.
  EXPECT_FALSE(ChipAt(0, 0)->animator->IsPlaying("Awake"));
  field->Start();
  FramesUntil([&] { return bool(ChipAt(1, 0)); });
  const auto animator = ChipAt(1, 0)->animator;
  EXPECT_TRUE(animator->IsPlaying("Awake"));

  FramesUntil([&] { return animator->IsPlaying("Blink"); });
  FramesUntil([&] { return !animator->IsPlaying(); });
  // Measured from the end of one blink to the start of the next: two to six seconds, with five
  // frames to spare at the upper end.
  EXPECT_THAT(FramesUntil([&] { return animator->IsPlaying("Blink"); }),
              testing::AllOf(testing::Ge(2 * 60), testing::Le(6 * 60 + 5)));
}

TEST_F(Presentation, AHidingPieceLeavesItsCellAtOnceAndDiesWithItsClipOrItsBody) {
  GiveChipsClips({"Hide"});
  Play({"abc"});
  const auto shown = ChipAt(0, 0), switched_off = ChipAt(1, 0), unseen = ChipAt(2, 0);
  shown->HideAndKill();
  switched_off->HideAndKill();
  switched_off->body->GetSceneObject().SetActive(false);
  // Set only after the first two chips have begun to hide, so it concerns the third alone, which
  // has to die within its own call.
  field->SetSimulation(New<FastForwardSimulation>());
  unseen->HideAndKill();
  EXPECT_FALSE(unseen);
  // All three cells are free at once, although the first chip is still alive and playing its
  // half-second clip. Two frames later the chip with the switched-off body is gone, since no clip
  // can be seen on it, and the other follows when its clip ends.
  EXPECT_EQ(Print(), Rows{"..."});
  Frames(2);
  EXPECT_TRUE(shown);
  EXPECT_FALSE(switched_off);
  Seconds(2);
  EXPECT_FALSE(shown);
}

TEST_F(Presentation, FeedbackTakesNoTimeWithoutALabelAndElseASecondOrItsClip) {
  Play({"a"});
  // Runs one feedback on the board's scheduler and counts the frames until its routine is
  // complete; 0 means that it finished without waiting.
  const auto frames_of_feedback = [&] {
    const kit::RunningRoutine showing = field->scheduler->Run(field->Feedback("Shuffled"));
    return FramesUntil([&] { return showing.IsComplete(); });
  };
  EXPECT_EQ(frames_of_feedback(), 0);
  const auto label = Tagged<UiText>("Feedback");
  EXPECT_NEAR(frames_of_feedback(), 60, 2);
  EXPECT_EQ(label->Text(), "Shuffled");
  // A label with a "Show" clip is shown for as long as that clip, 0.5 seconds or 30 frames,
  // instead of the full second. One that is switched off must not hold up the board at all.
  Animate(label->GetSceneObject(), {"Show"})->clips[0].clip->SetLength(0.5f);
  EXPECT_NEAR(frames_of_feedback(), 30, 2);
  label->GetSceneObject().SetActive(false);
  EXPECT_LE(frames_of_feedback(), 1);
}

TEST_F(Presentation, AnExtendedGeneratorShowsItsSpecialChipsByWeightAndFacesTheirWay) {
  const auto strip = SceneObject::Create("Icons", AddPrefab<ChipGeneratorBody>("Spout")->GetTransform());
  // There are three icon places for two special chips, so the one left over must not appear among
  // the icons read below.
  for (int i = 0; i < 3; ++i) SceneObject::Create("Icon", strip->GetTransform())->AddComponent<SpriteRenderer>();
  LevelContent::GetItem("Extended")->body_name = "Spout";
  const auto special = Design("Extended");
  for (const auto& [id, weight] : {std::pair{"Light", 1.f}, {"Heavy", 3.f}}) {
    const auto icon = New<Sprite>();
    icon->SetName(id);
    // The chip names its icon by text, so the sprite must be among the assets under the same name.
    AddItem<WhiteChip>(id)->mini_icon = id;
    AddAsset(icon);
    special->GetVariable<ECGCasesVariable>()->value.push_back({Design(id), weight});
  }
  const auto level = MakeLevel({".."});
  CellOf(*level, {0, 0}).AddContent(special);
  // This generator has no special chips, and therefore must not get a body.
  CellOf(*level, {1, 0}).AddContent(Design("Extended"));
  level->extensions.emplace_back(Design("Gravitation"))
      ->GetVariable<EachSlotGravitationVariable>()
      ->directions[{0, 0}] = Side::Right;
  Build(level);

  EXPECT_FALSE(At(1, 0).GetContent<ChipGenerator>()->body);
  const auto generator = At(0, 0).GetContent<ChipGenerator>();
  // Adding 360 before the remainder brings a negative angle into the range from 0 to 360, so that
  // -270 counts as 90, the way to the right.
  EXPECT_FLOAT_EQ(std::fmod(generator->Direction() + 360, 360.f), 90);
  std::string icons;
  for (const auto& icon : generator->body->GetComponentsInChildren<SpriteRenderer>()) {
    icons += Format("{0} at {1}; ", icon->sprite->Name(), UiRect::Of(icon->GetSceneObject()).AnchorMin().x);
  }
  // The heavier chip comes first although it was added second, and the two icons are spread from
  // one end of the strip to the other.
  EXPECT_EQ(icons, "Heavy at 0; Light at 1; ");
}

TEST_F(Presentation, TheResultOfAnOrderedLevelNamesItsWorldAndNumber) {
  const auto ordered = New<LevelScriptOrdered>();
  ordered->world_name = "Marsh";
  ordered->order = 7;
  ordered->color_settings = script->color_settings;
  // Has to happen before any node is added, because Then() and Launch() work on whatever `script`
  // holds. The fixture's own start and build nodes stay behind in the old script, so the chain
  // from start to build is made again here.
  script = ordered;
  const auto builder = script->AddNode<BuildLevelNode>();
  builder->level = build->level;
  script->Connect(script->AddNode<LevelStartNode>()->output_port, builder->trigger_port);
  Then<LevelCompleteNode>(*builder)->complete_type = LevelCompleteNode::CompleteType::Force;
  const auto world = AddLabel("WorldName"), number = AddLabel("LevelNumber");
  Start();
  EXPECT_EQ(number->Text(), "7");
  Seconds(3);
  EXPECT_EQ(world->Text() + number->Text(), "Marsh7");
}

TEST_F(Presentation, TheSettingsOfferToLeaveALevelOnlyWhileOneIsOpen) {
  for (const auto& prefab : ReadSceneObjects(ParseJson(R"({"objects": [
    {"name": "ComposedTitle", "components": [{"type": "ComposedTitle"}]},
    {"name": "ComposedScroll", "components": [{"type": "ComposedContainer"}]},
    {"name": "ComposedValueSelector", "components": [{"type": "ComposedValueSelector"}]},
    {"name": "ComposedSlider", "components": [{"type": "UiSlider"},
      {"type": "ComposedSlider", "slider": {"$ref": "", "component": "UiSlider"}}]},
    {"name": "ComposedButton", "components": [{"type": "UiText"}, {"type": "ComposedButton"}]}]})"))) {
    AddAsset(prefab);
  }
  SceneObject& panel = Spawn<kit::UIPanel>("Sidebar")->GetSceneObject();
  panel.SetActive(false);
  const auto sidebar = panel.AddComponent<kit::ComposedPage>();
  sidebar->composed_page_id = "Sidebar";
  sidebar->container = sidebar->GetTransform();
  kit::Behaviour::InitializeOnLoad(panel);
  const auto settings = Show<kit::Button>("Bind.Settings");
  GameBinder::Bind();
  // Returns each key as its own translation, which lets the test compare button texts with keys.
  Lua("Utils.SetGetText(function(key) return key end)");
  // Opens the settings anew on each call, since their elements depend on whether a level is
  // running, and gives only the buttons among them.
  const auto open = [&] {
    settings->Click();
    Seconds(1);
    return kit::CastIfPossible<kit::ComposedButton>(sidebar->GetCurrentPage()->elements);
  };

  EXPECT_THAT(open(), testing::IsEmpty());
  sidebar->Close();
  Start();
  const auto buttons = open();
  // Stops the test here if the number is wrong, as the lines below reach for the second button.
  ASSERT_EQ(buttons.size(), 2);
  EXPECT_EQ(buttons[1]->label->Text(), "Pages/Settings/close");
  buttons[1]->OnClick();
  Seconds(1);
  // Leaving the level has to end the game and close the settings as well.
  EXPECT_FALSE(PuzzleSpace::Current());
  EXPECT_FALSE(sidebar->IsShown());
}

TEST_F(Presentation, TheProcessingPanelComesToTheFrontOnlyWhenItIsSwitchedOn) {
  Transform& screen = SceneObject::Create("Screen")->GetTransform();
  SceneObject& panel = Tagged<UiImage>("Processing", screen)->GetSceneObject();
  SceneObject::Create("Other", screen);
  GameBinder::SetProcessing(false);
  EXPECT_FALSE(panel.ActiveSelf());
  GameBinder::SetProcessing(true);
  EXPECT_TRUE(panel.ActiveSelf());
  SceneObject::Create("Later", screen);
  GameBinder::SetProcessing(true);
  // Switching on moved the panel behind "Other", to index 1. "Later" was created after that, and a
  // second call while the panel is already on must not move it past "Later" to index 2.
  EXPECT_EQ(panel.GetTransform().SiblingIndex(), 1);
}

}  // namespace
}  // namespace dusk::match3
