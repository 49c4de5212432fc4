/*
 * Turns a skill's schedule table into a tree of triggers, action types and actions, and turns that
 * tree back into Lua text. Making a SkillModel starts the read: the scripts load the schedule, and
 * each level makes a child for a number key and hands it the table below that key. Writing takes
 * the same path, each level putting its children's text between its own head and closing lines.
 * The trigger and action type levels take their config items from the live SkillEditor, so without
 * one no trigger is read. HeroModel stands above this and makes the skills from design table rows.
 */
#include "tools/skill_editor/skill_models.h"

#include <algorithm>

#include "app/base/file_utils.h"
#include "app/base/logger.h"
#include "app/lua/lua_system.h"
#include "tools/skill_editor/schedule_text.h"
#include "tools/skill_editor/skill_editor.h"

namespace dusk::tools {
namespace {

using app::TessalLogger;

/// The entries of a table whose keys are whole numbers, in the table's order, with those keys.
template <class F>
void ForNumberKeys(const Table& table, F use) {
  // An entry whose key is not a whole number is passed over silently; one with a number key but no
  // table as its value is logged, and the walk goes on.
  for (const TableEntry& entry : table.Entries()) {
    const auto* key = entry.key.If<int64_t>();
    if (!key) continue;
    if (const auto* value = entry.value.If<Table>()) {
      use(*key, *value);
    } else {
      TessalLogger::LogError("An entry of the skill's schedule is not a table: " + std::to_string(*key));
    }
  }
}

/// Appends `item` to one of the editor's lists. A missing one is refused: it would break every later walk of the list.
template <class T>
void AppendGiven(std::vector<Ref<T>>& list, const Ref<T>& item, std::string_view what) {
  if (!item) throw BadValue(what, Value(item));
  list.push_back(item);
}

template <class T, class Same>
void RemoveFirst(std::vector<Ref<T>>& list, Same same) {
  // At most one item goes, the first that matches; a list without a match stays as it is.
  const auto found = std::ranges::find_if(list, same);
  if (found != list.end()) list.erase(found);
}

/// A trigger or an action type that the editor does not offer cannot be shown: it is left out. One that it offers
/// is kept even without a name, as its number key reads back.
void LogUnknown(std::string_view kind, int64_t value) {
  TessalLogger::LogError(std::string("The skill editor offers no ") + std::string(kind) + " " + std::to_string(value));
}

/// The head line of a trigger's or an action type's block: its key by name, or by number for a value that has no
/// name, which reads back as the same key.
template <class E>
std::string BlockHead(std::string_view indent, std::string_view table, E value) {
  const auto name = EnumNameOf(value);
  // Action type 5 gives "[_G.HBEnums.HBSkillActionType.PlayDmage] =" after the indent, while a
  // value of 9, which has no name, gives "[9] =".
  const std::string key = name ? "_G.HBEnums." + std::string(table) + "." + std::string(*name)
                               : std::to_string(static_cast<int64_t>(value));
  return std::string(indent) + "[" + key + "] =";
}

}  // namespace

void ActionTypeModel::SetActionListLuaConfig(const Table& config) {
  ForNumberKeys(config, [&](int64_t, const Table& entry) {
    // The kind comes from this model's config, not from the entry, so the actions of one list are
    // all made for the same action type.
    const Ref<ActionBaseModel> action = NewAction(ActionType());
    if (!action) return;
    // The three guarded classes log their own failures; for the others a failed action is logged and left out, so
    // that a broken schedule does not stop the editor.
    try {
      action->SetLuaActionConfig(entry);
    } catch (const std::exception& error) {
      // This leaves only the lambda: the failed action is dropped before it reaches the list, and
      // the next entry is still read.
      return TessalLogger::LogError(std::string("Cannot read an action of the skill's schedule: ") + error.what());
    }
    AddAction(action);
  });
}

void ActionTypeModel::AddAction(const Ref<ActionBaseModel>& action) {
  AppendGiven(ActionModelList, action, "an action");
}

void ActionTypeModel::RemoveAction(const Ref<ActionBaseModel>& action) {
  // Compared by identity, so another action with equal contents stays in the list.
  RemoveFirst(ActionModelList, [&](const Ref<ActionBaseModel>& listed) { return listed.Get() == action.Get(); });
}

std::string ActionTypeModel::SerializeToString() const {
  ScheduleText text;
  text.Line(BlockHead("        ", "HBSkillActionType", ActionType()));
  text.Line("        {");
  for (const Ref<ActionBaseModel>& action : ActionModelList) text.Append(action->SerializeToString());
  // The comma after the brace lets a sibling block follow; Lua also accepts it after the last one.
  text.Line("        },");
  return text.Take();
}

bool TriggerTypeModel::ExistActionType(tools::ActionType type) const {
  return std::ranges::any_of(ActionTypeModleList, [&](const auto& model) { return model->ActionType() == type; });
}

void TriggerTypeModel::SetTriggerItemLuaConfig(const Table& config) {
  // Looked up once for the whole table. With no live editor each entry with a table finds no
  // config item, so it is logged as unknown and left out.
  SkillEditor* const editor = SkillEditor::Instance().Live();
  ForNumberKeys(config, [&](int64_t key, const Table& entry) {
    const ActionTypeConfigItem* item =
        editor ? editor->GetActionTypeConfigByActionType(static_cast<tools::ActionType>(key)) : nullptr;
    if (!item) return LogUnknown("action type", key);
    const auto model = New<ActionTypeModel>(*item);
    model->SetActionListLuaConfig(entry);
    AddAcionTypeModel(model);
  });
}

void TriggerTypeModel::AddAcionTypeModel(const Ref<ActionTypeModel>& model) {
  AppendGiven(ActionTypeModleList, model, "an action type");
}

void TriggerTypeModel::RemoveActionTypeModel(const Ref<ActionTypeModel>& model) {
  // Matched by type and not by identity, so the given model need not be the listed one. This fits
  // a list that holds at most one model of each type.
  RemoveFirst(ActionTypeModleList, [&](const auto& listed) { return listed->ActionType() == model->ActionType(); });
}

std::string TriggerTypeModel::SerializeToString() const {
  ScheduleText text;
  text.Line(BlockHead("    ", "HBSkillTriggerType", TriggerType()));
  text.Line("    {");
  for (const Ref<ActionTypeModel>& model : ActionTypeModleList) text.Append(model->SerializeToString());
  text.Line("    },");
  return text.Take();
}

SkillModel::SkillModel(std::string skill_type) : SKillType(std::move(skill_type)) {
  // Without a filled file the scripts are not called: the skill then has no triggers and an empty
  // LuaConfig, but keeps its type.
  if (IsConfigOK()) ReadFromScripts();
}

std::string SkillModel::LuaPath() const {
  return ToolsSettings::DataFolder() + "/luaScripts/HeroBattle/View/SkillActionConfig/" + SKillType + ".lua";
}

bool SkillModel::IsConfigOK() const {
  // The file is read anew on each call, so the answer follows the disk as it is now and not what
  // this model read when it was made.
  const auto text = app::FileUtils::ReadBytesFromFile(LuaPath());
  return text && !text->empty();
}

void SkillModel::ReadFromScripts() {
  const Ref<app::ILuaSystem> lua = Facade<app::ILuaSystem>::That();
  if (!lua) return TessalLogger::LogError("No scripts to read the skill's schedule from: " + SKillType);
  try {
    // The call comes before the lookup in SkillActionConfigMap, and a failure ends the read there:
    // it is logged, and the model stays without triggers.
    lua->CallLuaFunction("", "RequireSkillAction", SKillType);
  } catch (const std::exception& error) {
    return TessalLogger::LogError("RequireSkillAction failed for " + SKillType + ": " + error.what());
  }
  const Value config = lua->GetLuaTableByPath("SkillActionConfigMap").Get(SKillType);
  if (const auto* table = config.If<Table>()) {
    SetSkillLuaConfig(*table);
  } else {
    TessalLogger::LogError("SkillActionConfigMap has no schedule for " + SKillType);
  }
}

void SkillModel::SetSkillLuaConfig(const Table& config) {
  // Kept before the walk, so the whole table remains at hand even where an entry is left out of
  // the tree. The triggers are appended to the list as it stands.
  LuaConfig = config;
  SkillEditor* const editor = SkillEditor::Instance().Live();
  ForNumberKeys(config, [&](int64_t key, const Table& entry) {
    const TriggerTypeConfigItem* item =
        editor ? editor->GetTriggerTypeConfigByTriggerType(static_cast<tools::TriggerType>(key)) : nullptr;
    if (!item) return LogUnknown("trigger type", key);
    const auto model = New<TriggerTypeModel>(*item);
    model->SetTriggerItemLuaConfig(entry);
    AddTriggerType(model);
  });
}

bool SkillModel::ExistSkillTriggerType(tools::TriggerType type) const {
  return std::ranges::any_of(SkillTriggerModelList, [&](const auto& model) { return model->TriggerType() == type; });
}

void SkillModel::AddTriggerType(const Ref<TriggerTypeModel>& model) {
  AppendGiven(SkillTriggerModelList, model, "a trigger");
}

void SkillModel::RemoveTriggerType(const Ref<TriggerTypeModel>& model) {
  RemoveFirst(SkillTriggerModelList, [&](const auto& listed) { return listed->TriggerType() == model->TriggerType(); });
}

std::string SkillModel::SerializeToString() const {
  ScheduleText text;
  text.Line("local conf=");
  text.Line("{");
  for (const Ref<TriggerTypeModel>& model : SkillTriggerModelList) text.Append(model->SerializeToString());
  text.Line("}");
  text.Line("return conf");
  return text.Take();
}

std::string CellOf(const ConfigRow& row, std::string_view key) {
  const auto found = row.find(key);
  return found == row.end() ? std::string() : found->second;
}

HeroModel::HeroModel(ConfigRow row) : hero_star_config_(std::move(row)) {
  // The row has been moved into the member by now, so the cells are read from hero_star_config_
  // and no longer from the parameter.
  hero_type_ = CellOf(hero_star_config_, "INT_TYPE");
  SkillEditor* const editor = SkillEditor::Instance().Live();
  const SkillEditor::ConfigItem* skills = editor ? editor->GetConfig(SkillEditor::kBaseSkillMain) : nullptr;
  if (!skills) return;
  for (int slot = 1; slot <= 5; ++slot) {
    const std::string id = CellOf(hero_star_config_, "INT_SKILL_" + std::to_string(slot));
    // CellOf gives an empty text for a missing column too, so an empty id would match each skill
    // row that has no INT_GROUP.
    if (id.empty()) continue;
    for (const ConfigRow& skill : skills->Configs) {
      if (CellOf(skill, "INT_GROUP") != id) continue;
      // More than one row can share a group, and each of them is added. Making the model also
      // reads its schedule, so building a hero runs the scripts for its skills.
      SkillModelList.push_back(New<SkillModel>(CellOf(skill, "INT_TYPE")));
      for (int effect = 1; effect <= 5; ++effect) {
        const std::string n = std::to_string(effect);
        // For effect 3 the kind is in CONST_TYPE_EFX_3 and the buff skill's type in
        // INT_EFX_3_ARG_1. The buff skill lands after the skill that adds it.
        const auto kind = skill.find("CONST_TYPE_EFX_" + n);
        if (kind == skill.end() || kind->second != "EFFECT_ADD_BUFF") continue;
        SkillModelList.push_back(New<SkillModel>(CellOf(skill, "INT_EFX_" + n + "_ARG_1")));
      }
    }
  }
}

bool HeroModel::IsConfigOK() const {
  return std::ranges::all_of(SkillModelList, [](const Ref<SkillModel>& skill) { return skill->IsConfigOK(); });
}

}  // namespace dusk::tools
