#pragma once
// The picture of the board itself: one sprite for each cell, in the two colours of a checkerboard.

#include "engine/render/renderers.h"
#include "kit/runtime/presentation/content_animator.h"
#include "match3/names.h"

namespace dusk::match3 {

class SlotsBody final : public SpaceObject {
 public:
  /// During a show or a hide, only the last request is kept, for the end of the next show.
  void Rebuild(std::vector<int2> cells);
  /// Each ends at once while the other, or an earlier one, is running.
  Routine Show();
  Routine Hide();

  void Initialize() override;
  void Rollout() override;

  /// The template of the cell sprites, and the first of them.
  Ref<SpriteRenderer> slot_background;
  /// By the parity of x + y.
  Color odd_slot_color{0.23f, 0.38f, 1, 1};
  Color even_slot_color{0.23f, 0.32f, 0.55f, 1};

 private:
  void ClearSlots();
  SpriteRenderer& EmitSlot(size_t index);
  /// Those of the cell sprites that are in use.
  std::vector<Ref<kit::ContentAnimator>> SlotAnimators() const;
  Routine PlaySlots(std::string clip);
  Routine WaitFor(Ref<kit::ContentAnimator> animator);

  Ref<kit::ContentAnimator> animator_;
  std::vector<Ref<SpriteRenderer>> slots_;
  std::optional<std::vector<int2>> rebuild_request_;
  /// Counts its returns to the pool, each of which ends a running show or hide.
  unsigned life_ = 0;
  bool animate_slots_ = false;
  bool animate_ = false;
};

}  // namespace dusk::match3
