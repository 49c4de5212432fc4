/*
 * Runs the skill editor's main screen, its list items and its right-click menu. Selection goes
 * down four levels, from hero to skill, trigger type and action type: choosing an item empties the
 * lists below it, remembers the item and fills the next list from its model. Changes go to the
 * model as well as to the list on screen, and removals rebuild the list from the model. The main
 * screen and the menu find each other through weak per-world instances that their Awake methods
 * set, so each use first asks whether the other is live. Keep and Resume carry the models and the
 * selected places over to a newly built screen.
 */
#include "tools/skill_editor/ui_sk_main.h"

#include <algorithm>

#include "app/base/logger.h"
#include "app/base/scene_object_util.h"
#include "engine/input/input.h"
#include "engine/scene/component_search.h"
#include "engine/scene/loop/world.h"
#include "engine/ui/controls/ui_controls.h"
#include "engine/ui/controls/ui_scroll.h"
#include "engine/ui/layer/ui_canvas.h"
#include "engine/ui/layer/ui_graphic.h"
#include "engine/ui/layer/ui_text.h"
#include "tools/skill_editor/action_views.h"
#include "tools/skill_editor/battle_editor.h"

namespace dusk::tools {
namespace {

using app::TessalLogger;

// Logged when an action is to be added, removed or pasted while no action type is selected.
constexpr std::string_view kNoActionType = "没有选中表现类型，请检查";

// Filled by the two Awake methods. The references are weak, so a screen that is gone reads as none
// instead of being kept alive from here.
struct Instances {
  Weak<UISKMain> main;
  Weak<UISKMouseMenu> menu;
};

Instances& Local() { return WorldLocal<Instances>(); }

void SetLabel(const Ref<SceneObject>& object, const std::string& text) {
  if (!object) return;
  if (const Ref<UiText> label = object->GetComponentInChildren<UiText>(true)) label->SetText(text);
}

/// The child "Text" of a plain list item, or its first text.
void SetChildText(SceneObject& item, const std::string& text) {
  // Only direct children are looked at. A child named "Text" without a text component does not end
  // the search, and when none fits SetLabel takes over.
  for (const Ref<Transform>& child : item.GetTransform().Children()) {
    if (child->GetSceneObject().Name() != "Text") continue;
    if (const Ref<UiText> label = child->GetComponent<UiText>()) return label->SetText(text);
  }
  SetLabel(Ref<SceneObject>(&item), text);
}

void OnClick(const Ref<SceneObject>& object, const Object& owner, std::function<void()> handler) {
  if (!object) return;
  if (const Ref<UiButton> button = object->GetComponent<UiButton>()) {
    // Unlike ListenClick, this adds a handler without dropping an earlier one. Calling it twice
    // for the same button would run the action twice for a click, so it belongs in code that runs
    // once or that removes the old handler first.
    button->on_click.Add(owner, [handler = std::move(handler)] { handler(); });
  }
}

template <class T>
void Unmark(const std::vector<Ref<T>>& items) {
  for (const Ref<T>& item : items) {
    if (item) item->SetSelected(false);
  }
}

}  // namespace

const Weak<UISKMain>& UISKMain::Instance() { return Local().main; }
const Weak<UISKMouseMenu>& UISKMouseMenu::Instance() { return Local().menu; }

void UISKMain::Awake() {
  Local().main = this;
  // SetShown looks names up in the control map, so the map must be loaded before the templates can
  // be hidden. Hidden templates stay in it and can still be copied.
  LoadControlMap();
  for (std::string_view name : {"@HeroItemTemp", "@SKillItemTemp", "@TriggerTypeItemTemp", "@ActionTypeItemTemp"}) {
    SetShown(name, false);
  }
  IsSkillEditor = true;
  SetEditorType(true);
}

void UISKMain::Start() {
  LoadHeroList();
  OnClick(LoadObject("@SwitchBtn"), *this, [this] {
    // The flag is switched here, as SetEditorType only changes what is shown; the menu reads the
    // flag to choose its entries.
    IsSkillEditor = !IsSkillEditor;
    SetEditorType(IsSkillEditor);
  });
  OnClick(LoadObject("@SaveBtn"), *this, [this] { Save(); });
}

UISKBattleEditor* UISKMain::BattleEditor() const { return GetComponent<UISKBattleEditor>().Get(); }

void UISKMain::Update() {
  // Checked on each update; PasteAction does nothing when no action is waiting to be pasted.
  if (Input::KeyWentDown("space")) PasteAction();
}

void UISKMain::SetEditorType(bool is_skill_editor) {
  SetLabel(LoadObject("@SwichBtnTxt"), is_skill_editor ? "技能编辑器" : "战斗编辑器");
  // The two lists of names are shown in opposition, so a control that belongs to one editor only
  // has to be in exactly one of them.
  for (std::string_view name : {"@SaveBtn", "@RandomBtn", "@ReviewBtn", "@SkillPart", "@TriggerTypePart",
                                "@ActionTypeListPart", "@ActionListPart"}) {
    SetShown(name, is_skill_editor);
  }
  for (std::string_view name : {"@RemoteURIInput", "@RunBtn", "@DoAIBtn", "@SelfHeroListPart", "@EnemeyHeroListPart"}) {
    SetShown(name, !is_skill_editor);
  }
}

void UISKMain::Empty(std::initializer_list<std::string_view> parents) {
  for (std::string_view parent : parents) {
    if (const Ref<SceneObject> list = LoadObject(parent)) app::TransformExtension::ClearChildren(list->GetTransform());
  }
}

Ref<SceneObject> UISKMain::MakeItem(std::string_view template_name, std::string_view parent) {
  const Ref<SceneObject> original = LoadObject(template_name);
  const Ref<SceneObject> list = LoadObject(parent);
  // Either name missing gives none, which LoadObject has already logged. Callers then stop, since
  // an item cannot be made.
  if (!original || !list) return {};
  return CopyTemplate(*original, Ref<Transform>(&list->GetTransform()));
}

void UISKMain::HideMenu() {
  if (UISKMouseMenu* menu = UISKMouseMenu::Instance().Live()) menu->HideMenu();
}

void UISKMain::LoadHeroList() {
  // Only the references to the views are dropped here. The objects of an earlier list have to be
  // emptied by the caller, as Resume does.
  _heroViewList.clear();
  SkillEditor* editor = SkillEditor::Instance().Live();
  if (!editor) return;
  for (const Ref<HeroModel>& hero : editor->HeroModelList()) {
    const Ref<SceneObject> item = MakeItem("@HeroItemTemp", "@HeroListlayout");
    // A missing template or list would fail for each further hero too, so the loop ends at the
    // first one.
    if (!item) return;
    const Ref<UISKHeroView> view = item->AddComponent<UISKHeroView>();
    view->Bind(hero, [this](UISKHeroView& clicked) { OnHeroSelected(clicked); });
    _heroViewList.push_back(view);
  }
}

void UISKMain::OnHeroSelected(UISKHeroView& item) {
  HideMenu();
  // The lists of all lower levels are emptied, as what they show belongs to the hero selected
  // before.
  Empty({"@SkillListLaytout", "@TriggerTypeListLayout", "@ActionTypeListLayout", "@ActionListLaytout"});
  _skillViewList.clear();
  selected_hero_view_ = &item;
  for (const Ref<SkillModel>& skill : item.HeroModel->SkillModelList) {
    const Ref<SceneObject> object = MakeItem("@SKillItemTemp", "@SkillListLaytout");
    if (!object) break;
    const Ref<UISKSkillView> view = object->AddComponent<UISKSkillView>();
    view->Bind(skill);
    // The view sits on the same object as the button whose click calls it. The skill view's own
    // Bind sets no click handler, so it is done here.
    OnClick(object, *view, [this, view = view.Get()] { OnSkillSelected(*view); });
    _skillViewList.push_back(view);
  }
  // This unmarks the clicked hero as well; UISKHeroView::Click marks it after this method returns.
  Unmark(_heroViewList);
}

void UISKMain::OnSkillSelected(UISKSkillView& item) {
  HideMenu();
  Empty({"@TriggerTypeListLayout", "@ActionTypeListLayout", "@ActionListLaytout"});
  _triggerTypeViewList.clear();
  selected_skill_view_ = &item;
  for (const Ref<TriggerTypeModel>& trigger : item.SkillModel->SkillTriggerModelList) AddTriggerItem(trigger);
  Unmark(_skillViewList);
  // Marked here, after the whole list was unmarked, so callers other than a click, such as Resume
  // or the removal of a trigger, need not do it themselves.
  item.SetSelected(true);
}

void UISKMain::AddTriggerItem(const Ref<TriggerTypeModel>& model) {
  const Ref<SceneObject> object = MakeItem("@TriggerTypeItemTemp", "@TriggerTypeListLayout");
  if (!object) return;
  const Ref<UISKTriggerTypeView> view = object->AddComponent<UISKTriggerTypeView>();
  view->Bind(model);
  _triggerTypeViewList.push_back(view);
}

void UISKMain::OnTriggerTypeSelected(UISKTriggerTypeView& item) {
  HideMenu();
  Empty({"@ActionTypeListLayout", "@ActionListLaytout"});
  _actionTypeViewList.clear();
  selected_trigger_type_view_ = &item;
  for (const Ref<ActionTypeModel>& type : item.TriggerTypeModel->ActionTypeModleList) AddActionTypeItem(type);
  // The chosen item is unmarked with the rest. Marking it again is left to the caller, both after
  // a click and after an action type was removed.
  Unmark(_triggerTypeViewList);
}

void UISKMain::AddActionTypeItem(const Ref<ActionTypeModel>& model) {
  const Ref<SceneObject> object = MakeItem("@ActionTypeItemTemp", "@ActionTypeListLayout");
  if (!object) return;
  const Ref<UISKActionTypeView> view = object->AddComponent<UISKActionTypeView>();
  view->Bind(model);
  _actionTypeViewList.push_back(view);
}

void UISKMain::OnActionTypeSelected(UISKActionTypeView& item) {
  Empty({"@ActionListLaytout"});
  // Must be set before the loop: BindActionModel takes the kind of each row from the selected
  // view, and would otherwise build the rows for the type selected before.
  selected_action_type_view_ = &item;
  for (const Ref<ActionBaseModel>& action : item.ActionTypeModel->ActionModelList) BindActionModel(action);
  Unmark(_actionTypeViewList);
  // Another kind's list is read from its top, not where the one before was left.
  if (const Ref<SceneObject> list = LoadObject("@ActionListLaytout")) {
    // The scroll component is on the list's parent, the window through which the list is seen.
    if (const Ref<Transform> window = list->GetTransform().Parent()) {
      if (const Ref<UiScroll> scroll = window->GetSceneObject().GetComponent<UiScroll>()) scroll->SetOffset({0, 0});
    }
  }
}

// Shows an action as a row of the selected type's list and returns it; for none it first makes a
// new action of that type. It does not touch the model's list, so callers that add an action must
// do that themselves. An action is returned even when its row cannot be made.
Ref<ActionBaseModel> UISKMain::BindActionModel(Ref<ActionBaseModel> action) {
  UISKActionTypeView* selected = SelectedActionTypeView();
  if (!selected) return action;
  const ActionType type = selected->ActionTypeModel->ActionType();
  const auto name = EnumNameOf(type);
  if (!name) return action;
  // The template is picked by the type's name: PlayMove uses "@AcionItemTemp_PlayMove".
  const Ref<SceneObject> object = MakeItem("@AcionItemTemp_" + std::string(*name), "@ActionListLaytout");
  if (!action) action = NewAction(type);
  if (!object || !action) return action;
  if (const Ref<UIActionViewBase> view = AddActionView(*object, type)) view->Bind(action);
  return action;
}

bool UISKMain::TryAddTriggerType(const TriggerTypeConfigItem& item) {
  UISKSkillView* skill = SelectedSkillView();
  if (!skill) return false;
  // AddTriggerType appends without a check, so this is where a second trigger of the same type is
  // kept out. RemoveTriggerType relies on that, as it takes the first of a type.
  if (skill->SkillModel->ExistSkillTriggerType(item.TriggerType)) {
    TessalLogger::LogError("已经存在相同的触发类型，请检查");
    return false;
  }
  const auto model = New<TriggerTypeModel>(item);
  skill->SkillModel->AddTriggerType(model);
  // The same model goes into the skill and into the new item, so what is later added under the
  // item ends up in the skill's text.
  AddTriggerItem(model);
  return true;
}

bool UISKMain::TryAddActionType(const ActionTypeConfigItem& item) {
  UISKTriggerTypeView* trigger = SelectedTriggerTypeView();
  if (!trigger) return false;
  // The same rule one level down: an action type may occur once in a trigger, though it may occur
  // in several triggers.
  if (trigger->TriggerTypeModel->ExistActionType(item.ActionType)) {
    TessalLogger::LogError("已经存在相同的表现类型，请检查！！");
    return false;
  }
  const auto model = New<ActionTypeModel>(item);
  trigger->TriggerTypeModel->AddAcionTypeModel(model);
  AddActionTypeItem(model);
  return true;
}

void UISKMain::TryAddAction() {
  UISKActionTypeView* type = SelectedActionTypeView();
  if (!type) return TessalLogger::LogError(kNoActionType);
  // With none given, BindActionModel makes the action and its row, and the result is then listed
  // in the model.
  type->ActionTypeModel->AddAction(BindActionModel(nullptr));
}

void UISKMain::RemoveAction(const Ref<ActionBaseModel>& action) {
  UISKActionTypeView* type = SelectedActionTypeView();
  if (!type) return TessalLogger::LogError(kNoActionType);
  type->ActionTypeModel->RemoveAction(action);
  // The rows are rebuilt from the model, which drops the removed one. The rebuild also unmarks the
  // type, so it is marked again afterwards.
  OnActionTypeSelected(*type);
  type->SetSelected(true);
}

void UISKMain::PasteAction() {
  if (!copyActionBaseModelTemp) return;
  UISKActionTypeView* type = SelectedActionTypeView();
  if (!type) return TessalLogger::LogError(kNoActionType);
  // A row and its fields fit one kind of action only. After a refusal the action stays waiting, so
  // another type can be selected and the paste tried again.
  if (type->ActionTypeModel->ActionType() != copyActionBaseModelTemp->ActionType) {
    return TessalLogger::LogError("类型不一样不能拷贝");
  }
  // The waiting object itself is listed, with no copy made here. Emptying the slot keeps a second
  // press of the key from listing the same object twice.
  const Ref<ActionBaseModel> pasted = std::exchange(copyActionBaseModelTemp, nullptr);
  BindActionModel(pasted);
  type->ActionTypeModel->AddAction(pasted);
}

void UISKMain::Save() {
  UISKHeroView* hero = SelectedHeroView();
  if (!hero) return TessalLogger::LogError("当前没有选中英雄");
  hero->HeroModel->SaveToDisk();
}

namespace {

template <class Model>
int PlaceOf(const std::vector<Ref<Model>>& models, const Ref<Model>& model) {
  const auto found = std::ranges::find(models, model);
  // Gives -1 for none or for a model that is not listed, and 2 for the third model. The test of
  // the model itself keeps none from matching an empty entry.
  return model && found != models.end() ? static_cast<int>(found - models.begin()) : -1;
}

template <class View>
View* At(const std::vector<Ref<View>>& views, int place) {
  // The counterpart of PlaceOf: -1, or a place beyond a list that has become shorter, gives none,
  // and the caller then selects nothing.
  return place >= 0 && place < static_cast<int>(views.size()) ? views[static_cast<size_t>(place)].Get() : nullptr;
}

}  // namespace

Ref<SkillEditorWorkspace> UISKMain::Keep() const {
  const Ref<SkillEditorWorkspace> kept = New<SkillEditorWorkspace>();
  // The workspace refers to the same hero models, so edits made to them but not written anywhere
  // are carried over.
  if (const SkillEditor* editor = SkillEditor::Instance().Live()) kept->heroes = editor->HeroModelList();
  // By their models: the lists are built anew, one item for each model in order.
  if (const UISKBattleEditor* battle = BattleEditor()) {
    kept->own_side = battle->SelfBattleHeroListModel->HeroList;
    kept->enemy_side = battle->EnmeyBattleHeroListModel->HeroList;
  }
  kept->is_skill_editor = IsSkillEditor;
  if (const UISKHeroView* hero = SelectedHeroView()) {
    kept->hero = PlaceOf(kept->heroes, hero->HeroModel);
    // A skill's place counts within the selected hero's list, so it is looked for only when there
    // is a hero. The selected trigger and action type are not recorded.
    if (const UISKSkillView* skill = SelectedSkillView())
      kept->skill = PlaceOf(hero->HeroModel->SkillModelList, skill->SkillModel);
  }
  return kept;
}

void UISKMain::Resume(const SkillEditorWorkspace& kept) {
  SkillEditor* editor = SkillEditor::Instance().Live();
  if (!editor) return;
  HideMenu();
  // Comes before LoadHeroList, which builds its items from the editor's list; the kept places are
  // only right for that same list in that same order.
  editor->TakeUpHeroModelList(kept.heroes);
  Empty({"@HeroListlayout", "@SkillListLaytout", "@TriggerTypeListLayout", "@ActionTypeListLayout",
         "@ActionListLaytout"});
  // The objects were just emptied out of the lists, so the references to their views go too.
  // LoadHeroList clears the hero views itself.
  _skillViewList.clear();
  _triggerTypeViewList.clear();
  _actionTypeViewList.clear();
  LoadHeroList();
  if (UISKBattleEditor* battle = BattleEditor()) {
    battle->SelfBattleHeroListModel->HeroList = kept.own_side;
    battle->EnmeyBattleHeroListModel->HeroList = kept.enemy_side;
    battle->LoadBattleHeroList();
  }
  IsSkillEditor = kept.is_skill_editor;
  SetEditorType(IsSkillEditor);
  // The hero comes first, because its click fills the skill views from which the next line takes
  // the kept skill. With a hero place of -1 nothing is clicked, the skill views stay empty and no
  // skill is selected either.
  if (UISKHeroView* hero = At(_heroViewList, kept.hero)) hero->Click();
  if (UISKSkillView* skill = At(_skillViewList, kept.skill)) OnSkillSelected(*skill);
}

std::string UISKMain::SelectedSkillText() const {
  const UISKSkillView* skill = SelectedSkillView();
  return skill ? skill->SkillModel->SerializeToString() : std::string();
}

void UISKListItem::SetSelected(bool selected) {
  // Remembered even when the item has nothing to colour.
  _isSelected = selected;
  const Ref<SceneObject> coloured = ColouredObject();
  if (!coloured) return;
  if (const Ref<UiGraphic> graphic = coloured->GetComponent<UiGraphic>()) {
    // Selection wins over completeness: a selected item gets the selected colour even if its
    // schedule is missing, and shows the missing colour again once it is unmarked.
    graphic->color = selected ? kSelectedColor : IsComplete() ? Color::White() : kMissingColor;
  }
}

void UISKHeroView::Bind(const Ref<tools::HeroModel>& hero, std::function<void(UISKHeroView&)> on_selected) {
  // Drops the handlers of an earlier Bind, so that an item bound again does not react to a click
  // twice.
  Unbind();
  HeroModel = hero;
  select_hero_call_back_ = std::move(on_selected);
  ListenClick(Ref<SceneObject>(&GetSceneObject()), [this] { Click(); });
  _heroType = CellOf(hero->HeroStarConfig(), "INT_TYPE");
  _heroName = CellOf(hero->HeroStarConfig(), "IGNORE_HERO_NAME");
  ShowInEditor = _heroName + "_" + _heroType;
  SetChildText(GetSceneObject(), ShowInEditor);
  GetSceneObject().SetActive(true);
  SetSelected(false);
}

void UISKHeroView::Click() {
  // The callback unmarks the whole hero list, this item included, so the item can only be marked
  // after it.
  if (select_hero_call_back_) select_hero_call_back_(*this);
  SetSelected(true);
}

void UISKSkillView::Bind(const Ref<tools::SkillModel>& skill) {
  SkillModel = skill;
  SetChildText(GetSceneObject(), skill->SKillType);
  GetSceneObject().SetActive(true);
  SetSelected(false);
}

void UISKTriggerTypeView::Bind(const Ref<tools::TriggerTypeModel>& trigger) {
  Unbind();
  GetSceneObject().SetActive(true);
  // Each copy maps its own subtree, so the same control names lead to this item's label and
  // buttons and not to those of its neighbours.
  LoadControlMap();
  TriggerTypeModel = trigger;
  SetLabel(LoadObject("@TriggerTypeItemInfoText"), trigger->Config.ShowInEditor);
  ListenClick(LoadObject("@TriggerTypeItemInfoBtn"), [this] {
    // The main screen unmarks the list first; marking this item before that call would be undone
    // by it.
    if (UISKMain* main = UISKMain::Instance().Live()) main->OnTriggerTypeSelected(*this);
    SetSelected(true);
  });
  ListenClick(LoadObject("@TriggerTypeItemRemoveBtn"), [this] {
    UISKMain* main = UISKMain::Instance().Live();
    UISKSkillView* skill = main ? main->SelectedSkillView() : nullptr;
    if (!skill) return;
    skill->SkillModel->RemoveTriggerType(TriggerTypeModel);
    // Rebuilds the trigger list, and this item is among the objects cleared, so it has to stay the
    // last step: nothing here may use the item's members afterwards.
    main->OnSkillSelected(*skill);
  });
  SetSelected(false);
}

void UISKActionTypeView::Bind(const Ref<tools::ActionTypeModel>& type) {
  Unbind();
  GetSceneObject().SetActive(true);
  LoadControlMap();
  ActionTypeModel = type;
  SetLabel(LoadObject("@ActionTypeInfoTxt"), type->Config.ShowInEditor);
  ListenClick(LoadObject("@ActionTypeInfoBtn"), [this] {
    if (UISKMain* main = UISKMain::Instance().Live()) main->OnActionTypeSelected(*this);
    SetSelected(true);
  });
  ListenClick(LoadObject("@ActionTypeItemRemoveBtn"), [this] {
    UISKMain* main = UISKMain::Instance().Live();
    UISKTriggerTypeView* trigger = main ? main->SelectedTriggerTypeView() : nullptr;
    if (!trigger) return;
    trigger->TriggerTypeModel->RemoveActionTypeModel(ActionTypeModel);
    // This item is cleared with the action type list. The line after it uses only the trigger's
    // view, which sits in a list that is not rebuilt here.
    main->OnTriggerTypeSelected(*trigger);
    trigger->SetSelected(true);
  });
  SetSelected(false);
}

namespace {

/// How far the menu must move, with y up, for it and what it holds (the add menu beside it too, shown or not) to lie
/// inside its parent: opened at a pointer near the right or lower edge of the window, it would run out of it.
Vector2 ShiftIntoView(UiRect& container) {
  const Ref<UiRect> parent = container.ParentRect();
  if (!parent) return {};
  const Rect frame = container.Frame();  // from the parent's upper left corner, y down
  // The farthest right and lower extent, measured from the container's upper left corner. It
  // starts at the container's own size and grows with direct children that reach beyond it.
  Vector2 reach = frame.Size();
  for (const Ref<Transform>& child : container.GetTransform().Children()) {
    if (const Ref<UiRect> rect = child->GetSceneObject().GetComponent<UiRect>())
      reach = glm::max(reach, rect->Frame().Max());
  }
  const Vector2 area = parent->Size();
  // Where the menu cannot fit, its upper left corner stays in view.
  const float right = std::max(-frame.x, std::min(0.0f, area.x - frame.x - reach.x));
  // With a parent 600 high, the menu at 500 and a reach of 200, the inner value is -100, so it
  // moves up by 100. With a reach of 700 that would be -600, but the limit of -500 stops it with
  // its upper edge at 0.
  const float down = std::max(-frame.y, std::min(0.0f, area.y - frame.y - reach.y));
  // The frame counts y downwards and the anchored position upwards, hence the changed sign.
  return {right, -down};
}

/// A sub-menu entry: its label, and a click that adds and closes the menu.
void BindAddEntry(Component& entry, const std::string& label, std::function<void(UISKMain&)> add) {
  SetChildText(entry.GetSceneObject(), label);
  entry.GetSceneObject().SetActive(true);
  // Bound again, the entry answers a click once, with what it shows now.
  if (const Ref<UiButton> button = entry.GetComponent<UiButton>()) button->on_click.Remove(entry);
  OnClick(Ref<SceneObject>(&entry.GetSceneObject()), entry, [add = std::move(add)] {
    if (UISKMain* main = UISKMain::Instance().Live()) add(*main);
    // Runs after the addition whatever its outcome, so the menu also closes when a type was
    // refused as already present.
    if (UISKMouseMenu* menu = UISKMouseMenu::Instance().Live()) menu->HideMenu();
  });
}

}  // namespace

void UISKAddTriggerTypeView::Bind(const tools::TriggerTypeConfigItem& item) {
  // The item is stored in the view because the handler reads it later, at the click, long after
  // this call has returned.
  TriggerTypeConfigItem = item;
  BindAddEntry(*this, item.ShowInEditor, [this](UISKMain& main) { main.TryAddTriggerType(TriggerTypeConfigItem); });
}

void UISKAddActionTypeView::Bind(const tools::ActionTypeConfigItem& item) {
  ActionTypeConfigItem = item;
  BindAddEntry(*this, item.ShowInEditor, [this](UISKMain& main) { main.TryAddActionType(ActionTypeConfigItem); });
}

void UISKMouseMenu::Awake() {
  Local().menu = this;
  LoadControlMap();
  // Possible only after the map is loaded. The map includes inactive objects, so these controls
  // are still found by name when the menu opens.
  for (std::string_view name : {"@MenuContainer", "@SubMenuLayout", "@SubMenuItemTemp"}) SetShown(name, false);
  OnClick(LoadObject("@AddTriggerTypeBtn"), *this, [this] { AddTriggerType(); });
  OnClick(LoadObject("@AddActionTypeBtn"), *this, [this] { AddActionType(); });
  OnClick(LoadObject("@AddActionBtn"), *this, [this] { AddAction(); });
}

void UISKMouseMenu::Update() {
  // Reacts to the release of the button, not to the press.
  if (!Input::KeyWentUp("mouse1")) return;
  // The schedule's text, while open, stands over the lists: a right click on it is none on the list beneath.
  UISKMain* main = UISKMain::Instance().Live();
  const Ref<SceneObject> text = main ? main->LoadObject("@LuaTextPanel") : nullptr;
  const std::optional<Ray> ray = PointerRay();
  if (text && text->ActiveInHierarchy() && ray && UiRect::Of(*text).IsHitBy(*ray)) return;
  ShowMenu();
}

void UISKMouseMenu::ShowMenu() {
  const Ref<SceneObject> container = LoadObject("@MenuContainer");
  if (!container) return;
  // The pointer as a point of the menu's own rectangle, whose centre the container is anchored to.
  if (const auto ray = PointerRay()) {
    if (const auto point = UiRect::Of(GetSceneObject()).LocalPoint(*ray)) {
      UiRect& rect = UiRect::Of(*container);
      // Placed at the pointer first, because ShiftIntoView measures the container's frame where it
      // now lies; the second call then applies the correction.
      rect.SetAnchoredPosition(*point);
      rect.SetAnchoredPosition(*point + ShiftIntoView(rect));
    }
  }
  container->SetActive(true);
  // An earlier opening may have left the sub-menu shown, so it is closed until one of the add
  // buttons fills it.
  SetShown("@SubMenuLayout", false);
  UISKMain* main = UISKMain::Instance().Live();
  // Outside the skill editor only the battle group entry is offered, whatever is still selected in
  // the hidden lists.
  if (!main || !main->IsSkillEditor) {
    SetShown("@AddToBattleGroup", true);
    for (std::string_view name : {"@AddActionBtn", "@AddActionTypeBtn", "@AddTriggerTypeBtn"}) SetShown(name, false);
    return;
  }
  SetShown("@AddToBattleGroup", false);
  // The deepest selection decides. With a skill and a trigger selected but no action type, the
  // menu offers to add an action type.
  const char* shown = main->SelectedActionTypeView()    ? "@AddActionBtn"
                      : main->SelectedTriggerTypeView() ? "@AddActionTypeBtn"
                      : main->SelectedSkillView()       ? "@AddTriggerTypeBtn"
                                                        : nullptr;
  for (std::string_view name : {"@AddActionBtn", "@AddActionTypeBtn", "@AddTriggerTypeBtn"}) {
    // The pointer is tested before the comparison, since a string view cannot be made from a null
    // one. With nothing selected all three buttons are hidden.
    SetShown(name, shown && name == shown);
  }
  if (!shown) {
    TessalLogger::LogError("请先选择一个技能，进行操作");
    // The container was already shown above, so it is hidden again instead of standing there
    // without an entry.
    HideMenu();
  }
}

std::optional<Ray> UISKMouseMenu::PointerRay() const {
  const Vector2 pointer = Input::PointerPosition();
  const auto canvases = GetComponentsInParent<UiCanvas>(true);
  if (canvases.empty()) return std::nullopt;
  // An interface drawn over the screen has its units in pixels, so no camera is looked through.
  const UiCanvas& canvas = *canvases.back();
  const SkillEditor* editor = SkillEditor::Instance().Live();
  // The editor's camera is used only for a canvas that is not an overlay, and only when there is
  // an editor with a camera. Otherwise the canvas turns the pointer into a ray itself.
  if (canvas.IsOverlay() || !editor || !editor->UICamera) return canvas.RayAt(pointer);
  return editor->UICamera->ScreenPointToRay(pointer);
}

void UISKMouseMenu::HideMenu() { SetShown("@MenuContainer", false); }

template <class View, class Item>
void UISKMouseMenu::FillSubMenu(const std::vector<Item>& items) {
  const Ref<SceneObject> original = LoadObject("@SubMenuItemTemp");
  const Ref<SceneObject> layout = LoadObject("@SubMenuLayout");
  if (!original || !layout) return;
  layout->SetActive(true);
  // The entries of the last filling go first, because the trigger types and the action types share
  // this one layout.
  app::TransformExtension::ClearChildren(layout->GetTransform());
  for (const Item& item : items) {
    // The view type decides what a click on the entry adds. Its Bind must accept the item type of
    // the list that is passed.
    CopyTemplate(*original, Ref<Transform>(&layout->GetTransform()))->AddComponent<View>()->Bind(item);
  }
}

void UISKMouseMenu::AddTriggerType() {
  if (SkillEditor* editor = SkillEditor::Instance().Live()) {
    // The menu stays open while the sub-menu is filled; it closes when one of the entries is
    // clicked.
    FillSubMenu<UISKAddTriggerTypeView>(editor->TriggerTypeConfigAsset.Configs);
  }
}

void UISKMouseMenu::AddActionType() {
  if (SkillEditor* editor = SkillEditor::Instance().Live()) {
    FillSubMenu<UISKAddActionTypeView>(editor->ActionTypeConfigAsset.Configs);
  }
}

void UISKMouseMenu::AddAction() {
  // An action needs no sub-menu, as its kind follows from the selected action type, so the menu
  // closes at once.
  HideMenu();
  if (UISKMain* main = UISKMain::Instance().Live()) main->TryAddAction();
}

}  // namespace dusk::tools
