#pragma once
// The scripts through which the skill editor reads schedules, as tests and fuzzers load them into the Lua host.

#include <string_view>

namespace dusk::tools {

/// Lets `require` find the sample's scripts in the folder `SAMPLE` and the schedules in the tools' folder `TOOLS`, as
/// the package's loader finds them in the game, then loads the sample's `RequireSkillAction`. A schedule's text is
/// loaded by `LOAD_SCHEDULE(text, path)` where that global is set, else as any other script.
constexpr std::string_view kSkillScripts = R"(
table.insert(package.searchers, 2, function(name)
  local schedule = name:match("^HeroBattle/View/SkillActionConfig/.+")
  local path = schedule and (TOOLS .. "/luaScripts/" .. name .. ".lua") or (SAMPLE .. "/content/Lua/" .. name .. ".lua")
  local file = io.open(path, "rb")
  if not file then return "no file " .. path end
  local text = file:read("a")
  file:close()
  if schedule and LOAD_SCHEDULE then return LOAD_SCHEDULE(text, path) end
  return assert(load(text, "@" .. path))
end)
require("HeroBattle/SkillActions")
)";

}  // namespace dusk::tools
