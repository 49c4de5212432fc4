#include "tools/skill_editor/schedule_check.h"

#include "engine/core/callback.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/script/interpreter.h"
#include "tools/skill_editor/action_models.h"

namespace dusk::tools {
namespace {

/// The `_G.HBEnums` tables that the editor's text names, with the editor's own names: asking one for a name it does
/// not have is an error at the line that asks.
template <class E>
std::string EnumTable(std::string_view table) {
  std::string names;
  const auto all = EnumNames(E{});
  for (size_t i = 0; i < all.size(); ++i) names += std::string(all[i]) + " = " + std::to_string(i) + ", ";
  return "HBEnums." + std::string(table) + " = strict('" + std::string(table) + "', {" + names + "})\n";
}

std::string Prelude() {
  return std::string(R"(
local function strict(table_name, names)
  return setmetatable(names, {__index = function(_, name)
    error(("_G.HBEnums.%s has no name %s"):format(table_name, tostring(name)), 2)
  end})
end
HBEnums = {}
)") + EnumTable<TriggerType>("HBSkillTriggerType") +
         EnumTable<ActionType>("HBSkillActionType") + EnumTable<MoveType>("MoveType") +
         EnumTable<RotationType>("RotationType") + EnumTable<CameraOPType>("CameraOpType") +
         EnumTable<CameraMoveType>("CameraMoveType") + R"(
local steps = 10000000
-- Runs a schedule's text in a world of its own, which holds the enumerations and the plain libraries.
return function(text, path)
  local world = {HBEnums = HBEnums, math = math, string = string, table = table, pairs = pairs, ipairs = ipairs,
                 next = next, select = select, tostring = tostring, tonumber = tonumber, type = type}
  world._G = world
  local chunk, syntax = load(text, "@" .. path, "t", world)
  if not chunk then return nil, syntax end
  debug.sethook(function() error("the schedule runs too long", 2) end, "", steps)
  local ok, result = pcall(chunk)
  debug.sethook()
  if not ok then return nil, tostring(result) end
  return result
end
)";
}

/// "Caster", or the number of a kind that has no name.
template <class E>
std::string KindName(int64_t value) {
  if (const auto name = EnumNameOf(static_cast<E>(value)); name && value >= 0) return std::string(*name);
  return std::to_string(value);
}

/// Each action read as the editor reads it, but with every failure given, also those that the editor only logs.
void CheckActions(ActionType type, const Table& actions, const std::string& at, std::vector<std::string>& wrong) {
  for (const TableEntry& entry : actions.Entries()) {
    const auto* index = entry.key.If<int64_t>();
    if (!index) continue;
    const std::string place = Format("{0}, action {1}", at, *index);
    const Table* config = entry.value.If<Table>();
    if (!config) {
      wrong.push_back(place + ": it is not a table");
      continue;
    }
    const Ref<ActionBaseModel> action = NewAction(type);
    if (!action) return;
    try {
      action->ActionBaseModel::SetLuaActionConfig(*config);
    } catch (const std::exception& error) {
      wrong.push_back(place + ": " + error.what());
    }
  }
}

/// The number-keyed entries of `table`, each of which must be a table, as the editor walks them, with the place
/// that `name` gives each.
template <class Name, class F>
void ForKinds(const Table& table, std::vector<std::string>& wrong, Name name, F use) {
  for (const TableEntry& entry : table.Entries()) {
    const auto* key = entry.key.If<int64_t>();
    if (!key) continue;
    if (const Table* value = entry.value.If<Table>()) {
      use(name(*key), *key, *value);
    } else {
      wrong.push_back(name(*key) + ": it is not a table");
    }
  }
}

}  // namespace

std::vector<std::string> CheckSchedule(std::string_view text, const std::string& path) {
  const Ref<Interpreter> lua = New<Interpreter>();
  const ScopeExit dispose([&] { lua->Dispose(); });
  std::vector<std::string> wrong;
  try {
    const Function run = lua->DoString(Prelude(), "schedule check").As<Function>();
    const Table results = lua->DoString("return function(run, text, path) return {run(text, path)} end", "results")
                              .As<Function>()(run, std::string(text), path)
                              .As<Table>();
    if (const Value error = results.Get(2); !error.IsNil()) return {ToText(error)};
    const Value returned = results.Get(1);
    const Table* schedule = returned.If<Table>();
    if (!schedule) return {"it returns no table"};
    ForKinds(*schedule, wrong, KindName<TriggerType>, [&](const std::string& at, int64_t, const Table& kinds) {
      const auto name = [&](int64_t kind) { return at + ", " + KindName<ActionType>(kind); };
      ForKinds(kinds, wrong, name, [&](const std::string& place, int64_t kind, const Table& actions) {
        CheckActions(static_cast<ActionType>(kind), actions, place, wrong);
      });
    });
  } catch (const std::exception& error) {
    wrong.emplace_back(error.what());
  }
  return wrong;
}

}  // namespace dusk::tools
