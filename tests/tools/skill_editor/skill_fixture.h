#pragma once
// A world with the application's Lua host and the scripts that the skill editor reads schedules through, and a
// tools' folder with the sample's option lists.

#include "app/base/file_utils.h"
#include "support/app/lua_host.h"
#include "support/tools/skill_scripts.h"
#include "support/world_test.h"
#include "tools/skill_editor/skill_editor.h"

namespace dusk::tools {

constexpr std::string_view kSchedules = "/luaScripts/HeroBattle/View/SkillActionConfig/";

class SkillEditorTest : public WorldTest {
 protected:
  SkillEditorTest() : WorldTest({app::RegisterLuaTypes, RegisterSkillEditorTypes}) {
    AddLuaHost();
    Frames();
    ToolsSettings::SetDataFolder(Tools());
    Game("TOOLS, SAMPLE = '" + Tools() + "', '" DUSK_SAMPLE "'");
    Game(kSkillScripts);
    app::FileUtils::CopyDirectory(DUSK_SAMPLE "/tools/ToolsProject", Tools() + "/ToolsProject", "*",
                                  app::SearchOption::AllDirectories);
  }

  std::string Tools() const { return Folder().Path() + "/tools/data"; }
  static void WriteFile(const std::string& path, std::string_view text) {
    app::FileUtils::MakeSureFileDirExists(path);
    app::FileUtils::WriteTextByFullPath(text, path);
  }
  void WriteSchedule(const std::string& id, std::string_view text) {
    WriteFile(Tools() + std::string(kSchedules) + id + ".lua", text);
  }

  /// An editor that read the tables and the schedules that are there; its option files are logged when missing.
  Ref<SkillEditor> Editor() {
    const Ref<SkillEditor> editor = Spawn<SkillEditor>("SkillEditor");
    TakeErrors();
    return editor;
  }
  /// A skill read through the scripts from `text`.
  Ref<SkillModel> Read(std::string_view text, const std::string& id = "100") {
    WriteSchedule(id, text);
    return New<SkillModel>(id);
  }
};

inline std::string Wrap(std::string_view actions, std::string_view trigger = "Caster",
                        std::string_view type = "PlayMove") {
  return "local conf=\n{\n    [_G.HBEnums.HBSkillTriggerType." + std::string(trigger) + "] =\n    {\n" +
         "        [_G.HBEnums.HBSkillActionType." + std::string(type) + "] =\n        {\n" + std::string(actions) +
         "        },\n    },\n}\nreturn conf\n";
}

}  // namespace dusk::tools
