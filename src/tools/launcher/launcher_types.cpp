/*
 * Registers the launcher's classes, their fields and their methods in the type registry under
 * string names. The skill editor's types are included first, then each class is described after
 * the base it names.
 */
#include "engine/core/types/describe.h"
#include "tools/launcher/launcher.h"
#include "tools/skill_editor/skill_editor.h"

namespace dusk::tools {

void RegisterLauncherTypes(TypeRegistry& types) {
  types.Include(RegisterSkillEditorTypes);
  // The name is overloaded with a template, so a member pointer alone would be ambiguous; the
  // lambda picks the overload that takes the type as a value.
  types.Class<UISKBaseV2, UISKBase>("SkilEditorV2.UISKBaseV2")
      .Method("LoadControl", [](UISKBaseV2& self, const std::string& name, const TypeInfo& kind) {
        return self.LoadControl(name, kind);
      });
  types.Record<BattleItem>("SkilEditorV2.BattleItem")
      .Field("HeroName", &BattleItem::HeroName)
      .Field("Level", &BattleItem::Level)
      .Field("Star", &BattleItem::Star);
  // The registered names are strings apart from the C++ members: "ConfigFolder" stands for
  // `config_folder`, so renaming one does not rename the other.
  types.Class<UISkillEditorMain, UISKBaseV2>("SkilEditorV2.UISkillEditorMain")
      .Field("ATKS", &UISkillEditorMain::ATKS)
      .Field("DEFS", &UISkillEditorMain::DEFS)
      .Field("ConfigFolder", &UISkillEditorMain::config_folder)
      .Method("BattleLogPath", &UISkillEditorMain::BattleLogPath)
      .Method("Battle1v1", &UISkillEditorMain::Battle1v1)
      .Method("BattleRandom5v5", &UISkillEditorMain::BattleRandom5v5)
      .Method("CustomBattle", &UISkillEditorMain::CustomBattle)
      .Method("GotoExplore", &UISkillEditorMain::GotoExplore)
      .Method("ConfirmReplay", &UISkillEditorMain::ConfirmReplay)
      .Method("ConfirmCreate", &UISkillEditorMain::ConfirmCreate);
  types.Class<EffectNodeGenerator, Component>("EffectNodeGenerator")
      .Method("GenEffectNode", &EffectNodeGenerator::GenEffectNode);
}

}  // namespace dusk::tools
