#pragma once
// How fast chips fall and into which cell, and the extension that gives each cell its own directions.

#include "match3/content/bombs/explosion_parameters.h"
#include "match3/content/design/level.h"

namespace dusk::match3 {

struct EachSlotGravitationVariable;

/// A field has one. Speeds are in units per second.
class ChipPhysic : public LevelContent {
 public:
  /// An offset below this on one axis counts as no movement along it.
  static constexpr float kOffsetThreshold = 0.1f;

  static bool IsAvailableForFalling(const Slot* slot);

  /// How far a piece goes in one unbroken fall before it stops of itself, in units; infinite for one that never
  /// slows down. A piece starts each fall afresh only after it has waited for a cell.
  float Reach() const;

  /// Where a chip in that cell goes next; empty when it stays.
  virtual Ref<Slot> GetFallingSlot(const Slot& slot) = 0;
  /// At the start of each gravity task, before the bake.
  virtual void OnStartGravity() {}

  const TypeInfo& GetContentBaseType() const final { return TypeOf<ChipPhysic>(); }
  Ref<SpaceObject> EmitBody() final { return {}; }
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  float acceleration = 20;
  float speed_max = 17;
  float speed_initial = 4;
  /// Whether pushes make chips wobble. The three below are stored only with it.
  bool bouncing = false;
  float impuls_min = 0.5f;
  float impuls_max = 6;
  ExplosionParameters land_bouncing;

 private:
  void RefuseMotionless(const Reader& reader) const;
};

/// Only along the falling directions of a cell; among several that are free, by chance.
class StraightChipPhysic final : public ChipPhysic {
 public:
  Ref<Slot> GetFallingSlot(const Slot& slot) override;
};

/// Chips also slide down diagonally, into cells that nothing fills from above.
class RealisticChipPhysic final : public ChipPhysic {
 public:
  Ref<Slot> GetFallingSlot(const Slot& slot) override;
  void OnStartGravity() override;

 private:
  Ref<Slot> Slide(const Slot& slot, Side diagonal) const;

  /// It is never on a field, so its draws do not follow the seed of the level.
  const Ref<StraightChipPhysic> straight_physic_ = New<StraightChipPhysic>();
  /// Those that a generator reaches by straight falling. Only compared.
  std::unordered_set<const Slot*> straight_slots_;
};

/// Replaces the falling directions of all cells, once. Chips in a cell that it does not name never fall.
class Gravitation final : public LevelSlotExtension {
 public:
  VariableTypes GetVariblesTypes() const override;
  void SetupVariable(ContentInfoVariable& variable) override;
  void OnAddToSpace(Space& target) override;

  Ref<EachSlotGravitationVariable> info;
};

}  // namespace dusk::match3
