#pragma once
// The chain mode: the player draws through neighbours of one colour, and lifting the finger removes them.

#include "kit/shapes/shapes.h"
#include "match3/board/modes/touch_gameplay.h"

namespace dusk::match3 {

/// The chain is the selection of the board, in the order of drawing.
class MatchChainGameplay final : public TouchGameplay {
 public:
  /// While a chain is drawn: starts or extends it with that cell, or steps back to it.
  void SelectSlot(const Ref<Slot>& slot);
  ItemColorInfo StackColor() const { return stack_color_; }
  /// Empty without a template.
  Ref<kit::QLine2D> Line() const { return line_; }

  Ref<ColorBake> GetColorBake() const override;
  /// Removes the chain, if there is one.
  Routine Matching() override;
  bool IsThereAnyPotentialTurns() override;
  bool IsThereAnySolutions() override { return false; }
  void OnAddToSpace(Space& target) override;
  void OnRemoveFromSpace(Space& target) override;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  /// The template of the line that follows the chain.
  std::string line_name;
  /// A chain of this length takes in its whole colour. With 0 none does.
  int super_match_stack_size = 7;

  Event<> on_start_filling_stack;
  Event<> on_stack_count_changed;
  Event<const std::vector<Ref<Slot>>&> on_release_stack;
  Event<> on_super_match;

 private:
  void SetupControls(kit::TouchControl& controls) override;
  void OnTouchBegin(const kit::TouchStory& touch);
  void OnTouch(const kit::TouchStory& touch);
  void OnTouchEnd(const kit::TouchStory& touch);
  void OnKill() override;

  bool Extends(const Ref<Slot>& slot) const;
  void StepBack();
  bool HasSuperMatchSize() const;
  void OnStackSizeChanged();
  void UpdateStackLine();
  void DropChain();

  Weak<kit::QLine2D> line_;
  ItemColorInfo stack_color_ = ItemColorInfo::None;
  bool stack_filling_ = false;
};

}  // namespace dusk::match3
