#pragma once
// Stories as blocks of commands that run one after another. All are components of one scene object, and a block has
// the commands that follow it, up to the next block:
//
//   {"name": "Intro", "components": [
//     {"type": "Flowchart", "StartBlock": "Main", "Variables": {"hero": "Wren"}},
//     {"type": "FlowBlock", "BlockName": "Main"},
//     {"type": "SayCommand", "Speaker": {"variable": "hero"}, "Text": "The light is going."},
//     {"type": "WaitCommand", "Seconds": 0.5}]}

#include "engine/core/event.h"
#include "engine/core/maths/color.h"
#include "engine/core/ordered_map.h"
#include "engine/core/types/value.h"
#include "engine/scene/scene_object.h"

namespace dusk {

class FlowBlock;
class FlowCommand;

struct BattleBloodProgressData {
  float time = 0;
  float percent = 0;
};

/// How one side's health runs down on the result panel of a staged battle.
struct BattleBloodData {
  std::vector<BattleBloodProgressData> progress_datas;
};

class Flowchart final : public Component {
 public:
  /// Nil when there is no such variable, or its object is gone.
  Value GetVariable(const std::string& name) const;
  /// Adds it when it is new. An object is not kept alive by it; a function or a table that is no vector is refused.
  void SetVariable(const std::string& name, const Value& value);
  Table Variables() const;
  void SetVariables(const Table& variables);

  Ref<FlowBlock> FindBlock(std::string_view name) const;
  /// False when it is executing already, or when there is no such block, which is logged.
  bool ExecuteBlock(std::string_view name);
  /// In the order of the components.
  std::vector<Ref<FlowBlock>> ExecutingBlocks() const;
  void StopAllBlocks();

  // What the story asks of the scripts that show it.
  void SetSkipBtnEnable(bool enabled) const { on_skip_btn_enable(enabled); }
  void ShowSkipTip() const { on_skip_tip(); }
  bool IsTouchOnUI() const { return on_is_touch_on_ui(); }
  void AddFlowchart(const Ref<SceneObject>& object) const { on_add_flowchart(object); }
  void ShowBattleInfo(bool success, const Ref<SceneObject>& panel, const std::vector<BattleBloodData>& blood) const {
    on_show_battle_info(success, panel, blood);
  }
  void OnSetTimeScale(float scale) const { on_time_scale(scale); }
  void LoadStoryUI(const std::string& name, const Ref<FlowCommand>& command) const { on_story_load_ui(name, command); }
  /// Only says that the story is over: taking it away is left to the listeners.
  void Close() const { on_story_close(); }

  /// Executed at the start of its first frame, which leaves whoever made it time to subscribe. May be empty.
  std::string start_block;

  Event<bool> on_skip_btn_enable;
  Event<> on_skip_tip;
  Callback<bool()> on_is_touch_on_ui;
  Event<const Ref<SceneObject>&> on_add_flowchart;
  Event<bool, const Ref<SceneObject>&, const std::vector<BattleBloodData>&> on_show_battle_info;
  Event<float> on_time_scale;
  Event<const std::string&, const Ref<FlowCommand>&> on_story_load_ui;
  Event<> on_story_close;

 private:
  struct Variable {
    Value plain;
    Weak<Object> object;
  };

  void Start() override;

  OrderedMap<std::string, Variable> variables_;
};

class FlowBlock final : public Component {
 public:
  std::vector<Ref<FlowCommand>> Commands() const;
  bool IsExecuting() const { return !run_.IsDone(); }
  /// The command whose turn it is; empty while the block is not executing.
  Ref<FlowCommand> ActiveCommand() const { return IsExecuting() ? active_.Live() : nullptr; }

  /// Runs at once, up to the first command that waits. False when it is executing already, or its object is inactive.
  bool Execute();
  /// Deactivating the object stops it too.
  void Stop();

  std::string block_name;

 private:
  friend class FlowCommand;

  void OnDestroy() override { Stop(); }
  Routine Run(uint64_t run);

  Routine run_;
  /// Counts starts and stops, so that a run can tell that it is over.
  uint64_t runs_ = 0;
  Weak<FlowCommand> active_;
};

/// For a command that a skip prepares for being passed.
class ISkip {
 public:
  virtual ~ISkip() = default;
  /// False stops the skip before this command.
  virtual bool Skip() = 0;
};

/// One step of a block. A disabled command is passed over.
class FlowCommand : public Component {
 public:
  /// The flowchart of its object; empty when there is none.
  Ref<Flowchart> GetFlowchart() const { return GetComponent<Flowchart>(); }
  /// Lets the block go on: from `OnEnter` as soon as that returns, otherwise with the block's next step. Asking twice
  /// asks for the same next command, and out of turn it does nothing.
  void Continue() { holds_block_ = false; }

  // For tools that list a flowchart.
  virtual std::string GetSummary() const { return {}; }
  virtual Color GetButtonColor() const { return Color::White(); }
  virtual bool HasReference(const std::string& /*variable*/) const { return false; }

  /// A skip stops before this command.
  bool is_skip_stop = false;
  bool is_can_skip = false;
  /// A skip has passed it.
  bool is_skiped = false;

 protected:
  FlowCommand() = default;
  /// Its turn has come. The block waits until it continues, or fails: an error is logged, and the story goes on.
  virtual void OnEnter() = 0;
  /// Its turn is over, or the block was stopped.
  virtual void OnExit() {}

  static Color ButtonColor(int red, int green, int blue) { return {red / 255.0f, green / 255.0f, blue / 255.0f, 1}; }

 private:
  friend class FlowBlock;
  bool holds_block_ = false;
};

void RegisterFlowchartTypes(TypeRegistry& types);

}  // namespace dusk
