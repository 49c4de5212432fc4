/*
 * Checks the text form of skill schedules in both directions. Models built in memory are written
 * as Lua source by SerializeToString, and Read stores such a text as a script and builds a
 * SkillModel from it again. Exact strings fix the order, spacing and indentation of the lines,
 * while the sample files and random schedules test the round trip. Tests that read a schedule back
 * spawn the editor first, because its option lists decide which kinds are kept. The last two tests
 * give text to CheckSchedule, whose list of messages is empty for a sound schedule.
 */
#include <filesystem>
#include <random>

#include "engine/core/types/type_info.h"
#include "skill_fixture.h"
#include "tools/skill_editor/schedule_check.h"
#include "tools/skill_editor/schedule_text.h"

namespace dusk::tools {
namespace {

using ScheduleTextTest = SkillEditorTest;

/// The action's lines between its braces, without the two common ones, each line's 16 spaces taken off.
std::string OwnLines(const ActionBaseModel& action) {
  std::string text = action.SerializeToString();
  // Both common lines hold 0 because the actions passed in still have their initial times. An
  // action with another start or duration would be returned as malformed.
  const std::string head = "            {\n                StartTime = 0,\n                Duration = 0,\n";
  const std::string tail = "            },\n";
  // A mismatch is returned as text and not asserted here, so the caller's comparison fails and
  // prints the whole action.
  if (!text.starts_with(head) || !text.ends_with(tail)) return "malformed: " + text;
  text = text.substr(head.size(), text.size() - head.size() - tail.size());
  std::string lines;
  for (size_t at = 0; at < text.size();) {
    // Relies on each line ending with a newline, since the position found here is what moves `at`
    // on to the next line.
    const size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end - at);
    // For example, a line of 16 spaces and "Offset = -5," becomes "Offset = -5,|". The bar marks
    // where a line ended, so one string compares the content, order and number of the lines.
    lines += line.starts_with("                ") ? line.substr(16) + "|" : "unindented: " + line + "|";
    at = end + 1;
  }
  return lines;
}

TEST_F(ScheduleTextTest, EachActionKindWritesItsLinesInItsOrderWithItsValueForms) {
  const auto move = New<PlayMoveModel>();
  // The fields get different values, so a line that carries its neighbour's value is noticed.
  // Offset is assigned before Zoffset here but written after it: the order of the text does not
  // follow the order of assignment.
  move->MoveType = MoveType::Colume;
  move->Offset = -5, move->Zoffset = 2, move->Yoffset = 3, move->Arg1 = 4, move->EffectIndex = 7;
  const auto audio = New<PlayAudioModel>();
  // The two times are set as numbers but are written as quoted texts, '500' and '-1'.
  audio->ShotStartTime = 500, audio->ShotEndTime = -1, audio->AudioName = "hit", audio->BundleName = "sfx";
  const auto post = New<PlayPostEffectModel>();
  post->BundleName = "b", post->AssetName = "a";
  const auto order = New<PlaySetOrderModel>();
  order->SortingOrder = -3;
  const auto fov = New<PlayCameraOpreateModel>();
  // The camera operation decides which lines follow EaseType: FOV writes TargetFOV, PlayAnimation
  // writes AnimationRes, and the untouched model further down, a CameraMove, writes the fields of
  // the movement.
  fov->CameraOpType = CameraOPType::FOV, fov->TargetFOV = 45;
  const auto animation_camera = New<PlayCameraOpreateModel>();
  animation_camera->CameraOpType = CameraOPType::PlayAnimation, animation_camera->AnimationRes = "shake";
  animation_camera->EaseType = 30;
  const auto rotation = New<PlayRotationModel>();
  rotation->RotationType = RotationType::TargetHero;

  // Models created in place are untouched, so their lines also fix the initial values. Some lines
  // have two spaces after the equals sign; that is part of the expected text and must stay for the
  // byte comparison with the sample files.
  const std::vector<std::pair<Ref<ActionBaseModel>, std::string>> cases = {
      {New<PlayAnimationModel>(), "AnimationName = 'idle',|ResetToIdle = true,|"},
      {move,
       "MoveType = _G.HBEnums.MoveType.Colume,|Zoffset = 2,|Offset = -5,|Yoffset = 3,|Arg1 = 4,|EffectIndex = 7,|"},
      {rotation, "RotationType = _G.HBEnums.RotationType.TargetHero,|EffectIndex = 1,|"},
      {audio, "AudioName = 'hit',|BundleName = 'sfx',|ShotStartTime = '500',|ShotEndTime = '-1',|"},
      {New<PlayEffectModel>(),
       "FlyTime = 0,|BundleName = '',|ResName = '',|ParentTrName = '',|ParentAsInitPosition = true,|InitTrName = '',|"
       "InitPosOffsetX = 0,|InitPosOffsetY = 0,|InitPosOffsetZ = 0,|EffectInitRotationType = 0,|"
       "InitRotationEffectIndex =  1,|InitRotationTargetTrName =  'foot_1',|InitRotationX = 0,|InitRotationY = 0,|"
       "InitRotationZ = 0,|EffectMoveType = 0,|MoveStartTrName = '',|JumpPower = 0,|JumpTimes = 0,|BezierPower = 0,|"},
      {New<PlayDmageModel>(),
       "RedBarTweenTime = 200,|ShowDmageFrames = '',|ShowDmagePercents = '100',|HideMask =  false,|"
       "EnableShakeCamera = true,|Strength = 600,|Vibrato = 90,|Randomness = 90,|ShakeTimes = 600,|"},
      {New<PlayBreakTurnModel>(), "SortingOrder = 10000,|"},
      {order, "SortingOrder = -3,|"},
      {post, "BundleName = 'b',|AssetName =  'a',|"},
      {fov, "CameraOpType = _G.HBEnums.CameraOpType.FOV,|EaseType =  10,|TargetFOV = 45,|"},
      {animation_camera,
       "CameraOpType = _G.HBEnums.CameraOpType.PlayAnimation,|EaseType =  30,|AnimationRes = 'shake',|"},
      {New<PlayCameraOpreateModel>(),
       "CameraOpType = _G.HBEnums.CameraOpType.CameraMove,|EaseType =  10,|"
       "CameraMoveType = _G.HBEnums.CameraMoveType.CameraInitPostion,|OffsetX = 0,|OffsetY = 0,|OffsetZ = 0,|"
       "EffectIndex = 1,|Args1 = 1,|IsAdjustYForFOV = false,|IsLookHeroZone = false,|"},
  };
  for (const auto& [action, lines] : cases) {
    // The cases have no names of their own, so a failure is labelled with the action's class.
    EXPECT_EQ(OwnLines(*action), lines) << Types().Of(*action).Name();
  }
  // The base class writes nothing, not even braces and common lines. OwnLines would call that
  // malformed, so the text is compared directly.
  EXPECT_EQ(New<ActionBaseModel>()->SerializeToString(), "");
}

// Every level is first checked while it is still empty and then once more inside the whole script.
// Each nesting step adds 4 spaces: a trigger's key stands at 4, an action type's at 8, an action's
// brace at 12 and its fields at 16.
TEST_F(ScheduleTextTest, TheCommonLinesAndTheNestingAreIndentedAsTheScriptsExpect) {
  const auto skill = New<SkillModel>("none");
  // A skill without triggers still gives a complete script that returns an empty table.
  EXPECT_EQ(skill->SerializeToString(), "local conf=\n{\n}\nreturn conf\n");
  const auto trigger = New<TriggerTypeModel>(TriggerTypeConfigItem{"", TriggerType::SkillEffect2});
  skill->AddTriggerType(trigger);
  EXPECT_EQ(trigger->SerializeToString(), "    [_G.HBEnums.HBSkillTriggerType.SkillEffect2] =\n    {\n    },\n");
  const auto type = New<ActionTypeModel>(ActionTypeConfigItem{"", ActionType::PlayBreakTurn});
  // The trigger was attached to the skill before it got this child. The skill's text still shows
  // the child at the end, because the lists hold references and the text is built when it is asked
  // for.
  trigger->AddAcionTypeModel(type);
  EXPECT_EQ(type->SerializeToString(),
            "        [_G.HBEnums.HBSkillActionType.PlayBreakTurn] =\n        {\n        },\n");
  const auto action = New<PlayBreakTurnModel>();
  action->SetStartTime(-20);
  action->SetDuration(1500);
  type->AddAction(action);
  EXPECT_EQ(skill->SerializeToString(),
            "local conf=\n"
            "{\n"
            "    [_G.HBEnums.HBSkillTriggerType.SkillEffect2] =\n"
            "    {\n"
            "        [_G.HBEnums.HBSkillActionType.PlayBreakTurn] =\n"
            "        {\n"
            "            {\n"
            "                StartTime = -20,\n"
            "                Duration = 1500,\n"
            "                SortingOrder = 10000,\n"
            "            },\n"
            "        },\n"
            "    },\n"
            "}\n"
            "return conf\n");
}

TEST_F(ScheduleTextTest, TextsAndUnnamedValuesReadBackUnchanged) {
  const Ref<SkillEditor> editor = Editor();
  const auto animation = New<PlayAnimationModel>();
  // Written texts stand in single quotes, so the apostrophe would end this one early, and a raw
  // backslash or line break would change or break it. The writer has to escape them.
  animation->AnimationName = "it's a \\ \"path\"\nnext\rline";
  const auto move = New<PlayMoveModel>();
  move->MoveType = static_cast<MoveType>(9);  // no name: written as a number
  EXPECT_THAT(move->SerializeToString(), testing::HasSubstr("                MoveType = 9,\n"));
  const auto skill = New<SkillModel>("none");
  TakeErrors();
  // The lookup returns null for a kind that the option lists do not offer, so the dereference
  // depends on the sample lists offering Caster.
  const auto trigger = New<TriggerTypeModel>(*editor->GetTriggerTypeConfigByTriggerType(TriggerType::Caster));
  // The animation has key 0 and the movement key 1. They are added in that order because the read
  // table is walked by key; otherwise the positions used below and the text would not match.
  for (const Ref<ActionBaseModel>& action : {Ref<ActionBaseModel>(animation), Ref<ActionBaseModel>(move)}) {
    const auto type = New<ActionTypeModel>(*editor->GetActionTypeConfigByActionType(action->ActionType));
    type->AddAction(action);
    trigger->AddAcionTypeModel(type);
  }
  skill->AddTriggerType(trigger);
  const auto read = Read(skill->SerializeToString());
  EXPECT_EQ(read->SerializeToString(), skill->SerializeToString());
  const auto& back = static_cast<PlayAnimationModel&>(
      *read->SkillTriggerModelList.at(0)->ActionTypeModleList.at(0)->ActionModelList.at(0));
  // Equal texts would not reveal a character that the writer itself drops, so the value is
  // compared with the source as well.
  EXPECT_EQ(back.AnimationName, animation->AnimationName);
  EXPECT_EQ(
      static_cast<PlayMoveModel&>(*read->SkillTriggerModelList[0]->ActionTypeModleList.at(1)->ActionModelList.at(0))
          .MoveType,
      static_cast<MoveType>(9));
}

TEST_F(ScheduleTextTest, KindsWithoutANameAreWrittenAsNumberKeysThatTheScriptsRead) {
  // An option file or a script may offer a kind that has no name; its block is keyed by its number.
  const Ref<SkillEditor> editor = Editor();
  const auto skill = New<SkillModel>("none");
  TakeErrors();
  // These kinds are built by hand and not looked up, because the sample lists do not offer 42 or
  // -7 and the lookup would return null.
  const auto trigger = New<TriggerTypeModel>(TriggerTypeConfigItem{"", static_cast<TriggerType>(42)});
  trigger->AddAcionTypeModel(New<ActionTypeModel>(ActionTypeConfigItem{"", static_cast<ActionType>(-7)}));
  const auto type = New<ActionTypeModel>(ActionTypeConfigItem{"", ActionType::PlayBreakTurn});
  type->AddAction(New<PlayBreakTurnModel>());
  trigger->AddAcionTypeModel(type);
  skill->AddTriggerType(trigger);
  const std::string text = skill->SerializeToString();
  EXPECT_THAT(text, testing::StartsWith("local conf=\n{\n    [42] =\n    {\n        [-7] =\n        {\n        },\n"
                                        "        [_G.HBEnums.HBSkillActionType.PlayBreakTurn] =\n"));
  // The editor logs and leaves out trigger 42, but the script itself is valid Lua and its table is
  // looked up under the id "odd" below.
  Read(text, "odd");
  EXPECT_THAT(TakeErrors(), testing::HasSubstr("trigger type 42"));
  // next() returns nil for an empty table and raises an error for a missing one, so the block
  // under -7 must exist and be empty. The number key and the named key have to work side by side
  // in one table.
  Game(
      "local odd = SkillActionConfigMap['odd'][42]\n"
      "assert(next(odd[-7]) == nil and odd[_G.HBEnums.HBSkillActionType.PlayBreakTurn][1].SortingOrder == 10000)");
  EXPECT_EQ(TakeErrors(), "");
}

TEST_F(ScheduleTextTest, KindsOfferedWithoutANameReadBackAsTheyWereWritten) {
  // Option files may offer a trigger and an action kind beyond the named ones.
  const std::string configs = Tools() + "/ToolsProject/SkillEditor/Configs/";
  // The option files replace the copied samples and must be written before Editor(), since the
  // editor reads them when it is spawned.
  WriteFile(
      configs + "triggerTypeConfigAsset.txt",
      R"({"Configs": [{"ShowInEditor": "Caster", "TriggerType": 0}, {"ShowInEditor": "Sixth", "TriggerType": 6}]})");
  WriteFile(configs + "actionTypeConfigAsset.txt",
            R"({"Configs": [{"ShowInEditor": "Turn", "ActionType": 6}, {"ShowInEditor": "Ninth", "ActionType": 9}]})");
  const Ref<SkillEditor> editor = Editor();
  const auto skill = New<SkillModel>("none");
  TakeErrors();
  const auto trigger = New<TriggerTypeModel>(*editor->GetTriggerTypeConfigByTriggerType(static_cast<TriggerType>(6)));
  const auto turn = New<ActionTypeModel>(*editor->GetActionTypeConfigByActionType(ActionType::PlayBreakTurn));
  turn->AddAction(New<PlayBreakTurnModel>());
  trigger->AddAcionTypeModel(turn);
  // In the order of the keys, as the scripts' table is walked.
  trigger->AddAcionTypeModel(
      New<ActionTypeModel>(*editor->GetActionTypeConfigByActionType(static_cast<ActionType>(9))));
  skill->AddTriggerType(trigger);
  const std::string text = skill->SerializeToString();
  // Makes sure that the kind really is written as a number before the round trip is judged.
  ASSERT_THAT(text, testing::HasSubstr("    [6] =\n"));
  const auto read = Read(text);
  EXPECT_EQ(read->SerializeToString(), text);
  ASSERT_EQ(read->SkillTriggerModelList.size(), 1u);
  // Unlike trigger 42 in the test before, this unnamed kind is offered by the lists, so reading
  // keeps it along with both of its action types.
  EXPECT_EQ(read->SkillTriggerModelList[0]->TriggerType(), static_cast<TriggerType>(6));
  EXPECT_EQ(read->SkillTriggerModelList[0]->ActionTypeModleList.size(), 2u);
}

TEST_F(ScheduleTextTest, TheSampleSchedulesAreWrittenBackByteForByte) {
  const Ref<SkillEditor> editor = Editor();
  const std::string folder = DUSK_SAMPLE "/content/Lua/HeroBattle/View/SkillActionConfig";
  // A SkillModel finds its script by id in the tools' schedule folder, so the samples have to be
  // there before the loop creates the models. The id is the file name without its extension.
  app::FileUtils::CopyDirectory(folder, Tools() + std::string(kSchedules), "*.lua",
                                app::SearchOption::TopDirectoryOnly);
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string id = entry.path().stem().string();
    const auto skill = New<SkillModel>(id);
    // Stops at a schedule that was not loaded, instead of reporting a long difference of texts.
    ASSERT_FALSE(skill->SkillTriggerModelList.empty()) << id;
    // The expected side is read as bytes from the sample folder and not from the copy, so a
    // different indent, quote or line end counts as a failure.
    EXPECT_EQ(skill->SerializeToString(), *app::FileUtils::ReadBytesFromFile(entry.path().string())) << id;
    ++count;
  }
  // Without a lower limit the test would pass on an empty folder, having compared nothing.
  EXPECT_GE(count, 9);
  EXPECT_EQ(TakeErrors(), "");
}

/// A random value for each stored field of an action, after its type: texts with the characters that need escapes.
void Randomize(ActionBaseModel& action, std::mt19937& random) {
  // Enumeration fields are recognised by their names. The number sets the range of the random
  // values: for RotationType, 2 + 2 = 4 gives values from 0 to 3.
  static const std::map<std::string, int64_t> kEnumerations = {
      {"MoveType", 5},       {"RotationType", 2}, {"EffectInitRotationType", 3},
      {"EffectMoveType", 4}, {"CameraOpType", 3}, {"CameraMoveType", 7}};
  // Besides characters that need escapes it holds marks of Lua's own syntax, such as braces,
  // brackets and the comma, so a text that breaks out of its quotes is likely to spoil the script.
  static constexpr std::string_view kCharacters = "ab_Z09 '\"\\\n\r\t-=,{}[]";
  const auto number = [&] { return std::uniform_int_distribution<int32_t>(-100000, 100000)(random); };
  action.SetStartTime(number());
  action.SetDuration(number());
  for (const PropertyInfo* field : Types().Of(action).Fields()) {
    // The type stays as the class set it, because the comparison after reading uses it to decide
    // how an action is checked.
    if (field->name == "ActionType") continue;
    // The value that the field holds now tells its type. Booleans and texts are recognised first,
    // then the listed enumerations, and whatever is left is taken as a number.
    const Value current = field->Get(&action);
    if (current.If<bool>()) {
      field->Set(&action, random() % 2 == 0);
    } else if (current.If<std::string>()) {
      std::string text;
      // The length runs from 0 to 7, so empty texts occur too.
      for (int length = static_cast<int>(random() % 8); length > 0; --length) {
        text += kCharacters[random() % kCharacters.size()];
      }
      field->Set(&action, text);
    } else if (const auto kind = kEnumerations.find(field->name); kind != kEnumerations.end()) {
      // Now and then a value without a name, which is written as a number.
      field->Set(&action, static_cast<int64_t>(random() % (kind->second + 2)));
    } else {
      field->Set(&action, int64_t{number()});
    }
  }
}

TEST_F(ScheduleTextTest, RandomSchedulesReadBackThroughTheScriptsAsTheSameSchedule) {
  const Ref<SkillEditor> editor = Editor();
  // The fixed seed repeats the same schedules on every run with the same standard library. The
  // generator's sequence is set by the standard, but the way a distribution maps it to a range is
  // not.
  std::mt19937 random(2026);
  for (int round = 0; round < 60; ++round) {
    const auto skill = New<SkillModel>("none");
    for (const auto& trigger_item : editor->TriggerTypeConfigAsset.Configs) {
      // Skips about a third of the triggers, and the inner loop about half of the action types.
      // Following the option lists also sets the order of the blocks, which has to agree with the
      // key order in which the table is read.
      if (random() % 3 == 0) continue;
      const auto trigger = New<TriggerTypeModel>(trigger_item);
      for (const auto& type_item : editor->ActionTypeConfigAsset.Configs) {
        if (random() % 2 == 0) continue;
        const auto type = New<ActionTypeModel>(type_item);
        // Gives 0 to 3 actions, so empty action types are written and read back as well.
        for (int count = static_cast<int>(random() % 4); count > 0; --count) {
          const Ref<ActionBaseModel> action = NewAction(type_item.ActionType);
          Randomize(*action, random);
          type->AddAction(action);
        }
        trigger->AddAcionTypeModel(type);
      }
      skill->AddTriggerType(trigger);
    }
    // Drops what was logged while building, so that the check after Read sees errors from reading
    // alone.
    TakeErrors();
    const std::string text = skill->SerializeToString();
    // Every round overwrites the script of the same id, so this also needs Read to load the new
    // text and not a table kept from the round before.
    const auto read = Read(text, "random");
    ASSERT_EQ(TakeErrors(), "") << text;
    ASSERT_EQ(read->SerializeToString(), text) << "round " << round;
    // Beyond the text: every stored field that the text carries is the same value.
    for (size_t t = 0; t < skill->SkillTriggerModelList.size(); ++t) {
      const auto& types = skill->SkillTriggerModelList[t]->ActionTypeModleList;
      for (size_t a = 0; a < types.size(); ++a) {
        const auto& actions = types[a]->ActionModelList;
        // at() throws if the read schedule has fewer triggers or types, where plain indexing would
        // be undefined.
        const auto& back = read->SkillTriggerModelList.at(t)->ActionTypeModleList.at(a)->ActionModelList;
        ASSERT_EQ(back.size(), actions.size());
        for (size_t i = 0; i < actions.size(); ++i) {
          EXPECT_EQ(back[i]->StartTime(), actions[i]->StartTime());
          EXPECT_EQ(back[i]->Duration(), actions[i]->Duration());
          if (actions[i]->ActionType == ActionType::PlayOpCamera) continue;  // writes only its operation's fields
          // Going through the type information compares a newly added stored field without a
          // change to this test.
          for (const PropertyInfo* field : Types().Of(*actions[i]).Fields()) {
            EXPECT_EQ(field->Get(back[i].Get()), field->Get(actions[i].Get())) << field->name;
          }
        }
      }
    }
  }
}

TEST_F(ScheduleTextTest, ASoundScheduleHasNothingWrong) {
  const auto move = New<PlayMoveModel>();
  const auto animation = New<PlayAnimationModel>();
  EXPECT_THAT(CheckSchedule(Wrap(move->SerializeToString()), "S.lua"), testing::IsEmpty());
  // The animation needs its own trigger and type names here, because Wrap puts actions under
  // Caster and PlayMove by default.
  EXPECT_THAT(CheckSchedule(Wrap(animation->SerializeToString(), "BuffStatus", "PlayAnimation"), "S.lua"),
              testing::IsEmpty());
  // A hand-written table passes too: its keys are plain numbers, its blocks may be empty, and the
  // text key `name` is not treated as a trigger.
  EXPECT_THAT(CheckSchedule("return {[0] = {[42] = {}}, [9] = {}, name = 'x'}", "S.lua"), testing::IsEmpty())
      << "kinds without a name are the option lists' to offer";
}

TEST_F(ScheduleTextTest, WhatTheEditorOrABattleWouldRefuseIsNamedWithItsPlace) {
  struct Case {
    std::string text;
    const char* message;
  };
  // Duration is left out on purpose, so that a case can supply a good one, a wrong one or, with an
  // empty text, none.
  const auto action = [](std::string_view lines) {
    return Wrap("            {\n                StartTime = 0,\n" + std::string(lines) + "            },\n");
  };
  for (const Case& each :
       {Case{action("                Duration = 1,\n                MoveType = _G.HBEnums.MoveType.Sideways,\n"),
             "S.lua:10: _G.HBEnums.MoveType has no name Sideways"},
        Case{Wrap("", "Cast"), "S.lua:3: _G.HBEnums.HBSkillTriggerType has no name Cast"},
        Case{action("                Duration = 'long',\n"), "Caster, PlayMove, action 1: "},
        Case{action("                Duration = 1,\n                Offset = true,\n"),
             "Caster, PlayMove, action 1: Offset"},
        Case{action(""), "Caster, PlayMove, action 1: "},
        Case{"return {[0] = {[1] = {5}}}", "Caster, PlayMove, action 1: it is not a table"},
        Case{"return {[0] = 3}", "Caster: it is not a table"}, Case{"return 3", "it returns no table"},
        Case{"if then", "S.lua:1:"}, Case{"return os.exit()", "S.lua:1:"},
        Case{"while true do end", "runs too long"}}) {
    // The call has to return for the endless loop and for os.exit() too, with a message in place
    // of a hang or the end of the test process.
    const std::vector<std::string> wrong = CheckSchedule(each.text, "S.lua");
    // One mistake must give exactly one message, without others that follow from it. Stopping here
    // also protects the access to the first element.
    ASSERT_EQ(wrong.size(), 1u) << each.text << testing::PrintToString(wrong);
    EXPECT_THAT(wrong[0], testing::HasSubstr(each.message)) << each.text;
  }
}

}  // namespace
}  // namespace dusk::tools
