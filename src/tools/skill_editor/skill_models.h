#pragma once
// The tree of a skill's presentation schedule as the skill editor holds it: a hero's skills, each skill's triggers,
// each trigger's action types and each action type's actions, read back through the scripts and written as text.

#include <map>
#include <string>
#include <vector>

#include "battle/simulator/simulator_helper.h"
#include "tools/skill_editor/action_models.h"
#include "tools/skill_editor/option_lists.h"

namespace dusk::tools {

/// One action type of a trigger and its actions, in order.
class ActionTypeModel final : public Object {
 public:
  ActionTypeModel() = default;
  explicit ActionTypeModel(ActionTypeConfigItem config) : Config(std::move(config)) {}

  tools::ActionType ActionType() const { return Config.ActionType; }
  /// An action of this type for each number-keyed entry, in the table's order.
  void SetActionListLuaConfig(const Table& config);
  void AddAction(const Ref<ActionBaseModel>& action);
  /// That very action, when it is there.
  void RemoveAction(const Ref<ActionBaseModel>& action);
  std::string SerializeToString() const;

  ActionTypeConfigItem Config;
  std::vector<Ref<ActionBaseModel>> ActionModelList;
};

/// One trigger of a skill and its action types, at most one of each.
class TriggerTypeModel final : public Object {
 public:
  TriggerTypeModel() = default;
  explicit TriggerTypeModel(TriggerTypeConfigItem config) : Config(std::move(config)) {}

  tools::TriggerType TriggerType() const { return Config.TriggerType; }
  bool ExistActionType(tools::ActionType type) const;
  /// An action type for each number-keyed entry that the editor offers, in the table's order.
  void SetTriggerItemLuaConfig(const Table& config);
  /// Appended without a check.
  void AddAcionTypeModel(const Ref<ActionTypeModel>& model);
  /// The first of the same action type.
  void RemoveActionTypeModel(const Ref<ActionTypeModel>& model);
  std::string SerializeToString() const;

  TriggerTypeConfigItem Config;
  std::vector<Ref<ActionTypeModel>> ActionTypeModleList;
};

/// One skill and its schedule, read once from the scripts when it is made.
class SkillModel final : public Object {
 public:
  SkillModel() = default;
  /// Reads the skill's schedule through the scripts when its file is there and not empty.
  explicit SkillModel(std::string skill_type);

  /// The schedule's file under the tools' data folder.
  std::string LuaPath() const;
  /// Whether the schedule's file is there and not empty.
  bool IsConfigOK() const;
  bool ExistSkillTriggerType(tools::TriggerType type) const;
  /// Appended without a check.
  void AddTriggerType(const Ref<TriggerTypeModel>& model);
  /// The first of the same trigger type.
  void RemoveTriggerType(const Ref<TriggerTypeModel>& model);
  /// The whole text of the schedule's file.
  std::string SerializeToString() const;
  /// Reads the triggers of a schedule's table, as the scripts give it.
  void SetSkillLuaConfig(const Table& config);

  std::vector<Ref<TriggerTypeModel>> SkillTriggerModelList;
  std::string SKillType;
  /// The table that the scripts gave; none when the file was missing or empty.
  Table LuaConfig;

 private:
  void ReadFromScripts();
};

/// Cell texts of a design table's row by column key.
using ConfigRow = battle::simulator::ConfigRow;
/// The text of a row's cell; empty when the row has no such column.
std::string CellOf(const ConfigRow& row, std::string_view key);

/// One hero of the hero table and its skills, each followed by the buff skills that its effects add.
class HeroModel final : public Object {
 public:
  HeroModel() = default;
  explicit HeroModel(ConfigRow row);

  const std::string& HeroType() const { return hero_type_; }
  const ConfigRow& HeroStarConfig() const { return hero_star_config_; }
  const Ref<SkillModel>& SelectedSkillModel() const { return selected_skill_model_; }
  void SetSelectedSkillModel(Ref<SkillModel> skill) { selected_skill_model_ = std::move(skill); }
  /// Whether every skill's schedule is there; true for a hero without skills.
  bool IsConfigOK() const;
  /// The editor stores nothing: schedules are written by hand from their text.
  void SaveToDisk() {}

  std::vector<Ref<SkillModel>> SkillModelList;

 private:
  std::string hero_type_;
  ConfigRow hero_star_config_;
  Ref<SkillModel> selected_skill_model_;
};

}  // namespace dusk::tools
