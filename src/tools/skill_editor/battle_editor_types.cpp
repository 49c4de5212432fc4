/*
 * Registers the battle editor's classes under their "Tools." names, with the fields and methods
 * listed for each and the ranges allowed for places.
 */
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
      // A place in the side; a run raises it by 10 or 20.
      .Field("Index", &BattleEditorHeroModel::Index)
      .Within(Domain::Range(1, 6))
      .Field("ShowInEditor", &BattleEditorHeroModel::ShowInEditor);
  // Arguments are counted from 0, so 2 is `index`, after `hero_type` and `label`. Its range
  // matches that of the Index field above, and the two should change together.
  types.Class<BattleHeroListModel>("Tools.BattleHeroListModel")
      .Field("HeroList", &BattleHeroListModel::HeroList)
      .Method("TryAddBattleEditorModel", &BattleHeroListModel::TryAddBattleEditorModel)
      .Argument(2, "index", Domain::Range(1, 6))
      .Method("AddOrReplaceHero", &BattleHeroListModel::AddOrReplaceHero);
  // Both sides name BattleHeroListModel as their base, so the list and its two methods are
  // described once, there.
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
