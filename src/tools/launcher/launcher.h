#pragma once
// The battle test launcher: a developer screen that starts test battles, the exploration and the replay of a stored
// battle log through the scripts, and lays out the empty nodes of a new hero's sequence configurations.

#include <vector>

#include "engine/core/types/type_info.h"
#include "engine/scene/scene_object.h"
#include "tools/skill_editor/ui_sk_base.h"

namespace dusk::tools {

/// The launcher's twin of the skill editor's lookup of controls by name, which also logs a control that lacks the
/// component asked for.
class UISKBaseV2 : public UISKBase {
 public:
  /// That component of the named control; logged and empty when the control or the component is missing.
  Ref<Component> LoadControl(const std::string& name, const TypeInfo& kind);
  template <class T>
  Ref<T> LoadControl(const std::string& name) {
    return LoadControl(name, TypeOf<T>()).template As<T>();
  }

 protected:
  void Awake() override { Init(); }
};

/// One hero of a custom battle's line-up.
struct BattleItem {
  std::string HeroName = "Ranger";
  int Level = 1;
  int Star = 1;
};

/// The launcher's screen. Its buttons call the scripts' global functions "GoToBattle1v1", "GoToBattleRandom5v5",
/// "CustomBattle" and "GoToSceneExplore"; the replay panel plays a log of the battle-log folder beside the tools'
/// folder.
class UISkillEditorMain final : public UISKBaseV2 {
 public:
  /// The tools' folder + "/../BattleLogs/" + name + ".txt".
  std::string BattleLogPath(const std::string& name) const;

  void Battle1v1();
  void BattleRandom5v5();
  void CustomBattle();
  void GotoExplore();
  /// Plays the log named in "@ReplayPathInput"; false when there is no such log.
  bool ConfirmReplay();
  /// Makes the folder and the node layout of the hero named in "@HeroNameInput"; false when nothing was made.
  bool ConfirmCreate();

  std::vector<BattleItem> ATKS;
  std::vector<BattleItem> DEFS;
  /// Where the hero folders of `ConfirmCreate` are made, below the tools' folder.
  std::string config_folder = "Assets/ToolsProject/SkillEditorV2/TimeLineConfigs/";

 private:
  void Start() override;
  void Show(const std::string& panel, bool shown);
  std::string InputText(const std::string& input);
};

/// Completes the nodes "L", "R", "GL" and "GR" on each child of its object, leaving those already there untouched.
class EffectNodeGenerator final : public Component {
 public:
  void GenEffectNode();
};

/// Gives a hero's configuration node the children of the layout: three skills, the sides and the centre.
void AddConfigNodes(Transform& hero);

/// A name that stays inside the folder it is joined to: not empty, no separator, not "." or "..", not rooted.
bool IsPlainFolderName(std::string_view name);

void RegisterLauncherTypes(TypeRegistry& types);

}  // namespace dusk::tools
