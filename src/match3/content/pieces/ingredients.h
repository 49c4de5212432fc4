#pragma once
// The chips that the player must bring to a target cell, and the ladybird, which walks about on its way there.

#include "match3/board/chips/chip.h"
#include "match3/content/bombs/explosion_parameters.h"
#include "match3/content/reactions/reactions.h"

namespace dusk::match3 {

/// Outside a target cell it ignores every hit.
class Ingredient : public Chip, public IDestroyable {
 public:
  /// Whether its cell holds an `IngredientTarget`.
  bool IsCollected() const;
  /// Scores it, announces it to the goals, and starts `Collecting`. It is not killed by that.
  void Collect();
  /// Shows it going, and takes it out of its cell.
  virtual Routine Collecting();

  bool CanBeHit(const Ref<HitContext>& /*hit*/) const override { return IsCollected(); }
  Routine Destroying() override { co_yield Collecting(); }
};

class IngredientTarget final : public SlotModifier {
 public:
  /// Collects all ingredients that stand on a target, together.
  class IngredientTargetReaction final : public Reaction {
   public:
    int GetPriority() const override { return 2; }
    Type GetReactionType() const override { return Type::Match | Type::Gravity; }
    Routine React() override;
  };

  void OnAddToSpace(Space& target) override;
};

/// After each move it eats a chip beside it, without score, and takes its cell. From a target it flies away.
class Ladybird final : public Ingredient {
 public:
  /// The cells that the ladybirds of one move may still take.
  using Targets = std::shared_ptr<std::vector<Ref<Slot>>>;

  /// Those that have been moved since their last step rest for one move.
  class LadybirdMoveReaction final : public Reaction {
   public:
    int GetPriority() const override { return 3; }
    Type GetReactionType() const override { return Type::Move; }
    Routine React() override;
  };

  /// One step, into a cell that it takes out of `targets`. Without any beside it, it stays.
  Routine Move(Targets targets);
  Routine Collecting() override;

  void OnChangeSlot() override;
  void OnAddToSpace(Space& target) override;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  /// Where it last stood of its own accord.
  std::optional<int2> last_coord;
  /// The one that it faces.
  Side side = Side::Right;
  /// As it starts to walk, or to fly.
  ExplosionParameters move_explosion;

 private:
  /// Notes where it stands. True when that is where it last stood.
  bool KeptItsPlace();
  Side GrabTarget(std::vector<Ref<Slot>>& targets) const;
  void ShowTurn(float from, float to, float t);
  void SetSortingOrder(int order) const;
};

}  // namespace dusk::match3
