#pragma once
// The skill editor's second mode, the battle editor: two sides of heroes from the editor's hero list, each entry
// with its position, star and level, handed to the battle scripts to start a test battle.

#include <array>
#include <vector>

#include "engine/core/routine.h"
#include "tools/skill_editor/ui_sk_base.h"
#include "tools/skill_editor/ui_sk_main.h"

namespace dusk::tools {

/// One hero of a side.
class BattleEditorHeroModel final : public Object {
 public:
  bool IsSelf = true;
  int Type = 0;
  int Level = 40;
  int Star = 3;
  /// The place in the side, 1 to 6.
  int Index = 1;
  /// The hero's label, name + "_" + type.
  std::string ShowInEditor;
};

/// The entries of one side, in the order in which they were added.
class BattleHeroListModel : public Object {
 public:
  /// Appends an entry at level 40 with 3 stars, whatever holds that place already.
  Ref<BattleEditorHeroModel> TryAddBattleEditorModel(int hero_type, const std::string& label, int index);
  /// Removes the first entry of the same place, and appends this one.
  void AddOrReplaceHero(const Ref<BattleEditorHeroModel>& entry);

  std::vector<Ref<BattleEditorHeroModel>> HeroList;

 protected:
  explicit BattleHeroListModel(bool is_self) : is_self_(is_self) {}

 private:
  bool is_self_;
};

class SelfBattleHeroListModel final : public BattleHeroListModel {
 public:
  SelfBattleHeroListModel() : BattleHeroListModel(true) {}
};

class EnmeyBattleHeroListModel final : public BattleHeroListModel {
 public:
  EnmeyBattleHeroListModel() : BattleHeroListModel(false) {}
};

/// What a run hands to the scripts: both sides, with each side's places raised by 10 (own) or 20 (enemy).
struct EditorBattleInput {
  std::vector<BattleEditorHeroModel> PveHeroList;

  /// {"PveHeroList": [{"IsSelf", "Type", "Level", "Star", "Index", "ShowInEditor"}, ...]}, in that order.
  std::string ToJson() const;
};

/// What an editor held only in memory as it left, for a later one to take up (`UISKMain::Keep`, `Resume`).
class SkillEditorWorkspace final : public Object {
 public:
  std::vector<Ref<HeroModel>> heroes;
  std::vector<Ref<BattleEditorHeroModel>> own_side;
  std::vector<Ref<BattleEditorHeroModel>> enemy_side;
  bool is_skill_editor = true;
  /// Places in the hero list and in the chosen hero's skills; none when -1.
  int hero = -1;
  int skill = -1;
};

/// The row of an entry: its label, its place, star and level to edit, and a button that removes it.
class UISKBattleHeroView final : public UISKBase {
 public:
  void Bind(const Ref<BattleEditorHeroModel>& entry);

  Ref<BattleEditorHeroModel> BattleHeroModel;
  /// Called with the row's own entry.
  Callback<void(const Ref<BattleEditorHeroModel>&)> on_remove;
};

/// The battle editor, the inner part of the main screen on its object: it reads the screen's hero list and selection,
/// and wires the context menu's "add to battle" part. The scripts reach its members through `UISKMain`.
class UISKBattleEditor final : public UISKBase {
 public:
  static constexpr std::string_view kDoAIKey = "DoAI";

  void LoadBattleHeroList();
  void AddToBattle(const Ref<BattleEditorHeroModel>& entry);
  /// Removes that very entry from its side.
  void RemoveBattleHero(const Ref<BattleEditorHeroModel>& entry);
  /// Fills each side with random heroes of the list, up to six places; nothing, logged, when none qualifies.
  void RandHeroes();
  /// Three of the selected hero on each side.
  void Review();
  /// Hands the sides, or the formation fetched from "@RemoteURIInput", to "EditorHBEntry.StartBattleFromCS".
  void DoBattle();
  /// GETs the address; a 2xx answer's body goes to `received`, anything else is logged as "Download Error:".
  Routine DownLoadFormation(std::string address, Callback<void(const std::string&)> received);
  /// Sends the types of the heroes that a battle can use to "EditorHBEntry.TestSimpleHeroLogic".
  void TestBattleLogic();
  bool DoAI() const { return do_ai_; }
  /// Stores 1 or 0 under "DoAI", and recolours "@DoAIBtn".
  void SetDoAI(bool on);

  /// The two sides, for as long as the screen is there.
  const Ref<SelfBattleHeroListModel> SelfBattleHeroListModel = New<tools::SelfBattleHeroListModel>();
  const Ref<EnmeyBattleHeroListModel> EnmeyBattleHeroListModel = New<tools::EnmeyBattleHeroListModel>();
  /// Seconds after the start at which a stored "DoAI" fills both sides and runs.
  float auto_run_delay = 3;

 protected:
  void Awake() override { Init(); }
  void Start() override;

 private:
  Routine AutoRun();
  void SetUpMenu(UISKMouseMenu& menu);
  void ShowDoAI();
  std::vector<UISKHeroView*> QualifiedHeroes() const;
  BattleHeroListModel& SideOf(const BattleEditorHeroModel& entry) const;
  /// The own side, then the enemy's.
  std::array<BattleHeroListModel*, 2> Sides() const;

  bool do_ai_ = false;
};

void DescribeBattleEditor(TypeRegistry& types);

/// Whether a hero can go into a test battle: its configuration is complete, and it is no special unit.
bool IsBattleHero(const UISKHeroView& hero);

}  // namespace dusk::tools
