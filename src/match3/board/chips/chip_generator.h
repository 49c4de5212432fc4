#pragma once
// The pieces through which new chips enter the board, and what steers them.

#include "match3/board/cells/slot_content.h"
#include "match3/content/design/level.h"
#include "match3/content/design/variables.h"

namespace dusk::match3 {

class ChipGenerator;
class ChipLimiter;

/// A field has one. Generators and limiters list themselves here for as long as they are on it.
class ChipGeneratorController final : public LevelContent {
 public:
  /// Lets each generator that can emit one chip. True when any did.
  bool Generate();

  const TypeInfo& GetContentBaseType() const override { return TypeOf<ChipGeneratorController>(); }

  std::vector<Ref<ChipGenerator>> generators;
  std::vector<Ref<ChipLimiter>> limiters;
};

class ChipGeneratorBody final : public SpaceObject {};

/// Its draws depend only on the seed of the level and on its cell.
class ChipGenerator : public SlotContent {
 public:
  static constexpr BaseContentOrder kOrder = BaseContentOrder::ChipGenerator;

  /// False while it is off, or chips can fall into its cell from a neighbour.
  bool IsActual() const;
  bool IsEmpty() const;
  /// From a charge in its cell, or else by its own rule. May be empty.
  Ref<ContentInfo> GetNext();
  /// A new chip in its cell; empty when that is taken, or the design names no chip.
  Ref<Chip> Generate(const Ref<ContentInfo>& design);

  BaseContentOrder Order() const final { return kOrder; }
  bool IsUniqueContent() const final { return true; }
  const TypeInfo& GetContentBaseType() const final { return TypeOf<ChipGenerator>(); }
  const TypeInfo& BodyType() const override { return TypeOf<ChipGeneratorBody>(); }
  void OnChangeSlot() override;
  void OnAddToSpace(Space& target) override;
  void OnRemoveFromSpace(Space& target) override;

 protected:
  virtual Ref<ContentInfo> GetNextChipInfo() = 0;

  Weak<ChipGeneratorController> controller_;

 private:
  Ref<LevelColorSettings> color_settings_;
};

/// Emits the default plain chip of the catalogue.
class DefaultChipGenerator final : public ChipGenerator, public IDefaultSlotContent {
 public:
  bool IsSuitableForNewSlot(const Level& level, const SlotInfo& slot) const override;
  void OnAddToSpace(Space& target) override;

 private:
  Ref<ContentInfo> GetNextChipInfo() override { return default_chip_info_; }

  Ref<ContentInfo> default_chip_info_;
};

/// Draws by weight among the designs that no limiter forbids. Its body shows the special ones, and faces the way
/// that they fall.
class ExtendedChipGenerator final : public ChipGenerator {
 public:
  using ECGCase = match3::ECGCase;

  VariableTypes GetVariblesTypes() const override;
  void SetupVariable(ContentInfoVariable& variable) override;
  Ref<SpaceObject> EmitBody() override;
  void OnChangeSlot() override;

 private:
  Ref<ContentInfo> GetNextChipInfo() override;
  void Turn();

  Ref<ECGCasesVariable> cases_ = New<ECGCasesVariable>();
};

/// Chips that the generator of its cell emits first. It lies among the modifiers, but is never hit.
class ChipGeneratorCharge final : public SlotContent {
 public:
  static constexpr BaseContentOrder kOrder = BaseContentOrder::SlotModifier;

  /// Takes the next design out. When there is none left, it kills itself.
  Ref<ContentInfo> GetNext();

  BaseContentOrder Order() const override { return kOrder; }
  bool IsUniqueContent() const override { return false; }
  const TypeInfo& GetContentBaseType() const override { return TypeOf<SlotModifier>(); }
  VariableTypes GetVariblesTypes() const override;
  void SetupVariable(ContentInfoVariable& variable) override;

 private:
  Ref<ChipGeneratorChargeVariable> charge_;
};

/// Keeps the extended generators from putting more than `count` chips of one kind on the board.
class ChipLimiter final : public LevelExtension {
 public:
  bool IsAllowed(const LevelContent& prototype) const { return prototype.ID() != chip_id || current_count < count; }

  VariableTypes GetVariblesTypes() const override;
  void SetupVariable(ContentInfoVariable& variable) override;
  void OnAddToSpace(Space& target) override;
  void OnRemoveFromSpace(Space& target) override;

  std::string chip_id;
  int count = 0;
  /// Exact at the start of each gravity task; until the next it only grows.
  int current_count = 0;

 private:
  void OnGenerate(Chip& chip);
  void OnStartTask(Task& task);

  Weak<ChipGeneratorController> controller_;
};

}  // namespace dusk::match3
