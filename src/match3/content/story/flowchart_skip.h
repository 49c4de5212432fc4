#pragma once
// Lets the player hurry the story of its object: by holding a finger on the screen, or by skipping to the next stop.

#include "engine/flowchart/flowchart.h"

namespace dusk::match3 {

class FlowchartSkip final : public Component {
 public:
  static constexpr float kSpeedUpScale = 5;
  /// In real seconds.
  static constexpr float kHoldTime = 0.5f;
  /// How long a line that is typed out stays when lines advance by themselves.
  static constexpr int kAutoFrames = 30;
  static constexpr int kSpedUpAutoFrames = 15;

  static void Describe(TypeRegistry& types);

  /// Whether lines advance by themselves. While speeding up is allowed, the finger decides this instead.
  void Auto(bool enabled) { is_auto_ = enabled; }
  void SetIsCanSpeedUp(bool allowed) { is_can_speed_up_ = allowed; }
  /// Marks the rest of the first executing block, up to a stop, and ends the line that is shown.
  void Skip();
  void GotoNextCommand();

 private:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void FollowFinger(const Flowchart& flowchart);
  void SetTimeScale(const Flowchart& flowchart, float scale);
  void AdvanceWaitingLines(const Flowchart& flowchart) const;

  bool is_auto_ = false;
  bool is_can_speed_up_ = false;
  bool is_speed_up_ = false;
  /// It has changed the time scale since it was enabled, when that was `record_time_scale_`.
  bool speed_up_flag_ = false;
  float record_time_scale_ = 1;
  std::optional<float> begin_touch_time_;
};

}  // namespace dusk::match3
