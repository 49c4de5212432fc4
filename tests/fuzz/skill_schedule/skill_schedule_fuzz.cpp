// Any text is a skill's schedule file, read back through the scripts as the skill editor reads it. What the editor
// makes of it writes out as a schedule that reads back to the same text.
//
// The text runs as Lua with the schedules' enums and the plain libraries only, and for a bounded number of
// instructions, so that what a change makes of it can neither touch the machine nor hang.

#include <cstdlib>

#include "app/base/file_utils.h"
#include "engine/core/types/type_info.h"
#include "engine/scene/scene_object.h"
#include "fuzz/mutator/fuzz_world.h"
#include "support/app/lua_host.h"
#include "support/tools/skill_scripts.h"
#include "tools/skill_editor/skill_editor.h"
#include "tools/skill_editor/skill_models.h"

namespace dusk::tools {
namespace {

/// Loads a schedule's text with the schedules' enums and the plain libraries only, to run for a bounded time.
constexpr std::string_view kSandbox = R"(
function LOAD_SCHEDULE(text, path)
  local env = {pairs = pairs, ipairs = ipairs, next = next, tostring = tostring, tonumber = tonumber, type = type,
               select = select, error = error, math = math, string = string, table = table}
  env._G = env
  env.HBEnums = _G.HBEnums
  local chunk = assert(load(text, "@" .. path, "t", env))
  return function(...)
    debug.sethook(function() error("the schedule runs too long") end, "", 1000000)
    local done, result = pcall(chunk, ...)
    debug.sethook()
    if not done then error(result, 0) end
    return result
  end
end
)";

/// The application with its scripts, and an editor that has read the sample's option lists. It lasts for the whole
/// run: starting it is most of the time of one input.
class Editor {
 public:
  Editor() {
    Types().Include(app::RegisterLuaTypes);
    Types().Include(RegisterSkillEditorTypes);
    AddLuaHost();
    world_.Frames(1);
    ToolsSettings::SetDataFolder(folder_.Path());
    Game("TOOLS, SAMPLE = '" + folder_.Path() + "', '" DUSK_SAMPLE "'");
    Game(kSandbox);
    Game(kSkillScripts);
    app::FileUtils::CopyDirectory(DUSK_SAMPLE "/tools/ToolsProject", folder_.Path() + "/ToolsProject", "*",
                                  app::SearchOption::AllDirectories);
    editor_ = SceneObject::Create("SkillEditor")->AddComponent<SkillEditor>();
    world_.Frames(1);
  }

  /// The editor's reading of a schedule file with this text.
  std::string Read(std::string_view text) const {
    app::FileUtils::MakeSureFileDirExists(path_);
    app::FileUtils::WriteTextByFullPath(text, path_);
    const std::string written = New<SkillModel>("100")->SerializeToString();
    Object::FreeUnowned();
    return written;
  }

 private:
  TemporaryFolder folder_;
  std::string path_ = folder_.Path() + "/luaScripts/HeroBattle/View/SkillActionConfig/100.lua";
  FuzzWorld world_;
  Ref<SkillEditor> editor_;
};

void ReadBack(std::string_view text) {
  // Never destroyed: the objects of the scripts outlive any order of destruction at exit.
  static const Editor* const editor = new Editor();
  const std::string written = editor->Read(text);
  if (editor->Read(written) != written) std::abort();
}

}  // namespace
}  // namespace dusk::tools

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  dusk::tools::ReadBack({reinterpret_cast<const char*>(data), size});
  return 0;
}
