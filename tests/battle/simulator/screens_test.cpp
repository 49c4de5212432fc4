// The simulator's screens, driven through their controls: the bounds that entered numbers are kept within, the tabs,
// and what the screens do with a battle-test answer that cannot be used.
#include "app/base/file_utils.h"
#include "app/scene/scene_containers.h"
#include "battle/simulator/simulator_screens.h"
#include "engine/core/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/ui_controls.h"
#include "engine/ui/controls/ui_dropdown.h"
#include "engine/ui/controls/ui_input_field.h"
#include "engine/ui/layer/ui_canvas.h"
#include "engine/ui/layer/ui_graphic.h"
#include "engine/ui/layer/ui_rect.h"
#include "engine/ui/layer/ui_text.h"
#include "simulator_test.h"

namespace dusk::battle::simulator {
namespace {

/// One hero, Bram, of one star; his lead is quality × star factor × (base + level × per level) / 10000 and his
/// tattoo's.
const std::vector<Sheet> kTables = {
    {"base_hero_main",
     {{"INT_HERO_TYPE", "INT_QUALITY_VALUE", "INT_TATOO_CHOOSE", "INT_TROOP_CAPACITY_BASICVALUE",
       "INT_BASICLEAD_VALUE"},
      {"10011", "3", "7", "100", "5"}}},
    {"base_tatoo_main", {{"INT_TATOO_CHOOSE", "INT_TATOO_LEVEL", "INT_TATOO_BASICLEAD"}, {"7", "1", "40"}}},
    {"base_monster", {{"INT_TROOPS_TYPE", "INT_DISPLAY_HERO_TYPE"}}},
    {"base_hero_star",
     {{"INT_ID", "INT_HERO_TYPE", "INT_STAR", "INT_STAR_STAGE", "INT_STAR_VALUE", "IGNORE_HERO_NAME"},
      {"501", "10011", "1", "0", "20000", "Bram"}}},
    {"base_const", {{"STR_CONST", "INT_TYPE"}, {"TROOPS_DRONE_T1", "901"}, {"TROOPS_ROBOTS_T3", "913"}}},
};

// Each test gets its own screens, built over the small tables above, and reaches the controls by
// their paths below the main screen. What the screens log is gathered until TakeErrors is called,
// so a test can compare the exact text.
class ScreensTest : public SimulatorTest {
 protected:
  // The tables are written and both paths set before the screens are built, so nothing the screens
  // read can come from outside the run's own folder. The frame after building lets the new objects
  // start before a test touches them.
  ScreensTest() {
    WriteTables(kTables);
    SimulatorHelper::SetConfigFolder(Tables());
    SimulatorHelper::SetDevelopFilePath(DevelopFile());
    const Ref<SceneObject> canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<UiCanvas>()->SetDesignResolution({720, 1280});
    const Ref<SceneObject> root = SceneObject::Create("Root", canvas->GetTransform());
    UiRect::Of(*root).Stretch();
    main_ = BuildSimulatorScreens(root->GetTransform());
    Frames();
    // Taking the errors here leaves the log empty, so that later comparisons see just what the
    // test itself provoked.
    TakeErrors();  // the tables that the sample lacks
  }

  // Gives the object at `path` below the main screen. Objects that are switched off are found too,
  // which the ActiveSelf checks rely on; a path that leads nowhere throws with its name instead of
  // handing back null.
  Ref<SceneObject> Find(std::string_view path) const {
    const Ref<Transform> found = main_->GetTransform().Find(path);
    if (!found) throw std::invalid_argument("no " + std::string(path));
    return found->GetSceneObject();
  }
  /// A frame follows, as it would before the next touch: screens shown by the click start in it.
  void Click(std::string_view path) {
    Find(path)->GetComponent<UiButton>()->Click();
    Frames();
  }
  /// Types `text` over what the field holds and ends the edit; gives what the field then shows.
  std::string Enter(std::string_view path, const std::string& text) {
    // The frame lets a field that a script or an earlier step has just shown start before it takes
    // the focus.
    Frames();
    const Ref<UiInputField> field = Find(path)->GetComponent<UiInputField>();
    field->Focus();
    field->SetText(text);
    // Ending the edit is what brings the number within its bounds, so the text is read after this
    // and not straight after SetText.
    field->Unfocus();
    return field->Text();
  }
  Ref<PanelSimple> Simple() const { return main_->_panelSimple->GetComponent<PanelSimple>(); }

  Ref<SimulatorMain> main_;
};

TEST_F(ScreensTest, EnteredNumbersAreKeptWithinTheirBounds) {
  Click("Entry/BtnSimple");
  Click("PanelSimple/Entry/BtnDiy");
  const std::string heroes = "PanelSimple/Cfg/PanelSelectHero/";
  // Five heroes are the most a troop takes, so 9 becomes 5 and the rows Hero0 to Hero4 are all in
  // use.
  EXPECT_EQ(Enter(heroes + "InputHeroNum", "9"), "5");
  EXPECT_TRUE(Find(heroes + "Hero4")->ActiveSelf());
  // A typed 0 is raised to 1. The field can still show 0 when the panel is handed an empty troop,
  // as the batch screen does further down.
  EXPECT_EQ(Enter(heroes + "InputHeroNum", "0"), "1");
  EXPECT_FALSE(Find(heroes + "Hero1")->ActiveSelf()) << "one row for one hero";
  // The troop's list follows the number entered, so its records shrink together with the rows on
  // show.
  ASSERT_EQ(Simple()->AtkTroop()->HeroList.size(), 1u);

  const std::string row = heroes + "Hero0/";
  // The field takes the INT_ID of a row in base_hero_star, not the hero's type. 501 leads to the
  // name Bram and, in the checks below, to HeroId 10011.
  EXPECT_EQ(Enter(row + "Id", "501"), "501");
  EXPECT_EQ(Find(row + "Name")->GetComponent<UiText>()->Text(), "Bram");
  struct Case {
    const char* field;
    const char* typed;
    const char* shown;
  };
  // The cases run in order on one row and leave their last values behind: skill 1, level 1, tattoo
  // 1 and 250 units. The lead and the record checked afterwards depend on these, so a case added
  // at the end of a field's group changes them. Text that is no number, such as "x", ends at the
  // lower bound, while Units alone admits 0.
  for (const Case& each :
       {Case{"Skill", "30", "25"}, Case{"Skill", "-3", "1"}, Case{"Level", "100", "80"}, Case{"Level", "x", "1"},
        Case{"Tattoo", "0", "1"}, Case{"Units", "0", "0"}, Case{"Units", "250", "250"}}) {
    EXPECT_EQ(Enter(row + each.field, each.typed), each.shown) << each.field << " " << each.typed;
  }
  // By hand: 3 × (20000 / 10000) × (100 + 1 × 5) / 10000 is 0, and the first tattoo adds 40.
  EXPECT_EQ(Find(row + "Lead")->GetComponent<UiText>()->Text(), "40");
  // This refers to the record inside the list, so the later checks read what the controls wrote
  // without fetching it again. The number of heroes must not change while it is in use.
  const HeroData& hero = Simple()->AtkTroop()->HeroList.front();
  EXPECT_EQ(hero.HeroId, 10011);
  EXPECT_EQ(hero.Level, 1);
  EXPECT_EQ(hero.Tatoo, 1);
  EXPECT_EQ(hero.MaxUnitCount, 250);
  EXPECT_EQ(hero.UnitType, 901) << "a new hero gets the first unit kind";
  // An option that a script added past the kinds chooses none.
  const Ref<UiDropdown> kinds = Find(row + "UnitKind")->GetComponent<UiDropdown>();
  // The list already offers 20 kinds, numbered from 0, so the added option gets the index 20, the
  // first that has no kind behind it.
  kinds->AddOptions({"TROOPS_SCRIPTED"});
  kinds->SetValue(20);
  // The refused choice leaves the record at 901, the kind chosen before.
  EXPECT_EQ(hero.UnitType, 901);
  EXPECT_EQ(TakeErrors(), "There is no unit kind 20: the kinds are 0 to 19\n");
  // The one Skill field writes every level of the hero, and the last case left it at 1.
  EXPECT_THAT(hero.SkillLv, testing::Each(1));
  // A record that holds fewer skill levels, as a script may hand it, gets all seven.
  const TroopRef scripted =
      std::make_shared<HeroTroop>(HeroTroop{.HeroList = {HeroData{.HeroStarId = 501, .SkillLv = {3}}}});
  // The panel edits the troop it is handed, not a copy: the 12 typed next is read back through
  // `scripted`.
  Simple()->PanelSelectHero->Init(scripted);
  EXPECT_EQ(Enter(row + "Skill", "12"), "12");
  EXPECT_EQ(scripted->HeroList.front().SkillLv, std::vector<int32_t>(HeroData::kSkillLevels, 12));

  Click("PanelSimple/Cfg/BtnQuit");
  EXPECT_TRUE(Simple()->AtkTroop()->HeroList.empty()) << "quitting forgets both troops";
  Click("PanelSimple/Entry/BtnBackToEntry");
  Click("Entry/BtnBatch");
  Click("PanelBatch/Panel1/Mode2");
  // The development level ends at 6 and, as a script's 0 shows in a later test, starts at 1.
  EXPECT_EQ(Enter("PanelBatch/Panel2/PanelRandom/InputDevelopLv", "9"), "6");
  EXPECT_EQ(Enter("PanelBatch/Panel2/PanelRandom/InputHeroLv", "0"), "1");
  Click("PanelBatch/Panel2/Tab2");
  const std::string start = "PanelBatch/Panel2/PanelStartBattle/";
  EXPECT_EQ(Find(start + "InputMaxThread")->GetComponent<UiInputField>()->Text(), "10");
  EXPECT_EQ(Enter(start + "InputMaxThread", "5000"), "2000");
  EXPECT_EQ(Enter(start + "InputBattleCount", "2000000"), "1000000");
}

// Calls from Lua can pass any number as a mode, so both ways in are tried just outside the range:
// 3 as an argument and -1 as a member of a table.
TEST_F(ScreensTest, ABatchModeIsOneOfTheThree) {
  for (const char* call : {"Native.BattleSimulator.PanelBatch.Instance._panelBatchInit:GetComponent("
                           "Native.BattleSimulator.PanelBatchInit):SelectMode(3)",
                           "Native.SimulatorHelper.WriteBattleStaticsToExcel({BatchModeEnum = -1}, false, 1)"}) {
    // pcall turns the thrown refusal into a second result, and select(2, ...) drops the leading
    // false so that the message comes back as text.
    const std::string error = Lua(Format("return select(2, pcall(function() {0} end))", call)).As<std::string>();
    EXPECT_THAT(
        error,
        testing::MatchesRegex(
            ".*(modeEnum|BatchModeEnum) must be one of the values of a BatchModeEnum \\(0 to 2\\), got (3|-1).*"))
        << call;
  }
}

TEST_F(ScreensTest, TabsShowTheirSidesAndTheChosenCannotBePressedAgain) {
  Click("Entry/BtnBatch");
  Click("PanelBatch/Panel1/Mode1");
  // Asks for the panel's own switch, whatever the state of its parents.
  const auto shown = [this](std::string_view panel) {
    return Find("PanelBatch/Panel2/" + std::string(panel))->ActiveSelf();
  };
  EXPECT_TRUE(shown("PanelSelectHero") && !shown("PanelRandom") && !shown("PanelStartBattle"));
  Click("PanelBatch/Panel2/Tab1");
  EXPECT_TRUE(!shown("PanelSelectHero") && shown("PanelRandom"));
  // The chosen tab is marked twice: it can't be pressed and it turns green, while the others are
  // gray.
  const Ref<UiButton> chosen = Find("PanelBatch/Panel2/Tab1")->GetComponent<UiButton>();
  EXPECT_FALSE(chosen->interactable);
  EXPECT_EQ(chosen->GetComponent<UiGraphic>()->color, Color(0, 1, 0, 1));
  EXPECT_EQ(Find("PanelBatch/Panel2/Tab0")->GetComponent<UiGraphic>()->color, Color(0.5f, 0.5f, 0.5f, 1));

  // The mode is picked on Panel1, so the test leaves the batch screen and enters it again to
  // change from mode 1 to mode 2.
  Click("PanelBatch/Panel2/Quit");
  Click("Entry/BtnBatch");
  Click("PanelBatch/Panel1/Mode2");
  EXPECT_TRUE(!shown("PanelSelectHero") && shown("PanelRandom")) << "random against random: both tabs draw";
  Click("PanelBatch/Panel2/Tab1");
  EXPECT_TRUE(shown("PanelRandom"));
  Click("PanelBatch/Panel2/Tab2");
  EXPECT_TRUE(!shown("PanelRandom") && shown("PanelStartBattle"));
}

// Covers two stages of failure: an answer that is no object stops before anything is counted,
// while an object with an unusable playback is counted first and fails at the replay.
TEST_F(ScreensTest, AnAnswerThatIsNoObjectIsKeptAndLoggedAndNothingElseHappens) {
  Click("Entry/BtnSimple");
  const std::string logs = Folder() / "data/BattleSimulator/BattleLogs";
  // The three are an empty text, valid JSON of the wrong kind and text that is no JSON at all.
  for (const char* answer : {"", "[1, 2]", "not json"}) {
    // The folder is emptied on each pass, so the first entry found in it below must be the file
    // that this answer left.
    std::filesystem::remove_all(logs);
    Simple()->OnBattleAnswer(answer);
    ASSERT_TRUE(std::filesystem::exists(logs)) << answer;
    const auto kept = std::filesystem::directory_iterator(logs)->path();
    EXPECT_EQ(app::FileUtils::ReadBytesFromFile(kept.string()), std::string(answer));
    EXPECT_THAT(TakeErrors(), testing::HasSubstr("is not an object; it is kept in")) << answer;
    EXPECT_FALSE(Simple()->Report());
    EXPECT_TRUE(main_->GetSceneObject().ActiveInHierarchy()) << "the screens stay";
  }
  EXPECT_FALSE(SceneObject::Find("ExploreContainer")) << "no replay was prepared";

  // An object whose playback is no record is still counted, and the screens stay. The scene has its container, so
  // that no pools are made from the package, which this world lacks.
  SceneObject::Create("ExploreContainer")->AddComponent<app::ExploreContainer>();
  Simple()->OnBattleAnswer(
      R"({"Playback": "no record", "Logs": [], "Output": {"BattleReport": {"IsAtkerWin": true}}})");
  EXPECT_THAT(TakeErrors(), testing::HasSubstr("PanelSimple.ReplayBattle: record must be a JSON object, got"));
  EXPECT_TRUE(main_->GetSceneObject().ActiveInHierarchy());
  ASSERT_TRUE(Simple()->Report());
  const auto report = ReadWorkbook(*Simple()->Report());
  ASSERT_TRUE(report);
  // Rows and columns count from 0: row 3 of the summary is "Wins", and column 1 holds the
  // attackers.
  EXPECT_EQ(report->front().Cell(3, 1), "1") << "one battle won by the attackers";
}

TEST_F(ScreensTest, ScriptsHandTheRowsAndPanelsTheirRecords) {
  const std::string panel = "PanelBatch/Panel2/";
  const auto text = [this](const std::string& path) { return Find(path)->GetComponent<UiInputField>()->Text(); };
  // `init` is a Lua global, so the later scripts of this test can use it without fetching the
  // panel again.
  Lua("init = Native.BattleSimulator.PanelBatch.Instance._panelBatchInit");
  Click("Entry/BtnBatch");
  Click("PanelBatch/Panel1/Mode0");
  // A troop finished on tab 1 is the defenders'.
  Lua(R"(
    init:Btn_SelectTab(1)
    init:OnDiyFinished({ActiveFetter = true, HeroList = {{HeroStarId = 501, Level = 7}}})
    init:Btn_SelectTab(0)
  )");
  // Tab 0 still has its own empty troop: the one finished on tab 1 did not land on the attackers.
  EXPECT_EQ(text(panel + "PanelSelectHero/InputHeroNum"), "0");
  Lua("init:Btn_SelectTab(1)");
  EXPECT_EQ(text(panel + "PanelSelectHero/InputHeroNum"), "1");
  EXPECT_EQ(text(panel + "PanelSelectHero/Hero0/Level"), "7");
  EXPECT_TRUE(Find(panel + "PanelSelectHero/Fetter")->GetComponent<UiToggle>()->IsOn());

  // A row shown a script's record edits it, and gives it back.
  Lua("init._panelSelectHero.Heros[1]:InitHero({HeroStarId = 501, Level = 9})");
  // Lua counts the rows from 1, so Heros[1] is the object Hero0.
  EXPECT_EQ(Find(panel + "PanelSelectHero/Hero0/Name")->GetComponent<UiText>()->Text(), "Bram");
  EXPECT_EQ(Enter(panel + "PanelSelectHero/Hero0/Level", "12"), "12");
  EXPECT_EQ(Lua("return init._panelSelectHero.Heros[1].HeroData.Level").As<int>(), 12);

  Click("PanelBatch/Panel2/Quit");
  Click("Entry/BtnBatch");
  Click("PanelBatch/Panel1/Mode1");
  Lua(R"(
    init:Btn_SelectTab(1)
    init._panelRandom:Init({DevelopLv = 0, HeroLv = 30, UnitCount = 4, HeroCanRepeat = true})
  )");
  // The bounds hold for a script's record too: its level 0 is shown as 1, while 30 lies within 1
  // to 80 and stays.
  EXPECT_EQ(text(panel + "PanelRandom/InputDevelopLv"), "1");
  EXPECT_EQ(text(panel + "PanelRandom/InputHeroLv"), "30");
  EXPECT_TRUE(Find(panel + "PanelRandom/Repeat")->GetComponent<UiToggle>()->IsOn());
  EXPECT_EQ(Enter(panel + "PanelRandom/InputHeroLv", "99"), "80");
  EXPECT_EQ(Lua("return init._panelRandom.RandomData.HeroLv").As<int>(), 80);
}

TEST_F(ScreensTest, ALocalBattleNeedsAHeroOnEachSide) {
  Click("Entry/BtnSimple");
  Click("PanelSimple/Entry/BtnDiy");
  Enter("PanelSimple/Cfg/PanelSelectHero/InputHeroNum", "1");
  // One side has a hero and the other has none, which is enough to refuse the start.
  EXPECT_FALSE(Simple()->Btn_StartBattle());
  EXPECT_EQ(TakeErrors(), "攻防双方人员数量至少为1\n");
  // The refusal comes before any battle configuration is written, so even the folder is not made.
  EXPECT_FALSE(std::filesystem::exists(Folder() / "data/BattleSimulator/BattleCfg"));
}

}  // namespace
}  // namespace dusk::battle::simulator
