#pragma once
// The combined blast of two special chips, and the recipes that say which pair makes which.

#include "kit/base/values/pair.h"
#include "match3/content/design/level_content.h"
#include "match3/content/effects/effect_callbacks.h"

namespace dusk::match3 {

/// All three are IDs of the catalogue.
struct ChipMixRecipe {
  kit::Pair<std::string> Pair() const { return {first_chip, second_chip}; }
  bool operator==(const ChipMixRecipe& other) const { return Pair() == other.Pair(); }

  void Serialize(Writer& writer) const;
  void Deserialize(const Reader& reader);

  std::string first_chip;
  std::string second_chip;
  std::string mix;
};

/// A chip that plays a mix itself, through `MixableChipMix`.
class IMixableChip {
 public:
  virtual ~IMixableChip() = default;
  virtual int MixPriority() const = 0;
  /// The second chip is hidden and killed after this.
  virtual void PrepareMixWith(Chip& second) = 0;
  virtual Routine MixLogic() = 0;
};

/// A play mode clones it, sets `slot`, prepares it and adds it to the field. It acts in the next matching task, under
/// a ticket, and then dies.
class ChipMix : public LevelContent {
 public:
  /// Takes over the two chips. The centre is the one that stayed in place.
  virtual void Prepare(LiveContext& context, Chip& center, Chip& second) = 0;

  const TypeInfo& GetContentBaseType() const final { return TypeOf<ChipMix>(); }
  void OnAddToSpace(Space& target) override;
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  Ref<Slot> slot;
  std::string effect_name;
  ItemColorInfo color_info = ItemColorInfo::None;

 protected:
  virtual Routine Logic() = 0;
  virtual EffectCallbacks GetEffectCallbacks() { return {RepaintCallback{color_info}}; }
  virtual void OnCreateEffect(Effect& /*effect*/) {}
  /// The first known colour of the two, or else `Unknown`.
  void ApplyColor(const SlotContent& first, const SlotContent& second);
  /// Scores what the two chips are worth, without showing it.
  static void AddRewards(const LiveContext& context, const Chip& first, const Chip& second);
  /// Takes the points and the colour of the two chips, and then hides and kills them.
  void Consume(const LiveContext& context, Chip& center, Chip& second);

 private:
  Routine Living();
};

}  // namespace dusk::match3
