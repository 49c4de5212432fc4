/*
 * Runs the simulator's screens: edits in the fields are clamped, written back and stored in troops
 * and random settings that the panels share by pointer. A panel must be given its troop or
 * settings through `Init` before its handlers run, because they write straight through that
 * pointer. One battle goes either to the scripts or to the battle-test server, whose answer is
 * saved, replayed and counted. A batch is driven frame by frame: `PanelBatchInit::Update` calls
 * `ServerBatchBattle::Update`, which keeps a limited number of requests open and writes one report
 * when the last is answered. `SimulatorMain::Start` loads the design tables that the lookups need.
 */
#include "battle/simulator/simulator_screens.h"

#include <algorithm>

#include "app/base/file_utils.h"
#include "app/base/logger.h"
#include "app/lua/lua_system.h"
#include "app/pool/spawner.h"
#include "app/scene/scene_containers.h"
#include "battle/replay/replay_battle_controller.h"
#include "battle/replay/replay_hero.h"
#include "engine/container/container.h"
#include "engine/core/system/clock.h"
#include "engine/core/text.h"
#include "engine/core/types/json.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/ui_controls.h"
#include "engine/ui/controls/ui_dropdown.h"
#include "engine/ui/controls/ui_input_field.h"
#include "engine/ui/layer/ui_graphic.h"
#include "engine/ui/layer/ui_text.h"

namespace dusk::battle::simulator {
namespace {

using app::TessalLogger;
using replay::ReplayBattleController;
using replay::ReplayHero;

constexpr Color kSelectedTab{0, 1, 0, 1};
constexpr Color kOtherTab{0.5f, 0.5f, 0.5f, 1};

// A field that is gone, empty or not an integer reads as 0, which the callers' clamps then lift to
// their lowest value.
int32_t Number(const Weak<UiInputField>& field) {
  const Ref<UiInputField> live = field.Live();
  return live ? CellInt(Trim(live->Text())) : 0;
}

// For callers that must tell an empty field from a typed 0, which `Number` can't.
std::string TextOf(const Weak<UiInputField>& field) {
  const Ref<UiInputField> live = field.Live();
  return live ? live->Text() : std::string();
}

// Writes without raising the field's events, so that a handler may put its corrected number back
// into the field that called it.
void Show(const Weak<UiInputField>& field, const std::string& text) {
  if (const Ref<UiInputField> live = field.Live()) live->SetTextWithoutNotify(text);
}

void Show(const Weak<UiInputField>& field, int64_t number) { Show(field, std::to_string(number)); }

void Show(const Weak<UiText>& label, const std::string& text) {
  if (const Ref<UiText> live = label.Live()) live->SetText(text);
}

void SetActive(const Weak<SceneObject>& object, bool active) {
  if (const Ref<SceneObject> live = object.Live()) live->SetActive(active);
}

// Switches the object a component sits on. For a `Weak<SceneObject>` the plain overload above is
// chosen, since a non-template wins over an equally good template.
template <class T>
void SetActive(const Weak<T>& component, bool active) {
  if (const Ref<T> live = component.Live()) live->GetSceneObject().SetActive(active);
}

// The owner is registered together with the handler because most handlers capture the owner's
// `this`. A button that the layout never set is skipped.
void OnClick(const Component& owner, const Weak<UiButton>& button, Action handler) {
  if (const Ref<UiButton> live = button.Live()) live->on_click.Add(owner, std::move(handler));
}

void OnEndEdit(const Component& owner, const Weak<UiInputField>& field, Callback<void(const std::string&)> handler) {
  if (const Ref<UiInputField> live = field.Live()) live->on_end_edit.Add(owner, std::move(handler));
}

void OnToggle(const Component& owner, const Weak<UiToggle>& toggle, Callback<void(bool)> handler) {
  if (const Ref<UiToggle> live = toggle.Live()) live->on_value_changed.Add(owner, std::move(handler));
}

// Silent, so that showing a stored setting doesn't run the handler that stores it.
void SetToggle(const Weak<UiToggle>& toggle, bool on) {
  if (const Ref<UiToggle> live = toggle.Live()) live->SetIsOnSilently(on);
}

void CallScripts(std::string_view function, std::span<const Value> arguments) {
  const Ref<app::ILuaSystem> lua = Facade<app::ILuaSystem>::That();
  if (!lua) return TessalLogger::LogError(Format("The simulator cannot call {0}: there is no Lua host", function));
  lua->CallWithValues("", function, arguments);
}

/// The cell of a row; empty without the row or the column.
std::string CellOf(const ConfigRow* row, std::string_view column) {
  // Accepting a null row lets callers read several cells without a test; an empty cell then
  // becomes 0 in `CellInt`.
  if (!row) return {};
  const auto found = row->find(column);
  return found == row->end() ? std::string() : found->second;
}

/// Shows `name` as the caption of the unit kinds, and chooses the option of that text, or the first when none has it;
/// the caption is then empty.
void ShowUnitKind(UiDropdown& kinds, const std::string& name) {
  const auto found = std::ranges::find(SimulatorHelper::UnitTypeList, name);
  kinds.SetValueWithoutNotify(found == SimulatorHelper::UnitTypeList.end()
                                  ? 0
                                  : static_cast<int>(found - SimulatorHelper::UnitTypeList.begin()));
  // Written after the option is chosen, so that the caption ends up as `name` whatever the choice
  // did to it.
  Show(kinds.caption_text, name);
}

/// The battle-test server's answer as an object; none when it is empty, no JSON, or a list or a single value.
Table AnswerObject(const std::string& text) {
  if (text.empty()) return {};
  try {
    const Value answer = ParseJson(text);
    const Table* members = answer.If<Table>();
    // A JSON list arrives as a `Table` too, so the type alone doesn't prove an object.
    return members && !members->IsList() ? *members : Table();
  } catch (const std::exception&) {
    return {};
  }
}

/// Counts one answer as battle `battleIndex`; false, and logged, when its members cannot be counted.
bool CountAnswer(const Table& answer, BattleStatics& statics, int32_t battleIndex) {
  // One answer with unexpected members must not end a batch: the exception stops here, and the
  // caller simply doesn't count that battle.
  try {
    SimulatorHelper::StaticsSimpleBattle(answer, statics, battleIndex);
    return true;
  } catch (const std::exception& error) {
    TessalLogger::LogError(
        Format("The battle-test server's answer to battle {0} cannot be counted: {1}", battleIndex, error.what()));
    return false;
  }
}

}  // namespace

// `folder` must bring its own trailing slash: "BattleLogs/" and "a.txt" give
// "/BattleSimulator/BattleLogs/a.txt" under the data folder.
std::string SimulatorFile(std::string_view folder, std::string_view name) {
  return World::Current().DataFolder() + "/BattleSimulator/" + std::string(folder) + std::string(name);
}

void SelectTab(const std::vector<Weak<UiButton>>& tabs, int index) {
  for (size_t i = 0; i < tabs.size(); ++i) {
    const Ref<UiButton> tab = tabs[i].Live();
    if (!tab) continue;
    const bool selected = static_cast<int>(i) == index;
    // The chosen tab can't be pressed again, so a second press doesn't reload its panel.
    tab->interactable = !selected;
    if (const Ref<UiGraphic> image = tab->GetComponent<UiGraphic>()) image->color = selected ? kSelectedTab : kOtherTab;
  }
}

// A hero row.

HeroData* ItemHero::Data() const {
  // Looked up anew on each use instead of keeping a pointer: the troop's list grows and shrinks,
  // and growth may move its heroes in memory. Null while the row has no troop or the troop has
  // become shorter than the row's index.
  return troop_ && index_ < troop_->HeroList.size() ? &troop_->HeroList[index_] : nullptr;
}

// Null in three cases: no hero, no loaded table, or no row with the hero's star id. The id is
// compared as text, as the table holds it.
const ConfigRow* ItemHero::StarRow() const {
  const HeroData* hero = Data();
  const ConfigItem* stars = hero ? SimulatorHelper::GetConfig(SimulatorHelper::Config_Base_Hero_Star) : nullptr;
  return stars ? stars->GetConfig({{"INT_ID", std::to_string(hero->HeroStarId)}}) : nullptr;
}

void ItemHero::Start() {
  const Ref<UiDropdown> kinds = TextUnitType.Live();
  if (kinds) {
    kinds->ClearOptions();
    // The options are added in the order of `UnitTypeList`, so an option's index is also the index
    // of its name there.
    kinds->AddOptions(SimulatorHelper::UnitTypeList);
    const HeroData* hero = Data();
    // The row may have been given a hero before it starts, so that hero's kind is shown rather
    // than the first one.
    ShowUnitKind(*kinds, hero ? GetUnitTypeName(hero->UnitType) : SimulatorHelper::UnitTypeList.front());
    kinds->on_value_changed.Add(*this, [this](int index) {
      // Scripts may give the list more options than there are kinds.
      const std::vector<std::string>& names = SimulatorHelper::UnitTypeList;
      if (index < 0 || static_cast<size_t>(index) >= names.size()) {
        TessalLogger::LogError(Format("There is no unit kind {0}: the kinds are 0 to {1}", index, names.size() - 1));
        return;
      }
      // The hero keeps the value of the kind's constant, not the index in the list;
      // `GetUnitTypeName` does the reverse.
      if (HeroData* hero = Data()) hero->UnitType = SimulatorHelper::GetConst(names[static_cast<size_t>(index)]);
    });
  }
  OnEndEdit(*this, IntputID, [this](const std::string& text) { InitHero(text); });
  OnEndEdit(*this, InputSkillLv, [this](const std::string&) {
    // "40" becomes 25, and an entry that is no number reads as 0 and becomes 1.
    const int32_t level = std::clamp(Number(InputSkillLv), 1, 25);
    Show(InputSkillLv, level);
    // The screen has one field for all skills, so the typed level is copied to each of the seven.
    if (HeroData* hero = Data()) hero->SkillLv.assign(HeroData::kSkillLevels, level);
  });
  OnEndEdit(*this, InputLv, [this](const std::string&) {
    const int32_t level = std::clamp(Number(InputLv), 1, 80);
    Show(InputLv, level);
    if (HeroData* hero = Data()) hero->Level = level;
  });
  OnEndEdit(*this, InputTatoo, [this](const std::string&) {
    const int32_t level = std::clamp(Number(InputTatoo), 1, 25);
    Show(InputTatoo, level);
    if (HeroData* hero = Data()) hero->Tatoo = level;
    // The lead shown in the row is computed from the tattoo level, among others, and has to follow
    // it.
    FreshUnit2();
  });
  OnEndEdit(*this, InputUnit, [this](const std::string&) {
    int32_t units = Number(InputUnit);
    if (units <= 0) {
      // An empty field, 0 or a negative number asks for the hero's full capacity, which is worked
      // out from the tables and shown.
      units = GetTroopCapacity();
      Show(InputUnit, units);
    }
    if (HeroData* hero = Data()) hero->MaxUnitCount = units;
  });
}

// Searches the kinds for the first whose constant equals `type`. The empty name for an unknown
// type makes `ShowUnitKind` fall back to the first option with an empty caption.
std::string ItemHero::GetUnitTypeName(int32_t type) {
  for (const std::string& name : SimulatorHelper::UnitTypeList) {
    if (SimulatorHelper::GetConst(name) == type) return name;
  }
  return "";
}

void ItemHero::InitHero(const std::string& id) {
  HeroData* hero = Data();
  if (!hero) return;
  hero->HeroStarId = CellInt(Trim(id));
  if (const ConfigRow* row = StarRow()) {
    // The hero and its star follow from the star id's row, so that the three agree.
    hero->HeroId = CellInt(CellOf(row, "INT_HERO_TYPE"));
    hero->Star = CellInt(CellOf(row, "INT_STAR"));
  }
  // Binds the row again to the same hero, which refreshes all its fields from the new data.
  InitHero(troop_, index_);
}

void ItemHero::InitHero(const TroopRef& troop, size_t index) {
  troop_ = troop;
  // Troop and index must be set before `Data` is asked, since it reads both.
  index_ = index;
  HeroData* hero = Data();
  if (!hero) return Reset();
  const ConfigRow* row = StarRow();
  const auto cell = [row](const char* column) { return CellOf(row, column); };
  Show(IntputID, hero->HeroStarId);
  Show(TextName, row ? cell("IGNORE_HERO_NAME") : "获取失败");
  Show(InputLv, hero->Level);
  Show(TextStar, row ? cell("INT_STAR") : "获取失败");
  // The first skill's level stands for all of them, as the field sets them together.
  Show(InputSkillLv, hero->SkillLv.empty() ? 0 : hero->SkillLv.front());
  Show(InputTatoo, hero->Tatoo);
  // A new hero has no kind yet. It gets the first one in its data, not just on the screen, before
  // the caption is looked up.
  if (hero->UnitType == 0) hero->UnitType = SimulatorHelper::GetConst(SimulatorHelper::UnitTypeList.front());
  if (const Ref<UiDropdown> kinds = TextUnitType.Live()) ShowUnitKind(*kinds, GetUnitTypeName(hero->UnitType));
  Show(InputUnit, hero->MaxUnitCount);
  FreshUnit2();
}

void ItemHero::FreshUnit2() {
  const HeroData* hero = Data();
  const ConfigRow* row = StarRow();
  if (!hero || !row) return Show(TextUnitNum, "获取失败");
  const auto cell = [row](const char* column) { return CellOf(row, column); };
  Show(TextUnitNum, std::to_string(SimulatorHelper::GetHeroBasicCapacity(
                        cell("INT_HERO_TYPE"), cell("INT_STAR"), cell("INT_STAR_STAGE"), hero->Level, hero->Tatoo)));
}

// Without a table row the cells are passed on as empty texts. Without a hero the result is 0.
int32_t ItemHero::GetTroopCapacity() const {
  const HeroData* hero = Data();
  const ConfigRow* row = StarRow();
  if (!hero) return 0;
  const auto cell = [row](const char* column) { return CellOf(row, column); };
  return SimulatorHelper::GetTroopCapacity(cell("INT_HERO_TYPE"), cell("INT_STAR"), cell("INT_STAR_STAGE"), hero->Level,
                                           hero->Tatoo);
}

// Clears what the row shows. The troop and its heroes are not touched.
void ItemHero::Reset() {
  for (const Weak<UiInputField>* field : {&IntputID, &InputLv, &InputSkillLv, &InputTatoo, &InputUnit}) {
    Show(*field, "0");
  }
  Show(TextStar, "0");
  Show(TextName, "");
  if (const Ref<UiDropdown> kinds = TextUnitType.Live()) ShowUnitKind(*kinds, SimulatorHelper::UnitTypeList.front());
}

// The heroes of a troop.

void PanelSelectHero::Start() {
  OnClick(*this, _btnSave, [this] { Btn_Save(); });
  OnEndEdit(*this, _inputHeroNum, [this](const std::string&) {
    const int count = std::clamp(Number(_inputHeroNum), 1, kMaxHeroes);
    Show(_inputHeroNum, count);
    InitHeros(count);
  });
  // `_heroTroop` is read when the toggle changes, so the handler follows the panel to whichever
  // troop it was last given.
  OnToggle(*this, _toggleFetter, [this](bool on) { _heroTroop->ActiveFetter = on; });
  for (size_t i = 0; i < BtnWaveList.size(); ++i) {
    OnClick(*this, BtnWaveList[i], [this, i] { Btn_SelectWave(static_cast<int>(i)); });
  }
}

void PanelSelectHero::Init(const TroopRef& troop) {
  Show(_inputHeroNum, static_cast<int64_t>(troop->HeroList.size()));
  _heroTroop = troop;
  SetToggle(_toggleFetter, troop->ActiveFetter);
  // Rows beyond the troop's size are hidden and keep their old contents; those within it are bound
  // to the hero of the same index.
  for (size_t i = 0; i < Heros.size(); ++i) {
    const Ref<ItemHero> row = Heros[i].Live();
    if (!row) continue;
    const bool shown = i < troop->HeroList.size();
    row->GetSceneObject().SetActive(shown);
    if (shown) row->InitHero(troop, i);
  }
  FreshPower();
}

void PanelSelectHero::InitHeros(int count) {
  // The field keeps its number within a troop's size; a script's is kept so too.
  count = std::clamp(count, 0, kMaxHeroes);
  std::vector<HeroData>& heroes = _heroTroop->HeroList;
  // From 2 to 4 heroes this appends blank ones at 2 and 3 and binds their rows, leaving the first
  // two as they were. Going from 4 to 2 drops the last two, and their rows are reset below.
  while (static_cast<int>(heroes.size()) < count) {
    heroes.emplace_back();
    const size_t index = heroes.size() - 1;
    if (index < Heros.size()) {
      if (const Ref<ItemHero> row = Heros[index].Live()) row->InitHero(_heroTroop, index);
    }
  }
  if (static_cast<int>(heroes.size()) > count) heroes.resize(static_cast<size_t>(count));
  for (size_t i = 0; i < Heros.size(); ++i) {
    const Ref<ItemHero> row = Heros[i].Live();
    if (!row) continue;
    row->GetSceneObject().SetActive(static_cast<int>(i) < count);
    if (i >= heroes.size()) row->Reset();
  }
  FreshPower();
}

void PanelSelectHero::RandomHeros() {
  const std::string text = TextOf(_inputHeroNum);
  const int count = text.empty() ? 0 : CellInt(Trim(text));
  if (!text.empty()) {
    _heroTroop = std::make_shared<HeroTroop>(SimulatorHelper::CreateRandomHeroTroop(count));
    Init(_heroTroop);
    // The draw makes a new troop object rather than changing the old one. The owner still holds
    // the old pointer, so it must be told, or it would send the previous troop into battle.
    if (OnChooseFinish) OnChooseFinish(_heroTroop);
  }
  // With no heroes to draw the field is emptied, so that its hint says what it wants, and the log says why.
  if (count < 1) {
    Show(_inputHeroNum, "");
    TessalLogger::LogError(Format("Random draws 1 to {0} heroes: type how many into the field first", kMaxHeroes));
  }
}

void PanelSelectHero::FreshPower() {
  for (const Weak<UiText>* label : {&_textPowerAll, &_textPowerUnit, &_textPowerHero}) Show(*label, "0");
}

std::string PanelSelectHero::Btn_Save() {
  // The stamp in the name makes the saved troops sort by time.
  const std::string path = SimulatorFile("HeroTroop/", SimulatorHelper::FileStamp() + ".txt");
  app::FileUtils::MakeSureFileDirExists(path);
  // Writes the troop that the panel currently edits, including changes not yet used in a battle.
  app::FileUtils::WriteTextByFullPath(WriteJson(ToValue(*_heroTroop), true), path);
  TessalLogger::Log("保存成功" + path);
  return path;
}

// Random settings and the start of a batch.

void PanelRandom::Start() {
  OnEndEdit(*this, _inputUnit, [this](const std::string&) {
    const int32_t units = std::max(1, Number(_inputUnit));
    Show(_inputUnit, units);
    _randomData->UnitCount = units;
  });
  OnEndEdit(*this, _inputDeveplopLv, [this](const std::string&) {
    // Level 1 is the first row of the development file, hence `level - 1` below.
    const int32_t level = std::clamp(Number(_inputDeveplopLv), 1, 6);
    Show(_inputDeveplopLv, level);
    _randomData->DevelopLv = level;
    const auto& rows = SimulatorHelper::RandomDevelopCfg().DevelopInfos;
    if (static_cast<size_t>(level) <= rows.size()) {
      // A copy of the row, so the setting keeps its values independently of the table. A level
      // past the end of the file leaves the previous row in place and is logged.
      _randomData->DevelopInfo = rows[static_cast<size_t>(level - 1)];
    } else {
      TessalLogger::LogError(Format("There is no development level {0}: the file has {1}", level, rows.size()));
    }
  });
  OnEndEdit(*this, _inputHeroLv, [this](const std::string&) {
    const int32_t level = std::clamp(Number(_inputHeroLv), 1, 80);
    Show(_inputHeroLv, level);
    _randomData->HeroLv = level;
  });
  OnToggle(*this, _toggleCommand, [this](bool on) { _randomData->IsCommandUnit = on; });
  OnToggle(*this, _toggleFetter, [this](bool on) { _randomData->IsActiveFetter = on; });
  OnToggle(*this, _toggleRepeat, [this](bool on) { _randomData->HeroCanRepeat = on; });
}

// One panel serves both sides: binding it to the other side's settings redirects the handlers,
// which read `_randomData` when they run.
void PanelRandom::Init(const RandomRef& randomData) {
  _randomData = randomData;
  Show(_inputDeveplopLv, std::max(1, randomData->DevelopLv));
  Show(_inputHeroLv, std::max(1, randomData->HeroLv));
  Show(_inputUnit, std::max(1, randomData->UnitCount));
  SetToggle(_toggleCommand, randomData->IsCommandUnit);
  SetToggle(_toggleFetter, randomData->IsActiveFetter);
  SetToggle(_toggleRepeat, randomData->HeroCanRepeat);
}

void PanelStartBattle::Start() {
  OnEndEdit(*this, _inputMaxThread, [this](const std::string& text) {
    // Just the upper limit is applied here, and an empty field stays empty.
    // `ServerBatchBattle::Start` enforces both ends.
    if (!text.empty()) Show(_inputMaxThread, std::min(ServerBatchBattle::kMaxInFlight, Number(_inputMaxThread)));
  });
  OnEndEdit(*this, _intputBattleCount, [this](const std::string& text) {
    if (!text.empty()) Show(_intputBattleCount, std::min(ServerBatchBattle::kMaxBattles, Number(_intputBattleCount)));
  });
  OnClick(*this, _btnStartBattle, [this] {
    if (OnStartBattle) OnStartBattle(Number(_intputBattleCount), Number(_inputMaxThread));
  });
}

void PanelStartBattle::Init() { Show(_inputMaxThread, "10"); }

// The engine of a batch.

void ServerBatchBattle::Init(BattleStatics& battleStatics, const HeroTroop& atkTroop, const HeroTroop& defTroop,
                             const RandomData& atkRandom, const RandomData& defRandom) {
  // The statistics are borrowed, so their owner must keep them until this batch is disposed. The
  // troops and settings are copied, which keeps later edits on the screens out of a running batch.
  statics_ = &battleStatics;
  atk_ = atkTroop, def_ = defTroop;
  atk_random_ = atkRandom, def_random_ = defRandom;
}

void ServerBatchBattle::Start(int count, int maxThreadCount) {
  count_ = std::clamp(count, 0, kMaxBattles);
  // At least one request must be allowed; with 0 the loop in `Update` would never send anything.
  max_in_flight_ = std::clamp(maxThreadCount, 1, kMaxInFlight);
}

void ServerBatchBattle::Update() {
  if (disposed_ || !statics_) return;
  const BatchModeEnum mode = statics_->BatchModeEnum;
  // The difference is the number of requests still open. With 25 battles and a limit of 10, the
  // first frame sends 10; if 3 of them are answered by the next frame, 3 more go out.
  while (sent_ < count_ && sent_ - finished_ < max_in_flight_) {
    // Counted up before use, so battles are numbered from 1.
    const int32_t index = ++sent_;
    // Random sides are drawn anew for each battle. The attackers are random in one mode, the
    // defenders in every mode but the fully composed one.
    const HeroTroop atk =
        mode == BatchModeEnum::RandomVsRandom ? SimulatorHelper::CreateRandomHeroTroop(atk_random_) : atk_;
    const HeroTroop def = mode == BatchModeEnum::DiyVsDiy ? def_ : SimulatorHelper::CreateRandomHeroTroop(def_random_);
    const std::weak_ptr<bool> alive = alive_;
    SimulatorHelper::PostBattleMsg(
        SimulatorHelper::Url_BattleTest(), atk, def,
        [this, alive, index](const std::string& answer) {
          // The answer may arrive after the batch is gone. This test must stay ahead of any use of
          // `this`; the captured weak pointer expires when `alive_` is released.
          if (alive.expired()) return;
          // Failed and unreadable answers count as finished too. Otherwise they would hold their
          // places among the open requests and the batch would never end.
          ++finished_;
          const Table members = AnswerObject(answer);
          if (!members) {
            TessalLogger::LogError(Format("The battle-test server's answer to battle {0} is not an object: {1}", index,
                                          answer.empty() ? "nothing" : answer.substr(0, 200)));
          } else if (CountAnswer(members, *statics_, index)) {
            // Kept apart from `finished_`, because the report needs the number of battles that
            // really entered the statistics.
            ++counted_;
          }
        },
        false, true, false);
  }
  // The report waits for the last answer. Once it has a path, later frames don't write it again,
  // and an empty batch writes none.
  if (!report_ && count_ > 0 && finished_ == count_) {
    report_ = SimulatorHelper::WriteBattleStaticsToExcel(*statics_, false, counted_);
    if (report_) TessalLogger::Log(Format("The batch of {0} battles is counted: {1}", count_, *report_));
  }
}

void ServerBatchBattle::OnDispose() {
  disposed_ = true;
  // Requests already sent are not cancelled; releasing this makes their answers return without
  // effect.
  alive_.reset();
}

// The set-up of a batch.

void PanelBatchInit::Start() {
  for (size_t i = 0; i < _btnTabList.size(); ++i) {
    OnClick(*this, _btnTabList[i], [this, i] { Btn_SelectTab(static_cast<int>(i)); });
  }
  OnClick(*this, _btnQuit, [] {
    if (const Ref<PanelBatch> batch = PanelBatch::Instance()) batch->BackToEntry();
  });
}

void PanelBatchInit::OnDestroy() {
  // Without this, answers still under way would be counted into statistics that are going away
  // with the panel.
  if (BatchBattleImp) BatchBattleImp->OnDispose();
}

void PanelBatchInit::SelectMode(BatchModeEnum modeEnum) {
  // Fresh objects for both sides, so nothing carries over from an earlier mode. They must exist
  // before the tab is selected, which binds the panels to them.
  _atkHeroTroop = std::make_shared<HeroTroop>();
  _defHeroTroop = std::make_shared<HeroTroop>();
  _atkRandomData = std::make_shared<RandomData>();
  _defRandomData = std::make_shared<RandomData>();
  _curMode = modeEnum;
  Btn_SelectTab(0);
}

void PanelBatchInit::Btn_SelectTab(int index) {
  _curTabIndex = index;
  SelectTab(_btnTabList, index);
  const bool start = index == 2;
  // Tab 0 is the attackers and tab 1 the defenders. With composed against random, tab 0 opens the
  // hero panel and tab 1 the random settings; the other two modes show the same kind of panel for
  // both sides.
  const bool random =
      !start && (_curMode == BatchModeEnum::RandomVsRandom || (_curMode == BatchModeEnum::DiyVsRandom && index == 1));
  SetActive(_panelStartBattle, start);
  SetActive(_panelRandom, random);
  SetActive(_panelSelectHero, !start && !random);
  if (start) {
    if (const Ref<PanelStartBattle> panel = _panelStartBattle.Live()) {
      // The panels outlive this one when it is destroyed alone: their callbacks hold it weakly.
      panel->OnStartBattle = [self = Weak<PanelBatchInit>(this)](int count, int threads) {
        if (self) self->OnBattleStart(count, threads);
      };
      panel->Init();
    }
  } else if (random) {
    if (const Ref<PanelRandom> panel = _panelRandom.Live()) panel->Init(index == 0 ? _atkRandomData : _defRandomData);
  } else if (const Ref<PanelSelectHero> panel = _panelSelectHero.Live()) {
    // The hero panel is shared by both sides, so its callback is set and its troop exchanged
    // whenever a tab opens it.
    panel->OnChooseFinish = [self = Weak<PanelBatchInit>(this)](const TroopRef& troop) {
      if (self) self->OnDiyFinished(troop);
    };
    panel->Init(index == 0 ? _atkHeroTroop : _defHeroTroop);
  }
}

// The panel reports a troop without saying whose it is; the open tab decides.
void PanelBatchInit::OnDiyFinished(const TroopRef& heroTroop) {
  (_curTabIndex == 0 ? _atkHeroTroop : _defHeroTroop) = heroTroop;
}

void PanelBatchInit::OnBattleStart(int count, int maxThead) {
  _battleCount = count;
  // Each batch counts into statistics of its own, starting empty.
  _battleStatics = std::make_unique<BattleStatics>();
  _battleStatics->BatchModeEnum = _curMode;
  // Records for the report what each side was: the bonds of a composed side, and the random
  // settings of a drawn one.
  switch (_curMode) {
    case BatchModeEnum::RandomVsRandom:
      _battleStatics->RandomDataAtk = *_atkRandomData;
      _battleStatics->RandomDataDef = *_defRandomData;
      break;
    case BatchModeEnum::DiyVsRandom:
      _battleStatics->IsFetterAtk = _atkHeroTroop->ActiveFetter;
      _battleStatics->IsFetterDef = _defRandomData->IsActiveFetter;
      _battleStatics->RandomDataDef = *_defRandomData;
      break;
    case BatchModeEnum::DiyVsDiy:
      _battleStatics->IsFetterAtk = _atkHeroTroop->ActiveFetter;
      _battleStatics->IsFetterDef = _defHeroTroop->ActiveFetter;
      break;
  }
  _time = Clock::System().RealSeconds();
  TessalLogger::LogError(Format("战斗开始：场次{0}", count));
  // The earlier batch is disposed before it is replaced, so its late answers find `alive_` expired
  // and can't mix with the new batch.
  if (BatchBattleImp) BatchBattleImp->OnDispose();
  BatchBattleImp = std::make_unique<ServerBatchBattle>();
  BatchBattleImp->Init(*_battleStatics, *_atkHeroTroop, *_defHeroTroop, *_atkRandomData, *_defRandomData);
  BatchBattleImp->Start(count, maxThead);
}

void PanelBatchInit::Update() {
  // This call is what moves the batch on: it sends nothing between frames, and stops sending when
  // this component is no longer updated.
  if (BatchBattleImp) BatchBattleImp->Update();
  // The counters are rewritten on every tenth frame, which is enough to read them by.
  if (Time::FrameCount() % 10 != 0 || !BatchBattleImp) return;
  Show(TextStaticsFinish, std::to_string(BatchBattleImp->GetRequestFinishCount()));
  Show(TextQuestFinish, std::to_string(BatchBattleImp->GetRemainStaticsCount()));
}

void PanelBatch::Start() {
  const auto choose = [this](BatchModeEnum mode) {
    SetActive(_panel1, false);
    // The set-up is made visible first; selecting the mode then decides which of its parts show.
    SetActive(_panel2, true);
    if (const Ref<PanelBatchInit> init = _panelBatchInit.Live()) init->SelectMode(mode);
  };
  OnClick(*this, _btnMode0, [choose] { choose(BatchModeEnum::DiyVsDiy); });
  OnClick(*this, _btnMode1, [choose] { choose(BatchModeEnum::DiyVsRandom); });
  OnClick(*this, _btnMode2, [choose] { choose(BatchModeEnum::RandomVsRandom); });
  OnClick(*this, _btnQuit, [this] {
    SetActive(_panel1, true);
    SetActive(_panel2, false);
    if (const Ref<SimulatorMain> main = SimulatorMain::Instance()) main->BackToEntry();
  });
}

// Returns to the choice of mode, one step back, while the Quit button of that choice leads on to
// the main entry.
void PanelBatch::BackToEntry() {
  SetActive(_panel1, true);
  SetActive(_panel2, false);
}

// One battle.

void PanelSimple::Start() {
  OnClick(*this, BtnQuit, [this] {
    // Leaving the set-up discards both troops, so the next composition starts from empty ones.
    _atkTroop = std::make_shared<HeroTroop>();
    _defTroop = std::make_shared<HeroTroop>();
    SetActive(Entry, true);
    SetActive(Cfg, false);
  });
  OnClick(*this, BtnBackToEntry, [] {
    if (const Ref<SimulatorMain> main = SimulatorMain::Instance()) main->BackToEntry();
  });
  OnClick(*this, BtnDiy, [this] {
    SetActive(Entry, false);
    SetActive(Cfg, true);
    // Opens on the attackers, which also gives the hero panel its first troop.
    Btn_TabBtnClick(0);
  });
  for (size_t i = 0; i < TabBtnList.size(); ++i) {
    OnClick(*this, TabBtnList[i], [this, i] { Btn_TabBtnClick(static_cast<int>(i)); });
  }
  OnClick(*this, BtnRandom, [this] { Btn_RandomBattle(); });
  OnClick(*this, BtnSimple, [this] { Btn_LoadBattleFromCfg(false); });
  OnClick(*this, BtnMulti, [this] { Btn_LoadBattleFromCfg(true); });
  OnClick(*this, BtnStartBattle, [this] { Btn_StartBattle(); });
  OnClick(*this, BtnStartBattleNet, [this] { Btn_StartBattleNet(); });
  OnClick(*this, BtnBattleLog, [this] { Btn_BattleLog(); });
  // The member has the same name as its type, so the type has to be written with `class` here.
  if (const Ref<class PanelSelectHero> panel = PanelSelectHero.Live()) {
    panel->OnChooseFinish = [this](const TroopRef& troop) { (_curTabIndex == 0 ? _atkTroop : _defTroop) = troop; };
  }
}

void PanelSimple::Btn_TabBtnClick(int index) {
  _curTabIndex = index;
  SelectTab(TabBtnList, index);
  SetActive(FromCfg, index != 2);
  SetActive(InputCfg, index == 1);
  SetActive(PanelSelectHero, index != 2);
  SetActive(StartBattle, index == 2);
  // The battle tab has no troop to edit; for the other two the hero panel is bound to that side.
  if (index != 0 && index != 1) return;
  if (const Ref<class PanelSelectHero> panel = PanelSelectHero.Live()) panel->Init(index == 0 ? _atkTroop : _defTroop);
}

void PanelSimple::Btn_RandomBattle() {
  if (const Ref<class PanelSelectHero> panel = PanelSelectHero.Live()) panel->RandomHeros();
}

void PanelSimple::Btn_LoadBattleFromCfg(bool isMulti) {
  const std::string text = TextOf(InputBattle);
  if (text.empty()) return;
  // Read as a number and written back, so that " 12 " is looked up as "12", the form compared with
  // the table's cells.
  const std::string id = std::to_string(CellInt(Trim(text)));
  const Ref<class PanelSelectHero> panel = PanelSelectHero.Live();
  // Waves and single formations live in different tables with different key columns. An id that
  // isn't found leaves the panel as it is.
  if (isMulti) {
    const ConfigItem* waves = SimulatorHelper::GetConfig(SimulatorHelper::Config_Base_Battle_MultiWave);
    const ConfigRow* row = waves ? waves->GetConfig({{"INT_ID", id}}) : nullptr;
    if (row && panel) panel->Init(SimulatorHelper::CreateMultiMonsterTroop(*row));
  } else {
    const ConfigItem* formations = SimulatorHelper::GetConfig(SimulatorHelper::Config_Base_Pve_Formation);
    const ConfigRow* row = formations ? formations->GetConfig({{"INT_FORMATION_TYPE", id}}) : nullptr;
    if (row && panel) panel->Init(SimulatorHelper::CreateMonsterTroop(*row));
  }
}

bool PanelSimple::Btn_StartBattle() {
  if (_atkTroop->HeroList.empty() || _defTroop->HeroList.empty()) {
    TessalLogger::LogError("攻防双方人员数量至少为1");
    return false;
  }
  // The scripts receive the two troops as separate JSON texts, while the file below keeps both in
  // one object.
  const std::string atk = ToJson(*_atkTroop);
  const std::string def = ToJson(*_defTroop);
  const DateTime now = Clock::Current().LocalNow();
  // The date is padded and the time is not: 9:05:00 ends the name in "_9_5_0.txt".
  const std::string path = SimulatorFile("BattleCfg/", Format("{0:D4}_{1:D2}_{2:D2}_{3}_{4}_{5}.txt", now.year,
                                                              now.month, now.day, now.hour, now.minute, now.second));
  app::FileUtils::MakeSureFileDirExists(path);
  app::FileUtils::WriteTextByFullPath(ToJson(BattleCfg{*_atkTroop, *_defTroop}), path);
  CallScripts("GoToSimulatorBattle", std::array<Value, 2>{atk, def});
  return true;
}

void PanelSimple::Btn_StartBattleNet() {
  SimulatorHelper::PostBattleMsg(
      SimulatorHelper::Url_BattleTest(), *_atkTroop, *_defTroop,
      [self = Weak<PanelSimple>(*this)](const std::string& text) {
        if (const Ref<PanelSimple> panel = self.Live()) panel->OnBattleAnswer(text);
      },
      true, true, true);
}

void PanelSimple::OnBattleAnswer(const std::string& text) {
  const std::string path = SimulatorFile("BattleLogs/", SimulatorHelper::FileStamp() + ".txt");
  app::FileUtils::MakeSureFileDirExists(path);
  // Saved before it is examined, so that an answer that can't be used can still be read
  // afterwards.
  app::FileUtils::WriteTextByFullPath(text, path);
  // An empty answer, or one that is not an object, has nothing to replay or count.
  const Table members = AnswerObject(text);
  if (!members) {
    TessalLogger::LogError(Format("The battle-test server's answer is not an object; it is kept in {0}", path));
    return;
  }
  const Value playback = members.Get("Playback");
  // The playback comes either as JSON text or as a nested value. Text is passed on as it is, since
  // writing it as JSON would quote it a second time.
  ReplayBattle(playback.If<std::string>() ? playback.As<std::string>() : WriteJson(playback));
  BattleStatics statics;
  statics.BatchModeEnum = BatchModeEnum::DiyVsDiy;
  statics.IsFetterAtk = _atkTroop->ActiveFetter;
  statics.IsFetterDef = _defTroop->ActiveFetter;
  // Counted as battle 1 of 1. An answer that can't be counted still gets its replay, but no
  // report.
  if (CountAnswer(members, statics, 1)) report_ = SimulatorHelper::WriteBattleStaticsToExcel(statics, true, 1);
}

void PanelSimple::ReplayBattle(const std::string& json) {
  // The container doubles as the mark that the set-up was done. Without this test each replay
  // would create the pools again and add another handler to the player.
  if (!SceneObject::Find("/ExploreContainer")) {
    const Ref<app::ExploreContainer> container =
        SceneObject::Create("ExploreContainer")->AddComponent<app::ExploreContainer>();
    const Ref<app::Spawner> spawner = container->GetSpawner();
    for (const char* prefab : {"HeroTopHud", "BlockDamage", "CriticalDamage", "NormalDmageTxt", "Buff", "Debuff",
                               "Heal", "HealPower", "Miss"}) {
      spawner->CreateGameObjectPoolSync(std::string("SceneMain/Prefabs/") + prefab, false, 10, INT32_MAX, -1);
    }
    const Ref<ReplayBattleController> player = ReplayBattleController::Instance();
    // The handler is stored in the player itself; a strong reference would have the player keep
    // itself alive.
    player->on_move_end.Add(*player, [player = Weak<ReplayBattleController>(player)] {
      const Ref<ReplayBattleController> live = player.Live();
      if (!live) return;
      for (const Ref<ReplayHero>& hero : live->created_hero_list) {
        if (const Ref<SceneObject> top = hero ? hero->HeroTop() : nullptr) top->SetActive(true);
      }
    });
  }
  const Ref<SceneObject> replay = SceneObject::Find("/BattleReplayRoot");
  const Ref<Transform> root = replay ? replay->GetTransform().Find("Root") : nullptr;
  const Ref<SceneObject> canvas = SceneObject::Find("/Canvas/Root");
  // The replay and the simulator's canvas are shown in turn, never both. Either may be absent from
  // the scene and is then left out.
  const auto show_replay = [&](bool shown) {
    if (root) root->GetSceneObject().SetActive(shown);
    if (canvas) canvas->SetActive(!shown);
  };
  show_replay(true);
  try {
    ReplayBattleController::Instance()->StartReplay(json);
  } catch (const std::exception& error) {
    // A playback that is no record leaves the screens where they were.
    show_replay(false);
    TessalLogger::LogError(Format("PanelSimple.ReplayBattle: {0}", error.what()));
    return;
  }
  // Reached after the replay has started without an exception, so the scripts don't hear of a
  // playback that failed.
  CallScripts("BattleReplay", {});
}

// The entry.

void SimulatorMain::Start() {
  OnClick(*this, _btnBatch, [this] {
    SetActive(_entry, false);
    SetActive(_panelSimple, false);
    SetActive(_panelBatch, true);
  });
  OnClick(*this, _btnSimple, [this] {
    SetActive(_entry, false);
    SetActive(_panelBatch, false);
    SetActive(_panelSimple, true);
  });
  // Loads the tables and the development file from the configured paths; lookups of heroes,
  // formations and constants depend on it.
  SimulatorHelper::Init();
}

void SimulatorMain::BackToEntry() {
  SetActive(_entry, true);
  SetActive(_panelSimple, false);
  SetActive(_panelBatch, false);
}

}  // namespace dusk::battle::simulator
