#pragma once
// Chips without a colour of their own: one that matches them all, one that matches none, and the virus.

#include "match3/board/chips/chip.h"
#include "match3/content/bombs/explosion_parameters.h"
#include "match3/content/reactions/reactions.h"

namespace dusk::match3 {

class Virus;

/// Universal, whatever colour its design gives it.
class CoconutCandy final : public WhiteChip, public IColored {
 public:
  void OnAddToSpace(Space& target) override;
};

/// Falls like a chip, and is destroyed like a block.
class BlockChip : public Chip, public IDestroyable, public INearHitDestroyable {
 public:
  Routine Destroying() override;
};

/// After a move in which no virus was destroyed, each cluster of viruses takes one chip beside it, without score.
class VirusReaction final : public Reaction {
 public:
  int GetPriority() const override { return 1; }
  Type GetReactionType() const override { return Type::Move; }
  Routine React() override;
  void OnAddToSpace(Space& target) override;

  /// Whether a virus was destroyed in this move.
  bool hit = false;

 private:
  void OnStartTask(Task& task);
  void Spread(const std::vector<Ref<Slot>>& infected, const Ref<Virus>& prototype);
};

class Virus final : public BlockChip {
 public:
  Routine Destroying() override;
  void OnAddToSpace(Space& target) override;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  Weak<VirusReaction> reaction;
  /// Around a cell that it has taken.
  ExplosionParameters eating;
};

}  // namespace dusk::match3
