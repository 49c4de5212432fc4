#pragma once
// The single line's bullet: it flies along x until it has reached its target, and then sets off the hit effects.

#include "battle/view/common/actions.h"

namespace dusk::battle {

class PlayEntityBulletAction final : public PlayBulletAction {
 public:
  /// It flies for at least five seconds before it gives up.
  void OnInit(const ActionCue& cue, IHeroView& target, const EntityBulletViewConfig& config, int target_index);
  void OnUpdate(bool is_replay) override;
  void OnRemoved() override;

 private:
  void DoAction() override;

  EntityBulletViewConfig config_;
  Weak<Transform> target_trans_;
  /// 1 or -1.
  float move_direction_ = 1;
  float last_effect_pos_ = 0;
};

}  // namespace dusk::battle
