#pragma once
// The root of the skill editor: its option lists, the design tables of heroes and skills, and a model of each hero
// with its skills' presentation schedules, which it reads back through the scripts and never writes.

#include "battle/simulator/simulator_helper.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "tools/skill_editor/skill_models.h"

namespace dusk::tools {

/// Where the tools find their files: a setting, by default the game's data folder.
class ToolsSettings {
 public:
  static std::string DataFolder();
  /// "" goes back to the game's data folder.
  static void SetDataFolder(std::string folder);
};

class SkillEditor final : public Component {
 public:
  /// One design table: its rows in the sheet's order.
  using ConfigItem = battle::simulator::ConfigItem;

  static constexpr std::string_view kHeroesMap = "HeroesMap";
  static constexpr std::string_view kBaseSkillMain = "base_skill_main";

  /// The editor that started last; none before.
  static const Weak<SkillEditor>& Instance();

  const std::vector<Ref<HeroModel>>& HeroModelList() const { return hero_model_list_; }
  /// The first option of that value; none when the list has none.
  const TriggerTypeConfigItem* GetTriggerTypeConfigByTriggerType(TriggerType type) const;
  const ActionTypeConfigItem* GetActionTypeConfigByActionType(ActionType type) const;

  /// Reads the first sheet of a workbook as the table `name`, in place of any table of that name; a missing or
  /// unreadable file is logged and loads nothing.
  void LoadConfig(const std::string& path, const std::string& name);
  /// None, logged, for a table that was not loaded.
  const ConfigItem* GetConfig(std::string_view name) const;
  /// The first hero row of that type; none when there is none.
  const ConfigRow* LoadHeroConfigByHeroType(std::string_view hero_type) const;
  /// A hero model for each row of the hero table, in its order.
  void LoadHeroModelList();
  /// Works on these heroes, kept from an earlier editor as it left them, in place of those it read.
  void TakeUpHeroModelList(std::vector<Ref<HeroModel>> heroes) { hero_model_list_ = std::move(heroes); }
  /// Reads the option lists and the tables, then builds the heroes.
  void Load();

  /// A copy whose stored fields are copies of the source's: an action gets a new action of its class with the same
  /// type, without its table, start time and duration.
  static Value DeepCopyByReflection(const Value& source);
  static Ref<ActionBaseModel> DeepCopyAction(const ActionBaseModel& action);

  tools::TriggerTypeConfigAsset TriggerTypeConfigAsset;
  tools::ActionTypeConfigAsset ActionTypeConfigAsset;
  tools::MoveTypeConfigAssets MoveTypeConfigAssets;
  tools::RotationTypeConfigAssets RotationTypeConfigAssets;
  tools::EffectMoveTypeConfigAssets EffectMoveTypeConfigAssets;
  tools::EffectInitRotationTypeConfigAssets EffectInitRotationTypeConfigAssets;
  tools::CameraOPTypeConfigAssets CameraOpTypeConfigAssets;
  tools::CameraMoveTypeConfigAssets CameraMoveTypeConfigAssets;
  tools::UsedEaseTypeConfigAssets UsedEaseTypeConfigAssets;
  /// Draws the editor's interface; the context menu places itself through it.
  Weak<Camera> UICamera;
  std::map<std::string, ConfigItem, std::less<>> configMap;

 protected:
  void Awake() override;

 private:
  void LoadOptionLists();

  std::vector<Ref<HeroModel>> hero_model_list_;
};

}  // namespace dusk::tools

namespace dusk::tools {

/// The reach of a skill as a scene lays it out: a rectangle or a sector about a target. It only holds its values.
class SkillRange final : public Component {
 public:
  enum class RangeEnum { Rect = 0, Sector = 1 };

  Weak<Transform> Target;
  Weak<Transform> FaceTarget;
  Vector2 RectRange{0, 0};
  std::vector<Weak<SceneObject>> Marks;
  float Angle = 0;
  float Radius = 0;
  bool IsInRange = false;
  RangeEnum RangeType = RangeEnum::Rect;
};

}  // namespace dusk::tools

namespace dusk {
class TypeRegistry;
namespace tools {
/// Describes the skill editor's models, its option lists and its screens.
void RegisterSkillEditorTypes(TypeRegistry& types);
}  // namespace tools
}  // namespace dusk
