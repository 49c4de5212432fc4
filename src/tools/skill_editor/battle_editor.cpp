/*
 * Collects heroes into two sides, shows them as editable rows and sends them to a Lua entry to
 * start a battle. The two side lists are the shared state: the context menu, the random filling
 * and the review put entries in, rows write edits straight into those entries, and a run sends
 * raised copies as JSON. Rows do not follow the lists by themselves, so whatever adds or removes
 * an entry calls LoadBattleHeroList afterwards. When a remote address is entered, a run skips the
 * sides and passes on the downloaded text instead.
 */
#include "tools/skill_editor/battle_editor.h"

#include "app/base/logger.h"
#include "app/base/scene_object_util.h"
#include "app/lua/lua_system.h"
#include "engine/core/maths/random.h"
#include "engine/core/text.h"
#include "engine/core/types/json.h"
#include "engine/scene/component_search.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/preferences.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/ui_controls.h"
#include "engine/ui/controls/ui_dropdown.h"
#include "engine/ui/controls/ui_input_field.h"
#include "engine/ui/layer/ui_graphic.h"
#include "engine/ui/layer/ui_text.h"
#include "engine/web/web_request.h"

namespace dusk::tools {
namespace {

constexpr std::string_view kEntry = "EditorHBEntry";
// The range messages below and the ranges in DescribeBattleEditor spell out 6 themselves, so they
// have to change together with this.
constexpr int kSidePlaces = 6;
const Color kOn{0, 1, 0, 1};

// Without a Lua system the call is dropped silently, and the caller is not told.
template <class... Args>
void CallEntry(std::string_view function, const Args&... arguments) {
  if (const auto lua = Facade<app::ILuaSystem>::That()) lua->CallLuaFunction(kEntry, function, arguments...);
}

/// Shows `value` in the field and hands each later change that is a whole number (from 1 to 6 when `out_of_range`
/// is given) to `store`; anything else is logged and kept out.
void BindNumber(const Ref<UiInputField>& field, UISKBase& owner, int value, Callback<void(int)> store,
                std::string_view out_of_range, std::string_view not_number) {
  if (!field) return;
  field->SetTextWithoutNotify(std::to_string(value));
  // The messages are copied into the listener as strings, because it outlives this call and a view
  // could point at text that is gone by then.
  owner.Listen(*field, field->on_value_changed,
               [store = std::move(store), out_of_range = std::string(out_of_range),
                not_number = std::string(not_number)](const std::string& text) {
                 const std::optional<int32_t> number = ParseInt(text);
                 if (!number) return app::TessalLogger::LogError(not_number);
                 // An empty `out_of_range` switches the limit off, so a level of 900 is stored.
                 // With it set, typing 7 is logged and the model keeps the last accepted number.
                 if (!out_of_range.empty() && (*number < 1 || *number > kSidePlaces))
                   return app::TessalLogger::LogError(out_of_range);
                 store(*number);
               });
}

// Type text that is not a number becomes 0 instead of failing.
int HeroTypeOf(const UISKHeroView& hero) { return ParseInt(hero._heroType).value_or(0); }

}  // namespace

// The model is tested for null before its configuration is asked for, so the order of the
// conditions matters. The upper limit is inclusive: 20000 passes and 20001 does not, while 10114
// is left out although it lies below the limit.
bool IsBattleHero(const UISKHeroView& hero) {
  const int type = HeroTypeOf(hero);
  return hero.HeroModel && hero.HeroModel->IsConfigOK() && type <= 20000 && type != 10114;
}

Ref<BattleEditorHeroModel> BattleHeroListModel::TryAddBattleEditorModel(int hero_type, const std::string& label,
                                                                        int index) {
  const Ref<BattleEditorHeroModel> entry = New<BattleEditorHeroModel>();
  // The side comes from the list, not from the caller, so the entry always agrees with what SideOf
  // later reads from it.
  entry->IsSelf = is_self_;
  entry->Type = hero_type;
  entry->ShowInEditor = label;
  entry->Index = index;
  HeroList.push_back(entry);
  return entry;
}

void BattleHeroListModel::AddOrReplaceHero(const Ref<BattleEditorHeroModel>& entry) {
  // A missing entry in the list would break every later row and run.
  if (!entry) throw BadValue("an entry", Value(entry));
  // The new entry goes to the end instead of into the gap: with places 1, 2, 3 held, a new 2
  // leaves the order 1, 3, 2.
  const auto taken = std::ranges::find_if(HeroList, [&](const auto& held) { return held->Index == entry->Index; });
  if (taken != HeroList.end()) HeroList.erase(taken);
  HeroList.push_back(entry);
}

std::string EditorBattleInput::ToJson() const {
  std::vector<Value> heroes;
  for (const BattleEditorHeroModel& hero : PveHeroList) {
    // The keys are written out by hand, so a field added to the model reaches the scripts only
    // once it is added here too.
    heroes.emplace_back(Table::Map({{"IsSelf", hero.IsSelf},
                                    {"Type", hero.Type},
                                    {"Level", hero.Level},
                                    {"Star", hero.Star},
                                    {"Index", hero.Index},
                                    {"ShowInEditor", hero.ShowInEditor}}));
  }
  return WriteJson(Table::Map({{"PveHeroList", Table::List(std::move(heroes))}}));
}

void UISKBattleHeroView::Bind(const Ref<BattleEditorHeroModel>& entry) {
  // A binding before this one would go on writing into its own entry.
  Unbind();
  BattleHeroModel = entry;
  if (const auto label = LoadControl<UiText>("@HeroTypeText")) label->SetText(entry->ShowInEditor);
  // The listeners hold the entry itself, the one in the side's list, so an edit counts for the
  // next run without a reload.
  BindNumber(
      LoadControl<UiInputField>("@HeroIndexInput"), *this, entry->Index, [entry](int value) { entry->Index = value; },
      "输入的数字必须在1~6之间", "必须输入整数");
  BindNumber(
      LoadControl<UiInputField>("@StartInput"), *this, entry->Star, [entry](int value) { entry->Star = value; }, "",
      "必须输入整数");
  BindNumber(
      LoadControl<UiInputField>("@LevelInput"), *this, entry->Level, [entry](int value) { entry->Level = value; }, "",
      "必须输入整数");
  // The entry is read at the click, and a row whose `on_remove` is not set ignores the button.
  ListenClick(LoadObject("@RemoveHeroBtn"), [this] {
    if (on_remove) on_remove(BattleHeroModel);
  });
}

void UISKBattleEditor::SetDoAI(bool on) {
  do_ai_ = on;
  Preferences::SetInt(std::string(kDoAIKey), on ? 1 : 0);
  ShowDoAI();
}

void UISKBattleEditor::ShowDoAI() {
  // Whatever graphic the button is drawn with: a picture or a plain shape.
  if (const auto image = LoadControl<UiGraphic>("@DoAIBtn")) image->color = DoAI() ? kOn : Color::White();
}

void UISKBattleEditor::Start() {
  // Any stored number other than 1 counts as off.
  do_ai_ = Preferences::GetInt(std::string(kDoAIKey)) == 1;
  ShowDoAI();
  // A button that the screen does not have is skipped, and the others still work.
  const auto on = [this](std::string_view button, Callback<void()> action) {
    if (const auto found = LoadControl<UiButton>(button)) found->on_click.Add(*this, std::move(action));
  };
  on("@RunBtn", [this] { DoBattle(); });
  on("@DoAIBtn", [this] { SetDoAI(!DoAI()); });
  on("@RandomBtn", [this] { RandHeroes(); });
  on("@ReviewBtn", [this] { Review(); });
  on("@TestBattleLogic", [this] { TestBattleLogic(); });
  // A menu whose instance is not set by now is left unwired by this call.
  if (const Weak<UISKMouseMenu>& menu = UISKMouseMenu::Instance()) SetUpMenu(*menu);
  StartRoutine(AutoRun());
}

void UISKBattleEditor::SetUpMenu(UISKMouseMenu& menu) {
  // A list that is already filled is kept. The dropdown's position is cast directly to SideType
  // and the number in each Side is not read here, so the order of the list must follow the enum
  // values: choosing the second label, position 1, stores the SideType of value 1.
  if (menu.SideList.empty()) menu.SideList = {{0, "己方"}, {1, "敌方"}};
  if (const auto sides = menu.LoadControl<UiDropdown>("@SideDropDown")) {
    std::vector<std::string> names;
    for (const UISKMouseMenu::Side& side : menu.SideList) names.push_back(side.ShowInEditor);
    sides->ClearOptions();
    sides->AddOptions(names);
    sides->SetValueWithoutNotify(static_cast<int>(menu._sideType));
    sides->on_value_changed.Add(*this,
                                [&menu](int chosen) { menu._sideType = static_cast<UISKMouseMenu::SideType>(chosen); });
  }
  BindNumber(
      menu.LoadControl<UiInputField>("@IndexInput"), *this, menu._teamIndex,
      [&menu](int value) { menu._teamIndex = value; }, "输入的编号必须在1~6之间", "请输入整数");
  BindNumber(
      menu.LoadControl<UiInputField>("@StarInput"), *this, menu._star, [&menu](int value) { menu._star = value; }, "",
      "请输入整数");
  BindNumber(
      menu.LoadControl<UiInputField>("@LevelInput"), *this, menu._level, [&menu](int value) { menu._level = value; },
      "", "请输入整数");
  if (const auto add = menu.LoadControl<UiButton>("@AddToBattleBtn"))
    add->on_click.Add(*this, [&menu] { menu.AddToBattle(); });
}

Routine UISKBattleEditor::AutoRun() {
  // The delay is read once, so changing it during the wait has no effect on this run.
  const float until = Time::Now() + auto_run_delay;
  while (Time::Now() < until) co_yield {};
  // The switch is checked after the wait, so turning it off during the delay still cancels the
  // run.
  if (!DoAI()) co_return;
  // The sides have to be filled before the run reads them. If an address is entered, DoBattle
  // still fetches that formation instead of sending these heroes.
  RandHeroes();
  DoBattle();
}

void UISKMouseMenu::AddToBattle() {
  // The menu closes first, so it also goes away when there is no hero or battle editor and nothing
  // is added.
  HideMenu();
  const Weak<UISKMain>& main = UISKMain::Instance();
  UISKHeroView* hero = main ? main->SelectedHeroView() : nullptr;
  UISKBattleEditor* battle = main ? main->BattleEditor() : nullptr;
  if (!hero || !battle) return;
  const Ref<BattleEditorHeroModel> entry = New<BattleEditorHeroModel>();
  entry->IsSelf = _sideType == SideType::Self;
  entry->Type = HeroTypeOf(*hero);
  entry->Index = _teamIndex;
  entry->Level = _level;
  entry->Star = _star;
  entry->ShowInEditor = hero->ShowInEditor;
  battle->AddToBattle(entry);
}

std::array<BattleHeroListModel*, 2> UISKBattleEditor::Sides() const {
  return {SelfBattleHeroListModel.Get(), EnmeyBattleHeroListModel.Get()};
}

// The flag alone decides the list. Changing IsSelf on an entry already in a list would make
// RemoveBattleHero search the wrong side and leave the entry where it is.
BattleHeroListModel& UISKBattleEditor::SideOf(const BattleEditorHeroModel& entry) const {
  if (entry.IsSelf) return *SelfBattleHeroListModel;
  return *EnmeyBattleHeroListModel;
}

void UISKBattleEditor::AddToBattle(const Ref<BattleEditorHeroModel>& entry) {
  SideOf(*entry).AddOrReplaceHero(entry);
  LoadBattleHeroList();
}

void UISKBattleEditor::RemoveBattleHero(const Ref<BattleEditorHeroModel>& entry) {
  std::vector<Ref<BattleEditorHeroModel>>& list = SideOf(*entry).HeroList;
  const auto found = std::ranges::find(list, entry);
  if (found == list.end()) return;
  list.erase(found);
  LoadBattleHeroList();
}

// Rebuilds all rows from the lists. Both layouts are emptied before the template is checked, so a
// missing "@BattleHeroItem" leaves them empty rather than showing outdated rows.
void UISKBattleEditor::LoadBattleHeroList() {
  const Ref<SceneObject> row = LoadObject("@BattleHeroItem");
  for (const char* layout : {"@SelfHeroLayout", "@EnemyHeroLayout"}) {
    if (const Ref<SceneObject> parent = LoadObject(layout))
      app::TransformExtension::ClearChildren(parent->GetTransform());
  }
  if (!row) return;
  const auto fill = [&](const BattleHeroListModel& side, const char* layout) {
    const Ref<SceneObject> parent = LoadObject(layout);
    if (!parent) return;
    for (const Ref<BattleEditorHeroModel>& entry : side.HeroList) {
      const Ref<SceneObject> made = CopyTemplate(*row, &parent->GetTransform());
      const Ref<UISKBattleHeroView> view = made->AddComponent<UISKBattleHeroView>();
      view->Init();
      view->on_remove = [this](const Ref<BattleEditorHeroModel>& removed) { RemoveBattleHero(removed); };
      view->Bind(entry);
    }
  };
  fill(*SelfBattleHeroListModel, "@SelfHeroLayout");
  fill(*EnmeyBattleHeroListModel, "@EnemyHeroLayout");
}

// The pointers do not own the heroes and are valid only while the main screen's list holds them,
// so use the result at once and do not store it. It is empty when there is no main screen.
std::vector<UISKHeroView*> UISKBattleEditor::QualifiedHeroes() const {
  std::vector<UISKHeroView*> heroes;
  if (const Weak<UISKMain>& main = UISKMain::Instance()) {
    for (const Ref<UISKHeroView>& hero : main->_heroViewList) {
      if (hero && IsBattleHero(*hero)) heroes.push_back(hero.Get());
    }
  }
  return heroes;
}

void UISKBattleEditor::RandHeroes() {
  // Drawing only among the heroes that qualify gives each of them the same chance, as drawing again would.
  const std::vector<UISKHeroView*> heroes = QualifiedHeroes();
  if (heroes.empty()) {
    app::TessalLogger::LogError("No hero of the list can go into a battle");
  } else {
    for (BattleHeroListModel* side : Sides()) {
      for (int count = static_cast<int>(side->HeroList.size());; ++count) {
        const UISKHeroView& hero = *heroes[static_cast<size_t>(Random::Range(0, static_cast<int>(heroes.size())))];
        side->TryAddBattleEditorModel(HeroTypeOf(hero), hero.ShowInEditor, count + 1);
        if (count >= kSidePlaces - 1) break;
      }
    }
  }
  // This also happens when no hero qualified: the screen still switches to the battle editor and
  // the rows are redrawn.
  if (const Weak<UISKMain>& main = UISKMain::Instance()) {
    main->IsSkillEditor = false;
    main->SetEditorType(false);
  }
  LoadBattleHeroList();
}

void UISKBattleEditor::Review() {
  const Weak<UISKMain>& main = UISKMain::Instance();
  UISKHeroView* hero = main ? main->SelectedHeroView() : nullptr;
  // Without a selection the method ends before the mode switch, so the screen and the sides stay
  // as they were.
  if (!hero) return app::TessalLogger::LogError("当前没有选中英雄");
  main->IsSkillEditor = false;
  main->SetEditorType(false);
  // The same hero is appended to both sides at places 1 to 3, behind whatever entries they already
  // hold.
  for (BattleHeroListModel* side : Sides()) {
    for (int index = 1; index <= 3; ++index)
      side->TryAddBattleEditorModel(HeroTypeOf(*hero), hero->ShowInEditor, index);
  }
  LoadBattleHeroList();
}

void UISKBattleEditor::DoBattle() {
  const auto address = LoadControl<UiInputField>("@RemoteURIInput");
  if (address && !address->Text().empty()) {
    // The answer is passed on unparsed, with true as the last argument where the local sides below
    // send false. The callback captures nothing, so it does not matter that it runs long after
    // this method has returned.
    StartRoutine(DownLoadFormation(address->Text(),
                                   [](const std::string& text) { CallEntry("StartBattleFromCS", text, true); }));
    return;
  }
  // Copies carry the raised places, so that the sides keep their own and a second run sends the same.
  EditorBattleInput input;
  for (const BattleHeroListModel* side : Sides()) {
    // The offsets keep the two sides apart in one list: own place 3 is sent as 13, the enemy's
    // place 3 as 23.
    const int raise = side == SelfBattleHeroListModel.Get() ? 10 : 20;
    for (const Ref<BattleEditorHeroModel>& entry : side->HeroList) {
      BattleEditorHeroModel copy = *entry;
      copy.Index += raise;
      input.PveHeroList.push_back(std::move(copy));
    }
  }
  CallEntry("StartBattleFromCS", input.ToJson(), false);
}

// The address and the callback are taken by value because the routine is suspended during the
// request, when references to the caller's arguments could already be dangling.
Routine UISKBattleEditor::DownLoadFormation(std::string address, Callback<void(const std::string&)> received) {
  const Ref<WebRequest> request = WebRequest::Send({.url = address, .timeout = 15});
  co_yield request;
  const HttpResponse& response = request->Response();
  // A protocol error still brought an answer, so it goes on to the status check, which logs the
  // code, as in "Download Error:404". Other failures are logged with the error text instead.
  const bool transported = response.result == HttpResult::Success || response.result == HttpResult::ProtocolError;
  // The developer waits on it, so it is logged whether or not the game logs its information lines.
  if (!transported) co_return app::TessalLogger::Log("Download Error:" + response.error, true);
  if (response.status < 200 || response.status > 299) {
    co_return app::TessalLogger::Log("Download Error:" + std::to_string(response.status), true);
  }
  received(response.body);
}

// The types keep the order of the hero list, and the call is made with an empty list when no hero
// qualifies.
void UISKBattleEditor::TestBattleLogic() {
  std::vector<Value> types;
  for (const UISKHeroView* hero : QualifiedHeroes()) types.emplace_back(HeroTypeOf(*hero));
  CallEntry("TestSimpleHeroLogic", Table::List(std::move(types)));
}

}  // namespace dusk::tools
