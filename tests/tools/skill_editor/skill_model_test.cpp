/*
 * Checks how the editor turns workbooks, option files and schedule scripts into heroes, skills,
 * triggers, action types and actions. Tests put their input files in place first, since the editor
 * and the skills load when they are created, and then inspect the resulting lists and the logged
 * errors. Bad or missing input is logged, and what can still be used is kept. The last tests work
 * in memory, on the rules for adding, removing and copying models.
 */
#include "battle/simulator/workbook.h"
#include "skill_fixture.h"

namespace dusk::tools {
namespace {

using battle::simulator::WriteWorkbook;
using SkillModelTest = SkillEditorTest;

// The hero's skill columns hold groups, not skills. Group 11 leads to row 110, followed by its
// buffs 901 and 902, and group 12 leads to rows 120 and 121, which gives the order expected below.
TEST_F(SkillModelTest, HeroesListTheirSkillsEachFollowedByTheBuffsThatItsEffectsAdd) {
  app::FileUtils::MakeSureDirExist(Tools() + "/ToolsProject/SkillEditor");
  app::FileUtils::MakeSureDirExist(Folder().Path() + "/prj_config/configs");
  // The first row names the columns. Bram's empty second skill must be passed over without ending
  // the list, and Sorrel's row stops before the skill columns.
  WriteWorkbook(Tools() + "/ToolsProject/SkillEditor/HeroesMap.xlsx",
                {{"HeroesMap",
                  {{"INT_TYPE", "IGNORE_HERO_NAME", "INT_SKILL_1", "INT_SKILL_2", "INT_SKILL_3"},
                   {"10011", "Bram", "11", "", "12"},
                   {"10021", "Sorrel"}}}});
  // The argument of an effect counts as a buff only next to EFFECT_ADD_BUFF, so 903, which belongs
  // to a damage effect, must not appear. Effects 2 and 4 are used without 1 and 3, so gaps between
  // them must not stop the search.
  WriteWorkbook(
      Folder().Path() + "/prj_config/configs/base_skill_main.xlsx",
      {{"base_skill_main",
        {{"INT_TYPE", "INT_GROUP", "CONST_TYPE_EFX_2", "INT_EFX_2_ARG_1", "CONST_TYPE_EFX_4", "INT_EFX_4_ARG_1"},
         {"110", "11", "EFFECT_ADD_BUFF", "901", "EFFECT_ADD_BUFF", "902"},
         {"120", "12", "EFFECT_DAMAGE", "903", "", ""},
         {"121", "12"}}}});
  // The schedules have to exist before the editor is spawned, because it creates the heroes'
  // skills while loading. An empty action type inside a trigger is enough for 110 to count as
  // configured.
  WriteSchedule("110", Wrap(""));
  WriteSchedule("901", "");
  const Ref<SkillEditor> editor = Editor();
  ASSERT_EQ(editor->HeroModelList().size(), 2u);
  const HeroModel& bram = *editor->HeroModelList()[0];
  EXPECT_EQ(bram.HeroType(), "10011");
  std::vector<std::string> skills;
  for (const auto& skill : bram.SkillModelList) skills.push_back(skill->SKillType);
  EXPECT_THAT(skills, testing::ElementsAre("110", "901", "902", "120", "121"));
  // 110 has a schedule; 901's file is empty and the others have none.
  EXPECT_TRUE(bram.SkillModelList[0]->IsConfigOK());
  EXPECT_EQ(bram.SkillModelList[0]->SkillTriggerModelList.size(), 1u);
  EXPECT_FALSE(bram.SkillModelList[1]->IsConfigOK());
  EXPECT_TRUE(bram.SkillModelList[1]->SkillTriggerModelList.empty());
  // One skill in order is not enough: 110 has its schedule, but the hero is still reported as
  // incomplete.
  EXPECT_FALSE(bram.IsConfigOK());
  // A hero without skills has nothing missing.
  EXPECT_TRUE(editor->HeroModelList()[1]->SkillModelList.empty());
  EXPECT_TRUE(editor->HeroModelList()[1]->IsConfigOK());
  ASSERT_NE(editor->LoadHeroConfigByHeroType("10021"), nullptr);
  EXPECT_EQ(editor->LoadHeroConfigByHeroType("10021")->at("IGNORE_HERO_NAME"), "Sorrel");
  EXPECT_EQ(editor->LoadHeroConfigByHeroType("3"), nullptr);
}

TEST_F(SkillModelTest, WithoutTablesOrOptionFilesTheEditorStartsEmptyAndSaysWhy) {
  // The fixture's constructor has already copied this folder, so it is removed before the editor
  // looks for it.
  app::FileUtils::SafelyDeleteDir(Tools() + "/ToolsProject", true);
  // Spawned directly, because the fixture's Editor() would discard the errors that this test
  // examines.
  const Ref<SkillEditor> editor = Spawn<SkillEditor>("SkillEditor");
  const std::string errors = TakeErrors();
  EXPECT_THAT(errors, testing::HasSubstr("没有加载过配置表 HeroesMap"));
  EXPECT_THAT(errors, testing::HasSubstr("triggerTypeConfigAsset.txt"));
  EXPECT_TRUE(editor->HeroModelList().empty());
  // The editor still registers itself as the instance, and lookups in its empty lists return null.
  EXPECT_EQ(SkillEditor::Instance().Get(), editor.Get());
  EXPECT_EQ(editor->GetTriggerTypeConfigByTriggerType(TriggerType::Caster), nullptr);
}

TEST_F(SkillModelTest, OptionListsAreReadInTheirOrderAndLookedUpByValue) {
  const Ref<SkillEditor> editor = Editor();
  ASSERT_EQ(editor->UsedEaseTypeConfigAssets.Configs.size(), 6u);
  // The position in the list, the named type and the Ease number are separate things: the entry at
  // index 3 carries Ease 11.
  EXPECT_EQ(editor->UsedEaseTypeConfigAssets.Configs[3].UsedEaseType, UsedEaseType::InQuart);
  EXPECT_EQ(editor->UsedEaseTypeConfigAssets.Configs[3].Ease, 11);
  ASSERT_EQ(editor->CameraMoveTypeConfigAssets.Configs.size(), 7u);
  EXPECT_EQ(editor->CameraMoveTypeConfigAssets.Configs[6].CameraMoveType, CameraMoveType::CameraInitPostion);
  ASSERT_NE(editor->GetActionTypeConfigByActionType(ActionType::PlayDmage), nullptr);
  EXPECT_EQ(editor->GetActionTypeConfigByActionType(ActionType::PlayDmage)->ShowInEditor, "Damage display");
  EXPECT_EQ(editor->GetTriggerTypeConfigByTriggerType(TriggerType::BuffStatus)->ShowInEditor, "Buff status");
}

TEST_F(SkillModelTest, ActionsReadTheirKeysAndKeepTheirInitialValuesForKeysThatAreMissing) {
  const Ref<SkillEditor> editor = Editor();
  // One script covers four outcomes: an action that is dropped, one read in full beside one that
  // breaks off, one with a time that is no number, and an enumeration given as a plain number.
  const auto skill = Read(
      "return {[0] = {\n"
      "  [0] = {{StartTime = 5, Duration = 6}},\n"
      "  [1] = {{StartTime = 1, Duration = 2, MoveType = _G.HBEnums.MoveType.Row, Offset = -3},\n"
      "         {StartTime = 7}},\n"
      "  [3] = {{StartTime = 0, Duration = 0, ShotStartTime = '500', ShotEndTime = 'x', AudioName = 'a'}},\n"
      "  [4] = {{StartTime = 1, Duration = 1, EffectMoveType = 3, BundleName = 'fx'}},\n"
      "}}");
  const std::string errors = TakeErrors();
  // The animation's reset is required, so that action is logged and left out; the movement without a duration and
  // the audio with a bad time are logged and kept with what was read before.
  EXPECT_THAT(errors, testing::HasSubstr("ResetToIdle"));
  EXPECT_THAT(errors, testing::HasSubstr("Duration"));
  EXPECT_THAT(errors, testing::HasSubstr("ShotEndTime"));
  ASSERT_EQ(skill->SkillTriggerModelList.size(), 1u);
  const auto& types = skill->SkillTriggerModelList[0]->ActionTypeModleList;
  ASSERT_EQ(types.size(), 4u);
  // The type itself stays in the list although its only action was left out, so the positions of
  // the following types match their order in the script.
  EXPECT_TRUE(types[0]->ActionModelList.empty());
  ASSERT_EQ(types[1]->ActionModelList.size(), 2u);
  const auto& move = static_cast<PlayMoveModel&>(*types[1]->ActionModelList[0]);
  EXPECT_EQ(move.MoveType, MoveType::Row);
  EXPECT_EQ(move.Offset, -3);
  // The script has no EffectIndex, so the initial value 1 remains.
  EXPECT_EQ(move.EffectIndex, 1);
  EXPECT_EQ(move.StartTime(), 1);
  EXPECT_TRUE(move.ActionConfig);
  const auto& unfinished = *types[1]->ActionModelList[1];
  // StartTime is read before the missing Duration, so its 7 is kept while the duration stays 0.
  EXPECT_EQ(unfinished.StartTime(), 7);
  EXPECT_EQ(unfinished.Duration(), 0);
  const auto& audio = static_cast<PlayAudioModel&>(*types[2]->ActionModelList.at(0));
  // Times in quotes are converted to numbers: '500' becomes 500, while 'x' cannot be converted and
  // leaves the end time at 0.
  EXPECT_EQ(audio.ShotStartTime, 500);
  EXPECT_EQ(audio.ShotEndTime, 0);
  EXPECT_EQ(audio.AudioName, "a");  // read before the times
  const auto& effect = static_cast<PlayEffectModel&>(*types[3]->ActionModelList.at(0));
  EXPECT_EQ(effect.EffectMoveType, EffectMoveType::Bezier);
  EXPECT_EQ(effect.BundleName, "fx");
  EXPECT_EQ(effect.InitRotationTargetTrName, "foot_1");
}

TEST_F(SkillModelTest, AnAnimationWithoutANameHasNoName) {
  const Ref<SkillEditor> editor = Editor();
  // ResetToIdle is given because an animation without it would be dropped and at(0) would throw.
  // The name is an exception to keeping initial values: a new model starts with 'idle', but a
  // missing key makes it empty.
  const auto skill = Read("return {[0] = {[0] = {{StartTime = 1, Duration = 2, ResetToIdle = false}}}}");
  const auto& animation = static_cast<PlayAnimationModel&>(
      *skill->SkillTriggerModelList.at(0)->ActionTypeModleList.at(0)->ActionModelList.at(0));
  EXPECT_EQ(animation.AnimationName, "");
  EXPECT_FALSE(animation.ResetToIdle);
}

TEST_F(SkillModelTest, KindsTheEditorDoesNotOfferAreLoggedAndLeftOut) {
  const Ref<SkillEditor> editor = Editor();
  // Action type 42 is left out of trigger 0 without harming its neighbour 6, trigger 9 is left out
  // as a whole, and the text key `name` is no trigger at all.
  const auto skill = Read("return {[0] = {[42] = {}, [6] = {{StartTime = 1, Duration = 2}}}, [9] = {}, name = 'x'}");
  EXPECT_THAT(TakeErrors(), testing::AllOf(testing::HasSubstr("action type 42"), testing::HasSubstr("trigger type 9")));
  ASSERT_EQ(skill->SkillTriggerModelList.size(), 1u);
  ASSERT_EQ(skill->SkillTriggerModelList[0]->ActionTypeModleList.size(), 1u);
  EXPECT_EQ(skill->SkillTriggerModelList[0]->ActionTypeModleList[0]->ActionType(), ActionType::PlayBreakTurn);
}

TEST_F(SkillModelTest, ListsAddAndRemoveByKindAndActionsByIdentity) {
  const Ref<SkillEditor> editor = Editor();
  const auto skill = New<SkillModel>("none");
  TakeErrors();
  skill->AddTriggerType(New<TriggerTypeModel>(TriggerTypeConfigItem{"Caster", TriggerType::Caster}));
  skill->AddTriggerType(New<TriggerTypeModel>(TriggerTypeConfigItem{"Buff", TriggerType::BuffStatus}));
  EXPECT_TRUE(skill->ExistSkillTriggerType(TriggerType::BuffStatus));
  // The model passed in is a new object with another label, so removal goes by the kind alone.
  // Removing a kind that is not in the list, as below, changes nothing.
  skill->RemoveTriggerType(New<TriggerTypeModel>(TriggerTypeConfigItem{"", TriggerType::Caster}));
  ASSERT_EQ(skill->SkillTriggerModelList.size(), 1u);
  EXPECT_EQ(skill->SkillTriggerModelList[0]->TriggerType(), TriggerType::BuffStatus);
  skill->RemoveTriggerType(New<TriggerTypeModel>(TriggerTypeConfigItem{"", TriggerType::SkillEffect1}));
  EXPECT_EQ(skill->SkillTriggerModelList.size(), 1u);

  const auto trigger = skill->SkillTriggerModelList[0];
  trigger->AddAcionTypeModel(New<ActionTypeModel>(ActionTypeConfigItem{"Move", ActionType::PlayMove}));
  EXPECT_TRUE(trigger->ExistActionType(ActionType::PlayMove));
  EXPECT_FALSE(trigger->ExistActionType(ActionType::PlayAudio));
  const auto moves = trigger->ActionTypeModleList[0];
  const auto first = NewAction(ActionType::PlayMove), second = NewAction(ActionType::PlayMove);
  moves->AddAction(first);
  moves->AddAction(second);
  // Actions of one kind may occur several times in a list, so they are removed by identity: a new
  // action with the same contents matches neither of the two.
  moves->RemoveAction(NewAction(ActionType::PlayMove));
  EXPECT_EQ(moves->ActionModelList.size(), 2u);
  moves->RemoveAction(second);
  ASSERT_EQ(moves->ActionModelList.size(), 1u);
  EXPECT_EQ(moves->ActionModelList[0].Get(), first.Get());
  trigger->RemoveActionTypeModel(New<ActionTypeModel>(ActionTypeConfigItem{"", ActionType::PlayMove}));
  EXPECT_TRUE(trigger->ActionTypeModleList.empty());
}

TEST_F(SkillModelTest, ADeepCopyOfAnActionHasItsFieldsButNotItsTimesOrTable) {
  const Ref<SkillEditor> editor = Editor();
  // The source has times other than 0 and fields that differ from a new model's, such as
  // ParentAsInitPosition, which starts as true. Copied and uncopied members can therefore be told
  // apart.
  const auto skill =
      Read(Wrap("            {\n                StartTime = 40,\n                Duration = 50,\n"
                "                BundleName = 'fx',\n                JumpTimes = 3,\n                "
                "ParentAsInitPosition = false,\n"
                "            },\n",
                "Caster", "PlayEffect"));
  const auto& source = *skill->SkillTriggerModelList.at(0)->ActionTypeModleList.at(0)->ActionModelList.at(0);
  const Ref<ActionBaseModel> copy = SkillEditor::DeepCopyAction(source);
  ASSERT_TRUE(copy.As<PlayEffectModel>());
  const auto& effect = *copy.As<PlayEffectModel>();
  EXPECT_EQ(effect.ActionType, ActionType::PlayEffect);
  EXPECT_EQ(effect.BundleName, "fx");
  EXPECT_EQ(effect.JumpTimes, 3);
  EXPECT_FALSE(effect.ParentAsInitPosition);
  EXPECT_EQ(effect.StartTime(), 0);
  EXPECT_EQ(effect.Duration(), 0);
  // ActionConfig is set on an action read from a script; the copy must not keep hold of the
  // source's table.
  EXPECT_FALSE(effect.ActionConfig);
  EXPECT_NE(copy.Get(), &source);
  // A set-order action copies as its own class, though it shares the turn break's type.
  const auto order = New<PlaySetOrderModel>();
  order->SortingOrder = 3;
  const Value copied = SkillEditor::DeepCopyByReflection(Value(order));
  ASSERT_TRUE(copied.As<Ref<PlaySetOrderModel>>());
  EXPECT_EQ(copied.As<Ref<PlaySetOrderModel>>()->SortingOrder, 3);
  // A value that holds no object, here a text, comes back equal.
  EXPECT_EQ(SkillEditor::DeepCopyByReflection(Value("text")), Value("text"));
}

}  // namespace
}  // namespace dusk::tools
