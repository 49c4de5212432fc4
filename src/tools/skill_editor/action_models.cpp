/*
 * Reads the actions of a skill's schedule from script tables and writes them back as text.
 * `SetLuaActionConfig` reads the common times first and then the class's own keys, either through
 * the type registry or through an override of `ReadOwn`. `SerializeToString` goes the other way,
 * putting the common lines and those of `WriteOwn` between braces. The labels written and the keys
 * read have to agree, or a value is lost between saving and loading. `NewAction` picks the class
 * for an action type.
 */
#include "tools/skill_editor/action_models.h"

#include <charconv>

#include "app/base/logger.h"
#include "engine/core/types/convert.h"
#include "engine/core/types/type_info.h"
#include "tools/skill_editor/schedule_text.h"

namespace dusk::tools {
namespace {

/// Reads `key` into `field` only when the table holds it; otherwise the field keeps its value.
template <class T>
void ReadIfThere(const Table& config, std::string_view key, T& field) {
  // Looked up without a type first, to tell a missing key, which is allowed, from a value of the
  // wrong kind, which is left to the typed read.
  const Value value = config.Get(std::string(key));
  if (value.IsNil()) return;
  field = config.Get<T>(std::string(key));
}

/// Runs a reading, and logs its failure instead of passing it on: what was read before it stays.
template <class F>
void ReadGuarded(F read) {
  try {
    read();
  } catch (const std::exception& error) {
    app::TessalLogger::LogError(std::string("Cannot read an action of the skill's schedule: ") + error.what());
  }
}

}  // namespace

void ActionBaseModel::ReadCommon(const Table& config) {
  // Kept before the required keys are read, so the action holds the new table even when one of
  // them is missing. If only "Duration" fails, the new start time stays too.
  ActionConfig = config;
  start_time_ = config.Get<int32_t>("StartTime");
  duration_ = config.Get<int32_t>("Duration");
}

void ActionBaseModel::ReadOwn(const Table& config) {
  // The keys are the names of the class's own stored fields, read in their order; a key that is not there leaves
  // its field as it was.
  for (const PropertyInfo* field : Types().Of(*this).Fields()) {
    // The registry looks at the object's actual class, so inherited fields turn up as well; the
    // base's are left to `ReadCommon`.
    if (field->owner == &TypeOf<ActionBaseModel>()) continue;
    const Value value = config.Get(field->name);
    if (value.IsNil()) continue;
    try {
      field->Set(this, value);
    } catch (const BadValue& error) {
      // Thrown again with the field's name in front, as in "Offset: ...", since the conversion
      // error alone may not tell which key was wrong. Fields set earlier in the loop keep their
      // new values.
      throw BadValue(field->name + ": " + error.what());
    }
  }
}

void ActionBaseModel::SetLuaActionConfig(const Table& config) {
  ReadCommon(config);
  ReadOwn(config);
}

std::string ActionBaseModel::SerializeCommonToString() const {
  ScheduleText text;
  text.Int("StartTime = ", start_time_);
  text.Int("Duration = ", duration_);
  return text.Take();
}

std::string ActionBaseModel::SerializeToString() const {
  // Compares the exact class, so derived actions pass. The comma after the closing brace below
  // lets blocks follow one another as entries of a Lua table.
  if (typeid(*this) == typeid(ActionBaseModel)) return {};
  ScheduleText text;
  text.Line("            {");
  text.Append(SerializeCommonToString());
  WriteOwn(text);
  text.Line("            },");
  return text.Take();
}

// Given only a start time and a duration, this turns the initial "idle" into an empty name and
// then throws at "ResetToIdle". This class does not guard its reading, so the error reaches the
// caller.
void PlayAnimationModel::ReadOwn(const Table& config) {
  // Unlike the other classes, a missing name is no name, and the reset is required.
  AnimationName = config.GetOr<std::string>("AnimationName", "");
  ResetToIdle = config.Get<bool>("ResetToIdle");
}

void PlayAnimationModel::WriteOwn(ScheduleText& text) const {
  text.Text("AnimationName = ", AnimationName);
  text.Bool("ResetToIdle = ", ResetToIdle);
}

void PlayMoveModel::SetLuaActionConfig(const Table& config) {
  // The guard surrounds the common part as well, so even a missing "StartTime" is only logged, and
  // the caller gets no sign that the action is partly read.
  ReadGuarded([&] { ActionBaseModel::SetLuaActionConfig(config); });
}

void PlayMoveModel::WriteOwn(ScheduleText& text) const {
  text.Named("MoveType", "MoveType", MoveType);
  text.Int("Zoffset = ", Zoffset);
  text.Int("Offset = ", Offset);
  text.Int("Yoffset = ", Yoffset);
  text.Int("Arg1 = ", Arg1);
  text.Int("EffectIndex = ", EffectIndex);
}

void PlayRotationModel::WriteOwn(ScheduleText& text) const {
  text.Named("RotationType", "RotationType", RotationType);
  text.Int("EffectIndex = ", EffectIndex);
}

void PlayAudioModel::SetLuaActionConfig(const Table& config) {
  ReadGuarded([&] { ActionBaseModel::SetLuaActionConfig(config); });
}

// Replaces the reading by field names because the shot times may come as strings, which need
// parsing.
void PlayAudioModel::ReadOwn(const Table& config) {
  ReadIfThere(config, "BundleName", BundleName);
  ReadIfThere(config, "AudioName", AudioName);
  // The text writes the two times as quoted digits; a number is taken as well.
  for (auto [key, field] : {std::pair{"ShotStartTime", &ShotStartTime}, std::pair{"ShotEndTime", &ShotEndTime}}) {
    const Value value = config.Get(key);
    if (value.IsNil()) continue;
    if (const auto* digits = value.If<std::string>()) {
      int32_t number = 0;
      const auto [end, fault] = std::from_chars(digits->data(), digits->data() + digits->size(), number);
      // The whole string must be a number: "120" gives 120, while "12a" stops early and an empty
      // string or one beyond 32 bits sets the fault. The field is untouched then, and the throw
      // ends up in the log through `SetLuaActionConfig`.
      if (fault != std::errc() || end != digits->data() + digits->size()) {
        throw BadValue::Must(key, "be an integer or its digits", Value(*digits).Description());
      }
      *field = number;
    } else {
      *field = config.Get<int32_t>(key);
    }
  }
}

void PlayAudioModel::WriteOwn(ScheduleText& text) const {
  text.Text("AudioName = ", AudioName);
  text.Text("BundleName = ", BundleName);
  // Written as quoted digits, the form that `ReadOwn` parses back.
  text.Text("ShotStartTime = ", std::to_string(ShotStartTime));
  text.Text("ShotEndTime = ", std::to_string(ShotEndTime));
}

// This class reads through the base's `ReadOwn`, which uses the registered field names as keys; a
// label changed here alone would no longer be found on loading.
void PlayEffectModel::WriteOwn(ScheduleText& text) const {
  text.Int("FlyTime = ", FlyTime);
  text.Text("BundleName = ", BundleName);
  text.Text("ResName = ", ResName);
  text.Text("ParentTrName = ", ParentTrName);
  text.Bool("ParentAsInitPosition = ", ParentAsInitPosition);
  text.Text("InitTrName = ", InitTrName);
  text.Int("InitPosOffsetX = ", InitPosOffsetX);
  text.Int("InitPosOffsetY = ", InitPosOffsetY);
  text.Int("InitPosOffsetZ = ", InitPosOffsetZ);
  // Written as its number, unlike the move and rotation types, which go through `Named`.
  text.Int("EffectInitRotationType = ", static_cast<int64_t>(EffectInitRotationType));
  text.Int("InitRotationEffectIndex =  ", InitRotationEffectIndex);
  text.Text("InitRotationTargetTrName =  ", InitRotationTargetTrName);
  text.Int("InitRotationX = ", InitRotationX);
  text.Int("InitRotationY = ", InitRotationY);
  text.Int("InitRotationZ = ", InitRotationZ);
  text.Int("EffectMoveType = ", static_cast<int64_t>(EffectMoveType));
  text.Text("MoveStartTrName = ", MoveStartTrName);
  text.Int("JumpPower = ", JumpPower);
  text.Int("JumpTimes = ", JumpTimes);
  text.Int("BezierPower = ", BezierPower);
}

void PlayDmageModel::WriteOwn(ScheduleText& text) const {
  text.Int("RedBarTweenTime = ", RedBarTweenTime);
  text.Text("ShowDmageFrames = ", ShowDmageFrames);
  text.Text("ShowDmagePercents = ", ShowDmagePercents);
  text.Bool("HideMask =  ", HideMask);
  text.Bool("EnableShakeCamera = ", EnableShakeCamera);
  text.Int("Strength = ", Strength);
  text.Int("Vibrato = ", Vibrato);
  text.Int("Randomness = ", Randomness);
  text.Int("ShakeTimes = ", ShakeTimes);
}

void PlayBreakTurnModel::WriteOwn(ScheduleText& text) const { text.Int("SortingOrder = ", SortingOrder); }
// Writes the same lines as a turn break and carries the same action type, for which `NewAction`
// makes a `PlayBreakTurnModel`.
void PlaySetOrderModel::WriteOwn(ScheduleText& text) const { text.Int("SortingOrder = ", SortingOrder); }

void PlayPostEffectModel::SetLuaActionConfig(const Table& config) {
  ReadGuarded([&] { ActionBaseModel::SetLuaActionConfig(config); });
}

void PlayPostEffectModel::WriteOwn(ScheduleText& text) const {
  text.Text("BundleName = ", BundleName);
  text.Text("AssetName =  ", AssetName);
}

void PlayCameraOpreateModel::WriteOwn(ScheduleText& text) const {
  text.Named("CameraOpType", "CameraOpType", CameraOpType);
  text.Int("EaseType =  ", EaseType);
  // These two operations write their single value and leave out the rest. An FOV action with
  // `OffsetX` at 5 saves no offset, so a new action read from that text has 0 again.
  switch (CameraOpType) {
    case CameraOPType::FOV: return text.Int("TargetFOV = ", TargetFOV);
    case CameraOPType::PlayAnimation: return text.Text("AnimationRes = ", AnimationRes);
    default: break;
  }
  text.Named("CameraMoveType", "CameraMoveType", CameraMoveType);
  text.Int("OffsetX = ", OffsetX);
  text.Int("OffsetY = ", OffsetY);
  text.Int("OffsetZ = ", OffsetZ);
  text.Int("EffectIndex = ", EffectIndex);
  text.Int("Args1 = ", Args1);
  text.Bool("IsAdjustYForFOV = ", IsAdjustYForFOV);
  text.Bool("IsLookHeroZone = ", IsLookHeroZone);
}

Ref<ActionBaseModel> NewAction(tools::ActionType type) {
  // Without a default case, compilers can warn when a new action type is not handled. A number
  // outside the enum falls through to the empty reference, which callers have to check.
  switch (type) {
    case ActionType::PlayAnimation: return New<PlayAnimationModel>();
    case ActionType::PlayMove: return New<PlayMoveModel>();
    case ActionType::PlayRotation: return New<PlayRotationModel>();
    case ActionType::PlayAudio: return New<PlayAudioModel>();
    case ActionType::PlayEffect: return New<PlayEffectModel>();
    case ActionType::PlayDmage: return New<PlayDmageModel>();
    case ActionType::PlayBreakTurn: return New<PlayBreakTurnModel>();
    case ActionType::PlayPostEffect: return New<PlayPostEffectModel>();
    case ActionType::PlayOpCamera: return New<PlayCameraOpreateModel>();
  }
  return {};
}

}  // namespace dusk::tools
