#include "match3/content/story/flowchart_skip.h"

#include "engine/flowchart/commands.h"
#include "engine/input/input.h"
#include "engine/scene/loop/time.h"
#include "engine/scene/loop/world.h"

namespace dusk::match3 {
namespace {

struct ScaleKeeper {
  /// The one that changed the time scale last.
  Weak<FlowchartSkip> skipper;
};

void MarkRest(const FlowBlock& block) {
  bool past_active = false;
  const Ref<FlowCommand> active = block.ActiveCommand();
  for (const Ref<FlowCommand>& command : block.Commands()) {
    if (!past_active) {
      past_active = command == active;
      continue;
    }
    const Ref<ISkip> skippable = command.As<ISkip>();
    if (command->is_skip_stop || (skippable && !skippable->Skip())) return;
  }
}

}  // namespace

void FlowchartSkip::Skip() {
  const Ref<Flowchart> flowchart = GetComponent<Flowchart>();
  if (!flowchart) return;
  const std::vector<Ref<FlowBlock>> blocks = flowchart->ExecutingBlocks();
  if (blocks.empty()) return flowchart->ShowSkipTip();
  MarkRest(*blocks.front());
  GotoNextCommand();
}

void FlowchartSkip::GotoNextCommand() {
  for (const auto& listener : GetComponentsInChildren<IDialogInputListener>()) listener->OnNextLineEvent();
}

void FlowchartSkip::OnEnable() {
  // A story that is called from a hurried one must not take that hurry for the game's own pace.
  const Ref<FlowchartSkip> other = WorldLocal<ScaleKeeper>().skipper;
  record_time_scale_ =
      other && other->is_speed_up_ && other->speed_up_flag_ ? other->record_time_scale_ : Time::TimeScale();
}

void FlowchartSkip::OnDisable() {
  if (std::exchange(speed_up_flag_, false)) Time::SetTimeScale(record_time_scale_);
}

void FlowchartSkip::Update() {
  const Ref<Flowchart> flowchart = GetComponent<Flowchart>();
  if (!flowchart) return;
  if (is_can_speed_up_) FollowFinger(*flowchart);
  if (is_auto_) AdvanceWaitingLines(*flowchart);
}

void FlowchartSkip::FollowFinger(const Flowchart& flowchart) {
  const float now = Time::RealtimeSinceStartup();
  if (flowchart.IsTouchOnUI() || Input::TouchCount() == 0) {
    begin_touch_time_.reset();
  } else if (!begin_touch_time_) {
    begin_touch_time_ = now;
  }
  is_speed_up_ = begin_touch_time_ && now - *begin_touch_time_ >= kHoldTime;
  is_auto_ = is_speed_up_;
  // The scripts' answer may have ended the story, and then nobody would put the scale back.
  if (IsActiveAndEnabled()) SetTimeScale(flowchart, is_speed_up_ ? kSpeedUpScale : 1);
}

void FlowchartSkip::SetTimeScale(const Flowchart& flowchart, float scale) {
  if (Time::TimeScale() == scale) return;
  Time::SetTimeScale(scale);
  speed_up_flag_ = true;
  WorldLocal<ScaleKeeper>().skipper = this;
  flowchart.OnSetTimeScale(scale);
}

void FlowchartSkip::AdvanceWaitingLines(const Flowchart& flowchart) const {
  const int patience = is_speed_up_ ? kSpedUpAutoFrames : kAutoFrames;
  for (const Ref<FlowBlock>& block : flowchart.ExecutingBlocks()) {
    const Ref<SayCommand> say = block->ActiveCommand().As<SayCommand>();
    const Ref<SayDialog> dialog = say ? say->Dialog() : nullptr;
    if (dialog && dialog->Writer().WaitingFrames() >= patience) dialog->Input().Click();
  }
}

}  // namespace dusk::match3
