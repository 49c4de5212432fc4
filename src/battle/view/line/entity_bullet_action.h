#pragma once
// The single line's bullet: it flies along x until it has reached its target, and then sets off the hit effects.

#include "battle/view/common/actions.h"

namespace dusk::battle {

class PlayEntityBulletAction final : public PlayEntityBulletActionBase {
 public:
  void OnUpdate(bool is_replay) override;

 private:
  void DoAction() override;

  /// 1 or -1.
  float move_direction_ = 1;
  float last_effect_pos_ = 0;
};

}  // namespace dusk::battle
