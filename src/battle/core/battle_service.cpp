/*
 * Answers a battle's questions about constants, texts, table rows and time. Constants and texts
 * are asked of the scripts and cached by name; table rows come from the controller's tables, with
 * fallbacks while there is no controller. A pause has two parts: the time scale on the controller,
 * where a marker value stands for an ultimate's pause, and the unit that holds it, remembered
 * here. Starting or ending a pause settles both parts first and announces the change last.
 */
#include "battle/core/battle_service.h"

#include "app/base/logger.h"
#include "app/lua/lua_system.h"
#include "battle/core/battle_controller.h"
#include "battle/core/content.h"
#include "battle/core/skill/buff.h"
#include "battle/core/unit/hero_base.h"
#include "engine/core/maths/random.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/core/types/json.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"
#include "engine/scene/scene_object.h"

namespace dusk::battle {
namespace {

using app::TessalLogger;

// Far beyond any chain that is meant: ten units that each answer a death reach a depth of ten.
constexpr int kMaxChainDepth = 24;
// Counts the hits of a whole chain, not its depth. Depth alone would not hold a chain that
// branches: two answers to each hit make millions of hits within 24 levels.
constexpr int kMaxChainLength = 500;

// Looks the function up only while the handle is empty, so a lookup that failed is tried again at
// the next call.
const Function& BindSceneManager(Function& function, const char* name) {
  if (!function) function = app::FunctionIn(app::FindScriptTable("SceneManager"), name);
  return function;
}

std::optional<UnitRestrainConfig> LoadUnitRestrainConfig() {
  const std::optional<std::string> text = LoadBuiltinText("UnitRestrain");
  if (!text) return std::nullopt;
  try {
    return ParseJson(*text).As<UnitRestrainConfig>();
  } catch (const BadValue&) {
    return std::nullopt;
  }
}

/// Multiplied before it is divided, which rounds differently from `GetTargetTimeScale`.
float FrameAtTargetSpeed(const BattleController& controller) {
  return Time::UnscaledDeltaTime() * static_cast<float>(controller.TargetTimeScale()) / 100;
}

}  // namespace

void BattleNotices::AnnouncePause(bool paused) { WorldLocal<BattleNotices>().on_ultimate_pause.RaiseGuarded(paused); }

// Table and function are bound separately, and whatever is still empty is looked up again on each
// call. Callers must stop on false, as the handle is then empty.
bool BattleService::BindConfigManager(Function& function, const char* name, const char* error) {
  if (!config_manager_) config_manager_ = app::FindScriptTable("ConfigManager");
  if (!config_manager_) {
    TessalLogger::LogError("_configManager 是空");
    return false;
  }
  if (!function) function = app::FunctionIn(config_manager_, name);
  if (!function) TessalLogger::LogError(error);
  return static_cast<bool>(function);
}

int BattleService::GetConst(std::string_view key) {
  if (const auto cached = const_cache_map_.find(key); cached != const_cache_map_.end()) return cached->second;
  if (!BindConfigManager(const_delegate_, "GetConst", "delegate 是空")) return -1;
  // The call goes through a copy, which stays bound even if the member is cleared while the script
  // runs. A nil answer counts as 0 and is cached like any other; the -1 above is not, so a later
  // call can still succeed.
  const int value = Function(const_delegate_)(key).As<std::optional<int>>().value_or(0);
  const_cache_map_.emplace(key, value);
  return value;
}

int BattleService::LearnConst(ConstKey key) {
  const int value = GetConst(ConstName(key));
  // The map holds the key only if the scripts answered. Without this check a -1 from an early call
  // would stay in the array, and the inline `GetConst` would return it from then on.
  if (const_cache_map_.contains(ConstName(key))) known_constants_[static_cast<size_t>(key)] = value;
  return value;
}

std::optional<std::string> BattleService::GetLocalization(std::string_view key) {
  if (const auto cached = localization_cache_map_.find(key); cached != localization_cache_map_.end()) {
    return cached->second;
  }
  if (!BindConfigManager(localization_delegate_, "GetLocalization", "_localizationDelegate 是空")) return std::nullopt;
  auto text = Function(localization_delegate_)(key).As<std::optional<std::string>>();
  // An absent text is cached too, so the scripts are not asked again for a key they do not know.
  localization_cache_map_.emplace(key, text);
  return text;
}

Table BattleService::GetSkillConfig(int skill_type) {
  const Function function = BindSceneManager(get_skill_config_delegate_, "GetSkillConfig");
  return function(skill_type).As<Table>();
}

Table BattleService::GetHeroStarConfig(int hero_type, int hero_star) {
  const Function function = BindSceneManager(get_hero_star_config_delegate_, "GetHeroStarConfig");
  return function(hero_type, hero_star).As<Table>();
}

const BattleTables& BattleService::Tables() const {
  static const BattleTables kEmpty;
  const BattleController* controller = Controller();
  return controller ? controller->tables : kEmpty;
}

// Takes two lookups: the name gives a constant's number, and that number is the key of the range
// row. With a row from 0 to 100, a value of 130 comes back as 100.
int BattleService::GetPropertyRangeValue(ConstKey range, int value) {
  const int key = GetConst(range);
  if (const BattlePropertyRange* row = FindRow(Tables().battle_property_cache_range_map, key)) {
    return Clamp(value, row->min_value, row->max_value);
  }
  TessalLogger::LogError(Format("找不到属性 {0}", ConstName(range)));
  return 0;
}

BattleSkillConditionItem BattleService::GetSkillConditon(int id) const {
  return RowOrZeros(Tables().battle_skill_condition_cache_map, id);
}

EnergyConfigItem BattleService::GetEnergyConfig(int const_type) const {
  return RowOrZeros(Tables().energy_config_map, const_type);
}

BaseSkillTargetConfig BattleService::GetSkillTargetConfig(int id) const {
  return RowOrZeros(Tables().skill_target_config_map, id);
}

std::optional<int> BattleService::GetUnitsType(int unit_const_type) const {
  const UnitConfigItem* row = FindRow(Tables().unit_config_map, unit_const_type);
  return row ? std::optional(row->int_units_type) : std::nullopt;
}

// A skill type without a row belongs to no group.
bool BattleService::SkillBelongGroup(const SkillBuff& buff, int group) const {
  const BuffGroupItem* row = FindRow(Tables().buff_group_map, buff.SkillType());
  return row && row->Contains(group);
}

int BattleService::GetUnitRestrainValue(int attacker_type, int defender_type) {
  // Loaded at the first question and kept. While loading fails, every call tries again, logs an
  // error and answers with the neutral value.
  if (!unit_restrain_config_) unit_restrain_config_ = LoadUnitRestrainConfig();
  if (unit_restrain_config_) return unit_restrain_config_->ValueFor(attacker_type, defender_type);
  TessalLogger::LogError("error...");
  return UnitRestrainConfig::kNeutral;
}

float BattleService::GetDealtaTime() const {
  // `IsPauseState` is true only with a controller, so the dereference holds. With a target scale
  // of 200, an unscaled frame of 0.02 seconds counts as 0.04 during the pause.
  return IsPauseState() ? FrameAtTargetSpeed(*Controller()) : Time::DeltaTime();
}

float BattleService::GetCGDeltaTime() const {
  const BattleController* controller = Controller();
  if (!controller) return Time::DeltaTime();
  return controller->is_cat_ui_show ? 0 : FrameAtTargetSpeed(*controller);
}

float BattleService::GetTargetTimeScale() const {
  const BattleController* controller = Controller();
  return controller ? static_cast<float>(controller->TargetTimeScale()) / 100 : 1;
}

bool BattleService::IsPauseState() const {
  const BattleController* controller = Controller();
  return controller && controller->CurTimeScale() == BattleController::kPauseMarker;
}

bool BattleService::HoldsPause(const HeroBase& hero) const { return cat_pause_hero_ == &hero; }

void BattleService::SetCatTimeScale(HeroBase& hero) {
  if (BattleController* controller = Controller()) {
    controller->SetCurTimeScale(BattleController::kPauseMarker);
    controller->is_cat_ui_show = true;
  } else {
    LogError(Names().pause_without_controller);
  }
  // A second unit takes the pause over from the first. When the first one then reverts, only its
  // mask is hidden and the pause goes on.
  cat_pause_hero_ = hero;
  hero.DoCatSkillMaskShow(true);
  BattleNotices::AnnouncePause(true);
}

void BattleService::RevertCatTimeScale(HeroBase* hero) {
  if (hero) hero->DoCatSkillMaskShow(false);
  // The mask goes even if another unit holds the pause.
  if (cat_pause_hero_ == hero) EndPause();
}

void BattleService::EndPause() {
  // Cleared before the announcement inside `ClearCatTimeScale`, so listeners already find the
  // clock of cut-ins running.
  if (BattleController* controller = Controller()) controller->is_cat_ui_show = false;
  ClearCatTimeScale();
}

void BattleService::ClearCatTimeScale() {
  RevertCGTimeScale();
  cat_pause_hero_ = nullptr;
  // Announced last: a listener sees the restored scale and no holder, and a pause that it starts
  // itself is not undone by the lines above.
  BattleNotices::AnnouncePause(false);
}

void BattleService::SetCGTimeScale() {
  BattleController* controller = Controller();
  if (controller && controller->CurTimeScale() != 0) controller->SetCurTimeScale(0);
}

void BattleService::RevertCGTimeScale() {
  if (BattleController* controller = Controller()) controller->SetCurTimeScale(controller->TargetTimeScale());
}

// Widened to 64 bits before the multiplication: a draw of 30,000,000 becomes 3,000,000,000, which
// an int cannot hold.
int BattleService::Random(int min, int max) { return Saturate(int64_t{RandomInt(min, max)} * 100); }
int BattleService::RandomInt(int min, int max) { return dusk::Random::Range(min, max); }
float BattleService::Random(float min, float max) { return dusk::Random::Range(min, max); }

void BattleService::RunAtOnce(int skill_type, const Action& hit) {
  // Only the outermost call starts a new count. If a hit sets off two others, one after the other,
  // the depth returns to 1 between them while the length grows to 3.
  if (chain_depth_ == 0) {
    chain_length_ = 0;
    chain_cut_ = false;
  }
  if (chain_depth_ >= kMaxChainDepth || chain_length_ >= kMaxChainLength) {
    // The flag lets one error through for each chain, however many hits are refused after it.
    if (!std::exchange(chain_cut_, true)) {
      TessalLogger::LogError(Format("Skill {0} is cut short: skills keep setting each other off", skill_type));
    }
    return;
  }
  ++chain_length_;
  ++chain_depth_;
  // Lowers the depth even when `hit` throws; otherwise the next chain would not count as outermost
  // and the limits would never be reset.
  const ScopeExit leave([this] { --chain_depth_; });
  hit();
}

const HeroList& BattleService::FindEnemyHeroList(HeroCamp camp) const {
  static const HeroList kNobody;
  const BattleController* controller = Controller();
  return controller ? controller->EnemiesOf(camp).heroes : kNobody;
}

Ref<UnitView> BattleService::GetHeroViewByModle(const HeroBase* hero) const {
  const BattleController* controller = Controller();
  return controller && hero ? controller->ViewOf(*hero) : nullptr;
}

void BattleService::Reset() {
  StopAllRoutines();
  battle_time_ = 0;
  // The strong reference keeps the unit alive while its mask is hidden and the weak one is
  // cleared. If the holder is already gone, the branch below ends the pause that it left behind.
  if (const Ref<HeroBase> hero = cat_pause_hero_) {
    RevertCatTimeScale(hero.Get());
  } else if (const BattleController* controller = Controller();
             IsPauseState() || (controller && controller->is_cat_ui_show)) {
    EndPause();
  }
}

void BattleService::SetGameObjLayerWithChild(SceneObject& object, int layer) { object.SetLayerOfTree(layer); }

void BattleService::Log(const HeroBase& hero, std::string_view text, bool error) const {
  const std::string line = Format("【{0}】  {1} {2} {3}", battle_time_, hero.battle_hid, hero.ModleName(), text);
  error ? TessalLogger::LogError(line) : TessalLogger::Log(line);
}

BattleRecord& BattleService::BattleRecorder() {
  // Made at the first request, so a battle that never asks for a record holds none.
  if (!battle_recorder_) battle_recorder_.emplace();
  return *battle_recorder_;
}

void BattleService::OnDestroy() {
  // Lets go of the script handles; a later question would bind them again.
  config_manager_ = {};
  const_delegate_ = localization_delegate_ = get_skill_config_delegate_ = get_hero_star_config_delegate_ = {};
  unit_restrain_config_.reset();
}

}  // namespace dusk::battle
