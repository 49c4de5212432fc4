#pragma once
// The option lists of the skill editor: what its menus and selectors offer, each option a label and a value. They are
// read from JSON files of the tools' data folder.

#include <string>
#include <vector>

#include "tools/skill_editor/skill_enums.h"

namespace dusk::tools {

struct TriggerTypeConfigItem {
  std::string ShowInEditor;
  tools::TriggerType TriggerType = tools::TriggerType::Caster;
};
struct ActionTypeConfigItem {
  std::string ShowInEditor;
  tools::ActionType ActionType = tools::ActionType::PlayAnimation;
};
struct MoveTypeConfigItem {
  std::string ShowInEditor;
  tools::MoveType MoveType = tools::MoveType::StablePos;
};
struct RotationTypeConfigItem {
  std::string ShowInEditor;
  tools::RotationType RotationType = tools::RotationType::InitRotation;
};
struct EffectMoveTypeConfigItem {
  std::string ShowInEditor;
  tools::EffectMoveType EffectMoveType = tools::EffectMoveType::None;
};
struct EffectInitRotationTypeConfigItem {
  std::string ShowInEditor;
  tools::EffectInitRotationType InitRotationType = tools::EffectInitRotationType::RotationToTr;
};
struct CameraOPConfigItem {
  std::string ShowInEditor;
  tools::CameraOPType CameraOPType = tools::CameraOPType::FOV;
};
struct CameraMoveTypeConfigItem {
  std::string ShowInEditor;
  tools::CameraMoveType CameraMoveType = tools::CameraMoveType::LookAtSelfPoint;
};
struct UsedEaseTypeConfigItem {
  std::string ShowInEditor;
  tools::UsedEaseType UsedEaseType = tools::UsedEaseType::InOutCubic;
  /// The tween ease integer that the choice stands for.
  int32_t Ease = 0;
};

template <class Item>
struct OptionList {
  std::vector<Item> Configs;
};

using TriggerTypeConfigAsset = OptionList<TriggerTypeConfigItem>;
using ActionTypeConfigAsset = OptionList<ActionTypeConfigItem>;
using MoveTypeConfigAssets = OptionList<MoveTypeConfigItem>;
using RotationTypeConfigAssets = OptionList<RotationTypeConfigItem>;
using EffectMoveTypeConfigAssets = OptionList<EffectMoveTypeConfigItem>;
using EffectInitRotationTypeConfigAssets = OptionList<EffectInitRotationTypeConfigItem>;
using CameraOPTypeConfigAssets = OptionList<CameraOPConfigItem>;
using CameraMoveTypeConfigAssets = OptionList<CameraMoveTypeConfigItem>;
using UsedEaseTypeConfigAssets = OptionList<UsedEaseTypeConfigItem>;

}  // namespace dusk::tools
