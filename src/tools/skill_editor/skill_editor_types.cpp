/*
 * Ties the editor's C++ enumerations, records, models and screens to the names under which scripts
 * and data reach them. RegisterSkillEditorTypes is the way in: it includes the engine and
 * simulator types first and then runs the Describe functions from the simple types up to the
 * screens. The choice between Field and Property matters here, because
 * SkillEditor::DeepCopyByReflection walks the stored fields only, so a Property can be reached by
 * scripts but is left out of copies. Where the C++ side returns a pointer, a small wrapper turns
 * it into a value, a reference or an error that a script can handle.
 */
#include "engine/core/types/describe.h"
#include "engine/render/graphics.h"
#include "engine/scene/component_search.h"
#include "engine/scene/loop/script_routine.h"
#include "engine/scene/loop/world.h"
#include "engine/ui/ui.h"
#include "tools/skill_editor/action_views.h"
#include "tools/skill_editor/battle_editor.h"
#include "tools/skill_editor/skill_editor.h"
#include "tools/skill_editor/ui_sk_main.h"

namespace dusk::tools {
namespace {

// Each string repeats the spelling of its enumerator, Colume, PlayDmage and CameraInitPostion
// included. Scripts and data that use a name depend on that exact text, so a renamed enumerator
// should keep its old string here.
void DescribeEnums(TypeRegistry& types) {
  using enum TriggerType;
  // The option files may offer trigger and action kinds beyond the named ones, which schedules write as numbers.
  types.OpenEnum<TriggerType>("Tools.TriggerType", {{"Caster", Caster},
                                                    {"SkillEffect1", SkillEffect1},
                                                    {"SkillEffect2", SkillEffect2},
                                                    {"SkillEffect3", SkillEffect3},
                                                    {"SkillEffect4", SkillEffect4},
                                                    {"BuffStatus", BuffStatus}});
  {
    using enum ActionType;
    // The inner block keeps these short names from the rest of the function. PlayAnimation, for
    // one, is also a CameraOPType, and is written there with its full name.
    types.OpenEnum<ActionType>("Tools.ActionType", {{"PlayAnimation", PlayAnimation},
                                                    {"PlayMove", PlayMove},
                                                    {"PlayRotation", PlayRotation},
                                                    {"PlayAudio", PlayAudio},
                                                    {"PlayEffect", PlayEffect},
                                                    {"PlayDmage", PlayDmage},
                                                    {"PlayBreakTurn", PlayBreakTurn},
                                                    {"PlayPostEffect", PlayPostEffect},
                                                    {"PlayOpCamera", PlayOpCamera}});
  }
  // A schedule writes a kind that has no name as its number and reads it back so (the option lists offer only named
  // kinds): these enumerations take any value.
  types.OpenEnum<MoveType>("Tools.MoveType", {{"StablePos", MoveType::StablePos},
                                              {"HitTargetPos", MoveType::HitTargetPos},
                                              {"Colume", MoveType::Colume},
                                              {"Row", MoveType::Row},
                                              {"SelfPos", MoveType::SelfPos}});
  // With names for two kinds only, a schedule that holds any other rotation kind keeps it as a
  // number.
  types.OpenEnum<RotationType>(
      "Tools.RotationType", {{"InitRotation", RotationType::InitRotation}, {"TargetHero", RotationType::TargetHero}});
  types.OpenEnum<EffectMoveType>("Tools.EffectMoveType", {{"None", EffectMoveType::None},
                                                          {"Move", EffectMoveType::Move},
                                                          {"Jump", EffectMoveType::Jump},
                                                          {"Bezier", EffectMoveType::Bezier}});
  types.OpenEnum<EffectInitRotationType>("Tools.EffectInitRotationType",
                                         {{"RotationToTr", EffectInitRotationType::RotationToTr},
                                          {"RotationToEnler", EffectInitRotationType::RotationToEnler},
                                          {"RotationToTarget", EffectInitRotationType::RotationToTarget}});
  // The type name has a capital OP, while the camera action's field further down is called
  // CameraOpType; a script has to match the case of each.
  types.OpenEnum<CameraOPType>("Tools.CameraOPType", {{"FOV", CameraOPType::FOV},
                                                      {"PlayAnimation", CameraOPType::PlayAnimation},
                                                      {"CameraMove", CameraOPType::CameraMove}});
  types.OpenEnum<CameraMoveType>("Tools.CameraMoveType", {{"LookAtSelfPoint", CameraMoveType::LookAtSelfPoint},
                                                          {"LookAtSelfModel", CameraMoveType::LookAtSelfModel},
                                                          {"LookAtTargetOne", CameraMoveType::LookAtTargetOne},
                                                          {"LookAtStablePos", CameraMoveType::LookAtStablePos},
                                                          {"Row", CameraMoveType::Row},
                                                          {"Colume", CameraMoveType::Colume},
                                                          {"CameraInitPostion", CameraMoveType::CameraInitPostion}});
  // Enum and not OpenEnum, unlike the ones above: the kinds of this enumeration are the six
  // listed, so a new ease needs its name added here before data or scripts can use it.
  types.Enum<UsedEaseType>("Tools.UsedEaseType", {{"InOutCubic", UsedEaseType::InOutCubic},
                                                  {"InSine", UsedEaseType::InSine},
                                                  {"InOutSine", UsedEaseType::InOutSine},
                                                  {"InQuart", UsedEaseType::InQuart},
                                                  {"OutQuart", UsedEaseType::OutQuart},
                                                  {"OutBounce", UsedEaseType::OutBounce}});
}

// Describes an option and the list that holds it in one go. Item and V are deduced from the member
// pointer, so a call passes only strings and that pointer. With "MoveTypeConfigItem",
// "MoveTypeConfigAssets" and "MoveType" it yields the record Tools.MoveTypeConfigItem with the
// fields ShowInEditor and MoveType, and the record Tools.MoveTypeConfigAssets with the single
// field Configs. Item must have a ShowInEditor member.
template <class Item, class V>
void DescribeOption(TypeRegistry& types, const std::string& item, const std::string& list, const char* field,
                    V Item::* value) {
  types.Record<Item>("Tools." + item).Field("ShowInEditor", &Item::ShowInEditor).Field(field, value);
  // The C++ type follows from Item alone and `list` merely names it, so a wrong string here still
  // compiles and shows only when the name is looked up.
  types.Record<OptionList<Item>>("Tools." + list).Field("Configs", &OptionList<Item>::Configs);
}

void DescribeOptions(TypeRegistry& types) {
  // The trigger and action lists end in Asset, the others in Assets; the strings follow the C++
  // names and are not interchangeable.
  DescribeOption(types, "TriggerTypeConfigItem", "TriggerTypeConfigAsset", "TriggerType",
                 &TriggerTypeConfigItem::TriggerType);
  DescribeOption(types, "ActionTypeConfigItem", "ActionTypeConfigAsset", "ActionType",
                 &ActionTypeConfigItem::ActionType);
  DescribeOption(types, "MoveTypeConfigItem", "MoveTypeConfigAssets", "MoveType", &MoveTypeConfigItem::MoveType);
  DescribeOption(types, "RotationTypeConfigItem", "RotationTypeConfigAssets", "RotationType",
                 &RotationTypeConfigItem::RotationType);
  DescribeOption(types, "EffectMoveTypeConfigItem", "EffectMoveTypeConfigAssets", "EffectMoveType",
                 &EffectMoveTypeConfigItem::EffectMoveType);
  // The field is InitRotationType, without the Effect that starts the name of its enumeration.
  DescribeOption(types, "EffectInitRotationTypeConfigItem", "EffectInitRotationTypeConfigAssets", "InitRotationType",
                 &EffectInitRotationTypeConfigItem::InitRotationType);
  // The item's name has no Type in it, although its list and its field do.
  DescribeOption(types, "CameraOPConfigItem", "CameraOPTypeConfigAssets", "CameraOPType",
                 &CameraOPConfigItem::CameraOPType);
  DescribeOption(types, "CameraMoveTypeConfigItem", "CameraMoveTypeConfigAssets", "CameraMoveType",
                 &CameraMoveTypeConfigItem::CameraMoveType);
  // Written out in full because an ease option carries a third field, Ease, and DescribeOption
  // registers just ShowInEditor and one value. Its list is a type of its own as well, described
  // right after it.
  types.Record<UsedEaseTypeConfigItem>("Tools.UsedEaseTypeConfigItem")
      .Field("ShowInEditor", &UsedEaseTypeConfigItem::ShowInEditor)
      .Field("UsedEaseType", &UsedEaseTypeConfigItem::UsedEaseType)
      .Field("Ease", &UsedEaseTypeConfigItem::Ease);
  types.Record<UsedEaseTypeConfigAssets>("Tools.UsedEaseTypeConfigAssets")
      .Field("Configs", &UsedEaseTypeConfigAssets::Configs);
}

// The argument-free constructor on each class is what lets a copy start as a new object of the
// same class. ActionType is a stored field, so an action made without arguments still takes the
// kind of its source when the fields are copied. ActionConfig is a property without a setter:
// scripts read it there and hand a table in through SetLuaActionConfig. The classes that follow
// name ActionBaseModel as their base and list only what they add.
void DescribeActions(TypeRegistry& types) {
  // The start and the duration are properties, not stored fields, so that a copy of an action leaves them behind.
  types.Class<ActionBaseModel>("Tools.ActionBaseModel")
      .Constructor<>()
      .Constructor<ActionType>()
      .Field("ActionType", &ActionBaseModel::ActionType)
      .Property("StartTime", &ActionBaseModel::StartTime, &ActionBaseModel::SetStartTime)
      .Property("Duration", &ActionBaseModel::Duration, &ActionBaseModel::SetDuration)
      .Property("ActionConfig", &ActionBaseModel::ActionConfig)
      .Method("SetLuaActionConfig", &ActionBaseModel::SetLuaActionConfig)
      .Method("SerializeCommonToString", &ActionBaseModel::SerializeCommonToString)
      .Method("SerializeToString", &ActionBaseModel::SerializeToString);
  // What is listed as a Field, here and in the classes below, is what a pasted action carries
  // over. A member added to a model but not to its description would be out of reach for scripts
  // and would hold its initial value in a copy, with no error to show it.
  types.Class<PlayAnimationModel, ActionBaseModel>("Tools.PlayAnimationModel")
      .Constructor<>()
      .Field("AnimationName", &PlayAnimationModel::AnimationName)
      .Field("ResetToIdle", &PlayAnimationModel::ResetToIdle);
  // MoveType here is the member, which shares its name with the enumeration. The offsets are
  // separate entries, so a copy needs Offset, Zoffset and Yoffset all listed.
  types.Class<PlayMoveModel, ActionBaseModel>("Tools.PlayMoveModel")
      .Constructor<>()
      .Field("MoveType", &PlayMoveModel::MoveType)
      .Field("Offset", &PlayMoveModel::Offset)
      .Field("Arg1", &PlayMoveModel::Arg1)
      .Field("EffectIndex", &PlayMoveModel::EffectIndex)
      .Field("Zoffset", &PlayMoveModel::Zoffset)
      .Field("Yoffset", &PlayMoveModel::Yoffset);
  // The move and camera actions have an EffectIndex too; each is a member of its own class and not
  // one inherited from the base, so it has to be listed in each.
  types.Class<PlayRotationModel, ActionBaseModel>("Tools.PlayRotationModel")
      .Constructor<>()
      .Field("RotationType", &PlayRotationModel::RotationType)
      .Field("EffectIndex", &PlayRotationModel::EffectIndex);
  // ShotStartTime and ShotEndTime are stored fields, so they go along in a copy, whereas the
  // action's own StartTime does not.
  types.Class<PlayAudioModel, ActionBaseModel>("Tools.PlayAudioModel")
      .Constructor<>()
      .Field("BundleName", &PlayAudioModel::BundleName)
      .Field("AudioName", &PlayAudioModel::AudioName)
      .Field("ShotStartTime", &PlayAudioModel::ShotStartTime)
      .Field("ShotEndTime", &PlayAudioModel::ShotEndTime);
  using Effect = PlayEffectModel;
  // The settings of all the movement kinds lie side by side and are copied whichever kind is
  // chosen: a copy of an effect set to Jump also carries its BezierPower, so switching the copy to
  // Bezier finds the value of the source. Position offset and rotation are three entries each, one
  // per axis; leaving one out would lose that axis alone in a copy. FlyTime is a stored field and
  // is copied, unlike the Duration of the base.
  types.Class<Effect, ActionBaseModel>("Tools.PlayEffectModel")
      .Constructor<>()
      .Field("FlyTime", &Effect::FlyTime)
      .Field("BundleName", &Effect::BundleName)
      .Field("ResName", &Effect::ResName)
      .Field("ParentTrName", &Effect::ParentTrName)
      .Field("ParentAsInitPosition", &Effect::ParentAsInitPosition)
      .Field("InitTrName", &Effect::InitTrName)
      .Field("InitPosOffsetX", &Effect::InitPosOffsetX)
      .Field("InitPosOffsetY", &Effect::InitPosOffsetY)
      .Field("InitPosOffsetZ", &Effect::InitPosOffsetZ)
      .Field("EffectInitRotationType", &Effect::EffectInitRotationType)
      .Field("InitRotationEffectIndex", &Effect::InitRotationEffectIndex)
      .Field("InitRotationTargetTrName", &Effect::InitRotationTargetTrName)
      .Field("InitRotationX", &Effect::InitRotationX)
      .Field("InitRotationY", &Effect::InitRotationY)
      .Field("InitRotationZ", &Effect::InitRotationZ)
      .Field("EffectMoveType", &Effect::EffectMoveType)
      .Field("MoveStartTrName", &Effect::MoveStartTrName)
      .Field("JumpPower", &Effect::JumpPower)
      .Field("JumpTimes", &Effect::JumpTimes)
      .Field("BezierPower", &Effect::BezierPower);
  // The shake settings, Strength to ShakeTimes, are described apart from EnableShakeCamera, so
  // they are kept and copied even while the shake is off. ShowDmageFrames and ShowDmagePercents
  // are two entries as well, and nothing at this level ties one to the other.
  types.Class<PlayDmageModel, ActionBaseModel>("Tools.PlayDmageModel")
      .Constructor<>()
      .Field("RedBarTweenTime", &PlayDmageModel::RedBarTweenTime)
      .Field("ShowDmageFrames", &PlayDmageModel::ShowDmageFrames)
      .Field("ShowDmagePercents", &PlayDmageModel::ShowDmagePercents)
      .Field("HideMask", &PlayDmageModel::HideMask)
      .Field("EnableShakeCamera", &PlayDmageModel::EnableShakeCamera)
      .Field("Strength", &PlayDmageModel::Strength)
      .Field("Vibrato", &PlayDmageModel::Vibrato)
      .Field("Randomness", &PlayDmageModel::Randomness)
      .Field("ShakeTimes", &PlayDmageModel::ShakeTimes);
  types.Class<PlayBreakTurnModel, ActionBaseModel>("Tools.PlayBreakTurnModel")
      .Constructor<>()
      .Field("SortingOrder", &PlayBreakTurnModel::SortingOrder);
  // BundleName is common to the audio, effect and post-effect actions, but the name beside it
  // differs: AudioName, ResName and AssetName. Script code that handles all three has to pick the
  // right one.
  types.Class<PlayPostEffectModel, ActionBaseModel>("Tools.PlayPostEffectModel")
      .Constructor<>()
      .Field("BundleName", &PlayPostEffectModel::BundleName)
      .Field("AssetName", &PlayPostEffectModel::AssetName);
  using Camera = PlayCameraOpreateModel;
  // Inside this function Camera now means the action model and hides the engine's Camera. As with
  // effects, the settings of every operation are stored together: TargetFOV, AnimationRes and the
  // offsets are all copied, whatever CameraOpType says.
  types.Class<Camera, ActionBaseModel>("Tools.PlayCameraOpreateModel")
      .Constructor<>()
      .Field("CameraOpType", &Camera::CameraOpType)
      .Field("EaseType", &Camera::EaseType)
      .Field("TargetFOV", &Camera::TargetFOV)
      .Field("AnimationRes", &Camera::AnimationRes)
      .Field("CameraMoveType", &Camera::CameraMoveType)
      .Field("OffsetX", &Camera::OffsetX)
      .Field("OffsetY", &Camera::OffsetY)
      .Field("OffsetZ", &Camera::OffsetZ)
      .Field("EffectIndex", &Camera::EffectIndex)
      .Field("Args1", &Camera::Args1)
      .Field("IsAdjustYForFOV", &Camera::IsAdjustYForFOV)
      .Field("IsLookHeroZone", &Camera::IsLookHeroZone);
  // SortingOrder appears in PlayBreakTurnModel too; the two classes are related only through
  // ActionBaseModel.
  types.Class<PlaySetOrderModel, ActionBaseModel>("Tools.PlaySetOrderModel")
      .Constructor<>()
      .Field("SortingOrder", &PlaySetOrderModel::SortingOrder);
}

// Goes from the leaves to the root: a hero holds skills, a skill its triggers, a trigger its
// action types, and an action type its actions. The lists are properties without setters, so a
// script changes the tree through the Add and Remove methods and cannot put another list in place.
void DescribeTree(TypeRegistry& types) {
  // Built from an option record and not without arguments. Its contents are properties, so copying
  // by reflection, which looks at stored fields, is of use for single actions and not for this
  // level of the tree.
  types.Class<ActionTypeModel>("Tools.ActionTypeModel")
      .Constructor<ActionTypeConfigItem>()
      .Property("Config", &ActionTypeModel::Config)
      .Property("ActionType", &ActionTypeModel::ActionType)
      .Property("ActionModelList", &ActionTypeModel::ActionModelList)
      .Method("SetActionListLuaConfig", &ActionTypeModel::SetActionListLuaConfig)
      .Method("AddAction", &ActionTypeModel::AddAction)
      .Method("RemoveAction", &ActionTypeModel::RemoveAction)
      .Method("SerializeToString", &ActionTypeModel::SerializeToString);
  // ActionTypeModleList and AddAcionTypeModel are the names scripts must use, spelled as the
  // members are.
  types.Class<TriggerTypeModel>("Tools.TriggerTypeModel")
      .Constructor<TriggerTypeConfigItem>()
      .Property("Config", &TriggerTypeModel::Config)
      .Property("TriggerType", &TriggerTypeModel::TriggerType)
      .Property("ActionTypeModleList", &TriggerTypeModel::ActionTypeModleList)
      .Method("ExistActionType", &TriggerTypeModel::ExistActionType)
      .Method("SetTriggerItemLuaConfig", &TriggerTypeModel::SetTriggerItemLuaConfig)
      .Method("AddAcionTypeModel", &TriggerTypeModel::AddAcionTypeModel)
      .Method("RemoveActionTypeModel", &TriggerTypeModel::RemoveActionTypeModel)
      .Method("SerializeToString", &TriggerTypeModel::SerializeToString);
  // Made from a single string. What it tells about its script, LuaConfig, LuaPath and IsConfigOK,
  // can be read but not set from here. The type is read as SKillType, with a capital K.
  types.Class<SkillModel>("Tools.SkillModel")
      .Constructor<std::string>()
      .Property("SkillTriggerModelList", &SkillModel::SkillTriggerModelList)
      .Property("SKillType", &SkillModel::SKillType)
      .Property("LuaConfig", &SkillModel::LuaConfig)
      .Property("LuaPath", &SkillModel::LuaPath)
      .Property("IsConfigOK", &SkillModel::IsConfigOK)
      .Method("ExistSkillTriggerType", &SkillModel::ExistSkillTriggerType)
      .Method("AddTriggerType", &SkillModel::AddTriggerType)
      .Method("RemoveTriggerType", &SkillModel::RemoveTriggerType)
      .Method("SerializeToString", &SkillModel::SerializeToString);
  // The constructor takes a table row, the same way SkillEditor::LoadHeroModelList makes its
  // heroes. SelectedSkillModel is the one property in the tree with a setter. The levels below
  // offer SerializeToString, while the hero offers SaveToDisk instead, so a script saves a hero as
  // a whole.
  types.Class<HeroModel>("Tools.HeroModel")
      .Constructor<ConfigRow>()
      .Property("HeroType", &HeroModel::HeroType)
      .Property("HeroStarConfig", &HeroModel::HeroStarConfig)
      .Property("SkillModelList", &HeroModel::SkillModelList)
      .Property("SelectedSkillModel", &HeroModel::SelectedSkillModel, &HeroModel::SetSelectedSkillModel)
      .Property("IsConfigOK", &HeroModel::IsConfigOK)
      .Method("SaveToDisk", &HeroModel::SaveToDisk);
}

// Everything the editor has loaded is exposed as properties without setters: scripts read the
// lists, the tables and the heroes, and load more through LoadConfig and LoadHeroModelList.
// UICamera is the exception, a field that can be assigned.
void DescribeEditor(TypeRegistry& types) {
  // The plus sign is the .NET way of writing a type nested in another, here RangeEnum inside
  // SkillRange.
  types.Enum<SkillRange::RangeEnum>("Tools.SkillRange+RangeEnum",
                                    {{"Rect", SkillRange::RangeEnum::Rect}, {"Sector", SkillRange::RangeEnum::Sector}});
  // All of these are fields, so a scene or a script can set them directly. No method is described,
  // since the component has no behaviour of its own.
  types.Class<SkillRange, Component>("Tools.SkillRange")
      .Field("Target", &SkillRange::Target)
      .Field("FaceTarget", &SkillRange::FaceTarget)
      .Field("RectRange", &SkillRange::RectRange)
      .Field("Marks", &SkillRange::Marks)
      .Field("Angle", &SkillRange::Angle)
      .Field("Radius", &SkillRange::Radius)
      .Field("IsInRange", &SkillRange::IsInRange)
      .Field("RangeType", &SkillRange::RangeType);
  // ToolsSettings has only static members, so it is described without a constructor or a base. The
  // getter gives the folder in effect, which is the world's own while none is set, so a script may
  // read back something other than what it last wrote.
  types.Statics("Tools.ToolsSettings")
      .StaticProperty("DataFolder", &ToolsSettings::DataFolder, &ToolsSettings::SetDataFolder);
  // Instance hands out a weak reference, so a script has to expect that the editor behind it is
  // gone. DeepCopyAction has no entry of its own: a script that copies an action calls
  // DeepCopyByReflection, which recognises actions and passes them on.
  types.Class<SkillEditor, Component>("Tools.SkillEditor")
      .StaticProperty("Instance", &SkillEditor::Instance)
      .Field("UICamera", &SkillEditor::UICamera)
      .Property("TriggerTypeConfigAsset", &SkillEditor::TriggerTypeConfigAsset)
      .Property("ActionTypeConfigAsset", &SkillEditor::ActionTypeConfigAsset)
      .Property("MoveTypeConfigAssets", &SkillEditor::MoveTypeConfigAssets)
      .Property("RotationTypeConfigAssets", &SkillEditor::RotationTypeConfigAssets)
      .Property("EffectMoveTypeConfigAssets", &SkillEditor::EffectMoveTypeConfigAssets)
      .Property("EffectInitRotationTypeConfigAssets", &SkillEditor::EffectInitRotationTypeConfigAssets)
      .Property("CameraOpTypeConfigAssets", &SkillEditor::CameraOpTypeConfigAssets)
      .Property("CameraMoveTypeConfigAssets", &SkillEditor::CameraMoveTypeConfigAssets)
      .Property("UsedEaseTypeConfigAssets", &SkillEditor::UsedEaseTypeConfigAssets)
      .Property("HeroModelList", &SkillEditor::HeroModelList)
      .Property("configMap", &SkillEditor::configMap)
      .Method("GetTriggerTypeConfigByTriggerType",
              [](const SkillEditor& editor, TriggerType type) {
                const auto* item = editor.GetTriggerTypeConfigByTriggerType(type);
                // The script gets a copy of the option. It stays valid when the lists are read
                // again, and changing it does not change the editor's list. A kind without an
                // option gives nothing instead of a null pointer.
                return item ? std::optional(*item) : std::nullopt;
              })
      .Method("GetActionTypeConfigByActionType",
              [](const SkillEditor& editor, ActionType type) {
                const auto* item = editor.GetActionTypeConfigByActionType(type);
                // As for triggers, a copy or nothing; of several options with the same kind, the
                // first is the one copied.
                return item ? std::optional(*item) : std::nullopt;
              })
      .Method("LoadConfig", &SkillEditor::LoadConfig)
      .Method("GetConfig",
              [](const SkillEditor& editor, const std::string& name) {
                const auto* table = editor.GetConfig(name);
                // Copies the whole table on each call, so a script that looks up many rows does
                // better to fetch it once and keep it. An unknown name gives nothing, after
                // GetConfig has logged it.
                return table ? std::optional(*table) : std::nullopt;
              })
      .Method("LoadHeroConfigByHeroType",
              [](const SkillEditor& editor, const std::string& type) {
                const auto* row = editor.LoadHeroConfigByHeroType(type);
                // Nothing stands for two cases here: no row of that type, or no hero table at all.
                // Only the second leaves a line in the log.
                return row ? std::optional(*row) : std::nullopt;
              })
      .Method("LoadHeroModelList", &SkillEditor::LoadHeroModelList)
      .Static("DeepCopyByReflection", &SkillEditor::DeepCopyByReflection);
}

// Turns the plain pointer a screen returns for a selected view into a Ref, so that a script holds
// it like any other object reference. T is deduced, which lets one helper serve the hero, skill,
// trigger and action type views.
template <class T>
Ref<T> Live(T* item) {
  return Ref<T>(item);
}

/// The battle-editor mode of a main screen, whose members the scripts call on the screen.
UISKBattleEditor& BattleOf(const UISKMain& main) {
  // Asked for on each call and not remembered, so the answer follows the screen's present state.
  // The check turns a script call on a screen without a battle editor into a BadValue error; the
  // dereference below relies on it.
  UISKBattleEditor* battle = main.BattleEditor();
  if (!battle) throw BadValue::Must("the object", "be a main screen with a battle editor beside it", "one without");
  return *battle;
}

// Adds to a class description that the caller has begun, which is why it takes it by reference. In
// C++ the battle mode is a component of its own, but scripts address its members on the main
// screen, so each entry here finds the battle editor through BattleOf and forwards to it. A member
// added to UISKBattleEditor for scripts needs a forwarding entry of this kind.
void DescribeBattleMode(Description<UISKMain>& main) {
  using Entry = const Ref<BattleEditorHeroModel>&;
  // DoAI is written through SetDoAI, so whatever the setter does also happens for a script. The
  // lambdas for the two hero lists return by value, since a deduced return type drops the
  // reference: a script gets a copy of the member's value and cannot assign the member through it.
  main.Property(
          "DoAI", [](const UISKMain& self) { return BattleOf(self).DoAI(); },
          [](UISKMain& self, bool on) { BattleOf(self).SetDoAI(on); })
      .Property("SelfBattleHeroListModel", [](const UISKMain& self) { return BattleOf(self).SelfBattleHeroListModel; })
      .Property("EnmeyBattleHeroListModel",
                [](const UISKMain& self) { return BattleOf(self).EnmeyBattleHeroListModel; })
      .Method("LoadBattleHeroList", [](UISKMain& self) { BattleOf(self).LoadBattleHeroList(); })
      .Method("AddToBattle", [](UISKMain& self, Entry entry) { BattleOf(self).AddToBattle(entry); })
      .Method("RemoveBattleHero", [](UISKMain& self, Entry entry) { BattleOf(self).RemoveBattleHero(entry); })
      .Method("RandHeroes", [](UISKMain& self) { BattleOf(self).RandHeroes(); })
      .Method("Review", [](UISKMain& self) { BattleOf(self).Review(); })
      .Method("DoBattle", [](UISKMain& self) { BattleOf(self).DoBattle(); })
      .Method("DownLoadFormation",
              [](UISKMain& self, const std::string& address, Callback<void(const std::string&)> received) {
                // The callback arrives by value and is moved on, so the battle editor becomes its
                // holder. This is the one forwarding method that returns the result of its call to
                // the script.
                return BattleOf(self).DownLoadFormation(address, std::move(received));
              })
      .Method("TestBattleLogic", [](UISKMain& self) { BattleOf(self).TestBattleLogic(); });
}

// UISKBase comes first, because the main screen, the list items, the mouse menu and the action
// views all name it as their base and take over its methods.
void DescribeScreens(TypeRegistry& types) {
  types.Class<UISKBase, Component>("Tools.UISKBase")
      .Method("LoadControlMap", &UISKBase::LoadControlMap)
      .Method("Init", &UISKBase::Init)
      .Method("LoadObject", &UISKBase::LoadObject)
      .Method("LoadControl", [](UISKBase& base, const std::string& name, const TypeInfo& kind) -> Object* {
        // A wrapper, because the wanted component type arrives as run-time type information and
        // not as a template argument. It first loads the object called `name`, then searches that
        // object by itself, as Scope::Own says, for a component of `kind`.
        const Ref<SceneObject> control = base.LoadObject(name);
        // Null means that either the object or a component of that kind on it was not found; the
        // caller cannot tell which. The declared return type lets both branches agree on Object*.
        return control ? ComponentQuery{ComponentQuery::Scope::Own, true, nullptr, &kind}.First(*control) : nullptr;
      });
  // Kept in a variable, since the description is continued twice below: with the screen's own
  // members and then by DescribeBattleMode.
  auto main = types.Class<UISKMain, UISKBase>("Tools.UISKMain");
  // Described without members, so a script can hold a workspace and pass it on but cannot look
  // inside it.
  types.Class<SkillEditorWorkspace>("Tools.SkillEditorWorkspace");
  // The leading underscores belong to the script names. Most match the C++ member, but
  // _copyActionBaseModelTemp stands for copyActionBaseModelTemp. The four selected views go
  // through Live, because their getters return plain pointers; none of them has a setter, so a
  // script selects through the On...Selected methods.
  main.StaticProperty("Instance", &UISKMain::Instance)
      .Property("IsSkillEditor", &UISKMain::IsSkillEditor)
      .Property("_heroViewList", &UISKMain::_heroViewList)
      .Property("_skillViewList", &UISKMain::_skillViewList)
      .Property("_triggerTypeViewList", &UISKMain::_triggerTypeViewList)
      .Property("_actionTypeViewList", &UISKMain::_actionTypeViewList)
      .Property("_copyActionBaseModelTemp", &UISKMain::copyActionBaseModelTemp)
      .Property("_clickKeyCtrl", &UISKMain::_clickKeyCtrl)
      .Property("_clickKeyV", &UISKMain::_clickKeyV)
      .Property("SelectedHeroView", [](const UISKMain& main) { return Live(main.SelectedHeroView()); })
      .Property("SelectedSkillView", [](const UISKMain& main) { return Live(main.SelectedSkillView()); })
      .Property("SelectedTriggerTypeView", [](const UISKMain& main) { return Live(main.SelectedTriggerTypeView()); })
      .Property("SelectedActionTypeView", [](const UISKMain& main) { return Live(main.SelectedActionTypeView()); })
      .Property("SelectedSkillText", &UISKMain::SelectedSkillText)
      .Method("SetEditorType", &UISKMain::SetEditorType)
      .Method("LoadHeroList", &UISKMain::LoadHeroList)
      .Method("OnHeroSelected", &UISKMain::OnHeroSelected)
      .Method("OnSkillSelected", &UISKMain::OnSkillSelected)
      .Method("OnTriggerTypeSelected", &UISKMain::OnTriggerTypeSelected)
      .Method("OnActionTypeSelected", &UISKMain::OnActionTypeSelected)
      .Method("TryAddTriggerType", &UISKMain::TryAddTriggerType)
      .Method("TryAddActionType", &UISKMain::TryAddActionType)
      .Method("TryAddAction", &UISKMain::TryAddAction)
      .Method("BindActionModel", &UISKMain::BindActionModel)
      .Method("RemoveAction", &UISKMain::RemoveAction)
      .Method("CopyActionModel", &UISKMain::CopyActionModel)
      .Method("PasteAction", &UISKMain::PasteAction)
      .Method("Save", &UISKMain::Save)
      .Method("Keep", &UISKMain::Keep)
      .Method("Resume", &UISKMain::Resume);
  // Carries on with the same class, so the names added there share one space with those above and
  // must not repeat any of them.
  DescribeBattleMode(main);
  // Writing _isSelected calls SetSelected, so a script cannot change the flag behind the item's
  // back. The hero, skill, trigger and action type views inherit this property.
  types.Class<UISKListItem, UISKBase>("Tools.UISKListItem")
      .Property("_isSelected", &UISKListItem::IsSelected, &UISKListItem::SetSelected);
  // Of the four list item views this is the one that exposes Click, so a script can select a hero
  // as a user would. HeroModel in the member pointer is the view's member and not the model class.
  types.Class<UISKHeroView, UISKListItem>("Tools.UISKHeroView")
      .Property("HeroModel", &UISKHeroView::HeroModel)
      .Property("_heroType", &UISKHeroView::_heroType)
      .Property("_heroName", &UISKHeroView::_heroName)
      .Property("ShowInEditor", &UISKHeroView::ShowInEditor)
      .Method("Click", &UISKHeroView::Click);
  // The model can be read but not replaced: a view stays with the skill it was given, as do the
  // trigger and action type views below with theirs.
  types.Class<UISKSkillView, UISKListItem>("Tools.UISKSkillView").Property("SkillModel", &UISKSkillView::SkillModel);
  types.Class<UISKTriggerTypeView, UISKListItem>("Tools.UISKTriggerTypeView")
      .Property("TriggerTypeModel", &UISKTriggerTypeView::TriggerTypeModel);
  types.Class<UISKActionTypeView, UISKListItem>("Tools.UISKActionTypeView")
      .Property("ActionTypeModel", &UISKActionTypeView::ActionTypeModel);
  // Based directly on Component, unlike the views above, so it offers neither _isSelected nor the
  // loading methods of UISKBase. What it exposes is the option it stands for, and not a model from
  // the tree.
  types.Class<UISKAddTriggerTypeView, Component>("Tools.UISKAddTriggerTypeView")
      .Property("TriggerTypeConfigItem", &UISKAddTriggerTypeView::TriggerTypeConfigItem);
  // The counterpart for action types, again carrying an option and not a model.
  types.Class<UISKAddActionTypeView, Component>("Tools.UISKAddActionTypeView")
      .Property("ActionTypeConfigItem", &UISKAddActionTypeView::ActionTypeConfigItem);
  // The menu and the main screen both have an AddToBattle. They are separate entries: the screen's
  // takes a battle hero entry and forwards it to the battle editor, while this one belongs to the
  // menu.
  types.Class<UISKMouseMenu, UISKBase>("Tools.UISKMouseMenu")
      .StaticProperty("Instance", &UISKMouseMenu::Instance)
      .Method("ShowMenu", &UISKMouseMenu::ShowMenu)
      .Method("HideMenu", &UISKMouseMenu::HideMenu)
      .Method("AddTriggerType", &UISKMouseMenu::AddTriggerType)
      .Method("AddActionType", &UISKMouseMenu::AddActionType)
      .Method("AddAction", &UISKMouseMenu::AddAction)
      .Method("AddToBattle", &UISKMouseMenu::AddToBattle);
  // An editor given another action binds it, so that its fields write into that one and not the one before.
  types.Class<UIActionViewBase, UISKBase>("Tools.UIActionViewBase")
      .Property(
          "ActionBaseModel", [](const UIActionViewBase& view) { return view.ActionBaseModel; }, &UIActionViewBase::Bind)
      .Method("Bind", &UIActionViewBase::Bind)
      .Method("BindControl", &UIActionViewBase::BindControl)
      .Method("ShowModel", &UIActionViewBase::ShowModel)
      .Method("AddStartAndDuration", &UIActionViewBase::AddStartAndDuration)
      .Method("ShowCommonModel", &UIActionViewBase::ShowCommonModel)
      .Method("BindCommonControl", &UIActionViewBase::BindCommonControl);
  // The editors for the single action kinds add no members of their own. Scripts use them through
  // what UIActionViewBase describes, and the registration gives each a type name, which is needed
  // to ask for that very kind, for example through LoadControl.
  types.Class<UIPlayAnimationActionView, UIActionViewBase>("Tools.UIPlayAnimationActionView");
  types.Class<UIPlayMoveActionView, UIActionViewBase>("Tools.UIPlayMoveActionView");
  types.Class<UIPlayRotationActionView, UIActionViewBase>("Tools.UIPlayRotationActionView");
  types.Class<UIPlayAudioActionView, UIActionViewBase>("Tools.UIPlayAudioActionView");
  types.Class<UIPlayEffectActionView, UIActionViewBase>("Tools.UIPlayEffectActionView");
  types.Class<UIPlayDmageActionView, UIActionViewBase>("Tools.UIPlayDmageActionView");
  types.Class<UIPlaySetOrderActionView, UIActionViewBase>("Tools.UIPlaySetOrderActionView");
  types.Class<UIPlayPostEffectActionView, UIActionViewBase>("Tools.UIPlayPostEffectActionView");
  // The words stand in another order than in Tools.PlayCameraOpreateModel, so the name of a view
  // cannot be formed from the name of its model.
  types.Class<UIPlayOperateCameraActionView, UIActionViewBase>("Tools.UIPlayOperateCameraActionView");
}

}  // namespace

void RegisterSkillEditorTypes(TypeRegistry& types) {
  // The included types come first because the descriptions below build on them: Component is the
  // base of the editor and its screens, and Vector2, Transform and Camera appear in fields.
  types.Include(RegisterSceneTypes);
  types.Include(RegisterRenderTypes);
  types.Include(RegisterUiTypes);
  // Brings in the simulator's types; the editor's tables are its ConfigItem, handed to scripts by
  // configMap and GetConfig.
  types.Include(battle::simulator::RegisterSimulatorTypes);
  // The order runs from what is used to what uses it: enumerations are the types of option and
  // action fields, options are constructor arguments of the tree, the tree holds actions, the
  // editor lists heroes, and the screens show all of these. A new description fits best after the
  // types it names.
  DescribeEnums(types);
  DescribeOptions(types);
  DescribeActions(types);
  DescribeTree(types);
  DescribeEditor(types);
  DescribeScreens(types);
  DescribeBattleEditor(types);
}

}  // namespace dusk::tools
