#pragma once
// The kinds that a skill's presentation schedule is made of, with the names under which the schedule's text writes
// them.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace dusk::tools {

/// What sets a trigger's actions off: the caster, one of the skill's four effects, or a buff.
enum class TriggerType : int32_t { Caster, SkillEffect1, SkillEffect2, SkillEffect3, SkillEffect4, BuffStatus };
enum class ActionType : int32_t {
  PlayAnimation,
  PlayMove,
  PlayRotation,
  PlayAudio,
  PlayEffect,
  PlayDmage,
  PlayBreakTurn,
  PlayPostEffect,
  PlayOpCamera,
};
enum class MoveType : int32_t { StablePos, HitTargetPos, Colume, Row, SelfPos };
enum class RotationType : int32_t { InitRotation, TargetHero };
enum class EffectMoveType : int32_t { None, Move, Jump, Bezier };
enum class EffectInitRotationType : int32_t { RotationToTr, RotationToEnler, RotationToTarget };
enum class CameraOPType : int32_t { FOV, PlayAnimation, CameraMove };
enum class CameraMoveType : int32_t {
  LookAtSelfPoint,
  LookAtSelfModel,
  LookAtTargetOne,
  LookAtStablePos,
  Row,
  Colume,
  CameraInitPostion,
};
/// The ease curves that the editor offers for camera operations; each stands for a tween ease integer.
enum class UsedEaseType : int32_t { InOutCubic, InSine, InOutSine, InQuart, OutQuart, OutBounce };

/// The tween ease integer of in-out cubic, a camera operation's first ease.
inline constexpr int32_t kEaseInOutCubic = 10;

/// The names of an enumeration's values, value i at position i; the argument only picks the enumeration.
std::span<const std::string_view> EnumNames(TriggerType);
std::span<const std::string_view> EnumNames(ActionType);
std::span<const std::string_view> EnumNames(MoveType);
std::span<const std::string_view> EnumNames(RotationType);
std::span<const std::string_view> EnumNames(EffectMoveType);
std::span<const std::string_view> EnumNames(EffectInitRotationType);
std::span<const std::string_view> EnumNames(CameraOPType);
std::span<const std::string_view> EnumNames(CameraMoveType);
std::span<const std::string_view> EnumNames(UsedEaseType);

/// None for a value that has no name.
template <class E>
std::optional<std::string_view> EnumNameOf(E value) {
  const auto names = EnumNames(value);
  const auto index = static_cast<int64_t>(value);
  if (index < 0 || index >= static_cast<int64_t>(names.size())) return std::nullopt;
  return names[static_cast<size_t>(index)];
}

}  // namespace dusk::tools
