#pragma once
// A skill's presentation schedule: what is seen and heard, and when. It is the JSON text named after the skill's type
// in its model's folder. Times are seconds after the skill's use, and an effect index of 0 stands for every effect.

#include <string>
#include <vector>

#include "battle/view/common/hero_bone_binder.h"

namespace dusk::battle {

enum class PlayAnimatorEnum { PlayByName = 0, PlayByTrigger = 1 };

/// On whom an effect is placed. A global one stays where it appeared; the others move with their bone.
enum class EffectParent { Atk = 0, Def = 1, GlobalAtk = 2, GlobalDef = 3, GlobalCenter = 4, FaceToDef = 5 };

struct AnimatorActionViewConfig {
  float start = 0;
  PlayAnimatorEnum play_animator_enum = PlayAnimatorEnum::PlayByName;
  /// A state or a trigger; empty for no action.
  std::string string_value;
  bool is_cg = false;
};

struct AudioActionViewConfig {
  float start = 0;
  /// After this, all sounds of the view are stopped.
  float duration = 0;
  std::string audio_path;
  std::string audio_name;
};

/// What the entries that show a template have in common.
struct TemplateViewConfig {
  Vector3 Offset() const { return {x_offset, y_offset, z_offset}; }

  float start = 0;
  float duration = 0;
  std::string effect_name;
  int effect_index = 0;
  /// Only for the first target of each effect.
  bool only_hit_target = false;
  /// In the world.
  float x_offset = 0;
  float y_offset = 0;
  float z_offset = 0;
  bool is_cg = false;
  bool is_cg_end = false;
  /// Plays on when its caster is interrupted or dies.
  bool cant_break = false;
};

struct EffectActionViewConfig : TemplateViewConfig {
  EffectParent effect_parent = EffectParent::Atk;
  BoneEnum parent_bone = BoneEnum::None;
  /// "bone number:name": what is shown instead, one time in two.
  std::string rand_effect_info;
  /// Waits for an entity bullet to reach its target.
  bool is_hit_asset = false;
};

struct BulletViewConfig : TemplateViewConfig {
  BoneEnum caster_bone = BoneEnum::None;
  BoneEnum target_bone = BoneEnum::None;
  /// Names between ";": the first target gets the first in place of `effect_name`, and so on.
  std::string rand_group;
};

struct EffectBulletViewConfig : BulletViewConfig {
  float move_time = 0;
};

struct EntityBulletViewConfig : BulletViewConfig {
  /// Scene units a second.
  float move_speed = 0;
};

struct SkillActionViewConfigs {
  std::vector<EffectActionViewConfig> effect_action_view_config_list;
  std::vector<EffectBulletViewConfig> effect_bullet_view_config_list;
  std::vector<EntityBulletViewConfig> entity_bullet_view_config_list;
  std::vector<AudioActionViewConfig> audio_action_view_config_list;
  AnimatorActionViewConfig animator_action_view_config;
};

struct SkillActionViewConfigsAsset {
  SkillActionViewConfigs skill_action_view_configs;
};

void RegisterBattleViewTypes(TypeRegistry& types);

}  // namespace dusk::battle
