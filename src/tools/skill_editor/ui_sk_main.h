#pragma once
// The skill editor's screen: lists of heroes, their skills, each skill's triggers and each trigger's action types,
// the editors of the chosen action type's actions, and the context menu that adds to them.

#include <functional>

#include "tools/skill_editor/skill_editor.h"
#include "tools/skill_editor/ui_sk_base.h"

namespace dusk::tools {

class UISKHeroView;
class UISKSkillView;
class UISKTriggerTypeView;
class UISKActionTypeView;
class UISKBattleEditor;

/// Colours of list items: chosen, and unchosen with a schedule that is there or missing.
inline constexpr Color kSelectedColor{0.45f, 0.85f, 0.45f, 1};
inline constexpr Color kMissingColor{0.9f, 0.35f, 0.35f, 1};

/// Skill-editor mode: a hero, then one of its skills, one of its triggers and one of their action types is chosen,
/// and that action type's actions are edited in place. Nothing is stored: the schedule's text is there to be copied.
class SkillEditorWorkspace;

class UISKMain final : public UISKBase {
 public:
  static const Weak<UISKMain>& Instance();

  /// An item that a rebuild of its list has taken off the screen is no selection.
  UISKHeroView* SelectedHeroView() const { return OnScreen(selected_hero_view_); }
  UISKSkillView* SelectedSkillView() const { return OnScreen(selected_skill_view_); }
  UISKTriggerTypeView* SelectedTriggerTypeView() const { return OnScreen(selected_trigger_type_view_); }
  UISKActionTypeView* SelectedActionTypeView() const { return OnScreen(selected_action_type_view_); }

  void SetEditorType(bool is_skill_editor);
  void LoadHeroList();
  void OnHeroSelected(UISKHeroView& item);
  void OnSkillSelected(UISKSkillView& item);
  void OnTriggerTypeSelected(UISKTriggerTypeView& item);
  void OnActionTypeSelected(UISKActionTypeView& item);
  bool TryAddTriggerType(const TriggerTypeConfigItem& item);
  bool TryAddActionType(const ActionTypeConfigItem& item);
  void TryAddAction();
  /// Shows an action in a new editor of the action list; none makes a new action of the chosen action type.
  Ref<ActionBaseModel> BindActionModel(Ref<ActionBaseModel> action);
  void RemoveAction(const Ref<ActionBaseModel>& action);
  void CopyActionModel(const Ref<ActionBaseModel>& action) { copyActionBaseModelTemp = action; }
  /// Pastes the copied action into the chosen action type, as the space key does.
  void PasteAction();
  void Save();
  /// What exists only in memory: the heroes as edited, the two sides, the mode and the chosen hero and skill.
  Ref<SkillEditorWorkspace> Keep() const;
  /// Takes up what an earlier screen kept, in place of what this one read: it stands as that one was left.
  void Resume(const SkillEditorWorkspace& kept);
  /// The schedule's text of the chosen skill; empty without one.
  std::string SelectedSkillText() const;
  /// The battle-editor mode: the component beside this one that holds the two sides and the auto-run setting, or
  /// none when the screen has no such mode.
  UISKBattleEditor* BattleEditor() const;

  std::vector<Ref<UISKHeroView>> _heroViewList;
  std::vector<Ref<UISKSkillView>> _skillViewList;
  std::vector<Ref<UISKTriggerTypeView>> _triggerTypeViewList;
  std::vector<Ref<UISKActionTypeView>> _actionTypeViewList;
  bool IsSkillEditor = true;
  Ref<ActionBaseModel> copyActionBaseModelTemp;
  /// Kept for the scripts; the editor reads neither.
  bool _clickKeyCtrl = false;
  bool _clickKeyV = false;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  template <class T>
  static T* OnScreen(const Weak<T>& item) {
    T* live = item.Live();
    return live && live->GetTransform().Parent() ? live : nullptr;
  }
  /// Destroys the children of the named list parents.
  void Empty(std::initializer_list<std::string_view> parents);
  Ref<SceneObject> MakeItem(std::string_view template_name, std::string_view parent);
  void AddTriggerItem(const Ref<TriggerTypeModel>& model);
  void AddActionTypeItem(const Ref<ActionTypeModel>& model);
  void HideMenu();

  Weak<UISKHeroView> selected_hero_view_;
  Weak<UISKSkillView> selected_skill_view_;
  Weak<UISKTriggerTypeView> selected_trigger_type_view_;
  Weak<UISKActionTypeView> selected_action_type_view_;
};

/// The look of a list item: green while chosen, otherwise white, or red when a schedule is missing.
class UISKListItem : public UISKBase {
 public:
  bool IsSelected() const { return _isSelected; }
  void SetSelected(bool selected);

  bool _isSelected = false;

 protected:
  virtual bool IsComplete() const { return true; }
  /// The graphic that shows the colour: its own by default.
  virtual Ref<SceneObject> ColouredObject() { return Ref<SceneObject>(&GetSceneObject()); }
};

class UISKHeroView final : public UISKListItem {
 public:
  void Bind(const Ref<tools::HeroModel>& hero, std::function<void(UISKHeroView&)> on_selected);
  void Click();

  Ref<tools::HeroModel> HeroModel;
  std::string _heroType;
  std::string _heroName;
  std::string ShowInEditor;

 protected:
  bool IsComplete() const override { return !HeroModel || HeroModel->IsConfigOK(); }

 private:
  std::function<void(UISKHeroView&)> select_hero_call_back_;
};

class UISKSkillView final : public UISKListItem {
 public:
  void Bind(const Ref<tools::SkillModel>& skill);

  Ref<tools::SkillModel> SkillModel;

 protected:
  bool IsComplete() const override { return !SkillModel || SkillModel->IsConfigOK(); }
};

class UISKTriggerTypeView final : public UISKListItem {
 public:
  void Bind(const Ref<tools::TriggerTypeModel>& trigger);

  Ref<tools::TriggerTypeModel> TriggerTypeModel;

 protected:
  Ref<SceneObject> ColouredObject() override { return LoadObject("@TriggerTypeItemInfoBtn"); }
};

class UISKActionTypeView final : public UISKListItem {
 public:
  void Bind(const Ref<tools::ActionTypeModel>& type);

  Ref<tools::ActionTypeModel> ActionTypeModel;

 protected:
  Ref<SceneObject> ColouredObject() override { return LoadObject("@ActionTypeInfoBtn"); }
};

class UISKAddTriggerTypeView final : public Component {
 public:
  void Bind(const tools::TriggerTypeConfigItem& item);

  tools::TriggerTypeConfigItem TriggerTypeConfigItem;
};

class UISKAddActionTypeView final : public Component {
 public:
  void Bind(const tools::ActionTypeConfigItem& item);

  tools::ActionTypeConfigItem ActionTypeConfigItem;
};

/// The right-click menu: in skill-editor mode it offers to add what the chosen level lacks.
class UISKMouseMenu final : public UISKBase {
 public:
  enum class SideType { Self = 0, Enemy = 1 };
  struct Side {
    int Index = 0;
    std::string ShowInEditor;
  };

  static const Weak<UISKMouseMenu>& Instance();

  /// At the pointer, moved in as far as it takes to stay inside the screen.
  void ShowMenu();
  void HideMenu();
  void AddTriggerType();
  void AddActionType();
  void AddAction();
  /// Puts the selected hero into the battle, on the chosen side and place, with the chosen star and level.
  void AddToBattle();

  std::vector<Side> SideList;
  SideType _sideType = SideType::Self;
  int _star = 1;
  int _level = 1;
  bool _isSelf = true;
  int _teamIndex = 1;

 protected:
  void Awake() override;
  void Update() override;

 private:
  /// Empties the add menu and gives it an entry for each option.
  template <class View, class Item>
  void FillSubMenu(const std::vector<Item>& items);
  /// Through the pointer, as the editor's interface camera sees it when the menu lies in the world.
  std::optional<Ray> PointerRay() const;
};

}  // namespace dusk::tools
