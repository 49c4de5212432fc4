#pragma once
// The timed actions of a skill's presentation schedule: one class for each action type, each read from the table
// that the schedule's script gives it and written back as the lines of the schedule's text.

#include <string>

#include "engine/core/object.h"
#include "engine/core/types/value.h"
#include "tools/skill_editor/skill_enums.h"

namespace dusk::tools {

class ScheduleText;

/// One action: when it starts and how long it lasts, in milliseconds, and what its class adds.
class ActionBaseModel : public Object {
 public:
  explicit ActionBaseModel(tools::ActionType type = tools::ActionType::PlayAnimation) : ActionType(type) {}

  int32_t StartTime() const { return start_time_; }
  void SetStartTime(int32_t time) { start_time_ = time; }
  int32_t Duration() const { return duration_; }
  void SetDuration(int32_t duration) { duration_ = duration; }

  /// Keeps the table and reads "StartTime" and "Duration", which must both be there, then the class's own keys.
  /// Throws `BadValue` for a missing required key or a value of the wrong kind.
  virtual void SetLuaActionConfig(const Table& config);
  /// The action's block of the schedule's text; empty for the base, which is no action of its own.
  virtual std::string SerializeToString() const;
  /// The lines of the start time and the duration.
  std::string SerializeCommonToString() const;

  tools::ActionType ActionType;
  /// The table that it was read from; none for an action made in the editor or copied.
  Table ActionConfig;

 protected:
  void ReadCommon(const Table& config);
  /// Reads each of the class's own fields from the key of its name, when the table holds it.
  virtual void ReadOwn(const Table& config);
  virtual void WriteOwn(ScheduleText&) const {}

 private:
  int32_t start_time_ = 0;
  int32_t duration_ = 0;
};

class PlayAnimationModel final : public ActionBaseModel {
 public:
  PlayAnimationModel() : ActionBaseModel(tools::ActionType::PlayAnimation) {}

  std::string AnimationName = "idle";
  bool ResetToIdle = true;

 protected:
  void ReadOwn(const Table& config) override;
  void WriteOwn(ScheduleText& text) const override;
};

class PlayMoveModel final : public ActionBaseModel {
 public:
  PlayMoveModel() : ActionBaseModel(tools::ActionType::PlayMove) {}
  /// A failure is logged; what was read before it stays.
  void SetLuaActionConfig(const Table& config) override;

  tools::MoveType MoveType = tools::MoveType::HitTargetPos;
  int32_t Offset = 0;
  int32_t Arg1 = 0;
  int32_t EffectIndex = 1;
  int32_t Zoffset = 0;
  int32_t Yoffset = 0;

 protected:
  void WriteOwn(ScheduleText& text) const override;
};

class PlayRotationModel final : public ActionBaseModel {
 public:
  PlayRotationModel() : ActionBaseModel(tools::ActionType::PlayRotation) {}

  tools::RotationType RotationType = tools::RotationType::InitRotation;
  int32_t EffectIndex = 1;

 protected:
  void WriteOwn(ScheduleText& text) const override;
};

class PlayAudioModel final : public ActionBaseModel {
 public:
  PlayAudioModel() : ActionBaseModel(tools::ActionType::PlayAudio) {}
  /// A failure is logged; what was read before it stays.
  void SetLuaActionConfig(const Table& config) override;

  std::string BundleName;
  std::string AudioName;
  int32_t ShotStartTime = 0;
  int32_t ShotEndTime = 0;

 protected:
  void ReadOwn(const Table& config) override;
  void WriteOwn(ScheduleText& text) const override;
};

class PlayEffectModel final : public ActionBaseModel {
 public:
  PlayEffectModel() : ActionBaseModel(tools::ActionType::PlayEffect) {}

  int32_t FlyTime = 0;
  std::string BundleName;
  std::string ResName;
  std::string ParentTrName;
  bool ParentAsInitPosition = true;
  std::string InitTrName;
  int32_t InitPosOffsetX = 0;
  int32_t InitPosOffsetY = 0;
  int32_t InitPosOffsetZ = 0;
  tools::EffectInitRotationType EffectInitRotationType = tools::EffectInitRotationType::RotationToTr;
  int32_t InitRotationEffectIndex = 1;
  std::string InitRotationTargetTrName = "foot_1";
  int32_t InitRotationX = 0;
  int32_t InitRotationY = 0;
  int32_t InitRotationZ = 0;
  tools::EffectMoveType EffectMoveType = tools::EffectMoveType::None;
  std::string MoveStartTrName;
  int32_t JumpPower = 0;
  int32_t JumpTimes = 0;
  int32_t BezierPower = 0;

 protected:
  void WriteOwn(ScheduleText& text) const override;
};

class PlayDmageModel final : public ActionBaseModel {
 public:
  PlayDmageModel() : ActionBaseModel(tools::ActionType::PlayDmage) {}

  int32_t RedBarTweenTime = 200;
  std::string ShowDmageFrames;
  std::string ShowDmagePercents = "100";
  bool HideMask = false;
  bool EnableShakeCamera = true;
  int32_t Strength = 600;
  int32_t Vibrato = 90;
  int32_t Randomness = 90;
  int32_t ShakeTimes = 600;

 protected:
  void WriteOwn(ScheduleText& text) const override;
};

class PlayBreakTurnModel final : public ActionBaseModel {
 public:
  PlayBreakTurnModel() : ActionBaseModel(tools::ActionType::PlayBreakTurn) {}

  int32_t SortingOrder = 10000;

 protected:
  void WriteOwn(ScheduleText& text) const override;
};

class PlayPostEffectModel final : public ActionBaseModel {
 public:
  PlayPostEffectModel() : ActionBaseModel(tools::ActionType::PlayPostEffect) {}
  /// A failure is logged; what was read before it stays.
  void SetLuaActionConfig(const Table& config) override;

  std::string BundleName;
  std::string AssetName;

 protected:
  void WriteOwn(ScheduleText& text) const override;
};

class PlayCameraOpreateModel final : public ActionBaseModel {
 public:
  PlayCameraOpreateModel() : ActionBaseModel(tools::ActionType::PlayOpCamera) {}

  CameraOPType CameraOpType = CameraOPType::CameraMove;
  /// A tween ease integer.
  int32_t EaseType = kEaseInOutCubic;
  int32_t TargetFOV = 30;
  std::string AnimationRes;
  tools::CameraMoveType CameraMoveType = tools::CameraMoveType::CameraInitPostion;
  int32_t OffsetX = 0;
  int32_t OffsetY = 0;
  int32_t OffsetZ = 0;
  int32_t EffectIndex = 1;
  int32_t Args1 = 1;
  bool IsAdjustYForFOV = false;
  bool IsLookHeroZone = false;

 protected:
  void WriteOwn(ScheduleText& text) const override;
};

/// A sorting order with no action type of its own; it reads and writes as a turn break does.
class PlaySetOrderModel final : public ActionBaseModel {
 public:
  PlaySetOrderModel() : ActionBaseModel(tools::ActionType::PlayBreakTurn) {}

  int32_t SortingOrder = 10000;

 protected:
  void WriteOwn(ScheduleText& text) const override;
};

/// A new action of the class of `type`, with its initial values; none for a value that is no action type.
Ref<ActionBaseModel> NewAction(tools::ActionType type);

}  // namespace dusk::tools
