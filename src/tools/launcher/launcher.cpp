/*
 * Drives the skill editor's start screen and prepares scene nodes for hero configurations.
 * UISkillEditorMain::Start connects the buttons to methods that either call a global script
 * function, open a panel, or act on the text typed into one. Battles are handed to the scripts by
 * function name, replays go through the scene system, and a new hero gets an emptied folder and a
 * set of child nodes. EffectNodeGenerator adds missing side nodes to configurations that already
 * exist.
 */
#include "tools/launcher/launcher.h"

#include <filesystem>

#include "app/base/file_utils.h"
#include "app/base/logger.h"
#include "app/lua/lua_system.h"
#include "app/scene/scene_system.h"
#include "app/ui/user_interface_system.h"
#include "battle/replay/replay_battle_controller.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/scene/component_search.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/ui_controls.h"
#include "engine/ui/controls/ui_input_field.h"
#include "tools/skill_editor/skill_editor.h"

namespace dusk::tools {
namespace {

/// The script host's global functions are called by name; a missing one is passed over.
template <class... Args>
void CallGlobal(std::string_view function, const Args&... arguments) {
  // Without a script system the call is dropped without a message.
  if (const auto lua = Facade<app::ILuaSystem>::That()) lua->CallLuaFunction("", function, arguments...);
}

/// Writes "HeroName{i}", "HeroLevel{i}" and "HeroStar{i}" for each item, from 1.
void WriteLineUp(const Table& side, const std::vector<BattleItem>& items) {
  // Entries past the end of the list keep their old values: three items write numbers 1 to 3 and
  // leave "HeroName4" as it was.
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string number = std::to_string(i + 1);
    side.Set("HeroName" + number, items[i].HeroName);
    side.Set("HeroLevel" + number, items[i].Level);
    side.Set("HeroStar" + number, items[i].Star);
  }
}

}  // namespace

// The two failures differ: a missing object returns empty with no message from here, while an
// object without a component of this kind is logged first. Callers must test the result in both
// cases.
Ref<Component> UISKBaseV2::LoadControl(const std::string& name, const TypeInfo& kind) {
  const Ref<SceneObject> control = LoadObject(name);
  if (!control) return {};
  Object* found = ComponentQuery{ComponentQuery::Scope::Own, true, nullptr, &kind}.First(*control);
  if (!found) app::TessalLogger::LogError("找不到控件" + name);
  return dynamic_cast<Component*>(found);
}

// ConfirmCreate empties the folder that this name leads to, so the name must not climb out of its
// parent or start a path of its own. "Hero1" passes, while "..", "a/b" and "C:x" do not. The colon
// is tested separately because a drive counts as a root name only on Windows.
bool IsPlainFolderName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos &&
         !std::filesystem::path(name).has_root_name() && name.find(':') == std::string_view::npos;
}

void AddConfigNodes(Transform& hero) {
  struct Node {
    const char* name;
    Vector3 position;
    float yaw;
  };
  // L and GL share one place and R and GR its mirror image. EffectNodeGenerator repeats these four
  // positions and yaws, so a change belongs in both tables.
  static constexpr Node kNodes[] = {{"skill1", {0, 0, 0}, 0}, {"skill2", {0, 0, 0}, 0}, {"skill3", {0, 0, 0}, 0},
                                    {"L", {-5, 0, 0}, 90},    {"GL", {-5, 0, 0}, 90},   {"R", {5, 0, 0}, -90},
                                    {"GR", {5, 0, 0}, -90},   {"GC", {0, 0, 0}, 0}};
  for (const Node& node : kNodes) {
    Transform& child = SceneObject::Create(node.name, &hero)->GetTransform();
    child.SetLocalScale(Vector3(1));
    child.SetLocalPosition(node.position);
    child.SetLocalEulerAngles({0, node.yaw, 0});
  }
}

// The logs lie beside the data folder, and the extension is added here, so the user types the bare
// name.
std::string UISkillEditorMain::BattleLogPath(const std::string& name) const {
  return ToolsSettings::DataFolder() + "/../BattleLogs/" + name + ".txt";
}

void UISkillEditorMain::Start() {
  // A button that the screen lacks is left unconnected, and the others still work.
  const auto on = [this](const char* button, Callback<void()> action) {
    if (const auto found = LoadControl<UiButton>(button)) found->on_click.Add(*this, std::move(action));
  };
  on("@Battle1v1Btn", [this] { Battle1v1(); });
  on("@BattleRandom5v5Btn", [this] { BattleRandom5v5(); });
  on("@Battle5v5InternalBtn", [this] { CustomBattle(); });
  on("@GotoExploreBtn", [this] { GotoExplore(); });
  on("@ReplayBtn", [this] { Show("@ReplayTemp", true); });
  on("@ConfirmReplayTempBtn", [this] { ConfirmReplay(); });
  on("@CreateConfigBtn", [this] { Show("@CreateConfigTemp", true); });
  on("@ConfirmCreateTempBtn", [this] { ConfirmCreate(); });
  Show("@ReplayTemp", false);
  Show("@CreateConfigTemp", false);
}

void UISkillEditorMain::Show(const std::string& panel, bool shown) {
  if (const auto control = LoadControl<Transform>(panel)) control->GetSceneObject().SetActive(shown);
}

std::string UISkillEditorMain::InputText(const std::string& input) {
  const auto field = LoadControl<UiInputField>(input);
  return field ? field->Text() : "";
}

void UISkillEditorMain::Battle1v1() {
  const Ref<SceneObject> caster = SceneObject::Find("Caster");
  // The child count is tested before GetChild(0) is used below; the name of that first child is
  // what the script receives.
  if (!caster || caster->GetTransform().ChildCount() == 0) {
    app::TessalLogger::LogError("The test caster \"Caster\" has no hero under it");
    return;
  }
  CallGlobal("GoToBattle1v1", caster->GetTransform().GetChild(0).GetSceneObject().Name());
}

void UISkillEditorMain::BattleRandom5v5() {
  std::vector<Value> names;
  // Without this object the script function is still called, with an empty list of names.
  if (const Ref<SceneObject> configs = SceneObject::Find("TimeLineConfig")) {
    for (const Ref<Transform>& child : configs->GetTransform().ChildrenView()) {
      names.emplace_back(child->GetSceneObject().Name());
    }
  }
  CallGlobal("GoToBattleRandom5v5", Table::List(std::move(names)));
}

void UISkillEditorMain::CustomBattle() {
  // Both sides need at least one hero; otherwise the button does nothing and logs nothing.
  if (ATKS.empty() || DEFS.empty()) return;
  const Table formations = app::FindScriptTable("CustomBattleFromations");
  const Value atks = formations.Get("Atks");
  const Value defs = formations.Get("Defs");
  // Both values must be tables before they are dereferenced below. The line-ups are written into
  // them ahead of the script call.
  if (!atks.If<Table>() || !defs.If<Table>()) {
    app::TessalLogger::LogError("The scripts have no table CustomBattleFromations with Atks and Defs");
    return;
  }
  WriteLineUp(*atks.If<Table>(), ATKS);
  WriteLineUp(*defs.If<Table>(), DEFS);
  CallGlobal("CustomBattle");
}

void UISkillEditorMain::GotoExplore() { CallGlobal("GoToSceneExplore"); }

bool UISkillEditorMain::ConfirmReplay() {
  Show("@ReplayTemp", false);
  const std::string path = BattleLogPath(InputText("@ReplayPathInput"));
  if (!app::FileUtils::ExistsFile(path)) return false;
  // The record is read before the scene changes, so an unreadable file leaves the current scene in
  // place.
  std::optional<std::string> record = app::FileUtils::ReadBytesFromFile(path);
  if (!record) return false;
  const auto scenes = Facade<app::ISceneSystem>::That();
  if (!scenes) return false;
  // The callback takes the record over by move, because the local variable is gone once
  // ConfirmReplay returns. The package list is set up before the replay starts.
  scenes->LoadScene("SceneBattleReplay", [record = std::move(*record)] {
    if (const auto ui = Facade<app::IUserInterfaceSystem>::That()) ui->InitStablePackageList({"CommonBattleData"});
    battle::replay::ReplayBattleController::Instance()->DoReplay(record, 0);
  });
  return true;
}

bool UISkillEditorMain::ConfirmCreate() {
  Show("@CreateConfigTemp", false);
  const std::string name = InputText("@HeroNameInput");
  if (name.empty()) {
    app::TessalLogger::LogError("请输入英雄名字");
    return false;
  }
  if (!IsPlainFolderName(name)) {
    app::TessalLogger::LogError("A hero name is one folder name, without separators: " + name);
    return false;
  }
  // Every check comes before ResetDirectory, so a refused request leaves the disk and the scene as
  // they were.
  const Ref<SceneObject> configs = SceneObject::Find("TimeLineConfig");
  if (!configs) {
    app::TessalLogger::LogError("The scene has no \"TimeLineConfig\" for the hero's nodes");
    return false;
  }
  // A hero that has its configuration already would lose it all to the emptied folder.
  if (configs->GetTransform().Find(name)) {
    app::TessalLogger::LogError("The hero " + name + " has a configuration already, which is kept");
    return false;
  }
  // A node under "TimeLineConfig" is what marks a hero as existing. A folder of this name without
  // such a node is therefore emptied here.
  app::FileUtils::ResetDirectory(ToolsSettings::DataFolder() + "/" + config_folder + name);
  AddConfigNodes(SceneObject::Create(name, &configs->GetTransform())->GetTransform());
  return true;
}

void EffectNodeGenerator::GenEffectNode() {
  struct Side {
    const char* name;
    Vector3 position;
    float yaw;
  };
  static constexpr Side kSides[] = {
      {"L", {-5, 0, 0}, 90}, {"R", {5, 0, 0}, -90}, {"GL", {-5, 0, 0}, 90}, {"GR", {5, 0, 0}, -90}};
  for (const Ref<Transform>& config : GetTransform().Children()) {
    for (const Side& side : kSides) {
      // Nodes already present keep their placement, so running this again adds only what is
      // missing.
      if (config->Find(side.name)) continue;
      Transform& node = SceneObject::Create(side.name, config)->GetTransform();
      node.SetLocalScale(Vector3(1));
      node.SetLocalPosition(side.position);
      node.SetEulerAngles({0, side.yaw, 0});
    }
  }
}

}  // namespace dusk::tools
