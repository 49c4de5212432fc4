#pragma once
// The simulator's screens: a developer composes an attacking and a defending troop of up to five heroes by hand or at
// random, saves a troop, fights the pair as a local battle run by the scripts, sends it to the battle-test server to
// replay and count the answer, and prepares and runs batches of battles in three modes. Each screen is a component
// wired to the built-in controls of its scene when it starts; `BuildSimulatorScreens` sets up such a scene.

#include <memory>

#include "app/base/singleton.h"
#include "battle/simulator/battle_statics.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace dusk {
class UiButton;
class UiDropdown;
class UiInputField;
class UiText;
class UiToggle;
}  // namespace dusk

namespace dusk::battle::simulator {

using TroopRef = std::shared_ptr<HeroTroop>;
using RandomRef = std::shared_ptr<RandomData>;

/// One hero row: its star id, level, skill level, tattoo, troop size and unit kind, and what the tables say of it.
class ItemHero final : public Component {
 public:
  /// The star id as typed: the hero and its star come from the table.
  void InitHero(const std::string& id);
  /// Shows hero `index` of `troop`, which the row's edits then change.
  void InitHero(const TroopRef& troop, size_t index);
  void FreshUnit2();
  int32_t GetTroopCapacity() const;
  static std::string GetUnitTypeName(int32_t type);
  void Reset();
  /// The record shown, or none.
  HeroData* Data() const;

  Weak<UiInputField> IntputID, InputLv, InputSkillLv, InputTatoo, InputUnit;
  Weak<UiText> TextName, TextStar, TextUnitNum;
  Weak<UiDropdown> TextUnitType;

 private:
  void Start() override;
  /// The star row of the record, or none.
  const ConfigRow* StarRow() const;

  TroopRef troop_;
  size_t index_ = 0;
};

/// The heroes of one troop, its fetter option and the wave buttons of loaded formations.
class PanelSelectHero final : public Component {
 public:
  /// A troop's heroes, one to a row.
  static constexpr int kMaxHeroes = 5;

  void Init(const TroopRef& troop);
  /// Formations and waves are kept but not shown.
  void Init(const MonsterTroop& troop) { _monsterTroops = {troop}; }
  void Init(const std::vector<MonsterTroop>& troops) { _monsterTroops = troops; }
  const std::vector<MonsterTroop>& MonsterTroops() const { return _monsterTroops; }
  /// Adds or removes heroes at the end until the troop holds `count`, kept within 0 to `kMaxHeroes`.
  void InitHeros(int count);
  void RandomHeros();
  void FreshPower();
  /// Writes the troop to a new "HeroTroop/" file; gives its path.
  std::string Btn_Save();
  void Btn_SelectWave(int index) { (void)index; }
  const TroopRef& Troop() const { return _heroTroop; }

  Weak<UiInputField> _inputHeroNum;
  Weak<UiToggle> _toggleFetter;
  Weak<UiText> _textPowerAll, _textPowerUnit, _textPowerHero;
  Weak<UiButton> _btnLoad, _btnSave;
  std::vector<Weak<ItemHero>> Heros;
  std::vector<Weak<UiButton>> BtnWaveList;
  Callback<void(const TroopRef&)> OnChooseFinish;

 private:
  void Start() override;

  TroopRef _heroTroop = std::make_shared<HeroTroop>();
  std::vector<MonsterTroop> _monsterTroops;
};

/// The settings of a side whose troops are drawn at random.
class PanelRandom final : public Component {
 public:
  void Init(const RandomRef& randomData);
  const RandomRef& Data() const { return _randomData; }

  Weak<UiInputField> _inputDeveplopLv, _inputHeroLv, _inputUnit;
  Weak<UiToggle> _toggleCommand, _toggleRepeat, _toggleFetter;

 private:
  void Start() override;

  RandomRef _randomData = std::make_shared<RandomData>();
};

/// How many battles a batch fights, and how many it keeps in flight.
class PanelStartBattle final : public Component {
 public:
  void Init();

  Weak<UiInputField> _intputBattleCount, _inputMaxThread;
  Weak<UiButton> _btnStartBattle, _btnLog;
  Callback<void(int, int)> OnStartBattle;

 private:
  void Start() override;
};

/// The engine of a batch: it fights `count` battles on the battle-test server and counts each answer.
class IBatchBattle {
 public:
  virtual ~IBatchBattle() = default;
  virtual void Init(BattleStatics& battleStatics, const HeroTroop& atkTroop, const HeroTroop& defTroop,
                    const RandomData& atkRandom, const RandomData& defRandom) = 0;
  virtual void Start(int count, int maxThreadCount) = 0;
  virtual void Update() = 0;
  virtual void OnDispose() = 0;
  virtual int GetRequestFinishCount() const = 0;
  virtual int GetRemainStaticsCount() const = 0;
};

/// Posts the batch's battles, at most so many at once, drawing the random sides afresh for each; counts each answer
/// under its battle index, and writes the report once every battle has been answered.
class ServerBatchBattle final : public IBatchBattle {
 public:
  /// The start panel's bounds, which hold for a script's batch too.
  static constexpr int kMaxBattles = 1000000;
  static constexpr int kMaxInFlight = 2000;

  void Init(BattleStatics& battleStatics, const HeroTroop& atkTroop, const HeroTroop& defTroop,
            const RandomData& atkRandom, const RandomData& defRandom) override;
  void Start(int count, int maxThreadCount) override;
  void Update() override;
  void OnDispose() override;
  int GetRequestFinishCount() const override { return finished_; }
  int GetRemainStaticsCount() const override { return count_ - finished_; }
  /// The report, once written.
  const std::optional<std::string>& Report() const { return report_; }

 private:
  BattleStatics* statics_ = nullptr;
  HeroTroop atk_, def_;
  RandomData atk_random_, def_random_;
  int count_ = 0, max_in_flight_ = 1, sent_ = 0, finished_ = 0, counted_ = 0;
  bool disposed_ = false;
  std::optional<std::string> report_;
  /// Answers that arrive after the batch is gone are dropped.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

/// The set-up of a batch: both sides, composed or drawn, and the start.
class PanelBatchInit final : public Component {
 public:
  void SelectMode(BatchModeEnum modeEnum);
  void OnDiyFinished(const TroopRef& heroTroop);
  void OnBattleStart(int count, int maxThead);
  void Btn_SelectTab(int index);
  BatchModeEnum Mode() const { return _curMode; }
  int CurTabIndex() const { return _curTabIndex; }
  const BattleStatics* Statics() const { return _battleStatics.get(); }
  IBatchBattle* Batch() const { return BatchBattleImp.get(); }
  int BattleCount() const { return _battleCount; }

  Weak<UiText> _textTitle;
  Weak<PanelSelectHero> _panelSelectHero;
  Weak<PanelRandom> _panelRandom;
  Weak<PanelStartBattle> _panelStartBattle;
  Weak<UiButton> _btnQuit;
  std::vector<Weak<UiButton>> _btnTabList;
  Weak<UiText> TextQuestFinish, TextStaticsFinish;

 private:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  BatchModeEnum _curMode = BatchModeEnum::DiyVsDiy;
  int _curTabIndex = 0;
  TroopRef _atkHeroTroop = std::make_shared<HeroTroop>(), _defHeroTroop = std::make_shared<HeroTroop>();
  RandomRef _atkRandomData = std::make_shared<RandomData>(), _defRandomData = std::make_shared<RandomData>();
  std::unique_ptr<IBatchBattle> BatchBattleImp;
  int _battleCount = 0;
  std::unique_ptr<BattleStatics> _battleStatics;
  double _time = 0;
};

/// The choice of a batch's mode.
class PanelBatch final : public app::MonoSingleton<PanelBatch> {
 public:
  void BackToEntry();

  Weak<UiButton> _btnQuit, _btnMode0, _btnMode1, _btnMode2;
  Weak<SceneObject> _panel1, _panel2;
  Weak<PanelBatchInit> _panelBatchInit;

 private:
  void Start() override;
};

/// One battle: its two troops, a local fight, a fight on the battle-test server with its replay and report.
class PanelSimple final : public Component {
 public:
  void Btn_TabBtnClick(int index);
  void Btn_LoadBattleFromCfg(bool isMulti);
  void Btn_RandomBattle();
  /// Gives whether the scripts were asked to fight.
  bool Btn_StartBattle();
  void Btn_StartBattleNet();
  void Btn_BattleLog() {}
  void ReplayBattle(const std::string& json);
  /// What the battle-test server answered, as the screen takes it.
  void OnBattleAnswer(const std::string& text);
  int CurTabIndex() const { return _curTabIndex; }
  const TroopRef& AtkTroop() const { return _atkTroop; }
  const TroopRef& DefTroop() const { return _defTroop; }
  /// The report of the last battle fought on the server, once written.
  const std::optional<std::string>& Report() const { return report_; }

  Weak<SceneObject> Entry, Cfg, FromCfg, InputCfg, StartBattle;
  Weak<UiButton> BtnDiy, ButtonLoadDiy, BtnReplay, BtnReplay1, BtnQuit, BtnBattleLog, BtnStartBattle, BtnBackToEntry,
      BtnStartBattleNet, BtnSimple, BtnMulti, BtnRandom;
  Weak<UiInputField> InputBattle;
  Weak<PanelSelectHero> PanelSelectHero;
  std::vector<Weak<UiButton>> TabBtnList;

 private:
  void Start() override;

  int _curTabIndex = 0;
  TroopRef _atkTroop = std::make_shared<HeroTroop>(), _defTroop = std::make_shared<HeroTroop>();
  std::optional<std::string> report_;
};

/// The entry: one battle or a batch.
class SimulatorMain final : public app::MonoSingleton<SimulatorMain> {
 public:
  void BackToEntry();

  Weak<UiButton> _btnSimple, _btnBatch;
  Weak<SceneObject> _entry, _panelSimple, _panelBatch;

 private:
  void Start() override;
};

/// Files of the simulator, in its own folder of the data folder, "BattleSimulator/": "BattleCfg/", "BattleLogs/",
/// "HeroTroop/". Each run of the game keeps its own, however many run at once.
std::string SimulatorFile(std::string_view folder, std::string_view name);
/// Selects tab `index` of `tabs`: it alone cannot be pressed, and is green while the others are grey.
void SelectTab(const std::vector<Weak<UiButton>>& tabs, int index);

/// Sets up the simulator's screens under `parent` ("Root" of a portrait canvas of 720 × 1280), wired to their controls.
Ref<SimulatorMain> BuildSimulatorScreens(Transform& parent);

}  // namespace dusk::battle::simulator
