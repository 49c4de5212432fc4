/*
 * Describes the battle view's enums, schedule records, action classes and bone binder to a
 * TypeRegistry, each under an explicit string name. RegisterBattleViewTypes is the entry point: it
 * hands over the registrations this one builds on, runs the helpers for enums, schedules and
 * actions, and ends with the hero view interface and the binder. No state is kept here; everything
 * goes into the registry passed in. The strings are independent of the C++ identifiers, so
 * renaming a member leaves its registered name as it was.
 */
#include "app/animation/animation_api.h"
#include "app/ui/user_interface_system.h"
#include "battle/core/battle_service.h"
#include "battle/view/common/actions.h"
#include "battle/view/common/cloak.h"
#include "engine/core/types/describe.h"

namespace dusk::battle {
namespace {

// The three using enum declarations share this function's scope, so an enumerator name that
// appears in two of these enums would not compile here.
void RegisterEnums(TypeRegistry& types) {
  using enum BoneEnum;
  // Each name is paired with its enumerator, so the order of the list carries no values: Fire3 and
  // Fire4 can stand after Head.
  types.Enum<BoneEnum>("HeroBattle.Core.BoneEnum", {{"None", None},
                                                    {"Fire", Fire},
                                                    {"Fire2", Fire2},
                                                    {"Hit", Hit},
                                                    {"Foot", Foot},
                                                    {"GCIn", GCIn},
                                                    {"GCOut", GCOut},
                                                    {"Head", Head},
                                                    {"Fire3", Fire3},
                                                    {"Fire4", Fire4}});
  using enum EffectParent;
  // Unlike its two neighbours this goes through OpenEnum, so making the three calls uniform would
  // change how the type is registered.
  types.OpenEnum<EffectParent>("HeroBattle.Core.EffectParent", {{"Atk", Atk},
                                                                {"Def", Def},
                                                                {"GlobalAtk", GlobalAtk},
                                                                {"GlobalDef", GlobalDef},
                                                                {"GlobalCenter", GlobalCenter},
                                                                {"FaceToDef", FaceToDef}});
  using enum PlayAnimatorEnum;
  types.Enum<PlayAnimatorEnum>("HeroBattle.Core.PlayAnimatorEnum",
                               {{"PlayByName", PlayByName}, {"PlayByTrigger", PlayByTrigger}});
}

// Registers the eleven fields that effects and bullets share. Config is unconstrained, but a type
// without one of these members fails to compile.
template <class Config>
auto TemplateRecord(TypeRegistry& types, const char* name) {
  auto record = types.Record<Config>(name);
  record.Field("Start", &Config::start)
      .Field("Duration", &Config::duration)
      .Field("EffectName", &Config::effect_name)
      .Field("EffectIndex", &Config::effect_index)
      .Field("OnlyHitTarget", &Config::only_hit_target)
      .Field("XOffset", &Config::x_offset)
      .Field("YOffset", &Config::y_offset)
      .Field("ZOffset", &Config::z_offset)
      .Field("IsCG", &Config::is_cg)
      .Field("IsCGEnd", &Config::is_cg_end)
      .Field("CantBreak", &Config::cant_break);
  // Returned by value, as the plain auto return type drops references, so the caller can go on
  // chaining. EffectActionViewConfig adds four fields to the eleven and ends with fifteen.
  return record;
}

// Adds three aiming fields to the shared eleven; each bullet kind then chains the one that sets
// its pace, a time or a speed.
template <class Config>
auto BulletRecord(TypeRegistry& types, const char* name) {
  auto record = TemplateRecord<Config>(types, name);
  record.Field("CasterBone", &Config::caster_bone)
      .Field("TargetBone", &Config::target_bone)
      .Field("RandGroup", &Config::rand_group);
  return record;
}

void RegisterSchedules(TypeRegistry& types) {
  // No Duration is registered: the action lasts a second, or for an ultimate as long as the
  // animator's state.
  types.Record<AnimatorActionViewConfig>("HeroBattle.Core.AnimatorActionViewConfig")
      .Field("Start", &AnimatorActionViewConfig::start)
      .Field("PlayAnimatorEnum", &AnimatorActionViewConfig::play_animator_enum)
      .Field("StringValue", &AnimatorActionViewConfig::string_value)
      .Field("IsCG", &AnimatorActionViewConfig::is_cg);
  // Two of these names begin in lower case, unlike Start and Duration. They are literal names, so
  // tidying them would register different ones.
  types.Record<AudioActionViewConfig>("HeroBattle.Core.AudioActionViewConfig")
      .Field("Start", &AudioActionViewConfig::start)
      .Field("Duration", &AudioActionViewConfig::duration)
      .Field("audioPath", &AudioActionViewConfig::audio_path)
      .Field("audioName", &AudioActionViewConfig::audio_name);
  TemplateRecord<EffectActionViewConfig>(types, "HeroBattle.Core.EffectActionViewConfig")
      .Field("EffectParent", &EffectActionViewConfig::effect_parent)
      .Field("ParentBone", &EffectActionViewConfig::parent_bone)
      .Field("RandEffectInfo", &EffectActionViewConfig::rand_effect_info)
      .Field("IsHitAsset", &EffectActionViewConfig::is_hit_asset);
  BulletRecord<EffectBulletViewConfig>(types, "HeroBattle.Core.EffectBulletViewConfig")
      .Field("MoveTime", &EffectBulletViewConfig::move_time);
  BulletRecord<EntityBulletViewConfig>(types, "HeroBattle.Core.EntityBulletViewConfig")
      .Field("MoveSpeed", &EntityBulletViewConfig::move_speed);
  // Gathers the entry records above into one skill's schedule. Four fields are lists by name,
  // while the animator's has no List suffix.
  types.Record<SkillActionViewConfigs>("HeroBattle.Core.SkillActionViewConfigs")
      .Field("EffectActionViewConfigList", &SkillActionViewConfigs::effect_action_view_config_list)
      .Field("EffectBulletViewConfigList", &SkillActionViewConfigs::effect_bullet_view_config_list)
      .Field("EntityBulletViewConfigList", &SkillActionViewConfigs::entity_bullet_view_config_list)
      .Field("AudioActionViewConfigList", &SkillActionViewConfigs::audio_action_view_config_list)
      .Field("AnimatorActionViewConfig", &SkillActionViewConfigs::animator_action_view_config);
  types.Record<SkillActionViewConfigsAsset>("HeroBattle.Core.SkillActionViewConfigsAsset")
      .Field("skillActionViewConfigs", &SkillActionViewConfigsAsset::skill_action_view_configs);
}

/// Scripts meet these in a view's lists, and may look at them.
void RegisterActions(TypeRegistry& types) {
  // Each property is given a single accessor and no setter. The derived classes below name their
  // registered base as the second template argument.
  types.Class<ActionBase>("HeroBattle.Core.ActionBase")
      .Property("SkillType", &ActionBase::SkillType)
      .Property("EffectIndex", &ActionBase::EffectIndex)
      .Property("IsFinished", &ActionBase::IsFinished)
      .Property("IsHitEffectAction", &ActionBase::IsHitEffectAction)
      .Property("CantBreak", &ActionBase::CantBreak)
      .Property("IsCatSkill", &ActionBase::IsCatSkill)
      .Property("CurrentTime", &ActionBase::CurrentTime);
  types.Class<PlayAnimatorAction, ActionBase>("HeroBattle.Core.PlayAnimatorAction");
  types.Class<PlayAudioAction, ActionBase>("HeroBattle.Core.PlayAudioAction");
  types.Class<PlayObjectAction, ActionBase>("HeroBattle.Core.PlayObjectAction")
      .Property("Effect", &PlayObjectAction::Effect);
  // Its direct C++ base is PlayBulletAction, which is not registered here, so the nearest
  // registered ancestor is named instead.
  types.Class<PlayBulletEffectAction, PlayObjectAction>("HeroBattle.Core.PlayBulletEffectAction");
  types.Class<PlaySimpleEffectAction, PlayObjectAction>("HeroBattle.Core.PlaySimpleEffectAction");
  types.Class<PlayDmageTextAction, PlayObjectAction>("HeroBattle.Core.PlayDmageTextAction");
}

}  // namespace

void RegisterBattleViewTypes(TypeRegistry& types) {
  // Include receives the function itself, not the result of a call, so running it is left to the
  // registry.
  types.Include(app::RegisterUserInterfaceTypes);
  types.Include(explore::RegisterAnimationServiceTypes);
  types.Include(RegisterBattleCoreTypes);
  RegisterEnums(types);
  RegisterSchedules(types);
  RegisterActions(types);

  types.Interface<IHeroView>("HeroBattle.Core.IHeroView");
  // Held in a local because the markers are added in a loop before the fields are chained.
  auto binder = types.Class<HeroBoneBinder, Component>("HeroBattle.Core.HeroBoneBinder");
  for (const ShaderSource& shader : Cloak::Shaders()) binder.Marker(shader);
  // Seven of the ten BoneEnum names have a field here; None, GCIn and GCOut do not. A new bone on
  // the binder needs its name in RegisterEnums as well as a field.
  binder.Field("Fire", &HeroBoneBinder::fire)
      .Field("Fire2", &HeroBoneBinder::fire2)
      .Field("Fire3", &HeroBoneBinder::fire3)
      .Field("Fire4", &HeroBoneBinder::fire4)
      .Field("Hit", &HeroBoneBinder::hit)
      .Field("Foot", &HeroBoneBinder::foot)
      .Field("Head", &HeroBoneBinder::head)
      .Field("Radius", &HeroBoneBinder::radius)
      .Method("FindBone", &HeroBoneBinder::FindBone);
}

}  // namespace dusk::battle
