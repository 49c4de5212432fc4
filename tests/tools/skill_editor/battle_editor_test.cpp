/*
 * Covers the battle editor from its hero lists to the calls that start a battle. Each side is a
 * list model, rows on the screen edit its entries, and a run passes either both sides as JSON or a
 * text fetched from an address to the Lua table EditorHBEntry, whose functions note their calls
 * for Calls to read. Entries added through a model get their rows when LoadBattleHeroList runs,
 * while AddToBattle updates list and rows together. The last test adds the stored switch that
 * starts a run by itself.
 */
#include "tools/skill_editor/battle_editor.h"

#include "app/base/logger.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/preferences.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/ui_controls.h"
#include "engine/ui/controls/ui_input_field.h"
#include "engine/ui/layer/ui_graphic.h"
#include "engine/ui/layer/ui_shape.h"
#include "engine/ui/layer/ui_text.h"
#include "support/http/loopback_server.h"
#include "tools/skill_editor/skill_fixture.h"

namespace dusk::tools {
namespace {

/// A battle editor with its row template, the two layouts and the address input, whose "EditorHBEntry" notes each
/// call as "function text flag".
class BattleEditor : public SkillEditorTest {
 protected:
  BattleEditor() {
    // The flag tells where the text came from: false for the editor's own sides, true for a
    // fetched formation. The test function notes just the number of types it was given.
    Game(R"(calls = {}
            EditorHBEntry = {
              StartBattleFromCS = function(text, downloaded) calls[#calls + 1] = text .. " " .. tostring(downloaded) end,
              TestSimpleHeroLogic = function(types) calls[#calls + 1] = "test " .. #types end})");
    const Ref<SceneObject> root = SceneObject::Create("Main");
    root->SetActive(false);
    // The template lies beside the layouts, not in them, so a layout's child count is the number
    // of its rows.
    const Ref<SceneObject> row = SceneObject::Create("@BattleHeroItem", root->GetTransform());
    row->SetActive(false);
    SceneObject::Create("@HeroTypeText", row->GetTransform())->AddComponent<UiText>();
    for (const char* input : {"@HeroIndexInput", "@StartInput", "@LevelInput"}) {
      SceneObject::Create(input, row->GetTransform())->AddComponent<UiInputField>();
    }
    SceneObject::Create("@RemoveHeroBtn", row->GetTransform())->AddComponent<UiButton>();
    SceneObject::Create("@SelfHeroLayout", root->GetTransform());
    SceneObject::Create("@EnemyHeroLayout", root->GetTransform());
    SceneObject::Create("@RemoteURIInput", root->GetTransform())->AddComponent<UiInputField>();
    for (const char* button : {"@RunBtn", "@RandomBtn", "@ReviewBtn", "@TestBattleLogic"}) {
      SceneObject::Create(button, root->GetTransform())->AddComponent<UiButton>();
    }
    const Ref<SceneObject> ai = SceneObject::Create("@DoAIBtn", root->GetTransform());
    ai->AddComponent<UiShape>();  // as the sample's screen draws it
    ai->AddComponent<UiButton>();
    // The editor joins the tree while the root is inactive and wakes only when its controls are in
    // place.
    editor = root->AddComponent<UISKBattleEditor>();
    root->SetActive(true);
    Frames();
  }

  // Reading clears the record, so a test that waits for a call over several frames has to add up
  // what it gets.
  static std::string Calls() {
    return Facade<app::ILuaSystem>::That()
        ->LuaEnv()
        ->DoString("local text = table.concat(calls, '; '); calls = {}; return text")
        .As<std::string>();
  }
  // Writes entries in list order as name@place. The two are independent: an entry may come last
  // and still have place 1.
  static std::string Places(const BattleHeroListModel& side) {
    std::string places;
    for (const auto& entry : side.HeroList) places += entry->ShowInEditor + "@" + std::to_string(entry->Index) + " ";
    return places;
  }
  Transform& Rows(const char* layout) { return editor->LoadObject(layout)->GetTransform(); }

  Ref<UISKBattleEditor> editor;
};

TEST_F(BattleEditor, SidesAppendAtAnyPlaceAndReplaceByPlace) {
  SelfBattleHeroListModel& self = *editor->SelfBattleHeroListModel;
  // Adding through the model does not look for a taken place, so place 1 ends up in the list
  // twice.
  for (const int place : {1, 2, 3, 1}) self.TryAddBattleEditorModel(10011, "Bram_10011", place);
  EXPECT_EQ(Places(self), "Bram_10011@1 Bram_10011@2 Bram_10011@3 Bram_10011@1 ");
  // Level 40 and star 3 are what an added entry starts with, and the side's model sets IsSelf.
  EXPECT_EQ(self.HeroList[0]->Level, 40);
  EXPECT_EQ(self.HeroList[0]->Star, 3);
  EXPECT_TRUE(self.HeroList[0]->IsSelf);

  const Ref<BattleEditorHeroModel> fox = New<BattleEditorHeroModel>();
  fox->ShowInEditor = "Sorrel_10021";
  fox->Index = 1;
  // Replacing goes by place and removes one entry. Of the two at place 1 the first one goes, the
  // later one stays, and the new entry is appended at the end.
  editor->AddToBattle(fox);
  EXPECT_EQ(Places(self), "Bram_10011@2 Bram_10011@3 Bram_10011@1 Sorrel_10021@1 ");
  EXPECT_EQ(Rows("@SelfHeroLayout").ChildCount(), 4);
}

TEST_F(BattleEditor, ARunSendsBothSidesWithRaisedPlacesAndLeavesTheSidesAsTheyWere) {
  editor->SelfBattleHeroListModel->TryAddBattleEditorModel(10011, "Bram_10011", 2);
  editor->EnmeyBattleHeroListModel->TryAddBattleEditorModel(10021, "Sorrel_10021", 1);
  editor->DoBattle();
  // A run raises own places by 10 and enemy places by 20: own place 2 is sent as 12 and enemy
  // place 1 as 21. Own heroes come first in the list.
  const std::string expected =
      R"({"PveHeroList":[{"IsSelf":true,"Type":10011,"Level":40,"Star":3,"Index":12,"ShowInEditor":"Bram_10011"},)"
      R"({"IsSelf":false,"Type":10021,"Level":40,"Star":3,"Index":21,"ShowInEditor":"Sorrel_10021"}]} false)";
  EXPECT_EQ(Calls(), expected);
  // If the raise were written into the entries, this run would send 22 and 41 instead.
  editor->DoBattle();
  EXPECT_EQ(Calls(), expected) << "a second run sends the same places";
  EXPECT_EQ(editor->SelfBattleHeroListModel->HeroList[0]->Index, 2);
}

TEST_F(BattleEditor, ScriptsPlaceEntriesOnlyFromOneToSix) {
  // A place near the integer limit would overflow once a run raises it.
  Facade<app::ILuaSystem>::That()->LuaEnv()->AddModule("own_side", ToValue(editor->SelfBattleHeroListModel));
  // 0 and 7 are the nearest values outside the range, and 6 shows that the upper end belongs to
  // it. pcall turns each refusal into a message that the chunk can check, since an error left
  // uncaught would fail the test.
  Game(R"(
    local entry = Native.Tools.BattleEditorHeroModel()
    for _, place in ipairs({0, 7, 2147483647, -2147483648}) do
      local ok, message = pcall(function() entry.Index = place end)
      assert(not ok and message:find("Index must lie from 1 to 6"), message)
    end
    entry.Index = 6
    local side = require("own_side")
    local ok, message = pcall(side.TryAddBattleEditorModel, side, 10011, "Bram_10011", 2147483647)
    assert(not ok and message:find("index must lie from 1 to 6"), message)
    assert(#side.HeroList == 0))");
  // The place is checked before the entry is appended, so a refused call leaves the list as it
  // was.
  EXPECT_TRUE(editor->SelfBattleHeroListModel->HeroList.empty());
}

TEST_F(BattleEditor, TheEditorsListsRefuseAMissingEntryOrModel) {
  // One nil in a list broke every later row, run and text of it.
  Facade<app::ILuaSystem>::That()->LuaEnv()->AddModule("own_side", ToValue(editor->SelfBattleHeroListModel));
  // Each row of the table names an object, its adding method and the word its message has to use.
  // The method is called with the object and nil; the nil counts as argument 1, so the object
  // itself is not counted. The lists and serialized texts afterwards show that nothing was added.
  Game(R"(
    local T = Native.Tools
    local side = require("own_side")
    local skill = T.SkillModel("none")
    local trigger = T.TriggerTypeModel({ShowInEditor = "Caster", TriggerType = 0})
    local actions = T.ActionTypeModel({ShowInEditor = "Move", ActionType = 1})
    for _, add in ipairs({{side, "AddOrReplaceHero", "an entry"}, {skill, "AddTriggerType", "a trigger"},
                          {trigger, "AddAcionTypeModel", "an action type"}, {actions, "AddAction", "an action"}}) do
      local list, method, name = table.unpack(add)
      local ok, message = pcall(list[method], list, nil)
      assert(not ok and message:find("argument 1 must be " .. name .. ", got nil", 1, true), method .. ": " .. tostring(message))
    end
    assert(#side.HeroList == 0 and skill:SerializeToString() == "local conf=\n{\n}\nreturn conf\n")
    assert(trigger:SerializeToString():find("^    %[_G.HBEnums.HBSkillTriggerType.Caster%] =\n    {\n    },\n$"))
    assert(#actions.ActionModelList == 0))");
  // Drawing the rows after the refused calls has to work without logging an error, which the
  // fixture would count as a failure.
  editor->LoadBattleHeroList();
}

TEST_F(BattleEditor, ARowEditsItsOwnEntryAndRemovesIt) {
  SelfBattleHeroListModel& self = *editor->SelfBattleHeroListModel;
  for (const int place : {1, 2, 3}) self.TryAddBattleEditorModel(10011, "Bram_10011", place);
  editor->LoadBattleHeroList();
  ASSERT_EQ(Rows("@SelfHeroLayout").ChildCount(), 3);
  SceneObject& second = Rows("@SelfHeroLayout").GetChild(1).GetSceneObject();
  // Row and entry share their position: the second row shows place 2 of the second entry.
  const auto view = second.GetComponent<UISKBattleHeroView>();
  EXPECT_EQ(view->LoadControl<UiInputField>("@HeroIndexInput")->Text(), "2");

  // Setting the text runs the edit at once, with no frame needed. 7 lies outside 1 to 6 and "high"
  // is not a whole number, so each logs its own message and leaves the entry unchanged, as the
  // level of 40 below shows.
  view->LoadControl<UiInputField>("@HeroIndexInput")->SetText("7");
  view->LoadControl<UiInputField>("@LevelInput")->SetText("high");
  EXPECT_EQ(TakeErrors(), "输入的数字必须在1~6之间\n必须输入整数\n");
  view->LoadControl<UiInputField>("@HeroIndexInput")->SetText("5");
  view->LoadControl<UiInputField>("@StartInput")->SetText("6");
  EXPECT_EQ(self.HeroList[1]->Index, 5);
  EXPECT_EQ(self.HeroList[1]->Star, 6);
  EXPECT_EQ(self.HeroList[1]->Level, 40);

  // The entry leaves the list and the layout is redrawn within the click, so the row's view is not
  // used after this.
  view->LoadControl<UiButton>("@RemoveHeroBtn")->Click();
  EXPECT_EQ(Places(self), "Bram_10011@1 Bram_10011@3 ") << "the clicked row's entry, not the first of its type";
  EXPECT_EQ(Rows("@SelfHeroLayout").ChildCount(), 2);
}

TEST_F(BattleEditor, ARowBoundAgainEditsAndRemovesOnlyItsNewEntry) {
  SelfBattleHeroListModel& self = *editor->SelfBattleHeroListModel;
  for (const int place : {1, 2}) self.TryAddBattleEditorModel(10011, "Bram_10011", place);
  editor->LoadBattleHeroList();
  const auto view = Rows("@SelfHeroLayout").GetChild(0).GetSceneObject().GetComponent<UISKBattleHeroView>();
  int removed = 0;
  // Takes the place of the editor's own handler, so the list keeps both entries while the test
  // goes on. A removal of the right entry counts 1 and of another one 100: a result of 2 would
  // mean two handlers, 101 one call for each entry.
  view->on_remove = [&](const Ref<BattleEditorHeroModel>& entry) { removed += entry == self.HeroList[1] ? 1 : 100; };
  // Bound twice to the same entry on purpose: a listener left over from an earlier Bind would
  // report the click again.
  view->Bind(self.HeroList[1]);
  view->Bind(self.HeroList[1]);
  view->LoadControl<UiInputField>("@LevelInput")->SetText("12");
  EXPECT_EQ(self.HeroList[0]->Level, 40) << "the entry it was bound to before";
  EXPECT_EQ(self.HeroList[1]->Level, 12);
  view->LoadControl<UiButton>("@RemoveHeroBtn")->Click();
  EXPECT_EQ(removed, 1) << "one removal, of the new entry";
}

TEST_F(BattleEditor, WithoutHeroesNothingIsDrawnOrReviewedAndTheTestListIsEmpty) {
  // There are no heroes to draw from here, so the draw logs an error and both sides stay empty.
  editor->RandHeroes();
  EXPECT_NE(TakeErrors(), "");
  EXPECT_TRUE(editor->SelfBattleHeroListModel->HeroList.empty());
  EXPECT_TRUE(editor->EnmeyBattleHeroListModel->HeroList.empty());
  editor->Review();
  EXPECT_EQ(TakeErrors(), "当前没有选中英雄\n");
  editor->TestBattleLogic();
  // Unlike the review, the logic test still calls its script without heroes and passes an empty
  // list.
  EXPECT_EQ(Calls(), "test 0");
}

TEST_F(BattleEditor, AFormationIsFetchedFromTheAddressAndOnlyASuccessIsPassedOn) {
  LoopbackServer server([](const LoopbackServer::Request& request) {
    if (request.path == "/missing") return LoopbackServer::Reply{.status = 404, .body = "<h1>Not Found</h1>"};
    return LoopbackServer::Reply{.body = R"({"formation": 7})"};
  });
  const auto address = editor->LoadControl<UiInputField>("@RemoteURIInput");
  // With a hero on the own side, a run that ignored the address would send that side's JSON
  // instead of the reply.
  editor->SelfBattleHeroListModel->TryAddBattleEditorModel(10011, "Bram_10011", 1);
  address->SetText(server.Url("/formation"));
  editor->DoBattle();
  std::string calls;
  // DoBattle returns before the reply arrives. Calls empties the record on each check, so its
  // results are added up, or the text found in the last check would be lost to the comparison
  // below.
  EXPECT_TRUE(RunUntil([&] { return !(calls += Calls()).empty(); }));
  EXPECT_EQ(calls, R"({"formation": 7} true)") << "the fetched text in place of the sides";

  // Needed for the download error to reach the log that the wait below searches.
  app::TessalLogger::SetEnableLog(true);
  address->SetText(server.Url("/missing"));
  editor->DoBattle();
  std::string logs;
  EXPECT_TRUE(RunUntil([&] { return (logs += TakeLogs()).find("Download Error:404") != std::string::npos; }));
  // Two more frames give a wrongly started battle time to show up before the check.
  Frames(2);
  EXPECT_EQ(Calls(), "") << "an error page starts nothing";
}

TEST_F(BattleEditor, AStoredDoAIRunsABattleThreeSecondsAfterTheStartAndTheButtonFlipsIt) {
  // Asks for the base type UiGraphic, so it finds the shape of the fixture's button as well as the
  // image of the second editor's.
  const auto colour = [](UISKBattleEditor& battle) { return battle.LoadControl<UiGraphic>("@DoAIBtn")->color; };
  EXPECT_FALSE(editor->DoAI());
  EXPECT_EQ(colour(*editor), Color::White());
  // Longer than the three-second delay, so a run of its own would have happened by now.
  Seconds(3.2f);
  EXPECT_EQ(Calls(), "") << "off: no run of its own";
  editor->LoadControl<UiButton>("@DoAIBtn")->Click();
  EXPECT_EQ(Preferences::GetInt("DoAI"), 1);
  EXPECT_EQ(colour(*editor), (Color{0, 1, 0, 1}));

  // A second editor on its own tree plays the part of the next start: it reads the "DoAI" value
  // that the click on the first one stored.
  const Ref<SceneObject> root = SceneObject::Create("Again");
  root->SetActive(false);
  const Ref<SceneObject> button = SceneObject::Create("@DoAIBtn", root->GetTransform());
  button->AddComponent<UiImage>();
  button->AddComponent<UiButton>();
  const Ref<UISKBattleEditor> again = root->AddComponent<UISKBattleEditor>();
  root->SetActive(true);
  Frames();
  TakeErrors();  // it lacks the other controls
  EXPECT_TRUE(again->DoAI());
  // With the frame above, about 2.92 s have passed since the start, still short of three. The next
  // 0.2 s bring it to about 3.12 s, past the delay.
  Seconds(2.9f);
  EXPECT_EQ(Calls(), "");
  Seconds(0.2f);
  // A single call: the first editor, switched on after its own three seconds, does not add a run.
  EXPECT_EQ(Calls(), R"({"PveHeroList":[]} false)") << "a run without clicks, after drawing from no heroes";
  EXPECT_NE(TakeErrors(), "");
  again->LoadControl<UiButton>("@DoAIBtn")->Click();
  EXPECT_EQ(Preferences::GetInt("DoAI"), 0);
  EXPECT_EQ(colour(*again), Color::White());
}

}  // namespace
}  // namespace dusk::tools
