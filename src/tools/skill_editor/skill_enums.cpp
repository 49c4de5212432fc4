/*
 * Holds the written names of the skill schedule's enumerations, one array for each, and hands them
 * out through overloads of one function. The argument's type picks the overload and its value is
 * ignored; EnumNameOf then uses that value as an index into the returned span. An array must
 * therefore keep the order of its enumerators, and the trigger and action type names go into the
 * schedule's text as they are spelled here.
 */
#include "tools/skill_editor/skill_enums.h"

namespace dusk::tools {
namespace {

constexpr std::array<std::string_view, 6> kTriggerTypes = {"Caster",       "SkillEffect1", "SkillEffect2",
                                                           "SkillEffect3", "SkillEffect4", "BuffStatus"};
// PlayDmage has the value 5 and stands at position 5. The spelling is also part of a list
// template's name, "@AcionItemTemp_PlayDmage", so it cannot change here alone.
constexpr std::array<std::string_view, 9> kActionTypes = {"PlayAnimation", "PlayMove",       "PlayRotation",
                                                          "PlayAudio",     "PlayEffect",     "PlayDmage",
                                                          "PlayBreakTurn", "PlayPostEffect", "PlayOpCamera"};
constexpr std::array<std::string_view, 5> kMoveTypes = {"StablePos", "HitTargetPos", "Colume", "Row", "SelfPos"};
constexpr std::array<std::string_view, 2> kRotationTypes = {"InitRotation", "TargetHero"};
constexpr std::array<std::string_view, 4> kEffectMoveTypes = {"None", "Move", "Jump", "Bezier"};
constexpr std::array<std::string_view, 3> kEffectInitRotationTypes = {"RotationToTr", "RotationToEnler",
                                                                      "RotationToTarget"};
constexpr std::array<std::string_view, 3> kCameraOpTypes = {"FOV", "PlayAnimation", "CameraMove"};
constexpr std::array<std::string_view, 7> kCameraMoveTypes = {
    "LookAtSelfPoint", "LookAtSelfModel", "LookAtTargetOne", "LookAtStablePos", "Row", "Colume", "CameraInitPostion"};
// Positions are the enumeration's own 0 to 5, not tween ease integers: InOutCubic is at 0 here,
// while kEaseInOutCubic is 10.
constexpr std::array<std::string_view, 6> kUsedEaseTypes = {"InOutCubic", "InSine",   "InOutSine",
                                                            "InQuart",    "OutQuart", "OutBounce"};

}  // namespace

std::span<const std::string_view> EnumNames(TriggerType) { return kTriggerTypes; }
std::span<const std::string_view> EnumNames(ActionType) { return kActionTypes; }
std::span<const std::string_view> EnumNames(MoveType) { return kMoveTypes; }
std::span<const std::string_view> EnumNames(RotationType) { return kRotationTypes; }
std::span<const std::string_view> EnumNames(EffectMoveType) { return kEffectMoveTypes; }
std::span<const std::string_view> EnumNames(EffectInitRotationType) { return kEffectInitRotationTypes; }
std::span<const std::string_view> EnumNames(CameraOPType) { return kCameraOpTypes; }
std::span<const std::string_view> EnumNames(CameraMoveType) { return kCameraMoveTypes; }
std::span<const std::string_view> EnumNames(UsedEaseType) { return kUsedEaseTypes; }

}  // namespace dusk::tools
