/*
 * Loads the data the skill editor works on and answers lookups in it. On waking, the component
 * reads its option lists, publishes itself as the current editor, reads the hero and skill tables
 * into configMap and then builds hero models from the hero table. The data folder setting and the
 * current editor sit in one state object reached through WorldLocal. Actions and other described
 * objects are copied through the type registry, field by field.
 */
#include "tools/skill_editor/skill_editor.h"

#include "app/base/file_utils.h"
#include "app/base/logger.h"
#include "engine/core/types/convert.h"
#include "engine/core/types/json.h"
#include "engine/core/types/type_info.h"
#include "engine/scene/loop/world.h"

namespace dusk::tools {
namespace {

using app::TessalLogger;

struct State {
  std::string data_folder;
  // Weak, so being the current editor does not keep a closed one alive.
  Weak<SkillEditor> instance;
};

State& Local() { return WorldLocal<State>(); }

/// An option list from its JSON file; a missing or malformed file is logged and leaves the list empty.
template <class List>
void ReadOptions(List& list, std::string_view file) {
  const std::string path = ToolsSettings::DataFolder() + "/ToolsProject/SkillEditor/Configs/" + std::string(file);
  const auto text = app::FileUtils::ReadBytesFromFile(path);
  if (!text) return TessalLogger::LogError("The skill editor has no option file " + path);
  try {
    // Assigned only once the whole text has converted, so an exception leaves the list as it was.
    list = ParseJson(*text).As<List>();
  } catch (const std::exception& error) {
    TessalLogger::LogError("The skill editor cannot read " + path + ": " + error.what());
  }
}

// The result points into `items`, so it must not be kept once the list is loaded again.
template <class Items, class Value>
auto FirstOf(const Items& items, Value Items::value_type::* field, Value value) -> const typename Items::value_type* {
  for (const auto& item : items) {
    if (item.*field == value) return &item;
  }
  return nullptr;
}

}  // namespace

std::string ToolsSettings::DataFolder() {
  const std::string& folder = Local().data_folder;
  return folder.empty() ? World::Current().DataFolder() : folder;
}

void ToolsSettings::SetDataFolder(std::string folder) { Local().data_folder = std::move(folder); }

const Weak<SkillEditor>& SkillEditor::Instance() { return Local().instance; }

void SkillEditor::Awake() { Load(); }

void SkillEditor::Load() {
  LoadOptionLists();
  // Set before the tables are read, so Instance already gives this editor, with its option lists,
  // while the heroes are built.
  Local().instance = this;
  const std::string folder = ToolsSettings::DataFolder();
  LoadConfig(folder + "/ToolsProject/SkillEditor/HeroesMap.xlsx", std::string(kHeroesMap));
  // Two levels above the data folder: with /w/game/Data this reads
  // /w/prj_config/configs/base_skill_main.xlsx.
  LoadConfig(folder + "/../../prj_config/configs/base_skill_main.xlsx", std::string(kBaseSkillMain));
  // Needs the HeroesMap table loaded above; without it GetConfig logs and the hero list gains
  // nothing.
  LoadHeroModelList();
}

void SkillEditor::LoadOptionLists() {
  ReadOptions(TriggerTypeConfigAsset, "triggerTypeConfigAsset.txt");
  ReadOptions(MoveTypeConfigAssets, "moveTypeConfigAssets.txt");
  ReadOptions(RotationTypeConfigAssets, "rotationTypeConfigAssets.txt");
  ReadOptions(ActionTypeConfigAsset, "actionTypeConfigAsset.txt");
  ReadOptions(EffectMoveTypeConfigAssets, "effectMoveTypeConfigAssets.txt");
  ReadOptions(EffectInitRotationTypeConfigAssets, "effectInitRotationTypeConfigAssets.txt");
  ReadOptions(CameraOpTypeConfigAssets, "CameraOPTypeConfigAssets.txt");
  ReadOptions(CameraMoveTypeConfigAssets, "CameraMoveConfigAssets.txt");
  ReadOptions(UsedEaseTypeConfigAssets, "UsedEaseTypeConfigAssets.txt");
}

const TriggerTypeConfigItem* SkillEditor::GetTriggerTypeConfigByTriggerType(TriggerType type) const {
  return FirstOf(TriggerTypeConfigAsset.Configs, &TriggerTypeConfigItem::TriggerType, type);
}

const ActionTypeConfigItem* SkillEditor::GetActionTypeConfigByActionType(ActionType type) const {
  return FirstOf(ActionTypeConfigAsset.Configs, &ActionTypeConfigItem::ActionType, type);
}

void SkillEditor::LoadConfig(const std::string& path, const std::string& name) {
  // When the read fails, a table loaded earlier under this name stays. When it succeeds, the old
  // rows go, and with them the targets of row pointers handed out before.
  if (auto table = battle::simulator::SimulatorHelper::ReadConfig(path, name)) {
    configMap.insert_or_assign(name, std::move(*table));
  }
}

const SkillEditor::ConfigItem* SkillEditor::GetConfig(std::string_view name) const {
  const auto found = configMap.find(name);
  if (found != configMap.end()) return &found->second;
  TessalLogger::LogError("没有加载过配置表 " + std::string(name));
  return nullptr;
}

const ConfigRow* SkillEditor::LoadHeroConfigByHeroType(std::string_view hero_type) const {
  const ConfigItem* heroes = GetConfig(kHeroesMap);
  if (!heroes) return nullptr;
  for (const ConfigRow& row : heroes->Configs) {
    const auto type = row.find("INT_TYPE");
    // Compared as text, so "7" does not match "07"; a row without the column is passed over.
    if (type != row.end() && type->second == hero_type) return &row;
  }
  return nullptr;
}

void SkillEditor::LoadHeroModelList() {
  const ConfigItem* heroes = GetConfig(kHeroesMap);
  if (!heroes) return;
  for (const ConfigRow& row : heroes->Configs) hero_model_list_.push_back(New<HeroModel>(row));
}

namespace {

/// Sets every stored field of `copy` to a deep copy of that of `source`; a field that cannot be copied keeps its
/// initial value.
void CopyFields(const TypeInfo& type, Object& source, Object& copy) {
  for (const PropertyInfo* field : type.Fields()) {
    try {
      // Each field has its own try, so one that fails does not stop those after it.
      field->Set(&copy, SkillEditor::DeepCopyByReflection(field->Get(&source)));
    } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): such a field keeps its initial value.
    }
  }
}

}  // namespace

// Anything but a reference to an object, and an empty reference too, comes back as it is. So does
// an object whose type cannot be created: source and copy then share it.
Value SkillEditor::DeepCopyByReflection(const Value& source) {
  const auto* object = source.If<Ref<Object>>();
  if (!object || !*object) return source;
  // Actions go first because DeepCopyAction can still make one by its kind when the class itself
  // cannot be created.
  if (auto* action = dynamic_cast<ActionBaseModel*>(object->Get())) return DeepCopyAction(*action);
  const TypeInfo& type = Types().Of(**object);
  if (!type.CanCreate()) return source;
  const Ref<Object> copy = type.Create();
  CopyFields(type, **object, *copy);
  return copy;
}

Ref<ActionBaseModel> SkillEditor::DeepCopyAction(const ActionBaseModel& action) {
  // The start, the duration and the table are no stored fields, so they stay behind.
  const TypeInfo& type = Types().Of(action);
  const Ref<ActionBaseModel> copy =
      type.CanCreate() ? type.Create().As<ActionBaseModel>() : NewAction(action.ActionType);
  // The cast only lets the registry's getters take the source, which is read and not changed. When
  // NewAction makes nothing, the result is empty.
  if (copy) CopyFields(type, const_cast<ActionBaseModel&>(action), *copy);
  return copy;
}

}  // namespace dusk::tools
