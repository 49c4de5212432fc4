/*
 * Drives the launcher screen as a user would and checks what reaches the Lua scripts, the scene
 * and the data folder. Screen builds a tree of named controls, Click and Type operate them, and
 * Lua globals set up by the fixture note each call in a table that Calls reads and clears. The
 * objects "Caster" and "TimeLineConfig" are never handed to the screen, which finds them in the
 * scene, so a test has to create them before the click that needs them.
 */
#include "tools/launcher/launcher.h"

#include <filesystem>

#include "engine/core/system/files.h"
#include "engine/core/text.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/ui_controls.h"
#include "engine/ui/controls/ui_input_field.h"
#include "engine/ui/ui.h"
#include "support/app/lua_host.h"
#include "support/world_test.h"

namespace dusk::tools {
namespace {

namespace fs = std::filesystem;

/// A launcher with every control it uses, under the application's Lua host, whose globals write down their calls.
class Launcher : public WorldTest {
 protected:
  Launcher() : WorldTest({app::RegisterLuaTypes, RegisterUiTypes, RegisterLauncherTypes}) {
    // The host has to be running before Game can execute a chunk, hence the frame between the two.
    AddLuaHost();
    Frames();
    // note makes a function that records its name, a space and its arguments, so a call without
    // arguments leaves a trailing space, as in "explore ". Dump joins a table with commas, which
    // turns {"Monk", "Archer"} into "Monk,Archer". HeroName3 is set beforehand to show whether a
    // custom battle keeps entries it does not write itself.
    Game(R"(calls = {}
            local function note(name) return function(...) calls[#calls + 1] = name .. " " .. Dump(...) end end
            function Dump(...)
              local parts = {}
              for _, value in ipairs({...}) do
                parts[#parts + 1] = type(value) == "table" and table.concat(value, ",") or tostring(value)
              end
              return table.concat(parts, " ")
            end
            GoToBattle1v1, GoToBattleRandom5v5 = note("1v1"), note("5v5")
            CustomBattle, GoToSceneExplore = note("custom"), note("explore")
            CustomBattleFromations = {Atks = {HeroName3 = "Kept"}, Defs = {}})");
  }

  // Clears the record as it reads it, so each expectation covers just the calls since the one
  // before.
  static std::string Calls() {
    return Game("local text = table.concat(calls, '; '); calls = {}; return text").As<std::string>();
  }

  /// The screen, whose controls are made before it wakes, as a scene file would have them.
  Ref<UISkillEditorMain> Screen() {
    const Ref<SceneObject> root = SceneObject::Create("Launcher");
    root->SetActive(false);
    // The names, with their leading "@", are the keys under which the screen looks its controls
    // up, so they have to match exactly.
    for (const char* name : {"@Battle1v1Btn", "@BattleRandom5v5Btn", "@Battle5v5InternalBtn", "@GotoExploreBtn",
                             "@ReplayBtn", "@CreateConfigBtn"}) {
      SceneObject::Create(name, root->GetTransform())->AddComponent<UiButton>();
    }
    for (const char* panel : {"@ReplayTemp", "@CreateConfigTemp"}) {
      const Ref<SceneObject> holder = SceneObject::Create(panel, root->GetTransform());
      const bool replay = std::string_view(panel) == "@ReplayTemp";
      // The inputs and confirm buttons sit below their panels, not directly below the root, so the
      // lookup has to reach deeper than the root's own children.
      SceneObject::Create(replay ? "@ReplayPathInput" : "@HeroNameInput", holder->GetTransform())
          ->AddComponent<UiInputField>();
      SceneObject::Create(replay ? "@ConfirmReplayTempBtn" : "@ConfirmCreateTempBtn", holder->GetTransform())
          ->AddComponent<UiButton>();
    }
    // Added last and still asleep under the inactive root: the screen wakes in the next line, when
    // the tree is complete.
    const Ref<UISkillEditorMain> screen = root->AddComponent<UISkillEditorMain>();
    root->SetActive(true);
    Frames();
    return screen;
  }

  // The name has to be a control of this type on the screen, because LoadControl gives an empty
  // reference otherwise and the call goes straight through it.
  static void Click(UISkillEditorMain& screen, const std::string& button) {
    screen.LoadControl<UiButton>(button)->Click();
  }
  static void Type(UISkillEditorMain& screen, const std::string& input, const std::string& text) {
    screen.LoadControl<UiInputField>(input)->SetText(text);
  }
};

/// The names of a node's children, and for each its local position and yaw, in child order.
std::string Layout(const Transform& node) {
  std::string text;
  for (const Ref<Transform>& child : node.ChildrenView()) {
    const Vector3 at = child->LocalPosition();
    // The yaw is rounded because an angle read back from a rotation may be off by a tiny fraction,
    // which would spoil a comparison of texts.
    text += Format("{0} ({1} {2} {3}) {4}; ", child->GetSceneObject().Name(), at.x, at.y, at.z,
                   RoundToInt(child->EulerAngles().y));
  }
  return text;
}

TEST_F(Launcher, TheControlMapKeepsTheFirstOfANameAndLogsWhatIsMissing) {
  const Ref<SceneObject> root = SceneObject::Create("Root");
  root->SetActive(false);
  // First in child order but inactive, so it is found only if the search includes inactive
  // objects.
  const Ref<SceneObject> hidden = SceneObject::Create("@Same", root->GetTransform());
  hidden->SetActive(false);
  hidden->AddComponent<UiButton>();
  // A name without "@" stays out of the map, whose size is 1 below.
  SceneObject::Create("plain", root->GetTransform());
  SceneObject::Create("@Same", root->GetTransform())->AddComponent<UiToggle>();
  const Ref<UISKBaseV2> base = root->AddComponent<UISKBaseV2>();
  root->SetActive(true);

  EXPECT_EQ(TakeErrors(), "已经存在相同的控件了@Same\n");
  EXPECT_EQ(base->controlsMap.size(), 1u);
  EXPECT_TRUE(base->LoadControl<UiButton>("@Same")) << "the first of the name, though it is inactive";
  // The name is known, but the object kept under it has a button and no toggle. That logs the same
  // message as an unknown name.
  EXPECT_FALSE(base->LoadControl<UiToggle>("@Same"));
  EXPECT_FALSE(base->LoadControl<UiButton>("@None"));
  EXPECT_EQ(TakeErrors(), "找不到控件@Same\n找不到控件@None\n");
}

TEST_F(Launcher, ButtonsCallTheScriptsWithTheCasterTheConfigurationsAndTheLineUps) {
  const Ref<SceneObject> caster = SceneObject::Create("Caster");
  const Ref<UISkillEditorMain> screen = Screen();
  EXPECT_FALSE(screen->LoadControl<Transform>("@ReplayTemp")->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(screen->LoadControl<Transform>("@CreateConfigTemp")->GetSceneObject().ActiveSelf());

  Click(*screen, "@Battle1v1Btn");
  EXPECT_EQ(Calls(), "") << "a caster without a hero calls nothing";
  EXPECT_NE(TakeErrors(), "");
  // The caster's first child is the hero that is passed on: "Archer" is sent and "Second" is not.
  SceneObject::Create("Archer", caster->GetTransform());
  SceneObject::Create("Second", caster->GetTransform());
  Click(*screen, "@Battle1v1Btn");
  const Ref<SceneObject> configs = SceneObject::Create("TimeLineConfig");
  // The names are passed in child order with duplicates kept, so "Monk" arrives twice.
  for (const char* name : {"Monk", "Archer", "Monk"}) SceneObject::Create(name, configs->GetTransform());
  Click(*screen, "@BattleRandom5v5Btn");
  Click(*screen, "@GotoExploreBtn");
  EXPECT_EQ(Calls(), "1v1 Archer; 5v5 Monk,Archer,Monk; explore ");

  Click(*screen, "@Battle5v5InternalBtn");
  EXPECT_EQ(Calls(), "") << "without line-ups";
  // The first attacker is left at its defaults and arrives as Ranger with level 1 and star 1.
  // Places count from 1, so the second attacker fills HeroName2, HeroLevel2 and HeroStar2.
  screen->ATKS = {{}, {"Monk", 30, 4}};
  screen->DEFS = {{"Sage", 7, 2}};
  Click(*screen, "@Battle5v5InternalBtn");
  EXPECT_EQ(Calls(), "custom ");
  // HeroName3=Kept shows that the existing Lua table is filled in, not replaced or emptied. The
  // keys are sorted because pairs visits them in no fixed order.
  EXPECT_EQ(
      Game(R"(local keys = {}
                    for key, value in pairs(CustomBattleFromations.Atks) do keys[#keys + 1] = key .. "=" .. value end
                    table.sort(keys)
                    return table.concat(keys, " ") .. " | " .. Dump(CustomBattleFromations.Defs.HeroName1,
                        CustomBattleFromations.Defs.HeroLevel1, CustomBattleFromations.Defs.HeroStar1))")
          .As<std::string>(),
      "HeroLevel1=1 HeroLevel2=30 HeroName1=Ranger HeroName2=Monk HeroName3=Kept HeroStar1=1 HeroStar2=4 | Sage 7 2");

  Game("CustomBattleFromations = nil");
  Click(*screen, "@Battle5v5InternalBtn");
  EXPECT_EQ(Calls(), "") << "without the table nothing is called";
  EXPECT_NE(TakeErrors(), "");
}

TEST_F(Launcher, ANewHeroConfigurationEmptiesItsFolderAndAddsTheNodeLayout) {
  const Ref<SceneObject> configs = SceneObject::Create("TimeLineConfig");
  const Ref<UISkillEditorMain> screen = Screen();
  const fs::path folder = fs::path(Folder() / "data") / screen->config_folder / "Monk";
  // The folder already holds a file while "TimeLineConfig" has no node for Monk yet. In that state
  // the configuration is made and the folder emptied.
  WriteFile((folder / "old.asset").string(), "old");

  Click(*screen, "@CreateConfigBtn");
  EXPECT_TRUE(screen->LoadControl<Transform>("@CreateConfigTemp")->GetSceneObject().ActiveSelf());
  Type(*screen, "@HeroNameInput", "Monk");
  Click(*screen, "@ConfirmCreateTempBtn");
  EXPECT_FALSE(screen->LoadControl<Transform>("@CreateConfigTemp")->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_FALSE(fs::exists(folder / "old.asset"));
  ASSERT_EQ(configs->GetTransform().ChildCount(), 1);
  // Children are compared in the order they were made. L and GL stand at x = -5 with yaw 90, R and
  // GR opposite at x = 5 with yaw 270.
  EXPECT_EQ(Layout(configs->GetTransform().GetChild(0)),
            "skill1 (0 0 0) 0; skill2 (0 0 0) 0; skill3 (0 0 0) 0; L (-5 0 0) 90; GL (-5 0 0) 90; R (5 0 0) 270; "
            "GR (5 0 0) 270; GC (0 0 0) 0; ");
  WriteFile((folder / "made.asset").string(), "made");
  // Now a node for Monk exists under "TimeLineConfig". A folder with files did not stop the first
  // run, but this one is refused before it touches the folder, so made.asset survives.
  EXPECT_FALSE(screen->ConfirmCreate()) << "a hero's configuration is not made again over the one it has";
  EXPECT_EQ(TakeErrors(), "The hero Monk has a configuration already, which is kept\n");
  EXPECT_EQ(ReadFile((folder / "made.asset").string()), "made");
  // The panel was closed by the first confirmation; ConfirmCreate still reads its input.
  Type(*screen, "@HeroNameInput", "Nun");
  EXPECT_TRUE(screen->ConfirmCreate());
  EXPECT_EQ(configs->GetTransform().ChildCount(), 2);

  Type(*screen, "@HeroNameInput", "");
  EXPECT_FALSE(screen->ConfirmCreate());
  EXPECT_EQ(TakeErrors(), "请输入英雄名字\n");
  WriteFile(Folder() / "data/keep.txt", "kept");
  // The name becomes the last part of a path whose folder gets emptied. "." would mean the
  // configuration folder itself, ".." and "../.." folders above it, and the others a nested,
  // absolute or drive-relative path.
  for (const std::string name : {"..", ".", "../..", "a/b", "a\\b", "/tmp", "C:x"}) {
    Type(*screen, "@HeroNameInput", name);
    EXPECT_FALSE(screen->ConfirmCreate()) << name;
    EXPECT_NE(TakeErrors(), "") << name;
  }
  // Still just Monk and Nun: a refused name adds no node either.
  EXPECT_EQ(configs->GetTransform().ChildCount(), 2);
  EXPECT_EQ(ReadFile(Folder() / "data/keep.txt"), "kept");
}

TEST_F(Launcher, EffectNodesAreAddedOnlyWhereTheyAreMissing) {
  const Ref<EffectNodeGenerator> generator = Spawn<EffectNodeGenerator>("TimeLineConfig");
  const Ref<SceneObject> hero = SceneObject::Create("Monk", generator->GetTransform());
  // R is made before L, and both are moved away from their usual places, so a reset or a
  // reordering would show in the layout.
  for (const char* side : {"R", "L"})
    SceneObject::Create(side, hero->GetTransform())->GetTransform().SetLocalPosition({1, 2, 3});
  generator->GenEffectNode();
  // Only GL and GR are appended. R and L keep their place, order and yaw, and the skill nodes and
  // GC of a new configuration are not added here.
  EXPECT_EQ(Layout(hero->GetTransform()), "R (1 2 3) 0; L (1 2 3) 0; GL (-5 0 0) 90; GR (5 0 0) 270; ");
}

TEST_F(Launcher, AMissingBattleLogStartsNothing) {
  const Ref<UISkillEditorMain> screen = Screen();
  Click(*screen, "@ReplayBtn");
  Type(*screen, "@ReplayPathInput", "none");
  // The panel closes even though no replay starts. No error is taken, so one logged for the
  // missing file would fail the test.
  EXPECT_FALSE(screen->ConfirmReplay());
  EXPECT_FALSE(screen->LoadControl<Transform>("@ReplayTemp")->GetSceneObject().ActiveSelf());
  // The ".." stays in the path as written. Battle logs lie beside the data folder, not inside it.
  EXPECT_EQ(screen->BattleLogPath("a"), Folder() / "data/../BattleLogs/a.txt");
}

}  // namespace
}  // namespace dusk::tools
