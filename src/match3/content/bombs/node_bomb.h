#pragma once
// The bombs that send a flying node to each of their targets, and act there as it arrives.

#include "match3/content/bombs/bomb_chip_base.h"
#include "match3/content/bombs/chip_mix.h"

namespace dusk::match3 {

class NodeBomb : public BombChipBase {
 public:
  /// Seconds that a node flies. They are drawn from the main generator.
  static constexpr kit::FloatRange kFlightTime{0.2f, 0.3f};

  Routine Exploding() override;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  /// A template with a `NodeEffectTag`. Without one, all targets are reached at once.
  std::string node_effect;
  /// At each target.
  ExplosionParameters explosion;

 protected:
  /// The effect is empty where no node flew.
  using Arrival = Callback<void(const Ref<Effect>& node, Slot& target, const Ref<HitContext>& hit)>;

  /// One node leaves in each step. It ends when the last has arrived.
  Routine EmitNodes(Arrival on_reach_target);
  /// Calls `OnReachedTheTarget`.
  Arrival OwnArrival();

  virtual std::vector<Ref<SlotContent>> GetNodeTargets() const = 0;
  virtual void OnCreateNodeEffect(Effect& /*effect*/) {}
  virtual void OnReachedTheTarget(const Ref<Effect>& node, Slot& target, const Ref<HitContext>& hit) = 0;

 private:
  void LaunchNode(const Ref<Slot>& target, const Ref<HitContext>& hit, const Arrival& on_reach_target);

  int nodes_in_flight_ = 0;
};

/// Hits all pieces of its colour. Mixed with its like it hits the whole board; mixed with another bomb it turns the
/// pieces of its colour into copies of that, and sets them off one by one.
class ColorNodeBomb final : public NodeBomb, public IColored, public IMixableChip {
 public:
  int MixPriority() const override { return mix_priority; }
  void PrepareMixWith(Chip& second) override;
  Routine MixLogic() override;

  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  int mix_priority = 0;

 private:
  std::vector<Ref<SlotContent>> GetNodeTargets() const override;
  void OnCreateNodeEffect(Effect& effect) override;
  void OnReachedTheTarget(const Ref<Effect>& node, Slot& target, const Ref<HitContext>& hit) override;
  void OnKill() override;

  /// The top pieces that can be destroyed, apart from itself and those of the current match.
  std::vector<Ref<SlotContent>> GetAllTargets() const;
  std::vector<Ref<SlotContent>> GetSameColorTargets() const;
  Routine SpreadingPartner();
  void ReplaceByPartner(Slot& target);

  /// In place of the pieces of its colour.
  std::optional<std::vector<Ref<SlotContent>>> node_targets_;
  Ref<Chip> second_mix_chip_;
  Weak<Slot> second_mix_slot_;
  /// The copies of its partner that have not gone off.
  std::vector<Ref<Chip>> copies_;
};

}  // namespace dusk::match3
