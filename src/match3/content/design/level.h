#pragma once
// The stored design of one board, and the bases of the content that belongs to a level as a whole.

#include "match3/content/design/level_content.h"

namespace dusk::match3 {

class Level final : public Object, public ISerializable {
 public:
  /// Cells to a side, as designers are offered them.
  static constexpr int kMinSize = 1;
  static constexpr int kDefaultSize = 6;
  static constexpr int kMaxSize = 12;

  int Width() const { return size.X(); }
  int Height() const { return size.Y(); }
  area Area() const { return area(int2::zero, size); }
  /// The layer whose cells are there from the start; empty when there is none.
  Ref<SlotLayerBase> DefaultLayer() const;
  /// Why no board can be built from it; empty when one can.
  std::string FindFault() const;

  /// Leaves out the cells outside `Area`, and all but the first at one coordinate.
  void Serialize(Writer& writer) const override;
  void Deserialize(const Reader& reader) override;

  int2 size{kDefaultSize, kDefaultSize};
  /// The IDs of a `LevelGameplay` and a `ChipPhysic` of the catalogue.
  std::string game_play;
  std::string physic;
  /// With 0 the field draws one.
  int64_t random_seed = 0;
  std::vector<Ref<SlotLayerBase>> layers;
  std::vector<Ref<SlotInfo>> slots;
  /// Goals, walls, gravitation and the limiter. They are added to the field.
  std::vector<Ref<ContentInfo>> extensions;
};

/// The script may be empty.
void LogUnplayable(const Ref<LevelScriptBase>& script, std::string_view fault);

class LevelExtension : public LevelContent {
 public:
  const TypeInfo& GetContentBaseType() const override { return TypeOf<LevelExtension>(); }
  /// Whether a level should have one of its kind at most.
  virtual bool IsUnique() const { return true; }

 protected:
  LevelExtension() = default;
};

/// An extension that acts on the cells.
class LevelSlotExtension : public LevelExtension {
 protected:
  LevelSlotExtension() = default;
};

/// Belongs to the level script, and so is added to the puzzle space and outlives a field.
class LevelScriptExtension : public LevelContent {
 public:
  const TypeInfo& GetContentBaseType() const override { return TypeOf<LevelExtension>(); }
  virtual bool IsUnique() const { return true; }

 protected:
  LevelScriptExtension() = default;
};

}  // namespace dusk::match3
