#include "engine/core/types/describe.h"
#include "tools/skill_editor/battle_editor.h"

namespace dusk::tools {

void DescribeBattleEditor(TypeRegistry& types) {
  types.Class<BattleEditorHeroModel>("Tools.BattleEditorHeroModel")
      .Constructor<>()
      .Field("IsSelf", &BattleEditorHeroModel::IsSelf)
      .Field("Type", &BattleEditorHeroModel::Type)
      .Field("Level", &BattleEditorHeroModel::Level)
      .Field("Star", &BattleEditorHeroModel::Star)
      .Field("Index", &BattleEditorHeroModel::Index)
      .Field("ShowInEditor", &BattleEditorHeroModel::ShowInEditor);
  types.Class<BattleHeroListModel>("Tools.BattleHeroListModel")
      .Field("HeroList", &BattleHeroListModel::HeroList)
      .Method("TryAddBattleEditorModel", &BattleHeroListModel::TryAddBattleEditorModel)
      .Method("AddOrReplaceHero", &BattleHeroListModel::AddOrReplaceHero);
  types.Class<SelfBattleHeroListModel, BattleHeroListModel>("Tools.SelfBattleHeroListModel");
  types.Class<EnmeyBattleHeroListModel, BattleHeroListModel>("Tools.EnmeyBattleHeroListModel");
  types.Class<UISKBattleHeroView, UISKBase>("Tools.UISKBattleHeroView")
      .Field("BattleHeroModel", &UISKBattleHeroView::BattleHeroModel)
      .Method("Bind", &UISKBattleHeroView::Bind);
  // Its members are the main screen's, and are described there.
  types.Class<UISKBattleEditor, UISKBase>("Tools.UISKBattleEditor")
      .Field("AutoRunDelay", &UISKBattleEditor::auto_run_delay);
}

}  // namespace dusk::tools
